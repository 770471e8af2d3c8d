#include "physics/PhysicsManager.hpp"

#include "engine/GameObject.hpp"
#include "engine/SoundManager.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_RigidBody.hpp"
#include "physics/Contact.hpp"

#include <SFML/Audio/Sound.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <unordered_set>

namespace Quarnel
{

namespace
{

Component_RigidBody* bodyOf(const Component_Hitable* shape)
{
    return shape->getBody();
}

// The pair rules shared by the step and the overlap count: both bodies active, two
// different bodies, and not both immovable.
bool mayTouch(const Component_Hitable* p, const Component_Hitable* q)
{
    const Component_RigidBody* a = bodyOf(p);
    const Component_RigidBody* b = bodyOf(q);
    if (!a || !b)
        return false;
    if (!a->isActive() || !b->isActive())
        return false;
    if (a == b)
        return false;
    return !(a->getMass() == 0.f && b->getMass() == 0.f);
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

PhysicsManager& PhysicsManager::getInstance()
{
    static PhysicsManager instance;
    return instance;
}

void PhysicsManager::update(float deltaTime)
{
    collisions.clear();
    detect();
    resolve();
    integrate(deltaTime);
}

void PhysicsManager::registerShape(Component_Hitable* shape)
{
    shapes.push_back(shape);
}

void PhysicsManager::clearShapes()
{
    shapes.clear();
}

void PhysicsManager::detect()
{
    for (std::size_t i = 0; i < shapes.size(); ++i)
    {
        for (std::size_t j = i; j < shapes.size(); ++j)
        {
            Component_Hitable* p = shapes[i];
            Component_Hitable* q = shapes[j];
            if (!mayTouch(p, q))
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
}

void PhysicsManager::resolve()
{
    for (const CollisionRecord& record : collisions)
    {
        Component_RigidBody* a = bodyOf(record.first);
        Component_RigidBody* b = bodyOf(record.second);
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

        playImpactSound();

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

void PhysicsManager::playImpactSound()
{
    std::random_device device;
    std::mt19937 engine(device());
    std::uniform_int_distribution<int> pick(1, 4);
    const std::string key = "plank" + std::to_string(pick(engine));

    // Outside a match (tools, tests) no knocks are registered; the step stays silent.
    SoundManager& soundManager = SoundManager::getInstance();
    if (!soundManager.hasSound(key))
        return;
    sf::Sound& sound = soundManager.getSound(key);
    if (sound.getStatus() != sf::Sound::Playing)
        sound.play();
}

void PhysicsManager::integrate(float deltaTime)
{
    std::unordered_set<Component_RigidBody*> integrated;
    for (Component_Hitable* shape : shapes)
    {
        Component_RigidBody* body = bodyOf(shape);
        if (body && integrated.insert(body).second)
            body->update(deltaTime);
    }
}

int PhysicsManager::countOverlaps(Component_Hitable* shape) const
{
    int count = 0;
    for (Component_Hitable* other : shapes)
    {
        if (!mayTouch(shape, other))
            continue;
        if (Contact::between(*shape, *other).hit && !other->isTrigger())
            ++count;
    }
    return count;
}

} // namespace Quarnel
