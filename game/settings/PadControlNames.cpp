#include "game/settings/PadControlNames.hpp"

#include "game/words/TextSlots.hpp"
#include "game/words/Words.hpp"

#include <string>

namespace Birdivane
{

using Quarnel::PadControl;

namespace
{

// SFML's axis names, as the file writes them, in axis order.
const char* const axisFileNames[Quarnel::PadAxisCount] = {"X", "Y", "Z", "R", "U", "V", "PovX", "PovY"};

// What an axis pushed one way is called on the panel: {towards -100, towards +100}.
// SFML reads the sticks' and d-pad's up as negative Y. Z and R are the triggers on
// most pads, whose ends have no agreed names.
const char* const axisLabels[Quarnel::PadAxisCount][2] = {
    {N_("Stick left"), N_("Stick right")},
    {N_("Stick up"), N_("Stick down")},
    {N_("Axis Z -"), N_("Axis Z +")},
    {N_("Axis R -"), N_("Axis R +")},
    {N_("Right stick left"), N_("Right stick right")},
    {N_("Right stick up"), N_("Right stick down")},
    {N_("D-pad left"), N_("D-pad right")},
    {N_("D-pad up"), N_("D-pad down")},
};

const std::string buttonFilePrefix = "Button";

} // namespace

std::string padControlLabel(PadControl control)
{
    if (control.kind == PadControl::Button)
        return fillIn(tr("Button {number}"), "number", std::to_string(control.index));
    if (control.kind == PadControl::Axis && control.index < Quarnel::PadAxisCount)
        return tr(axisLabels[control.index][control.direction > 0 ? 1 : 0]);
    return tr("None");
}

std::string padControlFileName(PadControl control)
{
    if (control.kind == PadControl::Button)
        return buttonFilePrefix + std::to_string(control.index);
    if (control.kind == PadControl::Axis && control.index < Quarnel::PadAxisCount)
        return std::string(axisFileNames[control.index]) + (control.direction > 0 ? "+" : "-");
    return "";
}

PadControl padControlFromFileName(const std::string& name)
{
    // Read by comparing with every name written, so only those exact names are taken.
    for (unsigned button = 0; button < Quarnel::PadState{}.buttons.size(); ++button)
        if (name == buttonFilePrefix + std::to_string(button))
            return PadControl::button(button);
    for (unsigned axis = 0; axis < Quarnel::PadAxisCount; ++axis)
        for (int direction : {-1, 1})
            if (name == padControlFileName(PadControl::axis(axis, direction)))
                return PadControl::axis(axis, direction);
    return {};
}

} // namespace Birdivane
