// Graphics entries 32 to 257: the cadet, the hero on foot and in its
// vehicles, and the change from one into the other.
#include "datagen/gfx/gfx_modules.h"
#include "datagen/gfx/hero_art.h"

namespace datagen {

void add_hero_art(GfxTable& t) {
    add_cadet_art(t);
    add_hero_foot_art(t);
    add_hero_vehicle_art(t);
}

}  // namespace datagen
