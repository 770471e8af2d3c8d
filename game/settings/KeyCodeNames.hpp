#pragma once

#include <string>

namespace Birdivane
{

// How the settings file names a key: SFML's own name of each key code ("W", "Num5",
// "Numpad0", "Left", "F11"...), one distinct name per code, unlike the panel's labels.

// The name of a key code (0 to 100); "" for any other code.
const std::string& keyCodeName(int keyCode);

// The key code of a name, exactly as keyCodeName writes it; -1 for an unknown name.
int keyCodeFromName(const std::string& name);

} // namespace Birdivane
