/*
 * Reads the renderer's settings on behalf of widgets that have to fit or measure text.
 */
#include "gui/TextRoom.hpp"

#include "gui/Borders.hpp"
#include "gui/Renderer.hpp"
#include "gui/TextBlock.hpp"

namespace bgui
{

sf::Vector2f textRoomInside(const Renderer& look, sf::Vector2f size)
{
    const Borders borders = look.getBorders("Borders", Borders());
    const Borders padding = look.getBorders("Padding", Borders());
    // Can come out negative: 10 wide with 6 taken on each side leaves -2.
    return {size.x - borders.left - borders.right - padding.left - padding.right,
            size.y - borders.top - borders.bottom - padding.top - padding.bottom};
}

sf::Vector2f measureInLook(const TextBlock& text, const Renderer& look, const sf::Font* font, unsigned characterSize)
{
    // The style's bits are kept as a number in the look.
    return text.measure(font, characterSize, static_cast<sf::Uint32>(look.getNumber("TextStyle", 0.f)),
                        look.getNumber("TextOutlineThickness", 0.f));
}

} // namespace bgui
