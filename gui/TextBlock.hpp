#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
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

    // How many times any text block has laid its lines out (for tests that a text is
    // laid out when it changes, not every frame).
    static std::size_t layoutCount();

private:
    // Lays the lines out in sf::Text objects unless they already are, for this look.
    void layOut(const sf::Font* font, unsigned characterSize, sf::Uint32 style, float outlineThickness) const;

    sf::String m_string;
    std::vector<sf::String> m_lines;

    // The laid-out lines and the look they were laid out for.
    mutable std::vector<sf::Text> m_laid;
    mutable const sf::Font* m_laidFont = nullptr;
    mutable unsigned m_laidSize = 0;
    mutable sf::Uint32 m_laidStyle = 0;
    mutable float m_laidOutline = 0.f;
    mutable bool m_laidOut = false;
};

}
