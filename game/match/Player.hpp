#pragma once

#include "game/match/FieldDrawing.hpp"
#include "game/setup/SeatChoice.hpp"

#include <SFML/System/Vector2.hpp>

#include <memory>
#include <string>

namespace Quarnel
{
class GameObject;
class Component_HitCircle;
} // namespace Quarnel

namespace Birdivane
{

class Component_PlayerMovement;
class Component_Score;

// One player of a match, a plain record: ties the player's ball on the map to the
// controls, the aiming arrow and the score that init() attaches to it. The playing
// screen fills scorePosition and startRotation, then calls init().
class Player
{
public:
    // Character size of the score text: its letters, small ones too, stand 32 px tall in the 1920 x 1080
    // picture, readable from a sofa three metres away.
    static constexpr unsigned ScoreCharacterSize = 60;

    // A player whose score shows at `scorePosition` and who aims at `startRotation`
    // degrees (clockwise from +x) at first; nothing is attached before init().
    explicit Player(sf::Vector2f scorePosition = sf::Vector2f(), float startRotation = 0.f);

    // Takes the map's ball object called `name` for the player with key bindings
    // `index`: activates and tags it and attaches movement, arrow and score. A name
    // the map lacks, or a ball without a body or circle shape, attaches nothing and
    // gives false; gameObject, hitCircle and score then stay empty. An undrawn player
    // has no arrow, gauge or marks, and a score that is never drawn.
    bool init(int index, const std::string& name, FieldDrawing drawing = FieldDrawing::Drawn);

    // The ball's object (empty until a successful init).
    std::shared_ptr<Quarnel::GameObject> gameObject;
    // The ball's circle shape (empty until a successful init).
    std::shared_ptr<Quarnel::Component_HitCircle> hitCircle;
    // The player's aim, charge and shot (empty until a successful init).
    std::shared_ptr<Component_PlayerMovement> movement;
    // The player's score (empty until a successful init).
    std::shared_ptr<Component_Score> score;
    // "player" and the player number: the ball's map name.
    std::string name;
    // Who plays the seat: a person, or a computer of some strength.
    SeatChoice seat = SeatChoice::Person;
    // The name the player goes by on the scores, the start card and the victory screen
    // ("Player 2" for a person, "CPU 2" for a computer); init() fills it from the seat
    // when it is empty.
    std::string displayName;
    // The name shown for the player.
    const std::string& shownName() const { return displayName; }
    // Where the score text sits on screen.
    sf::Vector2f scorePosition;
    // The aim the player starts with, in degrees.
    float startRotation;
};

} // namespace Birdivane
