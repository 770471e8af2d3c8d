#include "physics/PhysicsWorld.hpp"

#include "engine/GameObject.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_RigidBody.hpp"
#include "physics/Contact.hpp"

#include <algorithm>
#include <cmath>

namespace Quarnel
{

namespace
{

// Whether two shapes' bodies can ever touch: two bodies, not the same one, not both
// immovable, not of one pass-through group. None of that changes while the shapes are
// listed.
bool mayEverTouch(const Component_Hitable* p, const Component_Hitable* q)
{
    const Component_RigidBody* a = p->getBody();
    const Component_RigidBody* b = q->getBody();
    if (!a || !b || a == b)
        return false;
    if (a->getPassGroup() != 0 && a->getPassGroup() == b->getPassGroup())
        return false;
    return !(a->getMass() == 0.f && b->getMass() == 0.f);
}

// Whether both bodies take part in this step.
bool bothActive(const Component_Hitable* p, const Component_Hitable* q)
{
    return p->getBody()->isActive() && q->getBody()->isActive();
}

float radiusOf(const Component_Hitable* shape)
{
    return static_cast<const Component_HitCircle*>(shape)->getRadius();
}

// A body of absurd numbers (a mass so small its inverse overflows, shapes near the float
// limit) can ask for a push that is not a number; such a push is dropped, so no position
// ever becomes NaN or infinite.
void moveBy(Component_RigidBody* body, sf::Vector2f delta)
{
    GameObject* object = body->getGameObject();
    const sf::Vector2f moved = object->getPosition() + delta;
    if (std::isfinite(moved.x) && std::isfinite(moved.y))
        object->setPosition(moved);
}

} // namespace

void PhysicsWorld::step(float deltaTime)
{
    if (!prepared)
        preparePairs();
    collisions.clear();
    detect();
    resolve();
    integrate(deltaTime);
}

void PhysicsWorld::addShape(Component_Hitable* shape)
{
    shapes.push_back(shape);
    prepared = false;
}

void PhysicsWorld::clearShapes()
{
    shapes.clear();
    prepared = false;
}

void PhysicsWorld::preparePairs()
{
    pairs.clear();
    bodies.clear();
    for (std::size_t i = 0; i < shapes.size(); ++i)
    {
        for (std::size_t j = i + 1; j < shapes.size(); ++j)
            if (mayEverTouch(shapes[i], shapes[j]))
                pairs.emplace_back(i, j);
        Component_RigidBody* body = shapes[i]->getBody();
        if (body && std::find(bodies.begin(), bodies.end(), body) == bodies.end())
            bodies.push_back(body);
    }
    prepared = true;
}

void PhysicsWorld::detect()
{
    for (const auto& [i, j] : pairs)
    {
        Component_Hitable* p = shapes[i];
        Component_Hitable* q = shapes[j];
        if (!bothActive(p, q))
            continue;
        const Contact contact = Contact::between(*p, *q);
        if (!contact.hit)
            continue;

        // Observers may move objects; later pairs read the new positions.
        const std::shared_ptr<Component_RigidBody> bodyP = p->getRigidBody();
        const std::shared_ptr<Component_RigidBody> bodyQ = q->getRigidBody();
        for (const auto& observer : bodyP->getObservers())
            observer->onCollision(bodyQ);
        for (const auto& observer : bodyQ->getObservers())
            observer->onCollision(bodyP);

        if (!p->isTrigger() && !q->isTrigger())
            collisions.push_back({p, q, contact.distance, contact.normal});
    }
}

void PhysicsWorld::resolve()
{
    for (const CollisionRecord& record : collisions)
    {
        Component_RigidBody* a = record.first->getBody();
        Component_RigidBody* b = record.second->getBody();
        const float ia = a->getInverseMass();
        const float ib = b->getInverseMass();
        const float inverseSum = ia + ib;
        if (!(inverseSum > 0.f))
            continue;
        const sf::Vector2f n = record.normal;

        // The exchange is applied whatever the sign of the closing speed.
        const float e = std::min(a->getBounciness(), b->getBounciness());
        const sf::Vector2f relative = a->getVelocity() - b->getVelocity();
        const float vn = relative.x * n.x + relative.y * n.y;
        const float j = -(e + 1.f) * vn / inverseSum;
        a->setVelocity(a->getVelocity() + n * (j * ia));
        b->setVelocity(b->getVelocity() - n * (j * ib));

        if (onImpact)
            onImpact();

        const int kind = record.first->getShapeKind() + record.second->getShapeKind();
        if (kind == 0)
        {
            const float s = std::max(record.distance - 0.01f, 0.f) / inverseSum * 0.5f;
            moveBy(a, n * (s * ia));
            moveBy(b, -n * (s * ib));
            continue;
        }
        float penetration;
        if (kind == 2)
            penetration = radiusOf(record.first) + radiusOf(record.second) - record.distance;
        else
        {
            const Component_Hitable* circle =
                record.first->getShapeKind() == Component_Hitable::Circle ? record.first : record.second;
            penetration = radiusOf(circle) - record.distance;
        }
        // Circles take a quarter of their penetration per step, which keeps resting
        // contacts calm.
        moveBy(a, n * (ia * penetration * 0.5f * 0.5f));
        moveBy(b, -n * (ib * penetration * 0.5f * 0.5f));
    }
}

void PhysicsWorld::integrate(float deltaTime)
{
    for (Component_RigidBody* body : bodies)
        body->update(deltaTime);
}

int PhysicsWorld::countOverlaps(const Component_Hitable* shape) const
{
    int count = 0;
    for (const Component_Hitable* other : shapes)
    {
        if (!mayEverTouch(shape, other) || !bothActive(shape, other))
            continue;
        if (Contact::between(*shape, *other).hit && !other->isTrigger())
            ++count;
    }
    return count;
}

} // namespace Quarnel
