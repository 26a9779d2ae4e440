// Full-view pictures that the game draws translucently (through the 50 %
// blend table) over the whole view.
#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

constexpr int VIEW_W = 320, VIEW_H = 200;

// 330: the fever of stage 6 on plot path B, the city in alarm with the
// aliens loose: a red glow closing in from the edges, turning orange toward
// the streets below. The middle of the view, where the hero
// is, stays clear (index 0 leaves the scene untouched).
Bitmap city_fever() {
    Bitmap b = new_bitmap(VIEW_W, VIEW_H);
    for (int y = 0; y < VIEW_H; ++y)
        for (int x = 0; x < VIEW_W; ++x) {
            const double nx = (x - VIEW_W / 2.0) / 175.0, ny = (y - VIEW_H / 2.0) / 118.0;
            const double d = std::sqrt(nx * nx + ny * ny);
            const double t = std::clamp((d - 0.5) / 0.45, 0.0, 1.0);
            const double cover = t * t * (3 - 2 * t);
            if (!dither_on(x, y, cover)) continue;
            // Red above turning to orange over the lower third; the mix uses
            // a pattern of its own so it does not line up with the cover.
            const double warm = std::clamp((y - 110) / 50.0, 0.0, 1.0);
            const bool orange = ((x * 7 + y * 13) % 16) / 16.0 < warm;
            putpixel(b.get(), x, y, orange ? shade(ramp::ORANGE, 3) : shade(ramp::RED, 2));
        }
    return b;
}

}  // namespace

// 329: the darkening picture (pause, two-player options, the overlays of 7B
// and 8A). Blended half and half with almost-black, the view behind it goes
// dark while staying readable.
void add_overlay_art(GfxTable& t) {
    t.put(GFX_DARKENING, new_bitmap(VIEW_W, VIEW_H, shade(ramp::NIGHT, 0)));
    t.put(GFX_STAGE_6B_TINT, city_fever());
}

}  // namespace datagen
