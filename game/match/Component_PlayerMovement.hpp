#pragma once

#include "engine/Component.hpp"
#include "game/match/BallRules.hpp"

#include <SFML/System/Vector2.hpp>

#include <functional>

namespace Birdivane
{

class SeatControls;

// A player's control of their ball: while the ball rests the player turns the aim
// and charges a shot by holding "shoot"; letting go fires the charge as an impulse
// on the ball's body. While the ball rolls, input is ignored and the charge kept.
class Component_PlayerMovement : public Quarnel::Component
{
public:
    // Full charge; holding "shoot" for two seconds reaches it.
    static constexpr float MaxPower = 10000.f;
    // Charge gained per second of holding "shoot".
    static constexpr float ChargeRate = 5000.f;
    // Degrees per second of turning.
    static constexpr float TurnRate = 200.f;
    // A ball faster than this (pixels per second, on either axis) counts as rolling.
    static constexpr float RestSpeed = BallRules::restSpeed;

    // Control of the owner's ball by the player's key bindings (player index 0 to 3),
    // aiming at `startRotation` degrees (clockwise from +x) at first.
    Component_PlayerMovement(Quarnel::GameObject* owner, int playerIndex, float startRotation);

    // Reads the ball's speed and the seat's controls: turn, charge or fire.
    void update(float deltaTime) override;

    // Aiming angle in degrees, clockwise on screen from +x.
    float getAngle() const { return angle; }

    // Charge of the shot being prepared (0 to getMaxPower()).
    float getPower() const { return power; }

    // Upper limit of the charge.
    float getMaxPower() const { return maxPower; }

    // The aim and charge to draw: the agreed ones, unless a driver shows this machine's
    // own presses ahead of them (online) until the next update.
    float getShownAngle() const { return shownAhead ? shownAngle : angle; }
    float getShownPower() const { return shownAhead ? shownPower : power; }

    // Draws the arrow and gauge at this aim and charge until the next update.
    void showAhead(float aheadAngle, float aheadPower)
    {
        shownAngle = aheadAngle;
        shownPower = aheadPower;
        shownAhead = true;
    }

    // Whether the ball was rolling at the last update (the arrow hides then).
    bool isMoving() const { return moving; }

    // Whose key bindings steer this ball.
    int getPlayerIndex() const { return playerIndex; }

    // The controls this ball reads (its match's); none: the input latch.
    void setControls(const SeatControls* given) { controls = given; }

    // Which way a turn goes.
    enum class Turn
    {
        Left,
        Right
    };

    // The aim after one update of `deltaTime` spent turning: the arithmetic the controls
    // use, so a computer player can work out exactly where its arrow will point.
    static float turnedAngle(float angle, float deltaTime, Turn turn);

    // The charge after one update of `deltaTime` spent holding "shoot".
    static float chargedPower(float power, float deltaTime, float maxPower = MaxPower);

    // The impulse a shot of that aim and charge gives the ball.
    static sf::Vector2f shotImpulse(float angle, float power);

    // The seat's handicap: a fired charge pushes the ball this many times as hard (0.8 to
    // 1.2). The charge itself, its time and its gauge stay the same for everyone.
    void setShotScale(float scale) { shotScale = scale; }
    float getShotScale() const { return shotScale; }

    // Called with the charge's share of the full charge (0 to 1) each time a shot is
    // fired; the playing screen plays the shot's sound with it.
    void setOnFire(std::function<void(float chargeRatio)> handler) { onFire = std::move(handler); }

private:
    void turn(const SeatControls& controls, unsigned player, float deltaTime);
    void fire();

    int playerIndex;
    const SeatControls* controls = nullptr;
    float maxPower = MaxPower;
    float angle;
    float power = 0.f;
    bool moving = false;
    bool shownAhead = false;
    float shownAngle = 0.f;
    float shownPower = 0.f;
    float shotScale = 1.f;
    std::function<void(float)> onFire;
};

} // namespace Birdivane
