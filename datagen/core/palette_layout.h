#pragma once
// The one index layout shared by the normal, gamma-corrected and infra-red
// palettes. Every picture of every datafile is drawn in it, so art picks its
// colours through these ramps, never through raw numbers.
//
// A ramp is a run of indices from dark to light or, where an index that the
// game draws with directly must be light (or dark), stored the other way
// round. `shade(ramp, level)` hides the direction: level 0 is always the
// darkest entry.
//
//   index    ramp      order  what it is for
//   0-15     GREY      up     neutral greys; 0 black (transparent), 1 near-black
//   16-23    SAND      up     sand, desert, parchment
//   24-31    SKIN      up     skin
//   32-39    BROWN     up     wood, earth, leather, hair
//   40-47    STEEL     up     blue-grey metal, mid to pale
//   48-55    TEAL      up     teal and cyan
//   56-63    PURPLE    up     purples, lilac
//   64-71    OLIVE     up     khaki and olive drab (uniforms)
//   72-79    NIGHT     down   blue-greys from pale (72) to almost black (79)
//   80-95    SKY       up     16 blues from night to pale day sky
//   96-101   BLUE      up     vivid royal blue
//   102-113  RED       up     saturated reds
//   114-127  ORANGE    up     oranges to light peach
//   128-143  GREEN     up     16 greens, grass to pale
//   144-159  YELLOW    down   lemon yellows from almost white (144) to dark
//   160-165  LIME      up     yellow-greens
//   166-169  AMBER     up     glowing yellow-orange highlights
//   170-177  MIST      down   cool greys from pale (170) to dark
//   178-183  ICE       up     pale blues to white
//   184-191  PINK      up     magentas and pinks
//   192-199  CHROME    up     light cool greys, polished metal
//   200-206  FLAME     down   fire from white-yellow (200) to deep red
//   207-214  ALIEN     down   acid greens from bright (207) to dark
//   215-220  WATER     up     sea blues
//   221-226  FROST     up     very pale blue-greys
//   227      EMBER            one orange
//   228-231  CLOUD     up     light greys for clouds and storms
//   232-239  MAROON    up     dark reds, blood, brick
//   240-247  FOREST    up     deep foliage greens
//   248-254  CONCRETE  up     warm greys, stone
//   255      WHITE            white

#include <array>

#include "game/world/palette_colours.h"

namespace datagen {

struct Ramp {
    int first;  // lowest index of the run
    int count;
    bool descending;  // true when the lowest index holds the lightest colour
};

// Index of a ramp's level, 0 darkest, count-1 lightest; levels out of range
// are clamped so that shading arithmetic never leaves the ramp.
constexpr int shade(Ramp r, int level) {
    const int l = level < 0 ? 0 : level >= r.count ? r.count - 1 : level;
    return r.descending ? r.first + r.count - 1 - l : r.first + l;
}
constexpr int darkest(Ramp r) { return shade(r, 0); }
constexpr int lightest(Ramp r) { return shade(r, r.count - 1); }
constexpr bool in_ramp(Ramp r, int index) { return index >= r.first && index < r.first + r.count; }

namespace ramp {
inline constexpr Ramp GREY{0, 16, false};
inline constexpr Ramp SAND{16, 8, false};
inline constexpr Ramp SKIN{24, 8, false};
inline constexpr Ramp BROWN{32, 8, false};
inline constexpr Ramp STEEL{40, 8, false};
inline constexpr Ramp TEAL{48, 8, false};
inline constexpr Ramp PURPLE{56, 8, false};
inline constexpr Ramp OLIVE{64, 8, false};
inline constexpr Ramp NIGHT{72, 8, true};
inline constexpr Ramp SKY{80, 16, false};
inline constexpr Ramp BLUE{96, 6, false};
inline constexpr Ramp RED{102, 12, false};
inline constexpr Ramp ORANGE{114, 14, false};
inline constexpr Ramp GREEN{128, 16, false};
inline constexpr Ramp YELLOW{144, 16, true};
inline constexpr Ramp LIME{160, 6, false};
inline constexpr Ramp AMBER{166, 4, false};
inline constexpr Ramp MIST{170, 8, true};
inline constexpr Ramp ICE{178, 6, false};
inline constexpr Ramp PINK{184, 8, false};
inline constexpr Ramp CHROME{192, 8, false};
inline constexpr Ramp FLAME{200, 7, true};
inline constexpr Ramp ALIEN{207, 8, true};
inline constexpr Ramp WATER{215, 6, false};
inline constexpr Ramp FROST{221, 6, false};
inline constexpr Ramp EMBER{227, 1, false};
inline constexpr Ramp CLOUD{228, 4, false};
inline constexpr Ramp MAROON{232, 8, false};
inline constexpr Ramp FOREST{240, 8, false};
inline constexpr Ramp CONCRETE{248, 7, false};
inline constexpr Ramp WHITE{255, 1, false};

// Every ramp, in index order; together they cover 0..255 exactly once.
inline constexpr std::array<Ramp, 31> ALL = {GREY,  SAND,  SKIN,   BROWN, STEEL,  TEAL,  PURPLE,   OLIVE,
                                             NIGHT, SKY,   BLUE,   RED,   ORANGE, GREEN, YELLOW,   LIME,
                                             AMBER, MIST,  ICE,    PINK,  CHROME, FLAME, ALIEN,    WATER,
                                             FROST, EMBER, CLOUD,  MAROON, FOREST, CONCRETE, WHITE};
}  // namespace ramp

// The ramp that colour index `c` belongs to, and its level there.
constexpr Ramp ramp_of(int c) {
    for (Ramp r : ramp::ALL)
        if (in_ramp(r, c)) return r;
    return ramp::GREY;
}
constexpr int level_of(Ramp r, int c) { return r.descending ? r.first + r.count - 1 - c : c - r.first; }

constexpr bool ramps_tile_the_palette() {
    int next = 0;
    for (Ramp r : ramp::ALL) {
        if (r.first != next || r.count < 1) return false;
        next += r.count;
    }
    return next == 256;
}
static_assert(ramps_tile_the_palette(), "the ramps must cover indices 0..255 in order, each exactly once");

// The indices that the game's code draws with by number: colour:: in
// game/world/palette_colours.h, which the ramps above are laid out for.

}  // namespace datagen
