/*
 * Puts computer players on seats and shows each of them, once a step, what it may see of the
 * match. Starting or taking over adds a computer and its player to two lists at the same index,
 * and ticking walks both together, building a fresh view from the live ball, arrow, scores and
 * goal zone. Clearing empties both lists, and starting does that first.
 */
#include "game/computer/ComputerSeats.hpp"

#include "engine/Component_GoalAreaMovement.hpp"
#include "engine/GameObject.hpp"
#include "game/computer/ComputerSkill.hpp"
#include "game/computer/InputHands.hpp"
#include "game/match/BallRules.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Player.hpp"
#include "physics/Component_RigidBody.hpp"

namespace Birdivane
{

void ComputerSeats::start(const std::vector<std::shared_ptr<Player>>& players, const HandsMaker& makeHands,
                          const FieldCopier& copyField, float stepLength, unsigned matchSeed,
                          const std::function<bool(unsigned seat)>& here)
{
    clear();
    for (std::size_t index = 0; index < players.size(); ++index)
    {
        const Player& player = *players[index];
        // The filter is asked about the movement's player index, not the place in the list; an
        // empty filter lets every computer seat through.
        if (!isComputer(player.seat) || !player.movement ||
            (here && !here(static_cast<unsigned>(player.movement->getPlayerIndex()))))
            continue;
        takeOver(players, index, player.seat, makeHands, copyField, stepLength, matchSeed);
    }
}

void ComputerSeats::takeOver(const std::vector<std::shared_ptr<Player>>& players, std::size_t index, SeatChoice skill,
                             const HandsMaker& makeHands, const FieldCopier& copyField, float stepLength,
                             unsigned matchSeed)
{
    const Player& player = *players[index];
    if (!isComputer(skill) || !player.movement || !player.gameObject)
        return;
    const auto playerIndex = static_cast<unsigned>(player.movement->getPlayerIndex());
    std::unique_ptr<SeatHands> hands = makeHands ? makeHands(playerIndex) : std::make_unique<InputHands>(playerIndex);
    // The computer knows its ball by its place in the list, the order the scores also use, while
    // hands and seed go by player index. Match seed 10 gives player indices 1 and 2 the seeds
    // 79191 and 79192.
    computers.push_back(std::make_unique<ComputerPlayer>(static_cast<int>(index), skillOf(skill), std::move(hands),
                                                         copyField(), stepLength, matchSeed * 7919u + playerIndex));
    played.push_back(players[index]);
}

void ComputerSeats::tick(const std::vector<std::shared_ptr<Player>>& players, const Quarnel::GameObject* goalZone)
{
    if (computers.empty())
        return;
    // How long the zone rests: the match's rules, which every player at the table knows.
    float zoneRest = 0.f;
    // The rest stays 0 without a mover or with fewer than two places, which the view takes as a
    // zone that never moves.
    if (goalZone)
        if (const auto mover = goalZone->getComponent<Quarnel::Component_GoalAreaMovement>();
            mover && mover->getLocations().size() > 1)
            zoneRest = mover->getInterval();
    std::vector<float> scores;
    // A missing score counts as 0 rather than being left out, so the scores keep the players'
    // order.
    for (const auto& player : players)
        scores.push_back(player->score ? player->score->getValue() : 0.f);
    for (std::size_t i = 0; i < computers.size(); ++i)
    {
        // With people as players 0 and 1 and a computer as player 2, computer 0 must read player
        // 2, hence the paired list.
        const Player& player = *played[i];
        SeatView view;
        view.resting = BallRules::isAtRest(player.gameObject->getRigidBody()->getVelocity());
        view.arrowAngle = player.movement->getAngle();
        view.charge = player.movement->getPower();
        view.scores = scores;
        view.goalZone = goalZone ? goalZone->getPosition() : sf::Vector2f();
        view.shotScale = player.movement->getShotScale();
        view.zoneRestSeconds = zoneRest;
        computers[i]->tick(view);
    }
}

void ComputerSeats::clear()
{
    computers.clear();
    played.clear();
}

} // namespace Birdivane
