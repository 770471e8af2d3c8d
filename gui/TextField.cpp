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

bool TextField::takeFocusKey(FocusKey key)
{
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
    }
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
    if (targetSize.x <= 0.f || targetSize.y <= 0.f || bottomRight.x <= topLeft.x || bottomRight.y <= topLeft.y)
        return;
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
        target.draw(caret, states);
    }
    target.setView(outer);
}

}
