/*
 * Keeps one off-screen picture of a run of drawables and tells whether it can still stand in for
 * them. isCurrent compares the target and one stamp per drawable with what finish recorded. When
 * they differ, the order is begin, drawing the run into the target it returns, finish, then show.
 * The valid flag guards that order: begin, reset and a new listing clear it, and only finish sets
 * it.
 */
#include "engine/BakedLayers.hpp"

#include "engine/Component_Drawable.hpp"
#include "engine/FramebufferCopy.hpp"
#include "engine/ViewCompare.hpp"
#include "engine/GameObject.hpp"

#include <SFML/Graphics/Sprite.hpp>

namespace Quarnel
{

bool BakedLayers::Stamp::operator==(const Stamp& other) const
{
    return drawable == other.drawable && active == other.active && position == other.position &&
           scale == other.scale && revision == other.revision;
}

BakedLayers::Stamp BakedLayers::stampOf(const Component_Drawable* drawable)
{
    const GameObject* owner = drawable->getGameObject();
    return {drawable, drawable->isActive(), owner->getPosition(), owner->getScale(), drawable->getRevision()};
}

void BakedLayers::followListing(unsigned long currentListing)
{
    if (currentListing == listing)
    {
        settled = true;
        return;
    }
    settled = false;
    // Other drawables: nothing is known to move among them yet.
    listing = currentListing;
    moving.clear();
    valid = false;
}

bool BakedLayers::isCurrent(const std::vector<Component_Drawable*>& run, const sf::RenderTarget& target,
                            sf::Color clearColour)
{
    if (!valid || target.getSize() != size || !isSameView(target.getView(), view) || clearColour != backdrop)
        return false;
    // The loop runs on after a mismatch, so a single call marks every drawable that changed in its
    // place.
    bool current = run.size() == stamps.size();
    for (std::size_t i = 0; i < run.size() && i < stamps.size(); ++i)
    {
        if (stamps[i] == stampOf(run[i]))
            continue;
        // The same drawable with another stamp has changed itself, say from x = 8 to x = 10. A
        // different drawable in this place only means the run is made up differently, so nothing
        // is marked.
        if (stamps[i].drawable == run[i])
            moving.insert(run[i]);
        current = false;
    }
    return current;
}

sf::RenderTarget* BakedLayers::begin(const sf::RenderTarget& target, sf::Color clearColour)
{
    // Cleared before any drawing, so a picture begun but not finished cannot pass for current.
    valid = false;
    const sf::Vector2u targetSize = target.getSize();
    if (!picture || picture->getSize() != targetSize)
    {
        picture = std::make_unique<sf::RenderTexture>();
        if (targetSize.x == 0 || targetSize.y == 0 || !picture->create(targetSize.x, targetSize.y))
        {
            picture.reset();
            return nullptr;
        }
    }
    picture->setView(target.getView());
    picture->clear(clearColour);
    return picture.get();
}

void BakedLayers::finish(const std::vector<Component_Drawable*>& run, const sf::RenderTarget& target,
                         sf::Color clearColour)
{
    // SFML brings the texture up to date here; show reads that texture.
    picture->display();
    stamps.clear();
    for (const Component_Drawable* drawable : run)
        stamps.push_back(stampOf(drawable));
    size = target.getSize();
    view = target.getView();
    backdrop = clearColour;
    valid = true;
}

void BakedLayers::show(sf::RenderTarget& target) const
{
    // A straight copy: the picture already holds the cleared target with the run drawn
    // on it, so nothing is blended. The picture and the target are both framebuffers the
    // right way up, so a framebuffer copy needs no turning.
    if (target.setActive(true))
    {
        if (FramebufferCopy::get().copyToFramebuffer(picture->getTexture()))
            return;
    }
    // The run was drawn through this view already; drawing the picture through it again would
    // apply its scroll or zoom twice.
    const sf::View kept = target.getView();
    target.setView(target.getDefaultView());
    target.draw(sf::Sprite(picture->getTexture()), sf::RenderStates(sf::BlendNone));
    target.setView(kept);
}

void BakedLayers::reset()
{
    picture.reset();
    valid = false;
    stamps.clear();
    moving.clear();
}

} // namespace Quarnel
