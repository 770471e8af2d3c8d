#pragma once

#include "gui/WidgetFileValue.hpp"

#include <string>
#include <vector>

namespace bgui
{

// One block of a widget file, `Type.Name { ... }`, with its properties and the blocks
// nested in it (child widgets, or a widget's own Renderer block).
struct WidgetFileNode
{
    struct Property
    {
        std::string key;
        WidgetFileValue value;
        int line = 0;
    };

    std::string type;
    std::string name; // empty for `Type { ... }`
    int line = 0;
    std::vector<Property> properties;
    std::vector<WidgetFileNode> children;

    // "Button.startButton", or just the type when unnamed, for messages.
    std::string describe() const { return name.empty() ? type : type + "." + name; }
};

}
