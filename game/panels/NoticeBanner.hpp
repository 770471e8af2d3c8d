#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/String.hpp>

#include <string>
#include <vector>

namespace sf
{
class Font;
class RenderTarget;
} // namespace sf

namespace Birdivane
{

// A red banner across the top of the screen with a message, white on red, so a player
// learns why something did not work. A long message wraps over several lines inside the
// screen, each message's file and line first. The text is drawn in the game's plain
// face, else its display face, else the built-in outline font: it always shows, even
// when no font file could be read.
class NoticeBanner
{
public:
    // Sets the message (UTF-8; one message per line of text) and picks the face.
    void setMessage(const std::string& message);

    // Shows a message with a lasting one below it (either may be "").
    void setMessages(const std::string& message, const std::string& below);

    // Forgets the message; an empty banner draws nothing.
    void clear();

    // The message, empty when none.
    const std::string& getMessage() const { return message; }

    // Replaces the faces tried in order (by default the game's plain face, then its
    // display face); a face that has no letters is passed over.
    void setFaces(std::vector<const sf::Font*> faces);

    // Draws the banner across the top of the target's view, when there is a message.
    void draw(sf::RenderTarget& target);

    // The lines as laid out by the last draw.
    const std::vector<sf::String>& getLines() const { return lines; }

    // The face the text is drawn in, or null for the built-in outline font.
    const sf::Font* getFace() const { return face; }

    // The area the banner covered at the last draw, in the target's view.
    const sf::FloatRect& getArea() const { return area; }

private:
    void pickFace();
    float measure(const sf::String& text) const;
    float lineHeight() const;
    void layOut(sf::Vector2f viewSize);

    std::string message;
    std::vector<const sf::Font*> faces;
    const sf::Font* face = nullptr;
    std::vector<sf::String> lines;
    sf::Vector2f laidOutFor;
    sf::FloatRect area;
};

} // namespace Birdivane
