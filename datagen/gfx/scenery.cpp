// Pieces of the night scene that the title picture and the intro video
// share, and that cut-scenes can reuse.
#include "datagen/gfx/scenery.h"

#include <cmath>

#include "datagen/core/display_letters.h"
#include "datagen/core/draw.h"

namespace datagen {

namespace {
constexpr int W = 320, H = 200;
}  // namespace

// Brightens whatever lies under a triangle by `steps` levels of its ramp, on
// every pixel of a dither of `density`: a beam of light through the sky.
void light_beam(BITMAP* b, int x0, int y0, int x1, int y1, int x2, int y2, double density) {
    const Bitmap mask = new_bitmap(W, H);
    triangle(mask.get(), x0, y0, x1, y1, x2, y2, 1);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!mask->line[y][x]) continue;
            // Fainter towards the far end of the beam.
            const double fade = 1.0 - 0.8 * std::abs(y - y0) / std::max(1.0, std::abs(double(y0 - y1)));
            if (!dither_on(x, y, density * fade)) continue;
            const int c = b->line[y][x];
            for (Ramp r : ramp::ALL)
                if (in_ramp(r, c)) {
                    int level = 0;
                    while (shade(r, level) != c) ++level;
                    putpixel(b, x, y, shade(r, level + 2));
                }
        }
}

void night_sky(BITMAP* b, std::uint32_t seed) {
    ramp_gradient(b, 0, 0, W - 1, 120, ramp::SKY, 0.2, 5.5);
    ramp_gradient(b, 0, 121, W - 1, HORIZON, ramp::PURPLE, 2.6, 4.4);
    star_field(b, 0, 0, W - 1, 110, 110, seed);
}

// A dusty red planet lit from the upper left, with dust bands, craters and a
// thin bright rim. Maroon, so the orange of the letters stands out on it.
void planet(BITMAP* b, int cx, int cy, int r) {
    constexpr Ramp body = ramp::MAROON;
    auto level_pixel = [&](int x, int y, double level) {
        return shade(body, static_cast<int>(level) + (dither_on(x, y, level - std::floor(level)) ? 1 : 0));
    };
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            const double d2 = double(x * x + y * y) / (r * r);
            if (d2 > 1.0) continue;
            const double z = std::sqrt(1.0 - d2);
            const double light = std::fmax(0.0, -0.55 * x / r - 0.45 * y / r + 0.7 * z);
            const double level = 0.5 + light * 6.2 + 0.7 * std::sin((y + 0.25 * x) * 0.22) * z;
            putpixel(b, cx + x, cy + y, level_pixel(cx + x, cy + y, std::fmax(0.0, level)));
        }
    Rng rng(57801);
    for (int i = 0; i < 9; ++i) {
        const int x = rng.range(-r * 6 / 10, r * 6 / 10), y = rng.range(-r * 6 / 10, r * 6 / 10);
        const int cr = rng.range(2, 6);
        if (x * x + y * y > (r - cr - 2) * (r - cr - 2)) continue;
        const int base = getpixel(b, cx + x, cy + y);
        int level = 0;
        while (level < body.count && shade(body, level) != base) ++level;
        ellipsefill(b, cx + x, cy + y, cr, cr * 2 / 3 + 1, shade(body, level - 2));
        ellipse(b, cx + x, cy + y + 1, cr, cr * 2 / 3 + 1, shade(body, level + 1));
    }
    arc(b, cx, cy, itofix(40), itofix(120), r, shade(ramp::ORANGE, 12));
}

void saucer(BITMAP* b, int cx, int cy, bool beam) {
    ellipsefill(b, cx, cy - 4, 9, 7, shade(ramp::ICE, 1));
    ellipsefill(b, cx - 2, cy - 6, 3, 2, shade(ramp::ICE, 5));
    ellipsefill(b, cx, cy, 24, 5, shade(ramp::CHROME, 3));
    ellipsefill(b, cx, cy - 1, 22, 3, shade(ramp::CHROME, 5));
    hline(b, cx - 18, cy - 3, cx + 10, shade(ramp::CHROME, 7));
    for (int i = -2; i <= 2; ++i) putpixel(b, cx + i * 8, cy + 2, i & 1 ? colour::FIRE_DOT : shade(ramp::AMBER, 3));
    if (beam) light_beam(b, cx, cy + 5, cx - 16, HORIZON - 12, cx + 16, HORIZON - 12, 0.35);
}

// Two rows of buildings: a paler far row, then black towers with windows.
void city(BITMAP* b, std::uint32_t seed) {
    Rng rng(seed);
    for (int row = 0; row < 2; ++row) {
        int x = -rng.range(0, 10);
        while (x < W) {
            const int w = rng.range(12, 30);
            const int top = row == 0 ? rng.range(112, 140) : rng.range(128, 156);
            const int body = row == 0 ? shade(ramp::NIGHT, 3) : shade(ramp::NIGHT, 1);
            rectfill(b, x, top, x + w - 1, HORIZON, body);
            vline(b, x, top, HORIZON, shade(ramp::NIGHT, row == 0 ? 4 : 2));
            if (rng.range(0, 3) == 0) {
                vline(b, x + w / 2, top - 8, top - 1, body);
                putpixel(b, x + w / 2, top - 9, colour::FLASH_RED);
            }
            const int lit = row == 0 ? shade(ramp::SAND, 3) : shade(ramp::AMBER, 0);
            for (int wy = top + 4; wy < HORIZON - 4; wy += 5)
                for (int wx = x + 3; wx < x + w - 3; wx += 4)
                    if (rng.range(0, 9) < 3) {
                        putpixel(b, wx, wy, lit);
                        if (row == 1) putpixel(b, wx + 1, wy, shade(ramp::YELLOW, 6));
                    }
            x += w + rng.range(0, 4);
        }
    }
    // The ground and a road with its lamps, under the menu strip.
    rectfill(b, 0, HORIZON + 1, W - 1, H - 1, colour::NEAR_BLACK);
    hline(b, 0, HORIZON + 1, W - 1, shade(ramp::NIGHT, 2));
    for (int x = 8; x < W; x += 40) {
        vline(b, x, HORIZON - 10, HORIZON, shade(ramp::STEEL, 1));
        putpixel(b, x + 1, HORIZON - 10, shade(ramp::AMBER, 3));
        putpixel(b, x + 2, HORIZON - 10, shade(ramp::AMBER, 2));
    }
    for (int x = 0; x < W; x += 12) hline(b, x, 185, x + 5, shade(ramp::YELLOW, 9));
}

// A title letter: chrome from a bright top through a dark waist to a warm
// reflection of the city lights, with a deep blue extrusion and a dark edge.
Bitmap title_letter(char c) {
    Bitmap m = display_letter(c, 56, 92, 17);
    BITMAP* b = m.get();
    for (int y = 0; y < b->h; ++y) {
        const double t = double(y) / (b->h - 1);
        for (int x = 0; x < b->w; ++x) {
            if (!b->line[y][x]) continue;
            int c2;
            if (t < 0.52) {
                const double level = 7.0 - t / 0.52 * 5.5;
                c2 = shade(ramp::CHROME, static_cast<int>(level) + (dither_on(x, y, level - std::floor(level)) ? 1 : 0));
            } else {
                const double level = 7.0 + (t - 0.52) / 0.48 * 5.0;
                c2 = shade(ramp::ORANGE, static_cast<int>(level) + (dither_on(x, y, level - std::floor(level)) ? 1 : 0));
            }
            b->line[y][x] = static_cast<unsigned char>(c2);
        }
    }
    emboss(b, colour::WHITE, shade(ramp::NIGHT, 2));
    Bitmap framed = new_bitmap(b->w + 10, b->h + 10);
    extrude(framed.get(), b, 1, 1, 6, 1, 1, shade(ramp::BLUE, 1));
    outline(framed.get(), colour::NEAR_BLACK, true);
    return framed;
}

}  // namespace datagen
