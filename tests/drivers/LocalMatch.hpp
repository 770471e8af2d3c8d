#pragma once

#include "game/drivers/MatchDriver.hpp"
#include "game/replay/MatchRecord.hpp"

#include <memory>
#include <optional>

// A match of two computers on grassmap, a minute long and from one seed, played to its
// end by a LocalDriver on an undrawn MatchRun: no screen, window or sound.
struct LocalMatch
{
    std::optional<Birdivane::MatchDriver::Ending> ending;
    // The record the driver kept, with the final points.
    std::shared_ptr<const Birdivane::MatchRecord> record;

    // Plays it.
    static LocalMatch play();

    // The length of a step.
    static float stepLength();
};
