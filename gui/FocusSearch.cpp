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
    bool bestFacing = false;
    const float fromCentre = across(from).centre();
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        const sf::FloatRect& candidate = candidates[i];
        const float distance = (along(candidate).centre() - along(from).centre()) * sign;
        const float sideways = gapBetween(across(candidate), across(from));
        // How far the candidate's near edge lies past this widget's far edge: a widget off
        // to the side must lie further that way than it lies to the side, edge to edge, so a
        // card above a button, reaching past its end, is not to its right.
        const float ahead = sign > 0.f ? along(candidate).start - along(from).end : along(from).start - along(candidate).end;
        if (distance <= 0.f || (sideways > 0.f && sideways >= std::max(0.f, ahead)))
            continue;
        const bool inLine = sideways <= 0.f;
        // Of widgets in line at the same distance, the one straight ahead of this one's
        // centre goes first (the card under a seat, the button above the middle of a wide one).
        const Span side = across(candidate);
        const bool facing = inLine && side.start <= fromCentre && fromCentre <= side.end;
        const float score = distance + sidewaysWeight * sideways;
        const bool nearer = score < bestScore - tieMargin;
        const bool asNear = !nearer && score <= bestScore + tieMargin;
        if (best < 0 || (inLine && !bestInLine) ||
            (inLine == bestInLine && (nearer || (asNear && facing && !bestFacing))))
        {
            best = static_cast<int>(i);
            bestScore = score;
            bestInLine = inLine;
            bestFacing = facing;
        }
    }
    return best;
}

}
