/*
 * Builds the sentences shown when a machine drops out of an online match. The header and a bit per
 * seat pass through one helper that joins the names, and the result fills a placeholder of the
 * translated sentence. Nothing is kept between calls.
 */
#include "game/online/TakeoverNotice.hpp"

#include "game/online/Lockstep.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

namespace Birdivane
{

namespace
{

// The seats' names, as the match's header has them, comma-separated.
std::string namesOf(const MatchRecord& header, std::uint8_t seats)
{
    std::string names;
    // Bits beyond the header's seats are ignored. With bits 0b101, a first seat called Ann and a
    // nameless third one, the result is "Ann, Player 3": the bits count from 0, the shown numbers
    // from 1.
    for (std::size_t seat = 0; seat < header.seats.size() && seat < MatchRecord::maxSeats; ++seat)
    {
        if ((seats & (1u << seat)) == 0)
            continue;
        if (!names.empty())
            names += ", ";
        names += header.seats[seat].name.empty() ? fillIn(tr("Player {number}"), "number", std::to_string(seat + 1))
                                                 : header.seats[seat].name;
    }
    return names;
}

} // namespace

std::string TakeoverNotice::text(const MatchRecord& header, std::uint8_t seats)
{
    return fillIn(tr("{names} dropped out: the host's computer plays on"), "names", namesOf(header, seats));
}

std::string TakeoverNotice::computerName(const std::string& name)
{
    return fillIn(tr("{name} (CPU)"), "name", name);
}

std::string TakeoverNotice::waiting(const MatchRecord& header, std::uint8_t seats)
{
    return fillIn(tr("Waiting for {names}: if they do not come back, a computer plays on"), "names",
                  namesOf(header, seats));
}

std::string TakeoverNotice::endReason(const std::string& english)
{
    // Reasons are compared in English and translated only once matched.
    if (english == Lockstep::droppedReason)
        return tr("the host dropped this machine: its inputs stopped coming");
    const char* const known[] = {N_("the host left"), N_("the host's inputs stopped coming")};
    for (const char* reason : known)
        if (english == reason)
            return tr(reason);
    return english;
}

} // namespace Birdivane
