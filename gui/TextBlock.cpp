/*
 * Splits a string into lines, keeps an sf::Text for each, and measures or draws them as a block.
 * setString does the splitting and marks the layout stale; measure and draw both call layOut,
 * which rebuilds the sf::Text objects only when the text, font, size, style or outline thickness
 * has changed. The const methods therefore write to cached members, so one block must not be
 * measured or drawn from two threads at once.
 */
#include "gui/TextBlock.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace bgui
{

namespace
{
// Counts the layouts of all blocks together, not of one block.
std::atomic<std::size_t> layouts{0};
}

std::size_t TextBlock::layoutCount()
{
    return layouts;
}

void TextBlock::layOut(const sf::Font* font, unsigned characterSize, sf::Uint32 style, float outlineThickness) const
{
    // Colours are not part of this test, so a hover colour costs no new layout. The font is
    // compared by address only.
    if (m_laidOut && m_laidFont == font && m_laidSize == characterSize && m_laidStyle == style &&
        m_laidOutline == outlineThickness)
        return;
    ++layouts;
    m_laid.clear();
    for (const auto& line : m_lines)
    {
        // The font is dereferenced here, so callers must rule out a null one first, as measure and
        // draw do.
        m_laid.emplace_back(line, *font, characterSize);
        m_laid.back().setStyle(style);
        m_laid.back().setOutlineThickness(outlineThickness);
        // Measuring lays the glyphs out now, once, rather than at the first draw.
        m_laid.back().getLocalBounds();
    }
    m_laidFont = font;
    m_laidSize = characterSize;
    m_laidStyle = style;
    m_laidOutline = outlineThickness;
    m_laidOut = true;
}

void TextBlock::setString(const sf::String& text)
{
    if (m_laidOut && text == m_string)
        return;
    m_string = text;
    m_laidOut = false;
    m_lines.clear();
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = text.find("\n", start);
        // The rest after the last line break is a line too, even when empty: "a\n" gives two lines
        // and an empty string gives one.
        if (end == sf::String::InvalidPos)
        {
            m_lines.push_back(text.substring(start));
            break;
        }
        m_lines.push_back(text.substring(start, end - start));
        start = end + 1;
    }
}

sf::Vector2f TextBlock::measure(const sf::Font* font, unsigned characterSize, sf::Uint32 style, float outlineThickness) const
{
    if (!font || m_string.isEmpty())
        return {0.f, 0.f};
    float width = 0.f;
    layOut(font, characterSize, style, outlineThickness);
    for (const sf::Text& text : m_laid)
    {
        const sf::FloatRect bounds = text.getLocalBounds();
        // The left offset is added because the glyphs may start to the right of the text's origin.
        width = std::max(width, bounds.left + bounds.width);
    }
    const float lineSpacing = font->getLineSpacing(characterSize);
    return {width, lineSpacing * static_cast<float>(m_lines.size()) + 2.f * outlineThickness};
}

void TextBlock::draw(sf::RenderTarget& target, sf::RenderStates states, const sf::FloatRect& area, const sf::Font* font,
                     unsigned characterSize, sf::Color fill, sf::Uint32 style, sf::Color outline, float outlineThickness,
                     HorizontalAlignment horizontal, VerticalAlignment vertical) const
{
    if (!font || m_string.isEmpty() || characterSize == 0)
        return;

    const bool bold = (style & sf::Text::Bold) != 0;
    const float lineSpacing = font->getLineSpacing(characterSize);
    // Glyph bounds are relative to the baseline and negative above it, so the negated top of an H
    // is the height of a capital.
    const float capHeight = -font->getGlyph(U'H', characterSize, bold).bounds.top;
    const float size = static_cast<float>(characterSize);
    const float lines = static_cast<float>(m_lines.size());

    // Baseline of the first line. sf::Text puts it characterSize below its position.
    float firstBaseline = 0.f;
    switch (vertical)
    {
    case VerticalAlignment::Top:
        firstBaseline = area.top + size;
        break;
    case VerticalAlignment::Center:
        firstBaseline = area.top + (area.height - (lines - 1.f) * lineSpacing - capHeight) / 2.f + capHeight;
        break;
    case VerticalAlignment::Bottom:
        // Leaves the part of the line spacing beyond the character size free for descenders: size
        // 16 and spacing 20 in a height of 40 put a single baseline at 36.
        firstBaseline = area.top + area.height - std::max(0.f, lineSpacing - size) - (lines - 1.f) * lineSpacing;
        break;
    }

    layOut(font, characterSize, style, outlineThickness);
    float baseline = firstBaseline;
    for (sf::Text& text : m_laid)
    {
        // Colours change no glyph, so they are set on the laid-out lines as they are drawn.
        text.setFillColor(fill);
        text.setOutlineColor(outline);
        const sf::FloatRect bounds = text.getLocalBounds();
        float x = area.left;
        if (horizontal == HorizontalAlignment::Center)
            x = area.left + area.width / 2.f - (bounds.left + bounds.width / 2.f);
        else if (horizontal == HorizontalAlignment::Right)
            x = area.left + area.width - (bounds.left + bounds.width);
        // Whole pixels keep the glyphs sharp.
        text.setPosition(std::round(x), std::round(baseline - size));
        target.draw(text, states);
        baseline += lineSpacing;
    }
}

}
