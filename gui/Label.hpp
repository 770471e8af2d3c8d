#pragma once

#include "gui/TextBlock.hpp"
#include "gui/Widget.hpp"

#include <SFML/System/String.hpp>

namespace bgui
{

// Display-only text (titles, captions, credits), optionally on a framed backing. Without
// a set size the label measures its text. The mouse passes through it.
//
// Renderer keys: TextColor, BackgroundColor, BorderColor, Borders, RoundedBorderRadius,
// Padding, TextStyle, TextOutlineColor, TextOutlineThickness, Opacity, Font.
class Label : public Widget
{
public:
    using Ptr = std::shared_ptr<Label>;

    // A label showing text.
    static Ptr create(const sf::String& text = "");

    // "Label", as widget files name this kind.
    const char* getWidgetType() const override { return "Label"; }

    // Sets the text; '\n' starts a new line.
    void setText(const sf::String& text) { m_text.setString(text); }

    // The text.
    const sf::String& getText() const { return m_text.getString(); }

    // Sets the character size (at least 1).
    void setTextSize(unsigned size) { m_textSize = size > 0 ? size : 1; }

    // The character size.
    unsigned getTextSize() const { return m_textSize; }

    // The room the text is drawn in: the widget inside its borders and padding; without
    // bounds for a label sized by its own text.
    sf::Vector2f getTextRoom() const;

    // The width and height the text takes at `characterSize`, outline included.
    sf::Vector2f measureText(unsigned characterSize) const;

    // Places the lines across the label.
    void setHorizontalAlignment(HorizontalAlignment alignment) { m_horizontal = alignment; }

    // How the lines are placed across the label.
    HorizontalAlignment getHorizontalAlignment() const { return m_horizontal; }

    // Places the block of lines from top to bottom.
    void setVerticalAlignment(VerticalAlignment alignment) { m_vertical = alignment; }

    // How the block of lines is placed from top to bottom.
    VerticalAlignment getVerticalAlignment() const { return m_vertical; }

    // The set size, or the text's size plus padding and borders when none was set.
    sf::Vector2f getSize() const override;

    // Labels never take the mouse.
    bool isMouseOnWidget(sf::Vector2f localPosition) const override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    TextBlock m_text;
    unsigned m_textSize = 18;
    HorizontalAlignment m_horizontal = HorizontalAlignment::Left;
    VerticalAlignment m_vertical = VerticalAlignment::Top;
};

}
