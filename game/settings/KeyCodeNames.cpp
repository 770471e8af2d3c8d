/*
 * Names key codes for text and reads those names back through one table indexed by code. The table
 * is filled on the first lookup in either direction and then shared, so a name written for a code
 * reads back as that code.
 */
#include "game/settings/KeyCodeNames.hpp"

#include "engine/InputManager.hpp"

#include <array>

namespace Birdivane
{

namespace
{

using NameTable = std::array<std::string, Quarnel::InputManager::KeyCount>;

NameTable buildNames()
{
    // The steps below fill separate ranges: letters 0 to 25, digits 26 to 35, keypad digits 75 to
    // 84, function keys 85 to 99.
    NameTable names;
    for (int i = 0; i < 26; ++i)
        names[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 10; ++i)
    {
        names[static_cast<std::size_t>(26 + i)] = "Num" + std::to_string(i);
        names[static_cast<std::size_t>(75 + i)] = "Numpad" + std::to_string(i);
    }
    for (int i = 0; i < 15; ++i)
        names[static_cast<std::size_t>(85 + i)] = "F" + std::to_string(i + 1);
    // Codes 36 to 74, in code order.
    const char* others[] = {"Escape",   "LControl", "LShift",   "LAlt",     "LSystem",  "RControl", "RShift",
                            "RAlt",     "RSystem",  "Menu",     "LBracket", "RBracket", "Semicolon", "Comma",
                            "Period",   "Quote",    "Slash",    "Backslash", "Tilde",   "Equal",    "Hyphen",
                            "Space",    "Enter",    "Backspace", "Tab",     "PageUp",   "PageDown", "End",
                            "Home",     "Insert",   "Delete",   "Add",      "Subtract", "Multiply", "Divide",
                            "Left",     "Right",    "Up",       "Down"};
    // The 39 names must stay complete and in order: 36 + 39 = 75, just where Numpad0 begins.
    std::size_t code = 36;
    for (const char* name : others)
        names[code++] = name;
    names[100] = "Pause";
    return names;
}

const NameTable& names()
{
    static const NameTable table = buildNames();
    return table;
}

} // namespace

const std::string& keyCodeName(int keyCode)
{
    static const std::string none;
    if (keyCode < 0 || keyCode >= Quarnel::InputManager::KeyCount)
        return none;
    return names()[static_cast<std::size_t>(keyCode)];
}

int keyCodeFromName(const std::string& name)
{
    // The match is exact, so "w" gives -1 while "W" gives 22. An empty name is ruled out because
    // it would equal a blank entry.
    for (std::size_t code = 0; code < names().size(); ++code)
        if (!name.empty() && names()[code] == name)
            return static_cast<int>(code);
    return -1;
}

} // namespace Birdivane
