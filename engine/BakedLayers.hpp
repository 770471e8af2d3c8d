#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include <memory>
#include <set>
#include <vector>

namespace Quarnel
{

class Component_Drawable;

// The unchanging drawables at the bottom of the render layers (a course's tile layers, a
// screen's background) drawn once into an off-screen picture, which then stands in for
// them as one full-screen copy per frame. The picture starts from the colour the target
// is cleared to and receives exactly the draws the target would, so copying it over the
// freshly cleared target gives the very same pixels. It is drawn again whenever what it
// shows may have changed: other drawables listed, a drawable moved, rescaled, shown or
// hidden, a new target size or view. A drawable seen to change is left out of the
// picture from then on (it is drawn every frame instead) until the listing changes.
class BakedLayers
{
public:
    // Whether a drawable was seen to change since the listing last changed.
    bool isMoving(const Component_Drawable* drawable) const { return moving.count(drawable) > 0; }

    // Tells the picture the render layers' listing count; when it differs from the one
    // the picture was drawn with, the picture is out of date and nothing is known to move.
    void followListing(unsigned long listing);

    // Whether the listing was already drawn on an earlier frame. A new listing's first
    // frame (a screen's first) is drawn directly: making and filling the picture would
    // only delay it, and a listing that changes at once never needed one.
    bool isSettled() const { return settled; }

    // Whether the picture shows exactly this bottom run as it stands now on such a
    // target; a drawable found changed is marked as moving.
    bool isCurrent(const std::vector<Component_Drawable*>& run, const sf::RenderTarget& target,
                   sf::Color backdrop);

    // The cleared off-screen picture to draw the run into, set up like the target; null
    // when no picture of that size can be made (the run is then drawn directly).
    sf::RenderTarget* begin(const sf::RenderTarget& target, sf::Color backdrop);

    // Records what the picture now shows, after the run was drawn into it.
    void finish(const std::vector<Component_Drawable*>& run, const sf::RenderTarget& target, sf::Color backdrop);

    // Copies the picture over the whole target.
    void show(sf::RenderTarget& target) const;

    // Forgets the picture and the moving drawables.
    void reset();

private:
    // What one drawable of the run looked like when the picture was drawn.
    struct Stamp
    {
        const Component_Drawable* drawable;
        bool active;
        sf::Vector2f position;
        sf::Vector2f scale;
        unsigned long revision;

        bool operator==(const Stamp& other) const;
    };

    static Stamp stampOf(const Component_Drawable* drawable);

    std::unique_ptr<sf::RenderTexture> picture;
    bool valid = false;
    std::vector<Stamp> stamps;
    unsigned long listing = 0;
    bool settled = false;
    sf::Vector2u size;
    sf::View view;
    sf::Color backdrop;
    std::set<const Component_Drawable*> moving;
};

} // namespace Quarnel
