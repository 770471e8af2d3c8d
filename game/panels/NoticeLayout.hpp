#pragma once

#include <SFML/System/String.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Birdivane
{

// Lays a notice out in lines that fit a width. A notice holds one message per line of
// its text; a message that starts with the place it is about ("file:line: fault") shows
// that place first, on a line of its own, and the fault below it. Lines break between
// words; a word too long for a line (a long path) is cut where the line is full. When
// there are more lines than fit, the last one shown ends in "...".
class NoticeLayout
{
public:
    // The width of a piece of text as it will be drawn.
    using Measure = std::function<float(const sf::String&)>;

    // What becomes of a word too long for a line: broken where the line is full and
    // carried on below (a banner shows all of a path), or cut there with "..." (a card
    // keeps its few lines for whole words).
    enum class LongWords
    {
        Broken,
        Cut
    };

    // The lines of `message` (UTF-8), each at most `maxWidth` wide, at most `maxLines`
    // of them (at least one line is always given room).
    static std::vector<sf::String> lay(const std::string& message, float maxWidth, std::size_t maxLines,
                                       const Measure& measure, LongWords longWords = LongWords::Broken);

    // The length of the place a message starts with ("../assets/a.tmx:12"), or 0 when it
    // does not start with one: a first word with a '.' or a '/' in it, ending in ": ".
    static std::size_t placeLength(const sf::String& message);
};

} // namespace Birdivane
