// Full-view pictures that the game draws translucently (through the 50 %
// blend table) over the whole view.
#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"

namespace datagen {

// 329: the darkening picture (pause, two-player options, the overlays of 7B
// and 8A). Blended half and half with almost-black, the view behind it goes
// dark while staying readable.
void add_overlay_art(GfxTable& t) {
    t.put(329, new_bitmap(320, 200, shade(ramp::NIGHT, 0)));
}

}  // namespace datagen
