/*
 * Recognises the session's English sentences by their fixed words, cuts out the variable parts (a
 * course, an address, a version) and puts them into the translated sentence. reason tries whole
 * sentences first, then patterns one after another, and the first match wins. note splits off the
 * machine's name and hands the rest to reason, so both halves come out translated. The English
 * wording here has to match what the session sends letter for letter; a sentence worded
 * differently falls through and is returned unchanged.
 */
#include "game/menu/OnlineWords.hpp"

#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

namespace Birdivane
{

namespace
{

bool startsWith(const std::string& text, const std::string& start)
{
    return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The part of text between a start and an end it has, or false.
bool between(const std::string& text, const std::string& start, const std::string& end, std::string& part)
{
    // The length check keeps start and end from sharing characters. "the course is missing" has
    // 21, but "the course " and " is missing" need 11 each; both would match on the same space,
    // and the length taken below would wrap around to a huge number.
    if (text.size() < start.size() + end.size() || !startsWith(text, start) || !endsWith(text, end))
        return false;
    part = text.substr(start.size(), text.size() - start.size() - end.size());
    return true;
}

} // namespace

std::string OnlineWords::reason(const std::string& english)
{
    const char* const whole[] = {N_("the match is full"),
                                 N_("the match has already started"),
                                 N_("the host cannot be reached"),
                                 N_("the host left"),
                                 N_("left"),
                                 N_("cannot open a network port"),
                                 N_("the host dropped this machine: it stopped answering"),
                                 N_("its inputs stopped coming"),
                                 N_("the host did not answer: it may play another version of Birdivane"),
                                 N_("the host sent a piece of the course out of its place"),
                                 N_("the match is over and the host is on to its rematch with the machines that played")};
    for (const char* known : whole)
        if (english == known)
            return tr(known);
    std::string part;
    if (between(english, "the course ", " is missing, and this machine takes no courses from hosts", part))
        return fillIn(tr("the course {course} is missing, and this machine takes no courses from hosts (see Options)"),
                      "course", part);
    // The numbers are the lengths of the fixed words: 11 for "the course ", 17 for " cannot be
    // sent: ". In "the course Pond cannot be sent: too big" at is 15, so the course is the 4
    // characters from 11 and the reason starts at 32. That inner reason is shown as it came,
    // without a translation.
    if (const std::size_t at = english.find(" cannot be sent: "); startsWith(english, "the course ") && at != std::string::npos)
        return fillIn(fillIn(tr("the course {course} cannot be sent: {reason}"), "course", english.substr(11, at - 11)),
                      "reason", english.substr(at + 17));
    if (const std::size_t at = english.find(" was not kept: "); startsWith(english, "the course ") && at != std::string::npos)
        return fillIn(fillIn(tr("the course {course} was not kept: {reason}"), "course", english.substr(11, at - 11)),
                      "reason", english.substr(at + 15));
    // With "the host speaks online protocol 3, this machine 4: play the same Birdivane" at is 33:
    // the host's number is the one character from 32, ours the one from 48 up to the colon at 49.
    // Without a colon the length is far too large and substr stops at the end of the text.
    if (const std::size_t at = english.find(", this machine ");
        startsWith(english, "the host speaks online protocol ") && at != std::string::npos)
        return fillIn(fillIn(tr("the host speaks online protocol {host}, this machine {ours}: play the same Birdivane"),
                             "host", english.substr(32, at - 32)),
                      "ours", english.substr(at + 15, english.find(':', at) - at - 15));
    if (between(english, "the course ", " is missing", part))
        return fillIn(tr("the course {course} is missing"), "course", part);
    if (between(english, "cannot listen on ", " (is the port in use?)", part))
        return fillIn(tr("cannot listen on {address} (is the port in use?)"), "address", part);
    // An empty end matches any text, so this has to follow the test for the port question, which
    // would otherwise become part of the address.
    if (between(english, "cannot listen on ", "", part))
        return fillIn(tr("cannot listen on {address}"), "address", part);
    if (between(english, "cannot find ", "", part))
        return fillIn(tr("cannot find {address}"), "address", part);
    if (between(english, "cannot connect to ", "", part))
        return fillIn(tr("cannot connect to {address}"), "address", part);
    const std::size_t ours = english.find(", this machine ");
    if (startsWith(english, "the host plays version ") && ours != std::string::npos)
        return fillIn(fillIn(tr("the host plays version {host}, this machine {ours}"), "host",
                             english.substr(23, ours - 23)),
                      "ours", english.substr(ours + 15));
    return english;
}

std::string OnlineWords::note(const std::string& english)
{
    // "Ann was refused: the match is full" has at 3, so the name is "Ann" and reason gets the text
    // from 17 on.
    if (const std::size_t at = english.find(" was refused: "); at != std::string::npos)
        return fillIn(fillIn(tr("{name} was refused: {reason}"), "name", english.substr(0, at)), "reason",
                      reason(english.substr(at + 14)));
    // Tested before the plain " left" ending, because a reason can end that way too: "Ann left:
    // the host left" would otherwise give the name "Ann left: the host".
    if (const std::size_t at = english.find(" left: "); at != std::string::npos)
        return fillIn(fillIn(tr("{name} left: {reason}"), "name", english.substr(0, at)), "reason",
                      reason(english.substr(at + 7)));
    std::string name;
    if (between(english, "", " left", name))
        return fillIn(tr("{name} left"), "name", name);
    if (between(english, "", " joined", name))
        return fillIn(tr("{name} joined"), "name", name);
    if (between(english, "", " receives the course", name))
        return fillIn(tr("{name} receives the course"), "name", name);
    return english;
}

} // namespace Birdivane
