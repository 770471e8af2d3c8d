/*
 * Pairs each zone's map object with a tag and a function that makes its reaction, and applies one
 * such row to a zone. The three makers share one signature so that the table can hold them as
 * plain function pointers, though only the scoring one uses the frame time.
 */
#include "game/match/ZoneRules.hpp"

#include "engine/GameObject.hpp"
#include "game/match/Collision_ChangePlayerDrag.hpp"
#include "game/match/Collision_DestroyPlayer.hpp"
#include "game/match/Collision_IncreaseScore.hpp"
#include "game/courses/CourseNames.hpp"
#include "physics/Component_RigidBody.hpp"

namespace Birdivane
{

namespace
{

std::shared_ptr<Quarnel::CollisionObserver> scorePoints(Quarnel::Component_RigidBody* zoneBody, const float* frameTime)
{
    return std::make_shared<Collision_IncreaseScore>(zoneBody, frameTime);
}

std::shared_ptr<Quarnel::CollisionObserver> sendBallBack(Quarnel::Component_RigidBody* zoneBody, const float*)
{
    return std::make_shared<Collision_DestroyPlayer>(zoneBody);
}

std::shared_ptr<Quarnel::CollisionObserver> slowBallDown(Quarnel::Component_RigidBody* zoneBody, const float*)
{
    return std::make_shared<Collision_ChangePlayerDrag>(zoneBody);
}

} // namespace

// Three rows share one tag and one maker, so they differ only in the object they name.
const std::array<ZoneRule, 5> zoneRules = {{{"goalZone", "POINT_ZONE", &scorePoints},
                                            {"water", "KILL_ZONE", &sendBallBack},
                                            {"sand", "DRAG_ZONE", &slowBallDown},
                                            {"road", "DRAG_ZONE", &slowBallDown},
                                            {optionalDragZoneName, "DRAG_ZONE", &slowBallDown}}};

void attachZoneRule(Quarnel::GameObject& zone, const ZoneRule& rule, const float* frameTime)
{
    zone.addTag(rule.tag);
    // The zone must have its rigid body before this call: the reaction is made for that body and
    // also registered on it.
    Quarnel::Component_RigidBody* body = zone.getRigidBody().get();
    body->addObserver(rule.makeReaction(body, frameTime));
}

} // namespace Birdivane
