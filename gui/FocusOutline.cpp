#include "gui/FocusOutline.hpp"

#include "gui/FocusRing.hpp"
#include "gui/RoundedRectangle.hpp"

#include <SFML/Graphics/VertexArray.hpp>

namespace bgui
{

namespace
{

const sf::Color edgeColor(28, 20, 12, 210);
// How strongly the glow starts, as a share of the band's opacity.
constexpr float glowStrength = 0.55f;

// The rectangle grown by a margin on every side.
sf::FloatRect grown(const sf::FloatRect& rect, float margin)
{
    return {rect.left - margin, rect.top - margin, rect.width + 2.f * margin, rect.height + 2.f * margin};
}

} // namespace

const sf::Color FocusOutline::defaultColor(90, 210, 255);

void FocusOutline::draw(sf::RenderTarget& target, const sf::RenderStates& states, const Widget& widget)
{
    const sf::FloatRect area = FocusRing::placeOf(widget);
    const float radius = widget.getFocusCornerRadius();
    const sf::Color band = widget.getRenderer()->getColor("FocusColor", defaultColor);

    // The dark edge lies under the band and shows on both its sides; every corner is
    // rounded about the widget's own, so the ring runs evenly round it.
    const float bandOuter = gap + bandWidth;
    const float edgeOuter = bandOuter + edgeWidth;
    sf::VertexArray shapes(sf::Triangles);
    sf::Color glow = band;
    glow.a = static_cast<sf::Uint8>(static_cast<float>(band.a) * glowStrength);
    RoundedRectangle::appendHalo(shapes, grown(area, edgeOuter), radius + edgeOuter, glowWidth, glow);
    RoundedRectangle::append(shapes, grown(area, edgeOuter), radius + edgeOuter, Borders(bandWidth + 2.f * edgeWidth),
                             sf::Color::Transparent, edgeColor);
    RoundedRectangle::append(shapes, grown(area, bandOuter), radius + bandOuter, Borders(bandWidth),
                             sf::Color::Transparent, band);
    target.draw(shapes, states);
}

}
