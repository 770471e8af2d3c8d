/*
 * Loads the pause panel, ties its buttons to the caller's actions and passes keys and pads on to
 * the navigation. build has to run before show has a group to work on; without one, show does
 * nothing.
 */
#include "game/playing/PausePanel.hpp"

#include "gui/Group.hpp"

#include <string>

namespace Birdivane
{

namespace
{
const std::string pauseFile = "../assets/GUIs/Pause.txt";
}

void PausePanel::build(const Actions& actions)
{
    group = panels.load(pauseFile, PanelStart::Hidden);
    panels.connectButton(pauseFile, "resumeButton", actions.resume);
    if (actions.restart)
        panels.connectButton(pauseFile, "restartButton", actions.restart);
    else if (group)
        // A match that cannot start again here (online) offers no restart.
        if (const auto restart = group->get("restartButton"))
            restart->setVisible(false);
    panels.connectButton(pauseFile, "leaveButton", actions.leave);
}

void PausePanel::start()
{
    navigation.start();
}

NavigationOutcome PausePanel::step(float deltaTime, bool shown)
{
    // The navigation is stepped while the panel is hidden too, only told to listen to nothing.
    return navigation.step(deltaTime, shown ? MenuListening::Everything : MenuListening::Nothing);
}

void PausePanel::show(bool shown)
{
    if (group)
        group->setVisible(shown);
}

void PausePanel::clear()
{
    // show has no effect from here until build loads a group again.
    group.reset();
}

} // namespace Birdivane
