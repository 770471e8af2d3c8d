// The game meets broken or missing content files: it says what is wrong, in one line
// naming the file, and keeps running. Each case plays from a private copy of the
// asset folder in which one file is broken.
#include "ScreenDriver.hpp"
#include "../support/ErrorCapture.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "game/GameplayState.hpp"
#include "game/MenuState.hpp"

#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

// A play folder whose assets link to the real ones, so one file can be swapped.
class Sandbox
{
public:
    Sandbox()
    {
        const fs::path source = fs::path(BIRDIVANE_SOURCE_DIR);
        root = fs::temp_directory_path() / ("birdivane-sandbox-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "work");
        fs::create_directories(root / "assets");
        // Folders are made for real and only files are linked, so removing or
        // rewriting a file here never touches the real one.
        for (const auto& entry : fs::recursive_directory_iterator(source / "assets"))
        {
            const fs::path mirrored = root / "assets" / fs::relative(entry.path(), source / "assets");
            if (entry.is_directory())
                fs::create_directories(mirrored);
            else
                fs::create_symlink(entry.path(), mirrored);
        }
        fs::create_directory_symlink(source / "fonts", root / "fonts");
        previous = fs::current_path();
        fs::current_path(root / "work");
    }

    ~Sandbox()
    {
        fs::current_path(previous);
        fs::remove_all(root);
    }

    // Replaces an asset (path relative to assets/) with the given text.
    void write(const std::string& asset, const std::string& text)
    {
        const fs::path target = root / "assets" / asset;
        fs::remove(target);
        std::ofstream(target) << text;
    }

    // Removes an asset.
    void remove(const std::string& asset) { fs::remove(root / "assets" / asset); }

    // Puts the real asset back.
    void restore(const std::string& asset)
    {
        fs::remove(root / "assets" / asset);
        fs::create_symlink(fs::path(BIRDIVANE_SOURCE_DIR) / "assets" / asset, root / "assets" / asset);
    }

    // The real asset's text.
    static std::string original(const std::string& asset)
    {
        std::ifstream in(fs::path(BIRDIVANE_SOURCE_DIR) / "assets" / asset);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path root;
    fs::path previous;
};

std::shared_ptr<Birdivane::MenuState> menu()
{
    return std::dynamic_pointer_cast<Birdivane::MenuState>(
        Quarnel::GameStateManager::getInstance().getState("MenuState"));
}

std::string withoutObject(std::string map, const std::string& name)
{
    // Renames every object of that name, as a map maker's typo would.
    const std::string attribute = "name=\"" + name + "\"";
    for (std::size_t at = map.find(attribute); at != std::string::npos; at = map.find(attribute, at))
        map.replace(at, attribute.size(), "name=\"" + name + "_typo\"");
    return map;
}

struct BrokenMap
{
    const char* what;
    std::function<void(Sandbox&)> breakIt;
    const char* expectedInMessage;
};

void PrintTo(const BrokenMap& broken, std::ostream* out)
{
    *out << broken.what;
}

class RefusedMatch : public ::testing::TestWithParam<BrokenMap>
{
};

} // namespace

TEST_P(RefusedMatch, BringsTheMenuBackWithTheReasonAndTheNextTryWorks)
{
    const BrokenMap& broken = GetParam();
    Sandbox sandbox;
    ErrorCapture log;
    ScreenDriver driver;
    broken.breakIt(sandbox);

    driver.click("startButton");
    driver.click("button2");
    ASSERT_TRUE(driver.isCurrent("MenuState")) << broken.what;
    EXPECT_NE(menu()->getNotice().find("grassmap.tmx"), std::string::npos) << menu()->getNotice();
    EXPECT_NE(menu()->getNotice().find(broken.expectedInMessage), std::string::npos) << menu()->getNotice();
    EXPECT_NE(log.text().find(menu()->getNotice()), std::string::npos) << log.text();
    std::string picture = std::string("refused-") + broken.what + ".png";
    std::replace(picture.begin(), picture.end(), ' ', '-');
    driver.screenshot(picture);

    sandbox.restore("grassmap.tmx");
    driver.click("startButton");
    driver.click("button2");
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_TRUE(menu()->getNotice().empty());
}

INSTANTIATE_TEST_SUITE_P(
    BrokenContent, RefusedMatch,
    ::testing::Values(
        BrokenMap{"malformed XML", [](Sandbox& s) { s.write("grassmap.tmx", "<map width=\"3\"><layer"); }, "malformed XML"},
        BrokenMap{"missing file", [](Sandbox& s) { s.remove("grassmap.tmx"); }, "open"},
        BrokenMap{"no car",
                  [](Sandbox& s) { s.write("grassmap.tmx", withoutObject(Sandbox::original("grassmap.tmx"), "car")); },
                  "car"},
        BrokenMap{"no second ball",
                  [](Sandbox& s) {
                      s.write("grassmap.tmx", withoutObject(Sandbox::original("grassmap.tmx"), "player2"));
                  },
                  "player2"}),
    [](const ::testing::TestParamInfo<BrokenMap>& info) { return caseName(info.param.what); });

TEST(BrokenContent, AMissingOrMalformedWidgetFileIsReportedAndTheRestWorks)
{
    Sandbox sandbox;
    sandbox.remove("GUIs/Options.txt");
    sandbox.write("GUIs/Credits.txt", "Button.returnButton2 {\n  Text = \"Back\"\n}\n");
    ErrorCapture log;
    ScreenDriver driver;

    const std::string errors = log.text();
    EXPECT_NE(errors.find("Options.txt"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Credits.txt:2"), std::string::npos) << errors;
    // A panel that could not be read does not open (there would be no way back); the
    // main menu says why and still plays.
    driver.click("optionsButton");
    EXPECT_EQ(menu()->getActivePanel(), Birdivane::MainMenu);
    EXPECT_NE(menu()->getNotice().find("Options.txt"), std::string::npos) << menu()->getNotice();
    driver.click("startButton");
    driver.click("button1");
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
}

TEST(BrokenContent, AMissingRequiredWidgetIsNamedAndLeftOut)
{
    Sandbox sandbox;
    std::string mainMenu = Sandbox::original("GUIs/MainMenu.txt");
    const std::size_t at = mainMenu.find("exitButton");
    ASSERT_NE(at, std::string::npos);
    mainMenu.replace(at, 10, "quitButton");
    sandbox.write("GUIs/MainMenu.txt", mainMenu);
    ErrorCapture log;
    ScreenDriver driver;

    EXPECT_NE(log.text().find("MainMenu.txt: no button named \"exitButton\""), std::string::npos) << log.text();
    driver.click("quitButton");
    EXPECT_TRUE(Quarnel::Game::getInstance().window.isOpen());
    driver.click("startButton");
    driver.click("button4");
    EXPECT_TRUE(driver.isCurrent("GameplayState"));
}

TEST(BrokenContent, MissingPicturesFontsAndSoundsFallBackToTheDefaults)
{
    Sandbox sandbox;
    for (const char* asset : {"Background.png", "Velmorra.png", "arrow.png", "sounds/POL-change-short.wav"})
        sandbox.remove(asset);
    ScreenDriver driver;
    driver.click("startButton");
    driver.click("button4");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    driver.step(1.f / 30.f);
    driver.tapKey(36);
    EXPECT_TRUE(driver.isCurrent("MenuState"));
}
