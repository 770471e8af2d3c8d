#include "game/drivers/OnlineDriver.hpp"


#include "game/drivers/MatchRun.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Player.hpp"
#include "game/match/ShownAim.hpp"
#include "game/online/OnlineMatch.hpp"
#include "game/online/TakeoverNotice.hpp"
#include "game/replay/ReplayCourse.hpp"
#include "game/setup/MatchOptionNames.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/RecordedSeats.hpp"
#include "game/setup/ReplayPlayable.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <chrono>

namespace Birdivane
{

OnlineDriver::OnlineDriver(std::shared_ptr<OnlineSession> given)
    : session(std::move(given)), localBits(&SeatControls::inputBits)
{
}

std::string OnlineDriver::endedNotice(const std::string& reason)
{
    return fillIn(tr("The online match ended: {reason}"), "reason", reason);
}

std::string OnlineDriver::build(MatchRun& given)
{
    run = &given;
    // The network names the course by its catalogue name; the menu found this machine's
    // file of it (its content checked by its hash), which is played and recorded here.
    MatchRecord header = session->getHeader();
    header.course = ReplayCourse::nameOf(NextMatch::getInstance().getCourseFile());
    header.courseOrigin = MatchRecord::CourseOrigin::CourseFolders;
    MatchOptions options;
    ReplayPlayable::Course course;
    CourseSearch search;
    search.courseFolder = NextMatch::assetFolder;
    search.quickPlayFolder = NextMatch::getInstance().getCourseFolder();
    search.ownFolder = CourseSearch::playerCourses();
    std::string refusal = ReplayPlayable::check(header, search, BIRDIVANE_VERSION, options, course);
    const auto seed = static_cast<unsigned>(header.seed);
    if (refusal.empty())
        refusal = run->build({course.folder, course.file, RecordedSeats::choices(header.seats), options, seed,
                              RecordedSeats::names(header.seats)});
    if (!refusal.empty())
    {
        OnlineMatch::getInstance().drop();
        return refusal;
    }
    card = rulesLine(options);
    recorder.start(header);
    run->getControls().play([this](unsigned seat) { return seat < stepBits.size() ? stepBits[seat] : 0; });
    // This machine's computers play its own seats; every other machine plays its own.
    const Lockstep* lockstep = session->getLockstep();
    run->startComputers(seed, [lockstep](unsigned seat) { return lockstep->ownerAt(seat, 0) == lockstep->getMachine(); });
    return "";
}

std::optional<MatchDriver::Ending> OnlineDriver::frame(float deltaTime, const Asks& asks)
{
    session->poll(0);
    Lockstep* lockstep = session->getLockstep();
    if (session->getPhase() != OnlineSession::Phase::Playing || !lockstep)
        return stop(endedNotice(session->getReason()));
    if (lockstep->getState() == Lockstep::State::Desynced)
    {
        // Never hidden: both machines stop, and each keeps its replay for a bug report.
        recorder.keep(run->scores());
        return stop(fillIn(tr("The machines disagreed at step {step}; the match stopped and its replay was kept."),
                           "step", std::to_string(lockstep->getStopStep())));
    }
    if (lockstep->getState() == Lockstep::State::Ended)
        return stop(endedNotice(TakeoverNotice::endReason(lockstep->getEndReason())));
    // Leaving is this machine's alone; a pause asked here pauses every machine.
    if (asks.leave)
    {
        OnlineMatch::getInstance().drop();
        return Ending{Ending::Kind::Left, {}, false, ""};
    }
    if (asks.pause)
        askPause();

    // A step is due each step of the screen; a machine that fell behind catches up, at
    // most as much as one frame may.
    stepsDue = std::min<std::uint32_t>(stepsDue + static_cast<std::uint32_t>(std::max(asks.steps, 0)),
                                       static_cast<std::uint32_t>(std::max(asks.mostSteps, 1)));
    std::array<std::uint8_t, MatchRecord::maxSeats> local{};
    for (unsigned seat = 0; seat < local.size(); ++seat)
    {
        local[seat] = localBits(seat);
        // A shot let go while no step could run still leaves with the next one.
        unsentLetGo |= static_cast<std::uint8_t>((local[seat] & MatchRecord::shootLetGo) ? 1u << seat : 0u);
        if (unsentLetGo & (1u << seat))
            local[seat] |= MatchRecord::shootLetGo;
    }
    const StepFunction step = [this, deltaTime](const StepInput& input) { return runStep(input, deltaTime); };
    while (stepsDue > 0 && !ending && lockstep->step(local, step))
    {
        --stepsDue;
        unsentLetGo = 0;
        for (std::uint8_t& bits : local)
            bits &= static_cast<std::uint8_t>(~MatchRecord::shootLetGo);
    }
    if (!ending)
    {
        showOwnAim(deltaTime);
        tellWaiting(*lockstep, stepsDue > 0);
    }
    return ending;
}

void OnlineDriver::tellWaiting(const Lockstep& lockstep, bool held)
{
    const auto now = std::chrono::steady_clock::now();
    if (!held)
        heldSince.reset();
    else if (!heldSince)
        heldSince = now;
    // A moment's wait is the network's breath; past it, every screen says whose inputs
    // are missing until they come or the machine is dropped.
    std::string words;
    if (heldSince && now - *heldSince >= waitingAfter)
    {
        std::uint8_t seats = 0;
        for (std::uint8_t machine = 0; machine < NetMessage::maxMachines; ++machine)
            if (machine != lockstep.getMachine() && lockstep.waitsOn(machine))
                for (std::size_t seat = 0; seat < MatchRecord::maxSeats; ++seat)
                    if (lockstep.ownerAt(seat, lockstep.getNextStep()) == machine)
                        seats |= static_cast<std::uint8_t>(1u << seat);
        if (seats != 0)
            words = TakeoverNotice::waiting(session->getHeader(), seats);
    }
    if (words != waitingNotice)
    {
        waitingNotice = words;
        ++noticeChanges;
    }
}

void OnlineDriver::showOwnAim(float deltaTime)
{
    // Presses made while the match does not run would be drawn but never played.
    if (!run->getPhases().isRunning())
        return;
    const Lockstep& lockstep = *session->getLockstep();
    for (const auto& player : run->getField().players)
    {
        const auto& movement = player->movement;
        if (!movement || movement->isMoving() || movement->getPlayerIndex() < 0)
            continue;
        const std::vector<std::uint8_t> ahead = lockstep.ownBitsAhead(static_cast<std::size_t>(movement->getPlayerIndex()));
        if (ahead.empty())
            continue;
        const ShownAim shown =
            ShownAim::ahead(movement->getAngle(), movement->getPower(), movement->getMaxPower(), ahead, deltaTime);
        movement->showAhead(shown.angle, shown.power);
    }
}

std::optional<std::uint64_t> OnlineDriver::runStep(const StepInput& input, float deltaTime)
{
    stepBits = input.bits;
    // Every machine tells who dropped out, for five seconds of play.
    if (input.newComputers != 0)
    {
        notice = TakeoverNotice::text(session->getHeader(), input.newComputers);
        noticeUntil = input.step + 600;
        ++noticeChanges;
    }
    else if (input.step >= noticeUntil && !notice.empty())
    {
        notice.clear();
        ++noticeChanges;
    }
    // A machine gone: the host's computers play its seats from this step on, and every
    // machine names those seats so on the scores and in the standings.
    const auto& players = run->getField().players;
    if (input.newComputers != 0)
        for (std::size_t index = 0; index < players.size(); ++index)
        {
            Player& player = *players[index];
            if (!player.movement || !(input.newComputers & (1u << player.movement->getPlayerIndex())))
                continue;
            if (session->getLockstep()->getMachine() == 0)
                run->handToComputer(index, static_cast<unsigned>(session->getHeader().seed));
            // A person's seat is named the computer's; a computer's stays as it was.
            const auto seat = static_cast<std::size_t>(player.movement->getPlayerIndex());
            const auto& seats = session->getHeader().seats;
            if (seat >= seats.size() || seats[seat].kind != MatchRecord::Seat::Kind::Person)
                continue;
            player.displayName = TakeoverNotice::computerName(player.displayName);
            if (player.score)
                player.score->setLabel(player.displayName);
        }
    if (input.paused != run->getPhases().isPaused())
        run->pause(input.paused);
    stepChecksum.reset();
    MatchSteps::Listeners listeners;
    listeners.controlsRead = [this] { recorder.step(*run); };
    listeners.second = [this](std::uint64_t checksum) {
        recorder.check(checksum);
        stepChecksum = checksum;
    };
    if (run->step(deltaTime, listeners) == MatchSteps::Outcome::TimeUp)
    {
        const auto scores = run->scores();
        recorder.keep(scores);
        session->matchOver();
        // An online match is no course of a tour.
        ending = Ending{Ending::Kind::PlayedOut, {scores.begin(), scores.end()}, false, ""};
    }
    return stepChecksum;
}

void OnlineDriver::askPause()
{
    // The pause is every machine's: it comes with a step that all of them run.
    if (Lockstep* lockstep = session->getLockstep(); lockstep && run && run->isBuilt())
        lockstep->requestPause(!run->getPhases().isPaused());
}

MatchDriver::Ending OnlineDriver::stop(const std::string& notice)
{
    sf::err() << notice << std::endl;
    OnlineMatch::getInstance().drop();
    return Ending{Ending::Kind::Stopped, {}, false, notice};
}

} // namespace Birdivane
