#include "gui/PictureFormat.hpp"


namespace bgui
{

namespace
{

// Enough of the start to see past a byte-order mark and a few blank lines.
constexpr std::size_t sniffedBytes = 512;

bool startsWith(const std::string& text, std::size_t at, const char* prefix)
{
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

} // namespace

std::string unreadablePictureFormat(const std::string& whole)
{
    const std::string start = whole.substr(0, sniffedBytes);

    std::size_t at = startsWith(start, 0, "\xEF\xBB\xBF") ? 3 : 0;
    at = start.find_first_not_of(" \t\r\n", at);
    if (at == std::string::npos)
        return "";
    // Tiled and drawing programs offer SVG beside PNG; no other XML is ever meant as a picture.
    if (startsWith(start, at, "<?xml") || startsWith(start, at, "<svg"))
        return "it is an SVG drawing, a format the game cannot read; use PNG (or JPEG, BMP, TGA, GIF, PSD, HDR, PIC "
               "or PNM)";
    return "";
}

} // namespace bgui
