/*
 * Owns the menu's panels, connects their buttons to each other and switches between them. Most
 * switches go through open, which checks the panel's file, hides every group and shows the one
 * asked for. The main menu skips that check, since it has built-in buttons to fall back on. active
 * names the panel showing, and changes counts each build and each hiding of the panels.
 */
#include "game/menu/MenuPanels.hpp"

#include "core/Game.hpp"
#include "game/words/TextSlots.hpp"
#include "gui/Group.hpp"

namespace Birdivane
{

void MenuPanels::build(CourseCatalog& courses, const Screen& aScreen, std::string& menuFault)
{
    // Stored before any panel is built, because screen.tell is copied into the handlers of the
    // replays and play panels below.
    screen = aScreen;
    active = MainMenu;
    ++changes;
    mainMenu.build(panels,
                   {[this] { showPlayerSelect(); }, [this] { showOptions(); }, [this] { showControls(); },
                    [this] { showReplays(); }, [this] { showCredits(); }, [this] { showHowToPlay(); },
                    [] { Quarnel::Game::getInstance().window.close(); }},
                   menuFault);
    options.build(panels, {[this] { showMainMenu(); }, [this] { options.resetVolumes(); },
                           [this] { screen.languageChosen(); }});
    credits.build(panels, [this] { showMainMenu(); });
    // The handler keeps a reference to courses, so the catalogue has to outlive this panel.
    replays.build(panels, {&ReplaysPanel::watch, screen.tell, [this] { showMainMenu(); },
                           [&courses](const std::string& file) {
                               // A replay names its course by file; the catalogue keeps it
                               // by its place below the course folder.
                               const CourseCatalog::Course* course = courses.find(file);
                               // A replay naming "a.txt" is looked up as that first and then as
                               // "courses/a.txt".
                               if (!course)
                                   course = courses.find("courses/" + file);
                               // An empty name stands both for a course that is not found and for
                               // one that could not be read.
                               return course && course->read ? course->report.name : std::string();
                           }});
    play.build(panels, courses,
               {screen.tell, [this] { showMainMenu(); }, [this] { showMatchOptions(); },
                [this] { online.showHost(OnlineSession::defaultPort); }, [this] { online.showJoin(); }});
    online.build(
        panels, courses,
        [this](const std::shared_ptr<bgui::Group>& group, const std::string& file, MenuPanel panel) {
            return open(group, file, panel);
        },
        [this] { leaveOnline(); });
    matchOptions.build(panels, [this] { showPlayerSelect(); });
    howToPlay.build(panels, [this] { showMainMenu(); });
    controls.build(panels, {[this](int slot) { controls.beginRebind(slot); },
                            [this](int slot) { controls.beginPadRebind(slot); }, [this] { controls.resetControls(); },
                            [this] { showMainMenu(); }});
}

bool MenuPanels::isMainMenuShowing() const
{
    return mainMenu.getGroup() && mainMenu.getGroup()->isVisible();
}

// Groups that were never loaded are empty and are passed over. A new panel has to be added to this
// list, or it would stay visible under the next one.
void MenuPanels::hideAll()
{
    ++changes;
    const std::shared_ptr<bgui::Group>* groups[] = {&mainMenu.getGroup(),     &controls.getGroup(),
                                                    &options.getGroup(),      &credits.getGroup(),
                                                    &play.getGroup(),         &matchOptions.getGroup(),
                                                    &replays.getGroup(),      &howToPlay.getGroup(),
                                                    &online.getHost().getGroup(), &online.getJoin().getGroup()};
    for (const auto* group : groups)
        if (*group)
            (*group)->setVisible(false);
}

// The check comes before hideAll, so a refused panel leaves the present one showing and active
// unchanged. It also guards the group, which is used below without a null check.
bool MenuPanels::open(const std::shared_ptr<bgui::Group>& group, const std::string& file, MenuPanel panel)
{
    // A panel whose file could not be read would be a dead end without a way back.
    if (!panels.isReadable(file))
    {
        screen.tell(fillIn(tr("{file} could not be read, so this part of the menu is unavailable"), "file", file));
        return false;
    }
    hideAll();
    group->setVisible(true);
    active = panel;
    return true;
}

void MenuPanels::showMainMenu()
{
    // Drops a rebind still waiting for its key or button when the controls panel is left.
    if (active == Controls)
        controls.cancelRebind();
    hideAll();
    mainMenu.getGroup()->setVisible(true);
    active = MainMenu;
}

void MenuPanels::showPlayerSelect()
{
    // The seats are brought up to date before the panel is shown; the replays and match options
    // below follow the same order.
    play.showSeats();
    open(play.getGroup(), PlayPanel::widgetFile, PlayerSelect);
}

void MenuPanels::showReplays()
{
    replays.refreshFromDataFolder();
    open(replays.getGroup(), ReplaysPanel::widgetFile, Replays);
}

void MenuPanels::showMatchOptions()
{
    matchOptions.showOptions();
    open(matchOptions.getGroup(), MatchOptionsPanel::widgetFile, MatchRules);
}

// The way back from both online panels: the session is left first, then the play panel they were
// opened from returns.
void MenuPanels::leaveOnline()
{
    online.leave();
    showPlayerSelect();
}

} // namespace Birdivane
