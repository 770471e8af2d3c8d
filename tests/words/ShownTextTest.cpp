// Text from outside (a map's title, a name from the network) is drawn as one line of
// bounded length, whatever bytes it holds.
#include "../support/DescribedCase.hpp"

#include "game/words/ShownText.hpp"

#include <gtest/gtest.h>

#include <string>

using Birdivane::ShownText;

namespace
{

struct ShownCase
{
    const char* what;
    std::string text;
    // Counts characters, not bytes, and the ellipsis is one of them: seven letters with a bound of
    // 6 keep five and the ellipsis.
    std::size_t maxChars;
    std::string shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShownCase; a failure then names the case instead of dumping its fields.
void PrintTo(const ShownCase& c, std::ostream* out)
{
    *out << c.what;
}

class ShownTextCase : public ::testing::TestWithParam<ShownCase>
{
};

} // namespace

TEST_P(ShownTextCase, IsOneSafeLine)
{
    const ShownCase& c = GetParam();
    EXPECT_EQ(ShownText::oneLine(c.text, c.maxChars), c.shown);
}

// Some literals are split because a hex escape takes in every hex digit that follows: unsplit,
// \x85 and B would be read as one number. The explicit length 19 carries the text past its inner
// zero byte, where a plain C string would end. U+0085 counts as a line break and becomes a space,
// while the other control and direction marks in that row vanish.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextCase,
    ::testing::Values(
        ShownCase{"a plain title", "Old Town Square", 60, "Old Town Square"},
        ShownCase{"line breaks", "Three\nline\r\ntitle", 60, "Three line title"},
        ShownCase{"control bytes", std::string("Bell\a\x1b[31mRed\x7f\0End", 19), 60, "Bell[31mRedEnd"},
        ShownCase{"C1 controls and direction marks", "A\xc2\x85" "B\xc2\x9b" "C\xe2\x80\xae" "D", 60, "A BCD"},
        ShownCase{"bytes that are no UTF-8", "Caf\xe9 \xc3\xa9t\xe9", 60, "Caf \xc3\xa9t"},
        ShownCase{"an overlong encoding of a slash", "a\xc0\xaf" "b", 60, "ab"},
        ShownCase{"spaces at the ends", "\n\n  Frostmere \t", 60, "Frostmere"},
        ShownCase{"exactly the bound", "abcdef", 6, "abcdef"},
        ShownCase{"one over the bound", "abcdefg", 6, "abcde\xe2\x80\xa6"},
        ShownCase{"cut between characters, never inside one", "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa4", 3,
                  "\xc3\xa4\xc3\xb6\xe2\x80\xa6"},
        ShownCase{"a space before the cut is dropped", "ab cdefgh", 4, "ab\xe2\x80\xa6"},
        ShownCase{"a long name of line breaks", std::string(64, '\n') + "x", 16, "x"},
        ShownCase{"nothing left", "\x01\x02\n", 16, ""}),
    describedCaseName<::testing::TestParamInfo<ShownCase>>);
