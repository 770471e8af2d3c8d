#pragma once

#include "engine/Component.hpp"

namespace Quarnel
{

// Drives its object back and forth along one axis over a fixed track, crawling at
// 1 pixel per second at both ends and fastest in the middle. It sets the position
// directly; physics plays no part in the car's own motion.
class Component_CarMovement : public Component
{
public:
    // A track of `distance` pixels starting at `startCoordinate` on the x axis
    // (horizontal) or the y axis; `forward` heads away from the start first.
    // `speedFactor` scales the whole speed profile (a calm car 0.5, a wild one 2).
    Component_CarMovement(GameObject* owner, bool horizontal, bool forward, int distance, float startCoordinate,
                          float speedFactor = 1.f);

    // Moves the car by its speed at the current place, turning at the track's ends.
    void update(float deltaTime) override;

    // Whether the car is heading away from the start of its track.
    bool isForward() const { return forward; }

    // Heads the car away from the start (true) or back to it; a copy of the field puts
    // its car back this way instead of making a new one.
    void setForward(bool heading) { forward = heading; }

    // The track: its axis, length and start (a copy of the field rebuilds the car from them).
    bool isHorizontal() const { return horizontal; }
    int getDistance() const { return distance; }
    float getStartCoordinate() const { return startCoordinate; }
    float getSpeedFactor() const { return speedFactor; }

    // The car's speed in pixels per second at `progress` pixels along the track.
    float speedAt(float progress) const;

private:
    bool horizontal;
    bool forward;
    int distance;
    float startCoordinate;
    float speedFactor;
};

} // namespace Quarnel
