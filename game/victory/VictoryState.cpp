#include "game/victory/VictoryState.hpp"

#include "game/drivers/AskedMatch.hpp"
#include "game/drivers/LocalDriver.hpp"
#include "game/drivers/OnlineDriver.hpp"
#include "game/drivers/ReplayDriver.hpp"
#include "game/online/OnlineHeader.hpp"
#include "game/online/OnlineMatch.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserDataFolder.hpp"
#include "engine/AssetManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputManager.hpp"
#include "engine/RenderManager.hpp"
#include "game/look/PlayerBadge.hpp"
#include "game/look/ReadingAids.hpp"
#include "game/match/MatchSounds.hpp"
#include "game/panels/BuiltInPanels.hpp"
#include "game/panels/MenuScreenSupport.hpp"
#include "game/replay/ReplayShelf.hpp"
#include "game/setup/NextMatch.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "gui/Button.hpp"
#include "gui/Group.hpp"

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <vector>

namespace Birdivane
{

namespace
{
const std::string victoryFile = "../assets/GUIs/Victory.txt";

// The framed panel of the victory picture (painted for 1920 x 1080), less a margin that
// keeps the text off its rim.
const sf::FloatRect pictureTextArea(390.f, 392.f, 1140.f, 336.f);
constexpr float pictureWidth = 1920.f;
constexpr float pictureHeight = 1080.f;
// Space between the stacked lines, before any shrinking.
constexpr float lineGap = 10.f;
constexpr unsigned standingsCharacterSize = 44;
constexpr unsigned courseWinnersCharacterSize = 34;
// Room before each row of the standings for its player's badge, and between the columns
// and blocks, in character heights.
constexpr float badgeRoom = 1.1f;
constexpr float columnGap = 0.7f;
constexpr float blockGap = 1.5f;

// Where a text goes so that its drawn box, at `scale`, is centred across on `centreX`
// with its top at `top`; gives the drawn height.
float placeText(sf::Text& text, float centreX, float top, float scale)
{
    text.setScale(scale, scale);
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setPosition(centreX - (bounds.left + bounds.width * 0.5f) * scale, top - bounds.top * scale);
    return bounds.height * scale;
}
} // namespace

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
    applyTextStyle(standingsText);
    standingsText.setCharacterSize(ReadingAids::current().scaled(standingsCharacterSize));
    standingsText.setOutlineThickness(3.f);
    applyTextStyle(courseWinnersText);
    courseWinnersText.setCharacterSize(ReadingAids::current().scaled(courseWinnersCharacterSize));
    courseWinnersText.setOutlineThickness(3.f);
    courseWinnersText.setFillColor(sf::Color(0xFF, 0xE0, 0x82));
    titleText.setString(shown(standings.title()));
    subtitleText.setString(shown(standings.subtitle()));
    standingsText.setString(shown(standings.table()));
    cells.clear();
    for (const FinalStandings::Row& row : standings.rows())
    {
        StandingCells line;
        for (auto [text, words] : {std::pair{&line.place, &row.place}, std::pair{&line.name, &row.name},
                                   std::pair{&line.points, &row.points}})
        {
            applyTextStyle(*text);
            text->setCharacterSize(standingsText.getCharacterSize());
            text->setOutlineThickness(3.f);
            text->setString(shown(*words));
        }
        line.player = row.player;
        cells.push_back(line);
    }
    screenCenter = Game::getInstance().getLogicalSize() * 0.5f;

    // A winner is greeted by the fanfare, once; a match nobody scored in gets the menu music.
    if (standings.nobodyScored())
        startMenuSounds();
    else
    {
        loadMenuSounds();
        MatchSounds::startFanfare();
    }

    buildVictoryPanel();
    look.reset();
    ++changes;
    // A pad button still held from the match (a shot being charged as time ran out)
    // must not choose a button here.
    navigation.start();
}

void VictoryState::buildVictoryPanel()
{
    // A file that cannot be read or lacks a button gets plain built-in buttons, and the
    // banner says why; the winners still show.
    std::string fault;
    victoryGroup = panels.loadOrFallBack(victoryFile, PanelStart::Shown, {"rematchButton", "menuButton"},
                                         builtInVictoryButtons(), fault);
    if (fault.empty())
        noticeBanner.clear();
    else
        noticeBanner.setMessage(fault);
    panels.connectButton(victoryFile, "rematchButton", [this] { startRematch(); });
    panels.connectButton(victoryFile, "menuButton", [this] { returnToMenu(); });
    panels.connectButton(victoryFile, "watchButton", [this] { watchAgain(); });
    panels.connectButton(victoryFile, "keepButton", [this] { keepReplay(); });
    // Only a match played to its end here has a record to watch, and only one on the
    // shelf of the latest matches can be kept for good.
    const NextMatch& next = NextMatch::getInstance();
    if (auto watch = Quarnel::Game::getInstance().gui.get("watchButton"))
        watch->setVisible(static_cast<bool>(next.getLastRecord()));
    if (auto keep = Quarnel::Game::getInstance().gui.get("keepButton"))
        keep->setVisible(next.getLastRecord() && isOnLatestShelf(next.getLastRecordFile()));
    // After a replay the rematch is the replay's match, not the menu's: the button says so.
    if (replayRematch && !OnlineMatch::getInstance().get())
        if (auto rematch = std::dynamic_pointer_cast<bgui::Button>(Quarnel::Game::getInstance().gui.get("rematchButton")))
        {
            rematch->setText(shown(tr("Play this match")));
            // Longer than "Rematch" in every language: a smaller size keeps it off the frame.
            constexpr unsigned playThisMatchSize = 36;
            rematch->setTextSize(playThisMatchSize);
        }
}

sf::FloatRect VictoryState::getTextArea() const
{
    // The picture is stretched over the window, so its panel is too.
    const float sx = screenCenter.x * 2.f / pictureWidth;
    const float sy = screenCenter.y * 2.f / pictureHeight;
    return sf::FloatRect(pictureTextArea.left * sx, pictureTextArea.top * sy, pictureTextArea.width * sx,
                         pictureTextArea.height * sy);
}

void VictoryState::update(float deltaTime)
{
    followOnline();
    if (Quarnel::GameStateManager::getInstance().getCurrentState() != this)
        return;
    // Going back always leads to the menu, whatever the widget file holds; a pressed
    // button may have left the screen already.
    const NavigationOutcome outcome = navigation.step(deltaTime, MenuListening::Everything);
    if (outcome == NavigationOutcome::Back)
        returnToMenu();
    if (outcome != NavigationOutcome::Nothing)
        return;

    // Title, winners and subtitle are stacked and centred in the panel; below them the
    // standings' columns, with a tour's course winners beside them rather than under, so the
    // table keeps as much of the panel's height as it can. When the whole is too tall or too
    // wide, all of it shrinks by the same factor.
    std::vector<sf::Text*> lines = {&titleText};
    if (showsWinners())
        lines.push_back(&winnerText);
    lines.push_back(&subtitleText);

    float width = 0.f;
    float height = lineGap * static_cast<float>(lines.size() - 1);
    for (sf::Text* line : lines)
    {
        const sf::FloatRect bounds = line->getLocalBounds();
        width = std::max(width, bounds.width);
        height += bounds.height;
    }
    float nameColumn = 0.f;
    float pointsEnd = 0.f;
    const sf::Vector2f table = cellsSize(nameColumn, pointsEnd);
    const sf::FloatRect winners = courseWinnersText.getLocalBounds();
    const bool withWinners = !courseWinnersText.getString().isEmpty();
    const float gap = blockGap * static_cast<float>(standingsText.getCharacterSize());
    const sf::Vector2f blocks(table.x + (withWinners ? gap + winners.width : 0.f),
                              std::max(table.y, withWinners ? winners.top + winners.height : 0.f));
    if (blocks.y > 0.f)
        height += lineGap * 2.f + blocks.y;
    width = std::max(width, blocks.x);

    const sf::FloatRect area = getTextArea();
    float scale = 1.f;
    if (width > 0.f)
        scale = std::min(scale, area.width / width);
    if (height > 0.f)
        scale = std::min(scale, area.height / height);

    const float centreX = area.left + area.width * 0.5f;
    float top = area.top + (area.height - height * scale) * 0.5f;
    const auto moved = [this](const sf::Text& text, sf::Vector2f was, sf::Vector2f wasScale) {
        // The first steps after entering place the texts; after that they stay put.
        if (text.getPosition() != was || text.getScale() != wasScale)
            ++changes;
    };
    for (sf::Text* line : lines)
    {
        const sf::Vector2f was = line->getPosition();
        const sf::Vector2f wasScale = line->getScale();
        top += placeText(*line, centreX, top, scale) + lineGap * scale;
        moved(*line, was, wasScale);
    }
    top += lineGap * scale;
    const float left = centreX - blocks.x * scale * 0.5f;
    const sf::Vector2f firstWas = cells.empty() ? sf::Vector2f() : cells.front().name.getPosition();
    const sf::Vector2f firstScale = cells.empty() ? sf::Vector2f() : cells.front().name.getScale();
    placeCells(sf::Vector2f(left, top), scale);
    if (!cells.empty())
        moved(cells.front().name, firstWas, firstScale);
    const sf::Vector2f was = courseWinnersText.getPosition();
    const sf::Vector2f wasScale = courseWinnersText.getScale();
    courseWinnersText.setScale(scale, scale);
    courseWinnersText.setPosition(left + (table.x + gap - winners.left) * scale, top);
    moved(courseWinnersText, was, wasScale);
    // The words of the table keep to the same place, for whoever reads them.
    standingsText.setScale(scale, scale);
    standingsText.setPosition(left, top);
}

sf::Vector2f VictoryState::cellsSize(float& nameColumn, float& pointsEnd) const
{
    if (cells.empty())
        return {};
    const float size = static_cast<float>(standingsText.getCharacterSize());
    float place = 0.f;
    float name = 0.f;
    float points = 0.f;
    float below = 0.f; // how far a row's lowest glyph (with its outline) reaches below its top
    for (const StandingCells& row : cells)
    {
        place = std::max(place, row.place.getLocalBounds().left + row.place.getLocalBounds().width);
        name = std::max(name, row.name.getLocalBounds().left + row.name.getLocalBounds().width);
        points = std::max(points, row.points.getLocalBounds().width);
        for (const sf::Text* text : {&row.place, &row.name, &row.points})
            below = std::max(below, text->getLocalBounds().top + text->getLocalBounds().height);
    }
    const float gap = columnGap * size;
    nameColumn = badgeRoom * size + (place > 0.f ? place + gap : 0.f);
    pointsEnd = nameColumn + name + gap + points;
    return {pointsEnd, rowHeight() * static_cast<float>(cells.size() - 1) + below};
}

float VictoryState::rowHeight() const
{
    // A row's outline must not reach into the next one's.
    return standingsText.getFont()->getLineSpacing(standingsText.getCharacterSize()) +
           2.f * standingsText.getOutlineThickness() + 1.f;
}

void VictoryState::placeCells(sf::Vector2f at, float scale)
{
    // Places and names start at their columns' left edges; the points end at one right
    // edge, so the digits stand under each other.
    float nameColumn = 0.f;
    float pointsEnd = 0.f;
    cellsSize(nameColumn, pointsEnd);
    if (cells.empty())
        return;
    const float size = static_cast<float>(standingsText.getCharacterSize());
    const float rows = rowHeight();
    float y = at.y;
    for (StandingCells& row : cells)
    {
        for (sf::Text* text : {&row.place, &row.name, &row.points})
            text->setScale(scale, scale);
        row.place.setPosition(at.x + badgeRoom * size * scale, y);
        row.name.setPosition(at.x + nameColumn * scale, y);
        const sf::FloatRect points = row.points.getLocalBounds();
        row.points.setPosition(at.x + (pointsEnd - points.left - points.width) * scale, y);
        y += rows * scale;
    }
}

void VictoryState::draw()
{
    if (panels.fitChangedTexts())
        ++changes;
    look.drawn(navigation.getCommandCount(), changes);
    Quarnel::RenderManager::getInstance().draw();
    Quarnel::Game& game = Quarnel::Game::getInstance();
    game.gui.draw();
    game.window.draw(titleText);
    if (showsWinners())
        game.window.draw(winnerText);
    game.window.draw(subtitleText);
    for (const StandingCells& row : cells)
    {
        game.window.draw(row.place);
        game.window.draw(row.name);
        game.window.draw(row.points);
    }
    game.window.draw(courseWinnersText);
    drawStandingBadges(game.window);
    noticeBanner.draw(game.window);
}

bool VictoryState::isStill() const
{
    return look.isShown(navigation.getCommandCount(), changes);
}

void VictoryState::exit()
{
    MatchSounds::stopFanfare();
    leaveMenuScreen();
    // The background is not drawn under the next screen.
    Quarnel::RenderManager::getInstance().removeDrawablesOf(victoryObject.get());
}

void VictoryState::drawStandingBadges(sf::RenderTarget& target) const
{
    // One badge before each row of the table, in the row's player's colour and mark, so
    // the standings name players without colour as the match did.
    const sf::Font& font = Quarnel::AssetManager::getInstance().getFont("Luckiest");
    for (const StandingCells& row : cells)
    {
        const float lineHeight = static_cast<float>(row.name.getCharacterSize()) * row.name.getScale().y;
        if (row.player < 0 || lineHeight <= 0.f)
            continue;
        const float radius = lineHeight * 0.42f;
        PlayerBadge badge(row.player, font, radius, sf::Color(245, 236, 208));
        const sf::Vector2f at = row.place.getPosition();
        badge.setCentre(sf::Vector2f(at.x - radius - lineHeight * 0.3f, at.y + lineHeight * 0.62f));
        badge.draw(target);
    }
}

void VictoryState::setWinners(const sf::String& names)
{
    winnerText.setString(shown(names));
}

void VictoryState::setStandings(const FinalStandings& finalStandings)
{
    standings = finalStandings;
}

void VictoryState::setCourseWinners(const std::string& lines)
{
    courseWinnersText.setString(shown(lines.empty() ? std::string() : std::string(tr("Course winners")) + "\n" + lines));
}

void VictoryState::applyTextStyle(sf::Text& text)
{
    text.setFont(Quarnel::AssetManager::getInstance().getFont("Luckiest"));
    text.setFillColor(sf::Color::White);
    text.setOutlineColor(sf::Color::Black);
    text.setOutlineThickness(5.f);
    text.setCharacterSize(ReadingAids::current().scaled(50));
    text.setStyle(sf::Text::Bold);
}

void VictoryState::playClickSound()
{
    playMenuClick();
}

void VictoryState::followOnline()
{
    const std::shared_ptr<OnlineSession> session = OnlineMatch::getInstance().get();
    if (!session)
        return;
    session->poll(0);
    // The host started the rematch: every machine goes to it.
    if (session->getPhase() == OnlineSession::Phase::Playing)
    {
        AskedMatch::getInstance().ask(std::make_unique<OnlineDriver>(session));
        Quarnel::GameStateManager::getInstance().setState("GameplayState");
        return;
    }
    if (session->getPhase() == OnlineSession::Phase::Ended || session->getPhase() == OnlineSession::Phase::Refused)
    {
        const std::string notice = OnlineDriver::endedNotice(session->getReason());
        OnlineMatch::getInstance().drop();
        noticeBanner.setMessage(notice);
        ++changes;
    }
}

void VictoryState::startRematch()
{
    // Online, the host starts the rematch for every machine still in; a joiner waits for it.
    if (const std::shared_ptr<OnlineSession> session = OnlineMatch::getInstance().get())
    {
        if (!session->isHosting())
        {
            noticeBanner.setMessage(tr("Waiting for the host to start the rematch"));
            ++changes;
            return;
        }
        if (!session->start(OnlineHeader::rematchOf(session->getHeader())))
            return;
        AskedMatch::getInstance().ask(std::make_unique<OnlineDriver>(session));
        Quarnel::GameStateManager::getInstance().setState("GameplayState");
        return;
    }
    // After a replay: its course, seats and options, played here; the menu's stay as set.
    if (replayRematch)
    {
        AskedMatch::getInstance().ask(std::make_unique<LocalDriver>(*replayRematch));
        Quarnel::GameStateManager::getInstance().setState("GameplayState");
        return;
    }
    // A tour is played again from its first course.
    NextMatch::getInstance().replayTour();
    AskedMatch::getInstance().ask(std::make_unique<LocalDriver>());
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
}

void VictoryState::watchAgain()
{
    if (const auto record = NextMatch::getInstance().getLastRecord())
    {
        // Leaving it comes back here with the standings shown now: after a tour they are
        // the tour's, which the last course's record alone does not hold.
        auto driver = ReplayDriver::toWatch(record, NextMatch::getInstance().getLastRecordFile());
        driver->leadBackToShownResult();
        AskedMatch::getInstance().ask(std::move(driver));
        Quarnel::GameStateManager::getInstance().setState("GameplayState");
    }
}

void VictoryState::keepReplay()
{
    NextMatch& next = NextMatch::getInstance();
    const std::filesystem::path file = next.getLastRecordFile();
    if (!next.getLastRecord() || !isOnLatestShelf(file))
        return;
    const ReplayShelf shelf(file.parent_path());
    std::string fault;
    if (!shelf.keep(file, fault))
    {
        sf::err() << fault << std::endl;
        noticeBanner.setMessage(fault);
        ++changes;
        return;
    }
    next.setLastRecord(next.getLastRecord(), shelf.keptFolder() / file.filename());
    if (auto keep = std::dynamic_pointer_cast<bgui::Button>(Quarnel::Game::getInstance().gui.get("keepButton")))
        keep->setText(shown(tr("Kept")));
    ++changes;
}

bool VictoryState::isOnLatestShelf(const std::filesystem::path& file)
{
    const std::filesystem::path data = Quarnel::UserDataFolder::find();
    return !file.empty() && !data.empty() && file.parent_path() == ReplayShelf::folderIn(data);
}

void VictoryState::returnToMenu()
{
    // Leaving for the menu leaves an online session too.
    OnlineMatch::getInstance().drop();
    Quarnel::GameStateManager::getInstance().setState("MenuState");
}

} // namespace Birdivane
