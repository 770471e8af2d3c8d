#pragma once

#include <cstddef>
#include <string>

namespace Birdivane
{

// Text that came from outside (a map's title, a name from the network, a file's name) made
// safe to draw: it can say anything, but it stays one line of bounded length, so it cannot
// spill over the buttons and words around it.
class ShownText
{
public:
    // `text` (UTF-8) as one line of at most `maxChars` characters: line breaks and tabs
    // become one space, other control characters (and bytes that are no UTF-8) are left
    // out, spaces at either end are dropped, and a longer text is cut with an ellipsis
    // ("…", counted among the characters).
    static std::string oneLine(const std::string& text, std::size_t maxChars);
};

} // namespace Birdivane
