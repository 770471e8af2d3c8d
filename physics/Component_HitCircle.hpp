#pragma once

#include "physics/Component_Hitable.hpp"

#include <SFML/Graphics/CircleShape.hpp>

namespace Quarnel
{

// A circular collision shape; its position is its bounding box's corner relative to
// the owner. The owner's scale is not applied.
class Component_HitCircle : public Component_Hitable
{
public:
    // A circle of the radius whose bounding box sits at the offset from the owner.
    Component_HitCircle(GameObject* owner, float radius, sf::Vector2f localOffset, bool trigger);

    sf::Vector2f getWorldPosition() const override;
    bool isTrigger() const override { return trigger; }
    int getShapeKind() const override { return Circle; }
    void setTrigger(bool isTrigger) override { trigger = isTrigger; }
    sf::Vector2f getSpawnPosition() const override { return spawnPosition; }

    // The circle (radius, local offset).
    const sf::CircleShape& getShape() const { return shape; }

    // The circle's radius.
    float getRadius() const { return shape.getRadius(); }

    // The circle's centre in the world.
    sf::Vector2f getWorldCentre() const;

private:
    sf::CircleShape shape;
    bool trigger;
    sf::Vector2f spawnPosition;
};

} // namespace Quarnel
