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

// The credits: who made the game and with what, and a way back.
class CreditsPanel
{
public:
    static const std::string widgetFile;

    // Loads the panel hidden; `back` is its return button.
    void build(PanelLoader& panels, std::function<void()> back);

    const std::shared_ptr<bgui::Group>& getGroup() const { return group; }

private:
    std::shared_ptr<bgui::Group> group;
};

} // namespace Birdivane
