#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/String.hpp>

#include <vector>

namespace bgui
{

// Where text sits across a widget.
enum class HorizontalAlignment
{
    Left,
    Center,
    Right
};

// Where text sits from top to bottom of a widget.
enum class VerticalAlignment
{
    Top,
    Center,
    Bottom
};

// Text of one or more lines drawn inside a rectangle, each line aligned on its own, so a
// two-line key label ("Numpad" over "0") stays centred on its button. Vertical centring
// uses the height of capital letters, so captions look centred whatever letters they use.
class TextBlock
{
public:
    // The text to show; '\n' starts a new line.
    void setString(const sf::String& text);

    // The text as given.
    const sf::String& getString() const { return m_string; }

    // Measures the block: widest line, and line spacing times the number of lines.
    // Without a font the size is zero.
    sf::Vector2f measure(const sf::Font* font, unsigned characterSize, sf::Uint32 style, float outlineThickness) const;

    // Draws the lines inside area with the given alignment; does nothing without a font.
    void draw(sf::RenderTarget& target, sf::RenderStates states, const sf::FloatRect& area, const sf::Font* font,
              unsigned characterSize, sf::Color fill, sf::Uint32 style, sf::Color outline, float outlineThickness,
              HorizontalAlignment horizontal, VerticalAlignment vertical) const;

private:
    sf::String m_string;
    std::vector<sf::String> m_lines;
};

}
