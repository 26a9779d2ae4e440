// Entry 574: the studio logo, shown while "zor_logo.wav" plays.
#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"

namespace datagen {

void add_logo_art(GfxTable& t) {
    Bitmap b = new_bitmap(320, 200, 0);
    text_shaded(b.get(), 100, 80, "ZOR", 4, 4, ramp::CHROME, 7, 1, colour::NEAR_BLACK);
    t.put(574, std::move(b));
}

}  // namespace datagen
