#pragma once

#include "game/replay/MatchRecord.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Birdivane
{

// The folder of kept replays: every finished match is put here, the newest twenty stay and
// older ones are dropped; a replay the players chose to keep lives in its "kept" folder
// and is never dropped.
class ReplayShelf
{
public:
    // How many of the latest matches stay.
    static constexpr std::size_t latestCount = 20;

    // Where the shelf stands in the game's data folder.
    static std::filesystem::path folderIn(const std::filesystem::path& dataFolder) { return dataFolder / "replays"; }

    // The shelf in this folder (made when the first replay is put on it).
    explicit ReplayShelf(std::filesystem::path folder) : folder(std::move(folder)) {}

    // Writes the record as the newest replay, then drops the oldest beyond the latest
    // twenty; false with the reason when it cannot be written. The file's path is put in
    // savedPath when one is given.
    bool put(const MatchRecord& record, std::string& fault, std::filesystem::path* savedPath = nullptr) const;

    // Moves a replay of the latest matches into the kept folder, so it is never dropped;
    // false with the reason when it cannot.
    bool keep(const std::filesystem::path& replay, std::string& fault) const;

    // The latest matches' replays, newest first.
    std::vector<std::filesystem::path> latest() const;

    // The folder kept replays are moved to.
    std::filesystem::path keptFolder() const { return folder / "kept"; }

    // The kept replays, newest first.
    std::vector<std::filesystem::path> kept() const;

    // The file name a record is put under: its start time (UTC) and its course's name.
    static std::string fileName(const MatchRecord& record);

private:
    std::filesystem::path folder;
};

} // namespace Birdivane
