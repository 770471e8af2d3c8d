#include "game/MenuState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/Component_Texture.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputManager.hpp"
#include "engine/RenderManager.hpp"
#include "engine/SoundManager.hpp"
#include "game/GameplayState.hpp"
#include "game/MenuScreenSupport.hpp"
#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/Slider.hpp"
#include "gui/WidgetFileError.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Err.hpp>

#include <cmath>

namespace Birdivane
{

namespace
{

const std::string guiFolder = "../assets/GUIs/";
const std::string mainMenuFile = guiFolder + "MainMenu.txt";
const std::string optionsFile = guiFolder + "Options.txt";
const std::string creditsFile = guiFolder + "Credits.txt";
const std::string playerSelectFile = guiFolder + "PlayerSelect.txt";
const std::string controlsFile = guiFolder + "Controls.txt";

// Slot = 3 x player index + action index; the action index picks these.
const char* const slotActions[3] = {"shoot", "turn_left", "turn_right"};
const char* const slotSuffixes[3] = {"UP", "LEFT", "RIGHT"};

std::string controlButtonName(int player, int action)
{
    return "pl" + std::to_string(player + 1) + slotSuffixes[action];
}

std::array<std::string, 101> buildKeyNames()
{
    std::array<std::string, 101> names;
    for (int code = 0; code < 26; ++code)
        names[code] = std::string(1, static_cast<char>('A' + code));
    for (int digit = 0; digit < 10; ++digit)
    {
        names[26 + digit] = std::string(1, static_cast<char>('0' + digit));
        names[75 + digit] = "Numpad\n" + std::string(1, static_cast<char>('0' + digit));
    }
    for (int f = 0; f < 15; ++f)
        names[85 + f] = "F" + std::to_string(f + 1);
    const char* const others[] = {"Escape", "LControl", "LShift", "LAlt", "LSystem", "RControl", "RShift",
                                  "RAlt", "RSystem", "Menu", "[", "]", ";", ",", ".", "'", "/", "\\", "~",
                                  "=", "Hyphen", "Space", "Enter", "Backspace", "Tab", "PageUp", "PageDown",
                                  "End", "Home", "Insert", "Delete", "+", "-", "*", "/", "Left", "Right",
                                  "Up", "Down"};
    for (int i = 0; i < 39; ++i)
        names[36 + i] = others[i];
    names[100] = "Pause";
    return names;
}

} // namespace

MenuState::MenuState() : keyNames(buildKeyNames())
{
    for (int slot = 0; slot < 12; ++slot)
        controlButtonNames[static_cast<std::size_t>(slot)] = controlButtonName(slot / 3, slot % 3);
}

void MenuState::init()
{
    using namespace Quarnel;
    AssetManager& assets = AssetManager::getInstance();
    sf::RenderWindow& window = Game::getInstance().window;

    menuObject = std::make_shared<GameObject>();
    assets.loadTexture("background", "../assets/Background.png");
    assets.loadTexture("logo", "../assets/Velmorra.png");

    const sf::Vector2u size = window.getSize();
    const float width = static_cast<float>(size.x);
    const float height = static_cast<float>(size.y);
    menuObject->addComponent(std::make_shared<Component_Texture>(
        menuObject.get(), "background", static_cast<int>(size.x), static_cast<int>(size.y), 0, 0.f, 0.f, 1.f));
    // The logo sits flush in the bottom-right corner at about a sixth of the height.
    const float logoScale = height / 1080.f * 0.5f;
    menuObject->addComponent(std::make_shared<Component_Texture>(menuObject.get(), "logo", 512, 353, 0,
                                                                 width - 512.f * logoScale,
                                                                 height - 353.f * logoScale, logoScale));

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
    else if (activePanel == Controls && waitingForKey)
        captureKey();
}

void MenuState::draw()
{
    Quarnel::RenderManager::getInstance().draw();
    Quarnel::Game& game = Quarnel::Game::getInstance();
    game.gui.draw();

    if (!notice.empty() && mainMenuGroup && mainMenuGroup->isVisible())
    {
        // A banner across the top of the menu says why the last match did not start.
        const sf::Vector2f windowSize(game.window.getSize());
        const sf::FloatRect bounds = noticeText.getLocalBounds();
        sf::RectangleShape banner(sf::Vector2f(windowSize.x, bounds.height + 40.f));
        banner.setFillColor(sf::Color(150, 30, 30, 220));
        noticeText.setPosition(std::floor((windowSize.x - bounds.width) / 2.f - bounds.left),
                               20.f - bounds.top);
        game.window.draw(banner);
        game.window.draw(noticeText);
    }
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
    // The banner uses the plain default font: it must read even when the game's own
    // display font is what went missing.
    noticeText.setFont(Quarnel::AssetManager::getInstance().getFont(""));
    noticeText.setString(notice);
    noticeText.setCharacterSize(26);
    noticeText.setFillColor(sf::Color::White);
}

const std::string& MenuState::getKeyName(int keyCode) const
{
    static const std::string none;
    if (keyCode < 0 || keyCode >= static_cast<int>(keyNames.size()))
        return none;
    return keyNames[static_cast<std::size_t>(keyCode)];
}

std::shared_ptr<bgui::Group> MenuState::buildPanel(const std::string& file, bool visible)
{
    auto group = bgui::Group::create({"100%", "100%"});
    try
    {
        group->loadWidgetsFromFile(file, true);
        unreadableFiles.erase(file);
    }
    catch (const bgui::WidgetFileError& error)
    {
        // The rest of the menu keeps working; this panel stays empty, and its missing
        // widgets are not listed one by one on top of this line.
        sf::err() << error.what() << std::endl;
        unreadableFiles.insert(file);
    }
    Quarnel::Game::getInstance().gui.add(group, "");
    group->setVisible(visible);
    return group;
}

std::shared_ptr<bgui::Button> MenuState::findButton(const std::string& file, const std::string& name)
{
    auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name);
    if (!button && !unreadableFiles.count(file))
        sf::err() << file << ": no button named \"" << name << "\"; it is left out of the menu" << std::endl;
    return button;
}

void MenuState::connectButton(const std::string& file, const std::string& name, std::function<void()> handler)
{
    if (auto button = findButton(file, name))
    {
        // The click always starts before the button's own action.
        button->onPress.connect(&MenuState::playClickSound, this);
        button->onPress.connect(std::move(handler));
    }
}

void MenuState::buildMainMenuPanel()
{
    mainMenuGroup = buildPanel(mainMenuFile, true);
    connectButton(mainMenuFile, "startButton", [this] { showPlayerSelect(); });
    connectButton(mainMenuFile, "optionsButton", [this] { showOptions(); });
    connectButton(mainMenuFile, "controlsButton", [this] { showControls(); });
    connectButton(mainMenuFile, "creditsButton", [this] { showCredits(); });
    connectButton(mainMenuFile, "exitButton", [this] { closeWindow(); });
}

void MenuState::buildOptionsPanel()
{
    optionsGroup = buildPanel(optionsFile, false);
    connectButton(optionsFile, "returnButton", [this] { returnToMainMenu(); });
    connectButton(optionsFile, "resetButton", [this] { resetVolumes(); });

    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    const float levels[4] = {sounds.getMasterVolume(), sounds.getMusicVolume(), sounds.getSoundVolume(),
                             sounds.getExtraVolume()};
    for (std::size_t i = 0; i < 4; ++i)
    {
        const std::string name = "Slider" + std::to_string(i + 1);
        volumeSliders[i] = Quarnel::Game::getInstance().gui.get<bgui::Slider>(name);
        if (volumeSliders[i])
            volumeSliders[i]->setValue(levels[i]);
        else if (!unreadableFiles.count(optionsFile))
            sf::err() << optionsFile << ": no slider named \"" << name << "\"; that volume cannot be changed"
                      << std::endl;
    }
}

void MenuState::buildCreditsPanel()
{
    creditsGroup = buildPanel(creditsFile, false);
    connectButton(creditsFile, "returnButton2", [this] { returnToMainMenu(); });
}

void MenuState::buildPlayerSelectPanel()
{
    playerSelectGroup = buildPanel(playerSelectFile, false);
    for (int count = 1; count <= 4; ++count)
        connectButton(playerSelectFile, "button" + std::to_string(count), [this, count] { startGame(count); });
    connectButton(playerSelectFile, "returnButtonPS", [this] { returnToMainMenu(); });
}

void MenuState::buildControlsPanel()
{
    controlsGroup = buildPanel(controlsFile, false);
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    int slot = 0;
    for (int player = 0; player < 4; ++player)
    {
        for (int action = 0; action < 3; ++action)
        {
            const std::string name = controlButtonName(player, action);
            setButtonText(name, getKeyName(input.getBoundKey(slotActions[action], static_cast<unsigned>(player))));
            const int boundSlot = slot;
            connectButton(controlsFile, name, [this, boundSlot] { beginRebind(boundSlot); });
            controlButtonNames[static_cast<std::size_t>(slot)] = name;
            ++slot;
        }
    }
    connectButton(controlsFile, "reset", [this] { resetControls(); });
    connectButton(controlsFile, "return", [this] { returnToMainMenu(); });
}

void MenuState::setButtonText(const std::string& name, const sf::String& text)
{
    if (auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name))
        button->setText(text);
}

void MenuState::playClickSound()
{
    playMenuClick();
}

void MenuState::setAllPanelsHidden()
{
    for (auto* group : {&mainMenuGroup, &controlsGroup, &optionsGroup, &creditsGroup, &playerSelectGroup})
        if (*group)
            (*group)->setVisible(false);
}

void MenuState::openPanel(const std::shared_ptr<bgui::Group>& group, const std::string& file, MenuPanel panel)
{
    // A panel whose file could not be read would be a dead end without a way back.
    if (unreadableFiles.count(file))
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
    openPanel(optionsGroup, optionsFile, Options);
}

void MenuState::showControls()
{
    openPanel(controlsGroup, controlsFile, Controls);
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
    if (activePanel == Controls && waitingForKey)
    {
        setButtonText(controlButtonNames[static_cast<std::size_t>(selectedSlot)], savedButtonText);
        waitingForKey = false;
    }
    setAllPanelsHidden();
    mainMenuGroup->setVisible(true);
    activePanel = MainMenu;
}

void MenuState::startGame(int count)
{
    Quarnel::GameStateManager& states = Quarnel::GameStateManager::getInstance();
    if (auto gameplay = std::dynamic_pointer_cast<GameplayState>(states.getState("GameplayState")))
        gameplay->setPlayerCount(count);
    notice.clear();
    states.setState("GameplayState");
}

void MenuState::beginRebind(int slot)
{
    if (slot < 0 || slot >= 12)
        return;
    if (waitingForKey)
        setButtonText(controlButtonNames[static_cast<std::size_t>(selectedSlot)], savedButtonText);
    const std::string& name = controlButtonNames[static_cast<std::size_t>(slot)];
    if (auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name))
        savedButtonText = button->getText();
    selectedSlot = slot;
    waitingForKey = true;
    // A blank label marks the button that waits for its key.
    setButtonText(name, " ");
}

void MenuState::captureKey()
{
    // Every held key is applied in turn, so with several held the highest code wins.
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    for (int code = 0; code < Quarnel::InputManager::KeyCount; ++code)
    {
        if (input.isKeyHeld(code))
        {
            waitingForKey = false;
            applyRebind(code);
        }
    }
}

void MenuState::applyRebind(int key)
{
    const int action = selectedSlot % 3;
    if (action < 0 || selectedSlot < 0)
    {
        sf::err() << "maths don't make sense anymore";
        return;
    }
    Quarnel::InputManager::getInstance().bindKey(slotActions[action], key, static_cast<unsigned>(selectedSlot / 3));
    setButtonText(controlButtonNames[static_cast<std::size_t>(selectedSlot)], getKeyName(key));
}

void MenuState::resetControls()
{
    Quarnel::setDefaultBindings();
    Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
    for (int player = 0; player < 4; ++player)
        for (int action = 0; action < 3; ++action)
            setButtonText(controlButtonName(player, action),
                          getKeyName(input.getBoundKey(slotActions[action], static_cast<unsigned>(player))));
}

void MenuState::pollSliders()
{
    using Setter = void (Quarnel::SoundManager::*)(float);
    const Setter setters[4] = {&Quarnel::SoundManager::setMasterVolume, &Quarnel::SoundManager::setMusicVolume,
                               &Quarnel::SoundManager::setSoundVolume, &Quarnel::SoundManager::setExtraVolume};
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    for (std::size_t i = 0; i < 4; ++i)
    {
        if (!volumeSliders[i])
            continue;
        // A level changes once, when the mouse lets go of the slider, not while dragging.
        if (volumeSliders[i]->isMouseDown())
            sliderHeld[i] = true;
        else if (sliderHeld[i])
        {
            sliderHeld[i] = false;
            (sounds.*setters[i])(volumeSliders[i]->getValue());
        }
    }
}

void MenuState::resetVolumes()
{
    for (auto& slider : volumeSliders)
        if (slider)
            slider->setValue(100.f);
    Quarnel::SoundManager& sounds = Quarnel::SoundManager::getInstance();
    sounds.setMasterVolume(100.f);
    sounds.setMusicVolume(100.f);
    sounds.setSoundVolume(100.f);
    sounds.setExtraVolume(100.f);
}

} // namespace Birdivane
