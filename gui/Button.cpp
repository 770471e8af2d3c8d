/*
 * Turns a finished mouse click or the Press focus key into onPress, and draws the caption over a
 * texture or a rounded rectangle. Both input paths end in the same signal, so handlers cannot tell
 * them apart. The caption lives in one TextBlock, which setText fills and both draw and
 * measureText read. Colours, borders and texture are looked up in the renderer on every draw, by
 * the interaction state where they depend on it.
 */
#include "gui/Button.hpp"
#include "gui/TextRoom.hpp"

#include "gui/RoundedRectangle.hpp"
#include "gui/SlicedSprite.hpp"

#include <algorithm>
#include <cmath>

namespace bgui
{

Button::Ptr Button::create(const sf::String& text)
{
    auto button = Ptr(new Button());
    button->setText(text);
    button->setSize(120, 40);
    return button;
}

void Button::setText(const sf::String& text)
{
    m_text.setString(text);
}

void Button::mouseReleased(sf::Vector2f)
{
    // A release with no press recorded on this button fires nothing.
    if (!m_mouseDown)
        return;
    // Cleared before the handlers run, so they already find the button released and a further
    // release cannot fire again.
    m_mouseDown = false;
    // Hold the button while its handlers run: one of them may remove it from the GUI.
    const auto self = weak_from_this().lock();
    onPress.emit();
}

bool Button::takeFocusKey(FocusKey key)
{
    // False tells the caller that the key was not used here.
    if (key != FocusKey::Press)
        return false;
    // Held while the handlers run, as for a click: one of them may remove the button.
    const auto self = weak_from_this().lock();
    onPress.emit();
    return true;
}

void Button::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    const Renderer& look = *getRenderer();
    const Renderer::State state = getInteractionState();
    const sf::Vector2f size = getSize();
    const sf::FloatRect area(0.f, 0.f, size.x, size.y);
    const Borders borders = look.getBorders("Borders", Borders(2.f));

    // A texture replaces background and border together, so BackgroundColor, BorderColor and
    // RoundedBorderRadius have no effect with it. Borders still counts, because it narrows the
    // text area below.
    if (const auto texture = look.getStateTexture("Texture", state))
    {
        SlicedSprite::draw(target, states, *texture, area, look.getBorders("TextureMargins", Borders()),
                           look.getStateColor("TextureColor", state, sf::Color::White));
    }
    else
    {
        // Fallback greys, handed to the BackgroundColor lookup as its default.
        const sf::Color fill = state == Renderer::State::Down    ? sf::Color(215, 215, 215)
                               : state == Renderer::State::Hover ? sf::Color(255, 255, 255)
                                                                 : sf::Color(240, 240, 240);
        sf::VertexArray shapes(sf::Triangles);
        RoundedRectangle::append(shapes, area, look.getNumber("RoundedBorderRadius", 8.f), borders,
                                 look.getStateColor("BackgroundColor", state, fill),
                                 look.getStateColor("BorderColor", state, sf::Color(60, 60, 60)));
        target.draw(shapes, states);
    }

    const auto font = getFont();
    // A height of 40 gives 40 * 0.45 = 18; a height of 10 would round to 5, so the floor of 8
    // applies.
    const unsigned textSize =
        m_textSize > 0 ? m_textSize : static_cast<unsigned>(std::max(8.f, std::round(size.y * 0.45f)));
    const Borders padding = look.getBorders("Padding", Borders());
    // With the default borders of 2 and no padding, a 120 by 40 button leaves 116 by 36 at (2, 2).
    // The pressed state moves only the top, so the centred caption shifts without changing its
    // room.
    sf::FloatRect textArea(borders.left + padding.left, borders.top + padding.top,
                           size.x - borders.left - borders.right - padding.left - padding.right,
                           size.y - borders.top - borders.bottom - padding.top - padding.bottom);
    // A pressed button's caption sinks a little, like a key going down.
    if (state == Renderer::State::Down)
        textArea.top += 2.f;
    m_text.draw(target, states, textArea, font.get(), textSize, look.getStateColor("TextColor", state, sf::Color::Black),
                static_cast<sf::Uint32>(look.getNumber("TextStyle", 0.f)), look.getColor("TextOutlineColor", sf::Color::Black),
                look.getNumber("TextOutlineThickness", 0.f), HorizontalAlignment::Center, VerticalAlignment::Center);
}

sf::Vector2f Button::getTextRoom() const
{
    return textRoomInside(*getRenderer(), getSize());
}

sf::Vector2f Button::measureText(unsigned characterSize) const
{
    return measureInLook(m_text, *getRenderer(), getFont().get(), characterSize);
}

}
