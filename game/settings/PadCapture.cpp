/*
 * Detects a newly pushed pad control by comparing what each pad holds now with what it held at the
 * previous look. Call start once when the wait begins, then poll repeatedly; each poll replaces
 * the stored states.
 */
#include "game/settings/PadCapture.hpp"

#include <algorithm>
#include <vector>

namespace Birdivane
{

using Quarnel::PadControl;
using Quarnel::PadState;

namespace
{

// Every control the pad holds, each axis read on its own (no steering twin), so the
// control taken is the one pushed.
std::vector<PadControl> heldControls(const PadState& pad)
{
    std::vector<PadControl> held;
    if (!pad.connected)
        return held;
    for (unsigned button = 0; button < pad.buttons.size(); ++button)
        if (pad.buttons[button])
            held.push_back(PadControl::button(button));
    for (unsigned axis = 0; axis < Quarnel::PadAxisCount; ++axis)
    {
        // The threshold itself does not count: with 60, a reading of -75 is held towards -1, while
        // exactly 60 is not held.
        if (pad.axes[axis] < -PadCapture::Threshold)
            held.push_back(PadControl::axis(axis, -1));
        else if (pad.axes[axis] > PadCapture::Threshold)
            held.push_back(PadControl::axis(axis, 1));
    }
    return held;
}

} // namespace

void PadCapture::start(const Quarnel::InputManager& input)
{
    for (unsigned pad = 0; pad < lastLook.size(); ++pad)
        lastLook[pad] = input.getPad(pad);
}

PadControl PadCapture::poll(const Quarnel::InputManager& input)
{
    PadControl taken;
    for (unsigned pad = 0; pad < lastLook.size(); ++pad)
    {
        const PadState& now = input.getPad(pad);
        if (taken.kind == PadControl::None)
        {
            const std::vector<PadControl> before = heldControls(lastLook[pad]);
            for (const PadControl& control : heldControls(now))
                if (std::find(before.begin(), before.end(), control) == before.end())
                {
                    taken = control;
                    break;
                }
        }
        // Runs for every pad even after a control is taken; otherwise a push on a later pad in
        // this same look would seem new at the next poll.
        lastLook[pad] = now;
    }
    return taken;
}

} // namespace Birdivane
