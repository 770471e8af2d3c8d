#pragma once

namespace Quarnel
{

// Opens the audio device on a worker thread at start-up, while the main thread opens the
// window: opening it is one of the long waits of a start, and the two overlap. A held
// sound resource keeps the device open, so the first sound the game loads finds it ready.
class AudioAhead
{
public:
    // Starts opening the device (once; later calls do nothing).
    static void start();
};

} // namespace Quarnel
