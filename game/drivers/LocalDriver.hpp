#pragma once

#include "game/drivers/MatchDriver.hpp"
#include "game/drivers/RunRecorder.hpp"

namespace Birdivane
{

// A match played on this machine by its people and computers, on NextMatch's course,
// seats and options. Each step is recorded where its inputs are delivered; the record of
// a match played out is kept for watching again and on the shelf of replays.
class LocalDriver : public MatchDriver
{
public:
    std::string build(MatchRun& run) override;
    std::optional<Ending> frame(float deltaTime, const Asks& asks) override;
    void askPause() override;
    bool canRestart() const override { return true; }
    std::string startCard() const override { return card; }

private:
    MatchRun* run = nullptr;
    RunRecorder recorder;
    std::string card;
};

} // namespace Birdivane
