#include "game/menu/MenuState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserDataFolder.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/menu/MenuBackdrop.hpp"
#include "game/panels/MenuScreenSupport.hpp"
#include "game/online/OnlineRequest.hpp"
#include "game/panels/NoticeBoard.hpp"
#include "game/settings/KeyNames.hpp"
#include "game/replay/ReplayShelf.hpp"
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
    drawnLook.reset();
    ++changes;
    buildPanels();
    startMenuSounds();
    navigation.start();
    takeOnlineRequest();
}

void MenuState::takeOnlineRequest()
{
    const OnlineRequest request = OnlineRequest::pending().take();
    if (request.mode == OnlineRequest::Mode::Host)
        showHostOnline(request.port, request.autostart);
    else if (request.mode == OnlineRequest::Mode::Join)
        showJoinOnline(request.address);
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
    replays.build(panels, {[](std::shared_ptr<const MatchRecord> record, const std::filesystem::path& file) {
                               watchReplay(std::move(record), file);
                           },
                           [this](const std::string& message) { setNotice(message); },
                           [this] { returnToMainMenu(); },
                           [this](const std::string& file) {
                               const CourseCatalog::Course* course = courses.find(file);
                               return course && course->read ? course->report.name : std::string();
                           }});
    playPanel.build(panels, courses,
                    {[this](const std::string& message) { setNotice(message); }, [this] { returnToMainMenu(); },
                     [this] { showMatchOptions(); }, [this] { showHostOnline(OnlineSession::defaultPort); },
                     [this] { showJoinOnline(); }});
    hostPanel.build(panels, courses, [this] { leaveOnline(); });
    joinPanel.build(panels, courses, [this] { leaveOnline(); });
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
    drawnLook.reset();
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
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    // A key or a pad the latch saw change is acted on in this update, whether or not it
    // came as an event; what the menu shows may change with it.
    if (input.getChangeCount() != seenInputChanges)
    {
        seenInputChanges = input.getChangeCount();
        ++changes;
    }
    // A slot waiting for its key or pad control takes the arrows, Enter and the pad's
    // pushes as the control to bind; going back still works.
    const bool rebinding = activePanel == Controls && (isWaitingForKey() || isWaitingForPad());
    const NavigationOutcome outcome =
        navigation.step(deltaTime, rebinding ? MenuListening::BackOnly : MenuListening::Everything);
    // So may a held direction that repeats with no change the latch could see.
    if (navigation.getCommandCount() != seenCommands)
    {
        seenCommands = navigation.getCommandCount();
        ++changes;
    }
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
    if (outcome == NavigationOutcome::Back && (activePanel == HostOnline || activePanel == JoinOnline))
    {
        leaveOnline();
        return;
    }
    // A session polled every frame; a match it starts leaves the menu.
    if (pollOnline())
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
    if (activePanel == Controls && isWaitingForKey() && input.isKeyHeld(sf::Keyboard::Escape))
        return;

    // Courses read since the last frame, and at most one new picture, show at once.
    const bool learned = courses.collect();
    if (courses.drawNextPicture({CoursePicker::pictureWidth, CoursePicker::pictureHeight}) || learned)
    {
        playPanel.refreshCourses();
        ++changes;
    }

    if (activePanel == Options)
        options.pollSliders();
    else if (activePanel == Controls && isWaitingForKey())
    {
        // A waiting slot may take a key the keyboard poll reports without an event.
        controls.captureKey();
        ++changes;
    }
    else if (activePanel == Controls && isWaitingForPad())
    {
        controls.capturePad();
        ++changes;
    }
}

void MenuState::draw()
{
    Quarnel::Game& game = Quarnel::Game::getInstance();
    const unsigned long look = currentLook();
    drawnLook.drawn(look);
    if (stillFrame.isCurrent(look, game.window) && stillFrame.show(game.window))
        return;

    Quarnel::RenderManager::getInstance().draw();
    game.gui.draw();

    // The banner says why the last match or replay did not start; it shows with the main
    // menu, the play panel and the replays.
    if ((mainMenu.getGroup() && mainMenu.getGroup()->isVisible()) || activePanel == PlayerSelect ||
        activePanel == Replays)
        noticeBanner.draw(game.window);
    stillFrame.drawn(look, game.window);
}

bool MenuState::isStill() const
{
    return drawnLook.isShown(currentLook());
}

unsigned long MenuState::currentLook() const
{
    // Any event may have moved the pointer over a button or pressed one; the menu's own
    // changes count apart. Both only ever count up, so their sum is new whenever either is.
    return Quarnel::Game::getInstance().getEventCount() + changes;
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
    std::string text = notice;
    if (!menuFault.empty())
        text += (text.empty() ? "" : "\n") + menuFault;
    noticeBanner.setMessage(text);
}

const std::string& MenuState::getKeyName(int keyCode) const
{
    return keyName(keyCode);
}

void MenuState::playClickSound()
{
    playMenuClick();
}

void MenuState::setAllPanelsHidden()
{
    ++changes;
    const std::shared_ptr<bgui::Group>* groups[] = {&mainMenu.getGroup(), &controls.getGroup(), &options.getGroup(),
                                                    &credits.getGroup(), &playPanel.getGroup(),
                                                    &matchOptions.getGroup(), &replays.getGroup(),
                                                    &howToPlay.getGroup(), &hostPanel.getGroup(),
                                                    &joinPanel.getGroup()};
    for (const auto* group : groups)
        if (*group)
            (*group)->setVisible(false);
}

void MenuState::openPanel(const std::shared_ptr<bgui::Group>& group, const std::string& file, MenuPanel panel)
{
    // A panel whose file could not be read would be a dead end without a way back.
    if (!panels.isReadable(file))
    {
        setNotice(fillIn(tr("{file} could not be read, so this part of the menu is unavailable"), "file", file));
        return;
    }
    setAllPanelsHidden();
    group->setVisible(true);
    activePanel = panel;
}

void MenuState::showPlayerSelect()
{
    playPanel.showSeats();
    openPanel(playPanel.getGroup(), PlayPanel::widgetFile, PlayerSelect);
}

bool MenuState::pollOnline()
{
    if (activePanel == HostOnline)
        return hostPanel.poll();
    if (activePanel == JoinOnline)
        return joinPanel.poll();
    return false;
}

void MenuState::showHostOnline(std::uint16_t port, int autostart)
{
    joinPanel.leave();
    openPanel(hostPanel.getGroup(), HostPanel::widgetFile, HostOnline);
    if (activePanel == HostOnline)
        hostPanel.open(port, autostart);
}

void MenuState::showJoinOnline(const std::string& address)
{
    hostPanel.leave();
    openPanel(joinPanel.getGroup(), JoinPanel::widgetFile, JoinOnline);
    if (activePanel != JoinOnline)
        return;
    joinPanel.open();
    if (!address.empty())
        joinPanel.join(address);
}

void MenuState::leaveOnline()
{
    hostPanel.leave();
    joinPanel.leave();
    showPlayerSelect();
}

void MenuState::showReplays()
{
    if (const std::filesystem::path data = Quarnel::UserDataFolder::find(); !data.empty())
        replays.refresh(ReplayShelf::folderIn(data));
    openPanel(replays.getGroup(), ReplaysPanel::widgetFile, Replays);
}

void MenuState::watchReplay(std::shared_ptr<const MatchRecord> record, const std::filesystem::path& file)
{
    NextMatch::getInstance().setReplay(std::move(record), file);
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
}

void MenuState::showMatchOptions()
{
    matchOptions.showOptions();
    openPanel(matchOptions.getGroup(), MatchOptionsPanel::widgetFile, MatchRules);
}

void MenuState::closeWindow()
{
    Quarnel::Game::getInstance().window.close();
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
