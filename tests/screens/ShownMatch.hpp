#pragma once

#include "ScreenDriver.hpp"

#include "game/drivers/AskedMatch.hpp"
#include "game/drivers/OnlineDriver.hpp"
#include "game/drivers/ReplayDriver.hpp"
#include "game/playing/GameplayState.hpp"

#include <memory>

// The driver of the match the playing screen shows (or showed last), as the kind a test
// asks about; null when it is another kind.
template <typename Driver>
const Driver* shownDriver()
{
    return dynamic_cast<const Driver*>(gameplay()->getDriver());
}

// Whether the playing screen shows (or showed last) a recorded match.
inline bool isWatching()
{
    return shownDriver<Birdivane::ReplayDriver>() != nullptr;
}

// How many recorded steps of the replay shown have been played (0 when none is shown).
inline std::uint32_t replayPlayed()
{
    const auto* replay = shownDriver<Birdivane::ReplayDriver>();
    return replay ? replay->progress()->played : 0;
}

// The first step the replay shown went another way than recorded, or -1.
inline long replayMismatch()
{
    const auto* replay = shownDriver<Birdivane::ReplayDriver>();
    return replay ? replay->mismatch() : -1;
}

// Asks for this record to be watched on the next entry of the playing screen.
inline void askToWatch(std::shared_ptr<const Birdivane::MatchRecord> record, std::filesystem::path file = {})
{
    Birdivane::AskedMatch::getInstance().ask(Birdivane::ReplayDriver::toWatch(std::move(record), std::move(file)));
}
