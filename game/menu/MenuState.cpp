#include "game/menu/MenuState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/menu/MenuBackdrop.hpp"
#include "game/panels/NoticeBoard.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "gui/Group.hpp"
#include "gui/Gui.hpp"

#include <SFML/Window/Keyboard.hpp>

namespace Birdivane
{

MenuState::MenuState() = default;

std::vector<std::string> MenuState::pictureFiles()
{
    return MenuBackdrop::pictureFiles();
}

void MenuState::init()
{
    menuObject = MenuBackdrop::make();

    // The course folder is looked at once, when the game starts; its files are read on
    // a worker thread while the menu runs.
    courses.start();

    // A screen that sent the player back may have left a word for the banner.
    const std::string posted = NoticeBoard::getInstance().take();
    if (!posted.empty())
        notice = posted;

    // A tour ends when the menu comes back, played out or left; Play starts the next.
    NextMatch::getInstance().getTour().clear();
    // Every entry starts on the main menu, whichever panel the last visit ended on.
    activePanel = MainMenu;
    stillFrame.reset();
    look.reset();
    ++changes;
    buildPanels();
    startMenuSounds();
    navigation.start();
    online.takeRequest();
}

void MenuState::buildPanels()
{
    mainMenu.build(panels,
                   {[this] { showPlayerSelect(); }, [this] { showOptions(); }, [this] { showControls(); },
                    [this] { showReplays(); }, [this] { showCredits(); }, [this] { showHowToPlay(); },
                    [this] { closeWindow(); }},
                   menuFault);
    showNotices();
    options.build(panels,
                  {[this] { returnToMainMenu(); }, [this] { resetVolumes(); }, [this] { languageChosen = true; }});
    credits.build(panels, [this] { returnToMainMenu(); });
    replays.build(panels, {&ReplaysPanel::watch, [this](const std::string& message) { setNotice(message); },
                           [this] { returnToMainMenu(); },
                           [this](const std::string& file) {
                               // A replay names its course by file; the catalogue keeps it
                               // by its place below the course folder.
                               const CourseCatalog::Course* course = courses.find(file);
                               if (!course)
                                   course = courses.find("courses/" + file);
                               return course && course->read ? course->report.name : std::string();
                           }});
    playPanel.build(panels, courses,
                    {[this](const std::string& message) { setNotice(message); }, [this] { returnToMainMenu(); },
                     [this] { showMatchOptions(); }, [this] { showHostOnline(OnlineSession::defaultPort); },
                     [this] { showJoinOnline(); }});
    online.build(
        panels, courses,
        [this](const std::shared_ptr<bgui::Group>& group, const std::string& file, MenuPanel panel) {
            return openPanel(group, file, panel);
        },
        [this] { leaveOnline(); });
    matchOptions.build(panels, [this] { showPlayerSelect(); });
    howToPlay.build(panels, [this] { returnToMainMenu(); });
    controls.build(panels, {[this](int slot) { beginRebind(slot); },
                            [this](int slot) { controls.beginPadRebind(slot); }, [this] { resetControls(); },
                            [this] { returnToMainMenu(); }});
}

void MenuState::rebuildInNewLanguage()
{
    // Every panel is built again from its file, in the language now in force; the player
    // stays on the options panel where the language was chosen.
    Quarnel::Game::getInstance().gui.removeAllWidgets();
    stillFrame.reset();
    look.reset();
    ++changes;
    buildPanels();
    showOptions();
    // The keys and pads stay on the button that chose the language, for the next step.
    bgui::Gui& gui = Quarnel::Game::getInstance().gui;
    if (const auto button = gui.get("languageButton"))
        gui.setFocusedWidget(button);
}

void MenuState::update(float deltaTime)
{
    // Not while the language button's own press is being delivered: its panel goes.
    if (languageChosen)
    {
        languageChosen = false;
        rebuildInNewLanguage();
        return;
    }
    // Going back leaves every panel, whatever its widget file holds (a pending rebind is
    // cancelled, so Escape itself is never bound); the main menu has nowhere to go back to.
    // A slot waiting for its key or pad control takes the arrows, Enter and the pad's
    // pushes as the control to bind; going back still works.
    const bool rebinding = activePanel == Controls && (isWaitingForKey() || isWaitingForPad());
    const NavigationOutcome outcome =
        navigation.step(deltaTime, rebinding ? MenuListening::BackOnly : MenuListening::Everything);
    if (outcome == NavigationOutcome::Pressed)
        return;
    // Going back from a control waiting for its key or pad control only ends the wait.
    if (outcome == NavigationOutcome::Back && rebinding)
    {
        controls.cancelRebind();
        return;
    }
    // The match options go back to the play panel they were opened from, and so do the
    // online panels, leaving their session.
    if (outcome == NavigationOutcome::Back && activePanel == MatchRules)
    {
        showPlayerSelect();
        return;
    }
    if (outcome == NavigationOutcome::Back && OnlinePanelFlow::isOnline(activePanel))
    {
        leaveOnline();
        return;
    }
    // A session polled every frame; a match it starts leaves the menu.
    if (online.poll(activePanel))
    {
        ++changes;
        if (Quarnel::GameStateManager::getInstance().getCurrentState() != this)
            return;
    }
    if (outcome == NavigationOutcome::Back && activePanel != MainMenu)
    {
        returnToMainMenu();
        return;
    }
    if (activePanel == Controls && isWaitingForKey() &&
        Quarnel::InputManager::getInstance().isKeyHeld(sf::Keyboard::Escape))
        return;
    if (playPanel.collectCourses())
        ++changes;
    if (activePanel == Options)
        options.pollSliders();
    else if (activePanel == Controls && controls.capture())
        ++changes;
}

void MenuState::draw()
{
    Quarnel::Game& game = Quarnel::Game::getInstance();
    if (panels.fitChangedTexts())
        ++changes;
    const unsigned long shown = StillLook::of(navigation.getCommandCount(), changes);
    look.drawn(navigation.getCommandCount(), changes);
    if (stillFrame.isCurrent(shown, game.window) && stillFrame.show(game.window))
        return;

    Quarnel::RenderManager::getInstance().draw();
    game.gui.draw();

    // The banner says why the last match or replay did not start; it shows with the main
    // menu, the play panel and the replays.
    if ((mainMenu.getGroup() && mainMenu.getGroup()->isVisible()) || activePanel == PlayerSelect ||
        activePanel == Replays)
        noticeBanner.draw(game.window);
    stillFrame.drawn(shown, game.window);
}

bool MenuState::isStill() const
{
    return look.isShown(navigation.getCommandCount(), changes);
}

void MenuState::exit()
{
    leaveMenuScreen();
    // The background is not drawn under the next screen.
    Quarnel::RenderManager::getInstance().removeDrawablesOf(menuObject.get());
}

void MenuState::setNotice(const std::string& message)
{
    notice = message;
    showNotices();
}

void MenuState::showNotices()
{
    ++changes;
    // The menu's own fault stays below whatever else the player is told.
    noticeBanner.setMessages(notice, menuFault);
}

void MenuState::setAllPanelsHidden()
{
    ++changes;
    const std::shared_ptr<bgui::Group>* groups[] = {&mainMenu.getGroup(), &controls.getGroup(), &options.getGroup(),
                                                    &credits.getGroup(), &playPanel.getGroup(),
                                                    &matchOptions.getGroup(), &replays.getGroup(),
                                                    &howToPlay.getGroup(), &online.getHost().getGroup(),
                                                    &online.getJoin().getGroup()};
    for (const auto* group : groups)
        if (*group)
            (*group)->setVisible(false);
}

bool MenuState::openPanel(const std::shared_ptr<bgui::Group>& group, const std::string& file, MenuPanel panel)
{
    // A panel whose file could not be read would be a dead end without a way back.
    if (!panels.isReadable(file))
    {
        setNotice(fillIn(tr("{file} could not be read, so this part of the menu is unavailable"), "file", file));
        return false;
    }
    setAllPanelsHidden();
    group->setVisible(true);
    activePanel = panel;
    return true;
}

void MenuState::showPlayerSelect()
{
    playPanel.showSeats();
    openPanel(playPanel.getGroup(), PlayPanel::widgetFile, PlayerSelect);
}

void MenuState::leaveOnline()
{
    online.leave();
    showPlayerSelect();
}

void MenuState::showReplays()
{
    replays.refreshFromDataFolder();
    openPanel(replays.getGroup(), ReplaysPanel::widgetFile, Replays);
}

void MenuState::showMatchOptions()
{
    matchOptions.showOptions();
    openPanel(matchOptions.getGroup(), MatchOptionsPanel::widgetFile, MatchRules);
}

void MenuState::returnToMainMenu()
{
    if (activePanel == Controls)
        controls.cancelRebind();
    setAllPanelsHidden();
    mainMenu.getGroup()->setVisible(true);
    activePanel = MainMenu;
}

} // namespace Birdivane
