/*
 * Shows the result of a match as three centred lines over a background, with buttons for a rematch
 * and for the menu. init loads the assets, styles the texts and builds the panel; after that
 * update places the lines and draw paints them. The winners' names come from outside through
 * setWinners, and init leaves them alone, so they can be set before the screen is entered. The
 * buttons and Escape leave by asking the state manager for another state by name.
 */
#include "game/VictoryState.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/BuiltInPanels.hpp"
#include "game/MenuScreenSupport.hpp"
#include "gui/Group.hpp"

#include <SFML/Window/Keyboard.hpp>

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
    addWindowBackground(*victoryObject, "victoryBackground");

    // Loaded before the styling below, which looks the font up by this name; an sf::Text keeps
    // only a pointer to its font.
    assets.loadFont("Luckiest", "../assets/LuckiestGuy.ttf");
    applyTextStyle(titleText);
    applyTextStyle(winnerText);
    applyTextStyle(subtitleText);
    titleText.setString("Congratulations");
    subtitleText.setString("You are the Birdivane!");
    const sf::Vector2u size = window.getSize();
    screenCenter = sf::Vector2f(static_cast<float>(size.x) * 0.5f, static_cast<float>(size.y) * 0.5f);

    startMenuSounds();

    buildVictoryPanel();
}

void VictoryState::buildVictoryPanel()
{
    // A file that cannot be read or lacks a button gets plain built-in buttons, and the
    // banner says why; the winners still show.
    std::string fault;
    victoryGroup = panels.loadOrFallBack(victoryFile, PanelStart::Shown, {"rematchButton", "menuButton"},
                                         builtInVictoryButtons(), fault);
    // The banner is a member and init does not reset it, so a fault from an earlier entry has to
    // be cleared when this load goes well.
    if (fault.empty())
        noticeBanner.clear();
    else
        noticeBanner.setMessage(fault);
    // The handlers hold this screen's address, so the screen must outlive its buttons; exit
    // removes them.
    panels.connectButton(victoryFile, "rematchButton", [this] { startRematch(); });
    panels.connectButton(victoryFile, "menuButton", [this] { returnToMenu(); });
}

void VictoryState::update(float /*deltaTime*/)
{
    // Escape always leads back to the menu, whatever the widget file holds.
    if (Quarnel::InputManager::getInstance().wasKeyReleased(sf::Keyboard::Escape))
    {
        returnToMenu();
        return;
    }

    // The winners' block is centred; the title sits right above it, the subtitle below.
    const sf::FloatRect title = titleText.getLocalBounds();
    const sf::FloatRect winners = winnerText.getLocalBounds();
    const sf::FloatRect subtitle = subtitleText.getLocalBounds();
    const float cx = screenCenter.x;
    const float cy = screenCenter.y;
    // With the centre at (960, 540), a title 400 wide and 40 high and winners 100 high, the title
    // goes to (760, 450), the winners to y 490 and the subtitle to y 590. Measuring on every
    // update keeps the lines centred when the names change.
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
    noticeBanner.draw(game.window);
}

void VictoryState::exit()
{
    leaveMenuScreen();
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

// Passes no seats or course along: those are set on the playing screen itself, as
// MenuState::startWithSeats does for the course.
void VictoryState::startRematch()
{
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
}

void VictoryState::returnToMenu()
{
    Quarnel::GameStateManager::getInstance().setState("MenuState");
}

} // namespace Birdivane
