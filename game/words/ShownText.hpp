#pragma once

#include <cstddef>
#include <string>

namespace Birdivane
{

// Text from outside (a name a stranger sent, a title read from a file) made fit to draw:
// whatever it holds, what is drawn stays on one line of its place.
class ShownText
{
public:
    // The text as UTF-8 on one line of at most maxChars characters: control characters
    // and direction overrides removed, line breaks and tabs made single spaces, spaces at
    // the ends trimmed, bytes that are no UTF-8 dropped, and a longer text cut with an
    // ellipsis (counted in maxChars).
    static std::string oneLine(const std::string& text, std::size_t maxChars);
};

} // namespace Birdivane
