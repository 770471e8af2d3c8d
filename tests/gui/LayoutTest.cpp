/*
 * Checks that layout text is reduced to a pixel part plus a ratio of the parent's size, that bad
 * text is refused without touching the result, and that both parts combine correctly once a parent
 * size is given.
 */
#include "gui/Layout.hpp"
#include "gui/Layout2d.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

struct GoodLayout
{
    const char* text;
    float pixels;
    float ratio;
};

TEST(Layout, ParsesPixelsPercentagesAndSums)
{
    const GoodLayout cases[] = {
        {"20", 20.f, 0.f},          {"-5", -5.f, 0.f},        {"2.5", 2.5f, 0.f},       {"1e3", 1000.f, 0.f},
        {"50%", 0.f, 0.5f},         {"100% - 20", -20.f, 1.f}, {" 10 + 5% ", 10.f, 0.05f}, {"50% + 50%", 0.f, 1.f},
        {"-50% + 960", 960.f, -0.5f}, {".5", 0.5f, 0.f},
    };
    // Terms of one kind add up in any order: "-50% + 960" gives 960 pixels and a ratio of -0.5.
    for (const auto& c : cases)
    {
        bgui::Layout layout;
        std::string error;
        ASSERT_TRUE(bgui::Layout::parse(c.text, layout, &error)) << c.text << ": " << error;
        EXPECT_FLOAT_EQ(layout.getPixels(), c.pixels) << c.text;
        EXPECT_FLOAT_EQ(layout.getRatio(), c.ratio) << c.text;
    }
}

TEST(Layout, RefusesMalformedExpressionsAndHugeNumbers)
{
    for (const char* text : {"", "   ", "%", "10 20", "abc", "5 -", "--5", "1e99", "inf", "nan", "5px", "1e", "50%%"})
    {
        // Starts from 7 pixels, so a parse that wrote anything before failing would show.
        bgui::Layout layout = bgui::Layout::fromParts(7.f, 0.f);
        std::string error;
        EXPECT_FALSE(bgui::Layout::parse(text, layout, &error)) << "'" << text << "'";
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_FLOAT_EQ(layout.getPixels(), 7.f) << "a failed parse must leave the layout alone: " << text;
    }
    EXPECT_THROW(bgui::Layout("100% -"), std::invalid_argument);
}

TEST(Layout, EvaluatesAgainstTheParentSize)
{
    const bgui::Layout2d size{"100% - 40", "50%"};
    // Each axis uses its own parent length: 1920 * 1 - 40 = 1880 and 1080 * 0.5 = 540.
    const sf::Vector2f pixels = size.evaluate({1920.f, 1080.f});
    EXPECT_FLOAT_EQ(pixels.x, 1880.f);
    EXPECT_FLOAT_EQ(pixels.y, 540.f);
    const bgui::Layout2d fixed{0, 300};
    EXPECT_FLOAT_EQ(fixed.evaluate({1920.f, 1080.f}).y, 300.f);
}

}
