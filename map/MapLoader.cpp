/*
 * Builds game objects from a map in two stages: the map is read into a blueprint, and only then
 * are objects registered with the game's managers. Tile layers become components of one object
 * named after the map, and each map object then creates or joins the game object of its own name.
 * A field that is not drawn takes the same path but skips everything that needs a texture. Map
 * objects are built in blueprint order, which matters because the first one of a name sets up the
 * body and position that later ones are measured from.
 */
#include "map/MapLoader.hpp"

#include "engine/AssetManager.hpp"
#include "engine/Component_CircleTexture.hpp"
#include "engine/Component_Layer.hpp"
#include "engine/Component_Texture.hpp"
#include "engine/GameObjectManager.hpp"
#include "engine/RenderManager.hpp"
#include "map/MapBlueprint.hpp"
#include "map/ImagePictureSource.hpp"
#include "map/MapReader.hpp"
#include "map/TexturePictureSource.hpp"
#include "physics/Component_HitCircle.hpp"
#include "physics/Component_HitRectangle.hpp"
#include "physics/Component_RigidBody.hpp"

#include <SFML/Graphics/Sprite.hpp>

#include <memory>

namespace Quarnel
{

MapLoader::MapLoader(std::string assetDirectory, Drawing drawing)
    : assetDirectory(std::move(assetDirectory)), drawing(drawing)
{
}

namespace
{

// Where the map's pictures go: textures for a drawn field, decoded and checked only for
// an undrawn one (a texture needs a display).
std::unique_ptr<PictureSource> picturesFor(MapLoader::Drawing drawing)
{
    if (drawing == MapLoader::Drawing::Drawn)
        return std::make_unique<TexturePictureSource>();
    return std::make_unique<ImagePictureSource>();
}

} // namespace

void MapLoader::loadMap(const std::string& mapName, sf::Vector2f offset,
                        const std::function<void(const MapBlueprint&)>& approve)
{
    const std::unique_ptr<PictureSource> pictures = picturesFor(drawing);
    // The blueprint has to outlive the building below, since its object plans only point into the
    // map it owns.
    const MapBlueprint blueprint = MapReader(assetDirectory, *pictures).read(mapName, offset);
    if (approve)
        approve(blueprint);

    // From here on nothing can fail: the whole map has been checked.
    buildLayers(mapName, blueprint);
    for (const MapObjectPlan& plan : blueprint.objects)
        buildObject(*plan.object, plan.settings, offset);
}

void MapLoader::createMapObject(const TmxObject& object, sf::Vector2f offset)
{
    const std::unique_ptr<PictureSource> pictures = picturesFor(drawing);
    // The empty file name leaves the file out of any MapError message. All properties are read
    // before buildObject runs, so one that is refused leaves nothing half built.
    buildObject(object, MapObjectSettings::read(object, *pictures, assetDirectory, ""), offset);
}

void MapLoader::buildLayers(const std::string& mapName, const MapBlueprint& blueprint) const
{
    GameObjectManager& registry = GameObjectManager::getInstance();
    registry.createObject(mapName);
    const std::shared_ptr<GameObject> mapObject = registry.getObject(mapName);
    // The map's game object is registered even for an undrawn field; only its tile layers are left
    // out.
    if (drawing == Drawing::Undrawn)
        return;
    AssetManager& assets = AssetManager::getInstance();

    for (std::size_t i = 0; i < blueprint.layers.size(); ++i)
    {
        // Layers and their plans are matched by index: plan i holds the placements for map layer
        // i.
        const TmxLayer& layer = blueprint.map->layers[i];
        const TileLayerPlan& plan = blueprint.layers[i];
        auto component = std::make_shared<Component_Layer>(mapObject.get(), layer.width, layer.height);
        // The render manager gets a bare pointer. The shared pointer goes to the map object
        // further down; without that, the layer would be destroyed at the end of this pass and
        // leave the bare pointer dangling.
        RenderManager::getInstance().addDrawable(component.get(), plan.renderLayer);
        for (const TilePlacement& placement : plan.tiles)
        {
            sf::Sprite sprite(assets.getTexture(blueprint.tilesets[placement.tileset].key), placement.textureRect);
            // The origin is a point within the tile's own rectangle; the sprite turns about it,
            // and it is the point that lands on the position set below.
            sprite.setOrigin(placement.origin);
            sprite.setRotation(placement.rotation);
            sprite.setPosition(placement.position);
            // White leaves the picture's colours as they are, so only the layer's alpha has an
            // effect.
            sprite.setColor(sf::Color(255, 255, 255, plan.alpha));
            component->addSprite(sprite);
        }
        mapObject->addComponent(component);
    }
}

void MapLoader::buildObject(const TmxObject& object, const MapObjectSettings& settings, sf::Vector2f offset) const
{
    GameObjectManager& registry = GameObjectManager::getInstance();
    // False is taken to mean that the name already exists. This map object then only adds its
    // picture and shape to it, and its own IsActive, Mass, Bounciness and Drag go unused.
    const bool created = registry.createObject(object.name);
    const std::shared_ptr<GameObject> gameObject = registry.getObject(object.name);
    GameObject* owner = gameObject.get();

    // Where the picture and the shape land; the texture offsets move the picture only.
    const sf::Vector2f picturePoint(static_cast<float>(object.x) + settings.textureOffsetX + offset.x,
                                    static_cast<float>(object.y) + settings.textureOffsetY + offset.y);
    const sf::Vector2f shapePoint(static_cast<float>(object.x) + offset.x, static_cast<float>(object.y) + offset.y);

    if (created)
    {
        owner->setActive(settings.isActive);
        auto body = std::make_shared<Component_RigidBody>(owner, settings.mass, settings.bounciness, settings.drag);
        owner->setRigidBody(body);
        owner->addComponent(body);
        // The game object sits at the picture's point, texture offsets included, so the shape has
        // to take those offsets back out below.
        owner->setPosition(picturePoint);
    }

    if (settings.wantsDrawable() && drawing == Drawing::Drawn)
    {
        // A new object already stands at the picture's point and needs no offset. One that joins
        // is placed relative to the owner: an owner at x 110 and a picture at x 130 give 20.
        const sf::Vector2f drawOffset = created ? sf::Vector2f() : picturePoint - owner->getPosition();
        sf::Texture& texture = AssetManager::getInstance().getTexture(settings.textureKey);
        // The texture is fetched by key and shared by every object naming that picture, so only
        // the object whose reading loaded it may switch repeating on; TextureRepeated on later
        // ones changes nothing.
        if (settings.textureRepeated && settings.textureNewlyLoaded)
            texture.setRepeated(true);

        std::shared_ptr<Component_Drawable> drawable;
        if (!settings.hasRadius)
            drawable = std::make_shared<Component_Texture>(
                owner, texture,
                sf::IntRect(settings.textureRectLeft, settings.textureRectTop, settings.textureWidth,
                            settings.textureHeight),
                drawOffset);
        else
            drawable = std::make_shared<Component_CircleTexture>(
                owner, drawOffset, settings.radius, &texture, static_cast<float>(settings.textureZoom),
                settings.outlineThickness, settings.outlineColor, settings.fillColor);
        RenderManager::getInstance().addDrawable(drawable.get(), settings.layer);
        owner->addComponent(drawable);
    }

    if (MapObjectSettings::wantsShape(object))
    {
        // With x 100 and TextureOffsetX 10 a new owner stands at 110, and the offset of -10 brings
        // the shape back to 100. An owner that already existed may stand anywhere, so there the
        // difference is measured.
        const sf::Vector2f shapeOffset = created ? sf::Vector2f(-settings.textureOffsetX, -settings.textureOffsetY)
                                                 : shapePoint - owner->getPosition();
        std::shared_ptr<Component_Hitable> shape;
        if (!settings.hasRadius)
            shape = std::make_shared<Component_HitRectangle>(
                owner,
                sf::FloatRect(shapeOffset.x, shapeOffset.y, static_cast<float>(object.width),
                              static_cast<float>(object.height)),
                settings.isTrigger);
        else
            shape = std::make_shared<Component_HitCircle>(owner, settings.radius, shapeOffset, settings.isTrigger);
        shape->registerShape();
        owner->addComponent(shape);
    }
}

} // namespace Quarnel
