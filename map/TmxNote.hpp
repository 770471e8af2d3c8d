#pragma once

#include <string>

namespace Quarnel
{

// Something in a map file that the game does not use (a group layer, a polygon outline,
// a hidden layer that is drawn anyway): the map checker shows these to map makers.
struct TmxNote
{
    int line = 0;
    std::string text;
};

} // namespace Quarnel
