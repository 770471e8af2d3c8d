// Widget files that are well formed: every value form, nesting, shared renderers,
// comments, percentages and sums. Each case loads a text and checks what it built.

#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/Label.hpp"
#include "gui/Panel.hpp"
#include "gui/Picture.hpp"
#include "gui/Slider.hpp"
#include "gui/TextField.hpp"
#include "gui/WidgetFileError.hpp"

#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// Drives the widget file loader with a table of texts and looks at the widgets each one built.
// LoadsEveryWellFormedFile loads each entry into a fresh group that fills a 1000 x 500 parent,
// then hands that group to the entry's check, so the expected pixels rest on those two sizes. The
// two later tests load small texts directly, to show what the replace flag does to widgets already
// present and what a lookup by name and kind returns.
struct GoodFile
{
    // Goes into SCOPED_TRACE, so a failure inside the shared loop names the case it came from.
    const char* what;
    const char* text;
    // Runs only when the load threw nothing. An ASSERT inside it returns from this function alone,
    // so the loop still reaches the remaining entries.
    std::function<void(bgui::Group&)> check;
};

// Reads a colour through the renderer of a named widget. The widget must exist, as the lookup
// result is used at once.
sf::Color colorOf(bgui::Group& group, const std::string& name, const std::string& key = "BackgroundColor")
{
    // The fallback differs from each colour expected below, so a key that was never set shows up
    // as a mismatch: rgb(1, 2, 3) gives alpha 255, the fallback has alpha 4.
    return group.get(name)->getRenderer()->getColor(key, sf::Color(1, 2, 3, 4));
}

const GoodFile goodFiles[] = {
    {"a button with the common properties",
     R"(Button.play { Position = (810, 400); Size = (300, 80); Text = "Play"; TextSize = 40; })",
     [](bgui::Group& g) {
         auto button = g.get<bgui::Button>("play");
         ASSERT_TRUE(button);
         EXPECT_EQ(button->getText(), "Play");
         EXPECT_EQ(button->getTextSize(), 40u);
         EXPECT_EQ(button->getPosition(), sf::Vector2f(810, 400));
         EXPECT_EQ(button->getSize(), sf::Vector2f(300, 80));
     }},
    {"a text field with its length, starting text cut to it, and text size",
     R"(TextField.address { Size = (400, 50); MaximumLength = 5; Text = "localhost"; TextSize = 30; })",
     [](bgui::Group& g) {
         auto field = g.get<bgui::TextField>("address");
         ASSERT_TRUE(field);
         EXPECT_EQ(field->getMaximumLength(), 5u);
         // MaximumLength is 5, so the nine letters of "localhost" keep their first five.
         EXPECT_EQ(field->getText(), "local");
         EXPECT_EQ(field->getTextSize(), 30u);
         EXPECT_TRUE(field->isFocusable());
     }},
    {"percentages and sums resolve against the parent (1000 x 500 here)",
     R"(Label.l { Position = (50% - 150, 10%); Size = (100% - 20, 25% + 5); })",
     [](bgui::Group& g) {
         auto label = g.get<bgui::Label>("l");
         // Across, 50% of 1000 is 500, less 150 gives 350; down, 10% of 500 is 50.
         EXPECT_EQ(label->getPosition(), sf::Vector2f(350, 50));
         // 1000 - 20 = 980 wide, and 25% of 500 is 125, plus 5 gives 130 high.
         EXPECT_EQ(label->getSize(), sf::Vector2f(980, 130));
     }},
    {"negative and fractional numbers",
     R"(Button.b { Position = (-10, 2.5); Size = (0.5, 1e2); })",
     [](bgui::Group& g) {
         auto button = g.get("b");
         // Reads the pixel part of the layout itself, so the number is compared as parsed; 1e2
         // below must come out as 100.
         EXPECT_FLOAT_EQ(button->getPositionLayout().x.getPixels(), -10.f);
         EXPECT_FLOAT_EQ(button->getPositionLayout().y.getPixels(), 2.5f);
         EXPECT_FLOAT_EQ(button->getSizeLayout().y.getPixels(), 100.f);
     }},
    {"string escapes and UTF-8 text",
     "Label.l { Text = \"say \\\"fore\\\"\\\\ \\n\\tgr\xC3\xBCn\"; }",
     [](bgui::Group& g) {
         const sf::String text = g.get<bgui::Label>("l")->getText();
         EXPECT_EQ(text, sf::String(L"say \"fore\"\\ \n\tgr\u00FCn"));
     }},
    {"bare words: booleans and alignments, any letter case",
     R"(Label.l { Visible = FALSE; HorizontalAlignment = center; VerticalAlignment = Bottom; }
        Button.b { Visible = true; })",
     [](bgui::Group& g) {
         auto label = g.get<bgui::Label>("l");
         EXPECT_FALSE(label->isVisible());
         EXPECT_EQ(label->getHorizontalAlignment(), bgui::HorizontalAlignment::Center);
         EXPECT_EQ(label->getVerticalAlignment(), bgui::VerticalAlignment::Bottom);
         EXPECT_TRUE(g.get("b")->isVisible());
     }},
    {"every colour form",
     R"(Button.a { Renderer { BackgroundColor = #2E7D32; } }
        Button.b { Renderer { BackgroundColor = #2E7D3280; } }
        Button.c { Renderer { BackgroundColor = #F0a; } }
        Button.d { Renderer { BackgroundColor = rgb(1, 2, 3); } }
        Button.e { Renderer { BackgroundColor = rgba(10, 20, 30, 40); } }
        Button.f { Renderer { BackgroundColor = Yellow; } }
        Button.g { Renderer { BackgroundColor = transparent; } })",
     [](bgui::Group& g) {
         // Six digits carry no alpha, and the expected sf::Color defaults to 255, so the loader
         // has to fill in full opacity.
         EXPECT_EQ(colorOf(g, "a"), sf::Color(0x2E, 0x7D, 0x32));
         EXPECT_EQ(colorOf(g, "b"), sf::Color(0x2E, 0x7D, 0x32, 0x80));
         // Each digit of the short form is doubled: F, 0, a become FF, 00, AA.
         EXPECT_EQ(colorOf(g, "c"), sf::Color(0xFF, 0x00, 0xAA));
         EXPECT_EQ(colorOf(g, "d"), sf::Color(1, 2, 3));
         EXPECT_EQ(colorOf(g, "e"), sf::Color(10, 20, 30, 40));
         EXPECT_EQ(colorOf(g, "f"), sf::Color::Yellow);
         EXPECT_EQ(colorOf(g, "g"), sf::Color::Transparent);
     }},
    {"a shared renderer is one object for every widget using it, even before its definition",
     R"(Button.early { Renderer = &wood; }
        Renderer.wood { BackgroundColor = #8D6E63; Borders = (3, 3, 3, 3); }
        Button.late { Renderer = &wood; })",
     [](bgui::Group& g) {
         // Compares the renderer pointers, not their contents. "early" names &wood before
         // Renderer.wood appears, so the reference has to be settled once the definition is known.
         EXPECT_EQ(g.get("early")->getRenderer(), g.get("late")->getRenderer());
         EXPECT_EQ(colorOf(g, "late"), sf::Color(0x8D, 0x6E, 0x63));
         EXPECT_EQ(g.get("late")->getRenderer()->getBorders("Borders", {}), bgui::Borders(3.f));
     }},
    {"a widget's own block refines a shared look without changing it for the others",
     R"(Renderer.1 { BackgroundColor = white; TextColor = black; }
        Button.plain { Renderer = &1; }
        Button.special { Renderer = &1; Renderer { TextColor = red; } })",
     [](bgui::Group& g) {
         // "special" must own a separate renderer: red replaces its text colour, the white
         // background carries over, and "plain" keeps the black text of the shared one.
         EXPECT_NE(g.get("plain")->getRenderer(), g.get("special")->getRenderer());
         EXPECT_EQ(colorOf(g, "special", "TextColor"), sf::Color::Red);
         EXPECT_EQ(colorOf(g, "special"), sf::Color::White);
         EXPECT_EQ(colorOf(g, "plain", "TextColor"), sf::Color::Black);
     }},
    {"line and block comments anywhere, including inside lists",
     "// heading\n/* a block\n   comment */ Button.b /* after the name */ {\n"
     "  Size = (/* w */ 10, // h on the next line\n 20); // trailing\n"
     "  Text = \"// not a comment\"; }\n// last line without newline",
     [](bgui::Group& g) {
         EXPECT_EQ(g.get("b")->getSize(), sf::Vector2f(10, 20));
         // Two slashes within quotes are text, so skipping comments must not reach into strings.
         EXPECT_EQ(g.get<bgui::Button>("b")->getText(), "// not a comment");
     }},
    {"containers nest and positions add up",
     R"(Panel.outer { Position = (100, 50); Size = (400, 300);
            Group.middle { Position = (10, 10); Size = (50%, 50%);
                Button.inner { Position = (100% - 30, 5); Size = (30, 30); } } })",
     [](bgui::Group& g) {
         auto inner = g.get<bgui::Button>("inner");
         ASSERT_TRUE(inner);
         ASSERT_TRUE(g.get<bgui::Group>("middle"));
         // The lookup on the outer group reaches "inner" two levels down, yet its parent must be
         // the group that directly encloses it.
         EXPECT_EQ(inner->getParent(), g.get("middle").get());
         EXPECT_EQ(g.get("middle")->getSize(), sf::Vector2f(200, 150));
         // Percentages use the direct parent: "middle" is half of 400, so 200 wide, and 200 - 30 =
         // 170.
         EXPECT_EQ(inner->getPosition(), sf::Vector2f(170, 5));
         // Adds up the offsets of all three levels: 100 + 10 + 170 = 280 across and 50 + 10 + 5 =
         // 65 down.
         EXPECT_EQ(inner->getAbsolutePosition(), sf::Vector2f(280, 65));
     }},
    {"slider values apply in a sensible order whatever the file's order",
     R"(Slider.s { Value = 40; Step = 5; Maximum = 100; Minimum = 10; })",
     [](bgui::Group& g) {
         // Value stands first in the text, ahead of the range that admits it. It must still end at
         // 40, which lies between 10 and 100, six steps of 5 above the minimum.
         auto slider = g.get<bgui::Slider>("s");
         EXPECT_FLOAT_EQ(slider->getMinimum(), 10.f);
         EXPECT_FLOAT_EQ(slider->getMaximum(), 100.f);
         EXPECT_FLOAT_EQ(slider->getStep(), 5.f);
         EXPECT_FLOAT_EQ(slider->getValue(), 40.f);
     }},
    {"border widths as one number, a pair or four sides",
     R"(Panel.a { Renderer { Borders = 4; } } Panel.b { Renderer { Borders = (1, 2); } }
        Panel.c { Renderer { Borders = (1, 2, 3, 4); Padding = (5); } })",
     [](bgui::Group& g) {
         EXPECT_EQ(g.get("a")->getRenderer()->getBorders("Borders", {}), bgui::Borders(4.f));
         EXPECT_EQ(g.get("b")->getRenderer()->getBorders("Borders", {}), bgui::Borders(1.f, 2.f));
         EXPECT_EQ(g.get("c")->getRenderer()->getBorders("Borders", {}), bgui::Borders(1.f, 2.f, 3.f, 4.f));
         // A list with a single number counts as that number for all four sides.
         EXPECT_EQ(g.get("c")->getRenderer()->getBorders("Padding", {}), bgui::Borders(5.f));
     }},
    {"text style words, numbers of the look",
     R"(Label.l { Renderer { TextStyle = (Bold, Italic); RoundedBorderRadius = 12; TextOutlineThickness = 2; Opacity = 0.5; } })",
     [](bgui::Group& g) {
         const auto& look = *g.get("l")->getRenderer();
         // Style words combine as bit flags held in one number: Bold is 1 and Italic is 2, giving
         // 3.
         EXPECT_EQ(look.getNumber("TextStyle", 0.f), float(sf::Text::Bold | sf::Text::Italic));
         EXPECT_EQ(look.getNumber("RoundedBorderRadius", 0.f), 12.f);
         // The fallback of 1 differs from the 0.5 in the text, so a dropped key cannot pass.
         EXPECT_EQ(look.getNumber("Opacity", 1.f), 0.5f);
     }},
    {"unknown properties, unknown look keys and properties of other kinds are skipped",
     R"(Button.b { Tooltip = "later"; Slope = (1, 2); Minimum = 3; Renderer { Sparkle = 5; ShadowOffset = (1, 1); } }
        Slider.s { Text = "not for sliders"; })",
     [](bgui::Group& g) {
         // Reaching this point is the main result, as an exception from the load would have
         // skipped the check.
         EXPECT_TRUE(g.get<bgui::Button>("b"));
         EXPECT_TRUE(g.get<bgui::Slider>("s"));
     }},
    {"unnamed widgets, quoted names, and names starting with digits",
     R"(Label { Text = "anonymous"; } Button."two words" { } Picture.1st { })",
     [](bgui::Group& g) {
         // Asserted, since the next line indexes the first widget.
         ASSERT_EQ(g.getWidgets().size(), 3u);
         EXPECT_EQ(g.getWidgets()[0]->getName(), "");
         EXPECT_TRUE(g.get<bgui::Button>("two words"));
         EXPECT_TRUE(g.get<bgui::Picture>("1st"));
     }},
    {"an empty file and a file of comments load nothing", "  // nothing here\n/* at all */\n",
     [](bgui::Group& g) { EXPECT_TRUE(g.getWidgets().empty()); }},
    {"a byte-order mark and Windows line ends",
     "\xEF\xBB\xBF" "Button.b {\r\n  Text = \"ok\";\r\n}\r\n",
     [](bgui::Group& g) { EXPECT_EQ(g.get<bgui::Button>("b")->getText(), "ok"); }},
};

TEST(WidgetFileReader, LoadsEveryWellFormedFile)
{
    for (const auto& file : goodFiles)
    {
        SCOPED_TRACE(file.what);
        // The parent has a fixed size and the loaded group takes 100% of it, which gives
        // percentages in the texts known pixel values.
        auto root = bgui::Group::create({1000, 500});
        auto group = bgui::Group::create({"100%", "100%"});
        root->add(group);
        try
        {
            group->loadWidgetsFromString(file.text, "good.txt");
        }
        catch (const bgui::WidgetFileError& error)
        {
            ADD_FAILURE() << error.what();
            // Skips the check after a failed load, because checks use widgets that may not have
            // been built; the next file still runs.
            continue;
        }
        file.check(*group);
    }
}

TEST(WidgetFileReader, ReplacesOrKeepsExistingWidgetsAsAsked)
{
    auto group = bgui::Group::create();
    group->add(bgui::Button::create(), "old");
    // With false the new widgets join those already in the group.
    group->loadWidgetsFromString("Button.new1 { }", "a.txt", false);
    EXPECT_TRUE(group->get("old"));
    EXPECT_TRUE(group->get("new1"));

    // With true the group is emptied of earlier widgets, both the one added by hand and the one
    // from the previous load.
    group->loadWidgetsFromString("Button.new2 { }", "b.txt", true);
    EXPECT_FALSE(group->get("old"));
    EXPECT_FALSE(group->get("new1"));
    EXPECT_TRUE(group->get("new2"));
}

TEST(WidgetFileReader, FindsWidgetsByNameAndKind)
{
    auto group = bgui::Group::create();
    group->loadWidgetsFromString("Panel.p { Button.deep { } } Slider.s { }", "k.txt");
    EXPECT_TRUE(group->get<bgui::Button>("deep"));
    // "deep" exists but is a Button, so asking for it as a Slider gives an empty pointer, just
    // like an unknown name.
    EXPECT_FALSE(group->get<bgui::Slider>("deep")) << "a typed lookup of another kind is empty";
    EXPECT_FALSE(group->get("nowhere"));
    EXPECT_FALSE(group->get<bgui::Button>("nowhere"));
}

}
