#include "core/FramePacer.hpp"

#include <SFML/System/Sleep.hpp>

#include <chrono>

namespace Quarnel
{

FramePacer::FramePacer()
    : FramePacer(
          [] {
              using namespace std::chrono;
              return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) { sf::sleep(sf::seconds(static_cast<float>(seconds))); })
{
}

FramePacer::FramePacer(Clock clockToUse, Sleep sleepToUse) : clock(std::move(clockToUse)), sleep(std::move(sleepToUse))
{
}

void FramePacer::setRate(double framesPerSecond)
{
    rate = framesPerSecond > 0.0 ? framesPerSecond : 0.0;
    started = false;
}

void FramePacer::endFrame()
{
    if (rate <= 0.0)
        return;
    const double period = 1.0 / rate;
    double now = clock();
    if (started && now < due)
    {
        sleep(due - now);
        now = clock();
    }
    // A frame that ended more than a period late sets the pace from now: the frames
    // after a stall are not rushed through to make up for it.
    due = (started && now < due + period) ? due + period : now + period;
    started = true;
}

} // namespace Quarnel
