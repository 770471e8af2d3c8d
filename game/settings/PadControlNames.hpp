#pragma once

#include "engine/PadControl.hpp"

#include <string>

namespace Birdivane
{

// How a pad control is named: the controls panel's readable label ("Button 0", "Stick
// left", "D-pad right"), and the settings file's short name ("Button0", "X-", "PovX+")
// that reads back to the same control.

// The panel's label of a control; "None" for no control.
std::string padControlLabel(Quarnel::PadControl control);

// The settings file's name of a control; "" for no control.
std::string padControlFileName(Quarnel::PadControl control);

// The control a file name names, exactly as padControlFileName writes it; no control
// for anything else.
Quarnel::PadControl padControlFromFileName(const std::string& name);

} // namespace Birdivane
