// Widget files that are malformed or cannot be read: each gives one clear line naming
// the file, the line and what was expected, and loads nothing of the file.

#include "DisplayConnection.hpp"

#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/Panel.hpp"
#include "gui/Picture.hpp"
#include "gui/WidgetFileLoader.hpp"
#include "gui/WidgetFileError.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace
{

// One malformed widget file and the error it has to give. The loop below loads each text into a
// group of its own and compares the message with the file name, line and reason put together.
struct BadFile
{
    // A std::string rather than a plain literal, because one case contains a NUL byte and has to
    // give its length, 13, to keep the bytes after it.
    std::string text;
    // Lines count from 1. What is reported is not always where the fault shows up: an unterminated
    // string or comment is reported where it opens, a missing '}' where the text ends.
    int line;
    const char* reason; // the start of the expected reason
};

const BadFile badFiles[] = {
    // Braces, '=' and ';'
    {"Button.b {\n  Size = (1, 2)\n  Text = \"x\";\n}", 2, "expected ';' after the value of 'Size'"},
    {"Button.b {\n  Text \"x\";\n}", 2, "expected '=' after 'Text'"},
    {"Panel.p {\n  Button.b {\n  }\n", 4, "expected '}' to close 'Panel.p' opened on line 1"},
    {"Button.b { }\n}", 2, "unexpected '}': no block is open"},
    {"Button.b\n  Text = \"x\";", 2, "expected '{' after 'Button.b', found 'T'"},
    {"Button. { }", 1, "expected a name after 'Button.'"},
    {"Text = \"floating\";", 1, "property 'Text' stands outside any block"},
    {"Button.b { 12 = 3; }", 1, "expected a property or a block inside 'Button.b', found '1'"},
    {"@Button.b { }", 1, "expected a widget block such as 'Button.name { ... }', found '@'"},
    {"Button.b { Size = ; }", 1, "expected a value for 'Size', found ';'"},
    {"Button.b { Size = (1, 2; }", 1, "expected ',' or ')' in the list of 'Size' opened on line 1"},
    {"Button.b { Size = (); }", 1, "expected a value for 'Size', found ')'"},
    // Kinds and structure
    {"Buton.b { }", 1, "unknown widget type 'Buton' (expected Button, Slider, TextField, Label, Picture, Panel, Group or Renderer)"},
    {"Button.b {\n  Label.inside { }\n}", 2, "a Button cannot hold other widgets ('Label.inside')"},
    {"Button.a { }\nPanel.p { Button.a { } }", 2, "widget name 'a' is used twice (first on line 1)"},
    {"Renderer { TextColor = red; }", 1, "a shared renderer needs an id, as in 'Renderer.1 { ... }'"},
    {"Renderer.1 { }\n\nRenderer.1 { }", 3, "renderer 'Renderer.1' is defined twice (first on line 1)"},
    {"Button.b {\n Renderer = &2;\n}", 2, "renderer '&2' is not defined"},
    {"Button.b { Renderer = 2; }", 1, "expected '&id' for 'Renderer'"},
    {"Button.b {\n Renderer.1 { }\n}", 2, "'Renderer.1' must stand at the top level of the file"},
    {"Renderer.1 {\n Button.b { }\n}", 2, "a renderer holds only properties, not the block 'Button.b'"},
    // Strings, comments, encoding
    {"Button.b {\n Text = \"open;\n}", 2, "unterminated string: a '\"' is missing"},
    {"Button.b { Text = \"bad \\q escape\"; }", 1, "unknown escape '\\q' in a string"},
    {"Button.b { }\n/* never closed\n", 2, "unterminated comment: '/*' has no closing '*/'"},
    {"Button.b {\n Text = \"gr\xFCn\";\n}", 2, "the text is not valid UTF-8"},
    {std::string("Button.b {\n\0}", 13), 2, "unexpected NUL byte"},
    // Numbers
    {"Button.b {\n\n TextSize = 4x0;\n}", 3, "bad number '4x0' for 'TextSize' (expected '+' or '-' between terms)"},
    {"Slider.s { Maximum = 1e99; }", 1, "bad number '1e99' for 'Maximum' (number too large)"},
    {"Slider.s { Value = inf; }", 1, "expected a number for 'Value', found inf"},
    {"Slider.s { Value = 50%; }", 1, "expected a number for 'Value', found 50%"},
    {"Slider.s { Minimum = 10; Maximum = 5; }", 1, "'Maximum' is below 'Minimum'"},
    {"Slider.s { Step = -1; }", 1, "expected a step of 0 or more for 'Step'"},
    {"TextField.t { MaximumLength = 0; }", 1, "expected a whole number from 1 to 1000 for 'MaximumLength'"},
    {"TextField.t { MaximumLength = 2.5; }", 1, "expected a whole number from 1 to 1000 for 'MaximumLength'"},
    {"Button.b { TextSize = 0; }", 1, "expected a whole number from 1 to 512 for 'TextSize', found 0"},
    {"Button.b { TextSize = 12.5; }", 1, "expected a whole number from 1 to 512 for 'TextSize'"},
    {"Button.b { Position = (1, 2, 3); }", 1, "expected (x, y) for 'Position', found (1, 2, 3)"},
    {"Button.b { Size = 300; }", 1, "expected (width, height) for 'Size', found 300"},
    {"Panel.p { Renderer { Borders = (1, 2, 3); } }", 1, "expected a width or (left, top, right, bottom) of 0 or more"},
    {"Panel.p { Renderer { Opacity = 2; } }", 1, "expected a number from 0 to 1 for 'Opacity'"},
    {"Label.l { Renderer { TextOutlineThickness = 1e6; } }", 1, "expected a number from 0 to 50 for 'TextOutlineThickness'"},
    // Colours
    {"Button.b { Renderer { BackgroundColor = #12345; } }", 1, "bad colour '#12345' for 'BackgroundColor' (expected #RGB, #RRGGBB or #RRGGBBAA)"},
    {"Button.b { Renderer { BackgroundColor = #12G; } }", 1, "bad colour '#12G'"},
    {"Button.b {\n Renderer {\n  TextColor = purple;\n }\n}", 3, "bad colour purple for 'TextColor' (expected #RRGGBB"},
    {"Button.b { Renderer { TextColor = rgb(300, 0, 0); } }", 1, "bad colour rgb(300, 0, 0)"},
    {"Button.b { Renderer { TextColor = rgb(1, 2); } }", 1, "bad colour rgb(1, 2)"},
    {"Button.b { Renderer { TextColor = \"#FFFFFF\"; } }", 1, "bad colour \"#FFFFFF\""},
    // Words and texts
    {"Button.b { Text = Play; }", 1, "expected a quoted text for 'Text', found Play"},
    {"Button.b { Visible = maybe; }", 1, "expected true or false for 'Visible', found maybe"},
    {"Label.l { HorizontalAlignment = Middle; }", 1, "expected Left, Center or Right for 'HorizontalAlignment'"},
    {"Label.l { Renderer { TextStyle = Heavy; } }", 1, "expected Regular, Bold, Italic, Underlined or StrikeThrough"},
    {"Picture.p { Renderer { Texture = 12; } }", 1, "expected a quoted file name for 'Texture', found 12"},
    {"Button.b { Renderer = &; }", 1, "expected a renderer id after '&' in 'Renderer'"},
};

TEST(WidgetFileErrors, EachFaultNamesFileLineAndWhatWasExpected)
{
    for (const auto& bad : badFiles)
    {
        const std::string& text = bad.text;
        // All cases run in one test, so a failure inside the loop also prints the text that caused
        // it.
        SCOPED_TRACE(text);
        auto group = bgui::Group::create();
        // A widget that is there beforehand tells a load that adds nothing from one that empties
        // the group before it fails.
        group->add(bgui::Button::create(), "before");
        try
        {
            group->loadWidgetsFromString(text, "../assets/GUIs/Bad.txt");
            // ADD_FAILURE records the failure and goes on, where FAIL would leave the test and
            // skip the remaining files.
            ADD_FAILURE() << "no error for this file";
        }
        catch (const bgui::WidgetFileError& error)
        {
            // The message has the form file:line: reason, for example "../assets/GUIs/Bad.txt:2:
            // expected ';' after the value of 'Size'".
            const std::string expectedStart = "../assets/GUIs/Bad.txt:" + std::to_string(bad.line) + ": " + bad.reason;
            // Only as much of the message is compared as the table gives, so a case may leave out
            // the rest of a long reason.
            EXPECT_EQ(std::string(error.what()).substr(0, expectedStart.size()), expectedStart) << "got: " << error.what();
            EXPECT_EQ(error.getFile(), "../assets/GUIs/Bad.txt");
            EXPECT_EQ(error.getLine(), bad.line);
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << "one line only";
        }
        // Nothing of a bad file is loaded; what was there stays.
        ASSERT_EQ(group->getWidgets().size(), 1u);
        // Together with the count of 1, the name shows that the widget left is the old one and not
        // one from the file.
        EXPECT_TRUE(group->get("before"));
    }
}

TEST(WidgetFileErrors, DeepNestingIsRefusedNotOverflowed)
{
    std::string text;
    // Every group opens on a line of its own and none is closed, so the line number equals the
    // depth. The depth has to be refused on the way in, before the missing '}' at the end of the
    // text could be noticed.
    for (int i = 0; i < 200; ++i)
        text += "Group {\n";
    auto group = bgui::Group::create();
    try
    {
        group->loadWidgetsFromString(text, "deep.txt");
        FAIL() << "no error";
    }
    catch (const bgui::WidgetFileError& error)
    {
        EXPECT_EQ(error.getReason(), "blocks are nested too deeply");
        EXPECT_EQ(error.getLine(), 33);
    }
    // Parentheses in a value nest as well, so they too have to end in an error and not in an
    // exhausted stack. Only the type of the error is checked here.
    EXPECT_THROW(group->loadWidgetsFromString("Button.b { Size = " + std::string(500, '(') + "; }", "deep.txt"),
                 bgui::WidgetFileError);
}

class WidgetFileOnDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder bears the name of the running test, which GoogleTest already knows during
        // SetUp. The suite is not part of the path, so a test elsewhere that uses the same parent
        // folder needs a different name.
        folder = std::filesystem::path(BIRDIVANE_BUILD_DIR) / "gui-test-files" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Nothing is removed after a test, so its files can still be looked at. They have to go
        // before the next run, because mkfifo fails on a pipe that already exists.
        std::filesystem::remove_all(folder);
        // This creates the test's own folder along with the pictures folder inside it.
        std::filesystem::create_directories(folder / "pictures");
    }

    std::string write(const std::string& name, const std::string& text) const
    {
        const auto path = folder / name;
        // The stream lives only for this statement and is closed at its end, so the loader finds
        // the whole text on disk.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path folder;
};

TEST_F(WidgetFileOnDisk, AMissingOrUnreadableFileIsReportedWithItsName)
{
    auto group = bgui::Group::create();
    const std::string missing = (folder / "Missing.txt").string();
    try
    {
        group->loadWidgetsFromFile(missing);
        FAIL() << "no error";
    }
    catch (const bgui::WidgetFileError& error)
    {
        // The fault concerns the whole file, so the message has no line number between the name
        // and the reason, and getLine() gives 0.
        EXPECT_EQ(std::string(error.what()), missing + ": cannot be opened (No such file or directory)");
        EXPECT_EQ(error.getLine(), 0);
    }
    // Linux lets a folder be opened for reading, so a successful open alone does not show that
    // there is a file to read.
    EXPECT_THROW(group->loadWidgetsFromFile(folder.string()), bgui::WidgetFileError) << "a folder is not a widget file";
    // A pipe is refused at once, never waited on.
    const std::string pipe = (folder / "Pipe.txt").string();
    // No one ever opens this pipe for writing, so a blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(group->loadWidgetsFromFile(pipe), bgui::WidgetFileError) << "a pipe is not a widget file";
}

TEST_F(WidgetFileOnDisk, AFaultInAFileOnDiskNamesThatFile)
{
    const std::string path = write("Options.txt", "Button.b {\n  Size = (1, 2)\n}\n");
    auto group = bgui::Group::create();
    try
    {
        group->loadWidgetsFromFile(path);
        FAIL() << "no error";
    }
    catch (const bgui::WidgetFileError& error)
    {
        EXPECT_EQ(std::string(error.what()), path + ":2: expected ';' after the value of 'Size'");
    }
}

TEST_F(WidgetFileOnDisk, PicturesAreFoundBesideTheFileAndAMissingOneIsReportedAndDrawnEmpty)
{
    guitest::keepDisplayOpen();
    sf::Image image;
    // The two sides differ, so a size with width and height swapped would be noticed.
    image.create(12, 8, sf::Color::Red);
    ASSERT_TRUE(image.saveToFile((folder / "pictures" / "flag.png").string()));
    const std::string path = write("Menu.txt", "Picture.flag {\n  Renderer { Texture = \"pictures/flag.png\"; }\n}\n"
                                               "Picture.lost {\n  Renderer { Texture = \"pictures/lost.png\"; }\n}\n");

    std::ostringstream messages;
    // SFML reports through the one global stream sf::err(), so its buffer is swapped for the time
    // of the load to catch the messages.
    std::streambuf* previous = sf::err().rdbuf(messages.rdbuf());
    auto group = bgui::Group::create();
    // A picture that cannot be loaded is no fault of the widget file: the load goes through, and
    // the problem is only reported.
    group->loadWidgetsFromFile(path);
    // The old buffer goes back before the local stream is destroyed, otherwise later messages
    // would be written to a buffer that no longer exists.
    sf::err().rdbuf(previous);

    auto flag = group->get<bgui::Picture>("flag");
    // This has to be an ASSERT, since the next line uses the pointer and a failed EXPECT would
    // carry on to it.
    ASSERT_TRUE(flag && flag->getTexture());
    EXPECT_EQ(flag->getSize(), sf::Vector2f(12, 8)) << "a picture without a size takes its texture's";
    auto lost = group->get<bgui::Picture>("lost");
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->getTexture());
    // The text stops at the opening bracket, so the cause given inside it is left open.
    EXPECT_NE(messages.str().find(path + ":5: cannot load picture 'pictures/lost.png' ("), std::string::npos)
        << messages.str();
    EXPECT_NE(messages.str().find("; it is drawn empty"), std::string::npos) << messages.str();
}

// A picture named by a widget file is outside input too: a pipe would leave the window
// black for good, and a picture of 16384 px would cost gigabytes to decode. Both are
// refused before a pixel is read, with the file and the rule named.
TEST_F(WidgetFileOnDisk, APipeOrAnOversizedPictureIsRefusedUnreadWithTheRuleNamed)
{
    guitest::keepDisplayOpen();
    ASSERT_EQ(mkfifo((folder / "pictures" / "pipe.png").c_str(), 0600), 0);
    // Only the header: the size it declares is refused before decoding would begin.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0", 29);
    // The string was built with its length because it contains NUL bytes, and binary mode writes
    // them as they are.
    std::ofstream((folder / "pictures" / "huge.png").string(), std::ios::binary) << png;
    // Both pictures are in one file, so this also shows that refusing the first does not keep the
    // second from being examined.
    const std::string path = write("Menu.txt", "Picture.pipe {\n  Renderer { Texture = \"pictures/pipe.png\"; }\n}\n"
                                               "Picture.huge {\n  Renderer { Texture = \"pictures/huge.png\"; }\n}\n");
    std::ostringstream messages;
    std::streambuf* previous = sf::err().rdbuf(messages.rdbuf());
    auto group = bgui::Group::create();
    group->loadWidgetsFromFile(path);
    sf::err().rdbuf(previous);

    // The widgets themselves are there and can be looked up by name; only their textures are
    // missing.
    EXPECT_FALSE(group->get<bgui::Picture>("pipe")->getTexture());
    EXPECT_FALSE(group->get<bgui::Picture>("huge")->getTexture());
    EXPECT_NE(messages.str().find("pipe.png: is not a regular file"), std::string::npos) << messages.str();
    // The message gives both the declared size and the limit for each side, so whoever made the
    // picture can see how far to shrink it.
    EXPECT_NE(messages.str().find("the picture is 16384 x 16384 pixels, more than the 8192 x 8192"), std::string::npos)
        << messages.str();
}

TEST_F(WidgetFileOnDisk, TheNumberOfWidgetsIsBoundedAndTheWidgetOverTheBoundIsNamed)
{
    // Widgets nested in a panel count as well as those at the top level; renderer blocks
    // are looks, not widgets, and do not count. Each widget stands on a line of its own.
    const auto fileOf = [](int widgets) {
        // The panel is the first widget, so the loop adds one button fewer than asked for:
        // fileOf(3) gives the panel, b1 and b2. Every button brings a renderer block, so a count
        // that took in those blocks would refuse the file that is exactly at the bound.
        std::string text = "Renderer.1 { TextColor = red; }\nPanel.p {\n";
        for (int i = 1; i < widgets; ++i)
            text += "  Button.b" + std::to_string(i) + " { Renderer { TextColor = blue; } }\n";
        return text + "}\n";
    };
    const std::string bound = std::to_string(bgui::WidgetFileLoader::maximumWidgets);

    auto group = bgui::Group::create();
    // Exactly the maximum is still accepted. The panel uses up one of the widgets, which leaves
    // maximumWidgets - 1 inside it.
    group->loadWidgetsFromFile(write("AtTheBound.txt", fileOf(bgui::WidgetFileLoader::maximumWidgets)));
    ASSERT_TRUE(group->get<bgui::Panel>("p"));
    EXPECT_EQ(group->get<bgui::Panel>("p")->getWidgets().size(), bgui::WidgetFileLoader::maximumWidgets - 1);

    const std::string path = write("OverTheBound.txt", fileOf(bgui::WidgetFileLoader::maximumWidgets + 1));
    // A new group, so that the check for emptiness at the end is not disturbed by the widgets of
    // the first load.
    auto other = bgui::Group::create();
    try
    {
        other->loadWidgetsFromFile(path);
        FAIL() << "no error";
    }
    catch (const bgui::WidgetFileError& error)
    {
        // The panel is widget 1 on line 2, so the widget over the bound stands on line bound + 2.
        EXPECT_EQ(std::string(error.what()),
                  path + ":" + std::to_string(bgui::WidgetFileLoader::maximumWidgets + 2) + ": 'Button.b" + bound +
                      "' is one widget too many: a widget file holds at most " + bound + " widgets");
    }
    // The fault comes only at the last widget, after as many as the bound allows were read, and
    // still none of those may reach the group.
    EXPECT_TRUE(other->getWidgets().empty());
}

}
