#include "game/courses/CourseThumbnail.hpp"

#include "engine/GameObjectManager.hpp"
#include "engine/RenderManager.hpp"
#include "map/MapError.hpp"
#include "map/MapLoader.hpp"
#include "physics/PhysicsManager.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <vector>

namespace Birdivane
{

namespace
{

// The course is first drawn at most this wide or high, then scaled down smoothly.
constexpr unsigned largestDrawing = 1024;

// The drawables listed on each render layer, to be listed again in the same order.
std::vector<std::vector<Quarnel::Component_Drawable*>> takeLayers()
{
    Quarnel::RenderManager& render = Quarnel::RenderManager::getInstance();
    std::vector<std::vector<Quarnel::Component_Drawable*>> layers;
    for (std::size_t i = 0; i < render.getLayerCount(); ++i)
        layers.push_back(render.getLayer(i));
    render.clear();
    return layers;
}

void putLayersBack(const std::vector<std::vector<Quarnel::Component_Drawable*>>& layers)
{
    Quarnel::RenderManager& render = Quarnel::RenderManager::getInstance();
    render.clear();
    for (std::size_t i = 0; i < layers.size(); ++i)
        for (Quarnel::Component_Drawable* drawable : layers[i])
            render.addDrawable(drawable, static_cast<int>(i));
}

// Draws the loaded course on a texture of at most largestDrawing pixels a side.
bool drawCourse(sf::RenderTexture& drawing, const CourseReport& course)
{
    const float scale = std::min(1.f, static_cast<float>(largestDrawing) /
                                          static_cast<float>(std::max(course.pixelWidth, course.pixelHeight)));
    const unsigned width = std::max(1u, static_cast<unsigned>(static_cast<float>(course.pixelWidth) * scale));
    const unsigned height = std::max(1u, static_cast<unsigned>(static_cast<float>(course.pixelHeight) * scale));
    if (!drawing.create(width, height))
        return false;
    drawing.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(course.pixelWidth),
                                           static_cast<float>(course.pixelHeight))));
    drawing.clear(sf::Color::Black);
    Quarnel::RenderManager& render = Quarnel::RenderManager::getInstance();
    render.setTarget(&drawing);
    render.draw();
    render.setTarget(nullptr);
    drawing.display();
    return true;
}

} // namespace

std::shared_ptr<sf::Texture> renderCourseThumbnail(const std::string& folder, const CourseReport& course,
                                                   sf::Vector2u size)
{
    if (!course.refusal.empty() || course.tileCount > maxThumbnailTiles || course.pixelWidth == 0 ||
        course.pixelHeight == 0 || size.x == 0 || size.y == 0)
        return nullptr;

    const auto menuLayers = takeLayers();
    sf::RenderTexture drawing;
    bool drawn = false;
    try
    {
        Quarnel::MapLoader(folder).loadMap(course.file, sf::Vector2f());
        drawn = drawCourse(drawing, course);
    }
    catch (const Quarnel::MapError&)
    {
        // The course changed since it was read; it is simply shown without a picture.
    }
    // Shapes and drawables are listed without ownership: unlist them before the objects go.
    Quarnel::RenderManager::getInstance().clear();
    Quarnel::PhysicsManager::getInstance().clearShapes();
    Quarnel::GameObjectManager::getInstance().clear();
    putLayersBack(menuLayers);
    if (!drawn)
        return nullptr;

    drawing.setSmooth(true);
    drawing.generateMipmap();
    const sf::Texture& full = drawing.getTexture();
    // The picture keeps the course's shape inside the box.
    const float fit = std::min(static_cast<float>(size.x) / static_cast<float>(full.getSize().x),
                               static_cast<float>(size.y) / static_cast<float>(full.getSize().y));
    const unsigned width = std::max(1u, static_cast<unsigned>(static_cast<float>(full.getSize().x) * fit));
    const unsigned height = std::max(1u, static_cast<unsigned>(static_cast<float>(full.getSize().y) * fit));
    sf::RenderTexture small;
    if (!small.create(width, height))
        return nullptr;
    sf::Sprite sprite(full);
    sprite.setScale(fit, fit);
    small.clear(sf::Color::Black);
    small.draw(sprite);
    small.display();
    return std::make_shared<sf::Texture>(small.getTexture());
}

} // namespace Birdivane
