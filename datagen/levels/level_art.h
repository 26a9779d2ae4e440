#pragma once
// The pictures of a level datafile or user tile set: backgrounds 1 to 3
// (320 x 200) and tiles 10 to 41 (32 x 32).
//
// The user tile sets follow one grammar, so that a user map reads the same
// way in every set; a story set starts from it and then draws each code as
// its stage's map uses it (listed at the top of the set's file), which
// mostly means '1' the ground or buildings and '2' the floor on them:
//
//   '0' (and 'O')  the main mass, no edge        '1'  its top: a floor
//   '2'  its underside: a ceiling                 '3'  the mass wet or under water
//   '4' '$'  the left and right ends of a floor   '%' '5'  left and right ends of a ceiling
//   '6' '^'  the mass with its left / right face  '7'  a ceiling that drips or hangs
//   '8'  a second material                        '9'  a pillar of it (both faces)
//   ')'  its top (also the crawl duct '=')        '!'  a slab of it (top and underside)
//   '@'  its underside                            '#'  it wet or under water
//   '&'  its underside dripping                   '*'  it with a fitting (vent, grille, sign)
//   '('  a loose block of the main mass           '/' '|'  slopes up and down to the right
//   'F' 'f'  the two materials as a wall behind the play area
//   '-' '_'  two more backdrop fills (water sheets where the stage has water layers)
//   '[' ']'  a pair of doors   'Z'  the exit   '?'  a breakable block   'W' 'w'  deep and wading water
//
// The mirror pairs '4'/'$', '5'/'%', '6'/'^' and '/'/'|' are mirror images
// of each other in every set.

#include <array>
#include <cstdint>

#include "datagen/core/bitmap.h"
#include "datagen/levels/tile_kit.h"

namespace datagen {

inline constexpr int FIRST_TILE = 10, LAST_TILE = 41;
inline constexpr int EVENT_LAYER = 1, FAR_LAYER = 2, NEAR_LAYER = 3;

// The picture entry the tile layer draws for a map code, 0 for none.
constexpr int tile_entry(char code) {
    if (code >= '0' && code <= '9') return 10 + (code - '0');
    constexpr char codes[] = ")=!@#$%^&*(/|[]ZFf-_?WwO";
    constexpr int entries[] = {20, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 10};
    for (int i = 0; codes[i]; ++i)
        if (codes[i] == code) return entries[i];
    return 0;
}

struct TileSetArt {
    Bitmap event, far, near;
    std::array<Bitmap, LAST_TILE - FIRST_TILE + 1> tiles;

    Bitmap& tile(int entry) { return tiles[static_cast<std::size_t>(entry - FIRST_TILE)]; }
    // The picture the tile layer draws for a map code ('O' shares '0's).
    Bitmap& code(char c) { return tile(tile_entry(c)); }
    // Entries 1-3 and 10-41; nullptr for any other.
    const BITMAP* picture(int entry) const;
};

// Entry numbers of the tiles by code.
namespace tile {
inline constexpr int WALL_0 = 10, FLOOR = 11, CEILING = 12, WET = 13, FLOOR_LEFT = 14, CEILING_RIGHT = 15,
                     FACE_LEFT = 16, DRIP = 17, SECOND = 18, PILLAR = 19, SECOND_TOP = 20, SLAB = 21,
                     SECOND_UNDER = 22, SECOND_WET = 23, FLOOR_RIGHT = 24, CEILING_LEFT = 25, FACE_RIGHT = 26,
                     SECOND_DRIP = 27, FITTING = 28, LOOSE = 29, SLOPE_UP = 30, SLOPE_DOWN = 31, DOOR_A = 32,
                     DOOR_B = 33, EXIT = 34, FILL_1 = 35, FILL_2 = 36, FILL_3 = 37, FILL_4 = 38, BREAKABLE = 39,
                     DEEP_WATER = 40, WADING_WATER = 41;
}

// The mirror pairs of the editor's mirror command, as entry numbers.
inline constexpr std::array<std::pair<int, int>, 4> MIRROR_PAIRS = {
    std::pair{tile::FLOOR_LEFT, tile::FLOOR_RIGHT}, {tile::CEILING_RIGHT, tile::CEILING_LEFT},
    {tile::FACE_LEFT, tile::FACE_RIGHT}, {tile::SLOPE_UP, tile::SLOPE_DOWN}};


// The materials a set is built from.
struct Kit {
    Bitmap main;
    Dress main_dress;
    Bitmap second;
    Dress second_dress;
    Under drip = Under::DRIPS;  // the underside of '7' and '&'
    WaterLook water;
    std::uint32_t seed = 1;
};

// Every tile by the grammar; the stage then replaces what its roles need.
void standard_tiles(TileSetArt& a, const Kit& k);
// The two codes nearly every story map is built of: `mass`, the body of the
// ground or the buildings (no edge, since most of its cells are enclosed),
// and `floor`, the mass with its walking surface on top.
void story_ground(TileSetArt& a, const Kit& k, char mass, char floor);
// Makes the right-hand picture of every mirror pair the mirror image of the
// left-hand one again, after a stage replaced some of them.
void mirror_pairs(TileSetArt& a);
// '3' and '#': the material darkened, with weed and a wet sheen.
Bitmap wet_body(const BITMAP* body, Ramp weed, std::uint32_t seed);

// level_index 0..18 as in the level table.
TileSetArt story_level_art(int level_index);
// tile_set 1 City, 2 Cave, 3 Lab, 4 Beach.
TileSetArt user_tile_set_art(int tile_set);

}  // namespace datagen
