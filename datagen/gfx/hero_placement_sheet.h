#pragma once
// A look at the hero and cadet pictures as the game places them: each pose
// at its draw offsets from a record standing on a tile floor, facing right
// and facing left, with the record's 20 x 20 box marked.

#include <allegro.h>

#include "datagen/core/bitmap.h"

namespace datagen {

Bitmap hero_placement_sheet(const DATAFILE* gfx);

}  // namespace datagen
