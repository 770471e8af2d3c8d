#include "core/FixedSteps.hpp"

#include <cmath>

namespace Quarnel
{

namespace
{

// Frame times come in single precision and so carry rounding of the order of 1e-8 s;
// without a little leeway two frames of 1/60 s could run three steps and one, rather
// than two and two. A hundred-thousandth of a second is far below anything a player sees.
constexpr double leeway = 1e-5;

} // namespace

FixedSteps::FixedSteps(StepSettings settings) : settings(settings) {}

int FixedSteps::take(float frameTime)
{
    if (!(frameTime > 0.f) || !std::isfinite(frameTime))
        return 0;
    pending += frameTime;
    const double length = settings.length;
    const double available = std::floor((pending + leeway) / length);
    if (available > settings.maxPerFrame)
    {
        pending = 0.0;
        return settings.maxPerFrame;
    }
    const int steps = static_cast<int>(available);
    pending -= steps * length;
    return steps;
}

void FixedSteps::clear()
{
    pending = 0.0;
}

} // namespace Quarnel
