#include "game/playing/PausePanel.hpp"

#include "engine/GameObject.hpp"
#include "gui/Group.hpp"
#include "physics/Component_RigidBody.hpp"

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
    heldVelocities.clear();
}

NavigationOutcome PausePanel::step(float deltaTime, bool shown)
{
    return navigation.step(deltaTime, shown ? MenuListening::Everything : MenuListening::Nothing);
}

void PausePanel::show(bool shown, const std::vector<std::shared_ptr<Quarnel::GameObject>>& objects)
{
    if (group)
        group->setVisible(shown);
    if (shown)
    {
        heldVelocities.clear();
        for (const auto& object : objects)
            if (const auto body = object->getRigidBody())
            {
                heldVelocities.emplace_back(body.get(), body->getVelocity());
                body->setVelocity(sf::Vector2f(0.f, 0.f));
            }
        return;
    }
    for (const auto& [body, velocity] : heldVelocities)
        body->setVelocity(velocity);
    heldVelocities.clear();
}

void PausePanel::clear()
{
    group.reset();
    heldVelocities.clear();
}

} // namespace Birdivane
