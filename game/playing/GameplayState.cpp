#include "game/playing/GameplayState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"
#include "engine/RenderManager.hpp"
#include "engine/SoundManager.hpp"
#include "game/drivers/AskedMatch.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/match/Player.hpp"
#include "game/panels/NoticeBoard.hpp"
#include "game/playing/CalloutPainter.hpp"
#include "game/playing/MatchEnd.hpp"
#include "game/playing/MatchOverlay.hpp"
#include "game/playing/ReplayCaption.hpp"
#include "gui/Gui.hpp"
#include "map/PictureSource.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/Window/Keyboard.hpp>

namespace Birdivane
{

GameplayState::GameplayState() = default;
GameplayState::~GameplayState() = default;

void GameplayState::init()
{
    look.reset();
    failure.clear();
    pausePanel.start();
    pointer.start();
    viewer = ReplayViewer();
    driver = AskedMatch::getInstance().take();
    hands.stepLength = Quarnel::Game::getInstance().getStepSettings().length;
    run.setHands(hands);
    run.setWatch({[this] { startSounds(); },
                  [this](bool paused) {
                      ++pauseChanges;
                      matchSounds.pause(paused);
                      if (driver->pausesHere())
                          pausePanel.show(paused);
                  },
                  [this](int remaining, float deltaTime) {
                      matchSounds.listen(getPlayers(), remaining);
                      callouts.listen(getPlayers(), remaining, deltaTime);
                  }});
    failure = driver->build(run);
    if (!failure.empty())
    {
        // One line for the error stream; the menu shows the same words when it comes back.
        sf::err() << failure << std::endl;
        return;
    }
    pausePanel.build({[this] { requestPause(); },
                      driver->canRestart() ? std::function<void()>([this] { restartMatch(); }) : nullptr,
                      [] { Quarnel::GameStateManager::getInstance().setState("MenuState"); }});
}

void GameplayState::startSounds()
{
    // A match built again (a jump back) starts its sounds afresh, and looks new.
    matchSounds.stop();
    ++pauseChanges;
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
    matchSounds.start(getPlayers());
    callouts.start(getPlayers());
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
    pointer.step(deltaTime, getPhases().isPaused());
    const Quarnel::GameState* shown = states.getCurrentState();
    const MatchDriver* asked = driver.get();
    MatchDriver::Asks asks = driver->progress() ? watcherAsks(deltaTime) : playerAsks(deltaTime);
    asks.mostSteps = Quarnel::Game::getInstance().getStepSettings().maxPerFrame;
    // A press on the pause panel may have left the match or built a new one.
    if (states.getCurrentState() != shown || driver.get() != asked)
        return;
    const std::optional<MatchDriver::Ending> ending = driver->frame(deltaTime, asks);
    // After a jump the callouts start afresh: what was said before it is gone.
    if (asks.jumpSeconds != 0)
        callouts.start(getPlayers());
    if (ending)
        finish(*ending);
}

MatchDriver::Asks GameplayState::playerAsks(float deltaTime)
{
    // The arrows, Enter and the pads work the pause panel only while it shows; in play
    // they are the players'.
    MatchDriver::Asks asks;
    const NavigationOutcome outcome = pausePanel.step(deltaTime, getPhases().isPaused());
    if (outcome == NavigationOutcome::Pressed)
        return asks;
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    asks.leave = input.wasKeyReleased(sf::Keyboard::Escape);
    // A pad's Start only pauses and resumes, so no single press on a pad leaves a match.
    asks.pause = outcome == NavigationOutcome::Back || input.wasKeyReleased(sf::Keyboard::P) ||
                 Quarnel::PadBindings::getInstance().wasStartPressed(input);
    return asks;
}

MatchDriver::Asks GameplayState::watcherAsks(float deltaTime)
{
    MatchDriver::Asks asks;
    const ReplayViewer::Asked asked = viewer.read(deltaTime);
    asks.leave = asked.leave;
    asks.jumpSeconds = asked.jumpSeconds;
    asks.steps = asks.leave || asks.jumpSeconds != 0 ? 0 : viewer.stepsToPlay();
    return asks;
}

void GameplayState::finish(const MatchDriver::Ending& ending)
{
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    switch (ending.kind)
    {
    case MatchDriver::Ending::Kind::PlayedOut:
    case MatchDriver::Ending::Kind::Watched:
        finalScores = ending.standings;
        if (ending.backToShownResult)
            MatchEnd::backToShownResult();
        else if (ending.countsInTour)
            MatchEnd::finish(getPlayers());
        else
            MatchEnd::finishReplay(getPlayers(), finalScores, ending.rematch);
        return;
    case MatchDriver::Ending::Kind::Stopped:
        NoticeBoard::getInstance().post(ending.notice);
        states.setState("MenuState");
        return;
    case MatchDriver::Ending::Kind::Left:
        states.setState("MenuState");
        return;
    }
}

void GameplayState::requestPause()
{
    if (failure.empty() && driver)
        driver->askPause();
}

void GameplayState::restartMatch()
{
    // Only a match that can start again on this machine alone does; the panel offers no
    // restart to any other.
    if (!driver || !driver->canRestart())
        return;
    exit();
    init();
}

void GameplayState::draw()
{
    look.drawn(pausePanel.getCommandCount(), ownChanges());
    Quarnel::RenderManager::getInstance().draw();
    if (!failure.empty())
        return;
    Quarnel::Game& game = Quarnel::Game::getInstance();
    sf::RenderTarget& target = Quarnel::RenderManager::getInstance().getTarget();
    const sf::Font& font = Quarnel::AssetManager::getInstance().getFont("Luckiest");
    if (ReadingAids::current().callouts)
        CalloutPainter::draw(target, callouts, getPlayers(), font);
    MatchOverlay::draw(target, getPhases(), getPlayers(), driver->startCard(), font);
    if (const std::optional<MatchDriver::Progress> progress = driver->progress())
    {
        const float stepLength = game.getStepSettings().length;
        ReplayCaption::draw(target, font,
                            {static_cast<float>(progress->played) * stepLength,
                             static_cast<float>(progress->total) * stepLength, viewer.getSpeed(), viewer.isPaused()});
    }
    if (const std::string notice = driver->passingNotice(); notice != passingNotice.getMessage())
        passingNotice.setMessage(notice);
    passingNotice.draw(target);
    game.gui.draw();
}

bool GameplayState::isStill() const
{
    return failure.empty() && getPhases().isPaused() && look.isShown(pausePanel.getCommandCount(), ownChanges());
}

unsigned long GameplayState::ownChanges() const
{
    return pauseChanges + (driver ? driver->passingNoticeChanges() : 0);
}

void GameplayState::exit()
{
    if (failure.empty())
        Quarnel::SoundManager::getInstance().getMusic("gamePlayMusic").stop();
    matchSounds.stop();
    pointer.stop();
    pausePanel.clear();
    Quarnel::Game::getInstance().gui.removeAllWidgets();
    // The driver stays until the next entry takes another: what it found (a replay's
    // checks) can still be asked.
    run.clear();
    // With the field gone nothing draws the course's pictures; a large one would
    // otherwise hold its memory for the rest of the run.
    Quarnel::AssetManager::getInstance().releaseTextures(Quarnel::PictureSource::mapKey(""));
}

} // namespace Birdivane
