#pragma once
// The three palettes of "pal_data.zor", built from the ramps of
// palette_layout.h. Components are 6-bit (0..63), as Allegro keeps them.

#include <array>
#include <cstdint>

#include "datagen/core/palette_layout.h"

namespace datagen {

struct Rgb {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(Rgb a, Rgb b2) { return a.r == b2.r && a.g == b2.g && a.b == b2.b; }
};

using Palette = std::array<Rgb, 256>;

// The palette every picture is drawn for.
const Palette& normal_palette();
// The same colours brightened, for the game's gamma-correction option.
Palette gamma_palette(const Palette& normal);
// The scanner's heat look: cold scenery dark blue and purple, warm bodies,
// fire and light sources through red and yellow to white.
Palette infrared_palette(const Palette& normal);

// Every colour dimmed by k (0..1), then faded towards white by to_white
// (0..1): the steps of the videos' fades and flashes.
Palette scaled_palette(const Palette& p, double k, double to_white);

// Perceived brightness, 0..63.
double luminance(Rgb c);

}  // namespace datagen
