// How the cost of one physics step grows with the size of the map: four rolling balls
// among 50, 100, 200 and 400 static shapes (walls and posts). Every pair is tested on
// every step, so the step is expected to grow with the square of the shape count.
// Run it with an X display (an Xvfb will do) and ALSOFT_DRIVERS=null: the first contact
// wakes the sound manager, whose asset store loads the default picture into a texture.
#include "engine/GameObject.hpp"
#include "engine/SoundManager.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"
#include "physics/Component_RigidBody.hpp"
#include "physics/PhysicsManager.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using namespace Quarnel;

struct Field
{
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::shared_ptr<Component>> parts;
    std::vector<GameObject*> balls;
    std::vector<sf::Vector2f> ballStarts;
};

GameObject& addObject(Field& field, sf::Vector2f position, float mass, float drag)
{
    field.objects.push_back(std::make_unique<GameObject>());
    GameObject& object = *field.objects.back();
    object.setPosition(position);
    auto body = std::make_shared<Component_RigidBody>(&object, mass, 0.6f, drag);
    object.setRigidBody(body);
    field.parts.push_back(body);
    return object;
}

void addShape(Field& field, std::shared_ptr<Component_Hitable> shape)
{
    shape->registerShape();
    field.parts.push_back(std::move(shape));
}

// Static shapes on a grid over the 1920 x 1080 field, walls and round posts in turn;
// the first ball rests against the first wall so every step resolves one contact.
Field buildField(int staticShapes)
{
    Field field;
    const int columns = 20;
    for (int i = 0; i < staticShapes; ++i)
    {
        const sf::Vector2f at(40.f + 90.f * static_cast<float>(i % columns), 40.f + 45.f * static_cast<float>(i / columns));
        GameObject& wall = addObject(field, at, 0.f, 0.f);
        if (i % 2 == 0)
            addShape(field, std::make_shared<Component_HitRectangle>(&wall, sf::FloatRect(0.f, 0.f, 64.f, 16.f), false));
        else
            addShape(field, std::make_shared<Component_HitCircle>(&wall, 10.f, sf::Vector2f(), false));
    }
    const sf::Vector2f starts[4] = {{94.f, 30.f}, {400.f, 500.f}, {900.f, 700.f}, {1500.f, 300.f}};
    for (const sf::Vector2f start : starts)
    {
        GameObject& ball = addObject(field, start, 1.f, 0.8f);
        addShape(field, std::make_shared<Component_HitCircle>(&ball, 8.f, sf::Vector2f(), false));
        field.balls.push_back(&ball);
        field.ballStarts.push_back(start);
    }
    return field;
}

void physicsStep(benchmark::State& state)
{
    PhysicsManager& physics = PhysicsManager::getInstance();
    physics.clearShapes();
    // Made before timing: its first use loads the default assets.
    SoundManager::getInstance();
    Field field = buildField(static_cast<int>(state.range(0)));
    const float frame = 1.f / 60.f;

    for (auto _ : state)
    {
        // Put the balls back each time so every step sees the same field.
        for (std::size_t i = 0; i < field.balls.size(); ++i)
        {
            field.balls[i]->setPosition(field.ballStarts[i]);
            field.balls[i]->getRigidBody()->setVelocity({120.f, -80.f});
        }
        physics.step(frame);
        benchmark::DoNotOptimize(physics.getCollisions().data());
    }
    state.counters["shapes"] = static_cast<double>(physics.getShapes().size());
    state.counters["contacts"] = static_cast<double>(physics.getCollisions().size());
    physics.clearShapes();
}

} // namespace

BENCHMARK(physicsStep)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
