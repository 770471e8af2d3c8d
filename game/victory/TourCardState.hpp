#pragma once

#include "core/GameState.hpp"
#include "game/panels/MenuNavigation.hpp"
#include "game/panels/NoticeBanner.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/panels/StillLook.hpp"
#include "game/words/Words.hpp"

#include <memory>
#include <string>

namespace bgui
{
class Group;
}

namespace Quarnel
{
class GameObject;
}

namespace Birdivane
{

// The screen between a tour's courses: the standings card (this course's points and the
// running total) with "Next course", which plays the tour's next course, and "Leave
// tour", which goes back to the menu. Keys and pads move between the buttons; Escape or
// pad button 1 leaves the tour too.
class TourCardState : public Quarnel::GameState
{
public:
    // The screen's widget file.
    static const std::string widgetFile;

    // Builds the background, the music and the two buttons (built-in ones when the file
    // cannot be used).
    void init() override;
    // Keys and pads work the buttons; going back leaves the tour.
    void update(float deltaTime) override;
    // Draws the background, the standings card, then the buttons.
    void draw() override;
    // Stops the music and removes the widgets.
    void exit() override;
    // Still while no input came since it was drawn.
    bool isStill() const override;

    // Button handlers.
    void nextCourse();
    void leaveTour();

    // Why the widget file could not be used, empty when it could.
    const std::string& getNotice() const { return noticeBanner.getMessage(); }

private:

    PanelLoader panels{N_("screen")};
    MenuNavigation navigation;
    std::shared_ptr<bgui::Group> group;
    std::shared_ptr<Quarnel::GameObject> background;
    NoticeBanner noticeBanner;
    // Counts whatever the screen itself changes on its picture (an entry).
    unsigned long changes = 0;
    StillLook look;
};

} // namespace Birdivane
