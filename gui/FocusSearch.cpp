#include "gui/FocusSearch.hpp"

#include <algorithm>
#include <cmath>

namespace bgui
{

namespace
{

// How much a sideways pixel counts against a candidate, against one pixel along the way.
constexpr float sidewaysWeight = 2.f;
// Scores closer than this are a tie, left to the list's order.
constexpr float tieMargin = 0.5f;

// A rectangle seen along one axis: where it starts and ends.
struct Span
{
    float start;
    float end;
    float centre() const { return (start + end) * 0.5f; }
};

// The gap between two spans; 0 when they overlap.
float gapBetween(const Span& a, const Span& b)
{
    return std::max(0.f, std::max(a.start, b.start) - std::min(a.end, b.end));
}

Span horizontal(const sf::FloatRect& rect)
{
    return {rect.left, rect.left + rect.width};
}

Span vertical(const sf::FloatRect& rect)
{
    return {rect.top, rect.top + rect.height};
}

} // namespace

int FocusSearch::next(const sf::FloatRect& from, const std::vector<sf::FloatRect>& candidates, FocusKey direction)
{
    if (direction == FocusKey::Press)
        return -1;
    const bool acrossRows = direction == FocusKey::Up || direction == FocusKey::Down;
    // +1 when the way leads to larger coordinates (down, right).
    const float sign = direction == FocusKey::Down || direction == FocusKey::Right ? 1.f : -1.f;
    const auto along = [acrossRows](const sf::FloatRect& rect) { return acrossRows ? vertical(rect) : horizontal(rect); };
    const auto across = [acrossRows](const sf::FloatRect& rect) { return acrossRows ? horizontal(rect) : vertical(rect); };

    // Widgets in line with this one (sharing some of its width for up and down, of its
    // height for left and right) come first; only when none lies that way do the others.
    int best = -1;
    float bestScore = 0.f;
    bool bestInLine = false;
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        const sf::FloatRect& candidate = candidates[i];
        const float distance = (along(candidate).centre() - along(from).centre()) * sign;
        const float sideways = gapBetween(across(candidate), across(from));
        if (distance <= 0.f || sideways >= distance)
            continue;
        const bool inLine = sideways <= 0.f;
        const float score = distance + sidewaysWeight * sideways;
        if (best < 0 || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore - tieMargin))
        {
            best = static_cast<int>(i);
            bestScore = score;
            bestInLine = inLine;
        }
    }
    return best;
}

}
