/*
 * These tests draw through the real render layers into a 64 x 48 off-screen picture and judge the
 * result by reading its pixels back. The fixture loads its colour textures, points the layers at
 * its canvas, and keeps the game objects alive while their components are drawn. A test places
 * components on layers, renders one frame and compares chosen pixels with coordinates worked out
 * by hand. The circle tests extend this with a texture whose colours encode texel positions, so a
 * pixel shows which part of the texture was sampled. The layer manager and asset manager are
 * shared singletons, so the layers are cleared and detached after each test.
 */
#include "engine/AssetManager.hpp"
#include "engine/Component_CircleTexture.hpp"
#include "engine/Component_Layer.hpp"
#include "engine/Component_Texture.hpp"
#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"
#include "tests/engine/TempFolder.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

using namespace Quarnel;

namespace
{

// Colours are compared as text so that a failed check prints readable numbers: red becomes
// "255,0,0". Alpha is left out, so two colours differing only in opacity count as equal here.
std::string rgb(sf::Color c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The render layers drawn into a small off-screen picture that the test reads back.
// Plain colour textures "red", "green" and "blue" (8 x 8) are in the asset manager.
class Drawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "drawing needs an X display (run under Xvfb)";
        ASSERT_TRUE(canvas.create(64, 48));
        layers.setTarget(&canvas);
        AssetManager& assets = AssetManager::getInstance();
        for (const auto& [key, colour] : {std::pair{"red", sf::Color::Red}, std::pair{"green", sf::Color::Green},
                                          std::pair{"blue", sf::Color::Blue}})
            ASSERT_TRUE(assets.loadTexture(key, temp.image(std::string(key) + ".png", 8, 8, colour)));
    }

    // Runs before the fixture's members are destroyed, so the layers are emptied while the objects
    // still exist and let go of the canvas before it disappears.
    void TearDown() override
    {
        layers.clear();
        layers.setTarget(nullptr);
    }

    // One frame of the render layers on black.
    sf::Image render()
    {
        // The order matters: display() completes the off-screen drawing, and only then does the
        // texture hold the finished frame for copyToImage() to read. Clearing first keeps a
        // previous frame in the same test from showing through.
        canvas.clear(sf::Color::Black);
        layers.draw();
        canvas.display();
        return canvas.getTexture().copyToImage();
    }

    GameObject& object(float x, float y)
    {
        // Each object sits behind its own shared pointer, so the returned reference stays valid
        // when the vector grows and moves its elements.
        objects.push_back(std::make_shared<GameObject>());
        objects.back()->setPosition(x, y);
        return *objects.back();
    }

    // An 8 x 8 square of a colour texture at (x, y) on a layer.
    GameObject& square(const std::string& key, float x, float y, int layer)
    {
        GameObject& owner = object(x, y);
        // The component gets its layer number in the constructor, so no registerOnLayer call
        // follows here, unlike the circle and tile layer tests below.
        owner.addComponent(std::make_shared<Component_Texture>(&owner, key, 8, 8, layer, 0.f, 0.f, 1.f));
        return owner;
    }

    // clear() keeps the number of layers, so the tests that expect an exact layer count need a
    // process in which no earlier test has made more layers than they use.
    RenderManager& layers = RenderManager::getInstance();
    TempFolder temp;
    sf::RenderTexture canvas;
    std::vector<std::shared_ptr<GameObject>> objects;
};

TEST_F(Drawing, AHigherLayerIsPaintedOverALowerOneWhateverTheRegistrationOrder)
{
    // Both squares cover the same pixels, 10 to 17 each way. Red is registered first but sits on
    // layer 1, so painting in registration order would leave green on top and fail the check.
    square("red", 10, 10, 1);
    square("green", 10, 10, 0);

    const sf::Image picture = render();

    EXPECT_EQ(rgb(picture.getPixel(13, 13)), rgb(sf::Color::Red));
    EXPECT_EQ(layers.getLayerCount(), 2u);
}

TEST_F(Drawing, LayersGrowUpToTheHighestNumberUsed)
{
    square("red", 0, 0, 3);
    EXPECT_EQ(layers.getLayerCount(), 4u);
    // Using layer 3 must create layers 0 to 3, four in all, with the unused lower ones present but
    // empty.
    for (std::size_t layer = 0; layer < 3; ++layer)
        EXPECT_TRUE(layers.getLayer(layer).empty()) << "layer " << layer;
    EXPECT_EQ(layers.getLayer(3).size(), 1u);
}

TEST_F(Drawing, WithinALayerTheLaterRegistrationIsOnTop)
{
    // Red covers columns 10 to 17 and green 14 to 21, so column 12 is red alone, 15 lies in the
    // overlap and 21 is green's last column.
    square("red", 10, 10, 2);
    square("green", 14, 10, 2);

    const sf::Image picture = render();

    EXPECT_EQ(rgb(picture.getPixel(12, 12)), rgb(sf::Color::Red));
    EXPECT_EQ(rgb(picture.getPixel(15, 12)), rgb(sf::Color::Green)) << "the overlap shows the later one";
    EXPECT_EQ(rgb(picture.getPixel(21, 12)), rgb(sf::Color::Green));
}

TEST_F(Drawing, AnInactiveObjectIsSkippedButStaysListed)
{
    square("red", 10, 10, 0);
    GameObject& cover = square("green", 10, 10, 1);

    cover.setActive(false);
    EXPECT_EQ(rgb(render().getPixel(13, 13)), rgb(sf::Color::Red));
    EXPECT_EQ(layers.getDrawableCount(), 2u);

    cover.setActive(true);
    EXPECT_EQ(rgb(render().getPixel(13, 13)), rgb(sf::Color::Green));
}

TEST_F(Drawing, ClearEmptiesTheLayersButKeepsTheirNumber)
{
    square("red", 10, 10, 0);
    square("green", 30, 10, 2);

    layers.clear();

    EXPECT_EQ(layers.getLayerCount(), 3u);
    EXPECT_EQ(layers.getDrawableCount(), 0u);
    const sf::Image empty = render();
    EXPECT_EQ(rgb(empty.getPixel(13, 13)), rgb(sf::Color::Black));
    EXPECT_EQ(rgb(empty.getPixel(33, 13)), rgb(sf::Color::Black));

    // Layer 1 already exists from the earlier growth to layer 2, so reusing it must leave the
    // count at three and still draw.
    square("blue", 10, 10, 1);
    EXPECT_EQ(layers.getLayerCount(), 3u);
    EXPECT_EQ(rgb(render().getPixel(13, 13)), rgb(sf::Color::Blue));
}

TEST_F(Drawing, ANegativeLayerIsRefusedAndChangesNothing)
{
    square("red", 10, 10, 1);
    GameObject& owner = object(0, 0);
    // The component is built directly, without addComponent, so the exception has to come from the
    // constructor. The counts checked afterwards, two layers and one drawable, are those left by
    // the red square alone.
    EXPECT_THROW(Component_Texture(&owner, "green", 8, 8, -1, 0.f, 0.f, 1.f), std::out_of_range);
    EXPECT_EQ(layers.getLayerCount(), 2u);
    EXPECT_EQ(layers.getDrawableCount(), 1u);
}

TEST_F(Drawing, ATextureShowsItsRectangleAtOffsetAndOwnScaleIgnoringTheObjectsTransform)
{
    // Four quadrants: only the top-left 4 x 4 (red) is in the sprite's rectangle.
    sf::Image quadrants;
    // White fills the other three quadrants, so a rectangle larger than 4 x 4 or starting
    // elsewhere would bring white pixels into the picture.
    quadrants.create(8, 8, sf::Color::White);
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x)
            quadrants.setPixel(x, y, sf::Color::Red);
    ASSERT_TRUE(AssetManager::getInstance().loadTexture("quadrants", temp.save(quadrants, "quadrants.png")));

    // Position (10, 5) plus offset (2, 3) gives the corner (12, 8), and 4 texels at the
    // component's own scale of 2 give 8 pixels. The object's rotation and scale are set to values
    // that would visibly move or enlarge the square if they were applied.
    GameObject& owner = object(10, 5);
    owner.setRotation(45.f);
    owner.setScale(3.f, 3.f);
    owner.addComponent(std::make_shared<Component_Texture>(&owner, "quadrants", 4, 4, 0, 2.f, 3.f, 2.f));

    const sf::Image picture = render();

    // Expected: an 8 x 8 red square from (12, 8) to (19, 15), nothing else.
    int lit = 0;
    for (unsigned y = 0; y < 48; ++y)
        for (unsigned x = 0; x < 64; ++x)
        {
            const bool inside = x >= 12 && x <= 19 && y >= 8 && y <= 15;
            const sf::Color expected = inside ? sf::Color::Red : sf::Color::Black;
            if (rgb(picture.getPixel(x, y)) != rgb(expected))
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << rgb(picture.getPixel(x, y));
            // Counts the pixels expected to be red, 8 x 8 = 64, which confirms that the whole
            // expected square lies on the canvas. The colour comparison above is what checks the
            // picture itself.
            lit += inside;
        }
    EXPECT_EQ(lit, 64);
}

// A 128 x 128 texture whose texel (x, y) has the colour (2x, 2y, 0), so a pixel tells
// which texel it shows.
class CircleDrawing : public Drawing
{
protected:
    void SetUp() override
    {
        Drawing::SetUp();
        sf::Image gradient;
        gradient.create(128, 128);
        // Doubling spreads the 128 coordinates over the colour range: the last texel gives 2 x 127
        // = 254, which still fits in 8 bits.
        for (unsigned y = 0; y < 128; ++y)
            for (unsigned x = 0; x < 128; ++x)
                gradient.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(2 * x), static_cast<sf::Uint8>(2 * y), 0));
        ASSERT_TRUE(texture.loadFromImage(gradient));
    }

    sf::Texture texture;
};

TEST_F(CircleDrawing, TheTextureWindowFollowsThePositionAndZoom)
{
    // Radius 16, zoom 2: the window is 64 texels wide and sits at -(position) * 2 / 3.
    // The offset brings the circle's box to (10, 10) on the canvas.
    GameObject& ball = object(-30, -60);
    auto circle = std::make_shared<Component_CircleTexture>(&ball, sf::Vector2f(40.f, 70.f), 16.f, &texture, 2.f,
                                                            0.f, sf::Color::Black, sf::Color::White);
    ball.addComponent(circle);
    circle->registerOnLayer(0);

    const sf::Image picture = render();

    // Window corner: 30 x 2 / 3 = 20 and 60 x 2 / 3 = 40. Window side: 2 x 16 x 2 = 64. The
    // circle's position is its centre: -30 + 40 + 16 = 26 and -60 + 70 + 16 = 26.
    EXPECT_EQ(circle->getCircle().getTextureRect(), sf::IntRect(20, 40, 64, 64));
    EXPECT_EQ(circle->getCircle().getPosition(), sf::Vector2f(26.f, 26.f));
    // Pixel (10 + u, 10 + v) of the box shows about texel (20 + 2u, 40 + 2v).
    struct Probe
    {
        unsigned u, v;
    };
    // The four probes lie within 16 pixels of the box's centre at (16, 16), so each lands inside
    // the circle.
    for (const Probe p : {Probe{16, 16}, Probe{8, 20}, Probe{24, 6}, Probe{12, 27}})
    {
        const sf::Color seen = picture.getPixel(10 + p.u, 10 + p.v);
        // The added 1 is half a pixel at two texels per pixel, because a pixel is sampled at its
        // centre. For u = 16 that is texel 53 and a red value of 106; the tolerance of 6 allows
        // three texels either way.
        const int texelX = 20 + 2 * static_cast<int>(p.u) + 1;
        const int texelY = 40 + 2 * static_cast<int>(p.v) + 1;
        EXPECT_NEAR(seen.r, 2 * texelX, 6) << "at box pixel " << p.u << "," << p.v;
        EXPECT_NEAR(seen.g, 2 * texelY, 6) << "at box pixel " << p.u << "," << p.v;
    }
    // Outside the circle's corner nothing is drawn.
    EXPECT_EQ(rgb(picture.getPixel(11, 11)), rgb(sf::Color::Black));

    // The design's own example: at (30, 60) the window is (-20, -40, 64, 64).
    ball.setPosition(30.f, 60.f);
    render();
    EXPECT_EQ(circle->getCircle().getTextureRect(), sf::IntRect(-20, -40, 64, 64));
    // The circle now lies beyond the 64 x 48 canvas, at 30 + 40 + 16 = 86 and 60 + 70 + 16 = 146,
    // so only its stored values are checked and no pixels.
    EXPECT_EQ(circle->getCircle().getPosition(), sf::Vector2f(86.f, 146.f));
}

TEST_F(CircleDrawing, ATransparentCircleKeepsItsLastTextureWindow)
{
    GameObject& ghost = object(0, 0);
    auto circle = std::make_shared<Component_CircleTexture>(&ghost, sf::Vector2f(), 16.f, &texture, 2.f, 1.f,
                                                            sf::Color::White, sf::Color::Transparent);
    ghost.addComponent(circle);
    circle->registerOnLayer(0);
    const sf::IntRect before = circle->getCircle().getTextureRect();

    // The same move gives the window (20, 40, 64, 64) in the test above, so an unchanged rectangle
    // shows that the update was left out for the transparent circle.
    ghost.setPosition(-30.f, -60.f);
    render();

    EXPECT_EQ(circle->getCircle().getTextureRect(), before);
}

TEST_F(Drawing, ATileLayerMovesAndScalesWithItsObject)
{
    GameObject& map = object(-16, 8);
    auto tiles = std::make_shared<Component_Layer>(&map, 2, 1);
    AssetManager& assets = AssetManager::getInstance();
    sf::Sprite green(assets.getTexture("green"), sf::IntRect(0, 0, 4, 4));
    green.setPosition(24.f, 4.f);
    sf::Sprite blue(assets.getTexture("blue"), sf::IntRect(0, 0, 4, 4));
    blue.setPosition(28.f, 4.f);
    tiles->addSprite(green);
    tiles->addSprite(blue);
    map.addComponent(tiles);
    tiles->registerOnLayer(0);

    struct Pixel
    {
        unsigned x, y;
        sf::Color colour;
    };
    // Stored at (24, 4) and (28, 4), drawn at (8, 12) and (12, 12).
    for (const Pixel& p : {Pixel{8, 12, sf::Color::Green}, Pixel{11, 15, sf::Color::Green},
                           Pixel{12, 12, sf::Color::Blue}, Pixel{15, 15, sf::Color::Blue},
                           Pixel{7, 12, sf::Color::Black}, Pixel{16, 12, sf::Color::Black},
                           Pixel{8, 16, sf::Color::Black}})
        EXPECT_EQ(rgb(render().getPixel(p.x, p.y)), rgb(p.colour)) << "unscaled, pixel " << p.x << "," << p.y;

    // Each tile grows about its own corner; the later tile covers the earlier one.
    map.setScale(2.f, 2.f);
    // At scale 2 each tile is 8 x 8 but keeps its corner: green spans columns 8 to 15 and blue 12
    // to 19, with blue on top from 12. Scaling the stored positions as well would put green at 24
    // x 2 - 16 = 32 instead.
    const sf::Image scaled = render();
    for (const Pixel& p : {Pixel{8, 12, sf::Color::Green}, Pixel{11, 19, sf::Color::Green},
                           Pixel{12, 12, sf::Color::Blue}, Pixel{19, 19, sf::Color::Blue},
                           Pixel{20, 12, sf::Color::Black}, Pixel{8, 20, sf::Color::Black}})
        EXPECT_EQ(rgb(scaled.getPixel(p.x, p.y)), rgb(p.colour)) << "scaled, pixel " << p.x << "," << p.y;

    EXPECT_EQ(tiles->getSprites()[0].getPosition(), sf::Vector2f(24.f, 4.f)) << "the stored tiles never change";
}

} // namespace
