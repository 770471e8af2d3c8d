/*
 * Turns the watcher's commands into a pause flag and an index into the speed choices, both kept
 * here, and into a request to leave or jump that read hands back for the caller to carry out.
 * stepsToPlay then turns the speed into whole steps.
 */
#include "game/playing/ReplayViewer.hpp"

#include "engine/InputManager.hpp"
#include "engine/PadBindings.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <cmath>

namespace Birdivane
{

ReplayViewer::Asked ReplayViewer::read(float deltaTime)
{
    Asked asked;
    for (const MenuCommand command : reader.read(deltaTime, MenuListening::Everything))
        switch (command)
        {
        case MenuCommand::Back:
            asked.leave = true;
            break;
        case MenuCommand::Left:
            // Jumps add up, so a left and a right in one read cancel to 0.
            asked.jumpSeconds -= ReplaySpeeds::jumpSeconds;
            break;
        case MenuCommand::Right:
            asked.jumpSeconds += ReplaySpeeds::jumpSeconds;
            break;
        case MenuCommand::Up:
            faster();
            break;
        case MenuCommand::Down:
            slower();
            break;
        case MenuCommand::Press:
            togglePause();
            break;
        }
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    if (input.wasKeyReleased(sf::Keyboard::Space) || input.wasKeyReleased(sf::Keyboard::P) ||
        Quarnel::PadBindings::getInstance().wasStartPressed(input))
        togglePause();
    return asked;
}

int ReplayViewer::stepsToPlay()
{
    // Returning before owed grows means a pause leaves no steps to catch up on.
    if (paused)
        return 0;
    // At 0.5x owed reaches 0.5, then 1, so calls return 0, 1, 0, 1; at 4x each returns 4.
    owed += getSpeed();
    const float whole = std::floor(owed);
    owed -= whole;
    return static_cast<int>(whole);
}

void ReplayViewer::faster()
{
    if (speed + 1 < ReplaySpeeds::choices.size())
        ++speed;
}

void ReplayViewer::slower()
{
    // The index is unsigned, so going below 0 would wrap round.
    if (speed > 0)
        --speed;
}

} // namespace Birdivane
