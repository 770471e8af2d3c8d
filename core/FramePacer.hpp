#pragma once

#include <functional>

namespace Quarnel
{

// Keeps the frame loop from running faster than the display can show: each frame ends no
// sooner than one refresh period after the one before, sleeping out what is left. A frame
// that was late starts the count afresh instead of hurrying the next ones to catch up, so
// a working vertical sync (which already waits in display) is never fought.
class FramePacer
{
public:
    // Seconds on a steady clock, and a sleep of so many seconds.
    using Clock = std::function<double()>;
    using Sleep = std::function<void(double)>;

    // Paces by the steady clock and the library's sleep.
    FramePacer();

    // Paces by the given clock and sleep (tests hand in fakes).
    FramePacer(Clock clock, Sleep sleep);

    // Frames per second at most; 0 or less leaves the loop unpaced.
    void setRate(double framesPerSecond);

    // The frames per second paced to; 0 when unpaced.
    double getRate() const { return rate; }

    // Ends a frame: sleeps until a period has passed since the last frame ended.
    void endFrame();

private:
    Clock clock;
    Sleep sleep;
    double rate = 0.0;
    double due = 0.0; // when the next frame may end
    bool started = false;
};

} // namespace Quarnel
