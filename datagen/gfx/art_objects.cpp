// Everything the map holds besides tiles and characters, and the status
// column of one-view play: one module of the graphics datafile, made of the
// groups declared in object_art.h.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "datagen/gfx/gfx_modules.h"
#include "datagen/gfx/object_art.h"

namespace datagen {

namespace object_art {

// Shared drawing helpers for object pictures, and the entry point that runs each group's adder on
// the table. The shaded shapes fill a scratch mask with index 1, then shaded_part colours it from
// a ramp and pastes it at its place; wheel layers such circles. exact_art instead checks typed
// rows against the stated size and throws std::logic_error on a mismatch.
Bitmap exact_art(int w, int h, std::initializer_list<std::string_view> rows,
                 std::initializer_list<ArtColour> legend) {
    int y = 0;
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != w)
            throw std::logic_error("art row " + std::to_string(y) + " is " + std::to_string(row.size()) +
                                   " wide, not " + std::to_string(w));
        ++y;
    }
    if (y != h) throw std::logic_error("art has " + std::to_string(y) + " rows, not " + std::to_string(h));
    return sprite_from_art(rows, legend);
}

// Recolours the mask in place, so callers can't reuse it as a plain shape. The embossed edges go
// beyond the ramp range: 9.5 and 3.0 give levels 11 and 2.
void shaded_part(BITMAP* dst, BITMAP* mask, int x, int y, Ramp r, double top, double bottom) {
    shade_mask(mask, r, top, bottom);
    emboss(mask, shade(r, static_cast<int>(top) + 2), shade(r, static_cast<int>(bottom) - 1));
    paste(dst, mask, x, y);
}

void shaded_circle(BITMAP* dst, int cx, int cy, int radius, Ramp r, double top, double bottom) {
    // One centre pixel plus radius on each side: radius 5 needs 11 x 11.
    Bitmap m = new_bitmap(2 * radius + 1, 2 * radius + 1);
    circlefill(m.get(), radius, radius, radius, 1);
    shaded_part(dst, m.get(), cx - radius, cy - radius, r, top, bottom);
}

void shaded_ellipse(BITMAP* dst, int cx, int cy, int rx, int ry, Ramp r, double top, double bottom) {
    Bitmap m = new_bitmap(2 * rx + 1, 2 * ry + 1);
    ellipsefill(m.get(), rx, ry, rx, ry, 1);
    shaded_part(dst, m.get(), cx - rx, cy - ry, r, top, bottom);
}

void shaded_polygon(BITMAP* dst, std::initializer_list<int> points, Ramp r, double top, double bottom) {
    // As large as dst, so points are in dst coordinates and the paste needs no offset.
    Bitmap m = new_bitmap(dst->w, dst->h);
    std::vector<int> p(points);
    polygon(m.get(), static_cast<int>(p.size() / 2), p.data(), 1);
    shaded_part(dst, m.get(), 0, 0, r, top, bottom);
}

void wheel(BITMAP* dst, int cx, int cy, int radius, Ramp hub) {
    circlefill(dst, cx, cy, radius, shade(ramp::GREY, 2));
    circle(dst, cx, cy, radius, INK);
    // Allegro counts 256 angle units per turn, anticlockwise from the right, so this lights the
    // upper left rim.
    arc(dst, cx, cy, itofix(40), itofix(140), radius - 1, shade(ramp::GREY, 4));
    // Integer division: radius 12 gives 7, radius 6 gives 3.
    const int inner = radius * 3 / 5;
    shaded_circle(dst, cx, cy, inner, hub, 6.0, 2.0);
    circle(dst, cx, cy, inner, shade(hub, 1));
    // Below radius 5 the division gives 0, hence the minimum.
    circlefill(dst, cx, cy, std::max(1, radius / 5), shade(ramp::GREY, 3));
    putpixel(dst, cx - 1, cy - 1, shade(ramp::CHROME, 7));
}

}  // namespace object_art

void add_object_art(GfxTable& t) {
    add_item_art(t);
    add_map_object_art(t);
    add_parked_vehicle_art(t);
    add_explosion_art(t);
    add_sky_art(t);
    add_status_column_art(t);
}

}  // namespace datagen
