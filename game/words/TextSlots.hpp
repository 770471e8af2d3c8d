#pragma once

#include <string>

namespace Birdivane
{

// `pattern` with its first "{slot}" replaced by `value`. Player-facing texts name where a
// number or key goes instead of being glued together, so a translation can put it where
// its own sentence needs it.
inline std::string fillIn(std::string pattern, const std::string& slot, const std::string& value)
{
    const std::string marker = "{" + slot + "}";
    const std::size_t at = pattern.find(marker);
    if (at != std::string::npos)
        pattern.replace(at, marker.size(), value);
    return pattern;
}

} // namespace Birdivane
