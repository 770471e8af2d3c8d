#pragma once

#include "Rgba.hpp"

// The game's colours in one place: warm, sunny greens and woods, with ball colours and
// markings chosen to stand out against every kind of ground.
class Palette
{
public:
    // Grass, from the sunlit tips down to the shade between blades.
    static constexpr Rgba grassLight = Rgba::hex(0x9ccf55);
    static constexpr Rgba grass = Rgba::hex(0x78b444);
    static constexpr Rgba grassDark = Rgba::hex(0x5a9635);
    static constexpr Rgba grassDeep = Rgba::hex(0x3f7a2a);
    // Mowed fairway stripes.
    static constexpr Rgba fairwayLight = Rgba::hex(0xa9db66);
    static constexpr Rgba fairwayDark = Rgba::hex(0x98cf58);
    // Bunker sand.
    static constexpr Rgba sandLight = Rgba::hex(0xfbe7b0);
    static constexpr Rgba sand = Rgba::hex(0xf1d390);
    static constexpr Rgba sandDark = Rgba::hex(0xd8b26c);
    static constexpr Rgba sandRim = Rgba::hex(0xb98d4e);
    // Ponds, from the foam at the shore to the deep middle.
    static constexpr Rgba shore = Rgba::hex(0xd9bf82);
    static constexpr Rgba foam = Rgba::hex(0xe9f8fb);
    static constexpr Rgba waterLight = Rgba::hex(0x62c2e6);
    static constexpr Rgba water = Rgba::hex(0x3a9bd2);
    static constexpr Rgba waterDeep = Rgba::hex(0x2a78b4);
    // The road.
    static constexpr Rgba asphalt = Rgba::hex(0x5d5962);
    static constexpr Rgba asphaltDark = Rgba::hex(0x4b4751);
    static constexpr Rgba curb = Rgba::hex(0xd9d2c3);
    static constexpr Rgba marking = Rgba::hex(0xf7f2e4);
    // Wood for walls and blocks.
    static constexpr Rgba woodLight = Rgba::hex(0xd89a5b);
    static constexpr Rgba wood = Rgba::hex(0xb8773f);
    static constexpr Rgba woodDark = Rgba::hex(0x8a532a);
    static constexpr Rgba woodEdge = Rgba::hex(0x4e2e18);
    static constexpr Rgba nail = Rgba::hex(0x3b2c24);
    // The menu buttons' plank: browner, darker oak than the walls, so the cream lettering
    // on it reads at a glance.
    static constexpr Rgba plankDark = Rgba::hex(0x6b3f1d);
    static constexpr Rgba plankLight = Rgba::hex(0xb58048);
    static constexpr Rgba plankRim = Rgba::hex(0x3e2410);
    static constexpr Rgba plankBevel = Rgba::hex(0xf0c990);
    // Outlines and shadows.
    static constexpr Rgba ink = Rgba::hex(0x2b1d2c);
    static constexpr Rgba shadow = Rgba::hex(0x1c2a14, 0.35f);
    // Flowers and stones.
    static constexpr Rgba petalRed = Rgba::hex(0xec5a4c);
    static constexpr Rgba petalYellow = Rgba::hex(0xffd548);
    static constexpr Rgba petalWhite = Rgba::hex(0xfffaf0);
    static constexpr Rgba petalPink = Rgba::hex(0xf59cc4);
    static constexpr Rgba petalViolet = Rgba::hex(0xa57ee0);
    static constexpr Rgba stone = Rgba::hex(0xaea69b);
    static constexpr Rgba stoneDark = Rgba::hex(0x857d73);
    static constexpr Rgba leaf = Rgba::hex(0x4f9a3a);
    static constexpr Rgba leafDark = Rgba::hex(0x357029);
    // Bright flag colours for the decorations: bunting, confetti, flowers.
    static constexpr Rgba ballRed = Rgba::hex(0xe8402f);
    static constexpr Rgba ballBlue = Rgba::hex(0x2f7de8);
    static constexpr Rgba ballYellow = Rgba::hex(0xffcf24);
    static constexpr Rgba ballPurple = Rgba::hex(0x9a4ddb);
    // One ball colour per player, the game's player colours (game/look/PlayerColours.hpp):
    // apart for every common kind of colour blindness and from the grass, sand and water.
    static constexpr Rgba playerRed = Rgba::hex(0xb41010);
    static constexpr Rgba playerBlue = Rgba::hex(0x1a1af0);
    static constexpr Rgba playerWhite = Rgba::hex(0xf0f4fc);
    static constexpr Rgba playerPlum = Rgba::hex(0x3a1c44);
    // Sky for the menu and victory pictures.
    static constexpr Rgba skyTop = Rgba::hex(0x5fb4ea);
    static constexpr Rgba skyHorizon = Rgba::hex(0xd8f1f7);
    static constexpr Rgba sun = Rgba::hex(0xfff4c2);
};
