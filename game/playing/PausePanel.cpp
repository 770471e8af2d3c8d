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
    panels.connectButton(pauseFile, "restartButton", actions.restart);
    panels.connectButton(pauseFile, "leaveButton", actions.leave);
}

void PausePanel::start()
{
    navigation.start();
}

NavigationOutcome PausePanel::step(float deltaTime, bool shown)
{
    return navigation.step(deltaTime, shown ? MenuListening::Everything : MenuListening::Nothing);
}

void PausePanel::show(bool shown)
{
    if (group)
        group->setVisible(shown);
}

void PausePanel::clear()
{
    group.reset();
}

} // namespace Birdivane
