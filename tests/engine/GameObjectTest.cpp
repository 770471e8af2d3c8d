/*
 * Checks upper-casing, tag registration, and how game objects hold tags and components, move, and
 * are created and dropped by name. Tag names go through the shared tag manager, which turns a
 * registered name into its upper-case form and an unregistered one into an empty string. Both
 * managers are reached through getInstance(), so what one test registers can still be there for
 * the next one in the same run.
 */
#include "engine/GameObject.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/TagManager.hpp"
#include "engine/ToUpper.hpp"

#include <gtest/gtest.h>

using namespace Quarnel;

namespace
{

// Small component families for the dynamic-type lookup: a Spoke is a Wheel.
struct Wheel : Component
{
    using Component::Component;
};
struct Spoke : Wheel
{
    using Wheel::Wheel;
};
struct Horn : Component
{
    using Component::Component;
};
// Not attached to an object in these tests, so a lookup for it must come back null.
struct Bell : Component
{
    using Component::Component;
};

TEST(ToUpper, CapitalisesOnlyAsciiLetters)
{
    struct Case
    {
        std::string in, out;
    };
    const Case cases[] = {
        {"kill_zone", "KILL_ZONE"},
        {"Point-Zone 2", "POINT-ZONE 2"},
        {"", ""},
        {"az{`@[", "AZ{`@["},            // the bytes around a-z stay as they are
        {"gr\xC3\xBC\xC3\x9F", "GR\xC3\xBC\xC3\x9F"}, // UTF-8 bytes are not letters a-z
    };
    for (const Case& c : cases)
        EXPECT_EQ(toUpper(c.in), c.out) << "input: " << c.in;
}

TEST(Tags, AreRegisteredOnceInUpperCase)
{
    TagManager& tags = TagManager::getInstance();
    // Expects a new tag, so no test that registers PLAYER may run before this one in the same
    // process.
    EXPECT_TRUE(tags.registerTag("player"));
    EXPECT_FALSE(tags.registerTag("PLAYER"));
    EXPECT_FALSE(tags.registerTag("Player"));
    EXPECT_TRUE(tags.registerTag("KILL_ZONE"));

    struct Case
    {
        std::string name, tag;
    };
    const Case cases[] = {{"player", "PLAYER"}, {"Kill_Zone", "KILL_ZONE"}, {"drag_zone", ""}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(tags.getTag(c.name), c.tag) << "getTag(\"" << c.name << "\")";
}

TEST(Tags, MatchOnObjectsWhateverTheCase)
{
    // The result is ignored because only the tag's presence matters here, not whether this call
    // added it.
    TagManager::getInstance().registerTag("POINT_ZONE");
    GameObject zone;
    zone.addTag("point_zone");
    EXPECT_EQ(zone.getTags(), (std::set<std::string>{"POINT_ZONE"}));
    EXPECT_TRUE(zone.hasTag("Point_Zone"));
    EXPECT_FALSE(zone.hasTag("PLAYER"));

    // An unregistered name is stored, and asked for, as the empty tag.
    GameObject stray;
    stray.addTag("water");
    EXPECT_EQ(stray.getTags(), (std::set<std::string>{""}));
    // "water" and "sand" are both unregistered, so both become the empty tag and match each other.
    EXPECT_TRUE(stray.hasTag("sand"));
    EXPECT_FALSE(zone.hasTag("sand"));
}

TEST(GameObjectTest, StartsActiveWithNothingAttached)
{
    GameObject object;
    EXPECT_TRUE(object.isActive());
    EXPECT_TRUE(object.getTags().empty());
    EXPECT_TRUE(object.getComponents().empty());
    EXPECT_EQ(object.getRigidBody(), nullptr);
}

TEST(GameObjectTest, GetComponentFindsTheFirstOfTheTypeOrDerived)
{
    GameObject object;
    auto horn = std::make_shared<Horn>(&object);
    auto spoke = std::make_shared<Spoke>(&object);
    auto wheel = std::make_shared<Wheel>(&object);
    // The order of adding matters: with wheel added before spoke, the Wheel lookup below would
    // return wheel instead.
    object.addComponent(horn);
    object.addComponent(spoke);
    object.addComponent(wheel);

    EXPECT_EQ(object.getComponent<Horn>(), horn);
    EXPECT_EQ(object.getComponent<Wheel>(), spoke) << "a Spoke is a Wheel and comes first";
    EXPECT_EQ(object.getComponent<Spoke>(), spoke);
    EXPECT_EQ(object.getComponent<Bell>(), nullptr);
    EXPECT_EQ(object.getComponents().size(), 3u);
}

TEST(GameObjectTest, MovingTakesEverythingAndLeavesTheSourceEmpty)
{
    // Without this registration, "player" and "PLAYER" would both become the empty tag, and the
    // hasTag check below would prove nothing about the name.
    TagManager::getInstance().registerTag("PLAYER");
    GameObject source;
    source.setPosition(12.f, -3.f);
    source.setActive(false);
    source.addTag("player");
    source.addComponent(std::make_shared<Horn>(&source));

    GameObject moved(std::move(source));

    EXPECT_EQ(moved.getPosition(), sf::Vector2f(12.f, -3.f));
    EXPECT_FALSE(moved.isActive());
    EXPECT_TRUE(moved.hasTag("PLAYER"));
    EXPECT_NE(moved.getComponent<Horn>(), nullptr);
    // Reading the moved-from object is deliberate: the test demands empty containers, more than
    // the standard promises for moved-from library types in general.
    EXPECT_TRUE(source.getComponents().empty());
    EXPECT_TRUE(source.getTags().empty());
}

TEST(Registry, FirstCreationWinsAndLookupsOfAbsentNamesAreEmpty)
{
    GameObjectManager& registry = GameObjectManager::getInstance();
    EXPECT_TRUE(registry.createObject("player1"));
    const auto first = registry.getObject("player1");
    // Stops the test here on null, before the pointer is used.
    ASSERT_NE(first, nullptr);
    first->setPosition(5.f, 5.f);

    EXPECT_FALSE(registry.createObject("player1"));
    EXPECT_EQ(registry.getObject("player1"), first);
    // The position set earlier shows that the refused second creation did not reset the object.
    EXPECT_EQ(first->getPosition(), sf::Vector2f(5.f, 5.f));
    // Object names are case-sensitive, unlike tags.
    EXPECT_EQ(registry.getObject("Player1"), nullptr);
    EXPECT_EQ(registry.getObject("player2"), nullptr);
}

TEST(Registry, ClearDropsEveryObjectAndNamesCanBeCreatedAgain)
{
    GameObjectManager& registry = GameObjectManager::getInstance();
    registry.createObject("car");
    registry.createObject("water");
    // A weak pointer watches the object without keeping it alive, while keptWater below does own
    // its object.
    std::weak_ptr<GameObject> car = registry.getObject("car");
    std::shared_ptr<GameObject> keptWater = registry.getObject("water");

    registry.clear();

    EXPECT_EQ(registry.getObject("car"), nullptr);
    EXPECT_EQ(registry.getObject("water"), nullptr);
    EXPECT_TRUE(car.expired()) << "an object nobody else holds goes with the registry entry";
    EXPECT_NE(keptWater, nullptr);

    EXPECT_TRUE(registry.createObject("water"));
    // keptWater still holds the old object, so the new one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(registry.getObject("water"), keptWater);
    EXPECT_TRUE(registry.getObject("water")->isActive());
}

} // namespace
