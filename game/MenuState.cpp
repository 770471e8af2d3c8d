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
#include "game/MenuScreenSupport.hpp"
#include "game/RenderLayers.hpp"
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

// The logo's picture in pixels, and its height on the window as a share of a
// 1080-pixel window's: it sits flush in the bottom-right corner at about a sixth of
// the height.
constexpr float logoWidth = 512.f;
constexpr float logoHeight = 353.f;
constexpr float logoScaleAt1080 = 0.5f;

} // namespace

MenuState::MenuState() = default;

void MenuState::init()
{
    using namespace Quarnel;
    AssetManager& assets = AssetManager::getInstance();

    menuObject = std::make_shared<GameObject>();
    assets.loadTexture("background", "../assets/Background.png");
    assets.loadTexture("logo", "../assets/Velmorra.png");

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
    buildMainMenuPanel();
    buildOptionsPanel();
    buildCreditsPanel();
    buildPlayerSelectPanel();
    buildControlsPanel();

    startMenuSounds();
}

void MenuState::update(float /*deltaTime*/)
{
    // Escape leaves every panel, whatever its widget file holds (a pending rebind is
    // cancelled, so Escape itself is never bound).
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    if (activePanel != MainMenu && input.wasKeyReleased(sf::Keyboard::Escape))
    {
        returnToMainMenu();
        return;
    }
    if (activePanel == Controls && isWaitingForKey() && input.isKeyHeld(sf::Keyboard::Escape))
        return;

    // Courses read since the last frame, and at most one new picture, show at once.
    const bool learned = courses.collect();
    if (courses.drawNextPicture({CoursePicker::pictureWidth, CoursePicker::pictureHeight}) || learned)
        picker.refresh(courseChoice());

    if (activePanel == Options)
        pollSliders();
    else if (activePanel == Controls && isWaitingForKey())
        captureKey();
    else if (activePanel == Controls && isWaitingForPad())
        controls.capturePad();
}

void MenuState::draw()
{
    Quarnel::RenderManager::getInstance().draw();
    Quarnel::Game& game = Quarnel::Game::getInstance();
    game.gui.draw();

    // The banner says why the last match did not start; it shows with the main menu and
    // the play panel.
    if ((mainMenuGroup && mainMenuGroup->isVisible()) || activePanel == PlayerSelect)
        noticeBanner.draw(game.window);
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
    auto gameplay = gameplayScreen();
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
        gameplay->setPlayerCount(count);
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
