#pragma once

#include "game/drivers/MatchDriver.hpp"
#include "game/drivers/RunRecorder.hpp"

#include <optional>

namespace Birdivane
{

// A match played on this machine by its people and computers, on NextMatch's course,
// seats and options. Each step is recorded where its inputs are delivered; the record of
// a match played out is kept for watching again and on the shelf of replays.
class LocalDriver : public MatchDriver
{
public:
    // The menu's match: NextMatch's course, seats and options, counted in its tour.
    LocalDriver() = default;

    // A replay's match played here (its course, seats and options), counted in no tour and
    // leaving NextMatch as the menu set it.
    explicit LocalDriver(ReplayRematch replayed) : own(std::move(replayed)) {}

    std::string build(MatchRun& run) override;
    std::optional<Ending> frame(float deltaTime, const Asks& asks) override;
    void askPause() override;
    bool canRestart() const override { return true; }
    std::string startCard() const override { return card; }

private:
    std::optional<ReplayRematch> own;
    MatchRun* run = nullptr;
    RunRecorder recorder;
    std::string card;
};

} // namespace Birdivane
