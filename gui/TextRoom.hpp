#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Vector2.hpp>

namespace bgui
{

class Renderer;
class TextBlock;

// The room a widget of `size` gives its text under the look: inside its borders and padding.
sf::Vector2f textRoomInside(const Renderer& look, sf::Vector2f size);

// The width and height `text` takes at `characterSize` in the look's style and outline.
sf::Vector2f measureInLook(const TextBlock& text, const Renderer& look, const sf::Font* font, unsigned characterSize);

} // namespace bgui
