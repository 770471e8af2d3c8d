/*
 * Runs a match one step at a time. advance() moves the phases first; if the match then runs,
 * play() lets the listeners act, updates the objects, frees the balls and counts the step,
 * otherwise only the drawable components are refreshed. pause() switches the phases and the held
 * speeds together.
 */
#include "game/match/MatchSteps.hpp"

#include "engine/Component_Drawable.hpp"
#include "engine/GameObject.hpp"
#include "game/match/BallRules.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/FieldStep.hpp"
#include "game/match/MatchChecksum.hpp"
#include "game/match/Player.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/PhysicsManager.hpp"

namespace Birdivane
{

MatchSteps::MatchSteps(MatchField& field, MatchPhases& phases, PauseHold& hold)
    : field(field), phases(phases), hold(hold)
{
}

MatchSteps::Outcome MatchSteps::advance(float deltaTime, const Listeners& listeners)
{
    // Outside of play the match stands still: no time passes for the goal zone's points,
    // and only the displays are refreshed.
    field.frameTime = 0.f;
    // True in one step per match, so the clock is started once. That same step already counts as
    // play, with its full deltaTime.
    if (phases.advance(deltaTime) && field.timer)
        field.timer->setRunning(true);
    if (phases.isRunning())
    {
        play(deltaTime, listeners);
        // A field without a timer never gives TimeUp.
        return field.timer && field.timer->getRemainingTime() == 0 ? Outcome::TimeUp : Outcome::Going;
    }
    // Called while the match stands still too, so that it comes once for each step; the other
    // listeners are left out.
    if (listeners.controlsRead)
        listeners.controlsRead();
    for (const auto& object : field.objects)
        for (const auto& component : object->getComponents())
            if (std::dynamic_pointer_cast<Quarnel::Component_Drawable>(component))
                component->update(0.f);
    return Outcome::Going;
}

void MatchSteps::play(float deltaTime, const Listeners& listeners)
{
    field.frameTime = deltaTime;
    // The computers move their hands before the seats' controls read them.
    if (listeners.beforeControls)
        listeners.beforeControls();
    if (listeners.controlsRead)
        listeners.controlsRead();
    Quarnel::PhysicsManager& physics = Quarnel::PhysicsManager::getInstance();
    stepField(
        [&] {
            for (const auto& object : field.objects)
                if (object->isActive())
                    for (const auto& component : object->getComponents())
                        component->update(deltaTime);
            // Heard before the balls sent back from the water are let free, so none is missed.
            if (listeners.moved)
                listeners.moved(field.timer ? field.timer->getRemainingTime() : 0);
        },
        [&] {
            for (const auto& player : field.players)
                if (player->hitCircle)
                    BallRules::releaseWhenClear(*player->hitCircle, physics);
        },
        [] {});

    // The count goes up whether or not anyone listens; the first checksum comes after step 120,
    // the next after 240.
    if (++runningSteps % stepsPerCheck == 0 && listeners.second)
        listeners.second(MatchChecksum::of(field));
    if (listeners.played)
        listeners.played();
}

bool MatchSteps::pause(bool paused)
{
    // A second hold() in a row would store the zero speeds of the stopped bodies over the real
    // ones.
    if (paused == phases.isPaused())
        return false;
    phases.togglePause();
    if (paused)
        hold.hold(field.objects);
    else
        hold.release();
    return true;
}

} // namespace Birdivane
