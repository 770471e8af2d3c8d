#include "engine/PadControl.hpp"

#include <algorithm>

namespace Quarnel
{

namespace
{

constexpr unsigned buttonCount = static_cast<unsigned>(PadState{}.buttons.size());

// The axis that steers alongside this one (the stick's X and the d-pad's X), or the
// axis itself when none does.
unsigned steeringTwin(unsigned axis)
{
    if (axis == PadAxisX)
        return PadAxisPovX;
    if (axis == PadAxisPovX)
        return PadAxisX;
    return axis;
}

bool pushed(const PadState& pad, unsigned axis, int direction, float deadZone)
{
    return static_cast<float>(direction) * pad.axes[axis] > deadZone;
}

} // namespace

PadControl PadControl::button(unsigned button)
{
    PadControl control;
    if (button < buttonCount)
    {
        control.kind = Button;
        control.index = button;
    }
    return control;
}

PadControl PadControl::axis(unsigned axis, int direction)
{
    PadControl control;
    if (axis < PadAxisCount && (direction == -1 || direction == 1))
    {
        control.kind = Axis;
        control.index = axis;
        control.direction = direction;
    }
    return control;
}

bool PadControl::isHeld(const PadState& pad, float deadZone) const
{
    if (!pad.connected)
        return false;
    if (kind == Button)
        return index < buttonCount && pad.buttons[index];
    if (kind == Axis && index < PadAxisCount)
        return pushed(pad, index, direction, deadZone) || pushed(pad, steeringTwin(index), direction, deadZone);
    return false;
}

int PadControl::conflictCode() const
{
    if (kind == Button && index < buttonCount)
        return static_cast<int>(index);
    if (kind == Axis && index < PadAxisCount)
    {
        // The stick and the d-pad steer alike, so one direction of either is one control.
        const unsigned axis = std::min(index, steeringTwin(index));
        return static_cast<int>(buttonCount + 2 * axis + (direction > 0 ? 1 : 0));
    }
    return -1;
}

bool PadControl::operator==(const PadControl& other) const
{
    return kind == other.kind && index == other.index && direction == other.direction;
}

} // namespace Quarnel
