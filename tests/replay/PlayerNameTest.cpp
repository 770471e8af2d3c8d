// A seat's own name: what the settings file and the play panel may hold, how it is
// recorded for replays and other machines, and how a recorded one (from an old replay, a
// hostile file or a stranger on the network) is shown.
#include "game/setup/PlayerName.hpp"
#include "game/setup/RecordedSeats.hpp"

#include <gtest/gtest.h>

using Birdivane::PlayerName;
using Birdivane::SeatChoice;

TEST(PlayerName, OneLineOfAtMostSixteenCharactersMayBeAName)
{
    const struct
    {
        const char* text;
        bool fits;
    } cases[] = {
        {"", true},
        {"Anna", true},
        {"Sixteen letters!", true},
        {"Seventeen letters", false},
        // Characters, not bytes: sixteen two-byte letters fit.
        {"\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00f1\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u00f1", true},
        {"Zo\u00eb M\u00fcller", true},
        {"Ann\ta", false},
        {"Ann\na", false},
        {"Ann\x01", false},
        {"\xff\xfe", false},
        {" Anna", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerName::fault(c.text).empty(), c.fits) << c.text;
}

TEST(PlayerName, ComputersKeepTheirNamesAndAPersonWithoutOneIsPlayerN)
{
    EXPECT_EQ(PlayerName::recorded(SeatChoice::ComputerHard, 1, "Anna"), "CPU 2");
    EXPECT_EQ(PlayerName::recorded(SeatChoice::Person, 1, ""), "Player 2");
    EXPECT_EQ(PlayerName::recorded(SeatChoice::Person, 1, "Anna"), "Anna");
    // A name that came in too long or with controls is recorded as it is shown.
    EXPECT_EQ(PlayerName::recorded(SeatChoice::Person, 0, "A\nB"), "A B");

    EXPECT_EQ(PlayerName::shown("Player 3", 2), "Player 3");
    EXPECT_EQ(PlayerName::shown("", 2), "Player 3");
    EXPECT_EQ(PlayerName::shown("CPU 3", 2), "CPU 3");
    EXPECT_EQ(PlayerName::shown("Bea\r\n\x07", 2), "Bea");
    EXPECT_EQ(PlayerName::shown("A name far longer than any seat holds", 0), "A name far long\u2026");

    EXPECT_EQ(PlayerName::given("Player 1", 0), "");
    EXPECT_EQ(PlayerName::given("CPU 1", 0), "");
    EXPECT_EQ(PlayerName::given("Player 2", 0), "Player 2"); // seat 1's own choice of name
    EXPECT_EQ(PlayerName::given("Anna", 0), "Anna");
}

// A replay keeps the names the match was played with, and gives them back for its replay.
TEST(PlayerName, ARecordsSeatsCarryTheirNames)
{
    const Birdivane::SeatChoices seats{SeatChoice::Person, SeatChoice::ComputerEasy, SeatChoice::Off,
                                       SeatChoice::Person};
    const Birdivane::SeatNames names{"Anna", "Bea", "Cleo", ""};
    const auto recorded = Birdivane::RecordedSeats::of(seats, names);
    const Birdivane::SeatNames back = Birdivane::RecordedSeats::names(recorded);
    EXPECT_EQ(back[0], "Anna");
    EXPECT_EQ(back[1], "CPU 2");
    EXPECT_EQ(back[2], "");
    EXPECT_EQ(back[3], "Player 4");
    EXPECT_EQ(Birdivane::RecordedSeats::choices(recorded), seats);
}
