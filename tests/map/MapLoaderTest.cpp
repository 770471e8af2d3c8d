// Building the playing field from a map: tile layers, game objects with bodies, pictures
// and shapes, refused maps leaving nothing behind, and tiles drawn the way the editor
// shows them. Textures need a display (the test command provides one).

#include "engine/AssetManager.hpp"
#include "engine/Component_CircleTexture.hpp"
#include "engine/Component_Layer.hpp"
#include "engine/Component_Texture.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/RenderManager.hpp"
#include "map/MapError.hpp"
#include "map/MapLoader.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"
#include "physics/Component_RigidBody.hpp"
#include "physics/PhysicsManager.hpp"
#include "tests/map/MapFixture.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Err.hpp>

#include <gtest/gtest.h>

#include <sstream>

using namespace Quarnel;

namespace
{

// Each test starts from empty managers, writes a map into its own folder, loads it through
// MapLoader, and then looks at what the game object, render and physics managers hold. The
// textures in AssetManager are not cleared between tests, and their keys hold the picture's name
// without its folder. So a picture name should be used by one test only, or a texture loaded
// earlier may answer for the new file.
class MapLoaderTest : public ::testing::Test
{
protected:
    // The managers are shared by the whole process, so clearing before the test removes what any
    // other code left there, and clearing after it keeps this test's objects from reaching the
    // next one.
    void SetUp() override { clearField(); }
    void TearDown() override { clearField(); }

    // The render layers hold plain pointers to drawables that belong to the game objects'
    // components. They are emptied first, while those components still exist.
    static void clearField()
    {
        RenderManager::getInstance().clear();
        PhysicsManager::getInstance().clearShapes();
        GameObjectManager::getInstance().clear();
    }

    // The name serves twice: as the file in the fixture's folder and as the name of the map's own
    // game object, hence object("course.tmx") in the tests. A MapError from the loader passes
    // through to the caller.
    void load(const std::string& text, sf::Vector2f offset = {}, const std::string& name = "course.tmx")
    {
        fixture.write(name, text);
        MapLoader(fixture.assets()).loadMap(name, offset);
    }

    // Gives an empty pointer for an unknown name, which the tests of refused maps rely on. Check
    // the result before using it where the object may be missing.
    static std::shared_ptr<GameObject> object(const std::string& name)
    {
        return GameObjectManager::getInstance().getObject(name);
    }

    // Matches by dynamic cast, so asking for a base such as Component_Drawable finds every kind
    // derived from it. The order of the components is kept, which lets a test pair index 0 with
    // the first object of that name in the map text.
    template <class T>
    static std::vector<std::shared_ptr<T>> parts(const GameObject& owner)
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& component : owner.getComponents())
            if (auto typed = std::dynamic_pointer_cast<T>(component))
                found.push_back(typed);
        return found;
    }

    // The test framework makes a new MapLoaderTest for each test, so each has its own folder. It
    // is removed after TearDown, when this member is destroyed.
    MapFixture fixture;
};

// The opening tag takes a line of its own, which counts when a test expects an error at a certain
// line.
std::string objects(const std::string& content)
{
    return "<objectgroup name=\"things\">\n" + content + "</objectgroup>\n";
}

// The value goes in unescaped, so it must not hold a double quote, an ampersand or a less-than
// sign.
std::string property(const std::string& name, const std::string& value)
{
    return "<property name=\"" + name + "\" value=\"" + value + "\"/>";
}

// The position is raw attribute text, so a test can leave out width and height to get an object
// without a shape. Each object ends its line, so objects written one after another have successive
// line numbers.
std::string objectText(const std::string& name, const std::string& position, const std::string& properties = "")
{
    return "<object name=\"" + name + "\" " + position + "><properties>" + properties + "</properties></object>\n";
}

} // namespace

TEST_F(MapLoaderTest, ObjectsOfOneNameShareOneGameObjectAndBody)
{
    load(tmx(objects(objectText("water", "x=\"100\" y=\"40\" width=\"50\" height=\"50\"", property("IsTrigger", "true")) +
                     objectText("water", "x=\"300\" y=\"40\" width=\"50\" height=\"50\""))));
    const auto water = object("water");
    ASSERT_TRUE(water);
    // The first "water" in the map places the shared game object; the second only adds a shape to
    // it.
    EXPECT_EQ(water->getPosition(), sf::Vector2f(100.f, 40.f));
    ASSERT_EQ(parts<Component_RigidBody>(*water).size(), 1u);
    const auto shapes = parts<Component_HitRectangle>(*water);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->getRect(), sf::FloatRect(0.f, 0.f, 50.f, 50.f));
    // Rectangles are relative to the game object: the second one lies at 300 - 100 = 200 across
    // and 40 - 40 = 0 down.
    EXPECT_EQ(shapes[1]->getRect(), sf::FloatRect(200.f, 0.f, 50.f, 50.f));
    // Being a trigger belongs to the single shape, not to the shared body, so one "water" can be a
    // trigger while the other is solid.
    EXPECT_TRUE(shapes[0]->isTrigger());
    EXPECT_FALSE(shapes[1]->isTrigger());
    EXPECT_EQ(shapes[0]->getRigidBody(), water->getRigidBody());
    EXPECT_EQ(shapes[1]->getRigidBody(), water->getRigidBody());
    EXPECT_EQ(PhysicsManager::getInstance().getShapes().size(), 2u);
    // The map's own object is there, at the origin, even without tile layers.
    ASSERT_TRUE(object("course.tmx"));
    EXPECT_EQ(object("course.tmx")->getPosition(), sf::Vector2f());
}

// The texture offset of the first "sign" goes into the position of the game object, so its shape
// has to be moved back by as much, and all later pictures and shapes are placed relative to that
// shifted point.
TEST_F(MapLoaderTest, TextureOffsetMovesThePictureButNotTheShape)
{
    load(tmx(objects(
             objectText("sign", "x=\"100\" y=\"50\" width=\"20\" height=\"10\"",
                    property("TextureOffsetX", "10") + property("TextureOffsetY", "-5") + property("Layer", "1")) +
             objectText("sign", "x=\"200\" y=\"60\" width=\"20\" height=\"10\"",
                    property("TextureOffsetX", "3") + property("Layer", "1")))),
         sf::Vector2f(-64.f, -36.f));
    const auto sign = object("sign");
    EXPECT_EQ(sign->getPosition(), sf::Vector2f(46.f, 9.f)); // 100 + 10 - 64, 50 - 5 - 36
    const auto pictures = parts<Component_Texture>(*sign);
    const auto shapes = parts<Component_HitRectangle>(*sign);
    ASSERT_EQ(pictures.size(), 2u);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(pictures[0]->getOffset(), sf::Vector2f());
    // The shape stays where the map puts it, without the texture offset: 100 - 64 = 36 and 50 - 36
    // = 14.
    EXPECT_EQ(shapes[0]->getWorldPosition(), sf::Vector2f(36.f, 14.f));
    // The second picture belongs at 200 + 3 - 64 = 139 and 60 - 36 = 24. As the object stands at
    // (46, 9), the picture's own offset has to be (93, 15).
    EXPECT_EQ(sign->getPosition() + pictures[1]->getOffset(), sf::Vector2f(139.f, 24.f));
    EXPECT_EQ(shapes[1]->getWorldPosition(), sf::Vector2f(136.f, 24.f));
}

// The Radius property is what selects the circle kinds here; the object also has a width and
// height, yet no rectangle is made from them.
TEST_F(MapLoaderTest, BallGetsACircleDrawableAndACircleShapeFromItsRadius)
{
    fixture.writeTiles("ball-circle.png", 1, 1);
    load(tmx(objects(objectText("player1", "x=\"200\" y=\"100\" width=\"32\" height=\"32\"",
                            property("Radius", "16") + property("Layer", "7") +
                                property("Texture", "ball-circle.png") + property("FillColor", "#80ff0000") +
                                property("OutlineColor", "#ff102030") + property("OutlineThickness", "2") +
                                property("Mass", "4")))),
         sf::Vector2f(-64.f, -36.f));
    const auto ball = object("player1");
    const auto& components = ball->getComponents();
    ASSERT_EQ(components.size(), 3u); // body, picture, shape, in this order
    const auto body = std::dynamic_pointer_cast<Component_RigidBody>(components[0]);
    const auto picture = std::dynamic_pointer_cast<Component_CircleTexture>(components[1]);
    const auto shape = std::dynamic_pointer_cast<Component_HitCircle>(components[2]);
    // A component of another type gives an empty pointer in the casts above, so this must stop the
    // test before the pointers are used.
    ASSERT_TRUE(body && picture && shape);
    // The body keeps the inverse of the mass: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(body->getInverseMass(), 0.25f);
    EXPECT_FLOAT_EQ(shape->getRadius(), 16.f);
    // The map's x and y are used as they are, with only the load offset added: 200 - 64 = 136 and
    // 100 - 36 = 64. The radius is not added.
    EXPECT_EQ(shape->getWorldPosition(), sf::Vector2f(136.f, 64.f));
    EXPECT_EQ(shape->getSpawnPosition(), sf::Vector2f(136.f, 64.f));
    EXPECT_FLOAT_EQ(picture->getCircle().getRadius(), 16.f);
    // Colours in the map put alpha first: #80ff0000 is alpha 0x80 = 128, red 255, green 0 and blue
    // 0, while sf::Color takes alpha last.
    EXPECT_EQ(picture->getCircle().getFillColor(), sf::Color(255, 0, 0, 128));
    EXPECT_EQ(picture->getCircle().getOutlineColor(), sf::Color(16, 32, 48));
    EXPECT_FLOAT_EQ(picture->getCircle().getOutlineThickness(), 2.f);
    EXPECT_FLOAT_EQ(picture->getTextureZoom(), 1.f);
    EXPECT_EQ(picture->getCircle().getTexture(), &AssetManager::getInstance().getTexture("map:ball-circle.png"));
    // Layer 7 exists only when there are at least eight layers, so the count is checked before the
    // layer is fetched.
    ASSERT_GT(RenderManager::getInstance().getLayerCount(), 7u);
    EXPECT_EQ(RenderManager::getInstance().getLayer(7).at(0), picture.get());
}

TEST_F(MapLoaderTest, TheFirstObjectOfANameSetsTheBodyAndActiveFlag)
{
    load(tmx(objects(objectText("rock", "x=\"0\" y=\"0\"", property("IsActive", "1") + property("Bounciness", "0.5")) +
                     objectText("rock", "x=\"5\" y=\"5\"", property("IsActive", "true") + property("Mass", "9")) +
                     objectText("heavy", "x=\"0\" y=\"0\"", property("Mass", "4") + property("Drag", "2")) +
                     objectText("", "x=\"1\" y=\"1\"") + objectText("", "x=\"2\" y=\"2\""))));
    const auto rock = object("rock");
    // The value "1" does not count as true, so the rock is inactive. The second rock says "true",
    // but the flag was already settled by the first.
    EXPECT_FALSE(rock->isActive());
    // A body without a Mass has an inverse mass of 0. Had the second rock's Mass of 9 been taken,
    // this would be 1 / 9.
    EXPECT_FLOAT_EQ(rock->getRigidBody()->getInverseMass(), 0.f);
    EXPECT_FLOAT_EQ(rock->getRigidBody()->getBounciness(), 0.5f);
    EXPECT_EQ(parts<Component_RigidBody>(*rock).size(), 1u);
    EXPECT_FLOAT_EQ(object("heavy")->getRigidBody()->getInverseMass(), 0.25f);
    EXPECT_FLOAT_EQ(object("heavy")->getRigidBody()->getDrag(), 2.f);
    // Objects without a width and height get no shape; unnamed ones make up one object.
    EXPECT_TRUE(parts<Component_HitRectangle>(*rock).empty());
    EXPECT_EQ(object("")->getPosition(), sf::Vector2f(1.f, 1.f));
    // The four are "rock", "heavy", the unnamed object and the map's own object.
    EXPECT_EQ(GameObjectManager::getInstance().size(), 4u);
}

// The Layer property decides whether an object gets a picture: "plain" has a Layer but no Texture
// and is still drawn, while "bare" has a texture property but no Layer and gets nothing.
TEST_F(MapLoaderTest, PicturesFollowLayerAndTexture)
{
    fixture.writeTiles("sheet-pictures.png", 4, 4);
    load(tmx(objects(objectText("plain", "x=\"0\" y=\"0\"", property("Layer", "2")) +
                     objectText("bare", "x=\"0\" y=\"0\"", property("TextureWidth", "5")) +
                     objectText("crate", "x=\"10\" y=\"20\"",
                            property("Texture", "sheet-pictures.png") + property("Layer", "3") +
                                property("TextureRectLeft", "32") + property("TextureRectTop", "64") +
                                property("TextureWidth", "32") + property("TextureHeight", "16")))));
    const auto plain = parts<Component_Texture>(*object("plain"));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]->getSprite().getTexture(), &AssetManager::getInstance().getTexture(""));
    EXPECT_EQ(RenderManager::getInstance().getLayer(2).at(0), plain[0].get());
    // Asks for the base type, so that a drawable of any kind would be noticed.
    EXPECT_TRUE(parts<Component_Drawable>(*object("bare")).empty());
    const auto crate = parts<Component_Texture>(*object("crate"));
    ASSERT_EQ(crate.size(), 1u);
    EXPECT_EQ(crate[0]->getSprite().getTextureRect(), sf::IntRect(32, 64, 32, 16));
    EXPECT_EQ(crate[0]->getSprite().getTexture(), &AssetManager::getInstance().getTexture("map:sheet-pictures.png"));
}

// Textures are shared by name, and the repeat flag is set only at the first load. Object "b" loads
// the second picture without it, so the wish of "c" for the same picture comes too late.
TEST_F(MapLoaderTest, TextureRepeatsOnlyWhenItsObjectLoadedIt)
{
    fixture.writeTiles("repeat-first.png", 1, 1);
    fixture.writeTiles("repeat-later.png", 1, 1);
    load(tmx(objects(
        objectText("a", "x=\"0\" y=\"0\"", property("Texture", "repeat-first.png") + property("Layer", "0") +
                                           property("TextureRepeated", "true")) +
        objectText("b", "x=\"0\" y=\"0\"", property("Texture", "repeat-later.png") + property("Layer", "0")) +
        objectText("c", "x=\"0\" y=\"0\"", property("Texture", "repeat-later.png") + property("Layer", "0") +
                                           property("TextureRepeated", "true")))));
    AssetManager& assets = AssetManager::getInstance();
    EXPECT_TRUE(assets.getTexture("map:repeat-first.png").isRepeated());
    EXPECT_FALSE(assets.getTexture("map:repeat-later.png").isRepeated());
}

TEST_F(MapLoaderTest, TileLayersBecomeLayerDrawablesOfTheMapObject)
{
    fixture.writeTiles("layers-tiles.png", 2, 2);
    load(tmx("<tileset firstgid=\"1\" name=\"layers-tiles\" tilewidth=\"32\" tileheight=\"32\"><image "
             "source=\"layers-tiles.png\"/></tileset>\n"
             "<layer name=\"ground\" width=\"2\" height=\"2\"><properties>" +
                 property("Layer", "1") +
                 "</properties><data>1,2,0,4</data></layer>\n"
                 "<layer name=\"top\" width=\"2\" height=\"2\" opacity=\"0.5\"><data>0,0,0,0</data></layer>\n",
             2, 2),
         sf::Vector2f(-64.f, -36.f));
    const auto map = object("course.tmx");
    ASSERT_TRUE(map);
    const auto layers = parts<Component_Layer>(*map);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->getWidth(), 2);
    // The data has four entries, but 0 means an empty cell, so three sprites are made.
    ASSERT_EQ(layers[0]->getSprites().size(), 3u);
    // The last sprite is tile number 4 in the second column and second row. With numbers starting
    // at 1 it is index 3 in a picture two tiles wide: column 3 % 2 = 1 and row 3 / 2 = 1, so its
    // rectangle starts at (32, 32).
    const sf::Sprite& last = layers[0]->getSprites()[2];
    EXPECT_EQ(last.getPosition(), sf::Vector2f(32.f - 64.f, 32.f - 36.f));
    EXPECT_EQ(last.getTextureRect(), sf::IntRect(32, 32, 32, 32));
    EXPECT_EQ(last.getTexture(), &AssetManager::getInstance().getTexture("map:layers-tiles.png"));
    EXPECT_EQ(last.getColor(), sf::Color::White);
    EXPECT_TRUE(layers[1]->getSprites().empty()); // every layer makes a drawable, even an empty one
    // The second layer has no Layer property: it draws on the one of the layer before it.
    EXPECT_EQ(RenderManager::getInstance().getLayer(1),
              (std::vector<Component_Drawable*>{layers[0].get(), layers[1].get()}));
}

// The tiles and the wall are valid and come before the faulty object, so a loader that built as it
// read would leave them behind. The object made beforehand shows that refusing a map does not
// clear what was already there.
TEST_F(MapLoaderTest, ARefusedMapLeavesNothingBuilt)
{
    GameObjectManager::getInstance().createObject("before");
    fixture.writeTiles("refused-tiles.png", 1, 1);
    const std::string text =
        tmx("<tileset firstgid=\"1\" name=\"refused-tiles\" tilewidth=\"32\" tileheight=\"32\"><image "
            "source=\"refused-tiles.png\"/></tileset>\n"
            "<layer name=\"ground\" width=\"1\" height=\"1\"><data>1</data></layer>\n" +
            objects(objectText("wall", "x=\"0\" y=\"0\" width=\"10\" height=\"10\"", property("Layer", "1")) +
                    objectText("player1", "x=\"0\" y=\"0\" width=\"10\" height=\"10\"", property("Mass", "heavy"))));
    try
    {
        // Reaching the next line means that no error was thrown; FAIL then ends the test at once.
        load(text);
        FAIL() << "the map was not refused";
    }
    catch (const MapError& error)
    {
        EXPECT_EQ(error.getLine(), 7);
        EXPECT_EQ(error.getFault(), "object \"player1\": property Mass=\"heavy\" is not a number");
    }
    // Only "before" is left.
    EXPECT_EQ(GameObjectManager::getInstance().size(), 1u);
    EXPECT_FALSE(object("course.tmx"));
    EXPECT_EQ(RenderManager::getInstance().getDrawableCount(), 0u);
    EXPECT_TRUE(PhysicsManager::getInstance().getShapes().empty());
}

TEST_F(MapLoaderTest, AnSvgPictureIsRefusedAsAFormatTheGameCannotRead)
{
    // Told by what the file holds, not by its name; the formats the game reads are named.
    const std::string unsupported = "it is an SVG drawing, a format the game cannot read; use PNG (or JPEG, BMP, TGA, "
                                    "GIF, PSD, HDR, PIC or PNM)";
    const std::string drawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\">"
                                "<rect width=\"64\" height=\"32\" fill=\"green\"/></svg>\n";
    struct Case
    {
        const char* what;
        std::string file;
        std::string text;
        bool tileset; // or an object's Texture
    };
    const Case cases[] = {
        {"with an XML declaration", "tiles.svg", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + drawing, true},
        {"bare, after blank lines and a UTF-8 mark", "bare.svg", "\xEF\xBB\xBF\n \t\r\n" + drawing, true},
        {"named as a PNG", "disguised.png", drawing, true},
        {"as an object's picture", "crate.svg", "<?xml version=\"1.0\"?>" + drawing, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fixture.write(c.file, c.text);
        const std::string text =
            c.tileset ? tmx("<tileset firstgid=\"1\" name=\"drawn\" tilewidth=\"32\" tileheight=\"32\"><image "
                            "source=\"" + c.file + "\"/></tileset>\n")
                      : tmx(objects(objectText("crate", "x=\"0\" y=\"0\"",
                                               property("Texture", c.file) + property("Layer", "1"))));
        std::ostringstream errors;
        // Catches what SFML prints, and keeps its former buffer. That buffer must be put back
        // before the local stream goes away, or sf::err() would write into a destroyed one.
        std::streambuf* previous = sf::err().rdbuf(errors.rdbuf());
        try
        {
            load(text);
            // Records the failure without leaving the test, unlike FAIL, so the error stream is
            // still restored below and the remaining cases run.
            ADD_FAILURE() << "the map was not refused";
        }
        catch (const MapError& error)
        {
            EXPECT_EQ(error.getFault(), (c.tileset ? "tileset \"drawn\": image \"" : "object \"crate\": property Texture=\"") +
                                            c.file + "\" could not be loaded (" + unsupported + ")");
        }
        sf::err().rdbuf(previous);
        // SFML reports a picture it fails to load on sf::err(), so an empty text shows that the
        // player gets one message and not two.
        EXPECT_EQ(errors.str(), "") << "the map's own message says it all";
        // Nothing is built in any round, so the loop needs no clearing between cases.
        EXPECT_EQ(GameObjectManager::getInstance().size(), 0u);
    }
}

TEST_F(MapLoaderTest, AMissingMapWritesTheGameLineAndBuildsNothing)
{
    std::ostringstream errors;
    std::streambuf* previous = sf::err().rdbuf(errors.rdbuf());
    // Calls the loader directly, because load() would first create the file. EXPECT_THROW does not
    // leave the test and also catches errors of other types, so the next line runs in every case.
    EXPECT_THROW(MapLoader(fixture.assets()).loadMap("gone.tmx", {}), MapError);
    sf::err().rdbuf(previous);
    // The message gives the name as it was asked for, without the folder.
    EXPECT_EQ(errors.str(), "loadMap: could not open file gone.tmx\n");
    EXPECT_EQ(GameObjectManager::getInstance().size(), 0u);
}

TEST_F(MapLoaderTest, CreateMapObjectRefusesABadPropertyBeforeBuilding)
{
    TmxObject broken;
    broken.name = "car";
    broken.width = 10;
    broken.height = 10;
    // The valid Layer stands before the bad colour, so the test would find a leftover drawable if
    // properties were acted on one by one. Colour names such as "red" are not accepted.
    broken.properties = {{"Layer", "2", 0}, {"OutlineColor", "red", 0}};
    try
    {
        MapLoader(fixture.assets()).createMapObject(broken, {});
        FAIL() << "the object was not refused";
    }
    catch (const MapError& error)
    {
        // Compares the characters, as what() returns a plain C string and EXPECT_EQ would compare
        // addresses.
        EXPECT_STREQ(error.what(), "object \"car\": property OutlineColor=\"red\" is not a colour #aarrggbb (alpha, "
                                   "red, green, blue)");
    }
    EXPECT_FALSE(object("car"));
    EXPECT_EQ(RenderManager::getInstance().getDrawableCount(), 0u);
}

// A tile whose four quarters differ shows each of the editor's eight flips as the
// editor draws it.
TEST_F(MapLoaderTest, FlippedTilesAreDrawnFlipped)
{
    const sf::Color r = sf::Color::Red, g = sf::Color::Green, b = sf::Color::Blue, w = sf::Color::White;
    sf::Image quarters;
    quarters.create(32, 32);
    // Red is top left, green top right, blue bottom left and white bottom right, each 16 pixels
    // square. With four different corners no two of the eight flips look alike.
    for (unsigned y = 0; y < 32; ++y)
        for (unsigned x = 0; x < 32; ++x)
            quarters.setPixel(x, y, y < 16 ? (x < 16 ? r : g) : (x < 16 ? b : w));
    fixture.save("flip-quarters.png", quarters);

    struct Case
    {
        const char* flips;
        std::uint32_t flags;
        sf::Color topLeft, topRight, bottomLeft, bottomRight;
    };
    // The diagonal flip, which swaps the top right and bottom left corners, comes before the other
    // two. For "turned clockwise", red green / blue white becomes red blue / green white by the
    // diagonal, and then blue red / white green by the horizontal flip. The other order would turn
    // the tile the opposite way.
    const Case cases[] = {
        {"none", 0, r, g, b, w},
        {"horizontal", 0x80000000u, g, r, w, b},
        {"vertical", 0x40000000u, b, w, r, g},
        {"both", 0xC0000000u, w, b, g, r},
        {"diagonal", 0x20000000u, r, b, g, w},
        {"turned clockwise", 0xA0000000u, b, r, w, g},
        {"turned anticlockwise", 0x60000000u, g, w, r, b},
        {"all three", 0xE0000000u, w, g, b, r},
    };
    std::string tiles;
    // The flip flags sit in the top three bits of the tile number and the tile itself in the low
    // ones, so a horizontally flipped tile 1 is 0x80000001, written as 2147483649.
    for (const Case& c : cases)
        tiles += (tiles.empty() ? "" : ",") + std::to_string(1u | c.flags);
    load(tmx("<tileset firstgid=\"1\" name=\"flip-quarters\" tilewidth=\"32\" tileheight=\"32\"><image "
             "source=\"flip-quarters.png\"/></tileset>\n<layer name=\"flips\" width=\"8\" height=\"1\"><data>" +
                 tiles + "</data></layer>\n",
             8, 1));

    sf::RenderTexture canvas;
    // Eight tiles of 32 pixels side by side make 256 by 32.
    ASSERT_TRUE(canvas.create(256, 32));
    // Black is none of the four quarter colours, so a tile that was not drawn cannot pass.
    canvas.clear(sf::Color::Black);
    RenderManager::getInstance().setTarget(&canvas);
    RenderManager::getInstance().draw();
    // The manager outlives this test, so it must not keep a pointer to the local canvas.
    RenderManager::getInstance().setTarget(nullptr);
    // A render texture's content is ready to be read only after display().
    canvas.display();
    const sf::Image drawn = canvas.getTexture().copyToImage();
    for (unsigned i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(cases[i].flips);
        const unsigned left = 32 * i;
        // The points 8 and 24 are the middles of the two 16-pixel halves, well away from the edges
        // where colours meet.
        EXPECT_EQ(drawn.getPixel(left + 8, 8), cases[i].topLeft);
        EXPECT_EQ(drawn.getPixel(left + 24, 8), cases[i].topRight);
        EXPECT_EQ(drawn.getPixel(left + 8, 24), cases[i].bottomLeft);
        EXPECT_EQ(drawn.getPixel(left + 24, 24), cases[i].bottomRight);
    }
}

// The editor's own example maps (real saved files) load without fault. They are not
// part of the repository; the test is skipped where they are absent.
TEST_F(MapLoaderTest, TheEditorsExampleMapsLoad)
{
    const std::string folder = BIRDIVANE_SOURCE_DIR "/../shared/tiled-examples/";
    if (!std::filesystem::exists(folder + "desert.tmx"))
        GTEST_SKIP() << "no example maps at " << folder;
    struct Case
    {
        const char* map;
        std::size_t layers;
        // Counts the sprites of the first layer, so empty cells are left out.
        std::size_t firstLayerTiles;
    };
    for (const Case& c : {Case{"desert.tmx", 1, 1600}, Case{"sewers.tmx", 2, 2500}, Case{"orthogonal-outside.tmx", 2, 1395}})
    {
        SCOPED_TRACE(c.map);
        // All maps load within one test, so each round has to remove the objects, shapes and
        // layers of the map before it.
        clearField();
        ASSERT_NO_THROW(MapLoader(folder).loadMap(c.map, {}));
        const auto layers = parts<Component_Layer>(*object(c.map));
        ASSERT_EQ(layers.size(), c.layers);
        EXPECT_EQ(layers[0]->getSprites().size(), c.firstLayerTiles);
    }

    // The sewer tileset's magenta is see-through, as its file asks.
    sf::Image original;
    ASSERT_TRUE(original.loadFromFile(folder + "sewer_tileset.png"));
    // The see-through colour is part of the texture's key, after the file name.
    const sf::Image loaded = AssetManager::getInstance().getTexture("map:sewer_tileset.png#ff00ff").copyToImage();
    bool sawMagenta = false;
    // Stops at the first magenta pixel, so one such pixel is compared.
    for (unsigned y = 0; y < original.getSize().y && !sawMagenta; ++y)
        for (unsigned x = 0; x < original.getSize().x && !sawMagenta; ++x)
            if (original.getPixel(x, y) == sf::Color::Magenta)
            {
                sawMagenta = true;
                EXPECT_EQ(loaded.getPixel(x, y).a, 0);
            }
    // Without this the test would pass unchecked if the picture had no magenta at all.
    EXPECT_TRUE(sawMagenta);
}
