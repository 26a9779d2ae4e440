/*
 * Fills the table by running the art groups one after another, and closes pinholes in a finished
 * picture in place before the table takes it.
 */
#include "datagen/gfx/npc_art.h"

#include "datagen/gfx/figure_rig.h"
#include "datagen/gfx/gfx_modules.h"

namespace datagen {

void npc::put_sprite(GfxTable& t, int n, Bitmap picture) {
    rig::close_pinholes(picture.get(), 2, colour::NEAR_BLACK);
    t.put(n, std::move(picture));
}

void add_npc_art(GfxTable& t) {
    add_people_art(t);
    add_martian_art(t);
    add_boss_art(t);
    add_creature_art(t);
    add_npc_vehicle_art(t);
    add_particle_art(t);
}

}  // namespace datagen
