// Entry 574: the studio logo, stretched over the screen while the studio
// jingle "zor_logo.wav" plays. A ringed world above the name ZOR and the
// word SOFTWORKS, on black.
#include <cmath>

#include "datagen/core/display_letters.h"
#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

constexpr int W = 320, H = 200;

// A teal world lit from the upper left.
void world(BITMAP* b, int cx, int cy, int r) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            const double d2 = double(x * x + y * y) / (r * r);
            if (d2 > 1.0) continue;
            const double z = std::sqrt(1.0 - d2);
            const double light = std::fmax(0.0, -0.5 * x / r - 0.5 * y / r + 0.7 * z);
            const double level = light * 7.5;
            putpixel(b, cx + x, cy + y,
                     shade(ramp::TEAL, static_cast<int>(level) + (dither_on(x, y, level - std::floor(level)) ? 1 : 0)));
        }
    // Continents: a few blobs a shade darker, kept off the bright limb.
    Rng rng(5741);
    for (int i = 0; i < 7; ++i) {
        const int x = rng.range(-r / 2, r / 2), y = rng.range(-r / 2, r / 2);
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -9; dx <= 9; ++dx) {
                if (dx * dx * 4 + dy * dy * 9 > 300 + rng.range(0, 80)) continue;
                const int px = cx + x + dx, py = cy + y + dy;
                if ((px - cx) * (px - cx) + (py - cy) * (py - cy) > (r - 3) * (r - 3)) continue;
                const int c = getpixel(b, px, py);
                if (in_ramp(ramp::TEAL, c) && c > ramp::TEAL.first) putpixel(b, px, py, c - 1);
            }
    }
}

// A flat ring around the world: the far half first, then the world, then
// the near half over it.
void ring_half(BITMAP* b, int cx, int cy, int rx, int ry, bool near) {
    for (int t = 0; t < 3; ++t)
        for (int a = 0; a < 720; ++a) {
            const double ang = a * 3.14159265 / 360.0;
            const double s = std::sin(ang);
            if ((s > 0) != near) continue;
            const int x = cx + static_cast<int>(std::lround((rx - t * 3) * std::cos(ang)));
            const int y = cy + static_cast<int>(std::lround((ry - t) * s));
            const int level = near ? 6 - t : 3 - t;
            putpixel(b, x, y, shade(ramp::AMBER, level));
            putpixel(b, x, y + 1, shade(ramp::ORANGE, near ? 9 - t : 6 - t));
        }
}

Bitmap logo_letter(char c) {
    Bitmap m = display_letter(c, 50, 54, 12);
    shade_mask(m.get(), ramp::CHROME, 7.0, 1.5);
    emboss(m.get(), colour::WHITE, shade(ramp::NIGHT, 2));
    Bitmap framed = new_bitmap(m->w + 8, m->h + 8);
    extrude(framed.get(), m.get(), 1, 1, 5, 1, 1, shade(ramp::PURPLE, 2));
    outline(framed.get(), shade(ramp::PURPLE, 0), true);
    return framed;
}

}  // namespace

void add_logo_art(GfxTable& t) {
    Bitmap b = new_bitmap(W, H, colour::BLACK);
    BITMAP* p = b.get();
    star_field(p, 0, 0, W - 1, H - 1, 40, 574);
    constexpr int CX = 160, CY = 58, R = 30;
    ring_half(p, CX, CY, 58, 11, false);
    world(p, CX, CY, R);
    ring_half(p, CX, CY, 58, 11, true);
    int x = 160 - (3 * 58 + 2 * 4) / 2;
    for (char c : {'Z', 'O', 'R'}) {
        const Bitmap l = logo_letter(c);
        paste(p, l.get(), x, 100);
        x += l->w + 4;
    }
    const char* word = "S O F T W O R K S";
    text_shaded(p, 160 - text_width(word) / 2, 174, word, 1, 1, ramp::SKY, 13.0, 8.0, -1);
    t.put(GFX_LOGO, std::move(b));
}

}  // namespace datagen
