/*
 * Rebuilds readable text from a parsed value for messages, recursing through nested items, so a
 * call rgb holding 1 and 2 comes out as rgb(1, 2).
 */
#include "gui/WidgetFileValue.hpp"

namespace bgui
{

std::string WidgetFileValue::describe() const
{
    switch (kind)
    {
    case Kind::String:
        return "\"" + text + "\"";
    case Kind::Reference:
        return "&" + text;
    case Kind::Tuple:
    case Kind::Call:
    {
        std::string result = kind == Kind::Call ? text + "(" : "(";
        for (std::size_t i = 0; i < items.size(); ++i)
            result += (i > 0 ? ", " : "") + items[i].describe();
        return result + ")";
    }
    case Kind::Number:
    case Kind::Word:
    case Kind::Color:
        break;
    }
    return text;
}

}
