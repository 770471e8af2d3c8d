/*
 * Steps an undrawn match at a fixed length until its time is up or a step limit is reached, then
 * hands back the points and first-shot times. The key poll is set on the shared input manager, so
 * both ways out clear the run and then remove the poll.
 */
#include "LadderMatch.hpp"

#include "core/StepSettings.hpp"
#include "engine/InputManager.hpp"
#include "game/computer/ComputerPlayer.hpp"
#include "game/drivers/MatchRun.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Player.hpp"

LadderMatch LadderMatch::play(const Plan& plan)
{
    using namespace Birdivane;
    LadderMatch result;
    const float stepLength = Quarnel::StepSettings{}.length;
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    input.setKeyPoll([](int) { return false; });
    Quarnel::setDefaultBindings();

    MatchRun run(FieldDrawing::Undrawn);
    MatchRun::Hands hands;
    hands.seeded = true;
    hands.seed = plan.seed;
    hands.stepLength = stepLength;
    run.setHands(hands);
    MatchOptions options;
    options.lengthSeconds = plan.seconds;
    result.refusal = run.build({plan.folder, plan.course, plan.seats, options, plan.seed, {}});
    if (!result.refusal.empty())
    {
        run.clear();
        input.setKeyPoll(nullptr);
        return result;
    }
    run.startComputers(plan.seed);

    // Which seat each computer plays, to time its first shot.
    std::array<int, 4> seatOf{-1, -1, -1, -1};
    std::size_t computer = 0;
    // The i-th entry here is later paired with the i-th entry of getComputers(), so this walk must
    // meet the computers in that list's order.
    for (const auto& player : run.getField().players)
        if (isComputer(player->seat) && player->movement && computer < seatOf.size())
            seatOf[computer++] = player->movement->getPlayerIndex();

    long played = 0;
    // Steps outside play count too: a 60 s plan gets at most 90 s of steps, so the loop ends even
    // without a TimeUp.
    const long most = static_cast<long>((plan.seconds + 30) / stepLength);
    for (long step = 0; step < most; ++step)
    {
        // Read before the step, so a step that begins in play counts even if play stops during it.
        const bool running = run.getPhases().isRunning();
        const MatchSteps::Outcome outcome = run.step(stepLength, {});
        input.update();
        if (running)
            ++played;
        const auto& computers = run.getComputers().getComputers();
        for (std::size_t i = 0; i < computers.size() && i < seatOf.size(); ++i)
        {
            const int seat = seatOf[i];
            // A time below zero means no shot noted yet, so later shots leave the first one's time
            // alone.
            if (seat >= 0 && seat < 4 && result.firstShot[static_cast<std::size_t>(seat)] < 0.f &&
                computers[i]->shotsTaken() > 0)
                result.firstShot[static_cast<std::size_t>(seat)] = static_cast<float>(played) * stepLength;
        }
        if (outcome == MatchSteps::Outcome::TimeUp)
            break;
    }
    result.points = run.scores();
    run.clear();
    input.setKeyPoll(nullptr);
    return result;
}
