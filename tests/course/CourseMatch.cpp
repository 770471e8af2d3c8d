/*
 * Runs a match on a chosen course without key input, shoots the first player's ball and measures
 * the roll. The constructor brings the match to its running phase; after that, frame turns frame
 * times into fixed steps of the match. shoot leaves its impulse in pendingShot, which
 * givePendingShot hands to the ball inside a step, and gathers its figures through the afterStep
 * hook that frame calls. The remaining methods read the ball, the collision shapes and the ground
 * layer. The input, physics, object and next-match managers are process-wide singletons, so the
 * match shares them with everything else that runs.
 */
#include "CourseMatch.hpp"

#include "engine/Component_Layer.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/InputManager.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/Player.hpp"
#include "game/setup/NextMatch.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"
#include "physics/Component_RigidBody.hpp"
#include "physics/PhysicsManager.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{

// Throws for an unknown name, so callers can use the result without a null check.
std::shared_ptr<Quarnel::GameObject> object(const std::string& name)
{
    auto found = Quarnel::GameObjectManager::getInstance().getObject(name);
    if (!found)
        throw std::runtime_error("the course has no object \"" + name + "\"");
    return found;
}

float length(sf::Vector2f v)
{
    return std::hypot(v.x, v.y);
}

} // namespace

CourseMatch::CourseMatch(int playerCount, const std::string& course)
{
    // Every key reads as released, so a real keyboard cannot disturb a measured roll.
    Quarnel::InputManager::getInstance().setKeyPoll([](int) { return false; });
    Birdivane::NextMatch::getInstance().setPlayerCount(playerCount);
    Birdivane::NextMatch::getInstance().setCourseFile(course);
    state.init();
    // A shot is given between the match's step and the world's, where a player's let-go
    // gives it.
    state.getRun().setBeforeWorld([this] { givePendingShot(); });
    // Play begins after the start card and the countdown; nothing moves before it.
    for (int i = 0; i < 1000 && state.getFailure().empty() && !state.getPhases().isRunning(); ++i)
        state.update(1.f / 60.f);
}

// The key poll is taken away only after the state has shut down, so real keys stay out until the
// end.
CourseMatch::~CourseMatch()
{
    state.exit();
    Quarnel::InputManager::getInstance().setKeyPoll(nullptr);
}

// The constructor stops waiting on a failure but does not throw, so callers must look here; an
// empty text means none was recorded.
const std::string& CourseMatch::failure() const
{
    return state.getFailure();
}

// One call may run no step, one or several, depending on how many fixed steps the frame time
// yields. The local length hides the helper function of the same name here.
void CourseMatch::frame(float deltaTime)
{
    const float length = stepLength();
    for (int count = fixedSteps.take(deltaTime); count > 0; --count)
    {
        state.update(length);
        // Once the clock ran out the match's world stands still; the rolls measured here
        // go on, the world stepped as the match stepped it.
        if (state.getTimer() && state.getTimer()->getRemainingTime() == 0)
        {
            // If the hook before the world's step has already given the shot, pendingShot is empty
            // and this does nothing, so the impulse is never doubled.
            givePendingShot();
            Quarnel::PhysicsManager::getInstance().step(length);
        }
        Quarnel::InputManager::getInstance().update();
        ++steps;
        if (afterStep)
            afterStep();
    }
}

// Clearing pendingShot makes the shot count once, and also tells the hook in shoot that the roll
// has begun.
void CourseMatch::givePendingShot()
{
    if (!pendingShot)
        return;
    ballBody().addImpulse(*pendingShot);
    pendingShot.reset();
}

void CourseMatch::placeBall(sf::Vector2f centre)
{
    Quarnel::GameObject& owner = ball();
    // Moves the object by the ball's missing distance, which keeps any offset between object and
    // circle: with the object at (100, 100) and the centre at (108, 108), a target of (208, 108)
    // puts the object at (200, 100).
    owner.setPosition(owner.getPosition() + centre - ballCentre());
    ballBody().setVelocity(sf::Vector2f());
    // shoot takes a trigger circle for a ball sent back, so a leftover flag would spoil the next
    // roll.
    ballCircle().setTrigger(false);
}

CourseMatch::Roll CourseMatch::shoot(float degrees, float deltaTime, float maxSeconds, const FrameWatch& watch)
{
    return shoot(degrees, std::vector<float>{deltaTime}, maxSeconds, watch);
}

// Frame times are used in turn and repeated from the start, so uneven frame rates can be played.
// The result covers the roll until the ball rests or maxSeconds is used up, whichever comes first.
CourseMatch::Roll CourseMatch::shoot(float degrees, const std::vector<float>& frameTimes, float maxSeconds,
                                     const FrameWatch& watch)
{
    // The same arithmetic as the player's controls: single precision, the game's pi.
    const auto movement = ball().getComponent<Birdivane::Component_PlayerMovement>();
    pendingShot = Birdivane::Component_PlayerMovement::shotImpulse(
        degrees, Birdivane::Component_PlayerMovement::MaxPower * movement->getShotScale());
    Quarnel::PhysicsManager& physics = Quarnel::PhysicsManager::getInstance();
    // Rounded up, so a limit of 1 s with steps of 0.3 s allows 4 steps.
    const int maxSteps = static_cast<int>(std::ceil(maxSeconds / stepLength()));

    Roll roll;
    roll.start = ballCentre();
    sf::Vector2f previous = roll.start;
    float speedBefore = 0.f;
    int step = -1;
    bool over = false;
    afterStep = [&] {
        // One frame can hold several steps, so those after the end are ignored, as are those
        // before the impulse was given. The step that gives it becomes step 0.
        if (over || pendingShot)
            return;
        ++step;
        const sf::Vector2f now = ballCentre();
        // A jump longer than any roll in one step is the water sending the ball back.
        const float moved = length(now - previous);
        if (ballCircle().isTrigger() || moved > 100.f)
            roll.respawned = true;
        else
            roll.pathLength += moved;
        // Updated after a jump too, so the next step is measured from the ball's new place and not
        // counted as another jump.
        previous = now;
        if (!roll.touchedAfter)
            for (const auto& contact : physics.getCollisions())
                if (contact.first == &ballCircle() || contact.second == &ballCircle())
                {
                    roll.touchedAfter = length(now - roll.start);
                    // The speed from the end of the previous step, since the current one may
                    // already be changed by the contact. It is 0 if the touch comes in step 0.
                    roll.speedAtTouch = speedBefore;
                }
        speedBefore = length(ballBody().getVelocity());
        if (watch)
            watch(step);
        roll.seconds = static_cast<float>(step + 1) * stepLength();
        roll.end = now;
        // The controls judge rest from the speed after the ball's own integration; the
        // shot's step itself was judged before the shot.
        if (step > 0 && !movement->isMoving())
            roll.rested = true;
        over = roll.rested || step + 1 >= maxSteps;
    };
    // Frames of any length run until the roll is over; the time bound only guards a
    // list of frames too short to make a step.
    float elapsed = 0.f;
    // With maxSeconds at 10, the frames may add up to about 21 s before the loop gives up.
    for (std::size_t f = 0; !over && !frameTimes.empty() && elapsed < 2.f * maxSeconds + 1.f; ++f)
    {
        const float deltaTime = frameTimes[f % frameTimes.size()];
        elapsed += deltaTime;
        frame(deltaTime);
    }
    // The hook refers to local variables of this call, so it must not outlive it.
    afterStep = nullptr;
    // No step was counted, so the hook never filled in the end point.
    if (step < 0)
        roll.end = ballCentre();
    // The straight line from start to end, unlike pathLength: 300 pixels out and 100 straight back
    // give a distance of 200 and a path of 400.
    roll.distance = length(roll.end - roll.start);
    return roll;
}

Quarnel::GameObject& CourseMatch::ball() const
{
    const auto& players = state.getPlayers();
    if (players.empty() || !players.front()->gameObject)
        throw std::runtime_error("the match has no player 1");
    return *players.front()->gameObject;
}

Quarnel::Component_RigidBody& CourseMatch::ballBody() const
{
    return *ball().getRigidBody();
}

Quarnel::Component_HitCircle& CourseMatch::ballCircle() const
{
    return *state.getPlayers().front()->hitCircle;
}

sf::Vector2f CourseMatch::ballCentre() const
{
    return ballCircle().getWorldCentre();
}

float CourseMatch::ballRadius() const
{
    return ballCircle().getRadius();
}

// Owners are compared by address, not by name. An object without shapes gives an empty list, while
// an unknown name throws.
std::vector<Quarnel::Component_Hitable*> CourseMatch::shapesOf(const std::string& name) const
{
    const auto owner = object(name);
    std::vector<Quarnel::Component_Hitable*> result;
    for (Quarnel::Component_Hitable* shape : Quarnel::PhysicsManager::getInstance().getShapes())
        if (shape->getGameObject() == owner.get())
            result.push_back(shape);
    return result;
}

// Shapes of other kinds, such as circles, are left out.
std::vector<sf::FloatRect> CourseMatch::rectanglesOf(const std::string& name) const
{
    std::vector<sf::FloatRect> result;
    for (Quarnel::Component_Hitable* shape : shapesOf(name))
        if (auto* rectangle = dynamic_cast<Quarnel::Component_HitRectangle*>(shape))
            result.push_back(rectangle->getWorldRect());
    return result;
}

std::vector<Quarnel::Component_Hitable*> CourseMatch::otherActiveShapes() const
{
    std::vector<Quarnel::Component_Hitable*> result;
    for (Quarnel::Component_Hitable* shape : Quarnel::PhysicsManager::getInstance().getShapes())
        if (shape != &ballCircle() && shape->isActive())
            result.push_back(shape);
    return result;
}

// Clamping the centre to the rectangle gives its nearest point. With radius 6, a centre 5 pixels
// from the edge overlaps and one exactly 6 away does not; a centre inside has distance 0 and
// overlaps.
bool CourseMatch::ballOverlaps(const sf::FloatRect& rectangle) const
{
    const sf::Vector2f c = ballCentre();
    const float nx = std::max(rectangle.left, std::min(c.x, rectangle.left + rectangle.width));
    const float ny = std::max(rectangle.top, std::min(c.y, rectangle.top + rectangle.height));
    const float r = ballRadius();
    return (c.x - nx) * (c.x - nx) + (c.y - ny) * (c.y - ny) < r * r;
}

// Taken from the first sprite's texture width, so tiles are taken to be square and of one size,
// and sprite scaling is not included.
float CourseMatch::tileSize() const
{
    return static_cast<float>(groundLayer().getSprites().front().getTextureRect().width);
}

sf::Vector2i CourseMatch::sizeInTiles() const
{
    const Quarnel::Component_Layer& layer = groundLayer();
    return {layer.getWidth(), layer.getHeight()};
}

sf::Vector2f CourseMatch::origin() const
{
    // The loader places the tiles themselves at the map's offset; the map object adds
    // its own position when drawing them.
    const sf::FloatRect first = groundLayer().getSprites().front().getGlobalBounds();
    sf::Vector2f corner(first.left, first.top);
    // Takes the smallest left and top over all sprites, so their order in the layer does not
    // matter.
    for (const sf::Sprite& sprite : groundLayer().getSprites())
    {
        const sf::FloatRect box = sprite.getGlobalBounds();
        corner = {std::min(corner.x, box.left), std::min(corner.y, box.top)};
    }
    return corner + object(Birdivane::NextMatch::getInstance().getCourseFile())->getPosition();
}

// The first tile layer of the map object: the ground, which covers the whole course.
const Quarnel::Component_Layer& CourseMatch::groundLayer() const
{
    // The course file's name is also the name of the map object.
    auto map = object(Birdivane::NextMatch::getInstance().getCourseFile());
    auto layer = map->getComponent<Quarnel::Component_Layer>();
    if (!layer || layer->getSprites().empty())
        throw std::runtime_error("the course has no ground layer");
    // The reference does not keep the layer alive, so it must not be held beyond the map object's
    // life.
    return *layer;
}

// A ground of 50 by 30 tiles of 16 pixels gives 800 by 480, always whole tiles, as CourseGrid
// expects of its bounds.
sf::FloatRect CourseMatch::bounds() const
{
    const sf::Vector2i tiles = sizeInTiles();
    return {origin(), sf::Vector2f(static_cast<float>(tiles.x), static_cast<float>(tiles.y)) * tileSize()};
}
