#include "game/words/ShownText.hpp"

#include <cstdint>
#include <vector>

namespace Birdivane
{

namespace
{

// The next character of UTF-8 `text` at `at`, moving past it; a byte that begins no whole,
// shortest-form character gives 0xFFFFFFFF and moves one byte.
std::uint32_t nextCharacter(const std::string& text, std::size_t& at)
{
    constexpr std::uint32_t broken = 0xFFFFFFFFu;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t value = 0;
    std::uint32_t least = 0;
    if (lead < 0x80)
    {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
        length = 2, value = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, value = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, value = lead & 0x07, least = 0x10000;
    else
    {
        ++at;
        return broken;
    }
    if (at + length > text.size())
    {
        ++at;
        return broken;
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xC0) != 0x80)
        {
            ++at;
            return broken;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    {
        ++at;
        return broken;
    }
    at += length;
    return value;
}

void append(std::string& out, std::uint32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Breaks of a line or paragraph, and tabs: shown as a space.
bool isBreak(std::uint32_t c)
{
    return c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Characters that draw nothing or steer how the rest is drawn: control characters, and the
// marks that turn the direction of the text after them.
bool isControl(std::uint32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

} // namespace

std::string ShownText::oneLine(const std::string& text, std::size_t maxChars)
{
    constexpr std::uint32_t ellipsis = 0x2026;
    std::vector<std::uint32_t> kept;
    bool longer = false;
    for (std::size_t at = 0; at < text.size();)
    {
        std::uint32_t c = nextCharacter(text, at);
        if (c == 0xFFFFFFFFu)
            continue;
        if (isBreak(c))
            c = ' ';
        else if (isControl(c))
            continue;
        // A line break between two words leaves one space, not two.
        if (c == ' ' && (kept.empty() || kept.back() == ' '))
            continue;
        kept.push_back(c);
        // Enough is kept to know the text is longer than the line.
        if (kept.size() > maxChars + 1)
        {
            longer = true;
            break;
        }
    }
    while (!kept.empty() && kept.back() == ' ')
        kept.pop_back();
    if (longer || kept.size() > maxChars)
    {
        kept.resize(maxChars == 0 ? 0 : maxChars - 1);
        while (!kept.empty() && kept.back() == ' ')
            kept.pop_back();
        if (maxChars > 0)
            kept.push_back(ellipsis);
    }
    std::string out;
    for (std::uint32_t c : kept)
        append(out, c);
    return out;
}

} // namespace Birdivane
