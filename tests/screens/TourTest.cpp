// Tours through the real screens: three courses played by computers, the standings card
// between them, the victory screen's total standings and course winners, and a rematch of
// the whole tour; leaving a tour from its card or from a match.
#include "ScreenDriver.hpp"
#include "tests/support/Contrast.hpp"

#include "core/GameStateManager.hpp"
#include "engine/AssetManager.hpp"
#include "game/match/Component_Score.hpp"
#include "game/match/Component_PlayerMovement.hpp"
#include "game/match/Component_Timer.hpp"
#include "game/match/Player.hpp"
#include "game/menu/MenuState.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/setup/TourPlan.hpp"
#include "game/victory/FinalStandings.hpp"
#include "game/victory/TourPodium.hpp"
#include "game/victory/TourStandingsCard.hpp"
#include "game/victory/VictoryState.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace
{

using Birdivane::MatchOptions;
using Birdivane::NextMatch;
using Birdivane::SeatChoice;
using Birdivane::TourOrder;

// A tour of `courses` one-minute courses for three computers and a seat left empty, started
// from the play panel on the first course of the picker.
void startTour(ScreenDriver& driver, int courses, TourOrder order = TourOrder::PickerOrder)
{
    MatchOptions options;
    options.lengthSeconds = 60;
    options.tourCourses = courses;
    options.tourOrder = order;
    NextMatch& next = NextMatch::getInstance();
    next.setOptions(options);
    next.setSeats({SeatChoice::ComputerHard, SeatChoice::ComputerEasy, SeatChoice::Off, SeatChoice::ComputerNormal});
    next.setCourseChoice("grassmap.tmx");
    menu()->getCourses().waitForAll();
    driver.frame();
    driver.click("startButton");
    driver.click("playButton");
}

// The worst contrast of any text on the standings card against the picture and board under
// it, pixel by pixel, with the text it belongs to.
std::pair<double, std::string> worstCardContrast(const Birdivane::Tour& tour)
{
    Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
    const sf::Vector2f size(1920.f, 1080.f);
    sf::RenderTexture canvas;
    EXPECT_TRUE(canvas.create(1920, 1080));
    sf::Sprite picture(assets.getTexture("victoryBackground"));
    picture.setScale(size.x / picture.getLocalBounds().width, size.y / picture.getLocalBounds().height);
    canvas.draw(picture);
    const auto placed = Birdivane::TourStandingsCard::layout(tour, assets.getFont("Luckiest"), size);
    canvas.draw(placed.board);
    canvas.display();
    const sf::Image under = canvas.getTexture().copyToImage();
    std::pair<double, std::string> worst{21.0, ""};
    for (const sf::Text& text : placed.texts)
    {
        const sf::FloatRect box = text.getGlobalBounds();
        for (int y = std::max(0, int(box.top)); y < std::min(1080, int(box.top + box.height)); ++y)
            for (int x = std::max(0, int(box.left)); x < std::min(1920, int(box.left + box.width)); ++x)
            {
                const double ratio = contrastRatio(text.getFillColor(), under.getPixel(x, y));
                if (ratio < worst.first)
                    worst = {ratio, text.getString().toAnsiString()};
            }
    }
    return worst;
}

std::shared_ptr<Birdivane::VictoryState> victory()
{
    return std::dynamic_pointer_cast<Birdivane::VictoryState>(
        Quarnel::GameStateManager::getInstance().getState("VictoryState"));
}

class Tours : public ::testing::Test
{
protected:
    void TearDown() override
    {
        NextMatch::getInstance().setOptions(MatchOptions());
        NextMatch::getInstance().getTour().clear();
    }
};

} // namespace

TEST_F(Tours, ThreeCoursesPlayedByComputersEndOnThePodiumAndARematchPlaysThemAgain)
{
    ScreenDriver driver;
    startTour(driver, 3);
    const Birdivane::Tour& tour = NextMatch::getInstance().getTour();
    ASSERT_TRUE(tour.isOn());
    ASSERT_EQ(tour.courseCount(), 3);
    ASSERT_TRUE(driver.isCurrent("GameplayState"));

    std::vector<std::string> played;
    std::map<int, long long> cardTotals; // by seat: the sum of the course points the cards showed
    for (int course = 1; course <= 3; ++course)
    {
        SCOPED_TRACE("course " + std::to_string(course));
        ASSERT_TRUE(driver.isCurrent("GameplayState"));
        // Each score shows the tour's running total too: the points the cards showed so far.
        driver.frame();
        for (const auto& player : gameplay()->getPlayers())
        {
            if (!player->score || !player->movement)
                continue;
            const std::string shown = player->score->getText().getString().toAnsiString();
            const long long before = cardTotals[player->movement->getPlayerIndex()];
            EXPECT_NE(shown.find("(tour " + std::to_string(before) + ")"), std::string::npos) << shown;
        }
        EXPECT_EQ(tour.courseNumber(), course);
        EXPECT_EQ(Birdivane::NextMatch::getInstance().getCourseFile(), tour.currentFile());
        EXPECT_EQ(gameplay()->getTimer()->getRemainingTime(), 60);
        played.push_back(Birdivane::NextMatch::getInstance().getCourseFile());
        driver.playUndrawn(75.f);
        ASSERT_EQ(static_cast<int>(tour.getResults().size()), course);
        if (course == 3)
            break;
        ASSERT_TRUE(driver.isCurrent("TourCardState"));
        EXPECT_TRUE(isOnScreen("nextCourseButton"));
        EXPECT_TRUE(isOnScreen("leaveTourButton"));
        // The card ranks by the running total and shows what this course added.
        const auto rows = Birdivane::TourStandingsCard::rows(tour);
        ASSERT_EQ(rows.size(), 3u);
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_GE(rows[i - 1].total, rows[i].total);
        long long added = 0;
        for (const auto& row : rows)
        {
            added += row.course;
            cardTotals[row.seat] += row.course;
        }
        EXPECT_GT(added, 0) << "the computers scored on this course";
        // Every text reads against what is behind it, whatever the player's colour.
        const auto [contrast, text] = worstCardContrast(tour);
        EXPECT_GE(contrast, 4.5) << text;
        if (course == 1)
            driver.screenshot("tour-card.png");
        driver.click("nextCourseButton");
    }
    EXPECT_EQ(played, (std::vector<std::string>{"grassmap.tmx", "courses/seaside.tmx", "courses/town.tmx"}))
        << "the picker's order from the chosen course";

    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    // The podium: the total standings, and each course's winner.
    const std::vector<Birdivane::Tour::Score> totals = tour.totals();
    float best = 0.f;
    std::string leader;
    for (const auto& total : totals)
        if (total.points > best)
        {
            best = total.points;
            leader = total.name;
        }
    driver.frame();
    driver.screenshot("tour-victory.png");
    const std::string table = victory()->getStandingsText().getString().toAnsiString();
    EXPECT_EQ(table.rfind("1st", 0), 0u) << table;
    EXPECT_NE(table.find(leader + "   " + std::to_string(static_cast<long long>(best)) + " points"), std::string::npos)
        << table;
    const std::string winners = victory()->getCourseWinnersText().getString().toAnsiString();
    for (const auto& result : tour.getResults())
        EXPECT_NE(winners.find(result.course + ": "), std::string::npos) << winners;

    // Watching the last course again and leaving it comes back to the tour's result, not to
    // that course's own.
    const std::string winnerLine = victory()->getWinnerText().getString().toAnsiString();
    driver.click("watchButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    for (int frame = 0; frame < 30; ++frame)
        driver.frame();
    driver.tapKeyBetweenFrames(sf::Keyboard::Escape);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    driver.frame();
    EXPECT_EQ(victory()->getStandingsText().getString().toAnsiString(), table);
    EXPECT_EQ(victory()->getWinnerText().getString().toAnsiString(), winnerLine);
    EXPECT_EQ(victory()->getCourseWinnersText().getString().toAnsiString(), winners);

    driver.click("rematchButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    EXPECT_EQ(tour.courseNumber(), 1) << "a rematch plays the whole tour again";
    EXPECT_TRUE(tour.getResults().empty());
    EXPECT_EQ(Birdivane::NextMatch::getInstance().getCourseFile(), played.front());
}

TEST_F(Tours, LeavingFromTheCardOrFromAMatchEndsTheTourAndTheNextPlayIsASingleMatch)
{
    ScreenDriver driver;
    startTour(driver, 3);
    driver.playUndrawn(75.f);
    ASSERT_TRUE(driver.isCurrent("TourCardState"));
    driver.click("leaveTourButton");
    ASSERT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_FALSE(NextMatch::getInstance().getTour().isOn());

    startTour(driver, 5);
    ASSERT_TRUE(NextMatch::getInstance().getTour().isOn());
    driver.tapKeyBetweenFrames(sf::Keyboard::Escape);
    ASSERT_TRUE(driver.isCurrent("MenuState"));
    EXPECT_FALSE(NextMatch::getInstance().getTour().isOn());

    MatchOptions single;
    single.lengthSeconds = 60;
    NextMatch::getInstance().setOptions(single);
    driver.click("startButton");
    driver.click("playButton");
    driver.playUndrawn(75.f);
    EXPECT_TRUE(driver.isCurrent("VictoryState")) << "a single match ends on the victory screen";
    EXPECT_TRUE(victory()->getCourseWinnersText().getString().isEmpty());
}

// The plan of a tour's courses: picker order comes round from the chosen card; at random
// every course comes once before any comes again, never twice in a row.
TEST(TourPlan, PickerOrderComesRoundAndRandomRepeatsNothingTooSoon)
{
    const std::vector<std::string> playable = {"a", "b", "c", "d"};
    std::mt19937 random(7);
    EXPECT_EQ(Birdivane::planTour(playable, "c", 5, TourOrder::PickerOrder, random),
              (std::vector<std::string>{"c", "d", "a", "b", "c"}));
    EXPECT_EQ(Birdivane::planTour({"a"}, "a", 3, TourOrder::Random, random),
              (std::vector<std::string>{"a", "a", "a"}))
        << "one course is all there is";
    EXPECT_EQ(Birdivane::planTour({"a", "b"}, "a", 5, TourOrder::PickerOrder, random),
              (std::vector<std::string>{"a", "b", "a", "b", "a"}));
    for (int draw = 0; draw < 50; ++draw)
    {
        const auto tour = Birdivane::planTour(playable, "b", 5, TourOrder::Random, random);
        ASSERT_EQ(tour.size(), 5u);
        EXPECT_EQ(tour.front(), "b");
        EXPECT_EQ(std::set<std::string>(tour.begin(), tour.begin() + 4).size(), 4u) << "each once first";
        for (std::size_t i = 1; i < tour.size(); ++i)
            EXPECT_NE(tour[i], tour[i - 1]);
    }
}

// The running total: a course played again after a restart replaces its first result,
// totals add each seat's points over the courses, and the last course does not advance.
TEST(TourRecord, ACourseCountsOnceAndTheTotalsAddUpBySeat)
{
    Birdivane::Tour tour;
    tour.start({"a.tmx", "b.tmx", "c.tmx"}, {"Alpha", "", "Gamma"});
    EXPECT_EQ(tour.nextName(), "b.tmx") << "a course without a name goes by its file";
    tour.record({{0, "Player 1", 10.5f}, {2, "CPU 3", 3.f}});
    tour.record({{0, "Player 1", 4.f}, {2, "CPU 3", 8.f}}); // restarted and played out again
    ASSERT_EQ(tour.getResults().size(), 1u);
    EXPECT_EQ(tour.getResults().front().course, "Alpha");
    ASSERT_TRUE(tour.advance());
    tour.record({{0, "Player 1", 20.f}, {2, "CPU 3", 1.f}});
    ASSERT_TRUE(tour.advance());
    EXPECT_TRUE(tour.isLastCourse());
    EXPECT_FALSE(tour.advance());
    tour.record({{0, "Player 1", 0.f}, {2, "CPU 3", 30.f}});
    EXPECT_EQ(tour.pointsBefore(0), 24) << "the whole points of the courses before the last";
    EXPECT_EQ(tour.pointsBefore(2), 9);
    EXPECT_EQ(tour.pointsBefore(1), 0) << "a seat that never played";
    const auto totals = tour.totals();
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_FLOAT_EQ(totals[0].points, 24.f);
    EXPECT_FLOAT_EQ(totals[1].points, 39.f);
    const auto rows = Birdivane::TourStandingsCard::rows(tour);
    EXPECT_EQ(rows.front().name, "CPU 3");
    EXPECT_EQ(rows.front().course, 30);
    EXPECT_EQ(rows.front().total, 39);
    EXPECT_EQ(Birdivane::TourPodium::courseWinners(tour), "Alpha: CPU 3\nb.tmx: Player 1\nGamma: CPU 3");
    tour.restart();
    EXPECT_EQ(tour.courseNumber(), 1);
    EXPECT_TRUE(tour.getResults().empty());
}

// A tour's total is the sum of the course points its cards showed, fractions of a point
// left on each course included (these are the points of tours whose totals once came out
// one or two above the sums shown).
TEST(TourRecord, TheTotalIsTheSumOfTheCoursePointsTheCardsShow)
{
    const std::vector<std::vector<float>> tours = {
        {133.6f, 462.7f}, {133.9f, 462.9f, 262.5f}, {0.f, 217.7f, 207.6f}, {97.5f, 250.8f}, {11.9f, 91.9f, 2.9f}};
    for (const std::vector<float>& points : tours)
    {
        Birdivane::Tour tour;
        tour.start(std::vector<std::string>(points.size(), "c.tmx"), {});
        long long shownSum = 0;
        for (const float coursePoints : points)
        {
            tour.record({{0, "Player 1", coursePoints}, {1, "CPU 2", 0.5f}});
            const auto rows = Birdivane::TourStandingsCard::rows(tour);
            ASSERT_EQ(rows.front().seat, 0);
            shownSum += rows.front().course;
            EXPECT_EQ(rows.front().total, shownSum) << "after a course of " << coursePoints;
            tour.advance();
        }
        ASSERT_EQ(tour.totals().size(), 2u);
        EXPECT_EQ(Birdivane::FinalStandings::wholePoints(tour.totals()[0].points), shownSum);
        EXPECT_EQ(Birdivane::FinalStandings::wholePoints(tour.totals()[1].points), 0) << "half a point on each course";
    }
}

// Five courses' winners take three lines, two courses to a line.
TEST(TourRecord, FiveCoursesWinnersShareLines)
{
    Birdivane::Tour tour;
    tour.start({"a", "b", "c", "d", "e"}, {"A", "B", "C", "D", "E"});
    for (int course = 0; course < 5; ++course)
    {
        tour.record({{0, "P1", course == 2 ? 0.f : 5.f}, {1, "P2", course == 2 ? 0.f : 5.f}});
        tour.advance();
    }
    EXPECT_EQ(Birdivane::TourPodium::courseWinners(tour),
              "A: P1 and P2     B: P1 and P2\nC: nobody scored     D: P1 and P2\nE: P1 and P2");
}
