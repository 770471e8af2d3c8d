/*
 * Three tileset sheets are painted here from code: ground, wood and decorations. Each sheet method
 * builds single tiles or larger pictures with the helpers and puts them at the indices of
 * TileCatalog, which the map relies on as well. Random numbers and noise are started afresh inside
 * the painting methods from the seed plus a local offset, so a tile looks the same however often
 * and in whatever order it is painted. Tiles have to meet without seams, which is why noise
 * scales, edge shapes and overhanging boxes are tied to the tile size.
 */
#include "TilesetPainter.hpp"

#include "Noise.hpp"
#include "Palette.hpp"
#include "Random.hpp"
#include "TileCatalog.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr int T = TileCatalog::tileSize;
constexpr float Tf = static_cast<float>(TileCatalog::tileSize);

float smoothstep(float edge0, float edge1, float x)
{
    const float t = Rgba::clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.f - 2.f * t);
}

// Coverage of a band whose edge lies where `inside` crosses 0, anti-aliased over a pixel.
float cover(float inside)
{
    return Rgba::clamp01(inside + 0.5f);
}

// Indices count row by row from zero: index 66 in a sheet of 16 columns is column 2 of row 4, so
// the tile lands at pixel (64, 128).
void place(Canvas& sheet, const Canvas& tile, int index, int columns)
{
    sheet.copy(tile, 0, 0, tile.width(), tile.height(), (index % columns) * T, (index / columns) * T);
}

// Copies a picture several tiles large into the sheet, tile by tile, starting at `index`.
void placeLarge(Canvas& sheet, const Canvas& picture, int index, int columns)
{
    // Moving down one tile adds a whole sheet row to the index, so a 2 x 2 picture at index 4 of
    // an 8-column sheet fills 4, 5, 12 and 13. Picture sizes need to be multiples of the tile
    // size, because the division drops any remainder.
    for (int ty = 0; ty < picture.height() / T; ++ty)
        for (int tx = 0; tx < picture.width() / T; ++tx)
            place(sheet, picture.region(tx * T, ty * T, T, T), index + ty * columns + tx, columns);
}

// A five-petal flower seen from above.
void flower(Canvas& canvas, float x, float y, float size, const Rgba& petal, const Rgba& heart)
{
    for (int p = 0; p < 5; ++p)
    {
        // Petals sit a fifth of a turn apart, and the quarter turn subtracted makes the first one
        // point up, as y grows downwards. They reach 0.97 of `size` from the centre, which tells
        // callers how much room to leave.
        const float a = static_cast<float>(p) * 1.2566371f - 1.5707964f;
        canvas.fill(Shape::circle(x + std::cos(a) * size * 0.55f, y + std::sin(a) * size * 0.55f, size * 0.42f),
                    petal);
    }
    // Painted last so that it covers the place where the petals meet.
    canvas.fill(Shape::circle(x, y, size * 0.3f), heart);
}

// A few blades of grass fanning up from one point.
void tuft(Canvas& canvas, Random& random, float x, float y, int blades, const Rgba& colour)
{
    for (int i = 0; i < blades; ++i)
    {
        // Blades are spread evenly about the upright: five blades lean by -0.9, -0.45, 0, 0.45 and
        // 0.9 before the small random shift. A blade rises at most 7 pixels above y, so the root
        // has to be placed that far below the tile's top edge to stay whole.
        const float lean = (static_cast<float>(i) - static_cast<float>(blades - 1) * 0.5f) * 0.45f +
                           random.range(-0.15f, 0.15f);
        const float length = random.range(4.f, 7.f);
        canvas.fill(Shape::segment(x, y, x + lean * length * 0.6f, y - length, 1.2f), colour);
    }
}

// A round heap of leaves with light from the top left, used for bushes of any size.
void leafBall(Canvas& canvas, Random& random, float cx, float cy, float radius)
{
    canvas.fill(Shape::ellipse(cx + radius * 0.18f, cy + radius * 0.25f, radius * 1.05f, radius * 0.95f),
                Palette::shadow, radius * 0.4f);
    const int lobes = 7;
    Shape body = Shape::circle(cx, cy, radius * 0.72f);
    for (int i = 0; i < lobes; ++i)
    {
        const float a = static_cast<float>(i) * 6.2831853f / lobes + random.range(-0.2f, 0.2f);
        // Lobe centres lie at 0.45 of the radius and lobes are at most 0.55 of it wide from their
        // centre, so the heap stays within `radius` however the random numbers fall. Uniting them
        // first lets the outline follow the whole heap instead of each lobe.
        body = body.united(Shape::circle(cx + std::cos(a) * radius * 0.45f, cy + std::sin(a) * radius * 0.45f,
                                         radius * random.range(0.42f, 0.55f)));
    }
    canvas.fill(body.grown(1.5f), Palette::ink.withAlpha(0.55f));
    canvas.fill(body, [cx, cy, radius](float x, float y) {
        // Brightness falls along the diagonal: at the rim it is about 1 at the upper left, 0.5
        // across the middle and about 0 at the lower right.
        const float light = Rgba::clamp01(0.5f - ((x - cx) + (y - cy)) / (radius * 2.6f));
        return Palette::leafDark.mixed(Palette::leaf, light).mixed(Palette::grassLight, light * light * 0.6f);
    });
    const int leaves = static_cast<int>(radius * 1.6f);
    for (int i = 0; i < leaves; ++i)
    {
        const float a = random.range(0.f, 6.2831853f);
        // The square root spreads the leaves evenly over the disc; a plain uniform distance would
        // crowd them around the centre.
        const float d = std::sqrt(random.uniform()) * radius * 0.85f;
        const float x = cx + std::cos(a) * d;
        const float y = cy + std::sin(a) * d;
        const bool lit = (x - cx) + (y - cy) < 0.f;
        const Rgba colour = lit ? Palette::grassLight.withAlpha(0.75f) : Palette::leafDark.withAlpha(0.7f);
        canvas.fill(Shape::ellipse(x, y, 2.2f, 1.4f), colour);
    }
}
} // namespace

// The colour set affects the terrain sheet only; wood and decorations take their colours from
// Palette. No random draw depends on the colours, so two painters with the same seed and different
// sets produce the same ground shapes.
TilesetPainter::TilesetPainter(std::uint32_t seedValue, const TerrainColours& colourSet)
    : seed(seedValue), colours(colourSet)
{
}

// This is the base under every grass and bordered ground tile. It starts its random sources anew
// on each call and so returns the same picture, which is what lets those tiles join on any side.
Canvas TilesetPainter::plainGrass() const
{
    Canvas tile(T, T);
    const Noise blotches(seed + 1, 4, 4);
    const Noise grain(seed + 2, 16, 16);
    tile.shade([&](int x, int y, const Rgba&) {
        const float px = static_cast<float>(x) + 0.5f;
        const float py = static_cast<float>(y) + 0.5f;
        // The coordinates run over 4 units here and 16 units for the grain across one tile, the
        // same numbers the two noise fields were created with. Change a divisor and its field
        // together, or the pattern stops lining up from tile to tile.
        const float b = blotches.fractal(px / 8.f, py / 8.f, 2);
        const float g = grain.value(px / 2.f, py / 2.f);
        const Rgba base = colours.grass.mixed(colours.grassDark, smoothstep(0.3f, 0.8f, b) * 0.55f);
        return base.mixed(colours.grassLight, std::max(0.f, g - 0.45f) * 0.6f);
    });
    Random random(seed + 3);
    for (int i = 0; i < 48; ++i)
    {
        const float x = random.range(0.f, Tf);
        const float y = random.range(0.f, Tf);
        const float lean = random.range(-0.5f, 0.5f);
        const float length = random.range(2.5f, 4.5f);
        const bool light = random.below(3) == 0;
        const Rgba colour = light ? colours.grassLight.withAlpha(0.7f) : colours.grassDeep.withAlpha(0.45f);
        // Blades may start anywhere and run over the border, so they are drawn wrapped to carry on
        // at the opposite side. A plain fill would cut them off and show the tile grid.
        tile.fillWrapped(Shape::segment(x, y, x + lean * length, y - length, 1.f), colour);
    }
    return tile;
}

// Draws one small feature on the plain tile. The variant picks the kind through its remainder by 5
// and also seeds the placement, so variants 2, 7 and 12 are all flowers but arranged differently.
Canvas TilesetPainter::grassVariant(int variant) const
{
    Canvas tile = plainGrass();
    if (variant == 0)
        return tile;
    // Features stay clear of the tile's edges so that any two grass tiles still meet cleanly.
    Random random(seed + 100 + static_cast<std::uint32_t>(variant));
    const float x = random.range(9.f, 23.f);
    const float y = random.range(11.f, 23.f);
    switch (variant % 5)
    {
    case 0:
        tile.fill(Shape::ellipse(x, y, 9.f, 6.f), colours.grassLight.withAlpha(0.25f), 5.f);
        tuft(tile, random, x, y + 3.f, 5, colours.grassLight);
        break;
    case 1:
        for (int i = 0; i < 3; ++i)
        {
            const float cx = x + random.range(-5.f, 5.f);
            const float cy = y + random.range(-4.f, 4.f);
            for (int leaf = 0; leaf < 3; ++leaf)
            {
                const float a = static_cast<float>(leaf) * 2.0943951f + random.range(0.f, 0.5f);
                tile.fill(Shape::circle(cx + std::cos(a) * 1.7f, cy + std::sin(a) * 1.7f, 1.7f),
                          colours.grassDeep.mixed(colours.grass, 0.3f));
            }
        }
        break;
    case 2:
        // The limit is drawn again at each test. With draws of 0 or 1, the first two passes always
        // happen, the third depends on the draw and a fourth cannot, so two or three flowers
        // appear. Each test also moves the random sequence on, which shifts the positions that
        // follow.
        for (int i = 0; i < 2 + random.below(2); ++i)
        {
            const bool white = random.below(2) == 0;
            flower(tile, x + random.range(-5.f, 5.f), y + random.range(-5.f, 5.f), 3.f,
                   white ? colours.bloom : colours.bloomAlt, white ? colours.bloomAlt : colours.bloomHeart);
        }
        break;
    case 3:
        tile.fill(Shape::ellipse(x, y, 8.f, 6.f), colours.grassDeep.withAlpha(0.25f), 5.f);
        tuft(tile, random, x, y + 2.f, 3, colours.grassDeep.withAlpha(0.7f));
        break;
    default:
        tuft(tile, random, x - 4.f, y + 3.f, 4, colours.grassLight.withAlpha(0.85f));
        tuft(tile, random, x + 4.f, y + 1.f, 3, colours.grassDark);
        break;
    }
    return tile;
}

// Gives the colour to lay over grass at a pixel. `depth` is the distance in pixels from the
// ground's outline, positive inside and negative outside; far outside, no layer has any coverage
// and the grass stays as it is. Layers go from the outermost inwards, each covering the one
// before, so their order matters.
Rgba TilesetPainter::groundColour(Ground ground, float depth, float x, float y, int variant) const
{
    const float s = depth;
    Rgba out{};
    switch (ground)
    {
    case Ground::Fairway:
    {
        const Noise grain(seed + 20, 16, 16);
        // The tile's left half is light and its right half dark, so tiles laid side by side form
        // regular stripes 16 pixels wide.
        const Rgba stripe = x < 16.f ? colours.fairwayLight : colours.fairwayDark;
        const Rgba colour = stripe.mixed(colours.grassLight, (grain.value(x / 2.f, y / 2.f) - 0.5f) * 0.3f);
        // The edge fades over 2.5 pixels, from nothing at depth -1.25 to full at 1.25, softer than
        // the one-pixel edges of sand and water.
        return out.under(colour, Rgba::clamp01(s / 2.5f + 0.5f));
    }
    case Ground::Sand:
    {
        const Noise grain(seed + 21, 8, 8);
        // A dark halo starts on the grass just outside the outline, the rim takes over at 0 and
        // the sand itself at 1.8. At depth 1 the rim has full coverage and the body none, so the
        // rim shows as a thin line.
        out = out.under(colours.grassDeep.withAlpha(0.45f), cover(s + 1.2f));
        out = out.under(colours.sandRim, cover(s));
        Rgba body = colours.sandDark.mixed(colours.sand, smoothstep(1.5f, 7.f, s));
        body = body.mixed(colours.sandLight, Rgba::clamp01(grain.fractal(x / 4.f, y / 4.f, 2) - 0.45f) * 0.9f);
        // Hashing whole pixel positions gives single-pixel specks that are fixed for a seed and
        // variant. The sixteen border pieces share variant 0 and so have their specks at the same
        // positions.
        const float speck = Random::hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                         seed + 22 + static_cast<std::uint32_t>(variant));
        if (speck > 0.94f)
            body = body.mixed(colours.sandRim, 0.45f);
        else if (speck < 0.05f)
            body = body.mixed(colours.bloom, 0.5f);
        return out.under(body, cover(s - 1.8f));
    }
    case Ground::Water:
    {
        const Noise ripple(seed + 23, 2, 4);
        out = out.under(colours.grassDeep.withAlpha(0.5f), cover(s + 1.5f));
        out = out.under(colours.shore, cover(s));
        // Foam begins at depth 2.5 and open water at 4, leaving a narrow bright line between: at
        // depth 3 the foam is complete and the water has not started. From there the water darkens
        // until depth 15.
        out = out.under(colours.foam, cover(s - 2.5f));
        Rgba body = colours.waterLight.mixed(colours.water, smoothstep(4.f, 9.f, s));
        body = body.mixed(colours.waterDeep, smoothstep(9.f, 15.f, s));
        const float r = ripple.fractal(x / 16.f, y / 8.f, 2);
        body = body.mixed(colours.waterLight, smoothstep(0.6f, 0.72f, r) * 0.4f);
        return out.under(body, cover(s - 4.f));
    }
    }
    return out;
}

// Paints one piece of a sixteen-piece set over grass. `corners` holds the catalog's corner bits: 0
// leaves plain grass, 15 fills the tile, and the others get a rounded outline. `variant` adds
// details to full tiles only, because marks on a border piece could fall on the grass.
Canvas TilesetPainter::groundTile(Ground ground, int corners, int variant) const
{
    Canvas tile = plainGrass();
    const float c0 = (corners & TileCatalog::cornerTopLeft) ? 1.f : 0.f;
    const float c1 = (corners & TileCatalog::cornerTopRight) ? 1.f : 0.f;
    const float c2 = (corners & TileCatalog::cornerBottomLeft) ? 1.f : 0.f;
    const float c3 = (corners & TileCatalog::cornerBottomRight) ? 1.f : 0.f;
    // The seed depends on the kind of ground but not on the corners, so all pieces of one set
    // share the same wobble and their outlines meet at common edges.
    const Noise wobble(seed + 10 + static_cast<std::uint32_t>(ground), 4, 4);
    tile.shade([&](int ix, int iy, const Rgba& grass) {
        const float x = static_cast<float>(ix) + 0.5f;
        const float y = static_cast<float>(iy) + 0.5f;
        // Half-eased tile coordinates: outlines bend round instead of running in straight
        // diagonals, and still meet the neighbouring tile at the same place.
        const float lu = x / Tf;
        const float lv = y / Tf;
        const float u = 0.5f * lu + 0.5f * lu * lu * (3.f - 2.f * lu);
        const float v = 0.5f * lv + 0.5f * lv * lv * (3.f - 2.f * lv);
        // These are the derivatives of u and v by the tile coordinate, needed below to turn the
        // blend value into a distance.
        const float du = 0.5f + 3.f * lu * (1.f - lu);
        const float dv = 0.5f + 3.f * lv * (1.f - lv);
        // The four corner marks blended over the tile: the ground's edge is where this
        // crosses one half, and two tiles sharing an edge share its values there.
        const float f = c0 * (1 - u) * (1 - v) + c1 * u * (1 - v) + c2 * (1 - u) * v + c3 * u * v;
        const float gu = ((c1 - c0) * (1 - v) + (c3 - c2) * v) * du;
        const float gv = ((c2 - c0) * (1 - u) + (c3 - c1) * u) * dv;
        // Dividing by the steepness turns the blend into pixels. With the two left corners set,
        // pixel position x = 8 gives f = 0.80 and slope 1.06, so depth is about 9 before the
        // wobble, near the true distance of 8. The floor of 0.35 prevents division by zero where
        // the blend is flat, as in the middle of a tile with two opposite corners set.
        const float slope = std::max(std::hypot(gu, gv), 0.35f);
        const float edge = (wobble.fractal(lu * 4.f, lv * 4.f, 2) - 0.5f) * 0.12f;
        // A full tile has no outline, so it gets a fixed depth beyond the last threshold, which is
        // 15 for water.
        const float depth = corners == TileCatalog::allCorners ? 100.f : (f - 0.5f + edge) * Tf / slope;
        return grass.under(groundColour(ground, depth, x, y, variant));
    });
    if (corners != TileCatalog::allCorners || variant == 0)
        return tile;
    // Multiplying the ground by 16 keeps the seeds of the three kinds apart as long as variants
    // stay below 16.
    Random random(seed + 200 + static_cast<std::uint32_t>(ground) * 16 + static_cast<std::uint32_t>(variant));
    switch (ground)
    {
    case Ground::Fairway:
        for (int i = 0; i < 6; ++i)
        {
            const float x = random.range(4.f, 28.f);
            const float y = random.range(4.f, 28.f);
            tile.fill(Shape::segment(x, y, x + random.range(-1.f, 1.f), y - 2.5f, 1.f),
                      colours.grassLight.withAlpha(0.5f));
        }
        break;
    case Ground::Sand:
        // Rake lines, kept inside the tile.
        for (int i = 0; i < 3; ++i)
        {
            const float y = 8.f + static_cast<float>(i) * 7.f + random.range(-1.f, 1.f);
            std::vector<Shape::Point> line;
            for (int k = 0; k <= 8; ++k)
            {
                // Points run from x = 5 to 27, and the lines lie between about y = 5 and 25, so
                // they end inside the tile. The variant shifts the wave, giving each extra tile a
                // different pattern.
                const float x = 5.f + static_cast<float>(k) * 2.75f;
                line.push_back({x, y + std::sin(x * 0.35f + static_cast<float>(variant)) * 1.5f});
            }
            tile.fill(Shape::polyline(line, 1.2f), colours.sandDark.withAlpha(0.45f));
        }
        break;
    case Ground::Water:
        for (int i = 0; i < 2 + variant % 2; ++i)
        {
            const float x = random.range(7.f, 25.f);
            const float y = random.range(7.f, 25.f);
            tile.fill(Shape::polyline({{x - 4.f, y + 1.f}, {x - 2.f, y - 0.5f}, {x, y}, {x + 2.f, y - 0.5f}, {x + 4.f, y + 1.f}},
                                      1.1f),
                      colours.foam.withAlpha(0.55f));
        }
        if (variant == 3)
        {
            const float x = random.range(10.f, 22.f);
            const float y = random.range(10.f, 22.f);
            tile.fill(Shape::segment(x - 2.5f, y, x + 2.5f, y, 1.f), colours.bloom);
            tile.fill(Shape::segment(x, y - 2.5f, x, y + 2.5f, 1.f), colours.bloom);
        }
        break;
    }
    return tile;
}

// Lanes 0 to 3 go from the left edge of the road to the right. Wear is painted before the curb and
// the markings, which therefore stay whole on top of it.
Canvas TilesetPainter::roadTile(int lane, bool worn) const
{
    Canvas tile(T, T);
    const Noise grit(seed + 40, 8, 8);
    tile.shade([&](int ix, int iy, const Rgba&) {
        const float x = static_cast<float>(ix) + 0.5f;
        const float y = static_cast<float>(iy) + 0.5f;
        Rgba c = colours.asphalt.mixed(colours.asphaltDark, grit.fractal(x / 4.f, y / 4.f, 2) * 0.9f);
        // The lane offset makes the hash see one road 128 pixels wide, so the specks differ from
        // lane to lane instead of repeating every 32 pixels.
        const float speck = Random::hash(static_cast<std::uint32_t>(ix + lane * T), static_cast<std::uint32_t>(iy),
                                         seed + 41);
        if (speck > 0.95f)
            c = c.mixed(colours.curb, 0.35f);
        return c;
    });
    if (worn)
    {
        Random random(seed + 42 + static_cast<std::uint32_t>(lane));
        const float px = random.range(10.f, 22.f);
        const float py = random.range(8.f, 24.f);
        tile.fill(Shape::box(px, py, random.range(4.f, 7.f), random.range(3.f, 6.f), 1.5f),
                  colours.asphaltDark.mixed(colours.asphalt, 0.3f));
        std::vector<Shape::Point> crack{{random.range(6.f, 12.f), 4.f}};
        // Each point starts from the previous x, so the crack wanders downwards as one connected
        // line, from y = 4 to 26.5.
        for (int k = 1; k < 6; ++k)
            crack.push_back({crack.back().x + random.range(-2.5f, 3.f), 4.f + static_cast<float>(k) * 4.5f});
        tile.fill(Shape::polyline(crack, 0.9f), Palette::ink.withAlpha(0.5f));
    }
    // The outer lanes end in a curb and a solid edge line; the inner lanes share the
    // dashed centre line, half of it painted on each side of their common edge.
    const bool left = lane == 0;
    const bool right = lane == 3;
    if (left || right)
    {
        const float curbX = left ? 2.5f : Tf - 2.5f;
        // The half height of 20 around y = 16 reaches past the tile's top and bottom, so the box
        // has no visible end and the curb runs on unbroken through tiles stacked along the road.
        tile.fill(Shape::box(curbX, 16.f, 2.5f, 20.f), colours.curb);
        tile.fill(Shape::box(left ? 5.5f : Tf - 5.5f, 16.f, 0.6f, 20.f), Palette::ink.withAlpha(0.35f));
        for (int k = 0; k < 2; ++k)
            tile.fill(Shape::box(curbX, static_cast<float>(k) * 16.f, 2.5f, 0.5f), Palette::stoneDark.withAlpha(0.7f));
        tile.fill(Shape::box(left ? 9.f : Tf - 9.f, 16.f, 1.5f, 20.f), colours.marking.withAlpha(0.92f));
    }
    else
    {
        // The box is centred on the shared edge and each lane keeps 2.5 pixels of its width, which
        // makes a stripe of 5. It covers y = 9 to 23, so a column of tiles shows dashes of 14
        // pixels with gaps of 18.
        const float lineX = lane == 1 ? Tf : 0.f;
        tile.fill(Shape::box(lineX, 16.f, 2.5f, 7.f, 1.f), Palette::petalYellow.withAlpha(0.95f));
    }
    return tile;
}

Canvas TilesetPainter::terrain() const
{
    Canvas sheet(TileCatalog::terrainColumns * T, TileCatalog::terrainRows * T);
    const int columns = TileCatalog::terrainColumns;
    for (int v = 0; v < TileCatalog::grassVariants; ++v)
        place(sheet, grassVariant(v), v, columns);
    for (int corners = 0; corners < 16; ++corners)
    {
        // Corner value 0 yields bare grass in all three sets, but it is still placed so that an
        // index is simply the row start plus the corner bits.
        place(sheet, groundTile(Ground::Fairway, corners, 0), TileCatalog::fairwayFirst + corners, columns);
        place(sheet, groundTile(Ground::Sand, corners, 0), TileCatalog::sandFirst + corners, columns);
        place(sheet, groundTile(Ground::Water, corners, 0), TileCatalog::waterFirst + corners, columns);
    }
    for (int lane = 0; lane < 4; ++lane)
    {
        place(sheet, roadTile(lane, false), TileCatalog::roadEdgeLeft + lane, columns);
        place(sheet, roadTile(lane, true), TileCatalog::roadEdgeLeft + TileCatalog::roadWorn + lane, columns);
    }
    for (int v = 0; v < TileCatalog::extraVariants; ++v)
    {
        place(sheet, groundTile(Ground::Fairway, TileCatalog::allCorners, v + 1), TileCatalog::fairwayExtra + v, columns);
        place(sheet, groundTile(Ground::Sand, TileCatalog::allCorners, v + 1), TileCatalog::sandExtra + v, columns);
        // Water counts from variant 0 where the other two count from 1. Its first extra tile thus
        // equals the full tile of the sixteen-piece set, and its last is variant 3, the one with
        // the glint.
        place(sheet, groundTile(Ground::Water, TileCatalog::allCorners, v), TileCatalog::waterExtra + v, columns);
    }
    return sheet;
}

// Four planks of 8 pixels running across. `variant` changes the grain, and 1 adds a knot. `rim` is
// 0 for no beam, 1 for a beam along the bottom and 2 for one along the top. The vertical walls use
// the same tiles transposed.
Canvas TilesetPainter::planksAcross(int variant, int rim) const
{
    Canvas tile(T, T);
    const Noise grain(seed + 50 + static_cast<std::uint32_t>(variant), 1, 16);
    static constexpr std::array<float, 4> seams{6.5f, 22.5f, 13.5f, 28.5f};
    tile.shade([&](int ix, int iy, const Rgba&) {
        const float x = static_cast<float>(ix) + 0.5f;
        const float y = static_cast<float>(iy) + 0.5f;
        const int plank = iy / 8;
        // The tint depends on the plank's row and not on the variant, so a plank keeps its shade
        // when plain and knotted tiles stand next to each other.
        const float tint = 0.9f + 0.18f * Random::hash(static_cast<std::uint32_t>(plank), 7u, seed + 51);
        const float g = grain.fractal(x / Tf, y / 2.f, 3);
        Rgba c = Palette::wood.mixed(Palette::woodLight, smoothstep(0.45f, 0.8f, g)).mixed(Palette::woodDark,
                                                                                        smoothstep(0.5f, 0.15f, g) * 0.6f);
        c = c.scaled(tint);
        if (iy % 8 == 7)
            c = Palette::woodEdge.mixed(c, 0.25f);
        else if (iy % 8 == 0)
            c = c.mixed(Palette::woodLight, 0.45f);
        // Pixel centres lie on halves, as the seam positions do, so the test is met by exactly one
        // column per plank: for 6.5 that is column 6.
        if (std::fabs(x - seams[static_cast<std::size_t>(plank)]) < 0.6f)
            c = Palette::woodEdge.mixed(c, 0.3f);
        return c;
    });
    for (int plank = 0; plank < 4; ++plank)
    {
        const float sx = seams[static_cast<std::size_t>(plank)];
        const float cy = static_cast<float>(plank) * 8.f + 3.5f;
        tile.fill(Shape::circle(sx - 2.5f, cy, 0.9f), Palette::nail);
        tile.fill(Shape::circle(sx + 2.5f, cy, 0.9f), Palette::nail);
    }
    if (variant == 1)
    {
        tile.fill(Shape::ellipse(18.f, 11.5f, 3.5f, 1.8f), Palette::woodDark);
        tile.fill(Shape::ellipse(18.f, 11.5f, 1.8f, 0.9f), Palette::woodEdge);
    }
    if (rim != 0)
    {
        // A thick beam along the side that faces the field, with its dark edge on the grass.
        const float beamTop = rim == 1 ? 21.f : 0.f;
        const float beamBottom = rim == 1 ? 32.f : 11.f;
        const float mid = (beamTop + beamBottom) * 0.5f;
        // The half width of 17 overruns the tile by a pixel on both sides, so neighbouring beams
        // join without a visible end.
        tile.fill(Shape::box(16.f, mid, 17.f, (beamBottom - beamTop) * 0.5f), [&](float, float y) {
            const float t = (y - beamTop) / (beamBottom - beamTop);
            const float lit = rim == 1 ? 1.f - t : t;
            return Palette::woodDark.mixed(Palette::woodLight, lit * 0.8f);
        });
        const float edgeY = rim == 1 ? 30.5f : 1.5f;
        const float lightY = rim == 1 ? 21.5f : 10.5f;
        tile.fill(Shape::box(16.f, edgeY, 17.f, 1.5f), Palette::woodEdge);
        tile.fill(Shape::box(16.f, lightY, 17.f, 0.5f), Palette::woodLight.mixed(Palette::petalWhite, 0.3f));
        tile.fill(Shape::circle(8.f, mid, 1.3f), Palette::nail);
        tile.fill(Shape::circle(24.f, mid, 1.3f), Palette::nail);
    }
    return tile;
}

// Draws a post of 2 x 2 tiles. Planks fill the picture first because the post leaves a margin of
// about 3 pixels, where the wall has to show through.
Canvas TilesetPainter::cornerPost() const
{
    Canvas post(2 * T, 2 * T);
    const Canvas planks = planksAcross(0, 0);
    for (int ty = 0; ty < 2; ++ty)
        for (int tx = 0; tx < 2; ++tx)
            post.copy(planks, 0, 0, T, T, tx * T, ty * T);
    const Noise grain(seed + 60, 0, 0);
    post.fill(Shape::box(33.f, 34.f, 30.f, 30.f, 7.f), Palette::shadow, 5.f);
    post.fill(Shape::box(32.f, 32.f, 29.f, 29.f, 7.f), Palette::woodEdge);
    post.fill(Shape::box(32.f, 32.f, 26.5f, 26.5f, 5.f), [&](float x, float y) {
        // End grain: growth rings around the heart of the trunk.
        const float r = std::hypot(x - 30.f, y - 31.f);
        // The sine repeats about every 5.7 pixels of distance, and the noise shifts it by
        // differing amounts, so the rings come out uneven rather than as perfect circles.
        const float rings = 0.5f + 0.5f * std::sin(r * 1.1f + grain.value(x / 6.f, y / 6.f) * 3.f);
        const float lit = Rgba::clamp01(0.5f - ((x - 32.f) + (y - 32.f)) / 80.f);
        return Palette::wood.mixed(Palette::woodLight, lit).mixed(Palette::woodDark, rings * 0.35f);
    });
    const Shape top = Shape::box(32.f, 32.f, 26.5f, 26.5f, 5.f);
    // Taking away the same shape moved down and right leaves a strip along the top and left sides,
    // which is lit; the opposite move on the next line leaves the shaded strip at the bottom and
    // right.
    post.fill(top.subtracted(top.moved(2.5f, 2.5f)), Palette::woodLight.mixed(Palette::petalWhite, 0.35f));
    post.fill(top.subtracted(top.moved(-2.5f, -2.5f)), Palette::woodDark);
    for (float cx : {12.f, 52.f})
        for (float cy : {12.f, 52.f})
            post.fill(Shape::circle(cx, cy, 1.8f), Palette::nail);
    return post;
}

// Paints a 3 x 3 tile block meant to be cut into nine slices. Whatever belongs to a corner must
// stay within its 32 pixels, since the middle slices are made to be repeated for larger blocks.
Canvas TilesetPainter::block() const
{
    const float size = 3.f * Tf;
    Canvas block(3 * T, 3 * T);
    const Shape outer = Shape::box(size * 0.5f, size * 0.5f, size * 0.5f - 1.f, size * 0.5f - 1.f, 6.f);
    const Shape inner = outer.grown(-3.f);
    block.fill(outer, Palette::woodEdge);
    const Canvas planks = planksAcross(0, 0);
    block.fill(inner, [&planks](float x, float y) {
        // The remainder repeats the plank tile across the block, so x = 70 reads column 6. The
        // pattern restarts at every slice border, which lets slices be repeated without a break in
        // the planks.
        return planks.at(static_cast<int>(x) % T, static_cast<int>(y) % T);
    });
    block.fill(inner.subtracted(inner.moved(3.f, 3.f)), Palette::woodLight.mixed(Palette::petalWhite, 0.3f).withAlpha(0.8f));
    block.fill(inner.subtracted(inner.moved(-3.f, -3.f)), Palette::woodDark.withAlpha(0.85f));
    // Iron corner brackets with rivets.
    for (int corner = 0; corner < 4; ++corner)
    {
        // The signs point from the corner into the block, so one bracket outline serves all four.
        // It reaches from 4 to 18 pixels and stays inside the corner slice.
        const float sx = corner % 2 == 0 ? 1.f : -1.f;
        const float sy = corner / 2 == 0 ? 1.f : -1.f;
        const float cx = corner % 2 == 0 ? 4.f : size - 4.f;
        const float cy = corner / 2 == 0 ? 4.f : size - 4.f;
        const Shape bracket = Shape::polygon({{cx, cy}, {cx + sx * 14.f, cy}, {cx + sx * 14.f, cy + sy * 5.f},
                                              {cx + sx * 5.f, cy + sy * 5.f}, {cx + sx * 5.f, cy + sy * 14.f},
                                              {cx, cy + sy * 14.f}});
        block.fill(bracket.intersected(inner), Rgba::hex(0x5b5f66));
        block.fill(Shape::circle(cx + sx * 9.5f, cy + sy * 2.5f, 1.2f), Rgba::hex(0xc9ccd1));
        block.fill(Shape::circle(cx + sx * 2.5f, cy + sy * 9.5f, 1.2f), Rgba::hex(0xc9ccd1));
    }
    return block;
}

Canvas TilesetPainter::wood() const
{
    const int columns = TileCatalog::woodColumns;
    Canvas sheet(columns * T, TileCatalog::woodRows * T);
    const Canvas across = planksAcross(0, 0);
    const Canvas knot = planksAcross(1, 0);
    const Canvas topInner = planksAcross(0, 1);
    const Canvas bottomInner = planksAcross(0, 2);
    place(sheet, across, TileCatalog::wallAcross, columns);
    place(sheet, knot, TileCatalog::wallAcrossKnot, columns);
    place(sheet, topInner, TileCatalog::wallTopInner, columns);
    place(sheet, bottomInner, TileCatalog::wallBottomInner, columns);
    // Transposing swaps x and y, so planks run downwards and beams move to the sides: the top
    // wall's lower beam becomes a right-hand beam for the left wall, and the bottom wall's upper
    // beam a left-hand one for the right wall.
    place(sheet, across.transposed(), TileCatalog::wallAlong, columns);
    place(sheet, knot.transposed(), TileCatalog::wallAlongKnot, columns);
    place(sheet, topInner.transposed(), TileCatalog::wallLeftInner, columns);
    place(sheet, bottomInner.transposed(), TileCatalog::wallRightInner, columns);
    placeLarge(sheet, cornerPost(), TileCatalog::postTopLeft, columns);
    const Canvas slab = block();
    placeLarge(sheet, slab, TileCatalog::blockTopLeft, columns);
    // The knot is added to a copy of the centre slice, so the tile can replace the plain centre
    // anywhere inside a block.
    Canvas centreKnot = slab.region(T, T, T, T);
    centreKnot.fill(Shape::ellipse(14.f, 19.5f, 3.5f, 1.8f), Palette::woodDark);
    centreKnot.fill(Shape::ellipse(14.f, 19.5f, 1.8f, 0.9f), Palette::woodEdge);
    place(sheet, centreKnot, TileCatalog::blockCentreKnot, columns);
    return sheet;
}

// Takes the shadow's edges in tile pixels. Edges that should not be seen are passed far outside
// the tile, which also moves their rounded corners out of sight.
Canvas TilesetPainter::shadowTile(float left, float top, float right, float bottom) const
{
    return shadowTile(Shape::box((left + right) * 0.5f, (top + bottom) * 0.5f, (right - left) * 0.5f,
                                 (bottom - top) * 0.5f, 3.f));
}

Canvas TilesetPainter::shadowTile(const Shape& area) const
{
    Canvas tile(T, T);
    tile.fill(area, Palette::shadow, 6.f);
    return tile;
}

// Paints one small decoration. The index seeds the random numbers, so adding or changing one
// decoration leaves the others untouched. An index without a case gives back the canvas with
// nothing painted on it.
Canvas TilesetPainter::decoration(int index) const
{
    Canvas tile(T, T);
    Random random(seed + 300 + static_cast<std::uint32_t>(index));
    const auto cluster = [&](const Rgba& petal, const Rgba& heart, int count) {
        for (int i = 0; i < count; ++i)
        {
            const float x = random.range(9.f, 23.f);
            const float y = random.range(9.f, 23.f);
            tile.fill(Shape::ellipse(x + 1.f, y + 3.5f, 2.5f, 1.2f), Palette::leafDark.withAlpha(0.8f));
            flower(tile, x, y, random.range(3.2f, 4.2f), petal, heart);
        }
    };
    const auto rocks = [&](int count, float size) {
        for (int i = 0; i < count; ++i)
        {
            const float x = random.range(8.f, 24.f);
            const float y = random.range(8.f, 24.f);
            const float rx = size * random.range(0.8f, 1.2f);
            const float ry = size * random.range(0.6f, 0.9f);
            tile.fill(Shape::ellipse(x + 1.f, y + 1.5f, rx, ry), Palette::shadow, 2.f);
            tile.fill(Shape::ellipse(x, y, rx, ry), [=](float px, float py) {
                // Offsets are divided by the stone's own radii, so wide and narrow stones get the
                // same light, brightest at the upper left.
                const float lit = Rgba::clamp01(0.5f - ((px - x) / rx + (py - y) / ry) * 0.4f);
                return Palette::stoneDark.mixed(Palette::stone, lit).mixed(Palette::petalWhite, lit * lit * 0.35f);
            });
        }
    };
    switch (index)
    {
    case TileCatalog::flowersRed:
        cluster(Palette::petalRed, Palette::petalYellow, 3);
        break;
    case TileCatalog::flowersYellow:
        cluster(Palette::petalYellow, Palette::sandRim, 3);
        break;
    case TileCatalog::daisies:
        cluster(Palette::petalWhite, Palette::petalYellow, 4);
        break;
    case TileCatalog::flowersPink:
        cluster(Palette::petalPink, Palette::petalWhite, 3);
        break;
    case TileCatalog::flowersViolet:
        cluster(Palette::petalViolet, Palette::petalYellow, 3);
        break;
    case TileCatalog::stones:
        rocks(2, 4.5f);
        break;
    case TileCatalog::pebbles:
        rocks(5, 2.2f);
        break;
    case TileCatalog::mushrooms:
        for (int i = 0; i < 2; ++i)
        {
            const float x = 11.f + static_cast<float>(i) * 9.f;
            const float y = 13.f + static_cast<float>(i) * 6.f;
            const float r = 4.5f - static_cast<float>(i);
            tile.fill(Shape::ellipse(x + 1.f, y + 2.f, r, r * 0.8f), Palette::shadow, 2.f);
            tile.fill(Shape::circle(x, y, r), Palette::petalRed.mixed(Palette::ink, 0.1f));
            tile.fill(Shape::circle(x - 1.5f, y - 1.f, r * 0.25f), Palette::petalWhite);
            tile.fill(Shape::circle(x + 1.5f, y + 1.f, r * 0.2f), Palette::petalWhite);
        }
        break;
    case TileCatalog::tuft:
        tuft(tile, random, 13.f, 21.f, 5, Palette::grassLight);
        tuft(tile, random, 20.f, 19.f, 4, Palette::grassDeep.withAlpha(0.8f));
        break;
    case TileCatalog::clover:
        for (int i = 0; i < 5; ++i)
        {
            const float cx = random.range(8.f, 24.f);
            const float cy = random.range(8.f, 24.f);
            for (int leaf = 0; leaf < 3; ++leaf)
            {
                const float a = static_cast<float>(leaf) * 2.0943951f;
                tile.fill(Shape::circle(cx + std::cos(a) * 2.f, cy + std::sin(a) * 2.f, 2.f), Palette::leafDark);
            }
        }
        break;
    case TileCatalog::lilyPad:
    // Both tiles share the pad, which uses no random numbers, so the one with the flower matches
    // the plain one exactly.
    case TileCatalog::lilyFlower:
    {
        const Shape pad = Shape::circle(15.f, 17.f, 8.5f).subtracted(
            Shape::polygon({{15.f, 17.f}, {26.f, 11.f}, {26.f, 17.f}}));
        tile.fill(pad.moved(1.f, 1.5f), Palette::waterDeep.mixed(Palette::ink, 0.4f).withAlpha(0.5f), 2.f);
        tile.fill(pad, [](float x, float y) {
            return Palette::leaf.mixed(Palette::grassLight, Rgba::clamp01(0.5f - ((x - 15.f) + (y - 17.f)) / 20.f));
        });
        for (int vein = 0; vein < 5; ++vein)
        {
            const float a = 2.2f + static_cast<float>(vein) * 0.95f;
            tile.fill(Shape::segment(15.f, 17.f, 15.f + std::cos(a) * 7.f, 17.f + std::sin(a) * 7.f, 0.8f),
                      Palette::leafDark.withAlpha(0.6f));
        }
        if (index == TileCatalog::lilyFlower)
        {
            flower(tile, 13.f, 15.f, 4.5f, Palette::petalPink, Palette::petalYellow);
            tile.fill(Shape::circle(13.f, 15.f, 1.2f), Palette::petalWhite);
        }
        break;
    }
    case TileCatalog::reeds:
        for (int i = 0; i < 6; ++i)
        {
            const float x = 8.f + static_cast<float>(i) * 3.2f + random.range(-1.f, 1.f);
            const float lean = random.range(-3.f, 3.f);
            const float top = random.range(4.f, 10.f);
            tile.fill(Shape::segment(x, 27.f, x + lean, top, 1.6f), Palette::leafDark);
            if (i % 2 == 0)
                tile.fill(Shape::box(x + lean * 0.85f, top + 3.f, 1.4f, 3.f, 1.4f), Palette::woodDark);
        }
        break;
    case TileCatalog::smallBush:
        leafBall(tile, random, 15.f, 15.f, 11.f);
        break;
    default:
        // The range check keeps the array index within 0 to 3. The local array hides the member of
        // the same name, so tee colours do not follow the terrain colours.
        if (index >= TileCatalog::teeFirst && index < TileCatalog::teeFirst + 4)
        {
            static constexpr std::array<Rgba, 4> colours{Palette::ballRed, Palette::ballBlue, Palette::ballYellow,
                                                         Palette::ballPurple};
            const Rgba colour = colours[static_cast<std::size_t>(index - TileCatalog::teeFirst)];
            const Shape ring = Shape::circle(16.f, 16.f, 15.f).ring(3.f);
            tile.fill(Shape::circle(16.f, 16.f, 15.f), Palette::fairwayLight.withAlpha(0.5f));
            tile.fill(ring.grown(1.f), Palette::ink.withAlpha(0.6f));
            tile.fill(ring, colour);
        }
        break;
    }
    return tile;
}

Canvas TilesetPainter::bigBush() const
{
    Canvas bush(2 * T, 2 * T);
    Random random(seed + 400);
    // The heap is centred 2 pixels up and left of the picture's middle, leaving more room for its
    // shadow at the lower right.
    leafBall(bush, random, 30.f, 30.f, 25.f);
    static constexpr std::array<Shape::Point, 5> berries{{{22.f, 18.f}, {38.f, 24.f}, {28.f, 36.f}, {16.f, 30.f},
                                                          {40.f, 38.f}}};
    for (const Shape::Point& p : berries)
    {
        bush.fill(Shape::circle(p.x, p.y, 2.3f), Palette::petalRed);
        bush.fill(Shape::circle(p.x - 0.7f, p.y - 0.7f, 0.8f), Palette::petalWhite);
    }
    return bush;
}

Canvas TilesetPainter::decor() const
{
    const int columns = TileCatalog::decorColumns;
    Canvas sheet(columns * T, TileCatalog::decorRows * T);
    // Walls and blocks throw their shadow 8 pixels down and to the right.
    const float reach = 8.f;
    const float far = 100.f;
    place(sheet, shadowTile(-far, -far, far, reach), TileCatalog::shadowBelow, columns);
    place(sheet, shadowTile(-far, -far, reach, far), TileCatalog::shadowRight, columns);
    const Shape above = Shape::box(0.f, reach - far, far, far, 3.f);
    const Shape beside = Shape::box(reach - far, 0.f, far, far, 3.f);
    // The two strips are united before filling; painted one after the other, their overlap in the
    // corner would be darkened twice.
    place(sheet, shadowTile(above.united(beside)), TileCatalog::shadowBelowAndRight, columns);
    // A shadow shifted by 8 pixels begins 8 pixels below the block's top, so this tile stays clear
    // above that line. The next one does the same along x for the block's left end.
    place(sheet, shadowTile(-far, reach, reach, far), TileCatalog::shadowRightStart, columns);
    place(sheet, shadowTile(reach, -far, far, reach), TileCatalog::shadowBelowStart, columns);
    place(sheet, shadowTile(-far, -far, reach, reach), TileCatalog::shadowCorner, columns);
    // The range 8 to 23 has a picture for each index. The bush that follows at 24 also takes 25,
    // 32 and 33, so reeds and the small bush at 26 and 27 are placed on their own.
    for (int index = TileCatalog::flowersRed; index <= TileCatalog::teeFirst + 3; ++index)
        place(sheet, decoration(index), index, columns);
    place(sheet, decoration(TileCatalog::reeds), TileCatalog::reeds, columns);
    place(sheet, decoration(TileCatalog::smallBush), TileCatalog::smallBush, columns);
    placeLarge(sheet, bigBush(), TileCatalog::bushTopLeft, columns);
    return sheet;
}
