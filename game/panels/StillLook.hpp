#pragma once

#include "core/DrawnLook.hpp"

namespace Birdivane
{

// When a still screen draws again, one rule for every screen that may stand still (the
// menu, the victory screen, the tour card and a paused match): it sums every count that
// changes when what it shows may change (window events, the keys and pads the latch saw,
// the commands of its keys-and-pads navigation, its own changes). Every count only goes
// up, so the sum is new whenever any of them is; while it is the one drawn, the screen
// is still.
class StillLook
{
public:
    // The look these counts of the screen's make now.
    static unsigned long of(unsigned long commands, unsigned long own);

    // Nothing is shown yet (the screen is entered afresh).
    void reset() { shown.reset(); }

    // The screen has just drawn the look of these counts.
    void drawn(unsigned long commands, unsigned long own) { shown.drawn(of(commands, own)); }

    // Whether the picture drawn last shows the look of these counts.
    bool isShown(unsigned long commands, unsigned long own) const { return shown.isShown(of(commands, own)); }

private:
    Quarnel::DrawnLook shown;
};

} // namespace Birdivane
