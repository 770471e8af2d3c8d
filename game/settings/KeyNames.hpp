#pragma once

#include <string>

namespace Birdivane
{

// How the controls panel labels a key: one table entry per key code of the keyboard.

// Number of key codes with a name: 0 to 100.
constexpr int keyNameCount = 101;

// The label of a key code (0 to 100); "" for any other code.
const std::string& keyName(int keyCode);

} // namespace Birdivane
