#pragma once

#include <filesystem>

#include "core/GameState.hpp"
#include "game/panels/MenuNavigation.hpp"
#include "game/panels/NoticeBanner.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/panels/StillLook.hpp"
#include "game/setup/ReplayRematch.hpp"
#include "game/victory/FinalStandings.hpp"
#include "game/words/Words.hpp"

#include <SFML/Graphics/Text.hpp>

#include <memory>
#include <vector>
#include <optional>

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
// "You are the Birdivane!", every player's final score in rank order below, with a
// rematch and a way back to the menu. A tie is named as one, and a match in which
// nobody scored says so instead of congratulating everyone. All of it is fitted into
// the framed panel of the background picture.
class VictoryState : public Quarnel::GameState
{
public:
    // Builds the background, the texts' look, the sounds and the two buttons.
    void init() override;

    // Stacks the lines in the background's panel, shrunk together when they would not fit;
    // keys and pads move between the buttons and press them; Escape or pad button 1 goes
    // back to the menu.
    void update(float deltaTime) override;

    // Draws the background, the buttons, then the texts over them.
    void draw() override;

    // Stops the music and removes the widgets.
    void exit() override;

    // Still while no input came and the texts stay where they were drawn; the music
    // plays by itself.
    bool isStill() const override;

    // Sets the winners' names, one per line (the playing screen does, before switching).
    void setWinners(const sf::String& names);

    // Sets the final standings (the playing screen does, before switching); they choose
    // the title and subtitle and fill the table under the winners.
    void setStandings(const FinalStandings& standings);
    // Sets the line per course of a tour that names its winner ("" after a single match);
    // it goes under the standings.
    void setCourseWinners(const std::string& lines);
    // After a replay (or a match started from one) the rematch plays the replay's course,
    // seats and options, and its button says so; none leaves the rematch the menu's match.
    void setReplayRematch(const std::optional<ReplayRematch>& rematch) { replayRematch = rematch; }

    // The texts, top to bottom. The standings are drawn as columns (a row of cells per
    // player); their text holds the same words a line per player.
    const sf::Text& getTitleText() const { return titleText; }
    const sf::Text& getWinnerText() const { return winnerText; }
    const sf::Text& getSubtitleText() const { return subtitleText; }
    const sf::Text& getStandingsText() const { return standingsText; }
    const sf::Text& getCourseWinnersText() const { return courseWinnersText; }

    // One player's row of the standings as drawn: place, name and points.
    struct StandingCells
    {
        sf::Text place;
        sf::Text name;
        sf::Text points;
        int player = -1;
    };
    const std::vector<StandingCells>& getStandingCells() const { return cells; }

    // Whether the winners' line is drawn (not when nobody scored).
    bool showsWinners() const { return !standings.nobodyScored(); }

    // The part of the window inside the background's framed panel where the texts go.
    sf::FloatRect getTextArea() const;

    // Why the screen's widget file could not be used, empty when it could.
    const std::string& getNotice() const { return noticeBanner.getMessage(); }

    // Button handlers.
    void playClickSound();
    void startRematch();
    // Online: follows the session (a rematch the host started, a session that ended).
    void followOnline();
    // Plays the match just finished again from its record.
    void watchAgain();
    // Keeps the match's replay for good: it leaves the shelf of the latest matches.
    void keepReplay();
    void returnToMenu();

private:
    void buildVictoryPanel();
    // Whether a replay file lies on the shelf of the latest matches in the data folder.
    static bool isOnLatestShelf(const std::filesystem::path& file);
    static void applyTextStyle(sf::Text& text);
    // Places the standings' columns at `scale` with their block's top left corner at `at`.
    void placeCells(sf::Vector2f at, float scale);
    // From one row of the standings to the next, at scale 1.
    float rowHeight() const;
    // The standings' columns' size at scale 1, and where the name and points columns start.
    sf::Vector2f cellsSize(float& nameColumn, float& pointsEnd) const;

    PanelLoader panels{N_("screen")};
    MenuNavigation navigation;
    std::shared_ptr<bgui::Group> victoryGroup;
    std::shared_ptr<Quarnel::GameObject> victoryObject;
    sf::Text titleText;
    sf::Text winnerText;
    sf::Text subtitleText;
    sf::Text standingsText;
    sf::Text courseWinnersText;
    std::vector<StandingCells> cells;

    // Draws each standing's player badge before its line of the table.
    void drawStandingBadges(sf::RenderTarget& target) const;
    sf::Vector2f screenCenter;
    FinalStandings standings;
    std::optional<ReplayRematch> replayRematch;
    NoticeBanner noticeBanner;
    // Counts whatever the screen itself changes on its picture (an entry, the texts moved).
    unsigned long changes = 0;
    StillLook look;
};

} // namespace Birdivane
