// The main menu screen: label pages drawn at (90, 24) over the title, the
// bottom strip, the badge and the B button prompt.
#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"

namespace datagen {

void add_menu_art(GfxTable& t) {
    (void)t;
}

}  // namespace datagen
