#pragma once

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

namespace Birdivane
{

// What a match played back from its record says over the course, so nobody takes it for
// a match to play: "Replay", and how to leave it, on the bottom wall.
class ReplayCaption
{
public:
    // The words shown.
    static constexpr const char* text = "Replay  -  Escape leaves";

    // Draws the caption on the target, in the target's view coordinates.
    static void draw(sf::RenderTarget& target, const sf::Font& font);
};

} // namespace Birdivane
