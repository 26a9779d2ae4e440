// Entry 578: the title picture.
#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"

namespace datagen {

void add_title_art(GfxTable& t) {
    Bitmap b = new_bitmap(320, 200, 1);
    ramp_gradient(b.get(), 0, 0, 319, 199, ramp::SKY, 0, 8);
    t.put(578, std::move(b));
}

}  // namespace datagen
