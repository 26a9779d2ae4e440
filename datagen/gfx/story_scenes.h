#pragma once
// Settings and props of the story, drawn onto 320 x 200 pictures: the
// full-screen pages (cut-scenes, prologue, restart prompts, attract and end
// pages) and the frames of the story videos share them, so a place looks
// the same wherever it comes back. Captions use the menu pages' dark panel
// with a steel edge.

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/core/bitmap.h"
#include "datagen/core/palette_layout.h"

namespace datagen {

inline constexpr int PAGE_W = 320, PAGE_H = 200;

// Skies.
void day_sky(BITMAP* b, int horizon);
void sunset_sky(BITMAP* b, int horizon);
void storm_sky(BITMAP* b, int horizon, std::uint32_t seed);
void space(BITMAP* b, std::uint32_t seed);  // the whole picture
void stars(BITMAP* b, int y1, int count, std::uint32_t seed);

// Land and water.
// A rolling silhouette: base line `y` with bumps up to `amp`, filled down to
// the bottom of the picture in one colour.
void ridge(BITMAP* b, int y, int amp, double wavelength, std::uint32_t seed, int colour);
void dunes(BITMAP* b, int y, std::uint32_t seed);
void sea(BITMAP* b, int y, bool night);
void mars_ground(BITMAP* b, int y, std::uint32_t seed);
void jungle(BITMAP* b, int ground_y, std::uint32_t seed, bool night);
void rain(BITMAP* b, int count, std::uint32_t seed);
void underwater(BITMAP* b, std::uint32_t seed);

// Buildings and rooms.
void lab_room(BITMAP* b, int floor_y);  // tiled walls, pipes, a floor
void stasis_tube(BITMAP* b, int x, int floor_y, int w, int h, const BITMAP* occupant);
void cell_bars(BITMAP* b, int x0, int y0, int x1, int y1);
void monitor(BITMAP* b, int x0, int y0, int x1, int y1, Ramp glow);
void lab_compound(BITMAP* b, int ground_y, bool burning);  // the lab seen from the desert
void interrogation_room(BITMAP* b, int floor_y);
void ship_hall(BITMAP* b, int floor_y);  // inside a Martian ship

// Craft and effects.
void explosion(BITMAP* b, int cx, int cy, int r, std::uint32_t seed);
void freighter(BITMAP* b, int x, int y, int len);  // nose to the right, `len` long
void mothership(BITMAP* b, int cx, int cy, int w);
void gsub(BITMAP* b, int x, int y, int len, bool lights);
void campfire(BITMAP* b, int cx, int floor_y);
void earth(BITMAP* b, int cx, int cy, int r);
void aircraft(BITMAP* b, int cx, int cy, int w);  // a transport plane, flying right
void helicopter(BITMAP* b, int cx, int cy, int w);  // nose to the left

// A line of text on a dark panel with a steel edge, centred on x 160.
void caption(BITMAP* b, int y, const std::string& text);
// Several lines, one panel.
void caption_lines(BITMAP* b, int y, const std::vector<std::string>& lines);
// Big shaded letters (2x vertically), centred, with a dark edge.
void headline(BITMAP* b, int y, const std::string& text, Ramp r);
// Darkens the picture towards its edges in dithered steps (a vignette).
void vignette(BITMAP* b, double strength);

}  // namespace datagen
