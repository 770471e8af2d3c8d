/*
 * Reads a shelf of recorded matches into a list, shows it a page at a time on a fixed set of row
 * buttons, and turns presses into watching or keeping a match. The widgets and handlers come from
 * build, so it has to run first. Refreshing fills the entries and returns to the first page;
 * turning a page or keeping a match changes the page number or an entry, and showPage then brings
 * the widgets into step. Buttons know only their row, so each press works out its entry from the
 * current page.
 */
#include "game/menu/ReplaysPanel.hpp"

#include "core/Game.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserDataFolder.hpp"
#include "game/drivers/AskedMatch.hpp"
#include "game/drivers/ReplayDriver.hpp"
#include "game/panels/PanelLoader.hpp"
#include "game/replay/ReplayFile.hpp"
#include "game/replay/ReplayShelf.hpp"
#include "game/setup/PlayerName.hpp"
#include "game/words/ShownText.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "gui/Button.hpp"
#include "gui/Group.hpp"

#include <ctime>

namespace Birdivane
{

const std::string ReplaysPanel::widgetFile = "../assets/GUIs/Replays.txt";

namespace
{

// Room kept clear between a row's text and the plank's rim.
constexpr float rowMargin = 24.f;

// Rows count from 0 in the widget file too: the top row is "replayRow0" and its button "keepRow0".
std::string rowName(std::size_t row)
{
    return "replayRow" + std::to_string(row);
}

std::string keepName(std::size_t row)
{
    return "keepRow" + std::to_string(row);
}

std::shared_ptr<bgui::Widget> widget(const std::string& name)
{
    return Quarnel::Game::getInstance().gui.get(name);
}

} // namespace

void ReplaysPanel::build(PanelLoader& panels, Handlers newHandlers)
{
    handlers = std::move(newHandlers);
    group = panels.load(widgetFile, PanelStart::Hidden);
    // The load brings widgets with the file's own text sizes, so sizes noted from earlier ones are
    // forgotten and showPage notes them again.
    rowTextSizes = {};
    for (std::size_t row = 0; row < rowsPerPage; ++row)
    {
        panels.connectButton(widgetFile, rowName(row), [this, row] { pressRow(row); });
        panels.connectButton(widgetFile, keepName(row), [this, row] { keepRow(row); });
    }
    // The list runs newest first, so earlier matches lie on higher page numbers.
    panels.connectButton(widgetFile, "earlierButton", [this] { turnPage(1); });
    panels.connectButton(widgetFile, "laterButton", [this] { turnPage(-1); });
    panels.connectButton(widgetFile, "returnButton3", handlers.back);
}

std::string ReplaysPanel::rowText(const MatchRecord& record, bool kept, const std::string& courseName)
{
    const std::time_t when = static_cast<std::time_t>(record.playedAt);
    std::tm local{};
    char date[32] = "";
    if (::localtime_r(&when, &local))
        std::strftime(date, sizeof date, tr("%b %d %H:%M"), &local);
    // The mark of a kept match is "Kept", a word of its own beside the "Keep" button.
    const std::string part = "  \u00b7  ";
    // Without a shown name the file's name stands in, less its folder and ending:
    // "courses/hill.txt" gives "hill".
    const std::string course =
        courseName.empty() ? std::filesystem::path(record.course).stem().string() : courseName;
    std::string text = std::string(kept ? tr("Kept") + part : "") + date + part + ShownText::oneLine(course, 40) + part;
    std::string scores;
    // Seats that were off are skipped, but the index still counts them, so PlayerName::shown gets
    // the player's real seat: with seat 0 off, the first name listed is asked for as seat 1.
    for (std::size_t index = 0; index < record.seats.size(); ++index)
        if (const MatchRecord::Seat& seat = record.seats[index]; seat.kind != MatchRecord::Seat::Kind::Off)
            scores += (scores.empty() ? "" : ",  ") +
                      fillIn(fillIn(tr("{name}: {points}"), "name", PlayerName::shown(seat.name, static_cast<int>(index))),
                             "points", std::to_string(seat.finalScore));
    return text + scores;
}

void ReplaysPanel::refresh(const std::filesystem::path& shelfFolder)
{
    folder = shelfFolder;
    entries.clear();
    page = 0;
    const ReplayShelf shelf(folder);
    // The latest matches go in before the kept ones, and the stable sort below keeps that order
    // where two files share a name.
    for (const bool kept : {false, true})
        for (const std::filesystem::path& file : kept ? shelf.kept() : shelf.latest())
        {
            Entry entry;
            entry.file = file;
            entry.kept = kept;
            MatchRecord record;
            // A failed load leaves the record empty and its reason in refusal; the entry is listed
            // all the same, and the empty record is what marks it as unplayable from here on.
            if (ReplayFile::load(file.string(), record, entry.refusal))
                entry.record = std::make_shared<MatchRecord>(std::move(record));
            entries.push_back(std::move(entry));
        }
    // Newest first, kept or not: their names begin with the time they were played.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.file.filename() > b.file.filename(); });
    showPage();
}

void ReplaysPanel::showPage()
{
    for (std::size_t row = 0; row < rowsPerPage; ++row)
    {
        const std::size_t index = page * rowsPerPage + row;
        const bool shown = index < entries.size();
        if (auto button = std::dynamic_pointer_cast<bgui::Button>(widget(rowName(row))))
        {
            button->setVisible(shown);
            if (shown)
            {
                const Entry& entry = entries[index];
                button->setText(Birdivane::shown(
                    entry.record ? rowText(*entry.record, entry.kept,
                                           handlers.courseName ? handlers.courseName(entry.record->course) : "")
                                 : ShownText::oneLine(entry.file.filename().string(), 60) + tr(": cannot be played")));
                // Noted once, before any shrinking. Reading the size afresh each time would start
                // from an already shrunk one, and a short text could never grow back after a long
                // one.
                if (rowTextSizes[row] == 0)
                    rowTextSizes[row] = button->getTextSize();
                unsigned size = rowTextSizes[row];
                // Steps down one size at a time until the text fits: with room for 600, it may be
                // 576 wide. It stops at 12 even if the text is still too wide, and a size of 12 or
                // less in the file is left as it is.
                while (size > 12 && button->measureText(size).x > button->getTextRoom().x - rowMargin)
                    --size;
                button->setTextSize(size);
            }
        }
        // The test of shown comes first because index may lie past the end of the entries. Kept
        // matches and unreadable files get no Keep button.
        if (auto keep = widget(keepName(row)))
            keep->setVisible(shown && !entries[index].kept && entries[index].record);
    }
    if (auto empty = widget("replaysEmpty"))
        empty->setVisible(entries.empty());
    // With 13 entries, pages 0 and 1 offer earlier matches (6 and 12 are below 13) and page 2 does
    // not.
    if (auto earlier = widget("earlierButton"))
        earlier->setVisible((page + 1) * rowsPerPage < entries.size());
    if (auto later = widget("laterButton"))
        later->setVisible(page > 0);
}

void ReplaysPanel::pressRow(std::size_t row)
{
    const std::size_t index = page * rowsPerPage + row;
    if (index >= entries.size())
        return;
    // The watch handler is called without a check, so the panel's owner must supply it; notice may
    // be left empty.
    if (entries[index].record)
        handlers.watch(entries[index].record, entries[index].file);
    else if (handlers.notice)
        handlers.notice(entries[index].refusal);
}

void ReplaysPanel::keepRow(std::size_t row)
{
    const std::size_t index = page * rowsPerPage + row;
    if (index >= entries.size() || entries[index].kept)
        return;
    std::string fault;
    if (!ReplayShelf(folder).keep(entries[index].file, fault))
    {
        if (handlers.notice)
            handlers.notice(fault);
        return;
    }
    entries[index].kept = true;
    // The entry now points into the kept folder, so watching it later hands on that path. Its file
    // name is unchanged, so the list stays in order without sorting again.
    entries[index].file = ReplayShelf(folder).keptFolder() / entries[index].file.filename();
    showPage();
    // The Keep button is gone now; the focus stays on its row rather than jumping away.
    if (auto rowButton = widget(rowName(row)))
        Quarnel::Game::getInstance().gui.setFocusedWidget(rowButton);
}

void ReplaysPanel::turnPage(int by)
{
    // Rounds up: 13 entries make 3 pages, 12 make 2 and none make 0. Comparing page + 1 with the
    // count, rather than subtracting 1 from it, keeps the unsigned 0 from wrapping round.
    const std::size_t pages = (entries.size() + rowsPerPage - 1) / rowsPerPage;
    if (by > 0 && page + 1 < pages)
        ++page;
    else if (by < 0 && page > 0)
        --page;
    showPage();
}

std::vector<std::string> ReplaysPanel::shownRows() const
{
    std::vector<std::string> rows;
    // Hidden rows are passed over because showPage leaves their old text in place.
    for (std::size_t row = 0; row < rowsPerPage; ++row)
        if (auto button = std::dynamic_pointer_cast<bgui::Button>(widget(rowName(row))))
            if (button->isVisible())
            {
                const std::basic_string<sf::Uint8> utf8 = button->getText().toUtf8();
                rows.emplace_back(utf8.begin(), utf8.end());
            }
    return rows;
}

void ReplaysPanel::watch(std::shared_ptr<const MatchRecord> record, const std::filesystem::path& file)
{
    // The match is asked for before the state changes, the same order in which PlayPanel starts a
    // match.
    AskedMatch::getInstance().ask(ReplayDriver::toWatch(std::move(record), file));
    Quarnel::GameStateManager::getInstance().setState("GameplayState");
}

void ReplaysPanel::refreshFromDataFolder()
{
    // When no data folder is found the path is empty, and the list stays as it was.
    if (const std::filesystem::path data = Quarnel::UserDataFolder::find(); !data.empty())
        refresh(ReplayShelf::folderIn(data));
}

} // namespace Birdivane
