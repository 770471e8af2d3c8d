#pragma once

#include "engine/Component_Drawable.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

namespace Birdivane
{

// The match clock: counts whole seconds down from the match length once started,
// stops by itself at 0 and shows "Time: " with the seconds left. The text of a
// frame shows the time from before that frame's count, so the last "Time: 1"
// is followed by the end of the match.
class Component_Timer : public Quarnel::Component_Drawable
{
public:
    // A stopped clock of `seconds` at `position` in the font under `fontKey`; lists
    // itself on the render layer at once. With an empty `fontKey` it only counts: it needs
    // no font and is never drawn.
    Component_Timer(Quarnel::GameObject* owner, int seconds, int layer, sf::Vector2f position,
                    const std::string& fontKey, unsigned characterSize);

    // Shows the seconds left, then counts the frame if the clock runs.
    void update(float deltaTime) override;

    // Draws the text anchored at its position (centred on the axes asked for).
    void draw() override;

    // Whole seconds left; never below 0.
    int getRemainingTime() const { return remainingTime; }

    // Starts or pauses the count.
    void setRunning(bool isRunning) { running = isRunning; }

    // Whether the clock counts.
    bool isRunning() const { return running; }

    // Makes the position the centre of the text horizontally and/or vertically.
    void setCentred(bool x, bool y);

    // Back to the full match length, stopped.
    void reset();

    // The text as last refreshed and placed.
    const sf::Text& getText() const { return text; }

private:
    sf::Vector2f position;
    const sf::Font* font;
    int initialTime;
    int remainingTime;
    float elapsed = 0.f;
    sf::Text text;
    bool running = false;
    bool centreX = false;
    bool centreY = false;
};

} // namespace Birdivane
