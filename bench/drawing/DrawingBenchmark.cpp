// Times a match frame's drawing of the whole course (tile layers and map objects) in a
// window of the screen's size, display included, against a frame that only clears. Run from tests/ or build/ (one
// level below the repository root) on an X display:
//   cd build && DISPLAY=:0 ./bench/drawing/drawing_bench
#include "engine/RenderManager.hpp"
#include "map/MapLoader.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>

static void DrawCourse(benchmark::State& state)
{
    sf::RenderWindow screen(sf::VideoMode(1920, 1080), "Birdivane drawing benchmark", sf::Style::None);
    Quarnel::RenderManager& renderer = Quarnel::RenderManager::getInstance();
    renderer.setTarget(&screen);
    static bool loaded = false;
    if (!loaded)
    {
        Quarnel::MapLoader().loadMap("grassmap.tmx", sf::Vector2f(-64.f, -36.f));
        loaded = true;
    }
    for (auto _ : state)
    {
        screen.clear();
        renderer.draw();
        screen.display();
    }
    state.counters["drawables"] = static_cast<double>(renderer.getDrawableCount());
    renderer.setTarget(nullptr);
}
BENCHMARK(DrawCourse)->Unit(benchmark::kMillisecond);

// The floor under every frame: clearing and showing the screen.
static void ClearOnly(benchmark::State& state)
{
    sf::RenderWindow screen(sf::VideoMode(1920, 1080), "Birdivane drawing benchmark", sf::Style::None);
    for (auto _ : state)
    {
        screen.clear();
        screen.display();
    }
}
BENCHMARK(ClearOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
