/*
 * Shows text in an optional rounded, bordered box. Both measuring and drawing read borders,
 * padding and text style from the look on each call, so the two must keep the same names and
 * defaults to agree. Without an explicit size the box fits the text; with one, the text is placed
 * inside the given box.
 */
#include "gui/Label.hpp"
#include "gui/TextRoom.hpp"

#include <limits>

#include "gui/RoundedRectangle.hpp"

namespace bgui
{

Label::Ptr Label::create(const sf::String& text)
{
    auto label = Ptr(new Label());
    label->setText(text);
    return label;
}

sf::Vector2f Label::getSize() const
{
    // The explicit size already includes borders and padding.
    if (hasExplicitSize())
        return getLayoutSize();
    const Renderer& look = *getRenderer();
    const Borders borders = look.getBorders("Borders", Borders());
    const Borders padding = look.getBorders("Padding", Borders());
    const auto font = getFont();
    const sf::Vector2f text = m_text.measure(font.get(), m_textSize, static_cast<sf::Uint32>(look.getNumber("TextStyle", 0.f)),
                                             look.getNumber("TextOutlineThickness", 0.f));
    // Text 100 wide with borders of 2 and padding of 5 on each side gives 100 + 4 + 10 = 114.
    return {text.x + borders.left + borders.right + padding.left + padding.right,
            text.y + borders.top + borders.bottom + padding.top + padding.bottom};
}

bool Label::isMouseOnWidget(sf::Vector2f) const
{
    return false;
}

void Label::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    const Renderer& look = *getRenderer();
    const sf::Vector2f size = getSize();
    const Borders borders = look.getBorders("Borders", Borders());
    const Borders padding = look.getBorders("Padding", Borders());

    sf::VertexArray shapes(sf::Triangles);
    RoundedRectangle::append(shapes, {0.f, 0.f, size.x, size.y}, look.getNumber("RoundedBorderRadius", 0.f), borders,
                             look.getColor("BackgroundColor", sf::Color::Transparent),
                             look.getColor("BorderColor", sf::Color(60, 60, 60)));
    target.draw(shapes, states);

    // Takes off what getSize added, so a fitted label gets its measured text area back; an
    // explicit size smaller than borders and padding together makes it negative.
    const sf::FloatRect textArea(borders.left + padding.left, borders.top + padding.top,
                                 size.x - borders.left - borders.right - padding.left - padding.right,
                                 size.y - borders.top - borders.bottom - padding.top - padding.bottom);
    const auto font = getFont();
    m_text.draw(target, states, textArea, font.get(), m_textSize, look.getColor("TextColor", sf::Color::Black),
                static_cast<sf::Uint32>(look.getNumber("TextStyle", 0.f)), look.getColor("TextOutlineColor", sf::Color::Black),
                look.getNumber("TextOutlineThickness", 0.f), m_horizontal, m_vertical);
}

sf::Vector2f Label::getTextRoom() const
{
    // An unsized label grows with its text, so the largest float stands for no limit.
    if (!hasExplicitSize())
        return {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    return textRoomInside(*getRenderer(), getSize());
}

sf::Vector2f Label::measureText(unsigned characterSize) const
{
    return measureInLook(m_text, *getRenderer(), getFont().get(), characterSize);
}

}
