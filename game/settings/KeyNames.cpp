#include "game/settings/KeyNames.hpp"

#include <array>

namespace Birdivane
{

namespace
{

// Indexed by key code; each comment gives the code, and the key where the label does
// not say it. The keypad digits show on two lines, the slash key and the keypad's
// divide share "/" as their caps do, and the hyphen key is spelled out so that it does
// not read as the keypad's "-".
const std::array<std::string, keyNameCount> keyNames = {
    "A", // 0
    "B", // 1
    "C", // 2
    "D", // 3
    "E", // 4
    "F", // 5
    "G", // 6
    "H", // 7
    "I", // 8
    "J", // 9
    "K", // 10
    "L", // 11
    "M", // 12
    "N", // 13
    "O", // 14
    "P", // 15
    "Q", // 16
    "R", // 17
    "S", // 18
    "T", // 19
    "U", // 20
    "V", // 21
    "W", // 22
    "X", // 23
    "Y", // 24
    "Z", // 25
    "0", // 26 Num0
    "1", // 27 Num1
    "2", // 28 Num2
    "3", // 29 Num3
    "4", // 30 Num4
    "5", // 31 Num5
    "6", // 32 Num6
    "7", // 33 Num7
    "8", // 34 Num8
    "9", // 35 Num9
    "Escape", // 36
    "LControl", // 37
    "LShift", // 38
    "LAlt", // 39
    "LSystem", // 40
    "RControl", // 41
    "RShift", // 42
    "RAlt", // 43
    "RSystem", // 44
    "Menu", // 45
    "[", // 46 LBracket
    "]", // 47 RBracket
    ";", // 48 Semicolon
    ",", // 49 Comma
    ".", // 50 Period
    "'", // 51 Quote
    "/", // 52 Slash
    "\\", // 53 Backslash
    "~", // 54 Tilde
    "=", // 55 Equal
    "Hyphen", // 56
    "Space", // 57
    "Enter", // 58
    "Backspace", // 59
    "Tab", // 60
    "PageUp", // 61
    "PageDown", // 62
    "End", // 63
    "Home", // 64
    "Insert", // 65
    "Delete", // 66
    "+", // 67 Add
    "-", // 68 Subtract
    "*", // 69 Multiply
    "/", // 70 Divide
    "Left", // 71
    "Right", // 72
    "Up", // 73
    "Down", // 74
    "Numpad\n0", // 75 Numpad0
    "Numpad\n1", // 76 Numpad1
    "Numpad\n2", // 77 Numpad2
    "Numpad\n3", // 78 Numpad3
    "Numpad\n4", // 79 Numpad4
    "Numpad\n5", // 80 Numpad5
    "Numpad\n6", // 81 Numpad6
    "Numpad\n7", // 82 Numpad7
    "Numpad\n8", // 83 Numpad8
    "Numpad\n9", // 84 Numpad9
    "F1", // 85
    "F2", // 86
    "F3", // 87
    "F4", // 88
    "F5", // 89
    "F6", // 90
    "F7", // 91
    "F8", // 92
    "F9", // 93
    "F10", // 94
    "F11", // 95
    "F12", // 96
    "F13", // 97
    "F14", // 98
    "F15", // 99
    "Pause", // 100
};

} // namespace

const std::string& keyName(int keyCode)
{
    static const std::string none;
    if (keyCode < 0 || keyCode >= keyNameCount)
        return none;
    return keyNames[static_cast<std::size_t>(keyCode)];
}

} // namespace Birdivane
