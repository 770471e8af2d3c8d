#pragma once

#include "game/setup/MatchOptions.hpp"

#include <string>

namespace Birdivane
{

// How the settings file writes the options that are words, and back; false when the
// text names none of them.
std::string hazardSpeedName(HazardSpeed speed);
bool hazardSpeedFromName(const std::string& name, HazardSpeed& speed);
std::string tourOrderName(TourOrder order);
bool tourOrderFromName(const std::string& name, TourOrder& order);
std::string ballsName(bool collide);
bool ballsFromName(const std::string& name, bool& collide);

// A whole number the file gives an option, taken only when it is one of `choices`
// (plain digits, nothing else: "060", "+60" and "60s" are refused).
bool choiceFromText(const std::string& text, const std::vector<int>& choices, int& value);

// The choices in a sentence for a refusal ("60, 90, 150 or 300").
std::string choiceList(const std::vector<int>& choices);

// The options that differ from a plain match, in a short line for the start card
// ("60 s  -  balls pass through  -  wild car and goal"); the length is always named.
std::string rulesLine(const MatchOptions& options);

// Where a tour's course stands, for the start card: "course 2 of 3", and that the courses
// come in a random order when they do, so nobody looks for the picker's next card.
std::string tourPlace(int number, int count, TourOrder order);

} // namespace Birdivane
