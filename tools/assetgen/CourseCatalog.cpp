#include "CourseCatalog.hpp"

#include "TileCatalog.hpp"

namespace
{
using Cells = CoursePlan::Cells;
using Spot = CoursePlan::Spot;

// Mirror images of a block of tiles: column c mirrors column `columnSum` - c, row r
// mirrors row `rowSum` - r.
Cells mirroredAcross(const Cells& c, int columnSum)
{
    return {columnSum - c.right, c.top, columnSum - c.left, c.bottom};
}

Cells mirroredDown(const Cells& c, int rowSum)
{
    return {c.left, rowSum - c.bottom, c.right, rowSum - c.top};
}

// The given pieces and their mirror images in the other three quarters.
std::vector<Cells> inAllQuarters(const std::vector<Cells>& pieces, int columnSum, int rowSum)
{
    std::vector<Cells> all;
    for (const Cells& c : pieces)
    {
        all.push_back(c);
        all.push_back(mirroredAcross(c, columnSum));
        all.push_back(mirroredDown(c, rowSum));
        all.push_back(mirroredDown(mirroredAcross(c, columnSum), rowSum));
    }
    return all;
}

// The given pieces and their mirror images on the other side of the field.
std::vector<Cells> onBothSides(const std::vector<Cells>& pieces, int columnSum)
{
    std::vector<Cells> all;
    for (const Cells& c : pieces)
    {
        all.push_back(c);
        all.push_back(mirroredAcross(c, columnSum));
    }
    return all;
}

// The given pieces and each one turned half round the field's middle.
std::vector<Cells> withTurned(const std::vector<Cells>& pieces, int columnSum, int rowSum)
{
    std::vector<Cells> all;
    for (const Cells& c : pieces)
        all.push_back(c);
    for (const Cells& c : pieces)
        all.push_back(mirroredDown(mirroredAcross(c, columnSum), rowSum));
    return all;
}

// A course's file, name, seed and ground tiles. Every course is signed by the game.
CoursePlan planOf(const char* file, const char* name, std::uint32_t seed, bool winter)
{
    CoursePlan plan;
    plan.file = file;
    plan.name = name;
    plan.author = "Birdivane";
    plan.seed = seed;
    plan.terrainImage = winter ? "tiles/winter.png" : "tiles/terrain.png";
    plan.terrainTileset = winter ? "courseWinter" : "courseTerrain";
    return plan;
}

// A 3 x 3 patch of fairway under each tee.
void addTeeFairways(CoursePlan& plan)
{
    for (const Spot& s : plan.starts)
        plan.fairways.push_back({s.column - 1, s.row - 1, s.column + 1, s.row + 1});
}

// The car's top-left corner in the right-hand lane of a road, 328 pixels down: its
// 400-pixel run stays on the road, inside the field.
Spot carOn(const Cells& road)
{
    return {road.x() + 68, 328};
}
} // namespace

std::vector<CoursePlan> CourseCatalog::all()
{
    return {meadow(), seaside(), town(), winter()};
}

// The playing field lies inside the outer wall: columns 4 to 59, rows 3 to 32, that is
// map pixels 128..1920 x 96..1056, the whole screen less a 60-pixel frame. Left of the
// road (columns 4 to 49) the course is mirror-symmetric about x = 864 and y = 576, so
// every player starts the same distance from the first goal place and meets the same
// hazards on the way. The road and the strip of grass beyond it hold one out-of-the-way
// goal place.
CoursePlan CourseCatalog::meadow()
{
    constexpr int across = 53; // column c mirrors column 53 - c
    constexpr int down = 35;   // row r mirrors row 35 - r
    CoursePlan plan = planOf("grassmap.tmx", "Birdie Meadow", 3307, false);
    plan.roads = {{50, 0, 53, 35}};
    // Balls start on tee marks, one per quarter of the field, each aiming at the middle.
    plan.starts = {{8, 7}, {45, 7}, {8, 28}, {45, 28}};
    plan.goalPlaces = {
        {25, 16, 28, 19}, // the middle of the field, equally far from all four tees
        {25, 4, 28, 7},   // top middle, behind the upper block
        {25, 28, 28, 31}, // bottom middle, behind the lower block
        {55, 16, 58, 19}, // beyond the road
        {13, 16, 16, 19}, // west, next to the west pond
        {37, 16, 40, 19}, // east, next to the east pond
    };
    // Mowed fairway under the middle green, every goal place and every tee.
    plan.fairways = {{24, 15, 29, 20}};
    plan.fairways.insert(plan.fairways.end(), plan.goalPlaces.begin() + 1, plan.goalPlaces.end());
    addTeeFairways(plan);
    // Bunkers guarding the middle green on the four diagonals, where the straight line
    // from each tee to the middle grazes them; two more on the far strip.
    plan.bunkers = inAllQuarters({{19, 11, 21, 13}}, across, down);
    plan.bunkers.push_back({55, 7, 58, 9});
    plan.bunkers.push_back({55, 26, 58, 28});
    // A pond between the tees of each side, in three parts so its shore is not a rectangle.
    plan.ponds = onBothSides({{6, 15, 10, 20}, {7, 14, 9, 14}, {6, 21, 8, 21}}, across);
    // Wooden blocks (4 x 3 tiles) between the middle and the top and bottom goal places:
    // a ball must be played around them or banked off them.
    plan.blocks = {{25, 10, 28, 12}, {25, 23, 28, 25}};
    plan.car = carOn(plan.roads.front());
    plan.hedges = {{14, 1}, {37, 1}, {56, 1}, {20, 33}, {33, 33}, {56, 33}};
    plan.decorations = {TileCatalog::flowersRed,    TileCatalog::flowersYellow, TileCatalog::daisies,
                        TileCatalog::flowersPink,   TileCatalog::flowersViolet, TileCatalog::stones,
                        TileCatalog::pebbles,       TileCatalog::mushrooms,     TileCatalog::tuft,
                        TileCatalog::clover};
    return plan;
}

// A links by the sea. The coast road runs along the left wall; the rest (columns 8 to
// 59) is the same when turned half round its middle (x = 1088, y = 576), so each tee
// faces the same dunes and the same inlet on its way to the middle green. Two sea
// inlets reach in from the top and bottom walls; wide dunes of sand fill much of the
// ground between them.
CoursePlan CourseCatalog::seaside()
{
    constexpr int across = 67; // column c turns to column 67 - c
    constexpr int down = 35;
    CoursePlan plan = planOf("courses/seaside.tmx", "Gull Point Links", 3407, false);
    plan.roads = {{4, 0, 7, 35}};
    plan.starts = {{12, 7}, {55, 7}, {12, 28}, {55, 28}};
    const std::vector<Cells> firstPlaces{{10, 14, 13, 17}, {42, 5, 45, 8}};
    plan.goalPlaces = {{32, 16, 35, 19}}; // the middle green, equally far from every tee
    for (const Cells& c : withTurned(firstPlaces, across, down))
        plan.goalPlaces.push_back(c);
    plan.fairways = {{31, 15, 36, 20}};
    plan.fairways.insert(plan.fairways.end(), plan.goalPlaces.begin() + 1, plan.goalPlaces.end());
    addTeeFairways(plan);
    // Dunes: a big one against each wall, a wide waste bunker in each half (each in a few
    // parts so its edge is not a rectangle) and a pot bunker in front of the green from
    // either side.
    plan.bunkers = withTurned(
        {{27, 3, 31, 8}, {28, 9, 30, 9}, {17, 20, 22, 24}, {23, 21, 23, 23}, {16, 21, 16, 23}, {26, 13, 28, 15}}, across,
        down);
    // Each inlet narrows as it reaches in; it starts under the wall so no shore shows there.
    plan.ponds = withTurned({{19, 2, 24, 6}, {20, 7, 23, 9}, {21, 10, 22, 11}}, across, down);
    // Two wooden groynes across the links.
    plan.blocks = withTurned({{30, 24, 33, 26}}, across, down);
    plan.car = carOn(plan.roads.front());
    plan.hedges = {{14, 1}, {37, 1}, {52, 1}, {20, 33}, {33, 33}, {56, 33}};
    plan.decorations = {TileCatalog::stones, TileCatalog::pebbles, TileCatalog::tuft, TileCatalog::daisies,
                        TileCatalog::clover, TileCatalog::flowersYellow};
    plan.pondPlants = false; // salt water: no lilies, no reeds
    // The sand is soft and deep: a ball that lands in a dune stays there.
    plan.sandDrag = 9.f;
    return plan;
}

// An old town: two streets cross the field from top to bottom, and between them, behind
// two canals, a small square is framed by wooden houses and gates. The course is
// mirror-symmetric about x = 1024 and y = 576; every player crosses one street to reach
// the square, and the straight way from each tee into the square passes between a canal
// and a house, so a good shot gets there.
CoursePlan CourseCatalog::town()
{
    constexpr int across = 63;
    constexpr int down = 35;
    CoursePlan plan = planOf("courses/town.tmx", "Old Town Square", 3507, false);
    plan.roads = {{16, 0, 19, 35}, {44, 0, 47, 35}};
    plan.starts = {{9, 7}, {54, 7}, {9, 28}, {54, 28}};
    plan.goalPlaces = {
        {30, 16, 33, 19}, // the square, equally far from every tee
        {6, 16, 9, 19},   // west, between the bunkers
        {54, 16, 57, 19}, // east, between the bunkers
        {30, 4, 33, 7},   // behind the north gate
        {30, 28, 33, 31}, // behind the south gate
    };
    plan.fairways = {{29, 15, 34, 20}, {30, 4, 33, 7}, {30, 28, 33, 31}};
    addTeeFairways(plan);
    plan.bunkers = inAllQuarters({{5, 11, 8, 14}}, across, down);
    // The canals stop short of the line from each tee to the square.
    plan.ponds = onBothSides({{21, 15, 22, 20}}, across);
    // Four houses at the corners of the square, a gate above and below it.
    plan.blocks = inAllQuarters({{23, 6, 27, 10}}, across, down);
    plan.blocks.push_back({30, 9, 33, 11});
    plan.blocks.push_back({30, 24, 33, 26});
    // The car dawdles at each end of its run; here both ends lie off the ways from the
    // tees to the square, so it never waits in one player's way (it starts 430 pixels
    // down and its 400-pixel run still ends on the road, inside the field).
    plan.car = {plan.roads.back().x() + 68, 430};
    plan.hedges = {{10, 1}, {26, 1}, {36, 1}, {52, 1}, {26, 33}, {36, 33}};
    plan.decorations = {TileCatalog::stones, TileCatalog::pebbles, TileCatalog::flowersRed,
                        TileCatalog::flowersPink, TileCatalog::tuft, TileCatalog::clover};
    plan.pondPlants = false;
    return plan;
}

// A winter course. Snow covers the ground; four frozen ponds of ice lie on the diagonals
// between the tees and the middle, where a ball slides much further than on snow, and
// two holes of open water sit above and below the middle. Log cabins flank the middle
// goal place. Right of the road the course, its tees and its goal places are
// mirror-symmetric about x = 1152 and y = 576, so every tee is as near to the places as
// every other.
CoursePlan CourseCatalog::winter()
{
    constexpr int across = 71;
    constexpr int down = 35;
    CoursePlan plan = planOf("courses/winter.tmx", "Frostmere", 3607, true);
    plan.roads = {{8, 0, 11, 35}};
    plan.starts = {{16, 7}, {55, 7}, {16, 28}, {55, 28}};
    plan.goalPlaces = {
        {34, 16, 37, 19}, // between the cabins, equally far from every tee
        {34, 9, 37, 12},  // at the edge of the upper hole in the ice
        {34, 23, 37, 26}, // at the edge of the lower hole in the ice
        {44, 4, 47, 7},   // north-east
        {24, 28, 27, 31}, // south-west
        {24, 4, 27, 7},   // north-west
        {44, 28, 47, 31}, // south-east
    };
    // Each frozen pond in three parts so its edge is not a rectangle; three tiles of snow
    // lie between each pond and the open water beside it.
    plan.ice = inAllQuarters({{19, 11, 26, 15}, {20, 16, 25, 16}, {18, 12, 18, 14}}, across, down);
    plan.bunkers = onBothSides({{13, 15, 15, 20}}, across);
    plan.ponds = {{33, 4, 38, 7}, {33, 28, 38, 31}};
    plan.blocks = onBothSides({{29, 16, 31, 19}}, across);
    plan.car = carOn(plan.roads.front());
    plan.hedges = {{14, 1}, {30, 1}, {48, 1}, {20, 33}, {44, 33}, {56, 33}};
    plan.decorations = {TileCatalog::stones, TileCatalog::pebbles};
    plan.pondPlants = false;
    // Ice: a full shot that crosses a frozen pond slides on well past it.
    plan.iceDrag = 0.1f;
    return plan;
}
