// Computer players on the real course: what they foresee is what the match does, they
// play only through their seat's controls, they think within their budget, and the
// stronger ones score more over many matches without going into the water much.
#include "ComputerMatch.hpp"

#include "engine/GameObject.hpp"
#include "engine/InputManager.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/computer/ComputerPlayer.hpp"
#include "game/computer/ComputerSkill.hpp"
#include "game/computer/FieldCopy.hpp"
#include "game/computer/InputHands.hpp"
#include "game/match/Player.hpp"
#include "game/setup/MatchOptionNames.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/computer/ShotPlan.hpp"
#include "game/computer/ShotSearch.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_RigidBody.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Birdivane;

namespace
{

void placeBall(const Player& player, sf::Vector2f centre)
{
    Quarnel::GameObject& ball = *player.gameObject;
    ball.setPosition(ball.getPosition() + centre - player.hitCircle->getWorldCentre());
    ball.getRigidBody()->setVelocity({});
}

// Hands that hold the seat's actions on the game's input and write down every press and
// let-go, so a test sees everything a computer does with its seat.
class RecordingHands : public SeatHands
{
public:
    RecordingHands(unsigned playerIndex, std::vector<std::string>& log) : real(playerIndex), log(log) {}

    void hold(const std::string& action, bool held) override
    {
        log.push_back((held ? "press " : "release ") + action);
        real.hold(action, held);
    }

    bool isHeld(const std::string& action) const override { return real.isHeld(action); }

private:
    InputHands real;
    std::vector<std::string>& log;
};

} // namespace

// The copy of the field, stepped with the same shot, goes exactly where the real match
// goes: the shot (fired by holding the seat's controls) knocks the other ball, or passes
// through it when balls do not knock, and every step of both balls matches to the last bit.
TEST(FieldCopyTest, ForeseesTheRealMatchStepForStep)
{
    // The plain match, then balls passing through each other with a wild car and goal zone
    // and the shooter at 120 %: the copy follows the match's options as the match does.
    MatchOptions passing;
    passing.ballsCollide = false;
    passing.hazardSpeed = HazardSpeed::Wild;
    passing.powerPercent[0] = 120;
    for (const MatchOptions& options : {MatchOptions(), passing})
    {
        SCOPED_TRACE(rulesLine(options));
        NextMatch::getInstance().setOptions(options);
        ComputerMatch match({SeatChoice::Person, SeatChoice::Person, SeatChoice::Off, SeatChoice::Off}, 3);
        const auto& players = match.screen().getPlayers();
        ASSERT_EQ(players.size(), 2u);
        const sf::Vector2f mine = players[0]->hitCircle->getWorldCentre();
        const sf::Vector2f target = mine + sf::Vector2f(260.f, 90.f);
        placeBall(*players[1], target);

        InputHands hands(0);
        auto copy = match.screen().getRun().copyField();
        copy->capture({});
        const float angle = std::atan2(target.y - mine.y, target.x - mine.x) * 57.2957795f;
        const auto& movement = *players[0]->movement;
        const ShotPlan plan =
            ShotPlan::toward(movement.getAngle(), movement.getPower(), angle, 7000.f, match.stepLength());
        const char* turn = plan.turn == Component_PlayerMovement::Turn::Left ? "turn_left" : "turn_right";
        const int fire = plan.fireDelay();

        bool struck = false;
        for (int step = 0; step < fire + 900; ++step)
        {
            hands.hold(turn, step < plan.turnSteps);
            hands.hold("shoot", step >= plan.turnSteps && step < plan.turnSteps + plan.chargeSteps);
            match.step();
            const float push = plan.power * movement.getShotScale();
            copy->step(step == fire ? 0 : -1,
                       step == fire ? Component_PlayerMovement::shotImpulse(plan.angle, push) : sf::Vector2f());
            const bool rolling = players[0]->gameObject->getRigidBody()->getVelocity() != sf::Vector2f();
            ASSERT_EQ(rolling, step >= fire) << "the shot is fired in the step foreseen, step " << step;
            for (int ball = 0; ball < 2; ++ball)
            {
                const sf::Vector2f live = players[static_cast<std::size_t>(ball)]->hitCircle->getWorldCentre();
                ASSERT_EQ(live.x, copy->ballCentre(ball).x) << "ball " << ball << ", step " << step;
                ASSERT_EQ(live.y, copy->ballCentre(ball).y) << "ball " << ball << ", step " << step;
            }
            struck = struck || players[1]->gameObject->getRigidBody()->getVelocity() != sf::Vector2f();
        }
        EXPECT_EQ(struck, options.ballsCollide) << "the shot reached the other ball, which moves only if balls knock";
        EXPECT_NEAR(movement.getAngle(), plan.angle, 1e-6f) << "the arrow points where the plan said";
    }
    NextMatch::getInstance().setOptions(MatchOptions());
}

// A computer works out where its arrow and its charge will end from the controls' own
// arithmetic; held through its hands on the real seat, they end exactly there, also when
// the turn crosses 0 or 180 degrees or starts from a negative angle.
TEST(ShotPlanTest, TheArrowAndTheChargeEndWhereThePlanSays)
{
    struct Case
    {
        int seat; // starts at 30, 150, -30 and -150 degrees
        float angle;
        float power;
    };
    const Case cases[] = {{0, 350.f, 2500.f}, {0, 80.f, 10000.f}, {1, -170.f, 40.f},
                          {2, 10.f, 6000.f},  {2, 200.f, 5000.f}, {3, -179.f, 9999.f}};
    for (const Case& test : cases)
    {
        ComputerMatch match({SeatChoice::Person, SeatChoice::Person, SeatChoice::Person, SeatChoice::Person}, 5);
        const auto& movement = *match.screen().getPlayers()[static_cast<std::size_t>(test.seat)]->movement;
        InputHands hands(static_cast<unsigned>(test.seat));
        const ShotPlan plan =
            ShotPlan::toward(movement.getAngle(), movement.getPower(), test.angle, test.power, match.stepLength());
        const char* turn = plan.turn == Component_PlayerMovement::Turn::Left ? "turn_left" : "turn_right";
        for (int step = 0; step < plan.turnSteps + plan.chargeSteps; ++step)
        {
            hands.hold(turn, step < plan.turnSteps);
            hands.hold("shoot", step >= plan.turnSteps);
            match.step();
        }
        const std::string which = "seat " + std::to_string(test.seat + 1) + " to " + std::to_string(test.angle);
        EXPECT_EQ(movement.getAngle(), plan.angle) << which;
        EXPECT_EQ(movement.getPower(), plan.power) << which;
        const float off = std::fabs(std::remainder(plan.angle - test.angle, 360.f));
        EXPECT_LE(off, Component_PlayerMovement::TurnRate * match.stepLength() / 2.f + 1e-3f) << which;
        EXPECT_LE(std::fabs(plan.power - std::min(test.power, Component_PlayerMovement::MaxPower)),
                  Component_PlayerMovement::ChargeRate * match.stepLength() / 2.f + 1e-3f)
            << which;
    }
}

// Everything a computer does goes through its hands: every shot fired on its seat follows
// a let-go of "shoot" by the hands, and the seat's own keys, held all match long, do nothing.
TEST(ComputerHandsTest, EveryShotComesThroughTheSeatsControls)
{
    std::vector<std::string> log;
    ComputerMatch match({SeatChoice::ComputerNormal, SeatChoice::Off, SeatChoice::Off, SeatChoice::Off}, 11,
                        [&log](unsigned playerIndex) { return std::make_unique<RecordingHands>(playerIndex, log); });
    // Player 1's keys are held down the whole time: the computer's seat ignores them.
    Quarnel::InputManager::getInstance().setKeyPoll(
        [](int key) { return key == sf::Keyboard::W || key == sf::Keyboard::A; });
    const auto& player = *match.screen().getPlayers().front();
    int fired = 0;
    player.movement->setOnFire([&fired](float) { ++fired; });
    match.play(40.f);

    int pressed = 0;
    int letGo = 0;
    for (const std::string& entry : log)
    {
        pressed += entry == "press shoot";
        letGo += entry == "release shoot";
    }
    EXPECT_GE(fired, 3) << "the computer played";
    const ComputerPlayer& computer = *match.screen().getComputers().front();
    EXPECT_EQ(pressed, letGo + (computer.getHands().isHeld("shoot") ? 1 : 0)) << "every press is let go again";
    EXPECT_EQ(fired, computer.shotsTaken());
    EXPECT_LE(fired, letGo) << "no shot without a let-go of its hands";
    EXPECT_GE(fired, letGo - 1) << "every let-go at rest fired";
}

// A strong computer foresees its shots with its seat's handicap: on the same field, a
// seat at 90, 100 or 110 % asks its hands for the charge that gives the same push, so the
// shot it chooses ends in the same place, in the goal zone. (One that foresaw at full
// power would charge alike and end a tenth short or long.)
TEST(ComputerOptionsTest, AStrongComputerChoosesTheSamePushWhateverItsHandicap)
{
    ComputerMatch match({SeatChoice::Person, SeatChoice::Person, SeatChoice::Off, SeatChoice::Off}, 21);
    const Player& player = *match.screen().getPlayers().front();
    const auto& movement = *player.movement;
    // A short way to the goal zone over open grass, so the shot it wants is not a full one.
    const sf::FloatRect goal = match.screen().getRun().copyField()->goalArea();
    placeBall(player, {goal.left - 260.f, goal.top + goal.height * 0.5f});
    std::vector<float> pushes;
    std::vector<sf::Vector2f> ends;
    for (const float scale : {0.9f, 1.f, 1.1f})
    {
        auto copy = match.screen().getRun().copyField();
        copy->capture({});
        ShotSearch search(*copy, skillOf(SeatChoice::ComputerHard), match.stepLength());
        SearchSituation situation;
        situation.arrowAngle = movement.getAngle();
        situation.scores = {0.f, 0.f};
        situation.shotScale = scale;
        search.begin(situation);
        while (search.work(100000) > 0)
        {
        }
        ASSERT_TRUE(search.hasChoice());
        pushes.push_back(search.choice().power * scale);
        ends.push_back(search.choiceEnd());
        std::printf("[  figure  ] shot power %.0f %%: charge %.0f, push %.0f, foreseen to rest at (%.0f, %.0f)\n",
                    static_cast<double>(scale * 100.f), static_cast<double>(search.choice().power),
                    static_cast<double>(pushes.back()), static_cast<double>(ends.back().x),
                    static_cast<double>(ends.back().y));
    }
    for (std::size_t i = 1; i < pushes.size(); ++i)
    {
        EXPECT_NEAR(pushes[i] / pushes[0], 1.f, 0.03f);
        EXPECT_LT(std::hypot(ends[i].x - ends[0].x, ends[i].y - ends[0].y), 10.f);
        EXPECT_TRUE(goal.contains(ends[i]));
    }
}

namespace
{

// The four roles of the strength matches: three computers and a player who never shoots.
enum Role
{
    Easy,
    Normal,
    Hard,
    Idle,
    Roles
};
const char* const roleNames[Roles] = {"Easy", "Normal", "Hard", "never shoots"};
const SeatChoice roleSeats[Roles] = {SeatChoice::ComputerEasy, SeatChoice::ComputerNormal, SeatChoice::ComputerHard,
                                     SeatChoice::Person};

} // namespace

// Twenty matches on the real course, each a minute long (a full 150 seconds would take
// the suite too long for what it adds), with the roles moved round the four seats from
// match to match. Stronger computers score more; every computer beats the player who
// never shoots; few shots end in the water. Each computer's thinking stays within its
// budget in every step. The figures are printed.
TEST(ComputerStrengthTest, StrongerScoresMoreAndTheWaterIsRare)
{
    constexpr int matches = 20;
    constexpr float matchSeconds = 60.f;
    float total[Roles] = {};
    int wins[Roles] = {};
    int shots[Roles] = {};
    int wet[Roles] = {};
    long thought[Roles] = {};
    int overBudget = 0;

    for (int game = 0; game < matches; ++game)
    {
        SeatChoices seats{};
        int roleOfSeat[4];
        for (int role = 0; role < Roles; ++role)
        {
            const int seat = (role + game) % 4;
            seats[static_cast<std::size_t>(seat)] = roleSeats[role];
            roleOfSeat[seat] = role;
        }
        ComputerMatch match(seats, 1000u + static_cast<unsigned>(game));
        const auto& players = match.screen().getPlayers();
        const auto& computers = match.screen().getComputers();
        std::vector<bool> wasTrigger(players.size(), false);
        const long steps = std::lround(matchSeconds / match.stepLength());
        for (long step = 0; step < steps; ++step)
        {
            match.step();
            for (std::size_t p = 0; p < players.size(); ++p)
            {
                // Only the water makes a ball pass through everything.
                const bool trigger = players[p]->hitCircle->isTrigger();
                if (trigger && !wasTrigger[p])
                    ++wet[roleOfSeat[p]];
                wasTrigger[p] = trigger;
            }
            std::size_t next = 0;
            for (std::size_t p = 0; p < players.size(); ++p)
                if (isComputer(players[p]->seat))
                {
                    const ComputerPlayer& computer = *computers[next++];
                    if (computer.stepsThoughtLastTick() > skillOf(players[p]->seat).thinkStepsPerStep)
                        ++overBudget;
                }
        }
        const auto scores = match.scores();
        std::size_t next = 0;
        int best = 0;
        for (std::size_t p = 0; p < players.size(); ++p)
        {
            total[roleOfSeat[p]] += scores[p];
            if (scores[p] > scores[static_cast<std::size_t>(best)])
                best = static_cast<int>(p);
            if (isComputer(players[p]->seat))
            {
                shots[roleOfSeat[p]] += computers[next]->shotsTaken();
                thought[roleOfSeat[p]] += computers[next]->stepsThought();
                ++next;
            }
        }
        ++wins[roleOfSeat[best]];
    }

    std::printf("%d matches of %.0f s on grassmap.tmx\n", matches, static_cast<double>(matchSeconds));
    std::printf("  %-13s %12s %6s %6s %8s %10s %18s\n", "player", "mean score", "wins", "shots", "water", "water %",
                "thought steps/s");
    for (int role = 0; role < Roles; ++role)
        std::printf("  %-13s %12.1f %6d %6d %8d %9.1f%% %18.0f\n", roleNames[role],
                    static_cast<double>(total[role] / matches), wins[role], shots[role], wet[role],
                    shots[role] > 0 ? 100.0 * wet[role] / shots[role] : 0.0,
                    static_cast<double>(thought[role]) / (matches * matchSeconds));

    EXPECT_GT(total[Hard], total[Normal]);
    EXPECT_GT(total[Normal], total[Easy]);
    EXPECT_GT(total[Easy], total[Idle]);
    for (int role : {Easy, Normal, Hard})
    {
        EXPECT_GT(shots[role], matches * 4) << roleNames[role] << " plays";
        EXPECT_LE(wet[role] * 10, shots[role]) << roleNames[role] << ": at most one shot in ten ends in the water";
    }
    EXPECT_EQ(overBudget, 0) << "steps in which a computer thought beyond its budget";
}
