#pragma once

#include "game/panels/MenuNavigation.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/words/Words.hpp"

#include <SFML/System/Vector2.hpp>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bgui
{
class Group;
}

namespace Quarnel
{
class GameObject;
class Component_RigidBody;
} // namespace Quarnel

namespace Birdivane
{

// The pause of a match: the panel (Resume, Restart, Leave) with its keys and pads, and
// the bodies held still while it shows.
class PausePanel
{
public:
    // What the panel's buttons do.
    struct Actions
    {
        std::function<void()> resume;
        std::function<void()> restart;
        std::function<void()> leave;
    };

    // Builds the hidden panel; a pause file that cannot be read leaves it out (P still
    // pauses and resumes). Without a restart action the Restart button is hidden.
    void build(const Actions& actions);

    // Starts the panel's keys and pads afresh (a new match).
    void start();

    // Moves the focus and presses by keys and pads while the panel shows; listens to
    // nothing in play, where the keys are the players'.
    NavigationOutcome step(float deltaTime, bool shown);

    // Shows or hides the panel.
    void show(bool shown);

    // How many moves and presses the panel's keys and pads have made (a held direction
    // repeats without a new key).
    unsigned long getCommandCount() const { return navigation.getCommandCount(); }

    // Forgets the panel (the match is over).
    void clear();

private:
    PanelLoader panels{N_("match")};
    std::shared_ptr<bgui::Group> group;
    // The pause panel's keys and pads. Its way back is the pad's: Escape keeps leaving
    // the match at once.
    MenuNavigation navigation{[] {
        MenuInputSettings settings;
        settings.escapeGoesBack = false;
        return settings;
    }()};
};

} // namespace Birdivane
