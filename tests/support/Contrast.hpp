#pragma once

#include <SFML/Graphics/Color.hpp>

#include <algorithm>
#include <cmath>

// The WCAG 2 contrast ratio of two colours, 1 (same) to 21 (black on white): a graphic
// reads against what surrounds it from 3, large text (24 px, or 19 px bold) from 3 too.
inline double relativeLuminance(sf::Color colour)
{
    const auto linear = [](sf::Uint8 channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

inline double contrastRatio(sf::Color first, sf::Color second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// `top` laid over `under` with its own alpha, as the screen shows it (opaque result).
inline sf::Color over(sf::Color top, sf::Color under)
{
    const double a = top.a / 255.0;
    const auto mix = [a](sf::Uint8 t, sf::Uint8 u) {
        return static_cast<sf::Uint8>(std::lround(t * a + u * (1.0 - a)));
    };
    return sf::Color(mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b));
}
