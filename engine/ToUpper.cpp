/*
 * Capitalises ASCII letters by plain arithmetic, so the result doesn't depend on the locale.
 */
#include "engine/ToUpper.hpp"

namespace Quarnel
{

std::string toUpper(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

} // namespace Quarnel
