/*
 * Holds what widgets have in common: a place worked out from layouts and the parent's current size
 * whenever it is asked for, a look, a font, and mouse flags. No computed position or size is
 * stored, so when a parent changes size its children follow without being told.
 */
#include "gui/Widget.hpp"

#include "gui/Container.hpp"

#include <algorithm>
#include <cmath>

namespace bgui
{

Widget::Widget() : m_renderer(Renderer::create()) {}

Widget::~Widget() = default;

void Widget::setPosition(const Layout2d& position)
{
    m_position = position;
}

sf::Vector2f Widget::getParentSize() const
{
    return m_parent ? m_parent->getSize() : sf::Vector2f();
}

sf::Vector2f Widget::getPosition() const
{
    const sf::Vector2f position = m_position.evaluate(getParentSize());
    // Rounded at each level, so an absolute position adds up whole pixels.
    return {std::round(position.x), std::round(position.y)};
}

sf::Vector2f Widget::getAbsolutePosition() const
{
    return m_parent ? m_parent->getAbsolutePosition() + getPosition() : getPosition();
}

void Widget::setSize(const Layout2d& size)
{
    m_size = size;
    m_explicitSize = true;
}

sf::Vector2f Widget::getLayoutSize() const
{
    const sf::Vector2f size = m_size.evaluate(getParentSize());
    return {std::max(0.f, size.x), std::max(0.f, size.y)};
}

sf::Vector2f Widget::getSize() const
{
    return getLayoutSize();
}

void Widget::setVisible(bool visible)
{
    m_visible = visible;
    if (!visible)
    {
        // Otherwise the widget would come back still looking hovered or pressed.
        m_hovered = false;
        m_mouseDown = false;
    }
}

void Widget::setRenderer(std::shared_ptr<Renderer> renderer)
{
    m_renderer = renderer ? std::move(renderer) : Renderer::create();
}

// Makes a shared pointer with the address but no owner: it tests as set in getFont, yet never
// deletes the font.
void Widget::setFont(const sf::Font& font)
{
    // Not owned: the caller keeps the font alive, as with sf::Text.
    m_font = std::shared_ptr<const sf::Font>(std::shared_ptr<const sf::Font>(), &font);
}

void Widget::setFont(std::shared_ptr<const sf::Font> font)
{
    m_font = std::move(font);
}

std::shared_ptr<const sf::Font> Widget::getFont() const
{
    if (m_font)
        return m_font;
    if (auto font = m_renderer->getFont())
        return font;
    return m_parent ? m_parent->getFont() : nullptr;
}

bool Widget::isMouseOnWidget(sf::Vector2f localPosition) const
{
    const sf::Vector2f size = getSize();
    // The right and bottom edges are left out, so of two widgets side by side only one takes a
    // point on the shared edge.
    return localPosition.x >= 0.f && localPosition.y >= 0.f && localPosition.x < size.x && localPosition.y < size.y;
}

bool Widget::takeFocusKey(FocusKey)
{
    return false;
}

bool Widget::takeTypingEvent(const sf::Event&)
{
    return false;
}

sf::FloatRect Widget::getFocusArea() const
{
    const sf::Vector2f size = getSize();
    return {0.f, 0.f, size.x, size.y};
}

float Widget::getFocusCornerRadius() const
{
    // Framed pictures (the wooden buttons) have rims rounded about this much.
    constexpr float pictureRimRadius = 16.f;
    return m_renderer->getNumber("RoundedBorderRadius", pictureRimRadius);
}

void Widget::mousePressed(sf::Vector2f)
{
    m_mouseDown = true;
}

void Widget::mouseReleased(sf::Vector2f) {}

void Widget::mouseMoved(sf::Vector2f) {}

void Widget::mouseEntered()
{
    m_hovered = true;
}

void Widget::mouseLeft()
{
    m_hovered = false;
}

void Widget::mouseNoLongerDown()
{
    m_mouseDown = false;
}

Renderer::State Widget::getInteractionState() const
{
    // Dragging off a pressed widget shows it Normal, and coming back while the button is held
    // shows Down again, since leaving clears only m_hovered.
    if (m_mouseDown && m_hovered)
        return Renderer::State::Down;
    return m_hovered ? Renderer::State::Hover : Renderer::State::Normal;
}

}
