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
    // Every entry starts on the main menu, whichever panel the last visit ended on (the
    // panels are built anew).
    stillFrame.reset();
    look.reset();
    ++changes;
    buildPanels();
    startMenuSounds();
    navigation.start();
    menuPanels.getOnline().takeRequest();
}

void MenuState::buildPanels()
{
    menuPanels.build(courses, {[this](const std::string& message) { setNotice(message); },
                               [this] { languageChosen = true; }},
                     menuFault);
    showNotices();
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
    menuPanels.showOptions();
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
    const MenuPanel activePanel = menuPanels.getActive();
    const bool rebinding = activePanel == Controls && (isWaitingForKey() || isWaitingForPad());
    const NavigationOutcome outcome =
        navigation.step(deltaTime, rebinding ? MenuListening::BackOnly : MenuListening::Everything);
    if (outcome == NavigationOutcome::Pressed)
        return;
    // Going back from a control waiting for its key or pad control only ends the wait.
    if (outcome == NavigationOutcome::Back && rebinding)
    {
        menuPanels.getControls().cancelRebind();
        return;
    }
    // The match options go back to the play panel they were opened from, and so do the
    // online panels, leaving their session.
    if (outcome == NavigationOutcome::Back && activePanel == MatchRules)
    {
        menuPanels.showPlayerSelect();
        return;
    }
    if (outcome == NavigationOutcome::Back && OnlinePanelFlow::isOnline(activePanel))
    {
        menuPanels.leaveOnline();
        return;
    }
    // A session polled every frame; a match it starts leaves the menu.
    if (menuPanels.getOnline().poll(activePanel))
    {
        ++changes;
        if (Quarnel::GameStateManager::getInstance().getCurrentState() != this)
            return;
    }
    if (outcome == NavigationOutcome::Back && activePanel != MainMenu)
    {
        menuPanels.showMainMenu();
        return;
    }
    if (activePanel == Controls && isWaitingForKey() &&
        Quarnel::InputManager::getInstance().isKeyHeld(sf::Keyboard::Escape))
        return;
    if (menuPanels.getPlay().collectCourses())
        ++changes;
    if (activePanel == Options)
        menuPanels.getOptions().pollSliders();
    else if (activePanel == Controls && menuPanels.getControls().capture())
        ++changes;
}

void MenuState::draw()
{
    Quarnel::Game& game = Quarnel::Game::getInstance();
    if (menuPanels.fitChangedTexts())
        ++changes;
    const unsigned long shown = StillLook::of(navigation.getCommandCount(), shownChanges());
    look.drawn(navigation.getCommandCount(), shownChanges());
    if (stillFrame.isCurrent(shown, game.window) && stillFrame.show(game.window))
        return;

    Quarnel::RenderManager::getInstance().draw();
    game.gui.draw();

    // The banner says why the last match or replay did not start; it shows with the main
    // menu, the play panel and the replays.
    const MenuPanel activePanel = menuPanels.getActive();
    if (menuPanels.isMainMenuShowing() || activePanel == PlayerSelect || activePanel == Replays)
        noticeBanner.draw(game.window);
    stillFrame.drawn(shown, game.window);
}

bool MenuState::isStill() const
{
    return look.isShown(navigation.getCommandCount(), shownChanges());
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

} // namespace Birdivane
