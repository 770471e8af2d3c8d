#include "../support/ColourVision.hpp"

#include "game/look/PlayerColours.hpp"
#include "tools/assetgen/Palette.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

// The four players' colours stay apart for normal eyes and for each of the three common
// colour blindnesses, and apart from the ground a ball rolls on, by a CIEDE2000 difference
// of at least 20: plainly different at a glance, not just side by side.
namespace
{
using namespace ColourVision;

constexpr double Bar = 20.0;

sf::Color toColour(const Rgba& rgba)
{
    const auto channel = [](float c) { return static_cast<sf::Uint8>(std::lround(c * 255.f)); };
    return sf::Color(channel(rgba.r), channel(rgba.g), channel(rgba.b));
}

struct NamedColour
{
    const char* name;
    sf::Color colour;
};

// The grounds under the balls, in the colours the course tiles are painted in.
const NamedColour grounds[] = {{"grass", toColour(Palette::grass)},
                               {"sand", toColour(Palette::sand)},
                               {"water", toColour(Palette::water)}};

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, with the difference they give.
TEST(ColourVision, DifferenceMatchesThePublishedTestPairs)
{
    const struct
    {
        Lab first, second;
        double expected;
    } pairs[] = {{{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
                 {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
                 {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
                 {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
                 {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                 {{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
                 {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082}};
    for (const auto& pair : pairs)
    {
        EXPECT_NEAR(ciede2000(pair.first, pair.second), pair.expected, 1e-4);
        EXPECT_NEAR(ciede2000(pair.second, pair.first), pair.expected, 1e-4) << "the difference is symmetric";
    }
}

// A colour blindness loses hues, not lightness: greys look the same to every eye, while
// the red and green a deutan confuses come out nearly alike.
TEST(ColourVision, SimulationsKeepGreysAndMergeTheirConfusedHues)
{
    for (const Sight sight : allSights)
        for (const sf::Uint8 level : {0, 64, 128, 200, 255})
        {
            const sf::Color grey(level, level, level);
            EXPECT_LT(ciede2000(seenAs(grey, Sight::Normal), seenAs(grey, sight)), 0.5) << sightName(sight);
        }
    const sf::Color red(0xb0, 0x70, 0x40), green(0x90, 0x80, 0x40);
    EXPECT_GT(distance(red, green, Sight::Normal), 10.0);
    EXPECT_LT(distance(red, green, Sight::Deutan), 5.0);
}

TEST(PlayerColours, StayApartForEveryEyeAndFromTheGround)
{
    for (const Sight sight : allSights)
    {
        double nearestPlayers = 1e9;
        double nearestGround = 1e9;
        for (int first = 0; first < 4; ++first)
        {
            const sf::Color colour = Birdivane::playerColour(first);
            for (int second = first + 1; second < 4; ++second)
            {
                const double d = distance(colour, Birdivane::playerColour(second), sight);
                nearestPlayers = std::min(nearestPlayers, d);
                EXPECT_GE(d, Bar) << sightName(sight) << ": players " << first + 1 << " and " << second + 1;
            }
            for (const NamedColour& ground : grounds)
            {
                const double d = distance(colour, ground.colour, sight);
                nearestGround = std::min(nearestGround, d);
                EXPECT_GE(d, Bar) << sightName(sight) << ": player " << first + 1 << " on " << ground.name;
            }
        }
        // Kept in the test's output, so a change of colours shows what it did.
        std::printf("%s: nearest two players %.1f, nearest player and ground %.1f\n", sightName(sight),
                    nearestPlayers, nearestGround);
    }
}

// The balls' pictures are painted by the asset generator in its own copy of the colours;
// the score badges, tee rings and gauges use the game's. They must be the same four.
TEST(PlayerColours, BallPicturesArePaintedInThePlayersColours)
{
    const Rgba painted[] = {Palette::playerRed, Palette::playerBlue,
                                      Palette::playerWhite, Palette::playerPlum};
    for (int player = 0; player < 4; ++player)
        EXPECT_EQ(toColour(painted[player]), Birdivane::playerColour(player)) << "player " << player + 1;
}

// Each player's mark is its own, so two balls never carry the same one.
TEST(PlayerColours, EveryPlayerHasAMarkOfItsOwn)
{
    for (int first = 0; first < 4; ++first)
    {
        EXPECT_FALSE(Birdivane::playerMark(first).empty());
        for (int second = first + 1; second < 4; ++second)
            EXPECT_NE(Birdivane::playerMark(first), Birdivane::playerMark(second));
        // The mark reads on its own ball.
        EXPECT_GE(distance(Birdivane::playerInk(first), Birdivane::playerColour(first), Sight::Normal), 40.0);
    }
}

} // namespace
