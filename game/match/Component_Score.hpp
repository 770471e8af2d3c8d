#pragma once

#include "engine/Component_Drawable.hpp"
#include "game/look/PlayerBadge.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <limits>
#include <optional>
#include <string>

namespace Birdivane
{

// One player's score and its display, "label: points" with the whole points only.
// The value grows by fractions while the ball sits in the goal zone.
class Component_Score : public Quarnel::Component_Drawable
{
public:
    // A score of 0 whose plate's outer top-left corner is at `position`, written in the
    // font under `fontKey`; lists itself on the render layer at once. With an empty
    // `fontKey` it keeps its points only: it needs no font and is never drawn.
    Component_Score(Quarnel::GameObject* owner, const std::string& label, int layer, sf::Vector2f position,
                    const std::string& fontKey, unsigned characterSize);

    // Refreshes the text from the current value and fits the plate to it.
    void update(float deltaTime) override;

    // Draws the plate, the ball and the text.
    void draw() override;

    // The points, fractional while they grow in the goal zone.
    float getValue() const { return value; }

    // Changes the points (the zones add and scale them); a non-finite value is refused.
    void setValue(float newValue);

    // The text as last refreshed.
    const sf::Text& getText() const { return text; }

    // During a tour, the points of its earlier courses: the text then adds the running
    // total after this course's points.
    void setTourPoints(long long earlier);

    // The name shown before the points.
    const std::string& getLabel() const { return label; }

    // Shows another name before the points from the next update on (a seat a computer
    // took over).
    void setLabel(const std::string& given) { label = given; }

    // Puts the player's badge (its colour and mark) before the text, so everyone finds
    // their own at a glance, by colour or by mark; the plate's rim takes the colour too.
    // The text stays light: a dark player colour would not read on the dark plate.
    void setPlayer(int playerIndex);

    // The badge drawn before the text (none until a player is set).
    const std::optional<PlayerBadge>& getBadge() const { return badge; }

    // Makes `position` the plate's outer bottom-left corner instead (for a score on the
    // bottom wall), or its top-left again.
    void setGrowsUpward(bool upward);

    // Keeps the plate's outer right edge at or left of `x` however wide the text grows
    // (large text and many points on a right-hand plate), moving the plate left.
    void setRightLimit(float x);

    // The opaque dark plate behind the ball and the text, rimmed in the player's colour,
    // so the score reads over any wall art.
    const sf::RectangleShape& getPlate() const { return plate; }

private:
    // Places the ball, the text and the plate round both.
    void layOut();

    std::string label;
    sf::Vector2f position;
    const sf::Font* font;
    float value = 0.f;
    std::optional<long long> tourPoints;
    sf::Text text;
    std::optional<PlayerBadge> badge;
    sf::RectangleShape plate;
    bool growsUpward = false;
    float rightLimit = std::numeric_limits<float>::max();
};

} // namespace Birdivane
