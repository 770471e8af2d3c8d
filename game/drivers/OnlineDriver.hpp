#pragma once

#include "game/drivers/MatchDriver.hpp"
#include "game/drivers/RunRecorder.hpp"
#include "game/online/OnlineSession.hpp"

#include <array>
#include <chrono>
#include <optional>
#include <memory>

namespace Birdivane
{

// A match every machine of an online session plays alike: each step runs from the inputs
// all machines agreed on through the session's lockstep, as many a frame as are due and
// known. This machine's own seats' arrows and gauges are drawn ahead of those steps, from
// what it pressed that no step has run yet, so they answer at once. A pause asked here is everyone's; a shot let go while no step could run leaves
// with the next one; the seats of a machine gone go to the host's computers; a session
// that ends or machines that disagree stop the match with a notice.
class OnlineDriver : public MatchDriver
{
public:
    // Plays the session's match (it must be Playing) on this machine's copy of its course.
    explicit OnlineDriver(std::shared_ptr<OnlineSession> session);

    std::string build(MatchRun& run) override;
    std::optional<Ending> frame(float deltaTime, const Asks& asks) override;
    void askPause() override;
    std::string startCard() const override { return card; }
    std::string passingNotice() const override { return waitingNotice.empty() ? notice : waitingNotice; }
    unsigned long passingNoticeChanges() const override { return noticeChanges; }

    // The notice of a session that ended for this reason.
    static std::string endedNotice(const std::string& reason);

    // Where this machine's seats' bits come from (by default the input latch).
    void setLocalBits(std::function<std::uint8_t(unsigned seat)> given) { localBits = std::move(given); }

    // The record so far.
    const MatchRecord& getRecord() const { return recorder.getRecord(); }

private:
    std::optional<std::uint64_t> runStep(const StepInput& input, float deltaTime);
    void showOwnAim(float deltaTime);
    void tellWaiting(const Lockstep& lockstep, bool held);
    Ending stop(const std::string& notice);

    std::shared_ptr<OnlineSession> session;
    MatchRun* run = nullptr;
    RunRecorder recorder;
    std::string card;
    std::function<std::uint8_t(unsigned seat)> localBits;
    // The bits the step being run plays for each seat.
    std::array<std::uint8_t, MatchRecord::maxSeats> stepBits{};
    std::uint32_t stepsDue = 0;
    // This machine's let-go of a shot not yet handed to a step, a bit per seat.
    std::uint8_t unsentLetGo = 0;
    // The checksum the latest step took, if it took one.
    std::optional<std::uint64_t> stepChecksum;
    std::optional<Ending> ending;
    // Who dropped out, told on every machine for a few seconds of play.
    std::string notice;
    std::uint32_t noticeUntil = 0;
    unsigned long noticeChanges = 0;
    // Whose inputs the match waits for, once it has waited longer than waitingAfter.
    static constexpr std::chrono::milliseconds waitingAfter{500};
    std::optional<std::chrono::steady_clock::time_point> heldSince;
    std::string waitingNotice;
};

} // namespace Birdivane
