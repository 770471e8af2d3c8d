// The settings file is read before the screens exist; what it says is what the menu shows
// and what Play starts, and a damaged file is told on the menu's banner as well as on the
// error stream.

#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "core/SettingsFile.hpp"
#include "core/SettingsFolder.hpp"
#include "engine/InputManager.hpp"
#include "engine/SoundManager.hpp"
#include "game/match/Player.hpp"
#include "game/menu/CoursePicker.hpp"
#include "game/menu/MenuState.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/settings/SavedSettings.hpp"
#include "game/setup/NextMatch.hpp"
#include "gui/Button.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

// A settings file with this text, loaded as the game's start loads it.
Quarnel::SettingsFile loadedSettings(const std::string& text)
{
    const std::filesystem::path folder = Quarnel::SettingsFolder::find();
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.txt") << text;
    Quarnel::setDefaultBindings();
    Quarnel::SettingsFile settings(folder, Birdivane::SavedSettings::table(), Birdivane::SavedSettings::rules());
    settings.load();
    return settings;
}

std::shared_ptr<bgui::Button> button(const std::string& name)
{
    return Quarnel::Game::getInstance().gui.get<bgui::Button>(name);
}

TEST(SettingsAtStart, TheSeatsAndTheCourseOfTheFileAreShownAndPlayed)
{
    Quarnel::SettingsFile settings =
        loadedSettings("course = courses/town.tmx\nseat4 = computer-hard\nvolume.music = 30\n");
    ScreenDriver driver(true, &settings);
    driver.click("startButton");

    EXPECT_FLOAT_EQ(Quarnel::SoundManager::getInstance().getMusicVolume(), 30.f);
    ASSERT_TRUE(button("seat4"));
    EXPECT_EQ(button("seat4")->getText().toAnsiString(), "Seat 4\nCPU Hard");
    EXPECT_EQ(button("seat1")->getText().toAnsiString(), "Seat 1\nPerson");

    driver.click("playButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    auto playing = gameplay();
    EXPECT_EQ(Birdivane::NextMatch::getInstance().getCourseFile(), "courses/town.tmx");
    ASSERT_EQ(playing->getPlayers().size(), 4u);
    EXPECT_EQ(playing->getPlayers()[3]->seat, Birdivane::SeatChoice::ComputerHard);

    // Back in the menu, the town is still the chosen card and the seats stay as they were.
    driver.tapKey(sf::Keyboard::Escape);
    ASSERT_TRUE(driver.isCurrent("MenuState"));
    driver.click("startButton");
    EXPECT_EQ(button("seat4")->getText().toAnsiString(), "Seat 4\nCPU Hard");
    EXPECT_EQ(Birdivane::NextMatch::getInstance().getCourseChoice(), "courses/town.tmx");
}

TEST(SettingsAtStart, ADamagedFileIsToldOnTheMenusBanner)
{
    Quarnel::SettingsFile settings = loadedSettings("volume.master = loud\nvolume.music = 200\n");
    ASSERT_FALSE(settings.getDamage().empty());
    ScreenDriver driver(true, &settings);

    const std::string notice = menu()->getNotice();
    EXPECT_EQ(notice, settings.getDamage());
    EXPECT_NE(notice.find("settings.txt: line 1: "), std::string::npos) << notice;
    EXPECT_NE(notice.find("(and 1 more fault)"), std::string::npos) << notice;
    EXPECT_NE(notice.find("settings.txt.damaged"), std::string::npos) << notice;
}

// Names the file gives the seats are the names they play by; a name the game cannot show
// (too long, a control in it) falls back to none, told with its file and line.
TEST(SettingsAtStart, TheSeatsNamesOfTheFileArePlayedAndABrokenOneFallsBack)
{
    Quarnel::SettingsFile settings = loadedSettings("seat1.name = Zo\u00eb\nseat2.name = Maximilian the Great\n");
    const std::string damage = settings.getDamage();
    EXPECT_NE(damage.find("settings.txt: line 2: "), std::string::npos) << damage;
    EXPECT_NE(damage.find("seat2.name"), std::string::npos) << damage;
    EXPECT_NE(damage.find("16 characters"), std::string::npos) << damage;
    ScreenDriver driver(true, &settings);
    driver.click("startButton");
    driver.click("playButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    auto playing = gameplay();
    ASSERT_EQ(playing->getPlayers().size(), 4u);
    EXPECT_EQ(playing->getPlayers()[0]->shownName(), "Zo\u00eb");
    EXPECT_EQ(playing->getPlayers()[1]->shownName(), "Player 2");
    Birdivane::NextMatch::getInstance().setNames({});
}

} // namespace
