#pragma once

#include "core/GameState.hpp"
#include "game/NoticeBanner.hpp"
#include "game/PanelLoader.hpp"

#include <SFML/Graphics/Text.hpp>

#include <memory>

namespace bgui
{
class Group;
}

namespace Quarnel
{
class GameObject;
}

namespace Birdivane
{

// Shown when a match ends by time: the winners' names between "Congratulations" and
// "You are the Birdivane!", with a rematch and a way back to the menu.
class VictoryState : public Quarnel::GameState
{
public:
    // Builds the background, the texts' look, the sounds and the two buttons.
    void init() override;

    // Centres the three lines on the screen; Escape goes back to the menu.
    void update(float deltaTime) override;

    // Draws the background, the buttons, then the texts over them.
    void draw() override;

    // Stops the music and removes the widgets.
    void exit() override;

    // Sets the winners' names, one per line (the playing screen does, before switching).
    void setWinners(const sf::String& names);

    // The three texts, top to bottom.
    const sf::Text& getTitleText() const { return titleText; }
    const sf::Text& getWinnerText() const { return winnerText; }
    const sf::Text& getSubtitleText() const { return subtitleText; }

    // Why the screen's widget file could not be used, empty when it could.
    const std::string& getNotice() const { return noticeBanner.getMessage(); }

    // Button handlers.
    void playClickSound();
    void startRematch();
    void returnToMenu();

private:
    void buildVictoryPanel();
    static void applyTextStyle(sf::Text& text);

    PanelLoader panels{"screen"};
    std::shared_ptr<bgui::Group> victoryGroup;
    std::shared_ptr<Quarnel::GameObject> victoryObject;
    sf::Text titleText;
    sf::Text winnerText;
    sf::Text subtitleText;
    sf::Vector2f screenCenter;
    NoticeBanner noticeBanner;
};

} // namespace Birdivane
