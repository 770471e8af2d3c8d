#include "game/VictoryState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/RenderManager.hpp"
#include "game/MenuScreenSupport.hpp"
#include "gui/Group.hpp"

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

    victoryObject = std::make_shared<GameObject>();
    assets.loadTexture("victoryBackground", "../assets/Victory.png");
    addWindowBackground(*victoryObject, "victoryBackground");

    assets.loadFont("Luckiest", "../assets/LuckiestGuy.ttf");
    applyTextStyle(titleText);
    applyTextStyle(winnerText);
    applyTextStyle(subtitleText);
    titleText.setString("Congratulations");
    subtitleText.setString("You are the Birdivane!");
    screenCenter = Game::getInstance().getLogicalSize() * 0.5f;

    startMenuSounds();

    buildVictoryPanel();
}

void VictoryState::buildVictoryPanel()
{
    // A file that cannot be read leaves the buttons out; the winners still show.
    victoryGroup = panels.load(victoryFile, PanelStart::Shown);
    panels.connectButton(victoryFile, "rematchButton", [this] { startRematch(); });
    panels.connectButton(victoryFile, "menuButton", [this] { returnToMenu(); });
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
