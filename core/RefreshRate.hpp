#pragma once

namespace Quarnel
{

// How often the display shows a new picture. SFML's video modes carry no refresh rate,
// so the X server's screen configuration is asked (through the resize-and-rotate
// library the window library already loads; nothing new is linked).
class RefreshRate
{
public:
    // The rate assumed when the display cannot say.
    static constexpr double fallback = 60.0;

    // The current refresh rate of the default screen, or the fallback.
    static double ofDisplay();

    // A reported rate when it is one a display could have (1 to 1000 Hz), else the fallback.
    static double orFallback(double reported);
};

} // namespace Quarnel
