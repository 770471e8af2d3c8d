/*
 * Fills an array with each player's points, placed by the seat index that the player's movement
 * component reports.
 */
#include "game/match/SeatScores.hpp"

#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Player.hpp"

namespace Birdivane
{

std::array<int, MatchRecord::maxSeats> SeatScores::of(const MatchField& field)
{
    std::array<int, MatchRecord::maxSeats> scores{};
    for (const auto& player : field.players)
        if (player->movement && player->score)
        {
            // A negative index would become a huge unsigned number here, so the one test below
            // skips it too.
            const auto seat = static_cast<std::size_t>(player->movement->getPlayerIndex());
            if (seat < scores.size())
                scores[seat] = static_cast<int>(player->score->getValue());
        }
    return scores;
}

} // namespace Birdivane
