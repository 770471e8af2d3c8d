// The victory screen's words for each way a match can end, and its text kept inside the
// framed panel of its picture whatever the number of players and ties.
#include "ScreenDriver.hpp"

#include "core/GameStateManager.hpp"
#include "game/victory/FinalStandings.hpp"
#include "game/victory/VictoryState.hpp"

#include <gtest/gtest.h>

namespace
{

using Birdivane::FinalStandings;
using Birdivane::VictoryState;

struct EndingCase
{
    const char* what;
    std::vector<FinalStandings::Score> scores;
    const char* winners; // as the playing screen hands them over
    const char* title;
    const char* subtitle;
    const char* table;
    bool showsWinners;
};

void PrintTo(const EndingCase& c, std::ostream* out)
{
    *out << c.what;
}

const EndingCase endings[] = {
    {"clear win",
     {{"player1", 3.9f}, {"player2", 42.5f}, {"player3", 0.f}, {"player4", 17.f}},
     "player2",
     "Congratulations",
     "You are the Birdivane!",
     "1st   player2   42 points\n2nd   player4   17 points\n3rd   player1   3 points\n4th   player3   0 points",
     true},
    {"two-way tie for first",
     {{"player1", 12.3f}, {"player2", 4.f}, {"player3", 12.9f}},
     "player1\nplayer3",
     "Congratulations",
     "A tie! You share the Birdivane!",
     "1st (tie)   player1   12 points\n1st (tie)   player3   12 points\n3rd   player2   4 points",
     true},
    {"four-way tie with points",
     {{"player1", 7.f}, {"player2", 7.f}, {"player3", 7.f}, {"player4", 7.f}},
     "player1\nplayer2\nplayer3\nplayer4",
     "Congratulations",
     "A tie! You share the Birdivane!",
     "1st (tie)   player1   7 points\n1st (tie)   player2   7 points\n1st (tie)   player3   7 points\n"
     "1st (tie)   player4   7 points",
     true},
    {"nobody scored in four",
     {{"player1", 0.f}, {"player2", 0.9f}, {"player3", 0.f}, {"player4", 0.f}},
     "player1\nplayer2\nplayer3\nplayer4",
     "Nobody scored",
     "No Birdivane this time - try a rematch!",
     "player1   0 points\nplayer2   0 points\nplayer3   0 points\nplayer4   0 points",
     false},
    {"a tie below the winner, one point",
     {{"player1", 1.f}, {"player2", 0.f}, {"player3", 0.f}},
     "player1",
     "Congratulations",
     "You are the Birdivane!",
     "1st   player1   1 point\n2nd (tie)   player2   0 points\n2nd (tie)   player3   0 points",
     true},
    {"alone and without a point", {{"player1", 0.f}}, "player1", "Nobody scored",
     "No Birdivane this time - try a rematch!", "player1   0 points", false},
};

class VictoryEndings : public ::testing::TestWithParam<EndingCase>
{
};

// Within the area, give or take a rounding of the floats that place a text on its edge.
bool inside(const sf::FloatRect& box, const sf::FloatRect& area)
{
    constexpr float rounding = 0.01f;
    return box.left >= area.left - rounding && box.top >= area.top - rounding &&
           box.left + box.width <= area.left + area.width + rounding &&
           box.top + box.height <= area.top + area.height + rounding;
}

} // namespace

TEST_P(VictoryEndings, NameTheEndingAndFitInsideThePanel)
{
    const EndingCase& c = GetParam();
    EXPECT_EQ(FinalStandings(c.scores).winnerNames(), c.winners) << "the winners are the first place";
    ScreenDriver driver;
    auto victory = std::dynamic_pointer_cast<VictoryState>(
        Quarnel::GameStateManager::getInstance().getState("VictoryState"));
    victory->setWinners(c.winners);
    victory->setStandings(FinalStandings(c.scores));
    Quarnel::GameStateManager::getInstance().setState("VictoryState");
    driver.step(1.f / 60.f);

    EXPECT_EQ(victory->getTitleText().getString().toAnsiString(), c.title);
    EXPECT_EQ(victory->getSubtitleText().getString().toAnsiString(), c.subtitle);
    EXPECT_EQ(victory->getStandingsText().getString().toAnsiString(), c.table);
    EXPECT_EQ(victory->showsWinners(), c.showsWinners);

    const sf::FloatRect area = victory->getTextArea();
    std::vector<const sf::Text*> drawn = {&victory->getTitleText(), &victory->getSubtitleText()};
    if (c.showsWinners)
        drawn.push_back(&victory->getWinnerText());
    for (const auto& row : victory->getStandingCells())
        drawn.insert(drawn.end(), {&row.place, &row.name, &row.points});
    for (const sf::Text* text : drawn)
        EXPECT_TRUE(inside(text->getGlobalBounds(), area)) << text->getString().toAnsiString();
    // Lines are stacked top to bottom without overlapping.
    const float titleBottom = victory->getTitleText().getGlobalBounds().top + victory->getTitleText().getGlobalBounds().height;
    EXPECT_LE(titleBottom, victory->getSubtitleText().getGlobalBounds().top);
    ASSERT_FALSE(victory->getStandingCells().empty());
    EXPECT_LE(victory->getSubtitleText().getGlobalBounds().top + victory->getSubtitleText().getGlobalBounds().height,
              victory->getStandingCells().front().name.getGlobalBounds().top);
}

// A tour's four players and three course winners: the standings stand in columns (names
// start at one edge, points end at one edge, rows do not overlap), the course winners beside
// them, and the table is as large as the panel allows: the whole fills the panel's height or
// width, or is at its full size.
TEST(VictoryScreen, ATourStandsInAlignedColumnsAsLargeAsThePanelAllows)
{
    ScreenDriver driver;
    auto victory = std::dynamic_pointer_cast<VictoryState>(
        Quarnel::GameStateManager::getInstance().getState("VictoryState"));
    const FinalStandings standings({{"Player 1", 133.f, 0}, {"CPU 2", 1462.f, 1}, {"Player 3", 7.f, 2}, {"CPU 4", 262.f, 3}});
    victory->setWinners(standings.winnerNames());
    victory->setStandings(standings);
    victory->setCourseWinners("Birdie Meadow: CPU 2\nGull Point Links: CPU 4\nOld Town Square: CPU 2");
    Quarnel::GameStateManager::getInstance().setState("VictoryState");
    driver.step(1.f / 60.f);
    driver.frame();
    driver.screenshot("victory-tour-columns.png");

    const auto& cells = victory->getStandingCells();
    ASSERT_EQ(cells.size(), 4u);
    const sf::FloatRect area = victory->getTextArea();
    float bottom = 0.f;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        SCOPED_TRACE(cells[i].name.getString().toAnsiString());
        const sf::FloatRect name = cells[i].name.getGlobalBounds();
        const sf::FloatRect points = cells[i].points.getGlobalBounds();
        const sf::FloatRect first = cells[0].points.getGlobalBounds();
        EXPECT_NEAR(cells[i].name.getPosition().x, cells[0].name.getPosition().x, 0.5f);
        EXPECT_NEAR(points.left + points.width, first.left + first.width, 1.f);
        EXPECT_LT(cells[i].place.getGlobalBounds().left + cells[i].place.getGlobalBounds().width, name.left);
        EXPECT_LT(name.left + name.width, points.left);
        EXPECT_GE(std::min(name.top, points.top), bottom) << "rows do not overlap";
        bottom = std::max(name.top + name.height, points.top + points.height);
        EXPECT_TRUE(inside(points, area));
    }
    const sf::FloatRect winners = victory->getCourseWinnersText().getGlobalBounds();
    EXPECT_TRUE(inside(winners, area));
    EXPECT_GT(winners.left, cells[0].points.getGlobalBounds().left + cells[0].points.getGlobalBounds().width)
        << "the course winners stand beside the table";
    // As large as the panel allows: the whole touches the panel's top and bottom or its sides,
    // unless it is at its full size.
    const float scale = cells[0].name.getScale().y;
    const float top = victory->getTitleText().getGlobalBounds().top;
    const float tall = std::max(bottom, winners.top + winners.height) - top;
    EXPECT_TRUE(scale >= 0.999f || tall >= area.height * 0.9f) << "scale " << scale << ", " << tall << " of " << area.height;
    EXPECT_GE(cells[0].name.getCharacterSize() * scale, area.height * 0.07f) << "rows readable at this size";
}

// Each line of the standings keeps its player's seat, so the screen can put the player's
// badge (colour and number) before it, in the order of the table.
TEST(VictoryScreen, EachStandingKeepsItsPlayersSeatForItsBadge)
{
    const FinalStandings standings({{"Player 1", 3.f, 0}, {"CPU 2", 42.f, 1}, {"Player 4", 17.f, 3}});
    std::vector<int> seats;
    for (const auto& entry : standings.getEntries())
        seats.push_back(entry.player);
    EXPECT_EQ(seats, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(FinalStandings({{"player1", 1.f}}).getEntries().front().player, -1) << "a seat unknown stays unknown";
}

INSTANTIATE_TEST_SUITE_P(VictoryScreen, VictoryEndings, ::testing::ValuesIn(endings),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return caseName(info.param.what); });
