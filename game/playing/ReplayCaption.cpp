#include "game/playing/ReplayCaption.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

namespace Birdivane
{

void ReplayCaption::draw(sf::RenderTarget& target, const sf::Font& font)
{
    // On the bottom wall, where no ball rolls: cream with a dark rim reads on wood and grass.
    sf::Text caption(text, font, 34);
    caption.setFillColor(sf::Color(245, 236, 208));
    caption.setOutlineColor(sf::Color(40, 24, 10));
    caption.setOutlineThickness(3.f);
    const sf::View& view = target.getView();
    const sf::FloatRect bounds = caption.getLocalBounds();
    caption.setPosition(view.getCenter().x - bounds.left - bounds.width * 0.5f,
                        view.getCenter().y + view.getSize().y * 0.5f - bounds.top - bounds.height - 14.f);
    target.draw(caption);
}

} // namespace Birdivane
