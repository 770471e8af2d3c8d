/*
 * Loads the credits hidden and wires their return button to the caller's callback; build() must
 * run before getGroup() holds anything.
 */
#include "game/menu/CreditsPanel.hpp"

#include "game/panels/PanelLoader.hpp"

namespace Birdivane
{

const std::string CreditsPanel::widgetFile = "../assets/GUIs/Credits.txt";

void CreditsPanel::build(PanelLoader& panels, std::function<void()> back)
{
    group = panels.load(widgetFile, PanelStart::Hidden);
    panels.connectButton(widgetFile, "returnButton2", std::move(back));
}

} // namespace Birdivane
