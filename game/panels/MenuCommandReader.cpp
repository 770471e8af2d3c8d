/*
 * Merges the keys and all pads into six controls and compares each with its state at the previous
 * call to find pushes, releases and repeats. A control acts only while armed, which happens when
 * it goes down while listened for. This memory lives between calls, so reading has to go on even
 * while nothing is listened for; otherwise a button pushed meanwhile would look new later.
 */
#include "game/panels/MenuCommandReader.hpp"

#include "engine/PadBindings.hpp"
#include "engine/PadControl.hpp"

#include <SFML/Window/Keyboard.hpp>

namespace Birdivane
{

namespace
{

// The four directions in the order of MenuCommand: their arrow key, the axis a stick
// and a d-pad move along, and which way along it.
struct DirectionInput
{
    MenuCommand command;
    int arrowKey;
    std::size_t stickAxis;
    std::size_t hatAxis;
    float sign;
};

// A row's index also picks its entry in the direction controls and in the pushed flags of each
// pad.
const DirectionInput directionInputs[4] = {
    {MenuCommand::Up, sf::Keyboard::Up, Quarnel::PadAxisY, Quarnel::PadAxisPovY, -1.f},
    {MenuCommand::Down, sf::Keyboard::Down, Quarnel::PadAxisY, Quarnel::PadAxisPovY, 1.f},
    {MenuCommand::Left, sf::Keyboard::Left, Quarnel::PadAxisX, Quarnel::PadAxisPovX, -1.f},
    {MenuCommand::Right, sf::Keyboard::Right, Quarnel::PadAxisX, Quarnel::PadAxisPovX, 1.f},
};

// The pad button that presses (A on the common layouts); going back is the pad's own
// back button, the one no action may be bound to.
constexpr unsigned pressButton = 0;
constexpr unsigned backButton = Quarnel::PadBindings::BackButton;

} // namespace

MenuCommandReader::MenuCommandReader(const MenuInputSettings& chosen) : settings(chosen) {}

// Steps at once when pushed, then by countdown. With the default 0.4 delay and calls 0.15 apart,
// the countdown goes 0.25, 0.10, -0.05 and steps at the third call after the push.
bool MenuCommandReader::stepDirection(Control& control, bool held, bool listening, float deltaTime) const
{
    bool step = false;
    if (held && !control.down)
    {
        control.armed = listening;
        step = listening;
        control.repeatIn = settings.repeatDelay;
    }
    else if (held && control.armed && listening)
    {
        control.repeatIn -= deltaTime;
        if (control.repeatIn <= 0.f)
        {
            step = true;
            // Adding keeps the overshoot: -0.05 + 0.12 leaves 0.07 to wait, so the pace holds on
            // average. One call gives at most one step, however long it took.
            control.repeatIn += settings.repeatInterval;
        }
    }
    // Arming happens only on going down, so a direction held through a deaf spell stays silent
    // until pushed afresh.
    if (!listening)
        control.armed = false;
    control.down = held;
    return step;
}

bool MenuCommandReader::stepButton(Control& control, bool held, bool listening)
{
    // Worked out before the memory below is overwritten, since a release shows only against the
    // previous state.
    const bool fires = !held && control.down && control.armed && listening;
    if (held && !control.down)
        control.armed = listening;
    if (!listening)
        control.armed = false;
    control.down = held;
    return fires;
}

bool MenuCommandReader::padLeans(unsigned pad, std::size_t direction, const Quarnel::PadState& state)
{
    // Each of the stick and the d-pad has its own memory, so one pushed with the other
    // at rest never looks let go.
    const DirectionInput& input = directionInputs[direction];
    const auto pushed = [this, &input](bool& was, float value) {
        const float lean = value * input.sign;
        // The line to pass depends on the last answer. With the defaults, a lean of 40 does not
        // count from rest, but still counts on the way back from 60, until it falls to 30.
        was = lean > (was ? settings.letGoBelow : settings.pushedPast);
        return was;
    };
    // Both are evaluated before they are joined, so each memory is updated at every call. A
    // disconnected pad reads as centred, which lets go of whatever it held.
    const bool stick = pushed(stickPushed[pad][direction], state.connected ? state.axes[input.stickAxis] : 0.f);
    const bool hat = pushed(hatPushed[pad][direction], state.connected ? state.axes[input.hatAxis] : 0.f);
    return stick || hat;
}

std::vector<MenuCommand> MenuCommandReader::read(float deltaTime, MenuListening listening)
{
    const Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    const bool listensToAll = listening == MenuListening::Everything;
    const bool listensForBack = listening != MenuListening::Nothing;

    // Enter and the pads share one press: while one of them is still held, letting go of another
    // does not fire.
    bool pressHeld = input.isKeyHeld(sf::Keyboard::Enter);
    bool backHeld = false;
    std::array<bool, 4> leaning{};
    for (unsigned pad = 0; pad < Quarnel::InputManager::PadCount; ++pad)
    {
        const Quarnel::PadState& state = input.getPad(pad);
        pressHeld = pressHeld || (state.connected && state.buttons[pressButton]);
        backHeld = backHeld || (state.connected && state.buttons[backButton]);
        // The pad is asked first, because a direction already leaning would otherwise skip the
        // update of this pad's memory.
        for (std::size_t direction = 0; direction < leaning.size(); ++direction)
            leaning[direction] = padLeans(pad, direction, state) || leaning[direction];
    }

    std::vector<MenuCommand> commands;
    const bool escape = settings.escapeGoesBack && listensForBack && input.wasKeyReleased(sf::Keyboard::Escape);
    // The button's step stands first so that Escape cannot skip its update; both together give a
    // single Back.
    if (stepButton(padBack, backHeld, listensForBack) || escape)
        commands.push_back(MenuCommand::Back);
    for (std::size_t direction = 0; direction < directions.size(); ++direction)
    {
        const bool held = leaning[direction] || input.isKeyHeld(directionInputs[direction].arrowKey);
        if (stepDirection(directions[direction], held, listensToAll, deltaTime))
            commands.push_back(directionInputs[direction].command);
    }
    if (stepButton(press, pressHeld, listensToAll))
        commands.push_back(MenuCommand::Press);
    return commands;
}

} // namespace Birdivane
