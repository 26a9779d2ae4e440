// Entry 0: the strip under the message line. The game prints the message in
// colour 149 at y 191 over it, drawn at (0, 188), and scrolls it across the
// whole width, so rows 3 to 9 stay one calm dark colour from end to end.
#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"
#include "game/world/shared_files.h"

namespace datagen {

void add_status_bar_art(GfxTable& t) {
    constexpr int W = 320, H = 12;
    Bitmap b = new_bitmap(W, H, shade(ramp::NIGHT, 1));
    hline(b.get(), 0, 0, W - 1, shade(ramp::STEEL, 4));
    hline(b.get(), 0, 1, W - 1, shade(ramp::NIGHT, 4));
    hline(b.get(), 0, 2, W - 1, shade(ramp::NIGHT, 2));
    hline(b.get(), 0, 10, W - 1, shade(ramp::NIGHT, 2));
    hline(b.get(), 0, 11, W - 1, colour::NEAR_BLACK);
    // Seams in the metal every 64 pixels, above and below the text rows.
    for (int x = 0; x < W; x += 64) {
        putpixel(b.get(), x, 0, shade(ramp::CHROME, 7));
        putpixel(b.get(), x, 1, shade(ramp::STEEL, 2));
        putpixel(b.get(), x, 10, shade(ramp::NIGHT, 0));
    }
    t.put(GFX_STATUS_STRIP, std::move(b));
}

}  // namespace datagen
