// The play panel's seats and matches of computers through the real screens: each seat
// steps through off, a person and the computer's three strengths, a person plays by the
// name typed for the seat, Play starts a match with them, the settings keep them, and four computers play a whole match to the
// victory screen with nobody touching anything.
#include "ScreenDriver.hpp"

#include "core/GameStateManager.hpp"
#include "core/Setting.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Player.hpp"
#include "game/settings/SavedSettings.hpp"
#include "game/victory/VictoryState.hpp"
#include "game/setup/NextMatch.hpp"
#include "gui/Button.hpp"
#include "gui/TextField.hpp"
#include "core/Game.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Birdivane;

namespace
{

std::string buttonText(const std::string& name)
{
    auto button = Quarnel::Game::getInstance().gui.get<bgui::Button>(name);
    return button ? button->getText().toAnsiString() : std::string();
}

// The seats of the running match, seat 1 first ("off" for a seat nobody plays).
SeatChoices seatsPlayed()
{
    SeatChoices seats = peopleSeats(0);
    for (const auto& player : gameplay()->getPlayers())
        seats[static_cast<std::size_t>(player->movement->getPlayerIndex())] = player->seat;
    return seats;
}

const Quarnel::Setting& setting(const std::vector<Quarnel::Setting>& table, const std::string& name)
{
    for (const Quarnel::Setting& entry : table)
        if (entry.name == name)
            return entry;
    throw std::runtime_error("no setting " + name);
}

} // namespace

TEST(ComputerSeats, EachSeatStepsThroughEveryChoiceAndPlayStartsWithThem)
{
    ScreenDriver driver;
    driver.click("startButton");
    EXPECT_EQ(buttonText("seat1"), "Seat 1\nPerson");
    const char* const shown[] = {"CPU Easy", "CPU Normal", "CPU Hard", "Off", "Person"};
    for (const char* label : shown)
    {
        driver.click("seat1");
        EXPECT_EQ(buttonText("seat1"), std::string("Seat 1\n") + label);
    }
    // Seat 1 a person, seat 2 a hard computer, seat 3 off, seat 4 an easy computer.
    for (int press = 0; press < 3; ++press)
        driver.click("seat2");
    for (int press = 0; press < 4; ++press)
        driver.click("seat3");
    driver.click("seat4");
    driver.screenshot("play-panel-seats.png");
    driver.click("playButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    const SeatChoices expected = {SeatChoice::Person, SeatChoice::ComputerHard, SeatChoice::Off,
                                  SeatChoice::ComputerEasy};
    EXPECT_EQ(seatsPlayed(), expected);
    const auto& players = gameplay()->getPlayers();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0]->shownName(), "Player 1");
    for (const auto& player : players)
        EXPECT_EQ(player->score->getLabel(), player->shownName()) << "the score and the start card say the same";
    EXPECT_EQ(players[1]->shownName(), "CPU 2");
    EXPECT_EQ(players[2]->shownName(), "CPU 4");
    EXPECT_EQ(gameplay()->getComputers().size(), 2u);
}

TEST(ComputerSeats, WithEverySeatOffNoMatchStarts)
{
    ScreenDriver driver;
    driver.click("startButton");
    for (const char* seat : {"seat1", "seat2", "seat3", "seat4"})
        for (int press = 0; press < 4; ++press)
            driver.click(seat);
    EXPECT_EQ(seatsOn(Birdivane::NextMatch::getInstance().getSeats()), 0);
    driver.click("playButton");
    EXPECT_TRUE(driver.isCurrent("MenuState")) << "the panel stays, saying why";
    EXPECT_TRUE(driver.isOnScreen("playButton"));
    // The plain count still starts a match of people.
    driver.click("button2");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_EQ(seatsPlayed(), peopleSeats(2));
}

TEST(ComputerSeats, TheSettingsKeepWhoPlaysEachSeat)
{
    ScreenDriver driver;
    const auto table = SavedSettings::table();
    EXPECT_EQ(setting(table, "seat1").current(), "person");
    EXPECT_EQ(setting(table, "seat2").apply("computer-hard"), "");
    EXPECT_EQ(setting(table, "seat3").apply("off"), "");
    EXPECT_EQ(Birdivane::NextMatch::getInstance().getSeats()[1], SeatChoice::ComputerHard);
    EXPECT_EQ(setting(table, "seat2").current(), "computer-hard");
    EXPECT_EQ(setting(table, "seat3").current(), "off");
    for (const char* wrong : {"", "hard", "Computer-Hard", "person "})
        EXPECT_NE(setting(table, "seat4").apply(wrong), "") << "'" << wrong << "' is refused";
    EXPECT_EQ(Birdivane::NextMatch::getInstance().getSeats()[3], SeatChoice::Person) << "a refused value changes nothing";
    // The panel shows what the settings say.
    driver.click("startButton");
    EXPECT_EQ(buttonText("seat2"), "Seat 2\nCPU Hard");
}

// A person plays by the name typed under their seat: on the score plate, the standings and
// the replay, and the settings keep it; a computer keeps its "CPU n" whatever its seat's
// name, and a seat without a name is "Player n".
TEST(ComputerSeats, APersonPlaysByTheNameTypedForTheSeat)
{
    ScreenDriver::playShortMatches();
    ScreenDriver driver;
    driver.click("startButton");
    bgui::Gui& gui = Quarnel::Game::getInstance().gui;
    driver.click("seatName1");
    for (const sf::Uint32 letter : {sf::Uint32('Z'), sf::Uint32('o'), sf::Uint32(0xEB), sf::Uint32('!')})
    {
        sf::Event typed;
        typed.type = sf::Event::TextEntered;
        typed.text.unicode = letter;
        gui.handleEvent(typed);
    }
    auto second = gui.get<bgui::TextField>("seatName2");
    ASSERT_TRUE(second);
    second->setText("Bea");
    driver.click("seat2"); // a computer now
    EXPECT_EQ(NextMatch::getInstance().getNames()[0], "Zo\u00eb!");

    const auto table = SavedSettings::table();
    EXPECT_EQ(setting(table, "seat1.name").current(), "Zo\u00eb!");
    EXPECT_NE(setting(table, "seat3.name").apply("Seventeen letters"), "");
    EXPECT_NE(setting(table, "seat3.name").apply("Tab\there"), "");
    EXPECT_EQ(setting(table, "seat3.name").current(), "") << "a refused name changes nothing";

    driver.click("playButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    const auto& players = gameplay()->getPlayers();
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[0]->shownName(), "Zo\u00eb!");
    EXPECT_EQ(players[0]->score->getLabel(), "Zo\u00eb!");
    EXPECT_EQ(players[1]->shownName(), "CPU 2");
    EXPECT_EQ(players[2]->shownName(), "Player 3");
    driver.playUndrawn(MatchOptions::lengthChoices().front() + 20.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    auto victory =
        std::dynamic_pointer_cast<VictoryState>(Quarnel::GameStateManager::getInstance().getState("VictoryState"));
    const std::string standings = victory->getStandingsText().getString().toAnsiString();
    EXPECT_NE(standings.find("Zo"), std::string::npos) << standings;
    const auto record = NextMatch::getInstance().getLastRecord();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->seats.size(), 4u);
    EXPECT_EQ(record->seats[0].name, "Zo\u00eb!");
    EXPECT_EQ(record->seats[1].name, "CPU 2");
    EXPECT_EQ(record->seats[2].name, "Player 3");
    NextMatch::getInstance().setNames({});
}

// A whole match of four computers, 150 seconds in the game's own frames, from the play
// panel to the victory screen; the standings name the computers, and a rematch has the
// same four seats.
TEST(ComputerSeats, FourComputersPlayAWholeMatchToTheVictoryScreen)
{
    ScreenDriver driver;
    driver.click("startButton");
    for (const char* seat : {"seat1", "seat2", "seat3", "seat4"})
        driver.click(seat);
    driver.click("seat4");
    driver.click("seat4");
    driver.click("playButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    ASSERT_EQ(gameplay()->getComputers().size(), 4u);
    driver.playUndrawn(170.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    auto victory =
        std::dynamic_pointer_cast<VictoryState>(Quarnel::GameStateManager::getInstance().getState("VictoryState"));
    const std::string standings = victory->getStandingsText().getString().toAnsiString();
    for (const char* name : {"CPU 1", "CPU 2", "CPU 3", "CPU 4"})
        EXPECT_NE(standings.find(name), std::string::npos) << name << " in " << standings;
    driver.frame(); // the victory screen lays its lines out in its first update
    driver.screenshot("four-computers-victory.png");
    const SeatChoices chosen = {SeatChoice::ComputerEasy, SeatChoice::ComputerEasy, SeatChoice::ComputerEasy,
                                SeatChoice::ComputerHard};
    driver.click("rematchButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_EQ(seatsPlayed(), chosen);
}
