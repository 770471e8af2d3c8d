#pragma once

#include "game/setup/MatchOptions.hpp"

#include <random>
#include <string>
#include <vector>

namespace Birdivane
{

// The courses of a tour of `count` courses that starts on `first`, from the courses that
// can be played (`playable`, in the picker's order): in picker order the cards after the
// first one, round to the start of the list; at random, courses drawn from the others,
// each once before any comes again. With fewer courses than the tour is long, courses come
// round again, never the same one twice in a row while there are two or more. A first
// course missing from `playable` is played first all the same (the play panel has checked
// it); no playable course at all gives only the first.
std::vector<std::string> planTour(const std::vector<std::string>& playable, const std::string& first, int count,
                                  TourOrder order, std::mt19937& random);

} // namespace Birdivane
