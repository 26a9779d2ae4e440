#pragma once
// Large drawn letters for logos and titles (solid masks of colour 1, to be
// shaded with shade_mask and friends). Only the letters our logos use exist.

#include "datagen/core/bitmap.h"

namespace datagen {

// A w x h mask of the letter with strokes `stroke` pixels thick; throws for a
// letter it cannot draw.
Bitmap display_letter(char c, int w, int h, int stroke);

}  // namespace datagen
