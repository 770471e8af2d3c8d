// Every file the game opens while it runs, opened the way the game opens it: pictures,
// fonts and sounds through the asset manager under the paths the screens and the map
// loader use, widget files through the widget toolkit. Any of them failing would show
// up in the game only as a default picture, font or sound, or as a warning line, so here
// each one must load for real.

#include "CourseMapFile.hpp"

#include "engine/AssetManager.hpp"
#include "gui/Group.hpp"
#include "gui/WidgetFileError.hpp"
#include "gui/WidgetFileParser.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/Window/Context.hpp>
#include "../support/ErrorCapture.hpp"
#include "../support/ShippedCourses.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const char* const assetFolder = "../assets/";
const char* const widgetFolder = "../assets/GUIs/";

// Pictures the screens load by a fixed path.
const std::vector<std::string> screenPictures = {"../assets/Background.png", "../assets/Velmorra.png",
                                                 "../assets/arrow.png", "../assets/Victory.png"};
const std::vector<std::string> fonts = {"../fonts/LuckiestGuy.ttf", "../assets/LuckiestGuy.ttf",
                                        "../fonts/arial.ttf"};
const std::vector<std::string> sounds = {
    "../assets/sounds/impactWood_light_001.ogg",   "../assets/sounds/POL-change-short.wav",
    "../assets/sounds/POL-we-rock-short.wav",      "../assets/sounds/impactPlank_medium_000.ogg",
    "../assets/sounds/impactPlank_medium_001.ogg", "../assets/sounds/impactPlank_medium_002.ogg",
    "../assets/sounds/impactPlank_medium_003.ogg", "../assets/sounds/shot.ogg",
    "../assets/sounds/splash.ogg",                 "../assets/sounds/pointTick.ogg",
    "../assets/sounds/lastSeconds.ogg",            "../assets/sounds/whistle.ogg",
    "../assets/sounds/fanfare.ogg",                "../assets/sounds/birdsong.ogg",
    "../assets/sounds/carEngine.ogg"};

// A key no asset is ever stored under: what it gives is the default.
const char* const neverLoaded = "no asset has this key";

// Every picture file the shipped courses name: their tilesets (relative to the course's
// folder) and their objects' "Texture" values (relative to the asset folder).
std::vector<std::string> coursePictures()
{
    std::set<std::string> files;
    for (const std::string& course : shippedCourses)
    {
        const CourseMapFile map(std::string(assetFolder) + course);
        const fs::path folder = fs::path(course).parent_path();
        for (const auto& tileset : map.tilesets)
            files.insert((folder / tileset.imageSource).lexically_normal().generic_string());
        for (const auto& object : map.objects)
            if (!object.get("Texture").empty())
                files.insert(object.get("Texture"));
    }
    std::vector<std::string> paths;
    for (const std::string& file : files)
        paths.push_back(assetFolder + file);
    return paths;
}

std::vector<fs::path> widgetFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(widgetFolder))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The picture and font file names a block of a widget file and the blocks in it name.
void collectFiles(const bgui::WidgetFileNode& node, std::vector<std::string>& pictures, std::vector<std::string>& faces)
{
    for (const auto& property : node.properties)
    {
        if (property.value.kind != bgui::WidgetFileValue::Kind::String)
            continue;
        if (property.key.rfind("Texture", 0) == 0)
            pictures.push_back(property.value.text);
        else if (property.key == "Font")
            faces.push_back(property.value.text);
    }
    for (const auto& child : node.children)
        collectFiles(child, pictures, faces);
}

class GameAssets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One GL context for the process keeps the display connection open throughout.
        static sf::Context context;
    }

    Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
};

} // namespace

// The stand-ins themselves must exist: a missing default would turn every later fallback
// into an empty picture, a silent sound or text without glyphs.
TEST_F(GameAssets, TheDefaultPictureFontAndSoundLoad)
{
    EXPECT_GT(assets.getTexture(neverLoaded).getSize().x, 0u) << "../assets/default.png";
    EXPECT_FALSE(assets.getFont(neverLoaded).getInfo().family.empty()) << "../fonts/arial.ttf";
    EXPECT_GT(assets.getSoundBuffer(neverLoaded).getSampleCount(), 0u) << "../assets/sounds/default.ogg";
}

TEST_F(GameAssets, EveryPictureLoadsUnderItsOwnKeyInsteadOfTheDefault)
{
    std::vector<std::string> pictures = screenPictures;
    const std::vector<std::string> course = coursePictures();
    ASSERT_GE(course.size(), 4u) << "the course names its tilesets and object pictures";
    pictures.insert(pictures.end(), course.begin(), course.end());
    for (const std::string& path : pictures)
    {
        SCOPED_TRACE(path);
        ErrorCapture errors;
        EXPECT_TRUE(assets.loadTexture(path, path));
        EXPECT_NE(&assets.getTexture(path), &assets.getTexture(neverLoaded));
        EXPECT_GT(assets.getTexture(path).getSize().x, 0u);
        EXPECT_EQ(errors.text(), "");
    }
}

TEST_F(GameAssets, EveryFontLoadsAndHasLetters)
{
    for (const std::string& path : fonts)
    {
        SCOPED_TRACE(path);
        ErrorCapture errors;
        ASSERT_TRUE(assets.loadFont(path, path)) << "the set-up places the font from a Debian font package";
        EXPECT_NE(&assets.getFont(path), &assets.getFont(neverLoaded));
        EXPECT_GT(assets.getFont(path).getGlyph('B', 40, false).bounds.width, 0.f);
        EXPECT_EQ(errors.text(), "");
    }
}

TEST_F(GameAssets, EverySoundLoadsInsteadOfTheDefault)
{
    for (const std::string& path : sounds)
    {
        SCOPED_TRACE(path);
        ErrorCapture errors;
        EXPECT_TRUE(assets.loadSoundBuffer(path, path));
        EXPECT_NE(&assets.getSoundBuffer(path), &assets.getSoundBuffer(neverLoaded));
        EXPECT_GT(assets.getSoundBuffer(path).getSampleCount(), 0u);
        EXPECT_EQ(errors.text(), "");
    }
}

// The toolkit draws a picture or font it cannot open as nothing and says so on the
// error stream: a widget file must load without a single such line, and every file it
// names must open on its own.
TEST_F(GameAssets, EveryWidgetFileLoadsWithoutAWarningAndEveryFileItNamesOpens)
{
    const std::vector<fs::path> files = widgetFiles();
    ASSERT_GE(files.size(), 6u);
    std::set<std::string> named;
    for (const fs::path& file : files)
    {
        SCOPED_TRACE(file.string());
        ErrorCapture errors;
        auto group = bgui::Group::create();
        try
        {
            group->loadWidgetsFromFile(file.string());
        }
        catch (const bgui::WidgetFileError& error)
        {
            ADD_FAILURE() << error.what();
        }
        EXPECT_EQ(errors.text(), "");
        EXPECT_FALSE(group->getWidgets().empty());

        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string contents = text.str();
        std::vector<std::string> pictures;
        std::vector<std::string> faces;
        for (const auto& node : bgui::WidgetFileParser(contents, file.string()).parse())
            collectFiles(node, pictures, faces);
        for (const std::string& picture : pictures)
        {
            sf::Texture texture;
            EXPECT_TRUE(texture.loadFromFile((file.parent_path() / picture).string())) << picture;
            named.insert(fs::path(picture).filename().string());
        }
        for (const std::string& face : faces)
        {
            sf::Font font;
            EXPECT_TRUE(font.loadFromFile((file.parent_path() / face).string())) << face;
            named.insert(fs::path(face).filename().string());
        }
    }
    EXPECT_TRUE(named.count("wood.png")) << "the buttons' plank";
    EXPECT_TRUE(named.count("LuckiestGuy.ttf")) << "the menus' display font";
}
