#include "game/menu/LobbyView.hpp"

#include "core/Game.hpp"
#include "game/panels/PanelTextSize.hpp"
#include "game/setup/PlayerName.hpp"
#include "game/setup/RecordedSeats.hpp"
#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"
#include "gui/Button.hpp"
#include "gui/Label.hpp"

#include <algorithm>

namespace Birdivane
{

bool LobbyView::show(const OnlineSession& session)
{
    const NetMessage& lobby = session.getLobby();
    bool changed = setText(widgets.machines, machinesText(session));
    changed = setText(widgets.course, lobby.course.empty() ? tr("No course chosen yet")
                                                           : fillIn(tr("Course: {name}"), "name", lobby.course)) ||
              changed;
    for (std::size_t seat = 0; seat < widgets.seats.size(); ++seat)
        changed = setText(widgets.seats[seat], seatText(session, seat)) || changed;
    return changed;
}

bool LobbyView::clear()
{
    bool changed = setText(widgets.machines, "");
    changed = setText(widgets.course, "") || changed;
    for (const std::string& seat : widgets.seats)
        changed = setText(seat, "") || changed;
    return changed;
}

bool LobbyView::setText(const std::string& widget, const std::string& text)
{
    const auto known = shownTexts.find(widget);
    if (known != shownTexts.end() && known->second == text)
        return false;
    shownTexts[widget] = text;
    bgui::Gui& gui = Quarnel::Game::getInstance().gui;
    // A seat with nothing to say (no lobby yet) does not show as an empty frame.
    if (std::find(widgets.seats.begin(), widgets.seats.end(), widget) != widgets.seats.end())
        if (const auto seat = gui.get(widget))
            seat->setVisible(!text.empty());
    // The size the panel was drawn at (the chosen text size's) is the most a text takes;
    // a longer one (a long name, a longer language) is set smaller to stay inside.
    const auto sizeFor = [this, &widget](const bgui::Widget& shownIn, unsigned current) {
        const unsigned most = fullSizes.emplace(widget, current).first->second;
        return PanelTextSize::fittedSize(shownIn, most, 1.f);
    };
    if (auto label = gui.get<bgui::Label>(widget))
    {
        label->setText(shown(text));
        label->setTextSize(sizeFor(*label, label->getTextSize()));
    }
    else if (auto button = gui.get<bgui::Button>(widget))
    {
        button->setText(shown(text));
        button->setTextSize(sizeFor(*button, button->getTextSize()));
    }
    return true;
}

std::string LobbyView::machineName(const OnlineSession& session, std::uint8_t machine)
{
    const std::uint8_t own = session.isHosting() ? 0 : session.getLobby().machine;
    if (machine == own)
        return tr("this machine");
    const std::string name = session.nameOf(machine);
    if (!name.empty())
        return name;
    if (machine == 0)
        return tr("the host");
    return fillIn(tr("Machine {number}"), "number", std::to_string(machine + 1));
}

std::string LobbyView::machinesText(const OnlineSession& session)
{
    std::string text = tr("In the lobby:");
    const std::uint8_t machines = session.getMachines();
    for (std::uint8_t machine = 0; machine < NetMessage::maxMachines; ++machine)
        if (machines & (1u << machine))
            text += "\n" + fillIn(fillIn(tr("{number}. {name}"), "number", std::to_string(machine + 1)), "name",
                                  machineName(session, machine));
    return text;
}

std::string LobbyView::seatText(const OnlineSession& session, std::size_t seat)
{
    const NetMessage& lobby = session.getLobby();
    const std::string title = fillIn(tr("Seat {number}"), "number", std::to_string(seat + 1));
    const std::uint8_t owner = lobby.owners[seat];
    if (owner == NetMessage::noOwner)
        return title + "\n" + tr("free");
    // The machine by its number, which the list of machines names: a seat has no room
    // for a long player name.
    const std::uint8_t own = session.isHosting() ? 0 : lobby.machine;
    const std::string machine =
        owner == own ? tr("this machine") : fillIn(tr("Machine {number}"), "number", std::to_string(owner + 1));
    const SeatChoices choices = RecordedSeats::choices({lobby.seats.begin(), lobby.seats.end()});
    // A person shows by the name they gave; a computer by its strength.
    const std::string player = choices[seat] == SeatChoice::Person
                                   ? PlayerName::shown(lobby.seats[seat].name, static_cast<int>(seat))
                                   : tr(seatChoiceLabel(choices[seat]));
    return title + "\n" + machine + "\n" + player;
}

} // namespace Birdivane
