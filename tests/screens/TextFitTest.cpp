// Every text the game puts in a frame stays inside it, clear of its rim: each label and
// button of every menu panel as the game fills them (the seats with each choice and a
// handicap, the course cards, the match options), the start card's lines on its board,
// the pause panel, and the victory screen's lines in their area; in English, German and
// Spanish at every text size. Measured from the laid-out texts, nothing is drawn.
#include "ScreenDriver.hpp"

#include "core/Game.hpp"
#include "engine/AssetManager.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/match/Player.hpp"
#include "game/playing/GameplayState.hpp"
#include "game/playing/MatchOverlay.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/victory/VictoryState.hpp"
#include "game/words/Language.hpp"
#include "gui/Button.hpp"
#include "gui/Container.hpp"
#include "gui/Label.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace Birdivane;

namespace
{

// The least room a text keeps from its frame's inner edge on either side.
constexpr float clear = 1.f;

struct FitCase
{
    LanguageChoice language;
    const char* name;
    TextSize size;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.name;
}

bool shown(const bgui::Widget& widget)
{
    for (const bgui::Widget* at = &widget; at; at = at->getParent())
        if (!at->isVisible())
            return false;
    return true;
}

std::string utf8(const sf::String& text)
{
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

// A label's or button's text that leaves or touches the room inside its frame.
template <class Framed>
void checkText(const Framed& widget, const std::string& where, std::vector<std::string>& faults)
{
    const std::string text = utf8(widget.getText());
    const unsigned size = widget.getTextSize();
    if (text.empty() || size == 0)
        return;
    const sf::Vector2f room = widget.getTextRoom();
    const sf::Vector2f needs = widget.measureText(size);
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    // A line's letters are about the character size tall; each line after it adds the
    // font's whole line spacing.
    const float height = static_cast<float>(size) + needs.y / lines * (lines - 1.f);
    if (needs.x + 2.f * clear > room.x || height > room.y)
    {
        std::ostringstream fault;
        fault << where << " " << widget.getName() << " \"" << text << "\" at " << size << " needs " << needs.x << " x "
              << height << " in " << room.x << " x " << room.y;
        faults.push_back(fault.str());
    }
}

// Every shown label and button below `container`.
void checkPanel(const bgui::Container& container, const std::string& where, std::vector<std::string>& faults)
{
    for (const auto& widget : container.getWidgets())
    {
        if (!shown(*widget))
            continue;
        if (const auto* label = dynamic_cast<const bgui::Label*>(widget.get()))
            checkText(*label, where, faults);
        else if (const auto* button = dynamic_cast<const bgui::Button*>(widget.get()))
            checkText(*button, where, faults);
        if (const auto* inner = dynamic_cast<const bgui::Container*>(widget.get()))
            checkPanel(*inner, where, faults);
    }
}

void checkScreen(const std::string& where, std::vector<std::string>& faults)
{
    checkPanel(*Quarnel::Game::getInstance().gui.getContainer(), where, faults);
}

// A drawn line that is not wholly inside `frame`, `inset` in from its edges.
void checkLine(const sf::Text& line, const sf::FloatRect& frame, float inset, const std::string& where,
               std::vector<std::string>& faults)
{
    if (line.getString().isEmpty())
        return;
    const sf::FloatRect bounds = line.getGlobalBounds();
    const sf::FloatRect inside(frame.left + inset, frame.top + inset, frame.width - 2.f * inset,
                               frame.height - 2.f * inset);
    if (bounds.left < inside.left || bounds.top < inside.top || bounds.left + bounds.width > inside.left + inside.width ||
        bounds.top + bounds.height > inside.top + inside.height)
    {
        std::ostringstream fault;
        fault << where << " \"" << utf8(line.getString()) << "\" spans " << bounds.left << ".."
              << bounds.left + bounds.width << " x " << bounds.top << ".." << bounds.top + bounds.height << ", inside "
              << inside.left << ".." << inside.left + inside.width << " x " << inside.top << ".."
              << inside.top + inside.height;
        faults.push_back(fault.str());
    }
}

class TextFit : public ::testing::TestWithParam<FitCase>
{
protected:
    void TearDown() override
    {
        Language::choose(LanguageChoice::English);
        ReadingAids::current().textSize = TextSize::Normal;
        NextMatch::getInstance().setNames({});
    }
};

TEST_P(TextFit, EveryTextStaysClearOfItsFrame)
{
    Language::choose(GetParam().language);
    ReadingAids::current().textSize = GetParam().size;
    ScreenDriver::playShortMatches();
    // Long names and handicaps in every seat, as a group may set them.
    MatchOptions options = NextMatch::getInstance().getOptions();
    options.powerPercent = {80, 120, 90, 110};
    NextMatch::getInstance().setOptions(options);
    NextMatch::getInstance().setNames({"Maximilianewsky", "", "WWWWWWWWWWWWWWWW", ""});
    ScreenDriver driver;
    std::vector<std::string> faults;

    checkScreen("main menu", faults);
    const struct
    {
        const char* open;
        const char* back;
    } panels[] = {{"optionsButton", "returnButton"},   {"controlsButton", "return"},
                  {"creditsButton", "returnButton2"},  {"howToPlayButton", "howToPlayBack"},
                  {"replaysButton", "returnButton3"}};
    for (const auto& panel : panels)
    {
        driver.click(panel.open);
        checkScreen(panel.open, faults);
        driver.click(panel.back);
    }
    driver.click("startButton");
    // Every seat through each of its choices, the play panel checked at each.
    for (int choice = 0; choice < 5; ++choice)
    {
        checkScreen("play panel, seats at choice " + std::to_string(choice), faults);
        for (const char* seat : {"seat1", "seat2", "seat3", "seat4"})
            driver.click(seat);
    }
    driver.click("matchOptionsButton");
    checkScreen("match options", faults);
    driver.click("matchOptionsBack");
    driver.click("joinOnlineButton");
    checkScreen("join online", faults);
    driver.click("joinBackButton");

    // Two people with keys and two computers.
    driver.click("seat3");
    driver.click("seat3");
    driver.click("seat4");
    driver.click("seat4");
    driver.click("seat4");
    driver.click("playButton");
    ASSERT_TRUE(driver.isCurrent("GameplayState"));
    auto gameplay = std::dynamic_pointer_cast<GameplayState>(
        Quarnel::GameStateManager::getInstance().getState("GameplayState"));
    const sf::Vector2f view(Quarnel::Game::getInstance().getLogicalSize());
    const StartCard card = MatchOverlay::layOutStartCard(
        view * 0.5f, view.x, gameplay->getPlayers(), gameplay->getDriver()->startCard(),
        Quarnel::AssetManager::getInstance().getFont("Luckiest"));
    EXPECT_GE(card.board.left, 0.f);
    EXPECT_LE(card.board.left + card.board.width, view.x);
    for (const sf::Text& line : card.texts)
        checkLine(line, card.board, clear, "start card", faults);

    while (!gameplay->getPhases().isRunning())
        driver.step(1.f / 30.f);
    driver.tapKey(sf::Keyboard::P);
    checkScreen("pause panel", faults);
    driver.tapKey(sf::Keyboard::P);

    driver.playUndrawn(MatchOptions::lengthChoices().front() + 20.f);
    ASSERT_TRUE(driver.isCurrent("VictoryState"));
    driver.step(1.f / 30.f);
    auto victory =
        std::dynamic_pointer_cast<VictoryState>(Quarnel::GameStateManager::getInstance().getState("VictoryState"));
    checkScreen("victory", faults);
    for (const sf::Text* line : {&victory->getTitleText(), &victory->getWinnerText(), &victory->getSubtitleText(),
                                 &victory->getStandingsText(), &victory->getCourseWinnersText()})
        checkLine(*line, victory->getTextArea(), 0.f, "victory", faults);

    // The replay of that match, as its row on the Replays panel.
    driver.click("menuButton");
    driver.click("replaysButton");
    checkScreen("replays with a row", faults);

    std::string all;
    for (const std::string& fault : faults)
        all += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts leave or touch their frames:" << all;
}

const FitCase fitCases[] = {
    {LanguageChoice::English, "EnglishAtNormal", TextSize::Normal},
    {LanguageChoice::English, "EnglishAtLarge", TextSize::Large},
    {LanguageChoice::English, "EnglishAtLarger", TextSize::Larger},
    {LanguageChoice::German, "GermanAtNormal", TextSize::Normal},
    {LanguageChoice::German, "GermanAtLarge", TextSize::Large},
    {LanguageChoice::German, "GermanAtLarger", TextSize::Larger},
    {LanguageChoice::Spanish, "SpanishAtNormal", TextSize::Normal},
    {LanguageChoice::Spanish, "SpanishAtLarge", TextSize::Large},
    {LanguageChoice::Spanish, "SpanishAtLarger", TextSize::Larger},
};

INSTANTIATE_TEST_SUITE_P(, TextFit, ::testing::ValuesIn(fitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
