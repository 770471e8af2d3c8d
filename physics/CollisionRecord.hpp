#pragma once

#include <SFML/System/Vector2.hpp>

namespace Quarnel
{

class Component_Hitable;

// One contact between two solid shapes found in a physics step. The normal points
// from `second` towards `first`; the distance's meaning depends on the pair kind.
struct CollisionRecord
{
    Component_Hitable* first;
    Component_Hitable* second;
    float distance;
    sf::Vector2f normal;
};

} // namespace Quarnel
