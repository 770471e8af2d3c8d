#pragma once

// Where each kind of tile sits in the course's three tileset pictures. The tileset
// painter draws the tiles at these places and the course builder writes these numbers
// (plus each tileset's first global number) into the map, so both read them from here.
//
// Ground pieces that border grass (fairway, sand, water) come as sets of sixteen, one
// for every combination of the tile's four corners being inside (bit set) or outside:
// bit 0 top-left, bit 1 top-right, bit 2 bottom-left, bit 3 bottom-right. A piece of
// ground is thus drawn by marking the corners of the grid it covers, and its outline
// comes out rounded and seamless.
class TileCatalog
{
public:
    static constexpr int tileSize = 32;

    // Corner bits of the sixteen-piece sets.
    static constexpr int cornerTopLeft = 1;
    static constexpr int cornerTopRight = 2;
    static constexpr int cornerBottomLeft = 4;
    static constexpr int cornerBottomRight = 8;
    static constexpr int allCorners = 15;

    // "terrain": tiles/terrain.png, 16 columns, 6 rows.
    static constexpr int terrainColumns = 16;
    static constexpr int terrainRows = 6;
    // Row 0: grass; 0 is plain, 1 to 15 add tufts, clover and tiny flowers.
    static constexpr int grassVariants = 16;
    // Rows 1 to 3: the sixteen-piece sets (index = row start + corner bits).
    static constexpr int fairwayFirst = 16;
    static constexpr int sandFirst = 32;
    static constexpr int waterFirst = 48;
    // Row 4: the road, a band four tiles wide running down the course.
    static constexpr int roadEdgeLeft = 64;
    static constexpr int roadLaneLeft = 65;
    static constexpr int roadLaneRight = 66;
    static constexpr int roadEdgeRight = 67;
    // Worn copies of the four road tiles (cracks and patches) follow at +4.
    static constexpr int roadWorn = 4;
    // Row 5: more whole tiles of fairway, sand and water, to break up large areas.
    static constexpr int fairwayExtra = 80;
    static constexpr int sandExtra = 84;
    static constexpr int waterExtra = 88;
    static constexpr int extraVariants = 4;

    // "wood": tiles/wood.png, 8 columns, 5 rows.
    static constexpr int woodColumns = 8;
    static constexpr int woodRows = 5;
    // Outer wall along the top and bottom: planks running across.
    static constexpr int wallAcross = 0;
    static constexpr int wallAcrossKnot = 1;
    static constexpr int wallTopInner = 2;    // the top wall's row next to the field
    static constexpr int wallBottomInner = 3; // the bottom wall's row next to the field
    // Corner posts, 2 x 2 tiles each.
    static constexpr int postTopLeft = 4;
    static constexpr int postTopRight = 5;
    static constexpr int postBottomLeft = 12;
    static constexpr int postBottomRight = 13;
    // Outer wall along the sides: planks running down.
    static constexpr int wallAlong = 8;
    static constexpr int wallAlongKnot = 9;
    static constexpr int wallLeftInner = 10;  // the left wall's column next to the field
    static constexpr int wallRightInner = 11; // the right wall's column next to the field
    // Wooden blocks inside the field, in nine slices (3 x 3 tiles from index 16).
    static constexpr int blockTopLeft = 16;
    static constexpr int blockTop = 17;
    static constexpr int blockTopRight = 18;
    static constexpr int blockLeft = 24;
    static constexpr int blockCentre = 25;
    static constexpr int blockRight = 26;
    static constexpr int blockBottomLeft = 32;
    static constexpr int blockBottom = 33;
    static constexpr int blockBottomRight = 34;
    static constexpr int blockCentreKnot = 19;

    // "decor": tiles/decor.png, 8 columns, 5 rows; drawn over the ground.
    static constexpr int decorColumns = 8;
    static constexpr int decorRows = 5;
    // Shadows cast by walls and blocks, light coming from the top left.
    static constexpr int shadowBelow = 0;
    static constexpr int shadowRight = 1;
    static constexpr int shadowBelowAndRight = 2; // inside the top-left corner of the frame
    static constexpr int shadowRightStart = 3;    // beside a block's top row
    static constexpr int shadowBelowStart = 4;    // under a block's left column
    static constexpr int shadowCorner = 5;        // off a block's bottom-right corner
    // Small things on the grass.
    static constexpr int flowersRed = 8;
    static constexpr int flowersYellow = 9;
    static constexpr int daisies = 10;
    static constexpr int flowersPink = 11;
    static constexpr int flowersViolet = 12;
    static constexpr int stones = 13;
    static constexpr int pebbles = 14;
    static constexpr int mushrooms = 15;
    static constexpr int tuft = 16;
    static constexpr int clover = 17;
    // On the water.
    static constexpr int lilyPad = 18;
    static constexpr int lilyFlower = 19;
    // Tee marks under the four balls' starting spots, in player order.
    static constexpr int teeFirst = 20;
    // Reeds at pond edges and a small bush.
    static constexpr int reeds = 26;
    static constexpr int smallBush = 27;
    // A large round bush, 2 x 2 tiles, laid over the corner posts.
    static constexpr int bushTopLeft = 24;
    static constexpr int bushTopRight = 25;
    static constexpr int bushBottomLeft = 32;
    static constexpr int bushBottomRight = 33;
};
