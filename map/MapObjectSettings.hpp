#pragma once

#include "map/TmxObject.hpp"

#include <SFML/Graphics/Color.hpp>

#include <string>
#include <vector>

namespace Quarnel
{

class PictureSource;

// What the custom properties of one map object ask for: its body, its picture and its
// shape. Properties are matched by their whole name, case-sensitively; unknown ones are
// left alone and the last of a repeated name counts.
struct MapObjectSettings
{
    // The highest render layer a map may name: layers are kept as one list, so a huge
    // number would make the game reserve room for every layer below it.
    static constexpr int maxRenderLayer = 1000;

    float bounciness = 0.f;
    float drag = 0.f;
    bool isActive = true;
    bool isTrigger = false;
    int layer = -1; // render layer of the picture; below 0 means none
    float mass = 0.f;
    bool hasRadius = false;
    float radius = 0.f;
    std::string texture;    // file name under the asset folder, as the map gives it
    std::string textureKey; // asset key of its picture; empty for the default picture
    bool textureNewlyLoaded = true; // whether the last Texture read loaded its file
    float textureOffsetX = 0.f;
    float textureOffsetY = 0.f;
    int textureRectLeft = 0;
    int textureRectTop = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    bool textureRepeated = false;
    int textureZoom = 1;
    float outlineThickness = 0.f;
    sf::Color outlineColor = sf::Color::Black;
    sf::Color fillColor = sf::Color::White;

    // Reads the object's properties in order, loading each Texture as it is read (from
    // `assetDirectory` plus the value). A value the game cannot use throws MapError
    // naming `file`, the property's line, the object and the fault.
    static MapObjectSettings read(const TmxObject& object, PictureSource& pictures, const std::string& assetDirectory,
                                  const std::string& file);

    // Whether the object gets a picture: a Texture or a Layer of 0 or more.
    bool wantsDrawable() const { return !texture.empty() || layer >= 0; }

    // Whether the object gets a collision shape: both sides longer than 0.
    static bool wantsShape(const TmxObject& object) { return object.width > 0 && object.height > 0; }

    // Every property name the game reads on map objects.
    static const std::vector<std::string>& propertyNames();
};

} // namespace Quarnel
