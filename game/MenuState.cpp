#include "game/MenuState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/Component_Texture.hpp"
#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"
#include "game/GameplayState.hpp"
#include "game/KeyNames.hpp"
#include "game/MenuScreenSupport.hpp"
#include "game/RenderLayers.hpp"
#include "gui/Group.hpp"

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
    if (activePanel == Options)
        pollSliders();
    else if (activePanel == Controls && isWaitingForKey())
        captureKey();
}

void MenuState::draw()
{
    Quarnel::RenderManager::getInstance().draw();
    Quarnel::Game& game = Quarnel::Game::getInstance();
    game.gui.draw();

    // The banner says why the last match did not start; it belongs to the main menu.
    if (mainMenuGroup && mainMenuGroup->isVisible())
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
    noticeBanner.setMessage(message);
}

const std::string& MenuState::getKeyName(int keyCode) const
{
    return keyName(keyCode);
}

void MenuState::buildMainMenuPanel()
{
    mainMenuGroup = panels.load(mainMenuFile, PanelStart::Shown);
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
}

void MenuState::buildControlsPanel()
{
    controls.build(panels, {[this](int slot) { beginRebind(slot); }, [this] { resetControls(); },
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
    if (activePanel == Controls && isWaitingForKey())
        controls.cancelRebind();
    setAllPanelsHidden();
    mainMenuGroup->setVisible(true);
    activePanel = MainMenu;
}

void MenuState::startGame(int count)
{
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    if (auto gameplay = std::dynamic_pointer_cast<GameplayState>(states.getState("GameplayState")))
        gameplay->setPlayerCount(count);
    noticeBanner.clear();
    states.setState("GameplayState");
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
