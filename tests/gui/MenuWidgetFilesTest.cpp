// The widget files the menus, the pause panel and the victory screen are built from: each
// loads, holds every widget the screens look up by name with the right kind, fits a
// 1920 x 1080 screen at every text size with every text inside its widget, and keeps its
// buttons apart, in every language the game ships. Each panel is also saved as a
// screenshot over a plain dark-green fill, at normal and the largest text size in each
// language, to be looked at.

#include "DisplayConnection.hpp"

#include "game/look/ReadingAids.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/panels/PanelTextSize.hpp"
#include "game/words/Language.hpp"
#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/Label.hpp"
#include "gui/Gui.hpp"
#include "gui/Slider.hpp"
#include "gui/WidgetFileError.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{

struct MenuFile
{
    std::string file;
    std::vector<std::string> buttons;
    std::vector<std::string> sliders;
};

const Birdivane::TextSize allSizes[] = {Birdivane::TextSize::Normal, Birdivane::TextSize::Large,
                                        Birdivane::TextSize::Larger};

// Every language the game ships, with the name screenshots carry ("" for English).
const std::pair<Birdivane::LanguageChoice, std::string> allLanguages[] = {
    {Birdivane::LanguageChoice::English, ""}, {Birdivane::LanguageChoice::German, "-de"},
    {Birdivane::LanguageChoice::Spanish, "-es"}};

// A label's or button's text: its size, the room it has and whether it fits there.
struct ShownText
{
    std::string text;
    unsigned size = 0;
    bool fits = true;
};

template <class Shown>
ShownText shownText(const Shown& widget)
{
    ShownText shown{widget.getText().toAnsiString(), widget.getTextSize(), true};
    const sf::Vector2f room = widget.getTextRoom();
    const auto lines = static_cast<float>(std::count(shown.text.begin(), shown.text.end(), '\n') + 1);
    shown.fits = widget.measureText(shown.size).x <= room.x + 0.5f && static_cast<float>(shown.size) * lines <= room.y + 0.5f;
    return shown;
}

// The text of a label or button; false for other widgets and for empty or derived ones.
bool textOf(const bgui::Widget& widget, ShownText& shown)
{
    if (const auto* label = dynamic_cast<const bgui::Label*>(&widget))
        shown = shownText(*label);
    else if (const auto* button = dynamic_cast<const bgui::Button*>(&widget))
        shown = shownText(*button);
    else
        return false;
    return !shown.text.empty() && shown.size > 0;
}

const std::vector<MenuFile> menuFiles = {
    {"MainMenu.txt", {"startButton", "optionsButton", "controlsButton", "creditsButton", "howToPlayButton", "exitButton"}, {}},
    {"HowToPlay.txt", {"howToPlayBack"}, {}},
    {"Options.txt", {"returnButton", "resetButton"}, {"Slider1", "Slider2", "Slider3", "Slider4"}},
    {"Credits.txt", {"returnButton2"}, {}},
    {"PlayerSelect.txt",
     {"button1", "button2", "button3", "button4", "returnButtonPS", "matchOptionsButton", "hostOnlineButton",
      "joinOnlineButton"},
     {}},
    {"HostOnline.txt", {"hostSeat1", "hostSeat2", "hostSeat3", "hostSeat4", "hostStartButton", "hostBackButton"}, {}},
    {"JoinOnline.txt",
     {"joinButton", "joinRecent1", "joinRecent2", "joinRecent3", "joinRecent4", "joinRecent5", "joinBackButton"},
     {}},
    {"MatchOptions.txt",
     {"lengthButton", "tourButton", "orderButton", "ballsButton", "hazardsButton", "power1Button", "power2Button",
      "power3Button", "power4Button", "matchOptionsBack"},
     {}},
    {"Controls.txt",
     {"pl1UP",       "pl1LEFT",     "pl1RIGHT",     "pl2UP",       "pl2LEFT",     "pl2RIGHT",     "pl3UP",
      "pl3LEFT",     "pl3RIGHT",    "pl4UP",        "pl4LEFT",     "pl4RIGHT",    "pl1PadUP",     "pl1PadLEFT",
      "pl1PadRIGHT", "pl2PadUP",    "pl2PadLEFT",   "pl2PadRIGHT", "pl3PadUP",    "pl3PadLEFT",   "pl3PadRIGHT",
      "pl4PadUP",    "pl4PadLEFT",  "pl4PadRIGHT",  "reset",       "return"},
     {}},
    {"Victory.txt", {"rematchButton", "menuButton"}, {}},
    {"Pause.txt", {"resumeButton", "restartButton", "leaveButton"}, {}},
};

// Every widget below a container, depth first.
void collect(const bgui::Container& container, std::vector<bgui::Widget::Ptr>& widgets)
{
    for (const auto& widget : container.getWidgets())
    {
        widgets.push_back(widget);
        if (const auto* inner = dynamic_cast<const bgui::Container*>(widget.get()))
            collect(*inner, widgets);
    }
}

sf::FloatRect screenRect(const bgui::Widget& widget)
{
    const sf::Vector2f position = widget.getAbsolutePosition();
    const sf::Vector2f size = widget.getSize();
    return {position.x, position.y, size.x, size.y};
}

// A 1920 x 1080 screen with the GUI on it, like the game's window.
class MenuWidgetFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guitest::keepDisplayOpen();
        ASSERT_TRUE(screen.create(1920, 1080));
        gui.setTarget(screen);
    }

    // Loads a file the way the screens do: into a whole-window group added to the root,
    // its texts at the text size.
    // in the language chosen.
    bgui::Group::Ptr load(const std::string& file, Birdivane::TextSize size = Birdivane::TextSize::Normal,
                          Birdivane::LanguageChoice language = Birdivane::LanguageChoice::English)
    {
        gui.removeAllWidgets();
        auto group = bgui::Group::create({"100%", "100%"});
        group->loadWidgetsFromFile("../assets/GUIs/" + file, true);
        Birdivane::Language::choose(language);
        Birdivane::translatePanelTexts(*group);
        Birdivane::ReadingAids aids;
        aids.textSize = size;
        Birdivane::PanelTextSize().adopt(*group, aids.textScale());
        gui.add(group, "");
        return group;
    }

    sf::RenderTexture screen;
    bgui::Gui gui;
};

TEST_F(MenuWidgetFiles, EveryFileHoldsTheWidgetsItsScreenNeedsAndFitsTheScreen)
{
    std::map<std::string, std::string> fileOfName;
    for (const auto& menu : menuFiles)
    {
        SCOPED_TRACE(menu.file);
        bgui::Group::Ptr group;
        try
        {
            group = load(menu.file);
        }
        catch (const bgui::WidgetFileError& error)
        {
            ADD_FAILURE() << error.what();
            continue;
        }

        for (const auto& name : menu.buttons)
            EXPECT_TRUE(gui.get<bgui::Button>(name)) << "button " << name;
        for (const auto& name : menu.sliders)
        {
            auto slider = gui.get<bgui::Slider>(name);
            ASSERT_TRUE(slider) << "slider " << name;
            EXPECT_EQ(slider->getMinimum(), 0.f) << name;
            EXPECT_EQ(slider->getMaximum(), 100.f) << name;
        }

        std::vector<bgui::Widget::Ptr> widgets;
        collect(*group, widgets);
        std::vector<bgui::Widget::Ptr> buttons;
        for (const auto& widget : widgets)
        {
            const sf::FloatRect rect = screenRect(*widget);
            EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.left + rect.width <= 1920 && rect.top + rect.height <= 1080)
                << widget->getName() << " lies off the 1920 x 1080 screen";
            if (!widget->getName().empty())
            {
                const auto [known, added] = fileOfName.emplace(widget->getName(), menu.file);
                EXPECT_TRUE(added) << "'" << widget->getName() << "' is also in " << known->second
                                   << "; the screens look names up through the whole root";
            }
            if (dynamic_cast<bgui::Button*>(widget.get()) || dynamic_cast<bgui::Slider*>(widget.get()))
                buttons.push_back(widget);
        }
        for (std::size_t a = 0; a < buttons.size(); ++a)
            for (std::size_t b = a + 1; b < buttons.size(); ++b)
                EXPECT_FALSE(screenRect(*buttons[a]).intersects(screenRect(*buttons[b])))
                    << buttons[a]->getName() << " overlaps " << buttons[b]->getName();
    }
}

// At every text size each panel stays inside the picture and each text inside its widget;
// at the largest size every text has grown by at least half of what was asked, so no
// text is left at its small size for want of room.
TEST_F(MenuWidgetFiles, EveryTextGrowsWithTheTextSizeAndStaysInsideItsWidget)
{
    for (const auto& [language, suffix] : allLanguages)
    for (const auto& menu : menuFiles)
    {
        std::map<std::string, unsigned> normalSizes;
        for (const Birdivane::TextSize size : allSizes)
        {
            Birdivane::ReadingAids aids;
            aids.textSize = size;
            SCOPED_TRACE(menu.file + " at text scale " + std::to_string(aids.textScale()) + " in language \"" +
                         suffix + "\"");
            std::vector<bgui::Widget::Ptr> widgets;
            collect(*load(menu.file, size, language), widgets);
            for (const auto& widget : widgets)
            {
                const sf::FloatRect rect = screenRect(*widget);
                EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.left + rect.width <= 1920 &&
                            rect.top + rect.height <= 1080)
                    << widget->getName() << " lies off the 1920 x 1080 screen";
                ShownText shown;
                if (!textOf(*widget, shown))
                    continue;
                const std::string key = widget->getName() + "|" + shown.text;
                EXPECT_TRUE(shown.fits) << key << " at " << shown.size << " overflows its widget";
                if (size == Birdivane::TextSize::Normal)
                {
                    normalSizes[key] = shown.size;
                }
                // A translation longer than the English the file was laid out for may
                // have shrunk to fit at every size; English must grow.
                else if (size == Birdivane::TextSize::Larger && language == Birdivane::LanguageChoice::English)
                {
                    EXPECT_GE(static_cast<float>(shown.size),
                              static_cast<float>(normalSizes[key]) * (1.f + (aids.textScale() - 1.f) * 0.5f))
                        << key << " grew from " << normalSizes[key] << " only to " << shown.size;
                }
            }
        }
    }
}

TEST_F(MenuWidgetFiles, MenuPanelsLeaveTheLogoCornerFree)
{
    // The menu draws its logo at (1664, 903.5) to the bottom right corner.
    const sf::FloatRect logo(1664.f, 903.5f, 256.f, 176.5f);
    for (const auto& menu : menuFiles)
    {
        if (menu.file == "Victory.txt")
            continue;
        SCOPED_TRACE(menu.file);
        std::vector<bgui::Widget::Ptr> widgets;
        collect(*load(menu.file), widgets);
        for (const auto& widget : widgets)
            EXPECT_FALSE(screenRect(*widget).intersects(logo)) << widget->getName();
    }
}

TEST_F(MenuWidgetFiles, TheControlsFormAGridOfPlayerRowsAndActionColumnsWithEachPadUnderItsKey)
{
    load("Controls.txt");
    const char* actions[] = {"UP", "LEFT", "RIGHT"};
    for (int player = 1; player <= 4; ++player)
        for (int action = 0; action < 3; ++action)
        {
            const std::string name = "pl" + std::to_string(player) + actions[action];
            const auto cell = gui.get(name);
            ASSERT_TRUE(cell) << name;
            const sf::Vector2f at = cell->getAbsolutePosition();
            if (action > 0)
            {
                const auto left = gui.get("pl" + std::to_string(player) + actions[action - 1]);
                EXPECT_EQ(at.y, left->getAbsolutePosition().y) << name << " sits in its player's row";
                EXPECT_GT(at.x, left->getAbsolutePosition().x) << name << " is right of the previous action";
            }
            if (player > 1)
            {
                const auto above = gui.get("pl" + std::to_string(player - 1) + actions[action]);
                EXPECT_EQ(at.x, above->getAbsolutePosition().x) << name << " sits in its action's column";
                EXPECT_GT(at.y, above->getAbsolutePosition().y) << name << " is below the previous player";
            }
            // The player's pad control sits right under the key, in the same column, above
            // the next player's row.
            const auto pad = gui.get("pl" + std::to_string(player) + "Pad" + actions[action]);
            ASSERT_TRUE(pad) << name;
            EXPECT_EQ(pad->getAbsolutePosition().x, at.x) << name;
            EXPECT_GT(pad->getAbsolutePosition().y, at.y + cell->getSize().y - 1.f) << name;
            EXPECT_LT(pad->getAbsolutePosition().y, at.y + cell->getSize().y + 20.f) << name;
        }
}

TEST_F(MenuWidgetFiles, TheVictoryButtonsStayBelowTheWinnersText)
{
    load("Victory.txt");
    for (const char* name : {"rematchButton", "menuButton"})
    {
        const auto button = gui.get(name);
        ASSERT_TRUE(button) << name;
        // The winners' lines are centred on the screen and reach about 200 pixels below its middle.
        EXPECT_GT(screenRect(*button).top, 540.f + 220.f) << name;
    }
}

TEST_F(MenuWidgetFiles, ScreenshotOfEachPanel)
{
    const std::filesystem::path folder = std::filesystem::path(BIRDIVANE_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    for (const auto& [language, suffix] : allLanguages)
    for (const auto& menu : menuFiles)
        for (const Birdivane::TextSize size : {Birdivane::TextSize::Normal, Birdivane::TextSize::Larger})
        {
            SCOPED_TRACE(menu.file + suffix);
            load(menu.file, size, language);
            screen.clear(sf::Color(34, 80, 38));
            gui.draw();
            screen.display();
            const std::string name = "menu-" + std::filesystem::path(menu.file).stem().string() +
                                     suffix + (size == Birdivane::TextSize::Larger ? "-larger" : "") + ".png";
            EXPECT_TRUE(screen.getTexture().copyToImage().saveToFile((folder / name).string()));
        }
}

}
