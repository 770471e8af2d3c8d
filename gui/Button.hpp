#pragma once

#include "gui/Signal.hpp"
#include "gui/TextBlock.hpp"
#include "gui/Widget.hpp"

#include <SFML/System/String.hpp>

namespace bgui
{

// A clickable caption. onPress fires when the left mouse button is let go over the
// button after being pressed on it; moving off before letting go cancels the press.
//
// Renderer keys: BackgroundColor, BorderColor, TextColor (each with ...Hover, ...Down),
// Borders, RoundedBorderRadius, Padding, TextStyle, TextOutlineColor, TextOutlineThickness,
// Texture, TextureHover, TextureDown, TextureMargins, TextureColor (a tint, with ...Hover
// and ...Down, so one picture can serve every state), Opacity, Font.
class Button : public Widget
{
public:
    using Ptr = std::shared_ptr<Button>;

    // A button showing text.
    static Ptr create(const sf::String& text = "");

    // "Button", as widget files name this kind.
    const char* getWidgetType() const override { return "Button"; }

    // Sets the caption; '\n' gives a second line.
    void setText(const sf::String& text);

    // The caption.
    const sf::String& getText() const { return m_text.getString(); }

    // Sets the character size; 0 derives it from the button's height.
    void setTextSize(unsigned size) { m_textSize = size; }

    // The character size as set (0 when derived from the height).
    unsigned getTextSize() const { return m_textSize; }

    // The room the text is drawn in: the widget inside its borders and padding.
    sf::Vector2f getTextRoom() const;

    // The width and height the text takes at `characterSize`, outline included.
    sf::Vector2f measureText(unsigned characterSize) const;

    // Handlers called, in connection order, on every completed press.
    Signal onPress;

    // Buttons take the focus.
    bool isFocusable() const override { return true; }

    // Press fires onPress exactly as a click does; directions are left to the focus.
    bool takeFocusKey(FocusKey key) override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
    void mouseReleased(sf::Vector2f localPosition) override;

private:
    TextBlock m_text;
    unsigned m_textSize = 0;
};

}
