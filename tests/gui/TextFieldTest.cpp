// Typing into a text field: printable characters at the caret, Backspace, Delete, Home
// and End, the arrows as focus keys that fall through to the focus at either end, a press
// that submits, the maximum length, typing that goes only to the focused field, and the caret drawn only
// while the field has the focus.

#include "DisplayConnection.hpp"

#include "gui/Button.hpp"
#include "gui/Gui.hpp"
#include "gui/TextField.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using bgui::FocusKey;

// Builds the event a window sends for an entered character, which carries a UTF-32 code point.
// Text and key presses are separate events, so a test sends just the one it is about.
sf::Event typed(sf::Uint32 character)
{
    sf::Event event;
    event.type = sf::Event::TextEntered;
    event.text.unicode = character;
    return event;
}

sf::Event pressed(sf::Keyboard::Key key)
{
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    // The four flags are the modifier keys, all of them up.
    event.key = {key, false, false, false, false};
    return event;
}

// A field with a button to its right in the GUI root; the field has the focus (it comes first).
class TextFieldTyping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ten characters is exactly the length of "host:47113", the text each edit case starts
        // from, so those cases begin with a full field.
        field = bgui::TextField::create(10);
        field->setPosition(10, 10);
        field->setSize(300, 40);
        gui.add(field, "field");
        button = bgui::Button::create("Join");
        button->setPosition(400, 10);
        gui.add(button, "button");
        // Counts the change signals, so a test can tell a refused character from one that was
        // taken.
        field->onTextChange.connect([this] { ++changes; });
    }

    // Sends one event for each character. Keep the text to ASCII: where char is signed, a byte
    // above 127 would turn into a huge code point in the cast.
    void type(const std::string& text)
    {
        for (char character : text)
            gui.handleEvent(typed(static_cast<sf::Uint32>(character)));
    }

    std::string text() const { return field->getText().toAnsiString(); }

    bgui::Gui gui;
    bgui::TextField::Ptr field;
    bgui::Button::Ptr button;
    int changes = 0;
};

// An edit, the text it leaves and where the caret ends.
struct EditCase
{
    const char* what;
    // The edit is given the Gui, not the field, so each key takes the way through the focus that a
    // player's key takes.
    std::function<void(bgui::Gui&)> edit;
    const char* text;
    // The caret is the number of characters before it: 0 stands at the start, 10 at the end of a
    // full field.
    std::size_t caret;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase. A failing case is then shown by its description instead of its raw bytes.
void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.what;
}

const EditCase editCases[] = {
    {"Backspace takes the character before the caret",
     [](bgui::Gui& gui) { gui.handleEvent(pressed(sf::Keyboard::BackSpace)); }, "host:4711", 9},
    {"Backspace in the middle",
     [](bgui::Gui& gui) {
         // Two steps left take the caret from 10 to 8. Backspace then removes the character at
         // index 7, the first of the two 1s, and the caret ends at 7.
         gui.handleFocusKey(FocusKey::Left);
         gui.handleFocusKey(FocusKey::Left);
         gui.handleEvent(pressed(sf::Keyboard::BackSpace));
     },
     "host:4713", 7},
    {"Delete takes the character after the caret",
     [](bgui::Gui& gui) {
         gui.handleEvent(pressed(sf::Keyboard::Home));
         gui.handleEvent(pressed(sf::Keyboard::Delete));
     },
     "ost:47113", 0},
    {"Delete at the end and Backspace at the start change nothing",
     [](bgui::Gui& gui) {
         gui.handleEvent(pressed(sf::Keyboard::Delete));
         gui.handleEvent(pressed(sf::Keyboard::Home));
         gui.handleEvent(pressed(sf::Keyboard::BackSpace));
     },
     "host:47113", 0},
    {"Home, then a character goes in first; End goes back",
     [](bgui::Gui& gui) {
         gui.handleEvent(pressed(sf::Keyboard::Home));
         // Delete makes the room: the field is full at ten characters, so without it the x would
         // be refused as in the next case.
         gui.handleEvent(pressed(sf::Keyboard::Delete));
         gui.handleEvent(typed('x'));
         gui.handleEvent(pressed(sf::Keyboard::End));
     },
     "xost:47113", 10},
    {"a full field takes no more, wherever the caret",
     [](bgui::Gui& gui) {
         gui.handleEvent(pressed(sf::Keyboard::Home));
         gui.handleEvent(typed('x'));
     },
     "host:47113", 0},
    {"control characters (Backspace, Enter, Tab as text) and DEL are not typed",
     [](bgui::Gui& gui) {
         for (sf::Uint32 control : {8u, 13u, 9u, 127u})
             gui.handleEvent(typed(control));
     },
     "host:47113", 10},
};

// The typing fixture already derives from ::testing::Test, so only the parameter interface is
// added here. TestWithParam would bring in a second Test base.
class TextFieldEdits : public TextFieldTyping, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(TextFieldEdits, LeaveTheTextAndCaretExpected)
{
    // Setting the text leaves the caret behind the last character, and the caret positions in the
    // table are counted from there.
    field->setText("host:47113");
    GetParam().edit(gui);
    EXPECT_EQ(text(), GetParam().text);
    EXPECT_EQ(field->getCaret(), GetParam().caret);
}

INSTANTIATE_TEST_SUITE_P(Keys, TextFieldEdits, ::testing::ValuesIn(editCases));

TEST_F(TextFieldTyping, TypingGoesInAtTheCaretUpToTheMaximumLength)
{
    // These are 15 characters. The first ten fit, up to and including the colon, and the five
    // digits after it are refused without a change signal.
    type("127.0.0.1:47113");
    EXPECT_EQ(text(), "127.0.0.1:") << "ten characters at most";
    EXPECT_EQ(changes, 10) << "a character that does not fit changes nothing";
    // Non-ASCII characters count as one each.
    field->setText("");
    // The field was emptied first because it was full. The code point 0xFC would take two bytes in
    // UTF-8, so a size of 1 shows that characters are counted, not bytes.
    gui.handleEvent(typed(0xFC));
    EXPECT_EQ(field->getText().getSize(), 1u);
    EXPECT_EQ(field->getText()[0], 0xFCu);
}

TEST_F(TextFieldTyping, TheArrowsMoveTheCaretThenTheFocusAtEitherEnd)
{
    field->setText("ab");
    // The caret starts at 2, behind "ab", and two steps bring it to 0. The third Left finds no
    // room in the field and is passed to the focus, which has nowhere to go on that side.
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Left));
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Left));
    EXPECT_EQ(field->getCaret(), 0u);
    EXPECT_FALSE(gui.handleFocusKey(FocusKey::Left)) << "nothing lies left of the field";
    EXPECT_EQ(gui.getFocusedWidget(), field);
    gui.handleFocusKey(FocusKey::Right);
    gui.handleFocusKey(FocusKey::Right);
    EXPECT_EQ(field->getCaret(), 2u);
    EXPECT_EQ(gui.getFocusedWidget(), field);
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Right)) << "from the end, Right moves on to the button";
    EXPECT_EQ(gui.getFocusedWidget(), button);
}

TEST_F(TextFieldTyping, APressSubmitsTheFieldAndChangesNothing)
{
    field->setText("a:1");
    int submitted = 0;
    field->onSubmit.connect([&] { ++submitted; });
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Press));
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(text(), "a:1");
    EXPECT_EQ(gui.getFocusedWidget(), field);
}

// A pad has no keys to type with: a field given letters lets it write by turning a wheel
// of them, letter by letter, and leaves the focus to move as before once it is done.
TEST_F(TextFieldTyping, APadWritesWithTheWheelOfLettersAndTheFocusMovesOnOnceItIsDone)
{
    // The wheel holds four letters, the last of them a space. Having letters is what makes the
    // first press start writing, where a field without them submits at once.
    field->setLetters("ABC ");
    int submitted = 0;
    field->onSubmit.connect([&] { ++submitted; });
    // Z is deliberately not on the wheel, for the step further down that turns a letter the wheel
    // lacks.
    field->setText("Z");

    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Press)) << "the press starts a new letter at the end";
    EXPECT_TRUE(field->isPicking());
    EXPECT_EQ(text(), "ZA");
    // Down goes forward through the wheel, from A over B to C. Up goes back over B to A, and the
    // third Up wraps round to the space at the end.
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Down));
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Down));
    EXPECT_EQ(text(), "ZC");
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Up));
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Up));
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Up)) << "the wheel turns round";
    EXPECT_EQ(text(), "Z ");
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Left));
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Left)) << "the first letter stops the caret, not the focus";
    // The letter here is still the Z. It counts as the wheel's first letter, A, so one step down
    // gives B.
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Down)) << "a letter the wheel lacks turns from its first";
    EXPECT_EQ(text(), "B ");
    // The first Right goes from B to the space. The second finds no letter after it and adds one,
    // which starts at A.
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Right));
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Right)) << "past the end adds a letter";
    EXPECT_EQ(text(), "B A");
    EXPECT_EQ(submitted, 0);

    // The second press ends the writing and is the one that submits. Until then the count has to
    // stay at 0.
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Press));
    EXPECT_FALSE(field->isPicking());
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(text(), "B A");
    EXPECT_FALSE(gui.handleFocusKey(FocusKey::Down)) << "done writing, Down moves the focus as before";

    // A full field picks its last letter instead of adding one; a field without letters
    // only submits.
    field->setText("ABCDEFGHIJ");
    gui.setFocusedWidget(field);
    // With ten letters there is no room for another, so the press picks the J. Right is still
    // taken by the field but adds nothing, and Down turns the J, which the wheel lacks, to B.
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Press));
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Right));
    EXPECT_EQ(text(), "ABCDEFGHIJ");
    EXPECT_TRUE(gui.handleFocusKey(FocusKey::Down));
    EXPECT_EQ(text(), "ABCDEFGHIB");
    gui.setFocusedWidget(button);
    EXPECT_FALSE(field->isPicking()) << "the wheel goes when the focus does";
}

TEST_F(TextFieldTyping, OnlyTheFocusedFieldTakesTyping)
{
    gui.setFocusedWidget(button);
    EXPECT_FALSE(gui.handleEvent(typed('a')));
    EXPECT_FALSE(gui.handleEvent(pressed(sf::Keyboard::BackSpace)));
    field->setVisible(false);
    gui.setFocusedWidget(field);
    EXPECT_FALSE(gui.handleEvent(typed('a'))) << "a hidden field cannot have the focus";
    EXPECT_EQ(text(), "");
    field->setVisible(true);
    // Showing the field again is not relied on to give it the focus, so the focus is set anew
    // before typing.
    gui.setFocusedWidget(field);
    EXPECT_TRUE(gui.handleEvent(typed('a')));
    // The false result tells the caller that the key is still free for other uses.
    EXPECT_FALSE(gui.handleEvent(pressed(sf::Keyboard::F1))) << "keys the field has no use for pass on";
    EXPECT_EQ(text(), "a");
}

TEST(TextFieldDrawing, TheCaretShowsOnlyWhileTheFieldHasTheFocus)
{
    guitest::keepDisplayOpen();
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(200, 100));
    // The Gui draws into a texture, so that the pixels can be read back and counted.
    bgui::Gui gui(target);
    auto field = bgui::TextField::create();
    field->setPosition(0, 0);
    field->setSize(200, 40);
    field->getRenderer()->setColor("BackgroundColor", sf::Color::Black);
    // Red is set for the caret alone. The background and the cleared target are black, and the
    // field has no border or text, so a red pixel in its area can come only from the caret.
    field->getRenderer()->setColor("CaretColor", sf::Color::Red);
    field->getRenderer()->setBorders("Borders", bgui::Borders(0.f));
    field->getRenderer()->setBorders("Padding", bgui::Borders(10.f, 0.f, 10.f, 0.f));
    gui.add(field, "field");
    auto button = bgui::Button::create();
    // The button lies below the 40 rows that are counted, so its own looks cannot affect the
    // result.
    button->setPosition(0, 60);
    gui.add(button, "button");
    // Draws the Gui afresh and counts the pure red pixels in the field's 200 by 40 area.
    const auto redInField = [&] {
        target.clear(sf::Color::Black);
        gui.draw();
        // A render texture's contents are complete only after display(), so the copy has to come
        // after it.
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        int red = 0;
        for (unsigned x = 0; x < 200; ++x)
            for (unsigned y = 0; y < 40; ++y)
                red += image.getPixel(x, y) == sf::Color::Red;
        return red;
    };
    // An empty field's caret stands at the start of its room, with or without a font.
    gui.setFocusedWidget(field);
    // Any red will do, so the test does not depend on how wide or high the caret is drawn.
    EXPECT_GT(redInField(), 0) << "focused";
    gui.setFocusedWidget(button);
    EXPECT_EQ(redInField(), 0) << "not focused";
}

} // namespace
