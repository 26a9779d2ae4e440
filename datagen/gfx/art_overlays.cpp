// Full-view pictures that the game draws translucently (through the 50 %
// blend table) over the whole view.
#include <algorithm>

#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"

namespace datagen {
namespace {

constexpr int VIEW_W = 320, VIEW_H = 200;

// 330: the fever of stage 6 on plot path B, the city in alarm with the
// aliens loose: a thin red alarm frame round the view, brighter in its
// corners. Everything inside it is index 0, which leaves the scene
// untouched: no glow is painted over the streets and blocks the hero plays
// on.
Bitmap city_fever() {
    constexpr int FRAME = 2;
    Bitmap b = new_bitmap(VIEW_W, VIEW_H);
    for (int y = 0; y < VIEW_H; ++y)
        for (int x = 0; x < VIEW_W; ++x) {
            const int from_edge = std::min(std::min(x, VIEW_W - 1 - x), std::min(y, VIEW_H - 1 - y));
            if (from_edge >= FRAME) continue;
            const bool corner = std::min(x, VIEW_W - 1 - x) < 24 && std::min(y, VIEW_H - 1 - y) < 24;
            putpixel(b.get(), x, y, corner ? shade(ramp::ORANGE, 3) : shade(ramp::RED, 2));
        }
    return b;
}

}  // namespace

// 329: the darkening picture (pause, two-player options, the overlays of 7B
// and 8A). Blended half and half with almost-black, the view behind it goes
// dark while staying readable.
void add_overlay_art(GfxTable& t) {
    t.put(329, new_bitmap(VIEW_W, VIEW_H, shade(ramp::NIGHT, 0)));
    t.put(330, city_fever());
}

}  // namespace datagen
