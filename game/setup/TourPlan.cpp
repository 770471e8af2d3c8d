#include "game/setup/TourPlan.hpp"

#include <algorithm>

namespace Birdivane
{

std::vector<std::string> planTour(const std::vector<std::string>& playable, const std::string& first, int count,
                                  TourOrder order, std::mt19937& random)
{
    std::vector<std::string> courses = {first};
    // The others in the order they are played from: the cards after the first, round.
    std::vector<std::string> others;
    const auto at = std::find(playable.begin(), playable.end(), first);
    const std::size_t start = at == playable.end() ? 0 : static_cast<std::size_t>(at - playable.begin()) + 1;
    for (std::size_t i = 0; i < playable.size(); ++i)
    {
        const std::string& course = playable[(start + i) % playable.size()];
        if (course != first)
            others.push_back(course);
    }
    if (others.empty())
    {
        courses.resize(static_cast<std::size_t>(std::max(count, 1)), first);
        return courses;
    }
    // In picker order the list simply comes round: the first, the others, the first again.
    if (order == TourOrder::PickerOrder)
    {
        for (std::size_t i = 0; static_cast<int>(courses.size()) < count; ++i)
            courses.push_back(i % (others.size() + 1) == others.size() ? first : others[i % (others.size() + 1)]);
        return courses;
    }
    // At random each round plays every course not yet in it once, the first course only
    // from the second round on; a round never starts with the course just played.
    std::vector<std::string> round = others;
    while (static_cast<int>(courses.size()) < count)
    {
        std::shuffle(round.begin(), round.end(), random);
        if (round.front() == courses.back())
            std::swap(round.front(), round.back());
        for (const std::string& course : round)
            if (static_cast<int>(courses.size()) < count)
                courses.push_back(course);
        if (round.size() == others.size())
            round.push_back(first);
    }
    return courses;
}

} // namespace Birdivane
