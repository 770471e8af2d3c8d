/*
 * Turns the players of an ended match into scores and chooses the screen that follows. Both
 * finishing paths read the scores from the players first; a tour may then replace them with its
 * totals, and a replay with the points handed in. The result is ranked and given to the victory
 * state before the switch to it, while a tour with courses left goes to its card instead.
 */
#include "game/playing/MatchEnd.hpp"

#include "core/GameStateManager.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Player.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/victory/TourPodium.hpp"
#include "game/victory/VictoryState.hpp"

namespace Birdivane
{

namespace
{

std::vector<Tour::Score> scoresOf(const std::vector<std::shared_ptr<Player>>& players)
{
    std::vector<Tour::Score> scores;
    // A player without a movement component counts as seat 0, and one without a score component as
    // 0 points.
    for (const auto& player : players)
        scores.push_back({player->movement ? player->movement->getPlayerIndex() : 0, player->shownName(),
                          player->score ? player->score->getValue() : 0.f});
    return scores;
}

FinalStandings standingsOf(const std::vector<Tour::Score>& scores)
{
    std::vector<FinalStandings::Score> ranked;
    // The fields change order here: seat, name, points become name, points, seat.
    for (const Tour::Score& score : scores)
        ranked.push_back({score.name, score.points, score.seat});
    return FinalStandings(ranked);
}

// The victory screen with these standings and the tour's course winners ("" for none).
void showVictory(const std::vector<Tour::Score>& scores, const std::string& courseWinners,
                 const std::optional<ReplayRematch>& rematch)
{
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    // If the state is absent or of another type the cast gives null: the handover is skipped, but
    // the switch below is still requested.
    if (auto victory = std::dynamic_pointer_cast<VictoryState>(states.getState("VictoryState")))
    {
        const FinalStandings standings = standingsOf(scores);
        victory->setWinners(standings.winnerNames());
        victory->setStandings(standings);
        victory->setCourseWinners(courseWinners);
        victory->setReplayRematch(rematch);
    }
    states.setState("VictoryState");
}

} // namespace

void MatchEnd::finish(const std::vector<std::shared_ptr<Player>>& players)
{
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    Tour& tour = NextMatch::getInstance().getTour();
    std::vector<Tour::Score> scores = scoresOf(players);
    if (tour.isOn())
    {
        tour.record(scores);
        if (!tour.isLastCourse())
        {
            states.setState("TourCardState");
            return;
        }
        // From here the standings rank the whole tour, not the course just played.
        scores = tour.totals();
    }
    showVictory(scores, tour.isOn() ? TourPodium::courseWinners(tour) : std::string(), std::nullopt);
}

void MatchEnd::finishReplay(const std::vector<std::shared_ptr<Player>>& players, const std::vector<int>& finalScores,
                            const std::optional<ReplayRematch>& rematch)
{
    std::vector<Tour::Score> scores = scoresOf(players);
    // Seats index finalScores from zero: with {3, 5, 7}, seat 2 gets 7. A seat outside the list
    // keeps the score read from its player, so an empty list changes nothing.
    for (Tour::Score& score : scores)
        if (score.seat >= 0 && static_cast<std::size_t>(score.seat) < finalScores.size())
            score.points = static_cast<float>(finalScores[static_cast<std::size_t>(score.seat)]);
    showVictory(scores, std::string(), rematch);
}

void MatchEnd::backToShownResult()
{
    Quarnel::GameStateManager::getInstance().setState("VictoryState");
}

} // namespace Birdivane
