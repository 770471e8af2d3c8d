#pragma once

#include "game/match/FieldDrawing.hpp"
#include "game/match/MatchField.hpp"
#include "game/setup/MatchOptions.hpp"
#include "game/setup/PlayerName.hpp"
#include "game/setup/SeatChoice.hpp"

#include <string>

namespace Birdivane
{

// Builds a match's field from a course, step by step: its pictures and tags, the course
// (checked, refused with the reason), the clock, a ball and a score per seat that is on,
// the zones' rules, the roaming goal zone and the car, all by the chosen match options.
// Nothing is drawn or heard here.
class MatchBuilder
{
public:
    // Builds the match on `courseFile` (relative to `courseFolder`, which ends in a slash)
    // for `seats` (named by `names`, PlayerName::recorded) by `options` into `field`; "" when it stands, else why the course was
    // refused (the field is then left without players). An undrawn field needs no
    // display: it has the same bodies, rules, scores and clock, and nothing to draw or hear.
    static std::string build(const std::string& courseFolder, const std::string& courseFile, const SeatChoices& seats,
                             const SeatNames& names, const MatchOptions& options, MatchField& field,
                             FieldDrawing drawing = FieldDrawing::Drawn);

    // The pass-through group the balls share when they do not knock each other.
    static constexpr int ballPassGroup = 1;
};

} // namespace Birdivane
