#include "game/playing/GameplayState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserDataFolder.hpp"
#include "engine/AssetManager.hpp"
#include "engine/Component_GoalAreaMovement.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"
#include "engine/RenderManager.hpp"
#include "engine/SoundManager.hpp"
#include "game/computer/FieldCopy.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/MatchBuilder.hpp"
#include "game/match/MatchChecksum.hpp"
#include "game/match/Player.hpp"
#include "game/match/SeatControls.hpp"
#include "game/match/SeatScores.hpp"
#include "game/online/OnlineMatch.hpp"
#include "game/panels/NoticeBoard.hpp"
#include "game/playing/CalloutPainter.hpp"
#include "game/playing/MatchEnd.hpp"
#include "game/playing/MatchOverlay.hpp"
#include "game/playing/ReplayCaption.hpp"
#include "game/replay/ContentHash.hpp"
#include "game/replay/ReplayShelf.hpp"
#include "game/setup/MatchOptionNames.hpp"
#include "game/setup/RecordedOptions.hpp"
#include "game/setup/RecordedSeats.hpp"
#include "game/setup/ReplayPlayable.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "gui/Gui.hpp"
#include "map/PictureSource.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/Audio/Listener.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>

namespace Birdivane
{

GameplayState::GameplayState() = default;
GameplayState::~GameplayState() = default;

void GameplayState::init()
{
    drawnLook.reset();
    failure.clear();
    phases.restart();
    pauseHold.clear();
    pausePanel.start();
    pointer.start();
    viewer = ReplayViewer();
    if (buildMatch())
        pausePanel.build({[this] { requestPause(); }, online ? std::function<void()>() : [this] { restartMatch(); },
                          [] { Quarnel::GameStateManager::getInstance().setState("MenuState"); }});
}

bool GameplayState::buildMatch()
{
    const NextMatch& next = NextMatch::getInstance();
    playback.reset();
    replayMismatch = -1;
    steps.restart();
    if (const auto record = next.getReplay())
    {
        replayedFile = next.getReplayFile();
        return buildReplay(record);
    }
    replayed.reset();
    const std::shared_ptr<OnlineSession>& session = OnlineMatch::getInstance().get();
    if (session && session->getPhase() == OnlineSession::Phase::Playing && session->getLockstep())
        return buildOnline(session);
    const unsigned matchSeed = seeded ? computerSeed : std::random_device{}();
    if (!buildField(next.getCourseFolder(), next.getCourseFile(), next.getSeats(), next.getOptions(), matchSeed))
        return false;
    MatchRecord header;
    header.gameVersion = BIRDIVANE_VERSION;
    header.course = next.getCourseFile();
    ContentHash::ofFile(next.getCourseFolder() + next.getCourseFile(), header.courseHash);
    header.playedAt = static_cast<std::int64_t>(std::time(nullptr));
    header.seed = matchSeed;
    header.seats = RecordedSeats::of(next.getSeats());
    header.options = RecordedOptions::of(next.getOptions());
    recorder.start(header);
    // A tour's course says which one it is.
    const Tour& tour = next.getTour();
    if (tour.isOn())
    {
        rules += "  -  " + tourPlace(tour.courseNumber(), tour.courseCount(), next.getOptions().tourOrder);
        for (const auto& player : field.players)
            if (player->score && player->movement)
                player->score->setTourPoints(tour.pointsBefore(player->movement->getPlayerIndex()));
    }
    startComputers(matchSeed);
    return true;
}

bool GameplayState::buildReplay(const std::shared_ptr<const MatchRecord>& record)
{
    replayed = record;
    const std::string folder = NextMatch::assetFolder;
    MatchOptions options;
    if (const std::string refusal = ReplayPlayable::check(*record, folder, BIRDIVANE_VERSION, options); !refusal.empty())
    {
        refuse(refusal);
        return false;
    }
    if (!buildField(folder, record->course, RecordedSeats::choices(record->seats), options,
                    static_cast<unsigned>(record->seed)))
        return false;
    playback = std::make_unique<RecordCursor>(*replayed);
    Quarnel::PhysicsManager::getInstance().setSteppedByScreen(true);
    // Only the record moves the balls: no key, pad or computer reaches them.
    RecordCursor* cursor = playback.get();
    SeatControls::getInstance().play([cursor](unsigned seat) { return cursor->seatBits(seat); });
    recorder.start(MatchRecord{});
    return true;
}

bool GameplayState::buildOnline(const std::shared_ptr<OnlineSession>& session)
{
    // The network names the course by its catalogue name; the menu found this machine's
    // file of it (its content checked by its hash), which is played and recorded here.
    MatchRecord header = session->getHeader();
    header.course = NextMatch::getInstance().getCourseFile();
    const std::string folder = NextMatch::assetFolder;
    MatchOptions options;
    if (const std::string refusal = ReplayPlayable::check(header, folder, BIRDIVANE_VERSION, options); !refusal.empty())
    {
        refuse(refusal);
        OnlineMatch::getInstance().drop();
        return false;
    }
    const auto seed = static_cast<unsigned>(header.seed);
    if (!buildField(folder, header.course, RecordedSeats::choices(header.seats), options, seed))
    {
        OnlineMatch::getInstance().drop();
        return false;
    }
    online = session;
    onlineBits = {};
    stepsDue = 0;
    unsentLetGo = 0;
    recorder.start(header);
    // A frame may run no agreed step or several, so the world steps with the match.
    Quarnel::PhysicsManager::getInstance().setSteppedByScreen(true);
    SeatControls::getInstance().play([this](unsigned seat) { return seat < onlineBits.size() ? onlineBits[seat] : 0; });
    // This machine's computers play its own seats; every other machine plays its own.
    const Lockstep* lockstep = session->getLockstep();
    startComputers(seed, [lockstep](unsigned seat) { return lockstep->ownerAt(seat, 0) == lockstep->getMachine(); });
    return true;
}

bool GameplayState::buildField(const std::string& folder, const std::string& course, const SeatChoices& seats,
                               const MatchOptions& options, unsigned seed)
{
    // Every random number of the match comes from this one seed, kept in its record.
    Quarnel::Component_GoalAreaMovement::sharedEngine().seed(seed);
    const std::string refusal = MatchBuilder::build(folder, course, seats, options, field);
    if (!refusal.empty())
    {
        refuse(refusal);
        return false;
    }
    rules = rulesLine(options);
    startSounds();
    return true;
}

std::unique_ptr<FieldCopy> GameplayState::copyField() const
{
    FieldCopy::Source source;
    source.shapes = Quarnel::PhysicsManager::getInstance().getShapes();
    source.updated = field.objects;
    for (const auto& player : field.players)
        source.balls.push_back(player->gameObject);
    source.goalZone = Quarnel::GameObjectManager::getInstance().getObject("goalZone");
    return std::make_unique<FieldCopy>(source, Quarnel::Game::getInstance().getStepSettings().length);
}

void GameplayState::startComputers(unsigned matchSeed, const std::function<bool(unsigned seat)>& here)
{
    computers.start(field.players, handsMaker, [this] { return copyField(); },
                    Quarnel::Game::getInstance().getStepSettings().length, matchSeed, here);
}

void GameplayState::startSounds()
{
    Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    for (int n = 1; n <= 4; ++n)
    {
        const std::string key = "plank" + std::to_string(n);
        assets.loadSoundBuffer(key, "../assets/sounds/impactPlank_medium_00" + std::to_string(n - 1) + ".ogg");
        sounds.addSound(key);
    }
    assets.loadSoundBuffer("gamePlayMusic", "../assets/sounds/POL-we-rock-short.wav");
    sounds.addMusic("gamePlayMusic");
    sf::Sound& music = sounds.getMusic("gamePlayMusic");
    music.setLoop(true);
    music.play();
    matchSounds.start(field.players);
    callouts.start(field.players);
}

void GameplayState::refuse(const std::string& message)
{
    // One line for the error stream; the menu shows the same words when it comes back.
    failure = message;
    sf::err() << message << std::endl;
}

void GameplayState::update(float deltaTime)
{
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    if (!failure.empty())
    {
        NoticeBoard::getInstance().post(failure);
        states.setState("MenuState");
        return;
    }
    if (playback)
    {
        watchReplay(deltaTime);
        return;
    }
    if (online)
    {
        playOnline(deltaTime);
        return;
    }

    // The arrows, Enter and the pads work the pause panel only while it shows; in play
    // they are the players'.
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    pointer.step(deltaTime, phases.isPaused());
    const NavigationOutcome outcome = pausePanel.step(deltaTime, phases.isPaused());
    if (outcome == NavigationOutcome::Pressed)
        return;
    // A pad's Start only pauses and resumes, so no single press on a pad leaves a match.
    if (outcome == NavigationOutcome::Back || input.wasKeyReleased(sf::Keyboard::P) ||
        Quarnel::PadBindings::getInstance().wasStartPressed(input))
        requestPause();

    advanceMatch(deltaTime);

    if (input.wasKeyReleased(sf::Keyboard::Escape))
        states.setState("MenuState");
}

void GameplayState::advanceMatch(float deltaTime)
{
    MatchSteps::Listeners listeners;
    if (computersAwake && !playback)
        listeners.beforeControls = [this] {
            computers.tick(field.players, Quarnel::GameObjectManager::getInstance().getObject("goalZone").get());
        };
    listeners.controlsRead = [this] { recordStep(); };
    listeners.moved = [this, deltaTime](int remaining) {
        matchSounds.listen(field.players, remaining);
        callouts.listen(field.players, remaining, deltaTime);
    };
    // The state is checked once a second of play: kept while recording, compared while
    // a replay plays.
    if (!playback)
        listeners.second = [this](std::uint64_t checksum) {
            recorder.check(checksum);
            stepChecksum = checksum;
        };
    else
        listeners.played = [this] { compareReplay(); };
    if (steps.advance(deltaTime, listeners) != MatchSteps::Outcome::TimeUp)
        return;
    keepRecord();
    // A replay's end shows how that match ended; it is no course of a tour, and neither
    // is an online match.
    if (online)
        online->matchOver();
    if (playback || online)
        MatchEnd::finishReplay(field.players, finalScores);
    else
        MatchEnd::finish(field.players);
}

void GameplayState::compareReplay()
{
    if (playback->hasCheck() && replayMismatch < 0 && !playback->checkMatches(MatchChecksum::of(field)))
    {
        replayMismatch = static_cast<long>(playback->getStep());
        sf::err() << "replay: the match went another way than recorded at step " << replayMismatch << std::endl;
    }
}

void GameplayState::playOnline(float deltaTime)
{
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    online->poll(0);
    Lockstep* lockstep = online->getLockstep();
    if (online->getPhase() != OnlineSession::Phase::Playing || !lockstep)
    {
        stopOnline(fillIn(tr("The online match ended: {reason}"), "reason", online->getReason()));
        return;
    }
    if (lockstep->getState() == Lockstep::State::Desynced)
    {
        // Never hidden: both machines stop, and each keeps its replay for a bug report.
        keepRecord();
        stopOnline(fillIn(tr("The machines disagreed at step {step}; the match stopped and its replay was kept."),
                          "step", std::to_string(lockstep->getStopStep())));
        return;
    }
    if (lockstep->getState() == Lockstep::State::Ended)
    {
        stopOnline(fillIn(tr("The online match ended: {reason}"), "reason", lockstep->getEndReason()));
        return;
    }

    // This machine's keys: a pause asked here pauses every machine; Escape leaves only this one.
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    pointer.step(deltaTime, phases.isPaused());
    const NavigationOutcome outcome = pausePanel.step(deltaTime, phases.isPaused());
    if (outcome == NavigationOutcome::Back || input.wasKeyReleased(sf::Keyboard::P) ||
        Quarnel::PadBindings::getInstance().wasStartPressed(input))
        requestPause();
    if (input.wasKeyReleased(sf::Keyboard::Escape))
    {
        OnlineMatch::getInstance().drop();
        states.setState("MenuState");
        return;
    }

    // A step is due each step of the screen; a machine that fell behind catches up, at
    // most as much as one frame may.
    const int mostDue = Quarnel::Game::getInstance().getStepSettings().maxPerFrame;
    stepsDue = std::min<std::uint32_t>(stepsDue + 1, static_cast<std::uint32_t>(mostDue));
    std::array<std::uint8_t, MatchRecord::maxSeats> local{};
    for (unsigned seat = 0; seat < local.size(); ++seat)
    {
        local[seat] = SeatControls::getInstance().inputBits(seat);
        // A shot let go while no step could run still leaves with the next one.
        unsentLetGo |= static_cast<std::uint8_t>((local[seat] & MatchRecord::shootLetGo) ? 1u << seat : 0u);
        if (unsentLetGo & (1u << seat))
            local[seat] |= MatchRecord::shootLetGo;
    }
    const StepFunction run = [this, deltaTime](const StepInput& step) { return runOnlineStep(step, deltaTime); };
    while (stepsDue > 0 && online && states.getCurrentState() == this && lockstep->step(local, run))
    {
        --stepsDue;
        unsentLetGo = 0;
        for (std::uint8_t& bits : local)
            bits &= static_cast<std::uint8_t>(~MatchRecord::shootLetGo);
    }
}

std::optional<std::uint64_t> GameplayState::runOnlineStep(const StepInput& input, float deltaTime)
{
    onlineBits = input.bits;
    // A machine gone: the host's computers play its seats from this step on.
    if (input.newComputers != 0 && online->getLockstep()->getMachine() == 0)
        for (std::size_t index = 0; index < field.players.size(); ++index)
        {
            const auto& movement = field.players[index]->movement;
            if (movement && (input.newComputers & (1u << movement->getPlayerIndex())))
                computers.takeOver(field.players, index, SeatChoice::ComputerNormal, handsMaker,
                                   [this] { return copyField(); }, Quarnel::Game::getInstance().getStepSettings().length,
                                   static_cast<unsigned>(online->getHeader().seed));
        }
    if (input.paused != phases.isPaused())
    {
        pauseMatch(input.paused);
        pausePanel.show(input.paused);
    }
    stepChecksum.reset();
    advanceMatch(deltaTime);
    Quarnel::PhysicsManager::getInstance().step(deltaTime);
    return stepChecksum;
}

void GameplayState::stopOnline(const std::string& notice)
{
    sf::err() << notice << std::endl;
    NoticeBoard::getInstance().post(notice);
    OnlineMatch::getInstance().drop();
    Quarnel::GameStateManager::getInstance().setState("MenuState");
}

void GameplayState::watchReplay(float deltaTime)
{
    pointer.step(deltaTime, phases.isPaused());
    const ReplayViewer::Asked asked = viewer.read(deltaTime);
    if (asked.leave)
    {
        leaveReplay();
        return;
    }
    if (asked.jumpSeconds != 0)
    {
        const long stepsPerSecond = std::lround(1.f / deltaTime);
        const long target = static_cast<long>(playback->played()) + asked.jumpSeconds * stepsPerSecond;
        seekReplay(static_cast<std::uint32_t>(std::clamp(target, 0L, static_cast<long>(replayed->steps))),
                   deltaTime);
        return;
    }
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    for (int count = viewer.stepsToPlay(); count > 0 && states.getCurrentState() == this; --count)
        playRecordedStep(deltaTime);
}

void GameplayState::playRecordedStep(float deltaTime)
{
    // The recorded match pauses and resumes where it did; no key pauses it.
    playback->step();
    if (playback->isPaused() != phases.isPaused())
        pauseMatch(playback->isPaused());
    advanceMatch(deltaTime);
    // The game loop's physics step stands aside while a replay plays, so a step of the
    // record is always a step of the screen followed by one of the world, as it was played.
    Quarnel::PhysicsManager::getInstance().step(deltaTime);
}

void GameplayState::seekReplay(std::uint32_t played, float deltaTime)
{
    // A jump back starts the recorded match again; either way the steps up to the
    // moment are played unseen and unheard.
    if (played < playback->played())
        rewindReplay();
    if (!playback)
        return;
    const float volume = sf::Listener::getGlobalVolume();
    sf::Listener::setGlobalVolume(0.f);
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    while (playback && playback->played() < played && states.getCurrentState() == this)
        playRecordedStep(deltaTime);
    sf::Listener::setGlobalVolume(volume);
    callouts.start(field.players);
}

void GameplayState::rewindReplay()
{
    const std::shared_ptr<const MatchRecord> record = replayed;
    matchSounds.stop();
    clearField();
    playback.reset();
    phases.restart();
    steps.restart();
    ++pauseChanges;
    buildReplay(record);
}

void GameplayState::leaveReplay()
{
    // Leaving shows how the watched match ended, as its record keeps it.
    finalScores.assign(MatchRecord::maxSeats, 0);
    for (std::size_t seat = 0; seat < replayed->seats.size() && seat < finalScores.size(); ++seat)
        finalScores[seat] = replayed->seats[seat].finalScore;
    NextMatch::getInstance().setLastRecord(replayed, replayedFile);
    MatchEnd::finishReplay(field.players, finalScores);
}

void GameplayState::recordStep()
{
    if (playback)
        return;
    std::array<std::uint8_t, MatchRecord::maxSeats> bits{};
    for (unsigned seat = 0; seat < bits.size(); ++seat)
        bits[seat] = SeatControls::getInstance().bits(seat);
    recorder.step(bits, phases.isPaused());
}

void GameplayState::keepRecord()
{
    const auto scores = SeatScores::of(field);
    finalScores.assign(scores.begin(), scores.end());
    if (playback)
    {
        NextMatch::getInstance().setLastRecord(replayed, replayedFile);
        return;
    }
    auto record = std::make_shared<MatchRecord>(recorder.getRecord());
    for (std::size_t seat = 0; seat < record->seats.size() && seat < finalScores.size(); ++seat)
        record->seats[seat].finalScore = finalScores[seat];
    std::filesystem::path saved;
    if (const std::filesystem::path data = Quarnel::UserDataFolder::find(); !data.empty())
    {
        std::string fault;
        if (!ReplayShelf(ReplayShelf::folderIn(data)).put(*record, fault, &saved))
            sf::err() << "birdivane: the match's replay was not kept: " << fault << std::endl;
    }
    NextMatch::getInstance().setLastRecord(record, saved);
}

void GameplayState::requestPause()
{
    if (!failure.empty() || field.objects.empty())
        return;
    // Online, the pause is every machine's: it comes with a step that all of them run.
    if (online)
    {
        if (Lockstep* lockstep = online->getLockstep())
            lockstep->requestPause(!phases.isPaused());
        return;
    }
    pauseMatch(!phases.isPaused());
    pausePanel.show(phases.isPaused());
}

void GameplayState::pauseMatch(bool paused)
{
    if (!steps.pause(paused))
        return;
    ++pauseChanges;
    matchSounds.pause(paused);
}

void GameplayState::restartMatch()
{
    // An online match cannot start again on one machine: the pause panel offers no restart.
    if (online)
        return;
    exit();
    init();
}

void GameplayState::draw()
{
    drawnLook.drawn(currentLook());
    Quarnel::RenderManager::getInstance().draw();
    if (!failure.empty())
        return;
    Quarnel::Game& game = Quarnel::Game::getInstance();
    sf::RenderTarget& target = Quarnel::RenderManager::getInstance().getTarget();
    const sf::Font& font = Quarnel::AssetManager::getInstance().getFont("Luckiest");
    if (ReadingAids::current().callouts)
        CalloutPainter::draw(target, callouts, field.players, font);
    MatchOverlay::draw(target, phases, field.players, rules, font);
    if (playback)
    {
        const float stepLength = game.getStepSettings().length;
        ReplayCaption::draw(target, font,
                            {static_cast<float>(playback->played()) * stepLength,
                             static_cast<float>(replayed->steps) * stepLength, viewer.getSpeed(), viewer.isPaused()});
    }
    game.gui.draw();
}

bool GameplayState::isStill() const
{
    return failure.empty() && phases.isPaused() && drawnLook.isShown(currentLook());
}

unsigned long GameplayState::currentLook() const
{
    // Every count only goes up, so the sum is new whenever any of them is.
    return Quarnel::Game::getInstance().getEventCount() + Quarnel::InputManager::getInstance().getChangeCount() +
           pausePanel.getCommandCount() + pauseChanges;
}

void GameplayState::exit()
{
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    if (failure.empty())
        sounds.getMusic("gamePlayMusic").stop();
    matchSounds.stop();
    pointer.stop();
    if (playback)
    {
        SeatControls::getInstance().stopPlaying();
        NextMatch::getInstance().setReplay(nullptr);
        playback.reset();
    }
    if (online)
    {
        SeatControls::getInstance().stopPlaying();
        online.reset();
    }
    Quarnel::PhysicsManager::getInstance().setSteppedByScreen(false);
    pausePanel.clear();
    Quarnel::Game::getInstance().gui.removeAllWidgets();
    clearField();
    // With the field gone nothing draws the course's pictures; a large one would
    // otherwise hold its memory for the rest of the run.
    Quarnel::AssetManager::getInstance().releaseTextures(Quarnel::PictureSource::mapKey(""));
}

std::uint64_t GameplayState::getStateChecksum() const
{
    return MatchChecksum::of(field);
}

void GameplayState::clearField()
{
    // The computers let go of their seats before the objects they copied go.
    computers.clear();
    pauseHold.clear();
    if (field.timer)
        field.timer->reset();
    field.players.clear();
    field.objects.clear();
    // Drawables and shapes are listed without ownership: unlist them before the
    // objects that own them go.
    Quarnel::RenderManager::getInstance().clear();
    Quarnel::PhysicsManager::getInstance().clearShapes();
    Quarnel::GameObjectManager::getInstance().clear();
}

} // namespace Birdivane
