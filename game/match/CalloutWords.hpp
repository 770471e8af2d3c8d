#pragma once

#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <string>

namespace Birdivane
{

// Every word the match's callouts say, in one place. A number goes where "{points}"
// stands, so a translation can put it anywhere in its sentence.
struct CalloutWords
{
    // English, as the catalogue knows them; translated where a callout is made.
    std::string gained = N_("+{points}");
    std::string lost = N_("-{points}");
    std::string splash = N_("Splash!");

    // `pattern` with its "{points}" replaced by `points`.
    static std::string withPoints(const std::string& pattern, long long points)
    {
        return fillIn(pattern, "points", std::to_string(points));
    }
};

} // namespace Birdivane
