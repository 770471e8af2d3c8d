// What the widgets put on screen, read back from an off-screen render texture: state
// colours, hidden widgets, translucent panels, centred captions, textured buttons, and a
// demonstration screenshot of every widget kind.

#include "DisplayConnection.hpp"
#include "MouseEvents.hpp"

#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/Gui.hpp"
#include "gui/Panel.hpp"
#include "gui/Slider.hpp"
#include "gui/TextBlock.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

using namespace guitest;

// An off-screen 400 x 240 target with a GUI on it, cleared to black before each frame.
class GuiDrawing : public ::testing::Test
{
protected:
    // The shared context comes before the first render texture, and the target must exist before
    // the GUI is set on it. If creation fails, the ASSERT stops the test before its body runs.
    void SetUp() override
    {
        keepDisplayOpen();
        ASSERT_TRUE(target.create(400, 240));
        gui.setTarget(target);
    }

    // Draws one whole frame and returns a copy of its pixels, so an image kept by a test does not
    // change when later frames are drawn. The call to display() has to come before the read,
    // because SFML updates the texture's contents there.
    sf::Image frame()
    {
        target.clear(sf::Color::Black);
        gui.draw();
        target.display();
        return target.getTexture().copyToImage();
    }

    // A 200 x 100 button at (100, 70) with a red / green / blue look and a white frame.
    bgui::Button::Ptr addColouredButton(const sf::String& text = "")
    {
        // The frame is 4 pixels wide, so at mid-height the fill starts at x = 104. Tests therefore
        // read the frame at x = 101 and the fill at x = 110, left of a centred caption.
        auto button = bgui::Button::create(text);
        button->setPosition(100, 70);
        button->setSize(200, 100);
        auto& look = *button->getRenderer();
        look.setColor("BackgroundColor", sf::Color(200, 0, 0));
        look.setColor("BackgroundColorHover", sf::Color(0, 200, 0));
        look.setColor("BackgroundColorDown", sf::Color(0, 0, 200));
        look.setColor("BorderColor", sf::Color::White);
        look.setColor("TextColor", sf::Color::White);
        look.setBorders("Borders", bgui::Borders(4.f));
        look.setNumber("RoundedBorderRadius", 12.f);
        gui.add(button, "button");
        return button;
    }

    sf::RenderTexture target;
    bgui::Gui gui;
};

// The mouse acts at the centre (200, 120) while the colour is read at (110, 120), so the whole
// fill must change, not just the spot under the mouse.
TEST_F(GuiDrawing, AButtonShowsItsRestHoverAndPressedColours)
{
    addColouredButton();
    sf::Image image = frame();
    EXPECT_EQ(image.getPixel(110, 120), sf::Color(200, 0, 0)) << "at rest";
    EXPECT_EQ(image.getPixel(101, 120), sf::Color::White) << "the frame";
    EXPECT_EQ(image.getPixel(100, 70), sf::Color::Black) << "a rounded corner leaves the very corner out";
    EXPECT_EQ(image.getPixel(99, 120), sf::Color::Black) << "nothing drawn outside the button";

    gui.handleEvent(mouseMove(200, 120));
    EXPECT_EQ(frame().getPixel(110, 120), sf::Color(0, 200, 0)) << "under the mouse";

    gui.handleEvent(mousePress(200, 120));
    EXPECT_EQ(frame().getPixel(110, 120), sf::Color(0, 0, 200)) << "held down";

    // No release has been sent yet, so the button is still held when the mouse leaves it. The
    // release then happens off the button.
    gui.handleEvent(mouseMove(20, 20));
    EXPECT_EQ(frame().getPixel(110, 120), sf::Color(200, 0, 0)) << "held but the mouse moved off: no pressed look";
    gui.handleEvent(mouseRelease(20, 20));
}

TEST_F(GuiDrawing, HiddenWidgetsAndHiddenGroupsDrawNothing)
{
    auto group = bgui::Group::create();
    gui.add(group);
    auto button = addColouredButton();
    // The helper has already added the button to the GUI itself. Adding it to the group moves it
    // under the group's visibility, which the first black pixel below confirms.
    group->add(button, "button");
    group->setVisible(false);
    EXPECT_EQ(frame().getPixel(110, 120), sf::Color::Black);
    group->setVisible(true);
    button->setVisible(false);
    EXPECT_EQ(frame().getPixel(110, 120), sf::Color::Black);
    button->setVisible(true);
    EXPECT_EQ(frame().getPixel(110, 120), sf::Color(200, 0, 0));
}

// The panel measures 400 - 40 = 360 by 240 - 40 = 200 and stands at (20, 20), so it covers x 20 to
// 379 and y 20 to 219. White at alpha 128 over black gives about 255 x 128 / 255 = 128, and the
// tolerance of 2 allows for rounding in the blend.
TEST_F(GuiDrawing, ATranslucentPanelShowsWhatIsBehindItButNotItsFrameColour)
{
    auto panel = bgui::Panel::create({"100% - 40", "100% - 40"});
    panel->setPosition(20, 20);
    auto& look = *panel->getRenderer();
    look.setColor("BackgroundColor", sf::Color(255, 255, 255, 128));
    look.setColor("BorderColor", sf::Color::Red);
    look.setBorders("Borders", bgui::Borders(10.f));
    look.setNumber("RoundedBorderRadius", 20.f);
    gui.add(panel);
    const sf::Image image = frame();
    const sf::Color middle = image.getPixel(200, 120);
    EXPECT_NEAR(middle.r, 128, 2);
    // If the red frame were painted as a full rectangle below the translucent fill, red would come
    // out higher than green here.
    EXPECT_EQ(middle.r, middle.g) << "no red from the frame under the fill";
    EXPECT_EQ(image.getPixel(25, 120), sf::Color::Red);
    // Row 220 is the first one below the panel, so a panel only one pixel taller would be caught.
    EXPECT_EQ(image.getPixel(360, 220), sf::Color::Black) << "the panel is 40 pixels smaller than the target";
}

TEST_F(GuiDrawing, ACaptionIsCentredOnItsButton)
{
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(bgui::Gui::defaultFontPath));
    gui.setFont(font);
    auto button = addColouredButton("HOLE");
    button->setTextSize(40);
    const sf::Image image = frame();

    // The box of the white caption pixels, inside the frame.
    int left = 400, right = -1, top = 240, bottom = -1;
    // The scan stays 8 pixels inside the button, clear of the 4-pixel white frame, which would
    // otherwise count as caption. Green tells the two colours apart: the fill has 0 and the white
    // text 255, while the limit of 150 drops the faint smoothed edges of the letters.
    for (int y = 78; y < 162; ++y)
        for (int x = 108; x < 292; ++x)
            if (image.getPixel(x, y).g > 150)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The box starts inside out, with left at 400 and right at -1, so if no caption pixel is found
    // this fails before the centre is worked out from meaningless numbers.
    ASSERT_GE(right, left) << "the caption was drawn";
    EXPECT_NEAR((left + right) / 2.0, 200.0, 2.0);
    EXPECT_NEAR((top + bottom) / 2.0, 120.0, 2.0);
    EXPECT_GT(right - left, 60) << "a 40-pixel caption of four capitals";
}

// A caption is laid out when it, its font or its size changes, not on every frame.
TEST_F(GuiDrawing, ACaptionIsLaidOutOnceNotEveryFrame)
{
    auto button = addColouredButton("Old Town\nSquare");
    frame();
    // The count is shared by all text blocks, so other tests may already have raised it. Only the
    // difference from this value says anything.
    const std::size_t afterFirst = bgui::TextBlock::layoutCount();
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(bgui::TextBlock::layoutCount(), afterFirst) << "drawn again without a change";
    button->setText("Gull Point Links");
    // Drawing twice after the change shows both halves of the rule: the first frame may lay the
    // text out, the second must not.
    frame();
    frame();
    EXPECT_EQ(bgui::TextBlock::layoutCount(), afterFirst + 1) << "a new text is laid out once";
    button->setTextSize(30);
    frame();
    frame();
    EXPECT_EQ(bgui::TextBlock::layoutCount(), afterFirst + 2) << "a new size is laid out once";
}

TEST_F(GuiDrawing, DrawingWithoutAFontSkipsTextAndRestoresTheScreensView)
{
    // A null font pointer stands for having no font; the button must still be drawn, only without
    // its caption.
    gui.setFont(std::shared_ptr<const sf::Font>());
    auto button = addColouredButton("no font");
    // The camera shows 100 x 60 units on 400 x 240 pixels. If the GUI drew through it, pixel (200,
    // 120) would show the point (50, 30), which is outside the button and would be black.
    sf::View camera({0.f, 0.f, 100.f, 60.f});
    target.setView(camera);
    const sf::Image image = frame();
    EXPECT_EQ(image.getPixel(200, 120), sf::Color(200, 0, 0)) << "no caption, and the default view, not the camera";
    EXPECT_EQ(target.getView().getSize(), camera.getSize()) << "the screen's view is back after drawing";
}

TEST_F(GuiDrawing, ATexturedButtonShowsItsPictureForEachState)
{
    sf::Image wood;
    // One flat colour per picture means that stretching 8 x 8 pixels over the 200 x 100 button
    // leaves every pixel exact, so the comparisons need no tolerance.
    wood.create(8, 8, sf::Color(150, 100, 50));
    auto normal = std::make_shared<sf::Texture>();
    ASSERT_TRUE(normal->loadFromImage(wood));
    wood.create(8, 8, sf::Color(190, 140, 80));
    auto hover = std::make_shared<sf::Texture>();
    ASSERT_TRUE(hover->loadFromImage(wood));

    auto button = addColouredButton();
    button->getRenderer()->setTexture("Texture", normal);
    button->getRenderer()->setTexture("TextureHover", hover);
    EXPECT_EQ(frame().getPixel(200, 120), sf::Color(150, 100, 50));
    // This pixel lies in the corner that the rounded frame would leave black, so it shows that
    // neither the border nor the radius applies to a textured button.
    EXPECT_EQ(frame().getPixel(101, 71), sf::Color(150, 100, 50)) << "a texture fills the whole button";
    gui.handleEvent(mouseMove(200, 120));
    EXPECT_EQ(frame().getPixel(200, 120), sf::Color(190, 140, 80));
    gui.handleEvent(mousePress(200, 120));
    EXPECT_EQ(frame().getPixel(200, 120), sf::Color(190, 140, 80)) << "no TextureDown: the hover picture stays";
    gui.handleEvent(mouseRelease(200, 120));
}

TEST(GuiDemonstration, EveryWidgetKindFromAFileOnAScreenshot)
{
    keepDisplayOpen();
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1280, 720));
    bgui::Gui gui(target);
    auto panel = bgui::Group::create({"100%", "100%"});
    panel->loadWidgetsFromFile(std::string(BIRDIVANE_TEST_DATA) + "/data/Demo.txt");
    gui.add(panel);

    // These checks have to stop the test, because the hovered button is dereferenced further down.
    // They also confirm that widgets loaded into a group can be found by name and type from the
    // GUI.
    ASSERT_TRUE(gui.get<bgui::Button>("hovered"));
    ASSERT_TRUE(gui.get<bgui::Slider>("volume"));
    const std::filesystem::path folder = std::filesystem::path(BIRDIVANE_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    // Each call draws the GUI in its present state, so the mouse events must be sent before it. A
    // file of the same name from an earlier run is overwritten.
    auto shoot = [&](const char* name) {
        target.clear(sf::Color(46, 94, 50));
        gui.draw();
        target.display();
        EXPECT_TRUE(target.getTexture().copyToImage().saveToFile((folder / name).string()));
    };

    // The mouse over one button shows the hover look; holding it down the pressed look.
    const sf::Vector2f centre = gui.get("hovered")->getAbsolutePosition() + gui.get("hovered")->getSize() / 2.f;
    // The point is the button's absolute position plus half its size, so it stays on the button if
    // the file moves or resizes it.
    gui.handleEvent(mouseMove(static_cast<int>(centre.x), static_cast<int>(centre.y)));
    shoot("gui-demo.png");
    gui.handleEvent(mousePress(static_cast<int>(centre.x), static_cast<int>(centre.y)));
    shoot("gui-demo-pressed.png");
}

}
