#pragma once
// The parts of the hero and cadet art (graphics entries 32 to 257), each in
// its own file; add_hero_art runs them all.

#include "datagen/gfx/gfx_table.h"

namespace datagen {

void add_hero_foot_art(GfxTable& t);     // 48-217, 225-232
void add_hero_vehicle_art(GfxTable& t);  // 121-126, 218-224, 233-240, 251-257
void add_cadet_art(GfxTable& t);         // 32-47, 241-250

}  // namespace datagen
