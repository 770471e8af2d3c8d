// The render layers draw the unchanging bottom of a course from an off-screen picture.
// These cases draw the same frames both ways, every drawable drawn as listed and the
// fast way, into off-screen targets, and require the very same pixels.
#include "MapFixture.hpp"

#include "engine/Component_Drawable.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/RenderManager.hpp"
#include "map/MapLoader.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace Quarnel;

namespace
{

const unsigned canvasWidth = 256;
const unsigned canvasHeight = 160;

// Flip flags of the editor's tile numbers.
const unsigned flipH = 0x80000000u;
const unsigned flipV = 0x40000000u;
const unsigned flipD = 0x20000000u;

// A picture whose pixels all differ in colour and many in alpha (fully clear, partly
// and fully covered), so blending order and mirroring show in every pixel.
sf::Image patterned(unsigned width, unsigned height, unsigned seed, bool opaque)
{
    sf::Image image;
    image.create(width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
        {
            const unsigned alpha = opaque ? 255u : ((x * 7 + y * 13 + seed * 31) % 9) * 32u;
            image.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 5 + seed * 40), static_cast<sf::Uint8>(y * 9 + seed),
                                           static_cast<sf::Uint8>((x ^ y) * 4 + seed * 17),
                                           static_cast<sf::Uint8>(std::min(alpha, 255u))));
        }
    return image;
}

std::string tileset(const std::string& name, unsigned firstGid, const std::string& image)
{
    return "<tileset firstgid=\"" + std::to_string(firstGid) + "\" name=\"" + name +
           "\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"4\" columns=\"2\">\n<image source=\"" + image +
           "\" width=\"64\" height=\"64\"/>\n</tileset>\n";
}

std::string tileLayer(const std::string& name, int renderLayer, const std::string& opacity,
                      const std::function<unsigned(int x, int y)>& tileAt)
{
    std::string csv;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            csv += std::to_string(tileAt(x, y)) + (x == 7 && y == 4 ? "" : ",");
    return "<layer name=\"" + name + "\" width=\"8\" height=\"5\"" + (opacity.empty() ? "" : " opacity=\"" + opacity + "\"") +
           ">\n<properties><property name=\"Layer\" type=\"int\" value=\"" + std::to_string(renderLayer) +
           "\"/></properties>\n<data encoding=\"csv\">" + csv + "</data>\n</layer>\n";
}

std::string pictureObject(const std::string& name, int x, int y, int renderLayer, const std::string& extra)
{
    return "<object name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"40\" height=\"40\">\n<properties>\n<property name=\"Mass\" type=\"float\" value=\"0\"/>\n"
           "<property name=\"Layer\" type=\"int\" value=\"" +
           std::to_string(renderLayer) + "\"/>\n<property name=\"Texture\" value=\"box.png\"/>\n"
           "<property name=\"TextureWidth\" type=\"int\" value=\"40\"/>\n"
           "<property name=\"TextureHeight\" type=\"int\" value=\"40\"/>\n" +
           extra +
           "</properties>\n</object>\n";
}

// A course of three tilesets: opaque ground, a half-opaque decor layer of mirrored and
// turned tiles, then a picture and a rolling ball, then a sparse overlay layer, then a
// picture on top. `variant` changes which tiles lie where.
std::string course(int variant)
{
    std::string text = tileset("stone", 1, "stone.png") + tileset("glass", 5, "glass.png") +
                       tileset("leaf", 9, "leaf.png");
    text += tileLayer("ground", 0, "", [variant](int x, int y) { return 1u + static_cast<unsigned>(x + y + variant) % 4; });
    text += tileLayer("decor", 1, "0.6", [](int x, int y) {
        const unsigned flips[] = {0, flipH, flipV, flipD, flipH | flipV, flipD | flipH, flipD | flipV, flipD | flipH | flipV};
        return (x + 2 * y) % 3 == 0 ? 0u : (5u + static_cast<unsigned>(x % 4)) | flips[(x + y) % 8];
    });
    text += "<objectgroup name=\"things\">\n" + pictureObject("crate", 40, 36, 2, "") +
            pictureObject("ball", 120, 60, 2,
                          "<property name=\"Radius\" type=\"float\" value=\"18\"/>\n"
                          "<property name=\"TextureRepeated\" type=\"bool\" value=\"true\"/>\n"
                          "<property name=\"FillColor\" type=\"color\" value=\"#c0ffffff\"/>\n"
                          "<property name=\"OutlineThickness\" type=\"float\" value=\"2\"/>\n") +
            pictureObject("sign", 170, 90, 4, "") + "</objectgroup>\n";
    text += tileLayer("overlay", 3, "0.85", [variant](int x, int y) {
        return (x * y + variant) % 4 == 1 ? (9u + static_cast<unsigned>(y % 4)) | (x % 2 ? flipV : flipH) : 0u;
    });
    return tmx(text, 8, 5);
}

class BakedCourseDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "drawing needs an X display (run under Xvfb)";
        ASSERT_TRUE(listed.create(canvasWidth, canvasHeight));
        ASSERT_TRUE(fast.create(canvasWidth, canvasHeight));
        fixture.save("stone.png", patterned(64, 64, 1, true));
        fixture.save("glass.png", patterned(64, 64, 2, false));
        fixture.save("leaf.png", patterned(64, 64, 3, false));
        fixture.save("box.png", patterned(64, 64, 4, false));
    }

    void TearDown() override
    {
        unload();
        layers.setTarget(nullptr);
    }

    void load(int variant)
    {
        const std::string name = "course" + std::to_string(variant) + ".tmx";
        fixture.write(name, course(variant));
        MapLoader(fixture.assets()).loadMap(name, sf::Vector2f(-16.f, -8.f));
        ASSERT_TRUE(GameObjectManager::getInstance().getObject("ball")) << "the fixture course did not load";
    }

    void unload()
    {
        layers.clear();
        PhysicsManager::getInstance().clearShapes();
        GameObjectManager::getInstance().clear();
    }

    // Every active drawable of every layer drawn one by one, as listed, on black.
    sf::Image drawnAsListed()
    {
        layers.setTarget(&listed);
        listed.clear(sf::Color::Black);
        for (std::size_t layer = 0; layer < layers.getLayerCount(); ++layer)
            for (Component_Drawable* drawable : layers.getLayer(layer))
                if (drawable->isActive())
                    drawable->draw();
        listed.display();
        return listed.getTexture().copyToImage();
    }

    // The render manager's own drawing, on black.
    sf::Image drawnFast()
    {
        layers.setTarget(&fast);
        fast.clear(sf::Color::Black);
        layers.draw();
        fast.display();
        return fast.getTexture().copyToImage();
    }

    // Both ways, twice over (the second fast frame comes from the stored picture).
    void expectSamePixels(const std::string& frame)
    {
        for (int repeat = 0; repeat < 2; ++repeat)
        {
            const sf::Image fastPicture = drawnFast();
            const sf::Image listedPicture = drawnAsListed();
            int differing = 0;
            std::string first;
            for (unsigned y = 0; y < canvasHeight; ++y)
                for (unsigned x = 0; x < canvasWidth; ++x)
                    if (fastPicture.getPixel(x, y) != listedPicture.getPixel(x, y) && differing++ == 0)
                        first = std::to_string(x) + "," + std::to_string(y);
            EXPECT_EQ(differing, 0) << frame << " (drawing " << repeat + 1 << "): first differing pixel at " << first;
        }
    }

    GameObject& object(const std::string& name) { return *GameObjectManager::getInstance().getObject(name); }

    MapFixture fixture;
    RenderManager& layers = RenderManager::getInstance();
    sf::RenderTexture listed;
    sf::RenderTexture fast;
};

} // namespace

TEST_F(BakedCourseDrawing, EveryFrameOfAMatchLooksTheSameAsDrawingEachLayer)
{
    load(0);
    expectSamePixels("as loaded");

    // The picture between the tile layers moves: it is drawn in its place from now on.
    object("crate").move(7.f, 3.f);
    expectSamePixels("picture under the overlay moved");
    object("crate").move(-20.f, 11.f);
    object("ball").move(13.f, -5.f);
    expectSamePixels("picture and ball moved again");

    object("sign").setActive(false);
    expectSamePixels("top picture hidden");

    // The course itself moves and grows (its tile layers with it), then hides.
    object("course0.tmx").move(5.f, -3.f);
    expectSamePixels("course moved");
    object("course0.tmx").setScale(1.5f, 1.5f);
    expectSamePixels("course rescaled");
    object("course0.tmx").setActive(false);
    expectSamePixels("course hidden");
}

TEST_F(BakedCourseDrawing, ANewCourseIsDrawnAfreshNotFromTheLastOnesPicture)
{
    load(0);
    const sf::Image first = drawnFast();
    expectSamePixels("first course");

    // The next match brings a course laid out differently (new drawables, perhaps at
    // the same addresses as the last ones).
    unload();
    load(1);
    expectSamePixels("second course");
    EXPECT_NE(drawnFast().getPixel(20, 20), first.getPixel(20, 20)) << "the ground tiles differ between the courses";
}
