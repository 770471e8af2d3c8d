#pragma once

#include "game/computer/ComputerPlayer.hpp"
#include "game/computer/FieldCopy.hpp"
#include "game/computer/SeatHands.hpp"
#include "game/setup/SeatChoice.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace Quarnel
{
class GameObject;
}

namespace Birdivane
{

class Player;

// The computer players of a running match, each kept with the player whose seat it plays
// (paired when they start, never by counting seats again), ticked once a step before the
// seats' controls read their actions.
class ComputerSeats
{
public:
    // Makes the hands of the computer on a seat (player index 0 to 3).
    using HandsMaker = std::function<std::unique_ptr<SeatHands>(unsigned playerIndex)>;
    // Makes a private copy of the live field, for a computer to foresee shots on.
    using FieldCopier = std::function<std::unique_ptr<FieldCopy>()>;

    // A computer for every player whose seat a computer plays, with `matchSeed` making
    // its choices and unsteadiness; hands from `makeHands` (by default they hold the
    // seat's actions on the game's input). Only seats `here` names get one when it is
    // given (online, another machine plays its own computers).
    void start(const std::vector<std::shared_ptr<Player>>& players, const HandsMaker& makeHands,
               const FieldCopier& copyField, float stepLength, unsigned matchSeed,
               const std::function<bool(unsigned seat)>& here = {});

    // A computer of `skill` takes over the player at `index` from the next tick (its
    // machine left an online match).
    void takeOver(const std::vector<std::shared_ptr<Player>>& players, std::size_t index, SeatChoice skill,
                  const HandsMaker& makeHands, const FieldCopier& copyField, float stepLength, unsigned matchSeed);

    // One step: each computer sees its own ball, the scores and the goal zone.
    void tick(const std::vector<std::shared_ptr<Player>>& players, const Quarnel::GameObject* goalZone);

    // The computers let go of their seats (before the objects they copied go).
    void clear();

    // The computers, in seat order.
    const std::vector<std::unique_ptr<ComputerPlayer>>& getComputers() const { return computers; }

private:
    std::vector<std::unique_ptr<ComputerPlayer>> computers;
    // The player each computer plays, at the same index.
    std::vector<std::shared_ptr<Player>> played;
};

} // namespace Birdivane
