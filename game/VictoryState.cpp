#include "game/VictoryState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/Component_Texture.hpp"
#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"
#include "engine/SoundManager.hpp"
#include "game/MenuScreenSupport.hpp"
#include "gui/Button.hpp"
#include "gui/Group.hpp"
#include "gui/WidgetFileError.hpp"

#include <SFML/System/Err.hpp>

namespace Birdivane
{

namespace
{
const std::string victoryFile = "../assets/GUIs/Victory.txt";
}

void VictoryState::init()
{
    using namespace Quarnel;
    AssetManager& assets = AssetManager::getInstance();
    sf::RenderWindow& window = Game::getInstance().window;

    victoryObject = std::make_shared<GameObject>();
    assets.loadTexture("victoryBackground", "../assets/Victory.png");
    const sf::Vector2u size = window.getSize();
    victoryObject->addComponent(std::make_shared<Component_Texture>(victoryObject.get(), "victoryBackground",
                                                                    static_cast<int>(size.x),
                                                                    static_cast<int>(size.y), 0, 0.f, 0.f, 1.f));

    assets.loadFont("Luckiest", "../assets/LuckiestGuy.ttf");
    applyTextStyle(titleText);
    applyTextStyle(winnerText);
    applyTextStyle(subtitleText);
    titleText.setString("Congratulations");
    subtitleText.setString("You are the Birdivane!");
    screenCenter = sf::Vector2f(static_cast<float>(size.x) * 0.5f, static_cast<float>(size.y) * 0.5f);

    startMenuSounds();

    buildVictoryPanel();
}

void VictoryState::buildVictoryPanel()
{
    bgui::Gui& gui = Quarnel::Game::getInstance().gui;
    victoryGroup = bgui::Group::create({"100%", "100%"});
    bool readable = true;
    try
    {
        victoryGroup->loadWidgetsFromFile(victoryFile, true);
    }
    catch (const bgui::WidgetFileError& error)
    {
        // The winners still show; only the buttons are missing.
        sf::err() << error.what() << std::endl;
        readable = false;
    }
    gui.add(victoryGroup, "");
    victoryGroup->setVisible(true);

    const std::pair<const char*, void (VictoryState::*)()> buttons[] = {
        {"rematchButton", &VictoryState::startRematch}, {"menuButton", &VictoryState::returnToMenu}};
    for (const auto& [name, handler] : buttons)
    {
        auto button = gui.get<bgui::Button>(name);
        if (!button)
        {
            if (readable)
                sf::err() << victoryFile << ": no button named \"" << name << "\"; it is left out of the screen"
                          << std::endl;
            continue;
        }
        button->onPress.connect(&VictoryState::playClickSound, this);
        button->onPress.connect(handler, this);
    }
}

void VictoryState::update(float /*deltaTime*/)
{
    // The winners' block is centred; the title sits right above it, the subtitle below.
    const sf::FloatRect title = titleText.getLocalBounds();
    const sf::FloatRect winners = winnerText.getLocalBounds();
    const sf::FloatRect subtitle = subtitleText.getLocalBounds();
    const float cx = screenCenter.x;
    const float cy = screenCenter.y;
    titleText.setPosition(cx - title.width / 2.f, cy - winners.height / 2.f - title.height);
    winnerText.setPosition(cx - winners.width / 2.f, cy - winners.height / 2.f);
    subtitleText.setPosition(cx - subtitle.width / 2.f, cy + winners.height / 2.f);
}

void VictoryState::draw()
{
    Quarnel::RenderManager::getInstance().draw();
    Quarnel::Game& game = Quarnel::Game::getInstance();
    game.gui.draw();
    game.window.draw(titleText);
    game.window.draw(winnerText);
    game.window.draw(subtitleText);
}

void VictoryState::exit()
{
    leaveMenuScreen();
    // The background is not drawn under the next screen.
    Quarnel::RenderManager::getInstance().removeDrawablesOf(victoryObject.get());
}

void VictoryState::setWinners(const sf::String& names)
{
    winnerText.setString(names);
}

void VictoryState::applyTextStyle(sf::Text& text)
{
    text.setFont(Quarnel::AssetManager::getInstance().getFont("Luckiest"));
    text.setFillColor(sf::Color::White);
    text.setOutlineColor(sf::Color::Black);
    text.setOutlineThickness(5.f);
    text.setCharacterSize(50);
    text.setStyle(sf::Text::Bold);
}

void VictoryState::playClickSound()
{
    playMenuClick();
}

void VictoryState::startRematch()
{
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
}

void VictoryState::returnToMenu()
{
    Quarnel::GameStateManager::getInstance().setState("MenuState");
}

} // namespace Birdivane
