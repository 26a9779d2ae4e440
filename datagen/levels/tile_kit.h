#pragma once
// The pieces every tile set is built from: 32 x 32 textures that wrap at the
// cell edges (so a wall of one code meets itself and its kin without a
// seam), the dressing of exposed edges (grass, crusts, trims, undersides),
// slopes whose surface follows the walking height, water, doors, exits and
// breakable blocks. A stage's tile set picks materials and styles from here.

#include <cstdint>
#include <functional>
#include <vector>

#include "datagen/core/bitmap.h"
#include "datagen/core/palette_layout.h"

namespace datagen {

inline constexpr int TILE = 32;
inline constexpr double TAU = 6.283185307179586;

// Walking surface of the slopes, in pixels below the cell top at column x:
// '/' rises from 26 at the left to 8 at the right, '|' is its mirror image.
// Both stay within a few pixels of the heights the tile physics puts a
// walker's feet at, and being a mirror pair keeps the editor's mirror
// command honest.
int slope_surface(int x, bool rising);

// The colour `steps` levels lighter (negative: darker) in the ramp that `c`
// belongs to, clamped at the ramp's ends.
int shifted(int c, int steps);

Bitmap blank_tile();
Bitmap mirrored(const BITMAP* b);
Bitmap copy_of(const BITMAP* b);

// Smooth value noise on a lattice of nx x ny points that wraps at
// period_x x period_y pixels, 0..1.
class WrapNoise {
public:
    WrapNoise(std::uint32_t seed, int nx, int ny, double period_x, double period_y);
    double at(double x, double y) const;

private:
    int nx_, ny_;
    double px_, py_;
    std::vector<double> v_;
};

// Calls draw(dx, dy) for the nine offsets of a wrapped tile, so that a shape
// crossing one edge comes back in at the opposite one.
void wrapped(const std::function<void(int, int)>& draw);
void wrap_pixel(BITMAP* b, int x, int y, int colour);

// Ramp level l (fractional: dithered) at (x, y).
int dithered(Ramp r, double level, int x, int y);

// ---- Bodies: opaque 32 x 32 textures that tile with themselves ----------

// Rock from noise with cracks and grit; `strata` adds level bands.
Bitmap rock_body(Ramp r, double lo, double hi, std::uint32_t seed, bool strata = false, int cracks = 3);
// Rounded stones packed together (cobbles, boulders, rubble), each lit from
// the upper left; `stones` per tile.
Bitmap stones_body(Ramp r, double lo, double hi, int gap_colour, int stones, std::uint32_t seed);
// Bricks of bw x bh with one-pixel joints, laid so that the tile is its own
// mirror image.
Bitmap bricks_body(Ramp r, double level, int joint, int bw, int bh, std::uint32_t seed);
// A metal plate filling the cell: bevelled rim, rivets, faint brushing.
Bitmap plate_body(Ramp r, double level, bool rivets, std::uint32_t seed);
// Square wall tiles of `size` with grout lines (lab and metro walls).
Bitmap ceramic_body(int face, int face_2, int grout, int size);
// Earth with pebbles and roots.
Bitmap soil_body(Ramp r, double lo, double hi, std::uint32_t seed);
// Leaves packed into a hedge.
Bitmap foliage_body(Ramp r, double lo, double hi, std::uint32_t seed);
// Wooden planks running across (horizontal) or up (vertical).
Bitmap planks_body(Ramp r, double level, bool vertical, std::uint32_t seed);
// Poured concrete with form lines and a few cracks.
Bitmap concrete_body(Ramp r, double level, std::uint32_t seed);

// ---- Dressing of exposed edges -------------------------------------------

enum class Top { NONE, GRASS, CRUST, TRIM, SAND, MOSS, TAR, GRATE };
enum class Under { NONE, SHADOW, SPIKES, DRIPS, ROOTS, TRIM };

struct Dress {
    Top top = Top::CRUST;
    Ramp top_ramp = ramp::GREY;  // colours of the top dressing
    Under under = Under::SHADOW;
    Ramp under_ramp = ramp::GREY;  // colours of hanging things
    int edge = colour::NEAR_BLACK;  // the outline of exposed sides
};

inline constexpr unsigned EDGE_TOP = 1, EDGE_BOTTOM = 2, EDGE_LEFT = 4, EDGE_RIGHT = 8;

// The body with the given edges exposed and dressed.
Bitmap block(const BITMAP* body, const Dress& d, unsigned edges, std::uint32_t seed);
// A slope cell: the body below the walking surface, dressed along it, and
// transparent above. `rising` is '/'.
Bitmap slope(const BITMAP* body, const Dress& d, bool rising, std::uint32_t seed);
// Darker and flatter: the same material seen as a wall behind the play
// area (the fill codes).
Bitmap recessed(const BITMAP* body, int steps);

// ---- Water ----------------------------------------------------------------

struct WaterLook {
    Ramp r = ramp::WATER;
    double deep = 1.5, light = 4.0;  // levels of the body
    int crest = shade(ramp::ICE, 5);
};
inline constexpr int WATER_LINE = 12;  // surface of wading water, below the cell top

Bitmap deep_water(const WaterLook& w, std::uint32_t seed);     // 'W'
Bitmap wading_water(const WaterLook& w, std::uint32_t seed);   // 'w': air above the line
// A floor picture with a shallow puddle lying on its surface.
Bitmap puddled(const BITMAP* floor, const WaterLook& w);
// The translucent sheets the wave layers and the user-map water layer lay
// over submerged cells: a full one, and one with its surface at the line.
Bitmap water_sheet(const WaterLook& w, bool surface, std::uint32_t seed);

// ---- Doors, exits, breakables ---------------------------------------------

enum class DoorKind { SLIDING, WOODEN, HATCH, BULKHEAD };
Bitmap door(DoorKind k, Ramp frame, Ramp leaf, int lamp, std::uint32_t seed);

enum class ExitKind { SIGN_DOOR, DAYLIGHT, HATCH, PIPE, SUB, POD, SIGNPOST };
Bitmap exit_tile(ExitKind k, Ramp frame, std::uint32_t seed);

enum class BreakKind { RUBBLE, SHUTTER, CRATE, CRACKED };
Bitmap breakable(BreakKind k, Ramp r, std::uint32_t seed);

// The picture as a screen of mesh, every other 2 x 2 block open: a wall
// of wire a player walks through.
Bitmap screened(const BITMAP* b);

// ---- Plants ---------------------------------------------------------------

// A shrub standing on the cell's floor, open round it: passable scenery.
Bitmap bush(Ramp leaf, double level, std::uint32_t seed);
// A tree trunk `width` pixels wide up the middle of the cell, open at both
// sides: thin, a tree a player walks past; nearly the cell's width, one that
// bars the way.
Bitmap trunk(Ramp bark, double level, int width, std::uint32_t seed);
// A canopy of leaves with the sky showing through gaps: scenery that tiles
// into crowns and hedges a player passes through.
Bitmap leaves(Ramp leaf, double lo, double hi, std::uint32_t seed);
// A thick bough across the whole cell with leaves along it: a branch to
// stand on.
Bitmap bough(Ramp bark, Ramp leaf, std::uint32_t seed);

// ---- Crawl ducts ------------------------------------------------------------

// The open duct, drawn behind the crawling player, and its casing, which
// covers the duct while the player crouches (`rows` tall from the top: the
// upper half drawn over the player's own cells).
Bitmap duct_interior(Ramp r);
Bitmap duct_casing(Ramp r, int rows);

}  // namespace datagen
