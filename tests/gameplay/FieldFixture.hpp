#pragma once

// A hand-built playing field for the gameplay tests: balls, zones and a scripted
// keyboard, made the way the map loader and the playing screen make them, so the
// tests need neither a map file nor a window.

#include "engine/AssetManager.hpp"
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/InputManager.hpp"
#include "engine/RenderManager.hpp"
#include "engine/TagManager.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"
#include "physics/Component_RigidBody.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace FieldFixture
{

// Size of the arrow picture the tests draw with (pointing along +x).
constexpr unsigned ArrowWidth = 20;
constexpr unsigned ArrowHeight = 8;

// The score and arrow assets under the keys the game uses. The arrow is a plain
// white bar written at test time, so its pixels take exactly the tint colour.
inline void loadAssets()
{
    Quarnel::AssetManager& assets = Quarnel::AssetManager::getInstance();
    assets.loadFont("Luckiest", "../fonts/LuckiestGuy.ttf");
    if (!assets.hasTexture("arrow"))
    {
        sf::Image arrow;
        arrow.create(ArrowWidth, ArrowHeight, sf::Color::White);
        // One file per process: test cases run side by side.
        const std::string path =
            std::string(BIRDIVANE_BUILD_DIR) + "/gameplay-test-arrow-" + std::to_string(::getpid()) + ".png";
        ASSERT_TRUE(arrow.saveToFile(path));
        const bool loaded = assets.loadTexture("arrow", path);
        std::remove(path.c_str());
        ASSERT_TRUE(loaded);
    }
}

// Registers the four tags of a match, as the playing screen does before tagging.
inline void registerMatchTags()
{
    for (const char* tag : {"PLAYER", "POINT_ZONE", "KILL_ZONE", "DRAG_ZONE"})
        Quarnel::TagManager::getInstance().registerTag(tag);
}

// A registry object with a body, as the map loader makes every map object.
inline std::shared_ptr<Quarnel::GameObject> makeBody(const std::string& name, sf::Vector2f position, float mass,
                                                     float drag, float bounciness = 0.5f)
{
    Quarnel::GameObjectManager& registry = Quarnel::GameObjectManager::getInstance();
    EXPECT_TRUE(registry.createObject(name)) << name;
    auto object = registry.getObject(name);
    object->setPosition(position);
    auto body = std::make_shared<Quarnel::Component_RigidBody>(object.get(), mass, bounciness, drag);
    object->addComponent(body);
    object->setRigidBody(body);
    return object;
}

// A ball: a body and a solid circle whose bounding box sits at the object's position.
inline std::shared_ptr<Quarnel::GameObject> makeBall(const std::string& name, sf::Vector2f position,
                                                     float radius = 10.f, float mass = 1.f, float drag = 0.f)
{
    auto ball = makeBody(name, position, mass, drag);
    auto circle = std::make_shared<Quarnel::Component_HitCircle>(ball.get(), radius, sf::Vector2f(), false);
    circle->registerShape();
    ball->addComponent(circle);
    return ball;
}

// An immovable zone covering `area` (world coordinates) with a trigger rectangle.
inline std::shared_ptr<Quarnel::GameObject> makeZone(const std::string& name, const sf::FloatRect& area,
                                                     float drag = 0.f)
{
    auto zone = makeBody(name, sf::Vector2f(area.left, area.top), 0.f, drag);
    auto rectangle = std::make_shared<Quarnel::Component_HitRectangle>(
        zone.get(), sf::FloatRect(0.f, 0.f, area.width, area.height), true);
    rectangle->registerShape();
    zone->addComponent(rectangle);
    return zone;
}

// Every gameplay test starts from an empty field with the default key bindings and a
// keyboard that holds exactly the keys in `held`, and leaves the singletons empty.
class FieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerMatchTags();
        loadAssets();
        Quarnel::InputManager& input = Quarnel::InputManager::getInstance();
        input.reset();
        Quarnel::setDefaultBindings();
        input.setKeyPoll([this](int key) { return held.count(key) > 0; });
    }

    void TearDown() override
    {
        Quarnel::RenderManager::getInstance().clear();
        Quarnel::RenderManager::getInstance().setTarget(nullptr);
        Quarnel::PhysicsManager::getInstance().clearShapes();
        Quarnel::GameObjectManager::getInstance().clear();
        Quarnel::InputManager::getInstance().setKeyPoll({});
        Quarnel::InputManager::getInstance().reset();
    }

    // The end-of-frame keyboard latch.
    static void latch() { Quarnel::InputManager::getInstance().update(); }

    std::set<int> held;
};

} // namespace FieldFixture
