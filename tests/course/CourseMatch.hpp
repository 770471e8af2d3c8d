#pragma once

#include "core/FixedSteps.hpp"
#include "game/playing/GameplayState.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quarnel
{
class Component_Hitable;
class Component_Layer;
class Component_HitCircle;
class Component_RigidBody;
class GameObject;
} // namespace Quarnel

// A real match on one of the game's courses ("grassmap.tmx" unless another is named): the
// playing screen builds it exactly as the game does, and every frame runs the way the game's
// loop runs it: the frame's time in the game's fixed steps, each running the screen's update
// (which integrates the balls' bodies as components), the physics step and the latch.
// Player 1's ball is the test ball; it can be put anywhere and shot
// with a full charge the way the player's controls fire one.
class CourseMatch
{
public:
    // How a shot went, frame by frame until the ball rested (or time ran out).
    struct Roll
    {
        sf::Vector2f start;
        sf::Vector2f end;
        float distance = 0.f;     // start to end, straight
        float pathLength = 0.f;   // the whole way the ball went
        float seconds = 0.f;      // until it rested, counted in steps
        bool rested = false;      // false: still rolling when time ran out
        bool respawned = false;   // fell into water and went back to its tee
        std::optional<float> touchedAfter; // distance rolled when it first touched a solid shape
        float speedAtTouch = 0.f;          // its speed just before that
    };

    // Called after every step of a shot with the step's number (0 for the shot's own step).
    using FrameWatch = std::function<void(int step)>;

    // Enters the playing screen with the given number of players on the given course
    // (a map file relative to the asset folder); the keyboard is replaced by one on which
    // nothing is ever pressed.
    explicit CourseMatch(int playerCount = 1, const std::string& course = "grassmap.tmx");

    // Leaves the playing screen (drops every object, drawable and shape of the match).
    ~CourseMatch();

    CourseMatch(const CourseMatch&) = delete;
    CourseMatch& operator=(const CourseMatch&) = delete;

    // Why the screen refused the course ("" when the match was built).
    const std::string& failure() const;

    // One frame of the given length, in the game's steps and order; a queued shot is
    // fired in the next step between the screen's update and the physics step, where the
    // player's controls fire it.
    void frame(float deltaTime);

    // Steps run since the match began.
    long stepsRun() const { return steps; }

    // The length of one step in seconds.
    float stepLength() const { return fixedSteps.getSettings().length; }

    // Puts the test ball's centre at a point, at rest and solid.
    void placeBall(sf::Vector2f centre);

    // The playing screen.
    Birdivane::GameplayState& screen() { return state; }
    // Fires a full-power shot (impulse 10000 times its seat's handicap) along the angle (degrees, clockwise from +x)
    // and runs frames until the ball rests or `maxSeconds` have passed; the roll is
    // followed step by step, so it reads the same at any frame rate.
    Roll shoot(float degrees, float deltaTime, float maxSeconds, const FrameWatch& watch = {});

    // The same, with frames of the given lengths in turn (a machine whose frame time varies).
    Roll shoot(float degrees, const std::vector<float>& frameTimes, float maxSeconds, const FrameWatch& watch = {});

    // The test ball (player 1's).
    Quarnel::GameObject& ball() const;
    // Its rigid body.
    Quarnel::Component_RigidBody& ballBody() const;
    // Its circle shape.
    Quarnel::Component_HitCircle& ballCircle() const;
    // Where its centre is now.
    sf::Vector2f ballCentre() const;
    // Its radius.
    float ballRadius() const;

    // The shapes of one named object of the course, in registration order.
    std::vector<Quarnel::Component_Hitable*> shapesOf(const std::string& name) const;

    // The world rectangles of a named object's rectangle shapes.
    std::vector<sf::FloatRect> rectanglesOf(const std::string& name) const;

    // Every registered shape whose body takes part in physics, except the test ball's.
    std::vector<Quarnel::Component_Hitable*> otherActiveShapes() const;

    // Whether the test ball's circle overlaps the rectangle (the physics' own test).
    bool ballOverlaps(const sf::FloatRect& rectangle) const;

    // The course's tile size in pixels, read from the loaded ground layer.
    float tileSize() const;
    // The course's size in tiles, read from the ground layer.
    sf::Vector2i sizeInTiles() const;
    // Where the course's top-left corner lies on screen.
    sf::Vector2f origin() const;
    // The whole area the course covers on screen.
    sf::FloatRect bounds() const;

private:
    const Quarnel::Component_Layer& groundLayer() const;
    // Gives the ball the shot waiting for the step, between the match's step and the world's.
    void givePendingShot();

    Birdivane::GameplayState state;
    std::optional<sf::Vector2f> pendingShot;
    Quarnel::FixedSteps fixedSteps;
    long steps = 0;
    std::function<void()> afterStep; // follows a shot's roll
};
