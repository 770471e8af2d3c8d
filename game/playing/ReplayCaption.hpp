#pragma once

#include "game/words/Words.hpp"

#include <string>

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

namespace Birdivane
{

// What a match played back from its record shows above the bottom wall, so nobody takes it
// for a match to play and the watcher knows where they are: "Replay", the time watched
// of the whole, the speed or "Paused", a bar filled as far as the replay has come, and
// the keys that work it.
class ReplayCaption
{
public:
    // Where the replay stands.
    struct Shown
    {
        float seconds = 0.f; // watched so far
        float length = 0.f;  // the whole recording
        float speed = 1.f;
        bool paused = false;
    };

    // The keys' line under the bar.
    static constexpr const char* keys = N_("Space pauses  -  Left, Right: 10 s  -  Up, Down: speed  -  Escape leaves");

    // The time, speed and pause line above the bar, as "Replay  1:05 / 2:38  -  2x".
    static std::string headline(const Shown& at);

    // Draws the caption on the target, in the target's view coordinates.
    static void draw(sf::RenderTarget& target, const sf::Font& font, const Shown& at);
};

} // namespace Birdivane
