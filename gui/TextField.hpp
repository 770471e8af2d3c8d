#pragma once

#include "gui/Signal.hpp"
#include "gui/Widget.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/String.hpp>
#include <SFML/Window/Event.hpp>

#include <cstddef>

namespace bgui
{

// One line of text the player types, with a caret while it has the focus. Printable
// characters go in at the caret; Backspace and Delete take one out; Home and End jump to
// either end. Left and Right come as focus keys (the menus turn the arrows and the pads
// into those), so a held arrow repeats like anywhere else in the menus; Up and Down
// still move the focus away. Text longer than the field scrolls to keep the caret seen.
//
// Renderer keys: BackgroundColor, BorderColor (each with ...Hover), Borders,
// RoundedBorderRadius, Padding, TextColor, CaretColor, Opacity, Font.
class TextField : public Widget
{
public:
    using Ptr = std::shared_ptr<TextField>;

    // An empty field holding at most maximumLength characters.
    static Ptr create(std::size_t maximumLength = 64);

    // "TextField", as widget files name this kind.
    const char* getWidgetType() const override { return "TextField"; }

    // Replaces the text (cut to the maximum length) and puts the caret at its end.
    void setText(const sf::String& text);

    // The text typed.
    const sf::String& getText() const { return m_text; }

    // Sets the most characters the field holds; longer text is cut.
    void setMaximumLength(std::size_t maximumLength);

    // The most characters the field holds.
    std::size_t getMaximumLength() const { return m_maximumLength; }

    // Where the caret stands: how many characters lie before it.
    std::size_t getCaret() const { return m_caret; }

    // Sets the character size; 0 derives it from the field's height.
    void setTextSize(unsigned size) { m_textSize = size; }

    // The character size as set (0 when derived from the height).
    unsigned getTextSize() const { return m_textSize; }

    // Gives the field a wheel of letters a pad can write with (empty: none, as at first).
    // Press then starts picking the letter at the caret (a new one at the end); Up and
    // Down turn it through the wheel, Left and Right move along (Right past the end adds
    // a letter), and Press again ends the picking and fires onSubmit. While picking, the
    // wheel's letters before and after the picked one show above and below it.
    void setLetters(const sf::String& letters) { m_letters = letters; }

    // A word shown faintly while the field is empty (say, what it is for); empty: none.
    void setHint(const sf::String& hint) { m_hint = hint; }
    const sf::String& getHint() const { return m_hint; }

    // Whether a pad is picking a letter (it stops when the focus leaves the field).
    bool isPicking() const { return m_picking; }

    // Ends a pad's writing.
    void focusLost() override { m_picking = false; }

    // Handlers called whenever the text changes, by typing or by code.
    Signal onTextChange;

    // Handlers called when the field is pressed by the keys or a pad (Enter: the typing
    // is done).
    Signal onSubmit;

    // Fields take the focus.
    bool isFocusable() const override { return true; }

    // Left and Right move the caret (false at either end, so the focus moves on from
    // there); Press fires onSubmit; Up and Down are left to the focus.
    bool takeFocusKey(FocusKey key) override;

    // Takes typing while it has the focus: TextEntered characters, and Backspace,
    // Delete, Home and End presses. False for anything else.
    bool takeTypingEvent(const sf::Event& event) override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    void changed();
    bool takePickingKey(FocusKey key);
    void drawWheel(sf::RenderTarget& target, sf::RenderStates states, const sf::Font& font, unsigned textSize,
                   sf::Vector2f origin) const;
    void stepLetter(int step);

    sf::String m_text;
    std::size_t m_caret = 0;
    std::size_t m_maximumLength = 64;
    unsigned m_textSize = 0;
    sf::String m_letters;
    sf::String m_hint;
    bool m_picking = false;
};

}
