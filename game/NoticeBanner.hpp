#pragma once

#include <SFML/Graphics/Text.hpp>

#include <string>

namespace sf
{
class RenderWindow;
}

namespace Birdivane
{

// A red banner across the top of the window with one message, white on red in the
// plain default font (it must read even when the game's display font went missing).
class NoticeBanner
{
public:
    // Sets the message and styles its text once.
    void setMessage(const std::string& message);

    // Forgets the message; an empty banner draws nothing.
    void clear() { message.clear(); }

    // The message, empty when none.
    const std::string& getMessage() const { return message; }

    // Draws the banner centred across the top of the window, when there is a message.
    void draw(sf::RenderWindow& window);

private:
    std::string message;
    sf::Text text;
};

} // namespace Birdivane
