/*
 * Passes the reader's commands in order to the focus of the game's gui and tells the screen what
 * came of it. A step ends early at Back or at a press that a widget used, dropping the commands
 * after it.
 */
#include "game/panels/MenuNavigation.hpp"

#include "core/Game.hpp"

namespace Birdivane
{

namespace
{

bgui::FocusKey focusKeyOf(MenuCommand command)
{
    switch (command)
    {
    case MenuCommand::Up:
        return bgui::FocusKey::Up;
    case MenuCommand::Down:
        return bgui::FocusKey::Down;
    case MenuCommand::Left:
        return bgui::FocusKey::Left;
    case MenuCommand::Right:
        return bgui::FocusKey::Right;
    // Only Press gets here, as Back is handled before the conversion.
    default:
        return bgui::FocusKey::Press;
    }
}

} // namespace

MenuNavigation::MenuNavigation(const MenuInputSettings& settings) : reader(settings) {}

void MenuNavigation::start()
{
    // Reading without listening records what is held but leaves it unarmed.
    reader.read(0.f, MenuListening::Nothing);
}

NavigationOutcome MenuNavigation::step(float deltaTime, MenuListening listening)
{
    bgui::Gui& gui = Quarnel::Game::getInstance().gui;
    for (MenuCommand command : reader.read(deltaTime, listening))
    {
        ++commandCount;
        if (command == MenuCommand::Back)
            return NavigationOutcome::Back;
        const bool used = gui.handleFocusKey(focusKeyOf(command));
        if (command == MenuCommand::Press && used)
            return NavigationOutcome::Pressed;
    }
    return NavigationOutcome::Nothing;
}

} // namespace Birdivane
