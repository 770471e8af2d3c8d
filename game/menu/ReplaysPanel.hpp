#pragma once

#include "game/replay/MatchRecord.hpp"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bgui
{
class Group;
}

namespace Birdivane
{

class PanelLoader;

// The replays panel: the latest matches and the ones kept for good, newest first, six to a
// page. A row tells when, on which course, who played and how it ended, and plays the
// match; "Keep" keeps it for good. A file the game cannot read is listed with its fault.
class ReplaysPanel
{
public:
    static const std::string widgetFile;

    // Rows on a page.
    static constexpr std::size_t rowsPerPage = 6;

    // What its buttons do.
    struct Handlers
    {
        std::function<void(std::shared_ptr<const MatchRecord>, const std::filesystem::path&)> watch; // a row pressed
        std::function<void(const std::string&)> notice;                 // something to tell
        std::function<void()> back;
        std::function<std::string(const std::string&)> courseName; // a course file's shown name, "" when unknown
    };

    // Loads the panel hidden.
    void build(PanelLoader& panels, Handlers handlers);

    // Reads the shelf in this folder anew and shows its first page.
    void refresh(const std::filesystem::path& shelfFolder);

    // Reads the shelf in the user's data folder anew, when there is one.
    void refreshFromDataFolder();

    const std::shared_ptr<bgui::Group>& getGroup() const { return group; }

    // How a row tells a match: when (local time), the course by `courseName` (its file's
    // name when that is empty), and each player's points, each part set apart.
    static std::string rowText(const MatchRecord& record, bool kept, const std::string& courseName);

    // Watches a recorded match (read from the file) on the playing screen.
    static void watch(std::shared_ptr<const MatchRecord> record, const std::filesystem::path& file);

    // The rows' texts on the shown page in UTF-8, top first (tests read them).
    std::vector<std::string> shownRows() const;

private:
    struct Entry
    {
        std::filesystem::path file;
        bool kept = false;
        std::shared_ptr<const MatchRecord> record; // empty when the file was refused
        std::string refusal;
    };

    void showPage();
    void pressRow(std::size_t row);
    void keepRow(std::size_t row);
    void turnPage(int by);

    std::shared_ptr<bgui::Group> group;
    Handlers handlers;
    std::filesystem::path folder;
    std::vector<Entry> entries;
    std::size_t page = 0;
    // Each row's text size as the file gives it (0 until first shown): a long row shrinks
    // from it to stay on its plank.
    std::array<unsigned, rowsPerPage> rowTextSizes{};
};

} // namespace Birdivane
