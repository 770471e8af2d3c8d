#pragma once

#include "physics/Component_Hitable.hpp"

#include <SFML/Graphics/Rect.hpp>

namespace Quarnel
{

// An axis-aligned rectangular collision shape placed relative to its owner.
class Component_HitRectangle : public Component_Hitable
{
public:
    // A rectangle whose left/top are the offset from the owner.
    Component_HitRectangle(GameObject* owner, const sf::FloatRect& localRect, bool trigger);

    sf::Vector2f getWorldPosition() const override;
    bool isTrigger() const override { return trigger; }
    int getShapeKind() const override { return Rectangle; }
    void setTrigger(bool isTrigger) override { trigger = isTrigger; }
    sf::Vector2f getSpawnPosition() const override { return spawnPosition; }

    // The local rectangle.
    const sf::FloatRect& getRect() const { return rect; }

    // The rectangle in the world.
    sf::FloatRect getWorldRect() const;

private:
    sf::FloatRect rect;
    bool trigger;
    sf::Vector2f spawnPosition;
};

} // namespace Quarnel
