// A whole four-player match on the game's own course, played from one script of key
// presses through the game's own frame loop (`Game::update`, the match stepping the world,
// the latch and the key events installed as the game installs them) at very different
// frame rates. The goal zone draws its places from one seed. The match must end at the
// same step with the same scores at every frame rate.

#include "FrameRateTable.hpp"

#include "tests/support/EmptyScreen.hpp"
#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/Component_GoalAreaMovement.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/InputManager.hpp"
#include "game/match/Component_Score.hpp"
#include "game/app/GameSetup.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/match/MatchPhases.hpp"
#include "game/match/Player.hpp"
#include "game/setup/NextMatch.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"

#include <SFML/Window/Context.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using Key = sf::Keyboard;

// A key held from one whole second of the match to another.
struct Hold
{
    int key;
    double from;
    double to;
};

// Player 1 sits in the goal zone, then turns and shoots; the others charge, turn and
// shoot in turn, some of them twice.
const std::vector<Hold> script = {
    {Key::T, 1, 3},     {Key::L, 2, 3},      {Key::I, 4, 5},       {Key::Up, 5, 7},     {Key::H, 8, 9},
    {Key::T, 10, 12},   {Key::D, 20, 21},    {Key::W, 21, 24},     {Key::Left, 29, 30}, {Key::Up, 30, 32},
    {Key::J, 40, 42},   {Key::I, 42, 44},    {Key::A, 60, 61},     {Key::W, 61, 63},    {Key::F, 70, 71},
    {Key::T, 71, 72},   {Key::Right, 90, 91}, {Key::Up, 91, 93},   {Key::W, 120, 122},
};

// The start card and the countdown come before the clock runs.
constexpr double introSeconds = Birdivane::MatchPhases::cardSeconds + Birdivane::MatchPhases::countdownSeconds;

// Script times fall on frame ends; frame times summed in single precision land a hair
// to either side of them.
constexpr double leeway = 1e-4;

bool heldAt(int key, double time)
{
    for (const Hold& hold : script)
        if (hold.key == key && time + leeway >= hold.from && time + leeway < hold.to)
            return true;
    return false;
}

// How a match went.
struct Outcome
{
    std::vector<float> scores; // at the last step of the match
    long endStep = -1;         // the step in which the match ended
};

class MatchScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static sf::Context context;
        Quarnel::Game& game = Quarnel::Game::getInstance();
        Birdivane::installGame(game);
        // Runs after each step's physics and latch: counts steps and notes the scores.
        game.addFrameStep([this](float) {
            ++steps;
            if (states.getCurrentState() == gameplay.get() && !gameplay->getPlayers().empty())
            {
                outcome.scores.clear();
                for (const auto& player : gameplay->getPlayers())
                    outcome.scores.push_back(player->score->getValue());
            }
            else if (outcome.endStep < 0)
                outcome.endStep = steps;
        });
        Birdivane::NextMatch::getInstance().setPlayerCount(4);
        states.registerState("GameplayState", gameplay);
        states.registerState("MenuState", std::make_shared<EmptyScreen>());
        states.registerState("VictoryState", std::make_shared<EmptyScreen>());
        Quarnel::InputManager::getInstance().setKeyPoll([this](int key) { return heldAt(key, now); });
        Quarnel::setDefaultBindings();
    }

    void TearDown() override { Quarnel::InputManager::getInstance().setKeyPoll(nullptr); }

    // Plays the script's match with frames of the given lengths in turn.
    Outcome play(const FrameRate& rate)
    {
        states.setState("MenuState");
        Quarnel::Game::getInstance().update(0.f);
        states.setState("GameplayState");
        EXPECT_EQ(gameplay->getFailure(), "");
        std::mt19937 engine(2024);
        auto goalZone = Quarnel::GameObjectManager::getInstance().getObject("goalZone");
        goalZone->getComponent<Quarnel::Component_GoalAreaMovement>()->setRandomEngine(engine);
        putInGoalZone(*gameplay->getPlayers().front(), *goalZone);

        outcome = Outcome();
        steps = 0;
        now = 0.0;
        for (std::size_t f = 0; now < introSeconds + 155.0 && states.getCurrentState() == gameplay.get(); ++f)
        {
            const float deltaTime = rate.frameTimes[f % rate.frameTimes.size()];
            Quarnel::Game::getInstance().update(deltaTime);
            now += deltaTime;
        }
        states.setState("MenuState");
        return outcome;
    }

    static void putInGoalZone(Birdivane::Player& player, Quarnel::GameObject& goalZone)
    {
        const auto zone = goalZone.getComponent<Quarnel::Component_HitRectangle>();
        ASSERT_TRUE(zone);
        const sf::FloatRect area = zone->getWorldRect();
        const sf::Vector2f centre(area.left + area.width / 2.f, area.top + area.height / 2.f);
        player.gameObject->setPosition(player.gameObject->getPosition() + centre - player.hitCircle->getWorldCentre());
    }

    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    std::shared_ptr<Birdivane::GameplayState> gameplay = std::make_shared<Birdivane::GameplayState>();
    Outcome outcome;
    long steps = 0;
    double now = 0.0; // seconds of the script played
};

TEST_F(MatchScript, TheSameScriptGivesTheSameScoresAtEveryFrameRate)
{
    const Outcome expected = play(referenceFrameRate());
    ASSERT_EQ(expected.scores.size(), 4u);
    const float step = Quarnel::Game::getInstance().getStepSettings().length;
    std::printf("[  figure  ] %s: the match ends in step %ld (%.3f s), scores %.2f %.2f %.2f %.2f\n",
                referenceFrameRate().name.c_str(), expected.endStep, expected.endStep * step, expected.scores[0],
                expected.scores[1], expected.scores[2], expected.scores[3]);
    // The clock starts after the start card and the countdown.
    EXPECT_NEAR(expected.endStep * step, introSeconds + 150.f, 0.1f);
    EXPECT_GT(expected.scores[0], 100.f) << "player 1 sat in the goal zone for more than ten seconds";

    for (const FrameRate& rate : frameRateTable())
    {
        SCOPED_TRACE(rate.name);
        const Outcome outcome = play(rate);
        ASSERT_EQ(outcome.scores.size(), 4u);
        std::printf("[  figure  ] %s: the match ends in step %ld, scores %.2f %.2f %.2f %.2f\n", rate.name.c_str(),
                    outcome.endStep, outcome.scores[0], outcome.scores[1], outcome.scores[2], outcome.scores[3]);
        EXPECT_EQ(outcome.endStep, expected.endStep);
        for (std::size_t p = 0; p < 4; ++p)
            EXPECT_NEAR(outcome.scores[p], expected.scores[p], 0.01f * expected.scores[p] + 0.01f) << "player " << p + 1;
    }
}

} // namespace
