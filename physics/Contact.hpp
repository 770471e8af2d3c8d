#pragma once

#include <SFML/System/Vector2.hpp>

namespace Quarnel
{

class Component_Hitable;

// The result of testing two shapes for overlap: whether they hit, and if so how far
// (per pair kind) and along which unit normal, pointing from the second shape
// towards the first.
struct Contact
{
    bool hit = false;
    float distance = 0.f;
    sf::Vector2f normal;

    // Tests a pair of shapes of any kinds.
    static Contact between(const Component_Hitable& first, const Component_Hitable& second);
};

} // namespace Quarnel
