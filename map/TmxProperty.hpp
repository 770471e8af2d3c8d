#pragma once

#include <string>

namespace Quarnel
{

// One custom property of a tile layer or map object, kept as text: the loader converts
// it by name, whatever type the editor declared for it.
struct TmxProperty
{
    std::string name;
    std::string value;
    int line = 0; // line of the property in its file (0 when unknown), for messages
};

} // namespace Quarnel
