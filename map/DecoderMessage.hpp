#pragma once

#include <functional>
#include <string>

namespace Quarnel
{

// Runs `load` with SFML's error stream caught and returns what was written there, line
// ends trimmed: a decoder's reason for refusing a picture, kept for the map's own message
// instead of a loose line on the console.
std::string catchDecoderMessage(const std::function<void()>& load);

} // namespace Quarnel
