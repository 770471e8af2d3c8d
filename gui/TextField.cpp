/*
 * Keeps a line of text and a caret, and edits both in two ways. Typing events insert and erase at
 * the caret, which then stands between characters, from 0 to the text's length. When a wheel of
 * letters is set, Press switches to picking, where the caret instead names the character being
 * turned. Edits settle the text and the caret first and then go through changed(), so handlers see
 * both in their new state. Drawing slides and clips the text by the same caret, so that the place
 * being edited stays in view.
 */
#include "gui/TextField.hpp"

#include "gui/RoundedRectangle.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <algorithm>
#include <cmath>

namespace bgui
{

namespace
{

// Characters below the space and DEL are controls (Backspace and Enter come as text
// too), and a font has no glyph for them.
bool isPrintable(sf::Uint32 character)
{
    return character >= 0x20 && character != 0x7f;
}

} // namespace

TextField::Ptr TextField::create(std::size_t maximumLength)
{
    auto field = Ptr(new TextField());
    field->m_maximumLength = maximumLength;
    field->setSize(300, 48);
    return field;
}

void TextField::setText(const sf::String& text)
{
    m_text = text.getSize() > m_maximumLength ? text.substring(0, m_maximumLength) : text;
    m_caret = m_text.getSize();
    changed();
}

void TextField::setMaximumLength(std::size_t maximumLength)
{
    // The limit must be stored first, because setText cuts by it. A limit the text already fits
    // changes neither text nor caret and fires nothing.
    m_maximumLength = maximumLength;
    if (m_text.getSize() > m_maximumLength)
        setText(m_text);
}

void TextField::changed()
{
    // Held while the handlers run: one of them may remove the field.
    const auto self = weak_from_this().lock();
    onTextChange.emit();
}

// Only the sign of step counts. Needs a wheel with letters in it and a caret on a character, not
// after the last one.
void TextField::stepLetter(int step)
{
    const std::size_t count = m_letters.getSize();
    const std::size_t at = m_letters.find(m_text[m_caret]);
    const std::size_t from = at == sf::String::InvalidPos ? 0 : at;
    // A step back is written as count - 1 steps on, since the positions are unsigned. With the
    // wheel "ABC", back from A is (0 + 3 + 2) % 3 = 2, which is C, and on from C is (2 + 3 + 1) %
    // 3 = 0, which is A. A character not in the wheel counts as its first letter.
    m_text[m_caret] = m_letters[(from + count + (step < 0 ? count - 1 : 1)) % count];
    changed();
}

bool TextField::takePickingKey(FocusKey key)
{
    switch (key)
    {
    case FocusKey::Press:
    {
        // Cleared before the handlers run, so one that asks isPicking() is told the writing is
        // over.
        m_picking = false;
        // Held while the handlers run: one of them may remove the field.
        const auto self = weak_from_this().lock();
        onSubmit.emit();
        return true;
    }
    case FocusKey::Up:
    case FocusKey::Down:
        stepLetter(key == FocusKey::Up ? -1 : 1);
        return true;
    case FocusKey::Left:
        // At the first letter the key is still used up, so Left does not move the focus away
        // during picking.
        if (m_caret > 0)
            --m_caret;
        return true;
    case FocusKey::Right:
        // Short of the last letter this only moves. On the last one, the wheel's first letter is
        // added while there is room: "AB" with the caret at 1 becomes three letters with the caret
        // at 2.
        if (m_caret + 1 < m_text.getSize())
            ++m_caret;
        else if (m_text.getSize() < m_maximumLength)
        {
            m_text += m_letters[0];
            m_caret = m_text.getSize() - 1;
            changed();
        }
        return true;
    }
    return false;
}

bool TextField::takeFocusKey(FocusKey key)
{
    // Only the field with the focus is handed keys; the picking ends when it goes.
    if (m_picking && takePickingKey(key))
        return true;
    // This Press only opens the wheel; onSubmit waits for the Press that ends the picking. Without
    // letters, Press submits at once further down.
    if (key == FocusKey::Press && !m_picking && !m_letters.isEmpty())
    {
        // A pad starts writing: at the letter before the caret's end, or a new one.
        if (m_caret >= m_text.getSize())
        {
            if (m_text.getSize() >= m_maximumLength)
                m_caret = m_text.getSize() - 1;
            else
            {
                m_text += m_letters[0];
                m_caret = m_text.getSize() - 1;
                changed();
            }
        }
        // Picking needs a character to turn, and a handler run by changed() may have emptied the
        // text.
        m_picking = !m_text.isEmpty();
        return true;
    }
    m_picking = false;
    if (key == FocusKey::Press)
    {
        // Held while the handlers run: one of them may remove the field.
        const auto self = weak_from_this().lock();
        onSubmit.emit();
        return true;
    }
    if (key == FocusKey::Left && m_caret > 0)
    {
        --m_caret;
        return true;
    }
    if (key == FocusKey::Right && m_caret < m_text.getSize())
    {
        ++m_caret;
        return true;
    }
    return false;
}

bool TextField::takeTypingEvent(const sf::Event& event)
{
    if (event.type == sf::Event::TextEntered)
    {
        // Backspace comes as a character and as a key press; refusing the character here leaves
        // the erasing to the key press, so it happens once.
        if (!isPrintable(event.text.unicode))
            return false;
        if (m_text.getSize() >= m_maximumLength)
            return true; // full: the character is used up, not passed on
        m_text.insert(m_caret, sf::String(event.text.unicode));
        ++m_caret;
        changed();
        return true;
    }
    if (event.type != sf::Event::KeyPressed)
        return false;
    switch (event.key.code)
    {
    case sf::Keyboard::BackSpace:
        if (m_caret > 0)
        {
            // The caret moves first so that it points at the character to erase: in "abc" with the
            // caret at 2, it goes to 1 and b is taken out.
            --m_caret;
            m_text.erase(m_caret);
            changed();
        }
        return true;
    case sf::Keyboard::Delete:
        if (m_caret < m_text.getSize())
        {
            m_text.erase(m_caret);
            changed();
        }
        return true;
    case sf::Keyboard::Home:
        m_caret = 0;
        return true;
    case sf::Keyboard::End:
        m_caret = m_text.getSize();
        return true;
    default:
        return false;
    }
}

void TextField::drawWheel(sf::RenderTarget& target, sf::RenderStates states, const sf::Font& font, unsigned textSize,
                          sf::Vector2f origin) const
{
    const Renderer& look = *getRenderer();
    const sf::Text line(m_text, font, textSize);
    const float x = origin.x + line.findCharacterPos(m_caret).x;
    // findCharacterPos gives the end of the text for an index past it, so the last letter has a
    // width too. Narrow letters get at least half the text size: 12 at size 24.
    const float width = std::max(line.findCharacterPos(m_caret + 1).x - line.findCharacterPos(m_caret).x,
                                 static_cast<float>(textSize) * 0.5f);
    const float lineHeight = font.getLineSpacing(textSize);
    // The picked letter stands in a box of the caret's colour.
    const sf::Color mark = look.getColor("CaretColor", look.getColor("TextColor", sf::Color::Black));
    sf::RectangleShape box({width + 4.f, lineHeight});
    box.setPosition(x - 2.f, origin.y);
    box.setFillColor(sf::Color::Transparent);
    box.setOutlineColor(mark);
    box.setOutlineThickness(2.f);
    target.draw(box, states);
    // The wheel's neighbours, above and below, on plates of the field's own colour.
    const std::size_t count = m_letters.getSize();
    const std::size_t at = m_letters.find(m_text[m_caret]);
    const std::size_t from = at == sf::String::InvalidPos ? 0 : at;
    // The same wrapping as in stepLetter, so the letter shown above is the one Up picks and the
    // one below is the one Down picks.
    const sf::Uint32 before = m_letters[(from + count - 1) % count];
    const sf::Uint32 after = m_letters[(from + 1) % count];
    for (const auto& [letter, y] : {std::pair<sf::Uint32, float>{before, origin.y - lineHeight},
                                    std::pair<sf::Uint32, float>{after, origin.y + lineHeight}})
    {
        sf::RectangleShape plate({width + 4.f, lineHeight});
        plate.setPosition(x - 2.f, y);
        plate.setFillColor(look.getColor("BackgroundColor", sf::Color::White));
        plate.setOutlineColor(mark);
        plate.setOutlineThickness(1.f);
        target.draw(plate, states);
        sf::Text shown(sf::String(letter), font, textSize);
        shown.setFillColor(look.getColor("TextColor", sf::Color::Black));
        shown.setPosition(std::round(x), std::round(y));
        target.draw(shown, states);
    }
}

void TextField::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    const Renderer& look = *getRenderer();
    const Renderer::State state = getInteractionState() == Renderer::State::Hover ? Renderer::State::Hover
                                                                                  : Renderer::State::Normal;
    const sf::Vector2f size = getSize();
    const Borders borders = look.getBorders("Borders", Borders(2.f));
    sf::VertexArray shapes(sf::Triangles);
    RoundedRectangle::append(shapes, sf::FloatRect(0.f, 0.f, size.x, size.y), look.getNumber("RoundedBorderRadius", 6.f),
                             borders, look.getStateColor("BackgroundColor", state, sf::Color::White),
                             look.getStateColor("BorderColor", state, sf::Color(60, 60, 60)));
    target.draw(shapes, states);

    const Borders padding = look.getBorders("Padding", Borders(8.f, 4.f, 8.f, 4.f));
    const float left = borders.left + padding.left;
    const float roomWidth = std::max(0.f, size.x - left - borders.right - padding.right);
    const unsigned textSize =
        m_textSize > 0 ? m_textSize : static_cast<unsigned>(std::max(8.f, std::round(size.y * 0.5f)));

    // Without a font nothing is written, but the caret still shows where typing goes.
    const auto font = getFont();
    sf::Text text;
    if (font)
    {
        text = sf::Text(m_text, *font, textSize);
        text.setFillColor(look.getColor("TextColor", sf::Color::Black));
        if (m_text.isEmpty() && !m_hint.isEmpty())
        {
            // The hint stands where typing goes, faint, behind the caret.
            text.setString(m_hint);
            sf::Color faint = text.getFillColor();
            faint.a = static_cast<sf::Uint8>(faint.a * 2 / 5);
            text.setFillColor(faint);
        }
    }
    // Read before text.setPosition, as findCharacterPos counts the text's own position in. In a
    // room 280 wide, a caret at 300 slides the text by 300 + 2 - 280 = 22; at 100 it stays put.
    const float caretX = font ? text.findCharacterPos(m_caret).x : 0.f;
    // The text slides left just far enough that the caret stays inside the room.
    const float shift = std::max(0.f, caretX + 2.f - roomWidth);
    const float lineHeight = font ? font->getLineSpacing(textSize) : static_cast<float>(textSize) * 1.2f;
    const float top = std::round((size.y - lineHeight) * 0.5f);
    text.setPosition(std::round(left - shift), top);

    // Only what lies inside the room shows: the view is narrowed to it while drawing.
    const sf::View outer = target.getView();
    const sf::Vector2f corner = states.transform.transformPoint(left, 0.f);
    const sf::FloatRect area(corner.x, corner.y, roomWidth, size.y);
    const sf::Vector2i topLeft = target.mapCoordsToPixel({area.left, area.top}, outer);
    const sf::Vector2i bottomRight = target.mapCoordsToPixel({area.left + area.width, area.top + area.height}, outer);
    const sf::Vector2f targetSize(target.getSize());
    // A room of no pixels shows nothing, and a target of no size would be divided by below. The
    // view is still untouched here, so nothing has to be put back.
    if (targetSize.x <= 0.f || targetSize.y <= 0.f || bottomRight.x <= topLeft.x || bottomRight.y <= topLeft.y)
        return;
    // The view covers the room and its viewport covers the same pixels, so the scale stays the
    // same and the rest is cut off. On a target 800 wide, a room from pixel 200 to 480 gives a
    // left of 0.25 and a width of 0.35.
    sf::View clipped(area);
    clipped.setViewport({static_cast<float>(topLeft.x) / targetSize.x, static_cast<float>(topLeft.y) / targetSize.y,
                         static_cast<float>(bottomRight.x - topLeft.x) / targetSize.x,
                         static_cast<float>(bottomRight.y - topLeft.y) / targetSize.y});
    target.setView(clipped);
    if (font)
        target.draw(text, states);
    if (hasFocus())
    {
        sf::RectangleShape caret({2.f, std::round(lineHeight * 0.9f)});
        caret.setPosition(std::round(left - shift + caretX), top + std::round(lineHeight * 0.05f));
        caret.setFillColor(look.getColor("CaretColor", look.getColor("TextColor", sf::Color::Black)));
        if (!m_picking)
            target.draw(caret, states);
    }
    // The wheel needs the outer view back, since its plates reach past the field: in one 48 high
    // with lines of 28, top is 10 and the plates stand at -18 and 38.
    target.setView(outer);
    if (font && m_picking && hasFocus() && m_caret < m_text.getSize())
        drawWheel(target, states, *font, textSize, {std::round(left - shift), top});
}

}
