/*
 * Notes a match down step by step as it is played, then completes the record with the points and
 * hands it on for watching again.
 */
#include "game/drivers/RunRecorder.hpp"

#include "core/UserDataFolder.hpp"
#include "game/drivers/MatchRun.hpp"
#include "game/replay/ReplayShelf.hpp"
#include "game/setup/NextMatch.hpp"

#include <SFML/System/Err.hpp>

#include <memory>

namespace Birdivane
{

void RunRecorder::step(MatchRun& run)
{
    std::array<std::uint8_t, MatchRecord::maxSeats> bits{};
    for (unsigned seat = 0; seat < bits.size(); ++seat)
        bits[seat] = run.getControls().bits(seat);
    recorder.step(bits, run.getPhases().isPaused());
}

void RunRecorder::keep(const std::array<int, MatchRecord::maxSeats>& scores)
{
    // The points go into a copy, so the recorder's own record stays as it was.
    auto record = std::make_shared<MatchRecord>(recorder.getRecord());
    for (std::size_t seat = 0; seat < record->seats.size() && seat < scores.size(); ++seat)
        record->seats[seat].finalScore = scores[seat];
    std::filesystem::path saved;
    // Shelving comes first because it can supply the path. With no data folder the path stays
    // empty, and the record still becomes the last match's, as it does when shelving fails.
    if (const std::filesystem::path data = Quarnel::UserDataFolder::find(); !data.empty())
    {
        std::string fault;
        if (!ReplayShelf(ReplayShelf::folderIn(data)).put(*record, fault, &saved))
            sf::err() << "birdivane: the match's replay was not kept: " << fault << std::endl;
    }
    NextMatch::getInstance().setLastRecord(record, saved);
}

} // namespace Birdivane
