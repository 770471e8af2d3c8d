/*
 * Draws a course map into a canvas by reading its XML once, queueing the drawing steps and running
 * them at the end. Tilesets are gathered first because the tile layers find their pictures in them
 * by tile id. Tile layers and then objects add draw items stamped with a layer and a running order
 * number, while collision outlines go to a separate list. The items are then sorted and drawn, and
 * the outlines follow so they lie on top. Queued steps refer to the local tilesets and textures,
 * so they must run before render returns.
 */
#include "CoursePreview.hpp"

#include "gui/OutsideFile.hpp"
#include "gui/PictureHeader.hpp"

#include <SFML/Graphics/Image.hpp>

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

namespace
{
// Added to map coordinates to get screen coordinates. With 32-pixel tiles, column 2 starts at
// screen x 0 and row 1 at y -4, so the outermost tiles fall partly or wholly off the canvas.
constexpr float offsetX = -64.f;
constexpr float offsetY = -36.f;

struct Tileset
{
    // Map-wide id of this picture's first tile; subtracting it from a tile's id gives the tile's
    // index within the picture.
    int firstGid;
    sf::Image image;
};

// Something the game would draw, with the render layer it goes on; equal layers keep
// the order in which the game registers them.
struct DrawItem
{
    int layer;
    int order;
    std::function<void(Canvas&)> draw;
};

// The fallback covers a missing attribute; one that is present but empty comes back as an empty
// string.
std::string attribute(rapidxml::xml_node<>* node, const char* name, const std::string& fallback = "")
{
    rapidxml::xml_attribute<>* a = node->first_attribute(name);
    return a ? std::string(a->value()) : fallback;
}

// Gives an empty map when the node has no properties element. If a name occurs twice, the later
// value wins.
std::map<std::string, std::string> properties(rapidxml::xml_node<>* node)
{
    std::map<std::string, std::string> result;
    rapidxml::xml_node<>* list = node->first_node("properties");
    if (!list)
        return result;
    for (rapidxml::xml_node<>* p = list->first_node("property"); p; p = p->next_sibling("property"))
        result[attribute(p, "name")] = attribute(p, "value");
    return result;
}

// Alpha comes first: "#80ff0000" is red at 128/255, about half opacity. Channels that sscanf
// cannot read keep their defaults, so unreadable text gives opaque black.
Rgba colourOf(const std::string& argb)
{
    unsigned a = 255, r = 0, g = 0, b = 0;
    std::sscanf(argb.c_str(), "#%02x%02x%02x%02x", &a, &r, &g, &b);
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
}

// Coordinates must already lie inside the image: blit clamps them and the ball drawing wraps them
// before calling this.
Rgba texel(const sf::Image& image, int x, int y)
{
    const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    return {static_cast<float>(c.r) / 255.f, static_cast<float>(c.g) / 255.f, static_cast<float>(c.b) / 255.f,
            static_cast<float>(c.a) / 255.f};
}

// A sprite: a rectangle of the image drawn 1:1 with its top-left corner at (x, y).
void blit(Canvas& canvas, const sf::Image& image, int left, int top, int width, int height, float x, float y)
{
    const int w = static_cast<int>(image.getSize().x);
    const int h = static_cast<int>(image.getSize().y);
    for (int v = 0; v < height; ++v)
        for (int u = 0; u < width; ++u)
        {
            // The corner is rounded once and whole steps are added, so neighbouring pixels never
            // double up or leave gaps.
            const int tx = static_cast<int>(std::lround(x)) + u;
            const int ty = static_cast<int>(std::lround(y)) + v;
            if (tx < 0 || ty < 0 || tx >= canvas.width() || ty >= canvas.height())
                continue;
            // A rectangle that reaches past the picture repeats the nearest edge pixel instead of
            // reading outside it.
            const int sx = std::min(std::max(left + u, 0), w - 1);
            const int sy = std::min(std::max(top + v, 0), h - 1);
            canvas.blend(tx, ty, texel(image, sx, sy));
        }
}

std::vector<int> csvTiles(const char* text)
{
    std::vector<int> tiles;
    const char* p = text;
    while (*p)
    {
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        // No number starts here, so one character is stepped over. This is how commas and trailing
        // white space are passed: "1,0,5" gives 1, 0, 5. Without the step the loop would never
        // end.
        if (end == p)
        {
            ++p;
            continue;
        }
        tiles.push_back(static_cast<int>(value));
        p = end;
    }
    return tiles;
}
} // namespace

Canvas CoursePreview::render(const std::string& assetDir, bool showShapes, const std::string& mapName)
{
    const std::string mapPath = assetDir + "/" + mapName;
    // Tileset pictures are named relative to the map's own folder.
    const std::string mapFolder = mapName.substr(0, mapName.find_last_of('/') + 1);
    std::string bytes;
    std::string fault;
    if (!bgui::OutsideFile::read(mapPath, bgui::OutsideFile::Bounds::map, bytes, fault))
        throw std::runtime_error(fault);
    // rapidxml needs a writable, zero-terminated buffer and parses it in place. Names and values
    // in the document point into this buffer, so it has to outlive the document.
    std::vector<char> text(bytes.begin(), bytes.end());
    text.push_back('\0');
    rapidxml::xml_document<> document;
    try
    {
        document.parse<0>(text.data());
    }
    catch (const rapidxml::parse_error& error)
    {
        throw std::runtime_error(mapPath + ": malformed XML: " + error.what());
    }
    rapidxml::xml_node<>* map = document.first_node("map");
    if (!map)
        throw std::runtime_error(mapPath + ": no <map> element");
    const int tileWidth = std::atoi(attribute(map, "tilewidth").c_str());
    const int tileHeight = std::atoi(attribute(map, "tileheight").c_str());

    std::vector<Tileset> tilesets;
    std::map<std::string, sf::Image> textures;
    for (rapidxml::xml_node<>* t = map->first_node("tileset"); t; t = t->next_sibling("tileset"))
    {
        Tileset tileset{std::atoi(attribute(t, "firstgid").c_str()), {}};
        rapidxml::xml_node<>* image = t->first_node("image");
        // For "courses/town.tmx" the map folder is "courses/". For "grassmap.tmx" no slash is
        // found, npos + 1 wraps to 0 and the folder is empty.
        const std::string path = assetDir + "/" + mapFolder + (image ? attribute(image, "source") : "");
        if (!bgui::PictureHeader::load(path, tileset.image, fault))
            throw std::runtime_error(mapPath + ": tileset image " + path + " cannot be loaded " + fault);
        tilesets.push_back(tileset);
    }

    std::vector<DrawItem> items;
    int order = 0;
    for (rapidxml::xml_node<>* l = map->first_node("layer"); l; l = l->next_sibling("layer"))
    {
        const int width = std::atoi(attribute(l, "width").c_str());
        const auto props = properties(l);
        // A tile layer without a "Layer" property goes on layer 0, whereas an object without one
        // is not drawn at all.
        const int layer = props.count("Layer") ? std::atoi(props.at("Layer").c_str()) : 0;
        rapidxml::xml_node<>* data = l->first_node("data");
        const std::vector<int> tiles = csvTiles(data ? data->value() : "");
        // The tile list is copied into the step because it ends with this loop pass; the tilesets
        // are shared by reference and no longer change.
        items.push_back({layer, order++, [&tilesets, tiles, width, tileWidth, tileHeight](Canvas& canvas) {
                             for (std::size_t i = 0; i < tiles.size(); ++i)
                             {
                                 const int gid = tiles[i];
                                 if (gid == 0)
                                     continue;
                                 const Tileset* chosen = nullptr;
                                 // The last tileset starting at or below the id wins, which relies
                                 // on the map listing them by rising firstgid. With starts 1 and
                                 // 65, id 70 picks the second one and k becomes 5.
                                 for (const Tileset& t : tilesets)
                                     if (t.firstGid <= gid)
                                         chosen = &t;
                                 if (!chosen)
                                     continue;
                                 const int k = gid - chosen->firstGid;
                                 const int columns = static_cast<int>(chosen->image.getSize().x) / tileWidth;
                                 // Tiles are stored row by row. In a layer 64 tiles wide, index
                                 // 130 is column 2, row 2, which lands at (0, 28) with 32-pixel
                                 // tiles.
                                 const float x = static_cast<float>(tileWidth * (static_cast<int>(i) % width)) + offsetX;
                                 const float y = static_cast<float>(tileHeight * (static_cast<int>(i) / width)) + offsetY;
                                 blit(canvas, chosen->image, tileWidth * (k % columns), tileHeight * (k / columns),
                                      tileWidth, tileHeight, x, y);
                             }
                         }});
    }

    std::vector<std::function<void(Canvas&)>> shapes;
    for (rapidxml::xml_node<>* g = map->first_node("objectgroup"); g; g = g->next_sibling("objectgroup"))
        for (rapidxml::xml_node<>* o = g->first_node("object"); o; o = o->next_sibling("object"))
        {
            const auto props = properties(o);
            // Falls back only when the property is missing; text that is not a number reads as 0.
            const auto number = [&props](const char* name, float fallback) {
                return props.count(name) ? static_cast<float>(std::atof(props.at(name).c_str())) : fallback;
            };
            // atoi drops any fraction, so "12.75" becomes 12.
            const float x = static_cast<float>(std::atoi(attribute(o, "x").c_str()));
            const float y = static_cast<float>(std::atoi(attribute(o, "y").c_str()));
            const float width = static_cast<float>(std::atoi(attribute(o, "width", "0").c_str()));
            const float height = static_cast<float>(std::atoi(attribute(o, "height", "0").c_str()));
            const std::string texture = props.count("Texture") ? props.at("Texture") : "";
            const int layer = static_cast<int>(number("Layer", -1.f));
            const bool circle = props.count("Radius") > 0;
            const float radius = number("Radius", 0.f);
            const float px = x + number("TextureOffsetX", 0.f) + offsetX;
            const float py = y + number("TextureOffsetY", 0.f) + offsetY;
            // Loaded once per name and before the layer check, so an unreadable picture stops the
            // render even if its object is not drawn.
            if (!texture.empty() && !textures.count(texture))
            {
                sf::Image image;
                if (!bgui::PictureHeader::load(assetDir + "/" + texture, image, fault))
                    throw std::runtime_error(mapPath + ": object texture " + texture + " cannot be loaded " + fault);
                textures[texture] = image;
            }
            if (layer >= 0 && !texture.empty())
            {
                // Pointers to std::map elements stay valid as later objects add textures, so the
                // queued step may keep this one.
                const sf::Image* image = &textures[texture];
                if (!circle)
                {
                    const int left = static_cast<int>(number("TextureRectLeft", 0.f));
                    const int top = static_cast<int>(number("TextureRectTop", 0.f));
                    const int w = static_cast<int>(number("TextureWidth", 0.f));
                    const int h = static_cast<int>(number("TextureHeight", 0.f));
                    items.push_back({layer, order++, [=](Canvas& canvas) { blit(canvas, *image, left, top, w, h, px, py); }});
                }
                else
                {
                    const float zoom = number("TextureZoom", 1.f);
                    const Rgba fillColour = props.count("FillColor") ? colourOf(props.at("FillColor")) : Rgba{1, 1, 1, 1};
                    const Rgba outlineColour =
                        props.count("OutlineColor") ? colourOf(props.at("OutlineColor")) : Rgba{0, 0, 0, 1};
                    const float thickness = number("OutlineThickness", 0.f);
                    items.push_back({layer, order++, [=](Canvas& canvas) {
                                         // The ball's texture window, as the game sets it for a ball
                                         // standing at its start.
                                         const float k = zoom / 3.f;
                                         const int diameter = static_cast<int>(radius * 2.f);
                                         const int window = static_cast<int>(static_cast<float>(diameter) * zoom);
                                         // The window's start moves against the ball's position.
                                         // With radius 16, zoom 3 and px 100, the window is 96
                                         // texels wide, k is 1 and left is -100.
                                         const int left = static_cast<int>(-k * px);
                                         const int top = static_cast<int>(-k * py);
                                         const int tw = static_cast<int>(image->getSize().x);
                                         const int th = static_cast<int>(image->getSize().y);
                                         const float cx = px + radius;
                                         const float cy = py + radius;
                                         canvas.fill(Shape::circle(cx, cy, radius + thickness)
                                                         .subtracted(Shape::circle(cx, cy, radius)),
                                                     outlineColour);
                                         canvas.fill(Shape::circle(cx, cy, radius), [=](float sx, float sy) {
                                             const float u = (sx - px) / (2.f * radius) * static_cast<float>(window);
                                             const float v = (sy - py) / (2.f * radius) * static_cast<float>(window);
                                             // The remainder keeps the sign of its dividend, so
                                             // one addition below brings it into range. Continuing
                                             // the example, the ball's centre has u 48; in a
                                             // texture 256 wide, -52 becomes 204.
                                             int tx = (left + static_cast<int>(std::floor(u))) % tw;
                                             int ty = (top + static_cast<int>(std::floor(v))) % th;
                                             tx = tx < 0 ? tx + tw : tx;
                                             ty = ty < 0 ? ty + th : ty;
                                             const Rgba t = texel(*image, tx, ty);
                                             return Rgba{t.r * fillColour.r, t.g * fillColour.g, t.b * fillColour.b,
                                                         t.a * fillColour.a};
                                         });
                                     }});
                }
            }
            if (!showShapes)
                continue;
            // Outlines sit at the object's own position, without the texture offset used for its
            // picture.
            const float sx = x + offsetX;
            const float sy = y + offsetY;
            // Tested before the circle case, so an object with a radius but no width or height is
            // also marked with a cross.
            if (width <= 0.f || height <= 0.f)
            {
                shapes.push_back([=](Canvas& canvas) {
                    canvas.fill(Shape::segment(sx - 8, sy - 8, sx + 8, sy + 8, 3), Rgba::hex(0xffee00));
                    canvas.fill(Shape::segment(sx - 8, sy + 8, sx + 8, sy - 8, 3), Rgba::hex(0xffee00));
                });
                continue;
            }
            const bool trigger = props.count("IsTrigger") && props.at("IsTrigger") == "true";
            const Rgba colour = circle ? Rgba::hex(0xff00ff) : (trigger ? Rgba::hex(0x00ffff) : Rgba::hex(0xff2020));
            shapes.push_back([=](Canvas& canvas) {
                const Shape outline = circle ? Shape::circle(sx + radius, sy + radius, radius)
                                             : Shape::box(sx + width * 0.5f, sy + height * 0.5f, width * 0.5f, height * 0.5f);
                canvas.fill(outline.ring(2.f), colour);
            });
        }

    // The order number breaks ties within a layer. As tile layers were queued first, they lie
    // beneath objects on the same layer.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    Canvas canvas(1920, 1080, Rgba{0, 0, 0, 1});
    for (const DrawItem& item : items)
        item.draw(canvas);
    for (const auto& draw : shapes)
        draw(canvas);
    return canvas;
}
