#pragma once

#include "game/online/OnlineSession.hpp"

#include <array>
#include <map>
#include <string>

namespace Birdivane
{

// The lobby as the host and join panels show it: the machines in, the course, and each
// seat with the machine that fills it and who plays it. The host's seats are buttons it
// presses to move them, a joiner's are labels; either is filled by name.
class LobbyView
{
public:
    // The widgets a panel shows the lobby in (labels or buttons).
    struct Widgets
    {
        std::string machines;
        std::string course;
        std::array<std::string, MatchRecord::maxSeats> seats;
    };

    // Where the panel shows it.
    explicit LobbyView(Widgets widgets) : widgets(std::move(widgets)) {}

    // Shows the session's lobby; true when any text changed.
    bool show(const OnlineSession& session);

    // Empties the lobby's widgets (no lobby to show); true when any text changed.
    bool clear();

    // Sets a label's or button's text (UTF-8) when it differs from the one shown, set
    // smaller when it does not fit; true when it changed. The panels' other changing
    // texts go through here too.
    bool setText(const std::string& widget, const std::string& text);

    // Forgets what was shown (the panel was built again).
    void forget()
    {
        shownTexts.clear();
        fullSizes.clear();
    }

    // How a machine is named to this one: its player's name (the host knows them), "this
    // machine", "the host", or its number.
    static std::string machineName(const OnlineSession& session, std::uint8_t machine);

    // The list of machines in, one a line under a heading.
    static std::string machinesText(const OnlineSession& session);

    // A seat's lines: its number, then the machine that fills it and who plays it, or "free".
    static std::string seatText(const OnlineSession& session, std::size_t seat);

private:
    Widgets widgets;
    std::map<std::string, std::string> shownTexts;
    // Each widget's character size as its panel was drawn, before any text was fitted.
    std::map<std::string, unsigned> fullSizes;
};

} // namespace Birdivane
