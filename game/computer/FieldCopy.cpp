/*
 * Keeps a private double of the live field on which shots can be played out without touching the
 * match. The constructor copies the objects, shapes, cars and zone rules once; capturing then
 * refreshes their changing state from the live ones, and each step moves the copies in the live
 * order. Saving and restoring let several shots start from the same moment, and the remaining
 * methods read the balls, water and goal zone of the copy. Live and copied items are matched by
 * index in parallel lists, so those lists must grow together.
 */
#include "game/computer/FieldCopy.hpp"

#include "engine/Component_CarMovement.hpp"
#include "engine/Component_GoalAreaMovement.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "game/match/BallRules.hpp"
#include "game/match/FieldStep.hpp"
#include "game/match/ZoneRules.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"
#include "physics/Component_RigidBody.hpp"
#include "physics/Contact.hpp"

#include <algorithm>
#include <cmath>

namespace Birdivane
{

// One object of the screen's update list: its body is integrated, then its car drives.
struct FieldCopy::Entry
{
    // Index into the copies, which is also the index of the live object it was made from.
    int copy = -1;
    int ball = -1; // its index among the balls, or -1
    // The live car is only read, for its direction; the other one belongs to the copy and is the
    // one driven in a step.
    std::shared_ptr<Quarnel::Component_CarMovement> liveCar;
    std::shared_ptr<Quarnel::Component_CarMovement> car;
};

namespace
{

// Compares addresses, so it finds the very same object and not one that looks alike; -1 means it
// has no copy, and callers test for that.
int indexOf(const std::vector<std::shared_ptr<Quarnel::GameObject>>& objects, const Quarnel::GameObject* object)
{
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].get() == object)
            return static_cast<int>(i);
    return -1;
}

// Takes the live car's start coordinate instead of the copy's present position, so a copy made in
// the middle of a drive keeps the same stretch of road.
std::shared_ptr<Quarnel::Component_CarMovement> carLike(Quarnel::GameObject* owner,
                                                        const Quarnel::Component_CarMovement& live, bool forward)
{
    return std::make_shared<Quarnel::Component_CarMovement>(owner, live.isHorizontal(), forward, live.getDistance(),
                                                            live.getStartCoordinate(), live.getSpeedFactor());
}

// Where a gliding zone comes to rest: it covers the step's share of the way left each
// step (the step's length times its glide factor), so the way left is the last step's
// move over that share, less the move itself.
sf::Vector2f settlingPlace(sf::Vector2f position, sf::Vector2f drift, float share)
{
    // With a share of 0.02 and a last move of 2 pixels, 100 pixels were left before that move, so
    // 2 * (50 - 1) = 98 are left now. A share of 1 adds nothing, as the zone has already arrived;
    // the share must be above 0.
    return position + drift * (1.f / share - 1.f);
}

// The share of the way left that the live zone's glide covers in one step.
float glideShare(const Quarnel::GameObject& zone, float stepLength)
{
    const auto mover = zone.getComponent<Quarnel::Component_GoalAreaMovement>();
    // Capped at 1 because a larger share would make the way left negative and put the settling
    // place behind the zone. A step of 0.01 s with a factor of 2 gives 0.02.
    return std::min(stepLength * (mover ? mover->getGlideFactor() : 1.f), 1.f);
}

} // namespace

FieldCopy::FieldCopy(const Source& source, float stepLength) : stepLength(stepLength)
{
    // Returns the index of an object's copy, making the copy at the first request. Later shapes of
    // the same object find it again, so an object with three shapes still has one copy and one
    // body.
    const auto copyOf = [this](const std::shared_ptr<Quarnel::GameObject>& live) {
        const int found = indexOf(liveObjects, live.get());
        if (found >= 0)
            return found;
        auto copy = std::make_shared<Quarnel::GameObject>();
        copy->setPosition(live->getPosition());
        copy->setActive(live->isActive());
        for (const std::string& tag : live->getTags())
            copy->addTag(tag);
        if (const auto body = live->getRigidBody())
        {
            auto copyBody = std::make_shared<Quarnel::Component_RigidBody>(copy.get(), body->getMass(),
                                                                           body->getBounciness(), body->getDrag());
            copyBody->setPassGroup(body->getPassGroup());
            copy->setRigidBody(copyBody);
            copy->addComponent(copyBody);
        }
        // Both lists grow in the same breath, which is what lets one index name the live object
        // and its copy.
        liveObjects.push_back(live);
        copies.push_back(copy);
        return static_cast<int>(copies.size()) - 1;
    };

    // Shapes keep the live order: the step tests pairs in that order.
    Quarnel::GameObjectManager& registry = Quarnel::GameObjectManager::getInstance();
    for (const Quarnel::Component_Hitable* shape : source.shapes)
    {
        std::shared_ptr<Quarnel::GameObject> owner;
        // The shape gives only a bare pointer, so the shared owner is looked for among the updated
        // objects, to keep the live object alive as long as this copy of the field.
        for (const auto& candidate : source.updated)
            if (candidate.get() == shape->getGameObject())
                owner = candidate;
        // An object outside the update list is wrapped with a deleter that does nothing, since it
        // belongs to someone else and must not be destroyed from here.
        if (!owner)
            owner = std::shared_ptr<Quarnel::GameObject>(shape->getGameObject(), [](Quarnel::GameObject*) {});
        const int index = copyOf(owner);
        addShapeCopy(*shape, *copies[static_cast<std::size_t>(index)]);
    }

    // The zones react as the live ones do.
    for (const ZoneRule& rule : zoneRules)
        if (const auto zone = registry.getObject(rule.objectName))
        {
            // The rule names a live object, which is matched to its copy by address; the rule goes
            // onto the copy alone, and only if that copy has a body.
            const int index = indexOf(liveObjects, zone.get());
            if (index >= 0 && copies[static_cast<std::size_t>(index)]->getRigidBody())
                attachZoneRule(*copies[static_cast<std::size_t>(index)], rule, &frameTime);
        }

    for (const auto& ball : source.balls)
    {
        const int index = indexOf(liveObjects, ball.get());
        // A ball without a copy still takes its place, as -1 and a null circle, so that ball
        // numbers go on matching the order of the source's balls.
        balls.push_back(index);
        ballCircles.push_back(index >= 0 ? copies[static_cast<std::size_t>(index)]->getComponent<Quarnel::Component_HitCircle>()
                                         : nullptr);
    }

    for (const auto& live : source.updated)
    {
        // Objects without any shape in the source were never copied, so they have nothing to
        // update here. The entries keep the order of the live update list.
        const int index = indexOf(liveObjects, live.get());
        if (index < 0)
            continue;
        auto entry = std::make_unique<Entry>();
        entry->copy = index;
        for (std::size_t b = 0; b < balls.size(); ++b)
            if (balls[b] == index)
                entry->ball = static_cast<int>(b);
        entry->liveCar = live->getComponent<Quarnel::Component_CarMovement>();
        if (entry->liveCar)
            entry->car = carLike(copies[static_cast<std::size_t>(index)].get(), *entry->liveCar,
                                 entry->liveCar->isForward());
        updates.push_back(std::move(entry));
    }

    liveGoalZone = source.goalZone;
    goalZone = source.goalZone ? indexOf(liveObjects, source.goalZone.get()) : -1;
    for (const auto& shape : copyShapes)
    {
        // The zone may carry several shapes; all of them are gathered for the goal tests and for
        // measuring its area.
        if (goalZone >= 0 && shape->getGameObject() == copies[static_cast<std::size_t>(goalZone)].get())
            goalShapes.push_back(shape.get());
        const auto* rectangle = dynamic_cast<const Quarnel::Component_HitRectangle*>(shape.get());
        // The rectangles are measured once, at construction, so the look for water on the way
        // takes the ponds as standing still.
        if (rectangle && shape->getGameObject()->hasTag("KILL_ZONE"))
            water.push_back(rectangle->getWorldRect());
    }
}

FieldCopy::~FieldCopy()
{
    // The shapes are listed without ownership: unlist them before they go.
    world.clearShapes();
}

void FieldCopy::addShapeCopy(const Quarnel::Component_Hitable& live, Quarnel::GameObject& copy)
{
    // A shape remembers where its owner stood when it was made (a ball's start, where the
    // water sends it back): the copy is made at that same place.
    const sf::Vector2f now = copy.getPosition();
    copy.setPosition(live.getSpawnPosition());
    std::shared_ptr<Quarnel::Component_Hitable> shape;
    if (const auto* circle = dynamic_cast<const Quarnel::Component_HitCircle*>(&live))
        shape = std::make_shared<Quarnel::Component_HitCircle>(&copy, circle->getRadius(),
                                                               circle->getShape().getPosition(), circle->isTrigger());
    else if (const auto* rectangle = dynamic_cast<const Quarnel::Component_HitRectangle*>(&live))
        shape = std::make_shared<Quarnel::Component_HitRectangle>(&copy, rectangle->getRect(), rectangle->isTrigger());
    // Back to the present position, as the start place was only needed while the shape was being
    // made.
    copy.setPosition(now);
    // A shape that is neither circle nor rectangle is left out of every list, so the copied and
    // live shapes stay paired.
    if (!shape)
        return;
    copy.addComponent(shape);
    // The world holds a bare pointer and the list below shares ownership, so the shape lives as
    // long as the world may test it.
    world.addShape(shape.get());
    copyShapes.push_back(shape);
    liveShapes.push_back(&live);
}

// Brings over only what changes during a match; masses, sizes and shape offsets stay as they were
// built. The drift is the zone's move in the last step, and a drift of zero leaves the zone where
// it stands now.
void FieldCopy::capture(sf::Vector2f zoneDrift)
{
    for (std::size_t i = 0; i < copies.size(); ++i)
    {
        const Quarnel::GameObject& live = *liveObjects[i];
        Quarnel::GameObject& copy = *copies[i];
        copy.setPosition(live.getPosition());
        copy.setActive(live.isActive());
        const auto liveBody = live.getRigidBody();
        const auto copyBody = copy.getRigidBody();
        if (liveBody && copyBody)
        {
            copyBody->setVelocity(liveBody->getVelocity());
            copyBody->setExtraDrag(liveBody->getExtraDrag());
        }
    }
    for (std::size_t s = 0; s < copyShapes.size(); ++s)
        copyShapes[s]->setTrigger(liveShapes[s]->isTrigger());
    for (auto& entry : updates)
        if (entry->car)
            entry->car->setForward(entry->liveCar->isForward());
    // Must follow the loop above, which has just put the zone at its live position and would
    // otherwise undo the settling place.
    if (goalZone >= 0 && liveGoalZone)
        copies[static_cast<std::size_t>(goalZone)]->setPosition(
            settlingPlace(liveGoalZone->getPosition(), zoneDrift, glideShare(*liveGoalZone, stepLength)));
}

FieldCopy::Snapshot FieldCopy::save() const
{
    Snapshot snapshot;
    for (const auto& copy : copies)
    {
        const auto body = copy->getRigidBody();
        // An object without a body still gets an entry, with zero velocity and drag, because
        // restoring matches entries to copies by index alone.
        snapshot.bodies.push_back({copy->getPosition(), body ? body->getVelocity() : sf::Vector2f(),
                                   body ? body->getExtraDrag() : 0.f, copy->isActive()});
    }
    for (const auto& shape : copyShapes)
        snapshot.triggers.push_back(shape->isTrigger());
    for (const auto& entry : updates)
        if (entry->car)
            snapshot.carForward = entry->car->isForward();
    return snapshot;
}

// Puts the copies back in place without reading the live field, so a shot can be tried again from
// the saved moment even after the match has moved on.
void FieldCopy::restore(const Snapshot& snapshot)
{
    for (std::size_t i = 0; i < copies.size() && i < snapshot.bodies.size(); ++i)
    {
        const Snapshot::Body& saved = snapshot.bodies[i];
        copies[i]->setPosition(saved.position);
        copies[i]->setActive(saved.active);
        if (const auto body = copies[i]->getRigidBody())
        {
            body->setVelocity(saved.velocity);
            body->setExtraDrag(saved.extraDrag);
        }
    }
    for (std::size_t s = 0; s < copyShapes.size() && s < snapshot.triggers.size(); ++s)
        copyShapes[s]->setTrigger(snapshot.triggers[s]);
    for (auto& entry : updates)
        if (entry->car)
            entry->car->setForward(snapshot.carForward);
}

// Adds the impulse on each call that names the ball, so a shot is one call with its index followed
// by calls with -1 for the roll.
void FieldCopy::step(int firingBall, sf::Vector2f impulse)
{
    stepField(
        // The screen's updates: each body integrated as a component, the car driven, and
        // a shot fired by the ball's controls right after its body.
        [&] {
            for (const auto& entry : updates)
            {
                Quarnel::GameObject& copy = *copies[static_cast<std::size_t>(entry->copy)];
                // An inactive copy skips everything: its body, a shot from it and its car.
                if (!copy.isActive())
                    continue;
                const auto body = copy.getRigidBody();
                if (body)
                    body->update(stepLength);
                // Without the test for 0 or more, a step with no shot (-1) would push every object
                // that is not a ball, since those carry -1 too. The impulse comes after the body's
                // update, so that update does not yet feel it.
                if (entry->ball >= 0 && entry->ball == firingBall && body)
                    body->addImpulse(impulse);
                if (entry->car)
                    entry->car->update(stepLength);
            }
        },
        [&] {
            for (const auto& circle : ballCircles)
                if (circle)
                    BallRules::releaseWhenClear(*circle, world);
        },
        [&] { world.step(stepLength); });
}

sf::Vector2f FieldCopy::ballCentre(int index) const
{
    // Asks the circle and not the object, since the circle may sit at an offset from its owner's
    // position.
    return ballCircles[static_cast<std::size_t>(index)]->getWorldCentre();
}

sf::Vector2f FieldCopy::ballVelocity(int index) const
{
    // Two lookups: the ball's number gives the index of its copy, and that index gives the object
    // with the body.
    return copies[static_cast<std::size_t>(balls[static_cast<std::size_t>(index)])]->getRigidBody()->getVelocity();
}

float FieldCopy::ballRadius(int index) const
{
    return ballCircles[static_cast<std::size_t>(index)]->getRadius();
}

float FieldCopy::ballDrag(int index) const
{
    return copies[static_cast<std::size_t>(balls[static_cast<std::size_t>(index)])]->getRigidBody()->getDrag();
}

float FieldCopy::ballInverseMass(int index) const
{
    return copies[static_cast<std::size_t>(balls[static_cast<std::size_t>(index)])]->getRigidBody()->getInverseMass();
}

bool FieldCopy::ballSentBack(int index) const
{
    // Reads the circle's trigger flag, which capturing and restoring carry along, so a ball that
    // was already in this state when captured counts as well.
    return ballCircles[static_cast<std::size_t>(index)]->isTrigger();
}

bool FieldCopy::ballActive(int index) const
{
    return copies[static_cast<std::size_t>(balls[static_cast<std::size_t>(index)])]->isActive();
}

bool FieldCopy::ballInGoal(int index) const
{
    const auto& circle = ballCircles[static_cast<std::size_t>(index)];
    // A hit with one of the zone's shapes is enough; without a goal zone the list is empty and the
    // answer is false.
    return std::any_of(goalShapes.begin(), goalShapes.end(), [&](const Quarnel::Component_Hitable* shape) {
        return Quarnel::Contact::between(*circle, *shape).hit;
    });
}

bool FieldCopy::waterOnTheWay(sf::Vector2f from, sf::Vector2f to, float radius) const
{
    const sf::Vector2f way = to - from;
    const float length = std::hypot(way.x, way.y);
    // Looked at every half radius along the way, so no pond slips between two looks.
    const int looks = 1 + static_cast<int>(length / std::max(radius * 0.5f, 1.f));
    for (int i = 0; i <= looks; ++i)
    {
        const sf::Vector2f c = from + way * (static_cast<float>(i) / static_cast<float>(looks));
        for (const sf::FloatRect& box : water)
        {
            // The point of the box nearest to the ball's centre, which is the centre itself when
            // it lies inside. For a box from 0 to 50 and a centre at 57 level with it, the gap is
            // 7, so a ball of radius 10 touches water; a gap of exactly 10 does not count.
            const float nx = std::max(box.left, std::min(c.x, box.left + box.width));
            const float ny = std::max(box.top, std::min(c.y, box.top + box.height));
            if ((c.x - nx) * (c.x - nx) + (c.y - ny) * (c.y - ny) < radius * radius)
                return true;
        }
    }
    return false;
}

sf::FloatRect FieldCopy::goalArea() const
{
    sf::FloatRect area;
    // The first box is taken as it is; joining it to the empty starting rectangle would stretch
    // the area to the corner of the field at 0, 0.
    bool first = true;
    for (const Quarnel::Component_Hitable* shape : goalShapes)
    {
        sf::FloatRect box;
        if (const auto* rectangle = dynamic_cast<const Quarnel::Component_HitRectangle*>(shape))
            box = rectangle->getWorldRect();
        else
        {
            // The cast needs no check, because only circles and rectangles are ever copied. A
            // circle of radius 5 at (50, 40) becomes a box of 10 by 10 from (45, 35).
            const auto* circle = static_cast<const Quarnel::Component_HitCircle*>(shape);
            const float r = circle->getRadius();
            box = sf::FloatRect(circle->getWorldCentre() - sf::Vector2f(r, r), sf::Vector2f(2.f * r, 2.f * r));
        }
        if (first)
            area = box;
        else
        {
            const float left = std::min(area.left, box.left);
            const float top = std::min(area.top, box.top);
            const float right = std::max(area.left + area.width, box.left + box.width);
            const float bottom = std::max(area.top + area.height, box.top + box.height);
            // The smallest box around both: spans of 0 to 10 and 20 to 50 give a left of 0 and a
            // width of 50, with the gap between them included.
            area = sf::FloatRect(left, top, right - left, bottom - top);
        }
        first = false;
    }
    return area;
}

std::vector<sf::FloatRect> FieldCopy::goalPlaces() const
{
    std::vector<sf::FloatRect> places;
    // Without a zone or its mover there are no places to list, and the caller gets an empty list.
    if (goalZone < 0 || !liveGoalZone)
        return places;
    const auto mover = liveGoalZone->getComponent<Quarnel::Component_GoalAreaMovement>();
    if (!mover)
        return places;
    // The zone's shapes keep their place on it wherever it goes.
    const sf::FloatRect here = goalArea();
    const sf::Vector2f at = copies[static_cast<std::size_t>(goalZone)]->getPosition();
    // Shifts the area by the way from the copied zone to each place: with the zone at 100 and its
    // area starting at 110, a place at 300 gives 310. Both measures come from the copy, so the
    // result holds even when the copy stands at its settling place.
    for (const sf::Vector2f& place : mover->getLocations())
        places.emplace_back(here.left + place.x - at.x, here.top + place.y - at.y, here.width, here.height);
    return places;
}

} // namespace Birdivane
