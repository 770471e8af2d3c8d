#pragma once

#include "core/Game.hpp"
#include "core/GameState.hpp"
#include "engine/StillFrame.hpp"
#include "game/courses/CourseCatalog.hpp"
#include "game/menu/MenuPanels.hpp"
#include "game/panels/MenuNavigation.hpp"
#include "game/panels/NoticeBanner.hpp"
#include "game/panels/MenuScreenSupport.hpp"
#include "game/panels/StillLook.hpp"
#include "game/settings/KeyNames.hpp"
#include "game/words/Words.hpp"

#include <memory>
#include <string>
#include <vector>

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

// The screen the game starts in: background, logo, menu music, the keys and pads that
// move between widgets, the banner, and its panels (see MenuPanels) of which one shows at
// a time.
class MenuState : public Quarnel::GameState
{
public:
    // The menu's own pictures: the start-up decodes them ahead, while the window opens.
    static std::vector<std::string> pictureFiles();

    // Names the control buttons; the panels themselves are built on every entry.
    MenuState();

    // Builds the background, the five panels, the click sound and the music, and shows
    // the main menu (plain built-in buttons when its file lacks a way to play or leave).
    void init() override;

    // Moves the focus and presses the focused widget by keys and pads; goes back to the
    // main menu on Escape or pad button 1 from any other panel; else polls the volume
    // sliders or captures a key for rebinding, as the panel needs. A control waiting for
    // its key takes the arrows and Enter as that key.
    void update(float deltaTime) override;

    // Draws the background and logo, then the widgets, then any notice.
    void draw() override;

    // Stops the music and removes every widget.
    void exit() override;

    // Still while nothing it shows has changed since it was drawn (the menu has no
    // animation of its own).
    bool isStill() const override;

    // Shows a message on the main menu (a match that could not start says why); ""
    // takes it away.
    void setNotice(const std::string& message);

    // Everything the main menu's banner says (the message above, then any fault of the
    // menu's own widget file), empty when nothing.
    const std::string& getNotice() const { return noticeBanner.getMessage(); }

    // The panel that is showing.
    MenuPanel getActivePanel() const { return menuPanels.getActive(); }

    // Whether a control button waits for a key.
    bool isWaitingForKey() const { return menuPanels.getControls().isWaitingForKey(); }

    // Whether a pad control button waits for a pad control.
    bool isWaitingForPad() const { return menuPanels.getControls().isWaitingForPad(); }

    // The display name of a key code (0 to 100); "" for any other code.
    const std::string& getKeyName(int keyCode) const { return keyName(keyCode); }

    // The panels, one showing at a time, and the ways between them.
    MenuPanels& getPanels() { return menuPanels; }
    // The courses found in the course folder (read from the first entry on).
    CourseCatalog& getCourses() { return courses; }
    // The panels most looked into.
    const ReplaysPanel& getReplays() const { return menuPanels.getReplays(); }
    HostPanel& getHostPanel() { return menuPanels.getOnline().getHost(); }
    JoinPanel& getJoinPanel() { return menuPanels.getOnline().getJoin(); }

private:
    // Builds every panel of the menu from its widget file.
    void buildPanels();
    // Builds the panels again after Options chose another language.
    void rebuildInNewLanguage();
    // Options chose another language; the panels are built again in the next update.
    bool languageChosen = false;

    void showNotices();
    // What the screen shows changed: by the menu itself or by its panels.
    unsigned long shownChanges() const { return changes + menuPanels.getChanges(); }

    MenuNavigation navigation;
    CourseCatalog courses;
    MenuPanels menuPanels;
    NoticeBanner noticeBanner;
    // The whole menu frame, shown again while nothing in it changes.
    Quarnel::StillFrame stillFrame;
    // Changed by whatever the menu itself changes on the screen; window events count apart.
    unsigned long changes = 0;
    StillLook look;
    std::string notice;
    std::string menuFault;
    std::shared_ptr<Quarnel::GameObject> menuObject;
};

} // namespace Birdivane
