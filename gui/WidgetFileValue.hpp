#pragma once

#include "gui/Layout.hpp"

#include <SFML/Graphics/Color.hpp>

#include <string>
#include <vector>

namespace bgui
{

// One property value of a widget file as written, before it is given a meaning by the
// property it belongs to.
struct WidgetFileValue
{
    enum class Kind
    {
        Number,    // 12, -3.5, 50%, 100% - 20 (kept as a layout)
        String,    // "text" with escapes resolved, UTF-8
        Word,      // true, Center, white
        Color,     // #RGB, #RRGGBB, #RRGGBBAA
        Reference, // &1
        Tuple,     // (a, b, ...)
        Call       // rgb(1, 2, 3)
    };

    Kind kind = Kind::Number;
    int line = 0;
    std::string text;                   // source of a number, string contents, word, reference id or call name
    Layout number;                      // Number: pixels + ratio of the parent
    bool percent = false;               // Number: a '%' term was used
    sf::Color color;                    // Color
    std::vector<WidgetFileValue> items; // Tuple items or Call arguments

    // The value roughly as written, for messages.
    std::string describe() const;
};

}
