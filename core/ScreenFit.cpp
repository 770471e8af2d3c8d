#include "core/ScreenFit.hpp"

#include <algorithm>
#include <cmath>

namespace Quarnel
{

sf::View ScreenFit::letterbox(sf::Vector2f logicalSize, sf::Vector2u windowSize)
{
    sf::View view(sf::FloatRect(0.f, 0.f, logicalSize.x, logicalSize.y));
    // A minimised window can report a zero size; the picture then simply fills it.
    if (windowSize.x == 0 || windowSize.y == 0 || logicalSize.x <= 0.f || logicalSize.y <= 0.f)
        return view;
    const float windowRatio = static_cast<float>(windowSize.x) / static_cast<float>(windowSize.y);
    const float logicalRatio = logicalSize.x / logicalSize.y;
    sf::FloatRect viewport(0.f, 0.f, 1.f, 1.f);
    if (windowRatio > logicalRatio)
    {
        // Wider than the picture: bars left and right.
        viewport.width = logicalRatio / windowRatio;
        viewport.left = (1.f - viewport.width) / 2.f;
    }
    else
    {
        // Taller than the picture: bars above and below.
        viewport.height = windowRatio / logicalRatio;
        viewport.top = (1.f - viewport.height) / 2.f;
    }
    view.setViewport(viewport);
    return view;
}

sf::Vector2u ScreenFit::windowedSize(sf::Vector2f logicalSize, sf::Vector2u desktopSize)
{
    const float scale = std::min({1.f, desktopShare * static_cast<float>(desktopSize.x) / logicalSize.x,
                                  desktopShare * static_cast<float>(desktopSize.y) / logicalSize.y});
    const auto side = [scale](float length) { return static_cast<unsigned>(std::max(1.f, std::round(length * scale))); };
    return {side(logicalSize.x), side(logicalSize.y)};
}

} // namespace Quarnel
