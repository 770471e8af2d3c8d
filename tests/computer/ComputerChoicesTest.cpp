// What a computer player chooses to do, beyond aiming well: an easy one keeps playing on
// every course instead of standing about, and one waiting for the zone's next move plays
// to its waiting spot rather than to a zone about to leave.
#include "ComputerMatch.hpp"
#include "../support/ShippedCourses.hpp"

#include "engine/GameObject.hpp"
#include "game/computer/ComputerPlayer.hpp"
#include "game/computer/ComputerSkill.hpp"
#include "game/computer/FieldCopy.hpp"
#include "game/computer/ShotSearch.hpp"
#include "game/match/BallRules.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Player.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_RigidBody.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace Birdivane;

namespace
{

float distanceToBox(sf::Vector2f p, const sf::FloatRect& box)
{
    const float dx = std::max({box.left - p.x, 0.f, p.x - (box.left + box.width)});
    const float dy = std::max({box.top - p.y, 0.f, p.y - (box.top + box.height)});
    return std::hypot(dx, dy);
}

class EasyKeepsPlaying : public ::testing::TestWithParam<std::string>
{
};

} // namespace

// Four easy computers play a minute on each shipped course. Each fires its first shot
// within a few seconds of the start, and none stands still outside the goal zone for
// long: when nothing looks better than where its ball rests, it soon plays its best dry
// shot all the same. (Before, an easy computer whose only way to the zone was blocked
// stood still until the zone moved, for up to half a minute.)
TEST_P(EasyKeepsPlaying, ShootsEarlyAndNeverStandsAbout)
{
    constexpr float matchSeconds = 60.f;
    constexpr float firstShotSeconds = 5.f;
    constexpr float longestStandSeconds = 12.f;
    const SeatChoice easy = SeatChoice::ComputerEasy;
    ComputerMatch match({easy, easy, easy, easy}, 4242, {}, GetParam());
    ASSERT_TRUE(match.screen().getFailure().empty()) << match.screen().getFailure();
    const auto& players = match.screen().getPlayers();
    const auto& computers = match.screen().getComputers();
    ASSERT_EQ(computers.size(), 4u);
    auto copy = match.screen().getRun().copyField();

    std::vector<float> firstShot(4, -1.f);
    std::vector<float> standing(4, 0.f), longest(4, 0.f);
    const long steps = std::lround(matchSeconds / match.stepLength());
    for (long step = 1; step <= steps; ++step)
    {
        match.step();
        copy->capture({});
        const float now = static_cast<float>(step) * match.stepLength();
        for (std::size_t seat = 0; seat < 4; ++seat)
        {
            if (firstShot[seat] < 0.f && computers[seat]->shotsTaken() > 0)
                firstShot[seat] = now;
            const bool resting = BallRules::isAtRest(players[seat]->gameObject->getRigidBody()->getVelocity());
            const bool aiming = computers[seat]->getHands().isHeld("shoot") ||
                                computers[seat]->getHands().isHeld("turn_left") ||
                                computers[seat]->getHands().isHeld("turn_right");
            if (resting && !aiming && !copy->ballInGoal(static_cast<int>(seat)))
                standing[seat] += match.stepLength();
            else
                standing[seat] = 0.f;
            longest[seat] = std::max(longest[seat], standing[seat]);
        }
    }
    for (std::size_t seat = 0; seat < 4; ++seat)
    {
        std::printf("[  figure  ] seat %zu: first shot after %.1f s, stood at most %.1f s, %d shots\n", seat + 1,
                    static_cast<double>(firstShot[seat]), static_cast<double>(longest[seat]),
                    computers[seat]->shotsTaken());
        EXPECT_GE(firstShot[seat], 0.f) << "seat " << seat + 1 << " shot";
        EXPECT_LE(firstShot[seat], firstShotSeconds) << "seat " << seat + 1;
        EXPECT_LE(longest[seat], longestStandSeconds) << "seat " << seat + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedCourses, EasyKeepsPlaying, ::testing::ValuesIn(shippedCourses),
                         [](const ::testing::TestParamInfo<std::string>& info) { return courseTestName(info.param); });

// A computer waiting for the zone's next move judges its shots by how near they leave
// its ball to its waiting spot: the shot it chooses ends there, not in the goal zone it
// would otherwise play to, and never in the water.
TEST(ComputerChoicesTest, AWaitingComputerPlaysToItsSpotAndNotTheZone)
{
    ComputerMatch match({SeatChoice::Person, SeatChoice::Person, SeatChoice::Off, SeatChoice::Off}, 21);
    const Player& player = *match.screen().getPlayers().front();
    const sf::FloatRect goal = match.screen().getRun().copyField()->goalArea();
    // Open grass left of the middle zone; the spot lies up the field from there.
    const sf::Vector2f start(goal.left - 260.f, goal.top + goal.height * 0.5f);
    Quarnel::GameObject& ball = *player.gameObject;
    ball.setPosition(ball.getPosition() + start - player.hitCircle->getWorldCentre());
    ball.getRigidBody()->setVelocity({});
    const sf::FloatRect spot(start.x - 48.f, start.y - 250.f, 96.f, 96.f);

    for (const bool waiting : {false, true})
    {
        auto copy = match.screen().getRun().copyField();
        copy->capture({});
        ShotSearch search(*copy, skillOf(SeatChoice::ComputerHard), match.stepLength());
        SearchSituation situation;
        situation.arrowAngle = player.movement->getAngle();
        situation.scores = {0.f, 0.f};
        situation.waiting = waiting;
        situation.waitArea = spot;
        search.begin(situation);
        while (search.work(100000) > 0)
        {
        }
        ASSERT_TRUE(search.hasChoice()) << "waiting " << waiting;
        EXPECT_TRUE(search.worthFiring()) << "waiting " << waiting;
        EXPECT_TRUE(search.choiceIsDry()) << "waiting " << waiting;
        const sf::Vector2f end = search.choiceEnd();
        if (waiting)
        {
            EXPECT_LT(distanceToBox(end, spot), 20.f) << "ends at (" << end.x << ", " << end.y << ")";
            EXPECT_FALSE(goal.contains(end));
        }
        else
            EXPECT_TRUE(goal.contains(end)) << "ends at (" << end.x << ", " << end.y << ")";
    }
}
