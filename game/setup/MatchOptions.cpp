/*
 * Keeps the values each option may take and turns chosen options into factors. The lists are built
 * on first use and live until the program ends, so the references handed out stay valid.
 */
#include "game/setup/MatchOptions.hpp"

#include <algorithm>

namespace Birdivane
{

const std::vector<int>& MatchOptions::lengthChoices()
{
    static const std::vector<int> seconds = {60, 90, 150, 300};
    return seconds;
}

const std::vector<int>& MatchOptions::tourChoices()
{
    static const std::vector<int> courses = {1, 3, 5};
    return courses;
}

const std::vector<int>& MatchOptions::powerChoices()
{
    static const std::vector<int> percent = {80, 90, 100, 110, 120};
    return percent;
}

float MatchOptions::hazardFactor() const
{
    switch (hazardSpeed)
    {
    case HazardSpeed::Calm:
        return 0.5f;
    case HazardSpeed::Wild:
        return 2.f;
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case HazardSpeed::Normal:
        break;
    }
    return 1.f;
}

float MatchOptions::powerFactor(int seat) const
{
    // Both ends are checked before the cast to an unsigned index, where -1 would become a huge
    // number.
    if (seat < 0 || seat >= static_cast<int>(powerPercent.size()))
        return 1.f;
    return static_cast<float>(powerPercent[static_cast<std::size_t>(seat)]) / 100.f;
}

// A new option has to be added here, or matches that differ only in it compare equal.
bool MatchOptions::operator==(const MatchOptions& other) const
{
    return lengthSeconds == other.lengthSeconds && tourCourses == other.tourCourses &&
           tourOrder == other.tourOrder && ballsCollide == other.ballsCollide && hazardSpeed == other.hazardSpeed &&
           powerPercent == other.powerPercent;
}

int nextChoice(const std::vector<int>& choices, int value)
{
    const auto at = std::find(choices.begin(), choices.end(), value);
    // In {60, 90, 150, 300}, 150 steps to 300 and 300 wraps to 60. The list must not be empty,
    // since front() needs an element.
    if (at == choices.end() || at + 1 == choices.end())
        return choices.front();
    return *(at + 1);
}

} // namespace Birdivane
