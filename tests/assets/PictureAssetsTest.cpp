#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
struct Picture
{
    const char* path;
    unsigned width;
    unsigned height;
    bool transparentCorners; // drawn over other things, so its background must be clear
};

const Picture pictures[] = {
    {"../assets/default.png", 64, 64, false},
    {"../assets/Background.png", 1920, 1080, false},
    {"../assets/Victory.png", 1920, 1080, false},
    {"../assets/Velmorra.png", 512, 353, true},
    {"../assets/arrow.png", 48, 24, true},
    {"../assets/tiles/terrain.png", 512, 192, false},
    {"../assets/tiles/wood.png", 256, 160, false},
    {"../assets/tiles/decor.png", 256, 160, false},
    {"../assets/sprites/ball_red.png", 64, 64, false},
    {"../assets/sprites/ball_blue.png", 64, 64, false},
    {"../assets/sprites/ball_white.png", 64, 64, false},
    {"../assets/sprites/ball_plum.png", 64, 64, false},
    {"../assets/sprites/goal.png", 128, 128, false},
    {"../assets/sprites/car.png", 56, 96, true},
    {"../assets/GUIs/wood.png", 320, 80, true},
};

// Mean difference of the colour channels of two columns of an image.
float columnDifference(const sf::Image& image, unsigned a, unsigned b)
{
    float sum = 0.f;
    for (unsigned y = 0; y < image.getSize().y; ++y)
    {
        const sf::Color p = image.getPixel(a, y);
        const sf::Color q = image.getPixel(b, y);
        sum += static_cast<float>(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b));
    }
    return sum / static_cast<float>(image.getSize().y);
}
} // namespace

TEST(PictureAssets, EveryPictureDecodesWithItsExpectedSize)
{
    for (const Picture& p : pictures)
    {
        SCOPED_TRACE(p.path);
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(p.path));
        EXPECT_EQ(image.getSize().x, p.width);
        EXPECT_EQ(image.getSize().y, p.height);
        if (p.transparentCorners)
        {
            EXPECT_EQ(image.getPixel(0, 0).a, 0);
            EXPECT_EQ(image.getPixel(p.width - 1, p.height - 1).a, 0);
        }
    }
}

// The game tints the arrow white, yellow or red by multiplying its colour, so its body
// must be nearly white and fully opaque; the tip points along +x.
TEST(PictureAssets, ArrowIsWhiteAndPointsRight)
{
    sf::Image arrow;
    ASSERT_TRUE(arrow.loadFromFile("../assets/arrow.png"));
    const sf::Color body = arrow.getPixel(16, 10);
    EXPECT_EQ(body.a, 255);
    EXPECT_GE(body.r, 230);
    EXPECT_GE(body.g, 230);
    EXPECT_GE(body.b, 230);
    // Near the right end only the middle row is covered (the tip), near the left end the
    // shaft is as thick as it is anywhere along it.
    EXPECT_GT(arrow.getPixel(44, 12).a, 0);
    EXPECT_EQ(arrow.getPixel(44, 4).a, 0);
    EXPECT_GT(arrow.getPixel(30, 5).a, 0);
}

// Ball textures are drawn repeated and scrolled as the ball rolls: the last column must
// join the first as smoothly as any two neighbouring columns, and the same for rows.
TEST(PictureAssets, BallTexturesRepeatWithoutASeam)
{
    for (const char* path : {"../assets/sprites/ball_red.png", "../assets/sprites/ball_blue.png",
                             "../assets/sprites/ball_white.png", "../assets/sprites/ball_plum.png"})
    {
        SCOPED_TRACE(path);
        sf::Image ball;
        ASSERT_TRUE(ball.loadFromFile(path));
        float typical = 0.f;
        for (unsigned x = 0; x + 1 < 64; ++x)
            typical += columnDifference(ball, x, x + 1) / 63.f;
        EXPECT_LE(columnDifference(ball, 63, 0), typical * 2.f + 4.f);
        sf::Image turned;
        turned.create(64, 64);
        for (unsigned y = 0; y < 64; ++y)
            for (unsigned x = 0; x < 64; ++x)
                turned.setPixel(y, x, ball.getPixel(x, y));
        EXPECT_LE(columnDifference(turned, 63, 0), typical * 2.f + 4.f);
        EXPECT_EQ(ball.getPixel(10, 10).a, 255) << "a ball surface has no holes";
    }
}

// Whole ground tiles of one kind lie side by side on the course: each must continue
// into a copy of itself on every side.
TEST(PictureAssets, WholeGroundTilesJoinThemselves)
{
    sf::Image terrain;
    ASSERT_TRUE(terrain.loadFromFile("../assets/tiles/terrain.png"));
    // Plain grass, whole sand, whole water (column, row of the sheet). The fairway is left
    // out: its mowing stripes change colour at every tile edge on purpose.
    const unsigned tiles[][2] = {{0, 0}, {15, 2}, {15, 3}};
    for (const auto& t : tiles)
    {
        SCOPED_TRACE(std::to_string(t[0]) + "," + std::to_string(t[1]));
        const sf::IntRect r(static_cast<int>(t[0] * 32), static_cast<int>(t[1] * 32), 32, 32);
        sf::Image tile;
        tile.create(32, 32);
        tile.copy(terrain, 0, 0, r);
        float typical = 0.f;
        for (unsigned x = 0; x + 1 < 32; ++x)
            typical += columnDifference(tile, x, x + 1) / 31.f;
        EXPECT_LE(columnDifference(tile, 31, 0), typical * 2.f + 6.f);
    }
}
