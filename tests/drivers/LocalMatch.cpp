/*
 * Puts two computers, a fixed course, a length and a seed into the shared NextMatch and a
 * MatchRun, then steps a LocalDriver until it returns an ending. The result pairs that ending with
 * the last record NextMatch holds. The choices stay set in NextMatch afterwards, while the key
 * poll is taken out again.
 */
#include "LocalMatch.hpp"

#include "core/StepSettings.hpp"
#include "engine/InputManager.hpp"
#include "game/drivers/LocalDriver.hpp"
#include "game/drivers/MatchRun.hpp"
#include "game/setup/NextMatch.hpp"

#include <gtest/gtest.h>

using namespace Birdivane;

float LocalMatch::stepLength()
{
    return Quarnel::StepSettings{}.length;
}

LocalMatch LocalMatch::play()
{
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    input.setKeyPoll([](int) { return false; });
    Quarnel::setDefaultBindings();
    NextMatch& next = NextMatch::getInstance();
    next.setCourseFolder(NextMatch::assetFolder);
    next.setCourseFile("grassmap.tmx");
    next.setSeats({SeatChoice::ComputerHard, SeatChoice::ComputerEasy, SeatChoice::Off, SeatChoice::Off});
    MatchOptions options = next.getOptions();
    options.lengthSeconds = 60;
    next.setOptions(options);

    LocalMatch match;
    MatchRun run(FieldDrawing::Undrawn);
    MatchRun::Hands hands;
    hands.seeded = true;
    hands.seed = 7;
    hands.stepLength = stepLength();
    run.setHands(hands);
    LocalDriver driver;
    // A fatal ASSERT needs a function returning void, so a failed build is only noted here.
    EXPECT_EQ(driver.build(run), "");
    // The start card, the countdown and a minute of play, with room to spare.
    for (int step = 0; step < 10000 && !match.ending && run.isBuilt(); ++step)
    {
        match.ending = driver.frame(stepLength(), {});
        input.update();
    }
    run.clear();
    input.setKeyPoll(nullptr);
    match.record = next.getLastRecord();
    return match;
}
