/*
 * Decides whether a text can stand as a course file's bare name, and cuts a path down to its last
 * part.
 */
#include "game/replay/ReplayCourse.hpp"

#include <cctype>

namespace Birdivane
{

bool ReplayCourse::isFileName(const std::string& name)
{
    const std::string ending = ".tmx";
    // The length test refuses a bare ".tmx" and keeps the subtraction in the loop below from
    // wrapping.
    if (name.size() <= ending.size() || name.size() > longestName || name.front() == '.' ||
        name.find("..") != std::string::npos)
        return false;
    // A map maker's quick-played map may be named ".TMX".
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - ending.size() + i])) != ending[i])
            return false;
    for (char c : name)
    {
        // Where char is signed, bytes from 0x80 up, as in UTF-8 names, would otherwise be negative
        // and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\')
            return false;
    }
    return true;
}

std::string ReplayCourse::nameOf(const std::string& file)
{
    const std::size_t slash = file.find_last_of("/\\");
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

} // namespace Birdivane
