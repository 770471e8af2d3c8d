/*
 * Folds a match's state into one 64-bit number, value by value, through a single running hash.
 * Each step builds on the one before, so the order of the objects and players matters as well as
 * their values. A body, movement, score or timer that is absent adds nothing.
 */
#include "game/match/MatchChecksum.hpp"

#include "engine/GameObject.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/MatchField.hpp"
#include "game/match/Player.hpp"
#include "physics/Component_RigidBody.hpp"

#include <cstring>

namespace Birdivane
{

namespace
{

// FNV-1a over the exact bits of each value: a difference in the last bit of a float is
// a different match.
class Mix
{
public:
    void add(float value)
    {
        std::uint32_t bits = 0;
        // Copies the bits as they are, where a conversion would drop the fraction; 0.0 and -0.0
        // therefore count as different.
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
    void add(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
        {
            // Takes the lowest byte first by shifting, so the machine's byte order has no effect:
            // 0x01020304 goes in as 04, 03, 02, 01.
            hash ^= (value >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    std::uint64_t get() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

} // namespace

std::uint64_t MatchChecksum::of(const MatchField& field)
{
    Mix mix;
    for (const auto& object : field.objects)
    {
        mix.add(object->getPosition().x);
        mix.add(object->getPosition().y);
        if (const auto body = object->getRigidBody())
        {
            mix.add(body->getVelocity().x);
            mix.add(body->getVelocity().y);
        }
    }
    for (const auto& player : field.players)
    {
        if (player->movement)
        {
            mix.add(player->movement->getAngle());
            mix.add(player->movement->getPower());
        }
        if (player->score)
            mix.add(player->score->getValue());
    }
    if (field.timer)
        mix.add(static_cast<std::uint32_t>(field.timer->getRemainingTime()));
    return mix.get();
}

} // namespace Birdivane
