#pragma once

#include <functional>
#include <memory>
#include <string>

namespace bgui
{
class Group;
}

namespace Birdivane
{

class PanelLoader;

// The "Match options" panel, opened from the play panel: one button per option (length,
// tour, tour order, balls, car and goal speed, each seat's shot power), each press
// stepping that option on to its next value, round to the first, so keys, pads and the
// mouse all choose alike. The choices go to NextMatch's options, which the settings save.
class MatchOptionsPanel
{
public:
    // The panel's widget file.
    static const std::string widgetFile;

    // Loads the panel hidden and connects its buttons; `back` is its way back.
    void build(PanelLoader& panels, std::function<void()> back);

    // The panel's widgets (empty when its file could not be read).
    const std::shared_ptr<bgui::Group>& getGroup() const { return group; }

    // The options a button steps, by the button's name.
    enum class Option
    {
        Length,
        Tour,
        TourOrder,
        Balls,
        Hazards,
        Power1,
        Power2,
        Power3,
        Power4
    };

    // Steps one option on to its next value and shows it.
    void step(Option option);

    // Shows every option as NextMatch has it (the panel opens, a setting changed).
    void showOptions();

private:
    std::shared_ptr<bgui::Group> group;
};

} // namespace Birdivane
