#pragma once

#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

namespace Birdivane
{

// Capital letters, digits and common punctuation drawn as thick strokes, built into
// the game: the last resort for text that must always show, even when no font file
// could be read. Lower-case letters are drawn as capitals; any other character is drawn
// as a small box, so no character is ever invisible. Every character has the same width.
class OutlineFont
{
public:
    // Appends the strokes of `text` as triangles, its top-left corner at `topLeft`,
    // capitals `capHeight` pixels tall.
    static void appendText(sf::VertexArray& triangles, const sf::String& text, sf::Vector2f topLeft,
                           float capHeight);

    // The width of `characters` characters set at that height.
    static float widthOf(std::size_t characters, float capHeight);

    // The height of a line of text, descenders and spacing included.
    static float lineHeight(float capHeight);
};

} // namespace Birdivane
