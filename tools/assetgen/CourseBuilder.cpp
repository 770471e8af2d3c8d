/*
 * Turns a course plan into a Tiled map in XML. The constructor does the work: it fills three grids
 * of tile numbers and a list of object groups, and tmx() then prints them. The ground comes from
 * kinds marked on tile corners; walls, blocks and shadows go into the second grid and hedges into
 * the third. Decorations are scattered after that, because they read the first two grids to find
 * water and free grass. The objects are computed in pixels from the same plan rectangles, which
 * keeps the painted and the physical course together.
 */
#include "CourseBuilder.hpp"

#include "Random.hpp"
#include "TileCatalog.hpp"

#include <array>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace
{
constexpr int Columns = CourseBuilder::columns;
constexpr int Rows = CourseBuilder::rows;
constexpr int Tile = CourseBuilder::tile;
static_assert(Tile == CoursePlan::tile, "the plan and the map share one tile size");

using Cells = CoursePlan::Cells;
using Start = CoursePlan::Spot;

// Corner marks of the ground drawn from the sixteen-piece sets.
enum Terrain
{
    // Marks a corner left as grass. The numbers matter: terrainTile uses them as indexes into its
    // table of first pieces.
    NoTerrain = 0,
    Fairway = 1,
    Sand = 2,
    Water = 3
};

// Each tileset's first global tile number in the map.
constexpr int terrainFirstGid = 1;
// The sets are numbered one after another without gaps, so each starts just past the last tile of
// the one before. Number 0 stays free and stands for an empty cell in the grids.
constexpr int woodFirstGid = terrainFirstGid + TileCatalog::terrainColumns * TileCatalog::terrainRows;
constexpr int decorFirstGid = woodFirstGid + TileCatalog::woodColumns * TileCatalog::woodRows;

constexpr int shadowReach = 1; // walls and blocks shade one tile down and to the right
constexpr int ballRadius = 14;
constexpr int carWidth = 56;
constexpr int carHeight = 96;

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
    // corners has one bit per marked corner and picks the piece within the set: 1 top left, 2 top
    // right, 4 bottom left, 8 bottom right. Sand at both upper corners gives 1 + 2 = 3, the piece
    // three past sandFirst.
    return terrainFirstGid + first[static_cast<std::size_t>(terrain)] + corners;
}

std::string text(float value)
{
    // A stream drops trailing zeros, so 0.1 is written as 0.1 where std::to_string would give
    // 0.100000.
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

// Corners outnumber tiles by one in each direction, hence the larger first grid. Throws
// std::logic_error when the plan puts different grounds, or a ground and a road, too close
// together, so a builder that exists holds a complete map.
CourseBuilder::CourseBuilder(CoursePlan coursePlan)
    : plan(std::move(coursePlan)),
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
    // Marks the corners around the cells, so the last row and column go one past the rectangle. A
    // single cell at (5, 5) marks corners 5 and 6 both ways, and the tiles 4 to 6 each touch one
    // of them: the ground gets a rim of partial pieces one tile beyond the plan's rectangle.
    const auto mark = [this](const Cells& cells, int terrain) {
        for (int r = cells.top; r <= cells.bottom + 1; ++r)
            for (int c = cells.left; c <= cells.right + 1; ++c)
                terrainAtCorner[static_cast<std::size_t>(r) * (Columns + 1) + c] = terrain;
    };
    for (const Cells& c : plan.fairways)
        mark(c, Fairway);
    // Ice is painted with the fairway's pieces; what makes it slide is the drag zone made in
    // buildObjects.
    for (const Cells& c : plan.ice)
        mark(c, Fairway);
    for (const Cells& c : plan.bunkers)
        mark(c, Sand);
    for (const Cells& c : plan.ponds)
        mark(c, Water);

    // One sequence serves the whole scan, so an added or dropped draw changes the tiles after it.
    // paintDetails starts from a seed of its own and is not shifted by it.
    Random random(plan.seed);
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
                // A piece holds one kind of ground beside grass, so two kinds need two free tiles
                // between their rectangles. A fairway ending at column 4 marks corner 5 and a
                // bunker from column 6 marks corner 6, so tile 5 would hold both; from column 7
                // they fit.
                if (terrain != NoTerrain && terrain != cornerTerrain[k])
                    throw std::logic_error("course: two kinds of ground meet in one tile");
                terrain = cornerTerrain[k];
                corners |= 1 << k;
            }
            const Cells* road = roadAt(c, r);
            const bool onRoad = road != nullptr;
            // A road tile takes its piece from the lane alone and cannot show a rim. As a ground's
            // rim reaches one tile past its rectangle, one free tile is needed between it and the
            // road.
            if (onRoad && terrain != NoTerrain)
                throw std::logic_error("course: ground piece reaches the road");
            int gid = terrainFirstGid + variant;
            if (onRoad)
            {
                // The road's pieces are taken in sequence from its left edge, so the third column
                // of a road is roadEdgeLeft + 2; the worn ones sit a fixed step further on.
                const int lane = c - road->left;
                const bool worn = random.below(7) == 0;
                gid = terrainFirstGid + TileCatalog::roadEdgeLeft + lane + (worn ? TileCatalog::roadWorn : 0);
            }
            else if (terrain != NoTerrain)
            {
                gid = terrainTile(terrain, corners);
                // Only a tile covered at all four corners may be swapped for an extra, as a rim
                // piece has to keep its shape.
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
    Random random(plan.seed + 1);
    const Cells& field = plan.field;
    const auto wood = [](int index) { return woodFirstGid + index; };
    const auto decor = [](int index) { return decorFirstGid + index; };
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
        {
            // The field's own tiles are neither across nor along and stay 0, which is empty.
            // Corner tiles are both; they take the across pieces, and the posts are laid over them
            // afterwards.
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
    // Each post is two tiles square and touches the field only at its corner: with the field
    // starting at (2, 2), the first covers tiles 0 and 1 both ways. The plan must leave at least
    // two tiles of wall on each side, or these writes leave the grid.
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

    for (const Cells& b : plan.blocks)
    {
        for (int r = b.top; r <= b.bottom; ++r)
            for (int c = b.left; c <= b.right; ++c)
            {
                // Sorts the cell into first, middle or last: a block four tiles wide gives columns
                // 0, 1, 1, 2. One that is a single tile wide uses the left piece.
                const int column = c == b.left ? 0 : (c == b.right ? 2 : 1);
                const int row = r == b.top ? 0 : (r == b.bottom ? 2 : 1);
                int index = TileCatalog::blockTopLeft + row * TileCatalog::woodColumns + column;
                if (index == TileCatalog::blockCentre && random.below(2) == 0)
                    index = TileCatalog::blockCentreKnot;
                cell(details, c, r) = wood(index);
            }
        // These shadows replace what lies there, so a block that ends at the field's last column
        // would put its shadow over the wall.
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
    for (const Start& h : plan.hedges)
    {
        // The hedge's spot is the upper left tile of a two by two bush. Being in a grid of its
        // own, the bush leaves the shadow or decoration under it in place.
        cell(overlay, h.column, h.row) = decorFirstGid + TileCatalog::bushTopLeft;
        cell(overlay, h.column + 1, h.row) = decorFirstGid + TileCatalog::bushTopRight;
        cell(overlay, h.column, h.row + 1) = decorFirstGid + TileCatalog::bushBottomLeft;
        cell(overlay, h.column + 1, h.row + 1) = decorFirstGid + TileCatalog::bushBottomRight;
    }
}

const CoursePlan::Cells* CourseBuilder::roadAt(int column, int row) const
{
    for (const Cells& road : plan.roads)
        if (road.contains(column, row))
            return &road;
    return nullptr;
}

bool CourseBuilder::isOpenGrass(int column, int row) const
{
    if (!plan.field.contains(column, row) || roadAt(column, row) || cellValue(details, column, row) != 0)
        return false;
    const int g = cellValue(ground, column, row);
    // Relies on the grass pieces coming first in the terrain set, so a number at or beyond
    // grassVariants is some other ground.
    if (g >= terrainFirstGid + TileCatalog::grassVariants)
        return false;
    // Leaves one free tile around each place the goal can go: a place over columns 10 to 12 keeps
    // 9 to 13 bare.
    for (const Cells& p : plan.goalPlaces)
        if (Cells{p.left - 1, p.top - 1, p.right + 1, p.bottom + 1}.contains(column, row))
            return false;
    return true;
}

void CourseBuilder::scatterDecorations()
{
    Random random(plan.seed + 2);
    // May be 0; the test of kinds further down then keeps the draw and the list lookup from
    // running with nothing to choose from.
    const int kinds = static_cast<int>(plan.decorations.size());
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
        {
            const int g = cellValue(ground, c, r);
            const int waterFirst = terrainFirstGid + TileCatalog::waterFirst;
            const bool deepWater = g == waterFirst + TileCatalog::allCorners ||
                                   (g >= terrainFirstGid + TileCatalog::waterExtra &&
                                    g < terrainFirstGid + TileCatalog::waterExtra + TileCatalog::extraVariants);
            const bool shore = g > waterFirst && g < waterFirst + TileCatalog::allCorners;
            // Water reaching in under the outer wall keeps the wall's planks on top.
            if ((!plan.pondPlants || !plan.field.contains(c, r)) && (deepWater || shore))
                continue;
            // The draw stands last in these tests, so it is made only for tiles that qualify;
            // moving it forward would change where later decorations fall.
            if (deepWater && random.below(5) == 0)
                cell(details, c, r) =
                    decorFirstGid + (random.below(3) == 0 ? TileCatalog::lilyFlower : TileCatalog::lilyPad);
            else if (shore && cellValue(details, c, r) == 0 && random.below(4) == 0)
                cell(details, c, r) = decorFirstGid + TileCatalog::reeds;
            else if (kinds > 0 && isOpenGrass(c, r) && random.below(16) == 0)
                cell(details, c, r) =
                    decorFirstGid + plan.decorations[static_cast<std::size_t>(random.below(kinds))];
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
    const Cells& field = plan.field;
    const int fieldX0 = field.x();
    const int fieldY0 = field.y();
    const int fieldX1 = (field.right + 1) * Tile;
    const int fieldY1 = (field.bottom + 1) * Tile;
    // The wall's lower edge lies exactly on the field's upper edge. The top and bottom walls run
    // 128 pixels past the map at both ends (hence the 256) and so close the corners, which the
    // side walls, as tall as the field, leave open.
    walls.objects.push_back(rect("wall", -128, fieldY0 - 160, Columns * Tile + 256, 160, wallProps));
    walls.objects.push_back(rect("wall", -128, fieldY1, Columns * Tile + 256, 160, wallProps));
    walls.objects.push_back(rect("wall", fieldX0 - 160, fieldY0, 160, fieldY1 - fieldY0, wallProps));
    walls.objects.push_back(rect("wall", fieldX1, fieldY0, 160, fieldY1 - fieldY0, wallProps));
    for (const Cells& b : plan.blocks)
        walls.objects.push_back(rect("block", b.x(), b.y(), b.width(), b.height(), wallProps));
    // push_back copies the group, so each one has to be filled before it is added. The order of
    // adding is the order in the map.
    groups.push_back(walls);

    // Zones are triggers: they report balls to their reactions and never push back.
    ObjectGroup zones{"zones", {}};
    for (const Cells& p : plan.ponds)
        zones.objects.push_back(rect("water", p.x(), p.y(), p.width(), p.height(),
                                     {prop("Mass", "float", "0"), prop("IsTrigger", "bool", "true")}));
    // Takes top and height apart from the cells because a road's zone spans the field's height
    // whatever rows its rectangle has, while sand and ice use their own.
    const auto dragZone = [&](const char* name, const Cells& c, int top, int height, float drag) {
        zones.objects.push_back(rect(name, c.x(), top, c.width(), height,
                                     {prop("Mass", "float", "0"), prop("Drag", "float", text(drag)),
                                      prop("IsTrigger", "bool", "true")}));
    };
    // Sand: drag 8. A match moves a ball twice a frame (the screen updates its body, then
    // the physics step does) and a zone's drag counts only in the second, so a full shot
    // (400 px/s) in sand runs 2 x 400 / (0.5 + 8), about 94 pixels: a three-tile bunker
    // catches it, and getting out takes two thirds of a full charge or more.
    for (const Cells& b : plan.bunkers)
        dragZone("sand", b, b.y(), b.height(), plan.sandDrag);
    // Road: drag 0.2, smoother than grass: a full shot would run 2 x 400 / (0.5 + 0.2),
    // about 1140 pixels, so along the road it reaches the far wall still rolling.
    for (const Cells& road : plan.roads)
        dragZone("road", road, fieldY0, fieldY1 - fieldY0, plan.roadDrag);
    // Ice: drag 0.1, smoother still: a full shot would slide 2 x 400 / (0.5 + 0.1), about
    // 1330 pixels, so a ball that reaches a frozen pond slides on across it.
    for (const Cells& c : plan.ice)
        dragZone("ice", c, c.y(), c.height(), plan.iceDrag);
    groups.push_back(zones);

    ObjectGroup goal{"goal", {}};
    // The plan must name at least one goal place. The first gives the zone its size and starting
    // position; from the others only the corners are used.
    const Cells& first = plan.goalPlaces[0];
    goal.objects.push_back(rect("goalZone", first.x(), first.y(), first.width(), first.height(),
                                {prop("Mass", "float", "0"), prop("IsTrigger", "bool", "true"),
                                 prop("Layer", "int", "3"), prop("Texture", "string", "sprites/goal.png"),
                                 prop("TextureWidth", "int", std::to_string(first.width())),
                                 prop("TextureHeight", "int", std::to_string(first.height()))}));
    // Goal locations are the top-left corners the zone glides to; they have no size and
    // so no shape.
    for (std::size_t k = 0; k < plan.goalPlaces.size(); ++k)
        goal.objects.push_back(MapObject{"goalLocation" + std::to_string(k), plan.goalPlaces[k].x(),
                                         plan.goalPlaces[k].y(), 0, 0, Outline::Point, {}});
    groups.push_back(goal);

    ObjectGroup hazards{"hazards", {}};
    hazards.objects.push_back(rect("car", plan.car.column, plan.car.row, carWidth, carHeight,
                                   {prop("Mass", "float", "0"), prop("Bounciness", "float", "0.8"),
                                    prop("Layer", "int", "5"), prop("Texture", "string", "sprites/car.png"),
                                    prop("TextureWidth", "int", std::to_string(carWidth)),
                                    prop("TextureHeight", "int", std::to_string(carHeight))}));
    groups.push_back(hazards);

    // Balls: a full shot of a 0.25 mass ball starts at 400 px/s, and drag 0.5 (applied
    // twice a frame) lets it roll 2 x 400 / (2 x 0.5), about 800 pixels, on grass: two
    // fifths of the course. Inactive until the match gives them a player.
    ObjectGroup balls{"players", {}};
    // One picture per start, so the plan may hold at most four starts.
    static constexpr std::array<const char*, 4> textures{"sprites/ball_red.png", "sprites/ball_blue.png",
                                                          "sprites/ball_white.png", "sprites/ball_plum.png"};
    for (std::size_t p = 0; p < plan.starts.size(); ++p)
    {
        // The centre of the start tile; taking off the radius gives the upper left corner of the
        // 28 by 28 box that the ellipse fills as a circle.
        const int cx = plan.starts[p].column * Tile + Tile / 2;
        const int cy = plan.starts[p].row * Tile + Tile / 2;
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
    // The header is written before the objects but needs the first free number, so they are
    // counted beforehand: 20 objects take 1 to 20 and give 21. The numbering further down must
    // start at 1 as well.
    int nextId = 1;
    for (const ObjectGroup& g : groups)
        nextId += static_cast<int>(g.objects.size());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Three tile layers and the five groups take the layer numbers 1 to 8, so 4 + 5 = 9 is the
    // next one.
    out << "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" renderorder=\"right-down\" "
        << "width=\"" << Columns << "\" height=\"" << Rows << "\" tilewidth=\"" << Tile << "\" tileheight=\"" << Tile
        << "\" infinite=\"0\" nextlayerid=\"" << 4 + groups.size() << "\" nextobjectid=\"" << nextId << "\">\n";
    if (!plan.name.empty() || !plan.author.empty())
    {
        out << " <properties>\n";
        if (!plan.author.empty())
            out << "  <property name=\"author\" value=\"" << plan.author << "\"/>\n";
        if (!plan.name.empty())
            out << "  <property name=\"name\" value=\"" << plan.name << "\"/>\n";
        out << " </properties>\n";
    }
    // Tileset pictures are named relative to the map's own folder.
    std::string up;
    // One step up for each folder in the name: maps/park.tmx gives ../ and a file at the top gives
    // nothing.
    for (char c : plan.file)
        if (c == '/')
            up += "../";
    const auto tileset = [&out, &up](int firstGid, const std::string& name, const std::string& image, int columns,
                                     int rows) {
        out << " <tileset firstgid=\"" << firstGid << "\" name=\"" << name << "\" tilewidth=\"" << Tile
            << "\" tileheight=\"" << Tile << "\" tilecount=\"" << columns * rows << "\" columns=\"" << columns
            << "\">\n  <image source=\"" << up << image << "\" width=\"" << columns * Tile << "\" height=\"" << rows * Tile
            << "\"/>\n </tileset>\n";
    };
    // The first numbers here must be the ones the grids were filled with, or tiles show the wrong
    // picture. The plan names the terrain picture, which lets a course change its look and keep
    // the same tile numbers.
    tileset(terrainFirstGid, plan.terrainTileset, plan.terrainImage, TileCatalog::terrainColumns,
            TileCatalog::terrainRows);
    tileset(woodFirstGid, "courseWood", "tiles/wood.png", TileCatalog::woodColumns, TileCatalog::woodRows);
    tileset(decorFirstGid, "courseDecor", "tiles/decor.png", TileCatalog::decorColumns, TileCatalog::decorRows);

    // Runs on through the object groups below, so no tile layer and group share a number.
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
                // A comma follows each number but the very last; the ends of rows keep theirs,
                // since the rows form one list.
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
                    // A property without a type is a string in this format, so the type is left
                    // out for those.
                    if (p.type != "string")
                        out << " type=\"" << p.type << "\"";
                    out << " value=\"" << p.value << "\"/>\n";
                }
                out << "   </properties>\n";
            }
            // A rectangle needs no element: it is what the format assumes for an object without a
            // shape.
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
