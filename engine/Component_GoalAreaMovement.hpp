#pragma once

#include "engine/Component.hpp"

#include <SFML/System/Vector2.hpp>

#include <memory>
#include <random>
#include <vector>

namespace Quarnel
{

// Keeps the goal zone at one place for a while, then glides it to another of its
// goal locations, picked at random but never the one it is already heading for.
// The glide covers the fraction dt of the remaining way each frame, so the zone
// slows down as it arrives and snaps on once within half a pixel.
// With fewer than two locations there is nowhere else to go: the zone stays put.
class Component_GoalAreaMovement : public Component
{
public:
    // The zone rests `interval` seconds at a time; `locations` are shared, read-only.
    // `glideFactor` speeds the glide up or slows it down (each frame covers that many
    // times dt of the way left).
    Component_GoalAreaMovement(GameObject* owner, std::shared_ptr<const std::vector<sf::Vector2f>> locations,
                               float interval = 15.f, float glideFactor = 1.f);

    // Glides towards the target, or counts the rest and picks the next target.
    void update(float deltaTime) override;

    // Draws the next targets from this engine instead of the run's shared one, so
    // that a test can replay a known sequence. The engine must outlive the component.
    void setRandomEngine(std::mt19937& engine);

    // Whether the zone is gliding to a new place.
    bool isMoving() const { return moving; }

    // Index in the locations of the current (or last) target.
    int getTargetIndex() const { return targetIndex; }

    // The share of the way left that a second's glide covers, as a factor of the normal.
    float getGlideFactor() const { return glideFactor; }

    // Seconds the zone rests at each place, and the places it glides between: the
    // course's rules, as every player learns them.
    float getInterval() const { return interval; }
    const std::vector<sf::Vector2f>& getLocations() const;

    // Seconds rested at the current place so far.
    float getElapsed() const { return elapsed; }

    // The run's engine: a Mersenne Twister seeded once from the system's random device.
    static std::mt19937& sharedEngine();

private:
    void pickNextTarget();

    std::shared_ptr<const std::vector<sf::Vector2f>> locations;
    bool moving = false;
    float interval;
    float glideFactor;
    float elapsed = 0.f;
    int targetIndex = 0;
    std::mt19937* engine;
};

} // namespace Quarnel
