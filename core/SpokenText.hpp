#pragma once

#include <string>

namespace Quarnel
{

// The lookup of a player-facing English text in the language in force. The layers below
// the game have no catalogue of their own: the game sets this at its start (to its
// gettext lookup), and until then every text stays as it is written.
using TextLookup = const char* (*)(const char* english);

inline TextLookup& spokenTextLookup()
{
    static TextLookup lookup = nullptr;
    return lookup;
}

// `english` in the language in force (collected into the catalogues by its name).
inline std::string spoken(const char* english)
{
    const TextLookup lookup = spokenTextLookup();
    return lookup ? lookup(english) : english;
}

// `pattern` with "{slot}" replaced by `value`, for the texts above.
inline std::string spokenWith(std::string pattern, const std::string& slot, const std::string& value)
{
    const std::string marker = "{" + slot + "}";
    if (const std::size_t at = pattern.find(marker); at != std::string::npos)
        pattern.replace(at, marker.size(), value);
    return pattern;
}

} // namespace Quarnel
