#pragma once

namespace Quarnel
{

// The look number of the picture a screen drew last. A screen sums into a look number
// every count that changes when what it shows may change (window events, the input
// latch, its own changes); while the sum stays the one drawn, the screen is still.
class DrawnLook
{
public:
    // Whether the last drawn picture shows this look.
    bool isShown(unsigned long look) const { return drawnOnce && look == shown; }

    // The screen has just drawn this look.
    void drawn(unsigned long look)
    {
        shown = look;
        drawnOnce = true;
    }

    // Nothing is shown yet (the screen is entered afresh).
    void reset() { drawnOnce = false; }

private:
    unsigned long shown = 0;
    bool drawnOnce = false;
};

} // namespace Quarnel
