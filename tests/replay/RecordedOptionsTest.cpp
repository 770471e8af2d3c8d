// A record's options, as a replay or another machine gives them: a known option with a
// value the game does not offer names what it may be; an unknown one is said as unknown.
#include "game/setup/RecordedOptions.hpp"

#include <gtest/gtest.h>

using Birdivane::MatchOptions;
using Birdivane::RecordedOptions;

TEST(RecordedOptions, AValueNotOfferedNamesTheChoicesAndAnUnknownOptionIsSaidUnknown)
{
    const struct
    {
        RecordedOptions::Pairs pairs;
        const char* fault;
    } cases[] = {
        {{{"length", "61"}}, "the option length = 61 must be 60, 90, 150 or 300"},
        {{{"balls", "bounce"}}, "the option balls = bounce must be knock or pass"},
        {{{"hazards", "fast"}}, "the option hazards = fast must be normal, calm or wild"},
        {{{"power2", "200"}}, "the option power2 = 200 must be 80, 90, 100, 110 or 120"},
        {{{"gravity", "low"}}, "an option the game does not know: gravity = low"},
    };
    for (const auto& c : cases)
    {
        MatchOptions options;
        std::string fault;
        EXPECT_FALSE(RecordedOptions::read(c.pairs, options, fault));
        EXPECT_EQ(fault, c.fault);
    }
    MatchOptions options;
    std::string fault;
    ASSERT_TRUE(RecordedOptions::read(RecordedOptions::of(MatchOptions()), options, fault)) << fault;
}
