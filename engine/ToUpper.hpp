#pragma once

#include <string>

namespace Quarnel
{

// A copy of the text with the ASCII letters a-z made capital; other bytes unchanged.
std::string toUpper(const std::string& text);

} // namespace Quarnel
