#pragma once

#include <array>
#include <memory>

namespace Quarnel
{
class CollisionObserver;
class Component_RigidBody;
class GameObject;
} // namespace Quarnel

namespace Birdivane
{

// The course's zones and what they do to a ball: each zone object gets its tag and a
// reaction watching its body.
struct ZoneRule
{
    // The map object of the zone.
    const char* objectName;
    // The tag the zone carries; its reaction acts only while the tag is there.
    const char* tag;
    // Makes the reaction for the zone's body; the score reaction reads the frame time.
    std::shared_ptr<Quarnel::CollisionObserver> (*makeReaction)(Quarnel::Component_RigidBody* zoneBody,
                                                                const float* frameTime);
};

// Goal zone scores, water sends the ball back, sand and road slow it, in this order;
// last the optional ice, which slows a ball hardly at all, on the courses that have it.
extern const std::array<ZoneRule, 5> zoneRules;

// Tags the zone and adds the rule's reaction to its body.
void attachZoneRule(Quarnel::GameObject& zone, const ZoneRule& rule, const float* frameTime);

} // namespace Birdivane
