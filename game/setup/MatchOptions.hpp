#pragma once

#include <array>
#include <string>
#include <vector>

namespace Birdivane
{

// How fast the car and the goal zone move: the same for both, so a group picks one feel.
enum class HazardSpeed
{
    Normal,
    Calm, // half speed
    Wild  // double speed
};

// In which order a tour visits its courses after the chosen one.
enum class TourOrder
{
    PickerOrder, // the chosen course, then the next cards of the picker, round to the first
    Random       // playable courses drawn at random
};

// The rules a group chose for its matches, as one small value: a match is built from it,
// so whatever records or shares a match later only has to carry this. The defaults are
// the match the game has always played.
struct MatchOptions
{
    // Seconds on the clock.
    int lengthSeconds = 150;
    // Courses played in a row with a running total; 1 is a single match.
    int tourCourses = 1;
    TourOrder tourOrder = TourOrder::PickerOrder;
    // Whether balls knock each other or pass through each other.
    bool ballsCollide = true;
    HazardSpeed hazardSpeed = HazardSpeed::Normal;
    // Each seat's shot power in percent of a full shot, seat 1 first.
    std::array<int, 4> powerPercent = {100, 100, 100, 100};

    // The values each option may take, in the order the panel steps through them.
    static const std::vector<int>& lengthChoices();
    static const std::vector<int>& tourChoices();
    static const std::vector<int>& powerChoices();

    // The car's and the goal zone's speed as a factor of their normal speed.
    float hazardFactor() const;
    // A seat's (0 to 3) shots as a factor of a full shot; 1 for a seat out of range.
    float powerFactor(int seat) const;

    bool operator==(const MatchOptions& other) const;
    bool operator!=(const MatchOptions& other) const { return !(*this == other); }
};

// The value after `value` among `choices`, round to the first; the first when `value`
// is none of them.
int nextChoice(const std::vector<int>& choices, int value);

} // namespace Birdivane
