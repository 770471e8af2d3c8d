// The logical picture in windows of every shape: scaled whole and centred, with bars
// only where the shapes differ; a new window fits the desktop.
#include "core/ScreenFit.hpp"

#include <gtest/gtest.h>

using Quarnel::ScreenFit;

namespace
{

const sf::Vector2f logical(1920.f, 1080.f);

// The view keeps the logical size and centre in each window; the viewport alone carries the
// scaling and the bars.
TEST(ScreenFit, TheWholePictureShowsCentredInEveryWindow)
{
    struct Case
    {
        unsigned width, height;
        sf::FloatRect viewportPixels; // where the picture lands, in window pixels
    };
    // For 1280x800 the scale is the smaller of 1280/1920 and 800/1080, so 0.667. The picture is
    // then 1280x720, and the 80 pixels left over split into bars of 40.
    const Case cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},      {3840, 2160, {0, 0, 3840, 2160}},
        {1280, 800, {0, 40, 1280, 720}},       {1024, 768, {0, 96, 1024, 576}},
        {2560, 1080, {320, 0, 1920, 1080}},    {1366, 768, {0.33f, 0, 1365.33f, 768}},
        {800, 1200, {0, 375, 800, 450}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const sf::View view = ScreenFit::letterbox(logical, {c.width, c.height});
        EXPECT_EQ(view.getSize(), logical);
        EXPECT_EQ(view.getCenter(), logical / 2.f);
        const sf::FloatRect v = view.getViewport();
        // A viewport is a fraction of the window, so it is multiplied back to pixels; the
        // tolerance covers rounded values such as 1365.33.
        EXPECT_NEAR(v.left * static_cast<float>(c.width), c.viewportPixels.left, 0.01f);
        EXPECT_NEAR(v.top * static_cast<float>(c.height), c.viewportPixels.top, 0.01f);
        EXPECT_NEAR(v.width * static_cast<float>(c.width), c.viewportPixels.width, 0.01f);
        EXPECT_NEAR(v.height * static_cast<float>(c.height), c.viewportPixels.height, 0.01f);
    }
}

// A zero width or height leaves no ratio to compute, so the full viewport is expected.
TEST(ScreenFit, AMinimisedWindowGetsAPlainView)
{
    for (const sf::Vector2u size : {sf::Vector2u(0, 0), sf::Vector2u(0, 600), sf::Vector2u(800, 0)})
        EXPECT_EQ(ScreenFit::letterbox(logical, size).getViewport(), sf::FloatRect(0, 0, 1, 1));
}

TEST(ScreenFit, ANewWindowKeepsThePicturesShapeAndRoomAroundIt)
{
    struct Case
    {
        unsigned desktopWidth, desktopHeight;
        unsigned width, height;
    };
    // The smaller sizes match 85 percent of the desktop, rounded: 1366x768 leaves 652.8 in height,
    // a scale of 0.6044, and so 1161x653.
    const Case cases[] = {
        {3840, 2160, 1920, 1080}, // never larger than the picture
        {1920, 1080, 1632, 918},  {1366, 768, 1161, 653}, {1024, 768, 870, 490}, {960, 1280, 816, 459},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenFit::windowedSize(logical, {c.desktopWidth, c.desktopHeight}), sf::Vector2u(c.width, c.height))
            << c.desktopWidth << "x" << c.desktopHeight;
}

} // namespace
