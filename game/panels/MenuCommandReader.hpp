#pragma once

#include "engine/InputManager.hpp"
#include "game/panels/MenuCommand.hpp"

#include <array>
#include <vector>

namespace Birdivane
{

// How keys and pads turn into menu commands.
struct MenuInputSettings
{
    // A stick or d-pad counts as pushed past this much of its travel (of 100) and as let
    // go again below the second, so a stick resting near the line cannot flicker.
    float pushedPast = 50.f;
    float letGoBelow = 30.f;
    // A held direction steps again after the delay, then at the interval (seconds).
    float repeatDelay = 0.4f;
    float repeatInterval = 0.12f;
    // Whether Escape goes back; the match keeps Escape for leaving at once.
    bool escapeGoesBack = true;
};

// Turns the latched keyboard and every pad into menu commands, once per step:
// - the arrow keys, any pad's d-pad (PovX, PovY) and left stick (X, Y) give a direction
//   when pushed; held, it steps again after a delay;
// - Enter or pad button 0 presses, and pad button 1 goes back, when let go, and only
//   when they were seen going down while the reader listened, so a button already held
//   when a screen opened (a pad shooting as the match ends) never acts on it;
// - Escape goes back when let go, exactly as the screens have always taken it.
// Axes are read as SFML gives them: negative is left and up, for the stick and the d-pad.
class MenuCommandReader
{
public:
    // A reader that treats nothing as held yet.
    explicit MenuCommandReader(const MenuInputSettings& settings = MenuInputSettings());

    // Reads the latest latch; the commands it makes, Back first, then the directions,
    // then Press. Whatever is held while the reader does not listen for it must be let
    // go and pushed again before it counts.
    std::vector<MenuCommand> read(float deltaTime, MenuListening listening);

private:
    // One thing that can be held: a direction, the press, the pad's back button.
    struct Control
    {
        bool down = false;
        bool armed = false;
        float repeatIn = 0.f;
    };

    bool stepDirection(Control& control, bool held, bool listening, float deltaTime) const;
    static bool stepButton(Control& control, bool held, bool listening);
    bool padLeans(unsigned pad, std::size_t direction, const Quarnel::PadState& state);

    MenuInputSettings settings;
    std::array<Control, 4> directions{};
    Control press;
    Control padBack;
    // Per pad and direction, whether its stick and its d-pad count as pushed.
    std::array<std::array<bool, 4>, Quarnel::InputManager::PadCount> stickPushed{};
    std::array<std::array<bool, 4>, Quarnel::InputManager::PadCount> hatPushed{};
};

} // namespace Birdivane
