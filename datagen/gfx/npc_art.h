#pragma once
// The non-player characters, bosses, projectiles and particles, one source
// file per group. `add_npc_art` (gfx_modules.h) runs them all.

#include "datagen/gfx/gfx_table.h"

namespace datagen {

void add_people_art(GfxTable& t);        // 262-277, 291-306, 311-328, 445-449, 475-486, 502-517
void add_martian_art(GfxTable& t);       // 377-439
void add_boss_art(GfxTable& t);          // 336-349, 374-376, 450-472
void add_creature_art(GfxTable& t);      // 331-335, 487-501
void add_npc_vehicle_art(GfxTable& t);   // 356-366, 440-443
void add_particle_art(GfxTable& t);      // 12-15, 350-353, 368-371, 473

namespace npc {

// Puts a finished sprite into the table, with its pinholes closed.
void put_sprite(GfxTable& t, int n, Bitmap picture);

// Where the game draws a type, relative to its record's top-left corner:
// the offset of the stored facing and that of the mirrored one. Pictures
// that stand are as tall as that leaves to the record's floor, 22 pixels
// below the corner (the npc origin lies 2 pixels above the tile origin).
struct Placement {
    int stored_x, mirrored_x, y;
};
inline constexpr Placement SOLDIER_PLACE{-8, 8, 3};      // also police, custodian, scientist
inline constexpr Placement MARTIAN_PLACE{-12, -5, -33};  // also the King and traffic
inline constexpr Placement BOSS_PLACE{-22, -22, -58};    // also the helicopter, at y -39

// The canvas x (in the stored facing) that lands on the same spot in both
// facings: a body centred there does not jump when the character turns.
constexpr double turn_axis(const Placement& p, int width) {
    return (p.mirrored_x - p.stored_x + width - 1) / 2.0;
}

}  // namespace npc
}  // namespace datagen
