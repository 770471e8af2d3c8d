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

// The main menu: Play, Options, Controls, Replays, Credits, How to play and Exit. Without a way to play and a
// way out the menu would be a dead end, so a file lacking them gives way to plain
// built-in buttons, and the fault is kept for the banner.
class MainMenuPanel
{
public:
    static const std::string widgetFile;

    // What its buttons do.
    struct Handlers
    {
        std::function<void()> play, options, controls, replays, credits, howToPlay, exit;
    };

    // Loads the panel shown; `fault` gets what was wrong with its file ("" when nothing).
    void build(PanelLoader& panels, const Handlers& handlers, std::string& fault);

    const std::shared_ptr<bgui::Group>& getGroup() const { return group; }

private:
    std::shared_ptr<bgui::Group> group;
};

} // namespace Birdivane
