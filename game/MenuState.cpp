#include "game/MenuState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/Component_Texture.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/BuiltInPanels.hpp"
#include "game/GameplayState.hpp"
#include "game/KeyNames.hpp"
#include "game/CourseNames.hpp"
#include "game/MenuScreenSupport.hpp"
#include "game/PlayerColours.hpp"
#include "game/RenderLayers.hpp"
#include "gui/Button.hpp"
#include "gui/Group.hpp"

#include <SFML/Window/Keyboard.hpp>

namespace Birdivane
{

namespace
{

const std::string guiFolder = "../assets/GUIs/";
const std::string mainMenuFile = guiFolder + "MainMenu.txt";
const std::string creditsFile = guiFolder + "Credits.txt";
const std::string playerSelectFile = guiFolder + "PlayerSelect.txt";

const std::string backgroundFile = "../assets/Background.png";
const std::string logoFile = "../assets/Velmorra.png";

// The logo's picture in pixels, and its height on the window as a share of a
// 1080-pixel window's: it sits flush in the bottom-right corner at about a sixth of
// the height.
constexpr float logoWidth = 512.f;
constexpr float logoHeight = 353.f;
constexpr float logoScaleAt1080 = 0.5f;

} // namespace

MenuState::MenuState() = default;

std::vector<std::string> MenuState::pictureFiles()
{
    return {backgroundFile, logoFile};
}

void MenuState::init()
{
    using namespace Quarnel;
    AssetManager& assets = AssetManager::getInstance();

    menuObject = std::make_shared<GameObject>();
    assets.loadTexture("background", backgroundFile);
    assets.loadTexture("logo", logoFile);

    addWindowBackground(*menuObject, "background");
    const sf::Vector2f size = Game::getInstance().getLogicalSize();
    const float width = size.x;
    const float height = size.y;
    const float logoScale = height / 1080.f * logoScaleAt1080;
    menuObject->addComponent(std::make_shared<Component_Texture>(
        menuObject.get(), "logo", static_cast<int>(logoWidth), static_cast<int>(logoHeight), RenderLayers::background,
        width - logoWidth * logoScale, height - logoHeight * logoScale, logoScale));

    // The course folder is looked at once, when the game starts; its files are read on
    // a worker thread while the menu runs.
    courses.start();

    // Every entry starts on the main menu, whichever panel the last visit ended on.
    activePanel = MainMenu;
    stillFrame.reset();
    ++changes;
    buildMainMenuPanel();
    buildOptionsPanel();
    buildCreditsPanel();
    buildPlayerSelectPanel();
    buildControlsPanel();

    startMenuSounds();
    navigation.start();
}

void MenuState::update(float deltaTime)
{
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
        picker.refresh(courseChoice());
        ++changes;
    }

    if (activePanel == Options)
        pollSliders();
    else if (activePanel == Controls && isWaitingForKey())
    {
        // A waiting slot may take a key the keyboard poll reports without an event.
        captureKey();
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
    // Any event may have moved the pointer over a button or pressed one; the menu's own
    // changes count apart. Both only ever count up, so their sum is new whenever either is.
    const unsigned long look = game.getEventCount() + changes;
    if (stillFrame.isCurrent(look, game.window) && stillFrame.show(game.window))
        return;

    Quarnel::RenderManager::getInstance().draw();
    game.gui.draw();

    // The banner says why the last match did not start; it shows with the main menu and
    // the play panel.
    if ((mainMenuGroup && mainMenuGroup->isVisible()) || activePanel == PlayerSelect)
        noticeBanner.draw(game.window);
    stillFrame.drawn(look, game.window);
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

void MenuState::buildMainMenuPanel()
{
    // Without a way to play and a way out the menu would be a dead end.
    mainMenuGroup = panels.loadOrFallBack(mainMenuFile, PanelStart::Shown, {"startButton", "exitButton"},
                                          builtInMainMenu(), menuFault);
    showNotices();
    panels.connectButton(mainMenuFile, "startButton", [this] { showPlayerSelect(); });
    panels.connectButton(mainMenuFile, "optionsButton", [this] { showOptions(); });
    panels.connectButton(mainMenuFile, "controlsButton", [this] { showControls(); });
    panels.connectButton(mainMenuFile, "creditsButton", [this] { showCredits(); });
    panels.connectButton(mainMenuFile, "exitButton", [this] { closeWindow(); });
}

void MenuState::buildOptionsPanel()
{
    options.build(panels, {[this] { returnToMainMenu(); }, [this] { resetVolumes(); }});
}

void MenuState::buildCreditsPanel()
{
    creditsGroup = panels.load(creditsFile, PanelStart::Hidden);
    panels.connectButton(creditsFile, "returnButton2", [this] { returnToMainMenu(); });
}

void MenuState::buildPlayerSelectPanel()
{
    playerSelectGroup = panels.load(playerSelectFile, PanelStart::Hidden);
    for (int count = 1; count <= 4; ++count)
        panels.connectButton(playerSelectFile, "button" + std::to_string(count), [this, count] { startGame(count); });
    panels.connectButton(playerSelectFile, "returnButtonPS", [this] { returnToMainMenu(); });
    for (int seat = 0; seat < maxPlayers; ++seat)
        panels.connectButton(playerSelectFile, "seat" + std::to_string(seat + 1), [this, seat] { cycleSeat(seat); });
    panels.connectButton(playerSelectFile, "playButton", [this] { startWithSeats(); });
    showSeats();
    picker.build(courses, courseChoice(), [this](const std::string& choice) { chooseCourse(choice); });
}

void MenuState::buildControlsPanel()
{
    controls.build(panels, {[this](int slot) { beginRebind(slot); },
                            [this](int slot) { controls.beginPadRebind(slot); }, [this] { resetControls(); },
                            [this] { returnToMainMenu(); }});
}

void MenuState::playClickSound()
{
    playMenuClick();
}

void MenuState::setAllPanelsHidden()
{
    ++changes;
    const std::shared_ptr<bgui::Group>* groups[] = {&mainMenuGroup, &controls.getGroup(), &options.getGroup(),
                                                    &creditsGroup, &playerSelectGroup};
    for (const auto* group : groups)
        if (*group)
            (*group)->setVisible(false);
}

void MenuState::openPanel(const std::shared_ptr<bgui::Group>& group, const std::string& file, MenuPanel panel)
{
    // A panel whose file could not be read would be a dead end without a way back.
    if (!panels.isReadable(file))
    {
        setNotice(file + " could not be read, so this part of the menu is unavailable");
        return;
    }
    setAllPanelsHidden();
    group->setVisible(true);
    activePanel = panel;
}

void MenuState::showPlayerSelect()
{
    showSeats();
    openPanel(playerSelectGroup, playerSelectFile, PlayerSelect);
}

void MenuState::showOptions()
{
    openPanel(options.getGroup(), OptionsPanel::widgetFile, Options);
}

void MenuState::showControls()
{
    openPanel(controls.getGroup(), ControlsPanel::widgetFile, Controls);
}

void MenuState::showCredits()
{
    openPanel(creditsGroup, creditsFile, Credits);
}

void MenuState::closeWindow()
{
    Quarnel::Game::getInstance().window.close();
}

void MenuState::returnToMainMenu()
{
    if (activePanel == Controls && (isWaitingForKey() || isWaitingForPad()))
        controls.cancelRebind();
    setAllPanelsHidden();
    mainMenuGroup->setVisible(true);
    activePanel = MainMenu;
}

namespace
{
// The course played when no choice was ever made.
const std::string firstCourse = "grassmap.tmx";

// How a seat's name is written when someone plays it, and an empty seat's rim and name.
const sf::Color seatText(0xFF, 0xF3, 0xD6);
const sf::Color offSeatGrey(150, 160, 150);

std::shared_ptr<GameplayState> gameplayScreen()
{
    return std::dynamic_pointer_cast<GameplayState>(
        Quarnel::GameStateManager::getInstance().getState("GameplayState"));
}
} // namespace

std::string MenuState::courseChoice() const
{
    const auto gameplay = gameplayScreen();
    return gameplay ? gameplay->getCourseChoice() : std::string();
}

std::string MenuState::refusalOf(const std::string& file) const
{
    const CourseCatalog::Course* course = courses.find(file);
    return course && course->read ? course->report.refusal : std::string();
}

void MenuState::chooseCourse(const std::string& choice)
{
    // A course the game refuses says why and is not chosen.
    const std::string refusal = refusalOf(choice);
    if (!refusal.empty())
    {
        setNotice(refusal);
        return;
    }
    setNotice("");
    if (auto gameplay = gameplayScreen())
        gameplay->setCourseChoice(choice);
    picker.refresh(choice);
}

void MenuState::startGame(int count)
{
    // The plain choice: that many people in the first seats, the rest off.
    if (auto gameplay = gameplayScreen())
        gameplay->setPlayerCount(count);
    startWithSeats();
}

void MenuState::cycleSeat(int seat)
{
    auto gameplay = gameplayScreen();
    if (!gameplay || seat < 0 || seat >= maxPlayers)
        return;
    SeatChoices seats = gameplay->getSeats();
    seats[static_cast<std::size_t>(seat)] = nextSeatChoice(seats[static_cast<std::size_t>(seat)]);
    gameplay->setSeats(seats);
    setNotice("");
    showSeats();
}

void MenuState::showSeats()
{
    const auto gameplay = gameplayScreen();
    const SeatChoices seats = gameplay ? gameplay->getSeats() : peopleSeats(maxPlayers);
    for (int seat = 0; seat < maxPlayers; ++seat)
    {
        const SeatChoice choice = seats[static_cast<std::size_t>(seat)];
        const std::string name = "seat" + std::to_string(seat + 1);
        setButtonText(name, "Seat " + std::to_string(seat + 1) + "\n" + seatChoiceLabel(choice));
        // A seat in play wears its ball's colour as its rim; an empty one is greyed. The
        // seats share their look in the widget file, so each gets its own copy first.
        if (auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name))
        {
            const bool on = choice != SeatChoice::Off;
            auto look = button->getRenderer()->clone();
            look->setColor("BorderColor", on ? playerColour(seat) : offSeatGrey);
            look->setColor("TextColor", on ? seatText : offSeatGrey);
            button->setRenderer(look);
        }
    }
}

void MenuState::startWithSeats()
{
    auto gameplay = gameplayScreen();
    if (gameplay && seatsOn(gameplay->getSeats()) == 0)
    {
        setNotice("Every seat is off: choose at least one player to start a match");
        return;
    }
    if (gameplay)
    {
        // The choice becomes the course of this match and of its rematches.
        std::string course = gameplay->getCourseChoice();
        if (course == GameplayState::randomCourse)
            course = courses.pickRandom(randomNumbers);
        else if (course.empty())
            course = firstCourse;
        if (course.empty())
        {
            setNotice("No course in " + courses.getFolder() + " can be played yet, so the match cannot start");
            return;
        }
        if (!refusalOf(course).empty())
        {
            setNotice(refusalOf(course));
            return;
        }
        gameplay->setCourseFile(course);
    }
    setNotice("");
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
}

void MenuState::beginRebind(int slot)
{
    controls.beginRebind(slot);
}

void MenuState::captureKey()
{
    controls.captureKey();
}

void MenuState::applyRebind(int key)
{
    controls.applyRebind(key);
}

void MenuState::resetControls()
{
    controls.resetControls();
}

void MenuState::pollSliders()
{
    options.pollSliders();
}

void MenuState::resetVolumes()
{
    options.resetVolumes();
}

} // namespace Birdivane
