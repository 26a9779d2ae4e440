#pragma once
// The pictures of things on the map and of the one-view status column: the
// groups of art that add_object_art() fills, and the few drawing helpers
// they share so that items, vehicles and icons keep one look (shaded parts,
// a near-black outline, feet on the floor).

#include <initializer_list>
#include <string_view>

#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_table.h"

namespace datagen {

void add_item_art(GfxTable& t);            // 1-6, 16, 355, 474, 585
void add_map_object_art(GfxTable& t);      // 17, 307-310, 372, 373
void add_parked_vehicle_art(GfxTable& t);  // 367, 518, 519, 584
void add_explosion_art(GfxTable& t);       // 18-30
void add_sky_art(GfxTable& t);             // 7-10, 258-261
void add_status_column_art(GfxTable& t);   // 278-285, 287, 288, 290

namespace object_art {

// The outline every sprite of these groups gets.
inline constexpr int INK = colour::NEAR_BLACK;

// Text art that must come out exactly w x h; a wrong row length stops the
// generator instead of shifting a sprite off its floor line.
Bitmap exact_art(int w, int h, std::initializer_list<std::string_view> rows,
                 std::initializer_list<ArtColour> legend);

// A part of a larger sprite: the non-zero pixels of `mask` shaded through a
// ramp from `top` to `bottom` level by row, lit from the upper left, then
// pasted at (x, y).
void shaded_part(BITMAP* dst, BITMAP* mask, int x, int y, Ramp r, double top, double bottom);

// A filled circle, ellipse or polygon drawn as a shaded part.
void shaded_circle(BITMAP* dst, int cx, int cy, int radius, Ramp r, double top, double bottom);
void shaded_ellipse(BITMAP* dst, int cx, int cy, int rx, int ry, Ramp r, double top, double bottom);
void shaded_polygon(BITMAP* dst, std::initializer_list<int> points, Ramp r, double top, double bottom);

// A spoked wheel with a tyre: the parked vehicles share these.
void wheel(BITMAP* dst, int cx, int cy, int radius, Ramp hub);

}  // namespace object_art

}  // namespace datagen
