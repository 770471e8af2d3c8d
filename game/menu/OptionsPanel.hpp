#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace bgui
{
class Group;
class Slider;
} // namespace bgui

namespace Birdivane
{

class PanelLoader;

// What the options panel's buttons do; the menu screen supplies its own operations.
struct OptionsPanelHandlers
{
    // "returnButton" was pressed.
    std::function<void()> back;
    // "resetButton" was pressed.
    std::function<void()> reset;
    // "languageButton" chose another language (already in force); the screen's texts
    // must be built again.
    std::function<void()> languageChanged;
};

// The options panel of the main menu: four volume sliders (master, music, effects,
// extra) preset from the sound levels, a reset to full volume, and switches for full
// screen, vertical sync, the match's callouts, the text size and the language.
class OptionsPanel
{
public:
    // Number of volume sliders, "Slider1" to "Slider4".
    static constexpr std::size_t sliderCount = 4;

    // The widget file the panel is loaded from.
    static const std::string widgetFile;

    // Loads the panel (hidden), connects its buttons and presets the sliders from the
    // current sound levels.
    void build(PanelLoader& loader, const OptionsPanelHandlers& handlers);

    // The panel's widgets (empty before the first build).
    const std::shared_ptr<bgui::Group>& getGroup() const { return group; }

    // Applies a slider's level once, when the mouse lets go of it, and keeps the
    // switches' labels in step with the window (F11 changes it too). A slider moved by
    // the keys or a pad applies its level at once, by itself.
    void pollSliders();

    // Puts every slider and every level at 100.
    void resetVolumes();

private:
    void showSwitches() const;

    std::shared_ptr<bgui::Group> group;
    std::array<bool, sliderCount> sliderHeld{};
    std::array<std::shared_ptr<bgui::Slider>, sliderCount> volumeSliders;
};

} // namespace Birdivane
