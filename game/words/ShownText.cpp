#include "game/words/ShownText.hpp"

#include <vector>

namespace Birdivane
{

namespace
{

// The next code point of text at `at` (advanced past it), or -1 for a byte that starts
// no well-formed UTF-8 sequence (advanced past that byte alone).
long nextCodePoint(const std::string& text, std::size_t& at)
{
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    long point = 0;
    long least = 0;
    if (lead < 0x80)
    {
        ++at;
        return lead;
    }
    if ((lead & 0xe0) == 0xc0)
        length = 2, point = lead & 0x1f, least = 0x80;
    else if ((lead & 0xf0) == 0xe0)
        length = 3, point = lead & 0x0f, least = 0x800;
    else if ((lead & 0xf8) == 0xf0)
        length = 4, point = lead & 0x07, least = 0x10000;
    if (length == 0 || at + length > text.size())
    {
        ++at;
        return -1;
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(at + i) & 0xc0) != 0x80)
        {
            ++at;
            return -1;
        }
        point = (point << 6) | (byte(at + i) & 0x3f);
    }
    if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
    {
        ++at;
        return -1;
    }
    at += length;
    return point;
}

bool breaksLine(long point)
{
    return point == '\n' || point == '\r' || point == '\t' || point == '\v' || point == '\f' || point == 0x85 ||
           point == 0x2028 || point == 0x2029;
}

// Characters that draw nothing of their own and may move or hide what follows.
bool hidden(long point)
{
    return point < 0x20 || (point >= 0x7f && point <= 0x9f) || (point >= 0x202a && point <= 0x202e) ||
           (point >= 0x2066 && point <= 0x2069) || point == 0x200e || point == 0x200f || point == 0xfeff;
}

void appendUtf8(std::string& out, long point)
{
    if (point < 0x80)
        out += static_cast<char>(point);
    else if (point < 0x800)
    {
        out += static_cast<char>(0xc0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3f));
    }
    else if (point < 0x10000)
    {
        out += static_cast<char>(0xe0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (point & 0x3f));
    }
    else
    {
        out += static_cast<char>(0xf0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (point & 0x3f));
    }
}

} // namespace

std::string ShownText::oneLine(const std::string& text, std::size_t maxChars)
{
    std::vector<long> kept;
    for (std::size_t at = 0; at < text.size();)
    {
        long point = nextCodePoint(text, at);
        if (point < 0)
            continue;
        if (breaksLine(point))
            point = ' ';
        else if (hidden(point))
            continue;
        if (point == ' ' && (kept.empty() || kept.back() == ' '))
            continue;
        kept.push_back(point);
    }
    while (!kept.empty() && kept.back() == ' ')
        kept.pop_back();
    if (kept.size() > maxChars)
    {
        kept.resize(maxChars == 0 ? 0 : maxChars - 1);
        while (!kept.empty() && kept.back() == ' ')
            kept.pop_back();
        if (maxChars > 0)
            kept.push_back(0x2026);
    }
    std::string shown;
    for (long point : kept)
        appendUtf8(shown, point);
    return shown;
}

} // namespace Birdivane
