#pragma once

#include <SFML/Graphics/Color.hpp>

#include <array>

// How far apart two colours look, for normal eyes and for the three common colour
// blindnesses: the simulation of Machado, Oliveira and Fernandes (2009) at full
// severity, applied in linear RGB, then the CIEDE2000 difference in CIE L*a*b* (D65).
namespace ColourVision
{

struct Lab
{
    double L, a, b;
};

enum class Sight
{
    Normal,
    Protan,
    Deutan,
    Tritan
};

constexpr std::array<Sight, 4> allSights{Sight::Normal, Sight::Protan, Sight::Deutan, Sight::Tritan};

const char* sightName(Sight sight);

// The colour as an eye of that kind sees it, in L*a*b*.
Lab seenAs(sf::Color colour, Sight sight);

// The CIEDE2000 colour difference (kL = kC = kH = 1).
double ciede2000(const Lab& first, const Lab& second);

// The difference between two colours as an eye of that kind sees them.
double distance(sf::Color first, sf::Color second, Sight sight);

} // namespace ColourVision
