// The banner that tells the player why something did not work: long messages wrap inside
// the screen with their file and line first, and the text shows in whatever face the
// game has, down to the built-in outline font when no font file could be read.
#include "ScreenDriver.hpp"
#include "../gui/DisplayConnection.hpp"

#include "game/panels/NoticeBanner.hpp"
#include "game/panels/NoticeLayout.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using Birdivane::NoticeBanner;
using Birdivane::NoticeLayout;

// Every character ten pixels wide: widths are easy to reason about.
float tenEach(const sf::String& text)
{
    // Counts characters, spaces included, so a width of 90 holds nine of them.
    return 10.f * static_cast<float>(text.getSize());
}

// Turns the laid lines into plain strings, so that a whole result compares with a case's expected
// list and a failure prints readably.
std::vector<std::string> lay(const std::string& message, float width, std::size_t maxLines)
{
    std::vector<std::string> lines;
    for (const sf::String& line : NoticeLayout::lay(message, width, maxLines, tenEach))
        lines.push_back(line.toAnsiString());
    return lines;
}

struct LayoutCase
{
    // Serves twice: as the text of a failure and, through caseName, as the name of the test.
    const char* what;
    std::string message;
    float width;
    std::size_t maxLines;
    std::vector<std::string> expected;
};

// GoogleTest finds this by the argument's type; without it a failing case would be printed as raw
// bytes.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.what;
}

class Layout : public ::testing::TestWithParam<LayoutCase>
{
};

// Counts the pixels of the banner's area that are nearly white (the text).
int whitePixels(const sf::Image& picture, const sf::FloatRect& area)
{
    int count = 0;
    // The area is cut down to whole pixels and must lie inside the picture, since getPixel does
    // not check its coordinates.
    for (unsigned y = static_cast<unsigned>(area.top); y < static_cast<unsigned>(area.top + area.height); ++y)
        for (unsigned x = static_cast<unsigned>(area.left); x < static_cast<unsigned>(area.left + area.width); ++x)
        {
            const sf::Color c = picture.getPixel(x, y);
            // All three channels must be bright, so a strongly coloured pixel is not taken for
            // text.
            if (c.r > 200 && c.g > 200 && c.b > 200)
                ++count;
        }
    return count;
}

// The banner meets the screen's size only here, through the target, so the tests read its lines
// and area after this call. The render texture needs a graphics context, hence keepDisplayOpen at
// the start of each test that draws.
sf::Image drawn(NoticeBanner& banner, unsigned width, unsigned height)
{
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(width, height));
    target.clear(sf::Color::Black);
    banner.draw(target);
    // The texture holds the finished picture only after display(), so the copy has to come after
    // it.
    target.display();
    return target.getTexture().copyToImage();
}

// Starts with a file and line and ends in the word "text": the tests look for both ends to tell
// whether the message was kept whole.
const std::string longRefusal =
    "../assets/a-course-with-a-rather-long-name.tmx:57: object \"player1\": property Mass=\"heavy\" is not a "
    "number, and this sentence goes on long enough that no screen could show it on a single line of text";

} // namespace

TEST_P(Layout, BreaksBetweenWordsWithThePlaceFirst)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(lay(c.message, c.width, c.maxLines), c.expected) << c.what;
}

// The widths follow from ten pixels a character. At 90, "one two" takes 70 but "one two three"
// 130, and "three four" takes 100, so both of those words stand alone. At 50 with two lines, "a b
// c" fills the first; the second must be cut, and "d..." takes 40 where "d e..." would take 60. At
// 20 not even "..." fits, yet it still gets the last line to itself.
INSTANTIATE_TEST_SUITE_P(
    NoticeBanner, Layout,
    ::testing::Values(
        LayoutCase{"short message stays one line", "no course", 200.f, 5, {"no course"}},
        LayoutCase{"place on its own line first", "a.tmx:12: bad tile", 200.f, 5, {"a.tmx:12", "bad tile"}},
        LayoutCase{"place without a line number", "../assets/a.tmx: no car", 200.f, 5, {"../assets/a.tmx", "no car"}},
        LayoutCase{"a word before a colon is no place", "loadMap: could not open", 300.f, 5,
                   {"loadMap: could not open"}},
        LayoutCase{"breaks between words", "one two three four", 90.f, 5, {"one two", "three", "four"}},
        LayoutCase{"a word longer than a line is cut", "abcdefghij xy", 40.f, 5, {"abcd", "efgh", "ij", "xy"}},
        LayoutCase{"each message of a notice starts a line", "a.tmx:1: bad\nb.txt:2: worse", 300.f, 5,
                   {"a.tmx:1", "bad", "b.txt:2", "worse"}},
        LayoutCase{"too many lines end in an ellipsis", "aa bb cc dd ee", 20.f, 3, {"aa", "bb", "..."}},
        LayoutCase{"the ellipsis shares the last line when there is room", "a b c d e f g h", 50.f, 2,
                   {"a b c", "d..."}},
        LayoutCase{"control characters become spaces", "a\tb\rc", 200.f, 5, {"a b c"}},
        LayoutCase{"empty message, no lines", "", 200.f, 5, {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return caseName(info.param.what); });

TEST(NoticeBanner, AHugeMessageCostsOnlyTheLinesThatShow)
{
    int measured = 0;
    const std::string huge(2000000, 'x');
    const auto lines = NoticeLayout::lay(huge, 100.f, 4, [&measured](const sf::String& text) {
        ++measured;
        return tenEach(text);
    });
    ASSERT_EQ(lines.size(), 4u);
    // Ten characters fit in 100 pixels: seven of the message and three dots.
    EXPECT_EQ(lines.back().toAnsiString(), "xxxxxxx...");
    // Measuring a prefix for each of the two million characters would go far past this bound; the
    // work has to depend on the lines shown, not on the message's length.
    EXPECT_LT(measured, 1000);
}

struct FaceCase
{
    const char* what;
    bool plainFace;
    bool displayFace;
};

void PrintTo(const FaceCase& c, std::ostream* out)
{
    *out << c.what;
}

class Faces : public ::testing::TestWithParam<FaceCase>
{
};

TEST_P(Faces, TheTextAlwaysShowsWrappedInsideTheScreen)
{
    const FaceCase& c = GetParam();
    guitest::keepDisplayOpen();
    // The banner is handed pointers to these fonts, so they are declared before it and outlive it.
    sf::Font plain;
    sf::Font display;
    if (c.plainFace)
    {
        // The path is relative, so the test has to run from a folder that has fonts beside it.
        ASSERT_TRUE(plain.loadFromFile("../fonts/arial.ttf"));
    }
    if (c.displayFace)
    {
        ASSERT_TRUE(display.loadFromFile("../fonts/LuckiestGuy.ttf"));
    }

    NoticeBanner banner;
    // Both fonts are handed over even when not loaded: the banner itself has to pass over an empty
    // one and take the next in order.
    banner.setFaces({&plain, &display});
    banner.setMessage(longRefusal);
    // Null stands for the built-in outline font.
    const sf::Font* expected = c.plainFace ? &plain : c.displayFace ? &display : nullptr;
    EXPECT_EQ(banner.getFace(), expected);

    const unsigned width = 1000;
    const sf::Image picture = drawn(banner, width, 600);
    // Saved to be looked at.
    const std::filesystem::path folder = std::filesystem::path(BIRDIVANE_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    picture.saveToFile((folder / ("banner-" + caseName(c.what) + ".png")).string());
    // Stops here when there are too few lines, as front() and back() need a line to read.
    ASSERT_GE(banner.getLines().size(), 3u);
    EXPECT_EQ(banner.getLines().front().toAnsiString(), "../assets/a-course-with-a-rather-long-name.tmx:57");
    // Ending in the message's own last word shows that nothing was cut off for an ellipsis.
    EXPECT_EQ(banner.getLines().back().toAnsiString().substr(banner.getLines().back().getSize() - 4), "text");
    const sf::FloatRect area = banner.getArea();
    EXPECT_EQ(area.width, static_cast<float>(width));
    // At most 240 of the 600 pixels, so the banner leaves most of the screen free.
    EXPECT_LE(area.height, 600.f * 0.4f);
    // Text is drawn, and nothing of it spills past the screen's sides.
    EXPECT_GT(whitePixels(picture, area), 500) << c.what;
    // A strip 20 pixels wide down each side must stay free of text; the right one covers x from
    // 980 to 999.
    EXPECT_EQ(whitePixels(picture, {0.f, 0.f, 20.f, area.height}), 0);
    EXPECT_EQ(whitePixels(picture, {static_cast<float>(width) - 20.f, 0.f, 20.f, area.height}), 0);
}

INSTANTIATE_TEST_SUITE_P(NoticeBanner, Faces,
                         ::testing::Values(FaceCase{"plain face", true, true},
                                           FaceCase{"display face when the plain one is missing", false, true},
                                           FaceCase{"outline font when no font could be read", false, false}),
                         [](const ::testing::TestParamInfo<FaceCase>& info) { return caseName(info.param.what); });

TEST(NoticeBanner, KeepsToATinyScreenAndAClearedBannerDrawsNothing)
{
    guitest::keepDisplayOpen();
    NoticeBanner banner;
    // With no font at all the banner falls back to the outline font, so this test reads no font
    // file.
    banner.setFaces({nullptr});
    banner.setMessage(longRefusal + longRefusal + longRefusal);
    // Drawn only for the layout it causes; the picture is not needed.
    drawn(banner, 200, 120);
    // One line always has room, cut short.
    EXPECT_LE(banner.getArea().height, 120.f);
    ASSERT_EQ(banner.getLines().size(), 1u);
    EXPECT_EQ(banner.getLines().back().toAnsiString().substr(banner.getLines().back().getSize() - 3), "...");

    banner.clear();
    // Each call draws on a new black target, so no text of the earlier drawing can be left in this
    // picture.
    const sf::Image picture = drawn(banner, 200, 120);
    EXPECT_EQ(whitePixels(picture, {0.f, 0.f, 200.f, 120.f}), 0);
}
