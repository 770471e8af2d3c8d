#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>

namespace Quarnel
{

// A screen's whole frame kept as a picture while nothing that shapes it changes, so an
// idle menu costs one full-screen copy instead of its background, panels and text. The
// screen names what shapes its frame by a look number that it changes whenever anything
// it shows may have changed (an input event, a new text, a new picture); the kept frame
// also goes stale with the target's size or view. A look is kept only once it has been
// drawn on two frames in a row: a first frame shows without the extra copy, and a frame
// that changes every time (a slider being dragged) never pays for one.
class StillFrame
{
public:
    // Whether the kept frame shows this look on a target of this size and view.
    bool isCurrent(unsigned long look, const sf::RenderTarget& target) const;

    // Copies the kept frame over the whole target; false when it cannot be shown.
    bool show(sf::RenderTarget& target) const;

    // Tells the frame that the target now holds this look, fully drawn and not yet
    // displayed; the second time in a row, it is kept.
    void drawn(unsigned long look, sf::RenderTarget& target);

    // Forgets the kept frame, so the next frames are drawn in full.
    void reset();

private:
    bool sameTarget(const sf::RenderTarget& target) const;

    sf::Texture picture;
    bool valid = false;
    bool seen = false; // the look was drawn on the frame before
    unsigned long look = 0;
    sf::Vector2u size;
    sf::View view;
};

} // namespace Quarnel
