#include "CourseBuilder.hpp"

#include "Random.hpp"
#include "TileCatalog.hpp"

#include <array>
#include <sstream>
#include <stdexcept>

namespace
{
constexpr int Columns = CourseBuilder::columns;
constexpr int Rows = CourseBuilder::rows;
constexpr int Tile = CourseBuilder::tile;

// A block of whole tiles, both ends included.
struct Cells
{
    int left;
    int top;
    int right;
    int bottom;

    int x() const { return left * Tile; }
    int y() const { return top * Tile; }
    int width() const { return (right - left + 1) * Tile; }
    int height() const { return (bottom - top + 1) * Tile; }
    bool contains(int column, int row) const
    {
        return column >= left && column <= right && row >= top && row <= bottom;
    }
};

// Corner marks of the ground drawn from the sixteen-piece sets.
enum Terrain
{
    NoTerrain = 0,
    Fairway = 1,
    Sand = 2,
    Water = 3
};

// Each tileset's first global tile number in the map.
constexpr int terrainFirstGid = 1;
constexpr int woodFirstGid = terrainFirstGid + TileCatalog::terrainColumns * TileCatalog::terrainRows;
constexpr int decorFirstGid = woodFirstGid + TileCatalog::woodColumns * TileCatalog::woodRows;

// The course. The playing field lies inside the outer wall: columns 4 to 59, rows 3 to
// 32, that is map pixels 128..1920 x 96..1056, the whole screen less a 60-pixel frame.
// Left of the road (columns 4 to 49) the course is mirror-symmetric about x = 864 and
// y = 576, so every player starts the same distance from the first goal place and meets
// the same hazards on the way. The road and the strip of grass beyond it hold one
// out-of-the-way goal place.
constexpr Cells field{4, 3, 59, 32};
constexpr Cells road{50, 0, 53, Rows - 1};
constexpr int shadowReach = 1; // walls and blocks shade one tile down and to the right

// Balls start on tee marks, one per quarter of the field, each aiming at the middle.
struct Start
{
    int column;
    int row;
};
constexpr std::array<Start, 4> starts{{{8, 7}, {45, 7}, {8, 28}, {45, 28}}};
constexpr int ballRadius = 14;

// Places the goal zone (4 x 4 tiles) rests at; the first is where a match begins.
constexpr std::array<Cells, 6> goalPlaces{{
    {25, 16, 28, 19}, // the middle of the field, equally far from all four tees
    {25, 4, 28, 7},   // top middle, behind the upper block
    {25, 28, 28, 31}, // bottom middle, behind the lower block
    {55, 16, 58, 19}, // beyond the road
    {13, 16, 16, 19}, // west, next to the west pond
    {37, 16, 40, 19}, // east, next to the east pond
}};

// Mirror images of a block of tiles in the symmetric part of the course.
constexpr int mirrorColumns = 53; // column c mirrors column 53 - c
constexpr int mirrorRows = 35;    // row r mirrors row 35 - r

constexpr Cells mirroredAcross(const Cells& c)
{
    return {mirrorColumns - c.right, c.top, mirrorColumns - c.left, c.bottom};
}

constexpr Cells mirroredDown(const Cells& c)
{
    return {c.left, mirrorRows - c.bottom, c.right, mirrorRows - c.top};
}

// The given pieces and their mirror images in the other three quarters.
std::vector<Cells> inAllQuarters(const std::vector<Cells>& pieces)
{
    std::vector<Cells> all;
    for (const Cells& c : pieces)
    {
        all.push_back(c);
        all.push_back(mirroredAcross(c));
        all.push_back(mirroredDown(c));
        all.push_back(mirroredDown(mirroredAcross(c)));
    }
    return all;
}

// The given pieces and their mirror images on the other side of the field.
std::vector<Cells> onBothSides(const std::vector<Cells>& pieces)
{
    std::vector<Cells> all;
    for (const Cells& c : pieces)
    {
        all.push_back(c);
        all.push_back(mirroredAcross(c));
    }
    return all;
}

// Mowed fairway under the middle green, every goal place and every tee.
std::vector<Cells> fairwayPieces()
{
    std::vector<Cells> pieces{{24, 15, 29, 20}};
    pieces.insert(pieces.end(), goalPlaces.begin() + 1, goalPlaces.end());
    for (const Start& s : starts)
        pieces.push_back({s.column - 1, s.row - 1, s.column + 1, s.row + 1});
    return pieces;
}

// Bunkers guarding the middle green on the four diagonals, where the straight line from
// each tee to the middle grazes them; two more on the far strip.
std::vector<Cells> bunkerPieces()
{
    std::vector<Cells> pieces = inAllQuarters({{19, 11, 21, 13}});
    pieces.push_back({55, 7, 58, 9});
    pieces.push_back({55, 26, 58, 28});
    return pieces;
}

// A pond between the tees of each side, in three parts so its shore is not a rectangle.
std::vector<Cells> pondPieces()
{
    return onBothSides({{6, 15, 10, 20}, {7, 14, 9, 14}, {6, 21, 8, 21}});
}

// Wooden blocks (4 x 3 tiles, 128 x 96 pixels) between the middle and the top and
// bottom goal places: a ball must be played around them or banked off them.
constexpr std::array<Cells, 2> blocks{{{25, 10, 28, 12}, {25, 23, 28, 25}}};

// The car drives up and down the road's right lane, 400 pixels from its start.
constexpr int carX = 1668;
constexpr int carY = 328;
constexpr int carWidth = 56;
constexpr int carHeight = 96;

// Hedges leaning over the outer wall (2 x 2 tiles each, top-left cell given).
constexpr std::array<Start, 6> hedges{{{14, 1}, {37, 1}, {56, 1}, {20, 33}, {33, 33}, {56, 33}}};

int& cell(std::vector<int>& layer, int column, int row)
{
    return layer[static_cast<std::size_t>(row) * Columns + column];
}

int cellValue(const std::vector<int>& layer, int column, int row)
{
    return layer[static_cast<std::size_t>(row) * Columns + column];
}

int terrainTile(int terrain, int corners)
{
    static constexpr std::array<int, 4> first{0, TileCatalog::fairwayFirst, TileCatalog::sandFirst,
                                              TileCatalog::waterFirst};
    return terrainFirstGid + first[static_cast<std::size_t>(terrain)] + corners;
}

std::string text(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

CourseBuilder::CourseBuilder(std::uint32_t seedValue)
    : seed(seedValue),
      terrainAtCorner(static_cast<std::size_t>(Columns + 1) * (Rows + 1), NoTerrain),
      ground(static_cast<std::size_t>(Columns) * Rows, 0),
      details(static_cast<std::size_t>(Columns) * Rows, 0),
      overlay(static_cast<std::size_t>(Columns) * Rows, 0)
{
    paintGround();
    paintDetails();
    paintOverlay();
    scatterDecorations();
    buildObjects();
}

void CourseBuilder::paintGround()
{
    const auto mark = [this](const Cells& cells, int terrain) {
        for (int r = cells.top; r <= cells.bottom + 1; ++r)
            for (int c = cells.left; c <= cells.right + 1; ++c)
                terrainAtCorner[static_cast<std::size_t>(r) * (Columns + 1) + c] = terrain;
    };
    for (const Cells& c : fairwayPieces())
        mark(c, Fairway);
    for (const Cells& c : bunkerPieces())
        mark(c, Sand);
    for (const Cells& c : pondPieces())
        mark(c, Water);

    Random random(seed);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
        {
            // Mostly plain grass; one tile in four gets a tuft, clover or tiny flowers.
            const int variant = random.below(4) == 0 ? 1 + random.below(TileCatalog::grassVariants - 1) : 0;
            int terrain = NoTerrain;
            int corners = 0;
            const std::array<int, 4> cornerTerrain{
                terrainAtCorner[static_cast<std::size_t>(r) * (Columns + 1) + c],
                terrainAtCorner[static_cast<std::size_t>(r) * (Columns + 1) + c + 1],
                terrainAtCorner[static_cast<std::size_t>(r + 1) * (Columns + 1) + c],
                terrainAtCorner[static_cast<std::size_t>(r + 1) * (Columns + 1) + c + 1]};
            for (std::size_t k = 0; k < 4; ++k)
            {
                if (cornerTerrain[k] == NoTerrain)
                    continue;
                if (terrain != NoTerrain && terrain != cornerTerrain[k])
                    throw std::logic_error("course: two kinds of ground meet in one tile");
                terrain = cornerTerrain[k];
                corners |= 1 << k;
            }
            const bool onRoad = road.contains(c, r);
            if (onRoad && terrain != NoTerrain)
                throw std::logic_error("course: ground piece reaches the road");
            int gid = terrainFirstGid + variant;
            if (onRoad)
            {
                const int lane = c - road.left;
                const bool worn = random.below(7) == 0;
                gid = terrainFirstGid + TileCatalog::roadEdgeLeft + lane + (worn ? TileCatalog::roadWorn : 0);
            }
            else if (terrain != NoTerrain)
            {
                gid = terrainTile(terrain, corners);
                const bool whole = corners == TileCatalog::allCorners;
                if (whole && terrain != Fairway && random.below(4) == 0)
                {
                    const int extra = terrain == Sand ? TileCatalog::sandExtra : TileCatalog::waterExtra;
                    gid = terrainFirstGid + extra + random.below(TileCatalog::extraVariants);
                }
            }
            cell(ground, c, r) = gid;
        }
}

void CourseBuilder::paintDetails()
{
    Random random(seed + 1);
    const auto wood = [](int index) { return woodFirstGid + index; };
    const auto decor = [](int index) { return decorFirstGid + index; };
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
        {
            const bool across = r < field.top || r > field.bottom;
            const bool along = c < field.left || c > field.right;
            if (!across && !along)
                continue;
            const bool knot = random.below(6) == 0;
            int index = across ? (knot ? TileCatalog::wallAcrossKnot : TileCatalog::wallAcross)
                               : (knot ? TileCatalog::wallAlongKnot : TileCatalog::wallAlong);
            if (r == field.top - 1 && !along)
                index = TileCatalog::wallTopInner;
            else if (r == field.bottom + 1 && !along)
                index = TileCatalog::wallBottomInner;
            else if (c == field.left - 1 && !across)
                index = TileCatalog::wallLeftInner;
            else if (c == field.right + 1 && !across)
                index = TileCatalog::wallRightInner;
            cell(details, c, r) = wood(index);
        }
    // Corner posts where the walls meet, on the part of each corner the screen shows.
    const std::array<Start, 4> posts{{{field.left - 2, field.top - 2},
                                      {field.right + 1, field.top - 2},
                                      {field.left - 2, field.bottom + 1},
                                      {field.right + 1, field.bottom + 1}}};
    for (const Start& p : posts)
    {
        cell(details, p.column, p.row) = wood(TileCatalog::postTopLeft);
        cell(details, p.column + 1, p.row) = wood(TileCatalog::postTopRight);
        cell(details, p.column, p.row + 1) = wood(TileCatalog::postBottomLeft);
        cell(details, p.column + 1, p.row + 1) = wood(TileCatalog::postBottomRight);
    }
    // The top and left walls shade the field's edge.
    for (int c = field.left + 1; c <= field.right; ++c)
        cell(details, c, field.top) = decor(TileCatalog::shadowBelow);
    for (int r = field.top + 1; r <= field.bottom; ++r)
        cell(details, field.left, r) = decor(TileCatalog::shadowRight);
    cell(details, field.left, field.top) = decor(TileCatalog::shadowBelowAndRight);

    for (const Cells& b : blocks)
    {
        for (int r = b.top; r <= b.bottom; ++r)
            for (int c = b.left; c <= b.right; ++c)
            {
                const int column = c == b.left ? 0 : (c == b.right ? 2 : 1);
                const int row = r == b.top ? 0 : (r == b.bottom ? 2 : 1);
                int index = TileCatalog::blockTopLeft + row * TileCatalog::woodColumns + column;
                if (index == TileCatalog::blockCentre && random.below(2) == 0)
                    index = TileCatalog::blockCentreKnot;
                cell(details, c, r) = wood(index);
            }
        for (int r = b.top; r <= b.bottom; ++r)
            cell(details, b.right + shadowReach, r) =
                decor(r == b.top ? TileCatalog::shadowRightStart : TileCatalog::shadowRight);
        for (int c = b.left; c <= b.right; ++c)
            cell(details, c, b.bottom + shadowReach) =
                decor(c == b.left ? TileCatalog::shadowBelowStart : TileCatalog::shadowBelow);
        cell(details, b.right + shadowReach, b.bottom + shadowReach) = decor(TileCatalog::shadowCorner);
    }
    // The tees are not painted into the course: the game rings the start of each ball
    // that takes part, so an absent player leaves no mark.
}

void CourseBuilder::paintOverlay()
{
    for (const Start& h : hedges)
    {
        cell(overlay, h.column, h.row) = decorFirstGid + TileCatalog::bushTopLeft;
        cell(overlay, h.column + 1, h.row) = decorFirstGid + TileCatalog::bushTopRight;
        cell(overlay, h.column, h.row + 1) = decorFirstGid + TileCatalog::bushBottomLeft;
        cell(overlay, h.column + 1, h.row + 1) = decorFirstGid + TileCatalog::bushBottomRight;
    }
}

bool CourseBuilder::isOpenGrass(int column, int row) const
{
    if (!field.contains(column, row) || road.contains(column, row) || cellValue(details, column, row) != 0)
        return false;
    const int g = cellValue(ground, column, row);
    if (g >= terrainFirstGid + TileCatalog::grassVariants)
        return false;
    for (const Cells& p : goalPlaces)
        if (Cells{p.left - 1, p.top - 1, p.right + 1, p.bottom + 1}.contains(column, row))
            return false;
    return true;
}

void CourseBuilder::scatterDecorations()
{
    Random random(seed + 2);
    static constexpr std::array<int, 10> things{
        TileCatalog::flowersRed, TileCatalog::flowersYellow, TileCatalog::daisies, TileCatalog::flowersPink,
        TileCatalog::flowersViolet, TileCatalog::stones, TileCatalog::pebbles, TileCatalog::mushrooms,
        TileCatalog::tuft, TileCatalog::clover};
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
        {
            const int g = cellValue(ground, c, r);
            const int waterFirst = terrainFirstGid + TileCatalog::waterFirst;
            const bool deepWater = g == waterFirst + TileCatalog::allCorners ||
                                   (g >= terrainFirstGid + TileCatalog::waterExtra &&
                                    g < terrainFirstGid + TileCatalog::waterExtra + TileCatalog::extraVariants);
            const bool shore = g > waterFirst && g < waterFirst + TileCatalog::allCorners;
            if (deepWater && random.below(5) == 0)
                cell(details, c, r) =
                    decorFirstGid + (random.below(3) == 0 ? TileCatalog::lilyFlower : TileCatalog::lilyPad);
            else if (shore && cellValue(details, c, r) == 0 && random.below(4) == 0)
                cell(details, c, r) = decorFirstGid + TileCatalog::reeds;
            else if (isOpenGrass(c, r) && random.below(16) == 0)
                cell(details, c, r) = decorFirstGid + things[static_cast<std::size_t>(random.below(10))];
        }
}

void CourseBuilder::buildObjects()
{
    const auto prop = [](const char* name, const char* type, std::string value) {
        return Property{name, type, std::move(value)};
    };
    const auto rect = [](std::string name, int x, int y, int w, int h, std::vector<Property> props) {
        return MapObject{std::move(name), x, y, w, h, Outline::Rectangle, std::move(props)};
    };

    // Outer walls: 160 pixels thick, reaching well outside the map, so no ball can get
    // through them in one step however fast it goes. Immovable (mass 0), springy.
    ObjectGroup walls{"walls", {}};
    const std::vector<Property> wallProps{prop("Mass", "float", "0"), prop("Bounciness", "float", "0.6")};
    const int fieldX0 = field.x();
    const int fieldY0 = field.y();
    const int fieldX1 = (field.right + 1) * Tile;
    const int fieldY1 = (field.bottom + 1) * Tile;
    walls.objects.push_back(rect("wall", -128, fieldY0 - 160, Columns * Tile + 256, 160, wallProps));
    walls.objects.push_back(rect("wall", -128, fieldY1, Columns * Tile + 256, 160, wallProps));
    walls.objects.push_back(rect("wall", fieldX0 - 160, fieldY0, 160, fieldY1 - fieldY0, wallProps));
    walls.objects.push_back(rect("wall", fieldX1, fieldY0, 160, fieldY1 - fieldY0, wallProps));
    for (const Cells& b : blocks)
        walls.objects.push_back(rect("block", b.x(), b.y(), b.width(), b.height(), wallProps));
    groups.push_back(walls);

    // Zones are triggers: they report balls to their reactions and never push back.
    ObjectGroup zones{"zones", {}};
    for (const Cells& p : pondPieces())
        zones.objects.push_back(rect("water", p.x(), p.y(), p.width(), p.height(),
                                     {prop("Mass", "float", "0"), prop("IsTrigger", "bool", "true")}));
    // Sand: drag 8. A match moves a ball twice a frame (the screen updates its body, then
    // the physics step does) and a zone's drag counts only in the second, so a full shot
    // (400 px/s) in sand runs 2 x 400 / (0.5 + 8), about 94 pixels: a three-tile bunker
    // catches it, and getting out takes two thirds of a full charge or more.
    for (const Cells& b : bunkerPieces())
        zones.objects.push_back(rect("sand", b.x(), b.y(), b.width(), b.height(),
                                     {prop("Mass", "float", "0"), prop("Drag", "float", "8"),
                                      prop("IsTrigger", "bool", "true")}));
    // Road: drag 0.2, smoother than grass: a full shot would run 2 x 400 / (0.5 + 0.2),
    // about 1140 pixels, so along the road it reaches the far wall still rolling.
    zones.objects.push_back(rect("road", road.x(), fieldY0, road.width(), fieldY1 - fieldY0,
                                 {prop("Mass", "float", "0"), prop("Drag", "float", "0.2"),
                                  prop("IsTrigger", "bool", "true")}));
    groups.push_back(zones);

    ObjectGroup goal{"goal", {}};
    const Cells& first = goalPlaces[0];
    goal.objects.push_back(rect("goalZone", first.x(), first.y(), first.width(), first.height(),
                                {prop("Mass", "float", "0"), prop("IsTrigger", "bool", "true"),
                                 prop("Layer", "int", "3"), prop("Texture", "string", "sprites/goal.png"),
                                 prop("TextureWidth", "int", std::to_string(first.width())),
                                 prop("TextureHeight", "int", std::to_string(first.height()))}));
    // Goal locations are the top-left corners the zone glides to; they have no size and
    // so no shape.
    for (std::size_t k = 0; k < goalPlaces.size(); ++k)
        goal.objects.push_back(
            MapObject{"goalLocation" + std::to_string(k), goalPlaces[k].x(), goalPlaces[k].y(), 0, 0, Outline::Point, {}});
    groups.push_back(goal);

    ObjectGroup hazards{"hazards", {}};
    hazards.objects.push_back(rect("car", carX, carY, carWidth, carHeight,
                                   {prop("Mass", "float", "0"), prop("Bounciness", "float", "0.8"),
                                    prop("Layer", "int", "5"), prop("Texture", "string", "sprites/car.png"),
                                    prop("TextureWidth", "int", std::to_string(carWidth)),
                                    prop("TextureHeight", "int", std::to_string(carHeight))}));
    groups.push_back(hazards);

    // Balls: a full shot of a 0.25 mass ball starts at 400 px/s, and drag 0.5 (applied
    // twice a frame) lets it roll 2 x 400 / (2 x 0.5), about 800 pixels, on grass: two
    // fifths of the course. Inactive until the match gives them a player.
    ObjectGroup balls{"players", {}};
    static constexpr std::array<const char*, 4> textures{"sprites/ball_red.png", "sprites/ball_blue.png",
                                                          "sprites/ball_yellow.png", "sprites/ball_purple.png"};
    for (std::size_t p = 0; p < starts.size(); ++p)
    {
        const int cx = starts[p].column * Tile + Tile / 2;
        const int cy = starts[p].row * Tile + Tile / 2;
        balls.objects.push_back(MapObject{"player" + std::to_string(p + 1), cx - ballRadius, cy - ballRadius,
                                          2 * ballRadius, 2 * ballRadius, Outline::Ellipse,
                                          {prop("Mass", "float", "0.25"), prop("Drag", "float", "0.5"),
                                           prop("Bounciness", "float", "0.5"),
                                           prop("Radius", "float", text(static_cast<float>(ballRadius))),
                                           prop("Layer", "int", "7"), prop("Texture", "string", textures[p]),
                                           prop("TextureRepeated", "bool", "true"), prop("TextureZoom", "int", "1"),
                                           prop("FillColor", "color", "#ffffffff"),
                                           prop("OutlineThickness", "float", "2"),
                                           prop("OutlineColor", "color", "#ff2b1d2c"),
                                           prop("IsActive", "bool", "false")}});
    }
    groups.push_back(balls);
}

std::string CourseBuilder::tmx() const
{
    std::ostringstream out;
    int nextId = 1;
    for (const ObjectGroup& g : groups)
        nextId += static_cast<int>(g.objects.size());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" renderorder=\"right-down\" "
        << "width=\"" << Columns << "\" height=\"" << Rows << "\" tilewidth=\"" << Tile << "\" tileheight=\"" << Tile
        << "\" infinite=\"0\" nextlayerid=\"" << 4 + groups.size() << "\" nextobjectid=\"" << nextId << "\">\n";
    const auto tileset = [&out](int firstGid, const char* name, const char* image, int columns, int rows) {
        out << " <tileset firstgid=\"" << firstGid << "\" name=\"" << name << "\" tilewidth=\"" << Tile
            << "\" tileheight=\"" << Tile << "\" tilecount=\"" << columns * rows << "\" columns=\"" << columns
            << "\">\n  <image source=\"" << image << "\" width=\"" << columns * Tile << "\" height=\"" << rows * Tile
            << "\"/>\n </tileset>\n";
    };
    tileset(terrainFirstGid, "courseTerrain", "tiles/terrain.png", TileCatalog::terrainColumns,
            TileCatalog::terrainRows);
    tileset(woodFirstGid, "courseWood", "tiles/wood.png", TileCatalog::woodColumns, TileCatalog::woodRows);
    tileset(decorFirstGid, "courseDecor", "tiles/decor.png", TileCatalog::decorColumns, TileCatalog::decorRows);

    int layerId = 1;
    const auto layer = [&](const char* name, const std::vector<int>& tiles, int renderLayer) {
        out << " <layer id=\"" << layerId++ << "\" name=\"" << name << "\" width=\"" << Columns << "\" height=\""
            << Rows << "\">\n  <properties>\n   <property name=\"Layer\" type=\"int\" value=\"" << renderLayer
            << "\"/>\n  </properties>\n  <data encoding=\"csv\">\n";
        for (int r = 0; r < Rows; ++r)
        {
            for (int c = 0; c < Columns; ++c)
            {
                out << cellValue(tiles, c, r);
                if (c + 1 < Columns || r + 1 < Rows)
                    out << ',';
            }
            out << '\n';
        }
        out << "</data>\n </layer>\n";
    };
    layer("ground", ground, 0);
    layer("details", details, 1);
    layer("overlay", overlay, 2);

    int objectId = 1;
    for (const ObjectGroup& g : groups)
    {
        out << " <objectgroup id=\"" << layerId++ << "\" name=\"" << g.name << "\">\n";
        for (const MapObject& o : g.objects)
        {
            out << "  <object id=\"" << objectId++ << "\" name=\"" << o.name << "\" x=\"" << o.x << "\" y=\"" << o.y
                << "\"";
            if (o.outline != Outline::Point)
                out << " width=\"" << o.width << "\" height=\"" << o.height << "\"";
            out << ">\n";
            if (!o.properties.empty())
            {
                out << "   <properties>\n";
                for (const Property& p : o.properties)
                {
                    out << "    <property name=\"" << p.name << "\"";
                    if (p.type != "string")
                        out << " type=\"" << p.type << "\"";
                    out << " value=\"" << p.value << "\"/>\n";
                }
                out << "   </properties>\n";
            }
            if (o.outline == Outline::Ellipse)
                out << "   <ellipse/>\n";
            else if (o.outline == Outline::Point)
                out << "   <point/>\n";
            out << "  </object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}
