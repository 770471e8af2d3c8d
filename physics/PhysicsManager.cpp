/*
 * Wraps one physics world as the program's shared instance and gives it a knock sound to play on
 * impact. Steps, shape registration and overlap counts pass straight through to that world, which
 * calls back once for each contact it resolves.
 */
#include "physics/PhysicsManager.hpp"

#include "engine/SoundManager.hpp"

#include <SFML/Audio/Sound.hpp>

#include <random>
#include <string>

namespace Quarnel
{

PhysicsManager& PhysicsManager::getInstance()
{
    static PhysicsManager instance;
    return instance;
}

PhysicsManager::PhysicsManager()
{
    world.setOnImpact(&PhysicsManager::playImpactSound);
}

void PhysicsManager::setHeard(bool heard)
{
    // An empty function silences the knocks; the world checks for one before calling, and contacts
    // are resolved just the same.
    world.setOnImpact(heard ? std::function<void()>(&PhysicsManager::playImpactSound) : std::function<void()>());
}

void PhysicsManager::step(float deltaTime)
{
    world.step(deltaTime);
}

void PhysicsManager::registerShape(Component_Hitable* shape)
{
    world.addShape(shape);
}

void PhysicsManager::clearShapes()
{
    world.clearShapes();
}

void PhysicsManager::playImpactSound()
{
    std::random_device device;
    std::mt19937 engine(device());
    // Both ends are included, so the key runs from plank1 to plank4.
    std::uniform_int_distribution<int> pick(1, 4);
    const std::string key = "plank" + std::to_string(pick(engine));

    // Outside a match (tools, tests) no knocks are registered; the step stays silent.
    SoundManager& soundManager = SoundManager::getInstance();
    if (!soundManager.hasSound(key))
        return;
    sf::Sound& sound = soundManager.getSound(key);
    // Playing a sound again would restart it, so a knock still sounding is left to finish.
    if (sound.getStatus() != sf::Sound::Playing)
        sound.play();
}

int PhysicsManager::countOverlaps(Component_Hitable* shape) const
{
    return world.countOverlaps(shape);
}

} // namespace Quarnel
