#pragma once
// Pieces of the night scene that the title picture and the intro video
// share, and that cut-scenes can reuse. All draw on 320 x 200 pictures.

#include <cstdint>

#include "datagen/core/bitmap.h"

namespace datagen {

inline constexpr int HORIZON = 168;  // the street line of the city

// Brightens whatever lies under a triangle by two levels of its ramp, on the
// pixels of a dither of `density`, fading towards (x1, y1)-(x2, y2): a beam
// of light.
void light_beam(BITMAP* b, int x0, int y0, int x1, int y1, int x2, int y2, double density);
// Sky from night blue to a purple glow at the horizon, with stars.
void night_sky(BITMAP* b, std::uint32_t seed);
// A dusty red planet lit from the upper left.
void planet(BITMAP* b, int cx, int cy, int r);
// A flying saucer, 50 x 18 around its centre, with a faint beam under it
// down to the city when `beam` is set.
void saucer(BITMAP* b, int cx, int cy, bool beam = true);
// Two rows of buildings with lit windows, the street and its lamps.
void city(BITMAP* b, std::uint32_t seed);
// A big chrome title letter with extrusion and edge (Q or X), 66 x 102.
Bitmap title_letter(char c);

}  // namespace datagen
