#pragma once

#include <ostream>
#include <string>

// A screen size a test runs the game on, named "1366x768" in test names and messages.
struct ScreenSize
{
    unsigned width;
    unsigned height;
};

inline std::string sizeName(const ScreenSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

inline void PrintTo(const ScreenSize& size, std::ostream* out)
{
    *out << sizeName(size);
}
