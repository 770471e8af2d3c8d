/*
 * Sets up the shared input manager and next match first, then initialises the playing screen and
 * steps it until its phases run. From then on callers advance time with step or play and read
 * scores between steps. The input manager and next match outlive each object; the destructor
 * resets only the key poll.
 */
#include "ComputerMatch.hpp"

#include "core/Game.hpp"
#include "engine/Component_GoalAreaMovement.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/InputManager.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/Player.hpp"
#include "game/setup/NextMatch.hpp"

#include <cmath>

ComputerMatch::ComputerMatch(const Birdivane::SeatChoices& seats, unsigned seed,
                             const Birdivane::ComputerSeats::HandsMaker& handsMaker, const std::string& course)
    : goalRandom(seed)
{
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    input.setKeyPoll([](int) { return false; });
    Quarnel::setDefaultBindings();
    Birdivane::NextMatch::getInstance().setSeats(seats);
    state.setComputerSeed(seed);
    state.setHandsMaker(handsMaker);
    Birdivane::NextMatch::getInstance().setCourseFile(course);
    state.init();
    // Looked up after init; a course without this object is simply left alone.
    if (auto zone = Quarnel::GameObjectManager::getInstance().getObject("goalZone"))
        if (auto movement = zone->getComponent<Quarnel::Component_GoalAreaMovement>())
            movement->setRandomEngine(goalRandom);
    // At 1/120 s a step, 1000 steps allow about 8.3 seconds, so a match that never starts cannot
    // hang here.
    for (int i = 0; i < 1000 && state.getFailure().empty() && !state.getPhases().isRunning(); ++i)
        step();
}

ComputerMatch::~ComputerMatch()
{
    state.exit();
    Quarnel::InputManager::getInstance().setKeyPoll(nullptr);
}

float ComputerMatch::stepLength() const
{
    return Quarnel::Game::getInstance().getStepSettings().length;
}

void ComputerMatch::step()
{
    // The match steps the world itself, right after its own step.
    state.update(stepLength());
    Quarnel::InputManager::getInstance().update();
}

void ComputerMatch::play(float seconds)
{
    // Rounding absorbs float error in the division: 40 s at 1/120 s gives 4800 steps.
    const long steps = std::lround(seconds / stepLength());
    for (long i = 0; i < steps; ++i)
    {
        // Checked before each step; without a timer, all steps run.
        if (state.getTimer() && state.getTimer()->getRemainingTime() == 0)
            return;
        step();
    }
}

std::vector<float> ComputerMatch::scores() const
{
    std::vector<float> result;
    // A player without a score counts as 0, keeping indexes aligned with the players.
    for (const auto& player : state.getPlayers())
        result.push_back(player->score ? player->score->getValue() : 0.f);
    return result;
}
