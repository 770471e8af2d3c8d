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
constexpr unsigned standingsCharacterSize = 30;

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
    courseWinnersText.setCharacterSize(standingsCharacterSize);
    courseWinnersText.setOutlineThickness(3.f);
    courseWinnersText.setFillColor(sf::Color(0xFF, 0xE0, 0x82));
    titleText.setString(shown(standings.title()));
    subtitleText.setString(shown(standings.subtitle()));
    standingsText.setString(shown(standings.table()));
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
            rematch->setText(shown(tr("Play this match")));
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

    // Title, winners, subtitle and the table are stacked and centred in the panel; when
    // the stack is too tall or a line too wide, all of it shrinks by the same factor.
    std::vector<sf::Text*> lines = {&titleText};
    if (showsWinners())
        lines.push_back(&winnerText);
    lines.push_back(&subtitleText);
    if (!standingsText.getString().isEmpty())
        lines.push_back(&standingsText);
    if (!courseWinnersText.getString().isEmpty())
        lines.push_back(&courseWinnersText);

    float width = 0.f;
    float height = lineGap * static_cast<float>(lines.size() - 1);
    for (sf::Text* line : lines)
    {
        const sf::FloatRect bounds = line->getLocalBounds();
        width = std::max(width, bounds.width);
        height += bounds.height;
    }
    const sf::FloatRect area = getTextArea();
    float scale = 1.f;
    if (width > 0.f)
        scale = std::min(scale, area.width / width);
    if (height > 0.f)
        scale = std::min(scale, area.height / height);

    const float centreX = area.left + area.width * 0.5f;
    float top = area.top + (area.height - height * scale) * 0.5f;
    for (sf::Text* line : lines)
    {
        const sf::Vector2f was = line->getPosition();
        const sf::Vector2f wasScale = line->getScale();
        top += placeText(*line, centreX, top, scale) + lineGap * scale;
        // The first steps after entering place the texts; after that they stay put.
        if (line->getPosition() != was || line->getScale() != wasScale)
            ++changes;
    }
}

void VictoryState::draw()
{
    look.drawn(navigation.getCommandCount(), changes);
    Quarnel::RenderManager::getInstance().draw();
    Quarnel::Game& game = Quarnel::Game::getInstance();
    game.gui.draw();
    game.window.draw(titleText);
    if (showsWinners())
        game.window.draw(winnerText);
    game.window.draw(subtitleText);
    game.window.draw(standingsText);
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
    // One badge before each line of the table, in the line's player's colour and mark, so
    // the standings name players without colour as the match did.
    const sf::String& table = standingsText.getString();
    const std::vector<StandingEntry>& entries = standings.getEntries();
    std::size_t lineStart = 0;
    const float scale = standingsText.getScale().y;
    const float lineHeight = static_cast<float>(standingsText.getCharacterSize()) * scale;
    const sf::Font& font = Quarnel::AssetManager::getInstance().getFont("Luckiest");
    for (const StandingEntry& entry : entries)
    {
        if (lineStart >= table.getSize())
            break;
        if (entry.player >= 0 && lineHeight > 0.f)
        {
            const float radius = lineHeight * 0.42f;
            PlayerBadge badge(entry.player, font, radius, sf::Color(245, 236, 208));
            const sf::Vector2f at = standingsText.findCharacterPos(lineStart);
            badge.setCentre(sf::Vector2f(at.x - radius - lineHeight * 0.4f, at.y + lineHeight * 0.62f));
            badge.draw(target);
        }
        const std::size_t end = table.find("\n", lineStart);
        if (end == sf::String::InvalidPos)
            break;
        lineStart = end + 1;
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
