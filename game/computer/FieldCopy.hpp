#pragma once

#include "physics/PhysicsWorld.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <memory>
#include <vector>

namespace Quarnel
{
class Component_CarMovement;
class Component_HitCircle;
class Component_Hitable;
class Component_RigidBody;
class GameObject;
} // namespace Quarnel

namespace Birdivane
{

// A private copy of a running match's field that a computer player steps to foresee a
// shot: every wall, zone, ball and the car with their bodies, shapes and zone reactions,
// stepped in the playing screen's order (the screen's own updates, freeing balls sent
// back from the water, then the physics step) by the game's own physics. It reads the
// live field only when asked to capture it; the live objects are never changed.
// The goal zone stands where players see it settle (a zone on its way is placed where its
// visible glide ends); it never moves on to a place nobody has seen yet.
class FieldCopy
{
public:
    // What the copy is made from: the live field's shapes in registration order, the
    // objects the playing screen updates each step in their order, and the players' balls.
    struct Source
    {
        std::vector<Quarnel::Component_Hitable*> shapes;
        std::vector<std::shared_ptr<Quarnel::GameObject>> updated;
        std::vector<std::shared_ptr<Quarnel::GameObject>> balls;
        std::shared_ptr<Quarnel::GameObject> goalZone;
    };

    // The moving parts of the copy at one moment, to go back to.
    struct Snapshot
    {
        struct Body
        {
            sf::Vector2f position;
            sf::Vector2f velocity;
            float extraDrag;
            bool active;
        };
        std::vector<Body> bodies;
        std::vector<bool> triggers;
        bool carForward = true;
    };

    // Builds the copy; `stepLength` is the game's step in seconds.
    FieldCopy(const Source& source, float stepLength);
    ~FieldCopy();
    FieldCopy(const FieldCopy&) = delete;
    FieldCopy& operator=(const FieldCopy&) = delete;

    // Takes the live field's state into the copy; the goal zone goes where it is seen to
    // settle (`zoneDrift`: how far it moved in the last step, zero when it rests).
    void capture(sf::Vector2f zoneDrift);

    // The moving parts now, and going back to them.
    Snapshot save() const;
    void restore(const Snapshot& snapshot);

    // One step of the game; with a ball given, that ball's shot of `impulse` is fired in
    // this step where its player's controls fire one.
    void step(int firingBall = -1, sf::Vector2f impulse = {});

    // Ball `index` (players' order): its centre, speed, radius, and whether it is
    // passing through everything after the water sent it back.
    sf::Vector2f ballCentre(int index) const;
    sf::Vector2f ballVelocity(int index) const;
    float ballRadius(int index) const;
    float ballDrag(int index) const;
    float ballInverseMass(int index) const;
    bool ballSentBack(int index) const;
    bool ballActive(int index) const;
    int ballCount() const { return static_cast<int>(balls.size()); }

    // Whether ball `index` overlaps the goal zone (which is what earns points).
    bool ballInGoal(int index) const;

    // Whether a ball of that radius rolling straight from one point to another would
    // touch the water on the way (for the end of a roll judged by eye).
    bool waterOnTheWay(sf::Vector2f from, sf::Vector2f to, float radius) const;

    // The goal zone's area (the box around its shapes).
    sf::FloatRect goalArea() const;

    // The goal zone's area at each of the course's goal places (none when it never moves).
    std::vector<sf::FloatRect> goalPlaces() const;

private:
    struct Entry;
    void addShapeCopy(const Quarnel::Component_Hitable& live, Quarnel::GameObject& copy);

    float stepLength;
    Quarnel::PhysicsWorld world;
    // Each live object with shapes (or updated by the screen) and its copy.
    std::vector<std::shared_ptr<Quarnel::GameObject>> liveObjects;
    std::vector<std::shared_ptr<Quarnel::GameObject>> copies;
    std::vector<std::shared_ptr<Quarnel::Component_Hitable>> copyShapes;
    std::vector<const Quarnel::Component_Hitable*> liveShapes;
    // The screen's update list, as indexes into copies, with what each update does.
    std::vector<std::unique_ptr<Entry>> updates;
    std::vector<int> balls; // indexes into copies
    std::vector<std::shared_ptr<Quarnel::Component_HitCircle>> ballCircles;
    int goalZone = -1;
    std::shared_ptr<Quarnel::GameObject> liveGoalZone;
    std::vector<const Quarnel::Component_Hitable*> goalShapes;
    std::vector<sf::FloatRect> water; // the water never moves
    float frameTime = 0.f; // the copy keeps no scores; its point reaction reads this
};

} // namespace Birdivane
