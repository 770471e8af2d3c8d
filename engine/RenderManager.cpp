/*
 * Keeps the layered list of drawables and paints it each frame. A frame first finds the unchanging
 * run at the bottom, shows it as one baked picture when it can, then draws the rest one by one.
 * When no picture can be used, nothing is skipped and the whole list is drawn the plain way. Each
 * change to the lists also changes the listing number, which draw passes on to the baked layers.
 */
#include "engine/RenderManager.hpp"

#include "core/Game.hpp"
#include "engine/Component_Drawable.hpp"

#include <algorithm>
#include <stdexcept>

namespace Quarnel
{

RenderManager& RenderManager::getInstance()
{
    static RenderManager instance;
    return instance;
}

void RenderManager::addDrawable(Component_Drawable* drawable, int layer)
{
    if (layer < 0)
        throw std::out_of_range("invalid vector subscript");
    // Layer 5 on a list of two layers grows it to six, the new ones in between being empty.
    if (static_cast<std::size_t>(layer) >= layers.size())
        layers.resize(static_cast<std::size_t>(layer) + 1);
    layers[static_cast<std::size_t>(layer)].drawables.push_back(drawable);
    ++listing;
}

std::vector<Component_Drawable*> RenderManager::bottomRun() const
{
    std::vector<Component_Drawable*> run;
    for (const RenderLayer& layer : layers)
        for (Component_Drawable* drawable : layer.drawables)
        {
            // The run must end at the first changing drawable: a still one above it has to be
            // painted over it, so it can't go into a picture shown underneath.
            if (!drawable->isStatic() || baked.isMoving(drawable))
                return run;
            run.push_back(drawable);
        }
    return run;
}

bool RenderManager::bake(const std::vector<Component_Drawable*>& run, sf::RenderTarget& onto)
{
    if (baked.isCurrent(run, onto, backdrop))
        return true;
    sf::RenderTarget* picture = baked.begin(onto, backdrop);
    if (!picture)
        return false;
    // The drawables draw wherever the manager points them; for now, into the picture.
    sf::RenderTarget* kept = target;
    // Drawables find their target through getTarget, so it is switched for the bake and put back
    // afterwards; a kept null still means the game window.
    target = picture;
    for (Component_Drawable* drawable : run)
        if (drawable->isActive())
            drawable->draw();
    target = kept;
    baked.finish(run, onto, backdrop);
    return true;
}

void RenderManager::draw()
{
    sf::RenderTarget& onto = getTarget();
    // The baked layers hear of list changes before bottomRun asks them which drawables are moving.
    baked.followListing(listing);
    const std::vector<Component_Drawable*> run = bottomRun();
    const bool anyShown =
        std::any_of(run.begin(), run.end(), [](const Component_Drawable* drawable) { return drawable->isActive(); });

    std::size_t skipped = 0;
    if (anyShown && baked.isSettled() && bake(run, onto))
    {
        baked.show(onto);
        skipped = run.size();
    }

    std::size_t index = 0;
    // The index counts inactive drawables too, because the run contains them: with a run of three,
    // places 0 to 2 are passed over whether shown or not. The count therefore has to come before
    // the active test.
    for (const RenderLayer& layer : layers)
        for (Component_Drawable* drawable : layer.drawables)
            if (index++ >= skipped && drawable->isActive())
                drawable->draw();
}

void RenderManager::clear()
{
    for (RenderLayer& layer : layers)
        layer.drawables.clear();
    ++listing;
}

// Each listed drawable is asked for its object, so all of them must still be alive here. The
// remaining ones keep their order, and with it their place in the painting.
void RenderManager::removeDrawablesOf(const GameObject* owner)
{
    for (RenderLayer& layer : layers)
    {
        auto& drawables = layer.drawables;
        drawables.erase(std::remove_if(drawables.begin(), drawables.end(),
                                       [owner](const Component_Drawable* drawable) {
                                           return drawable->getGameObject() == owner;
                                       }),
                        drawables.end());
    }
    ++listing;
}

std::size_t RenderManager::getDrawableCount() const
{
    std::size_t count = 0;
    for (const RenderLayer& layer : layers)
        count += layer.drawables.size();
    return count;
}

sf::RenderTarget& RenderManager::getTarget() const
{
    if (target)
        return *target;
    return Game::getInstance().window;
}

void RenderManager::setTarget(sf::RenderTarget* newTarget)
{
    target = newTarget;
}

} // namespace Quarnel
