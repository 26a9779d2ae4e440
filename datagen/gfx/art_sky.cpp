// Things that drift across the far background: the cloud (four frames, one
// per frame of play, so they differ only by a pixel here and there and read
// as one slowly boiling cloud) and the advertising blimp of stage 7. The game
// always draws the blimp mirrored while it moves left, so it is drawn here
// as it will be seen, nose to the left, and stored flipped.
#include <algorithm>
#include <cmath>
#include <vector>

#include "datagen/gfx/object_art.h"

namespace datagen {
namespace {

using object_art::INK;

constexpr int CLOUD_W = 124, CLOUD_H = 36;
constexpr int CLOUD_BASE = 34;  // the flat underside

struct Puff {
    int cx, cy, r;
};

// Dark to light: shadowed underside to sunlit tops.
constexpr int CLOUD_COLOURS[] = {shade(ramp::MIST, 3), shade(ramp::MIST, 5), shade(ramp::CLOUD, 0),
                                 shade(ramp::CLOUD, 1), shade(ramp::CLOUD, 2), shade(ramp::CLOUD, 3),
                                 shade(ramp::FROST, 5), colour::WHITE};
constexpr int CLOUD_LEVELS = sizeof CLOUD_COLOURS / sizeof CLOUD_COLOURS[0];

Bitmap cloud(int f, const std::vector<Puff>& body) {
    std::vector<Puff> puffs = body;
    // The boiling: a few puffs swell and shrink by a pixel, out of step.
    for (std::size_t i = 0; i < puffs.size(); ++i)
        if (i % 3 == static_cast<std::size_t>(f % 3)) puffs[i].r += (f & 1) ? 1 : -1;
    Bitmap b = new_bitmap(CLOUD_W, CLOUD_H);
    for (int y = 0; y <= CLOUD_BASE; ++y)
        for (int x = 0; x < CLOUD_W; ++x) {
            double best = 0;
            double light = 0;
            for (const Puff& p : puffs) {
                const double dx = x - p.cx, dy = y - p.cy;
                const double depth = 1.0 - std::hypot(dx, dy) / p.r;
                if (depth > best) {
                    best = depth;
                    // Lit from above and a little from the left.
                    light = -(0.35 * dx + 0.9 * dy) / p.r;
                }
            }
            if (best <= 0) continue;
            const double height = 1.0 - double(y) / CLOUD_BASE;
            double level = 2.6 + 2.4 * light + 2.2 * height + (best < 0.12 ? -0.8 : 0.0);
            if (y >= CLOUD_BASE - 1) level = std::min(level, 1.0);
            const double l = std::clamp(level, 0.0, double(CLOUD_LEVELS - 1));
            const double base = std::floor(l);
            int i = static_cast<int>(base);
            if (i + 1 < CLOUD_LEVELS && dither_on(x, y, l - base)) ++i;
            putpixel(b.get(), x, y, CLOUD_COLOURS[i]);
        }
    return b;
}

std::vector<Puff> cloud_body() {
    Rng rng(7);
    std::vector<Puff> puffs;
    // A row along the base, then bigger heads on top of it.
    for (int x = 12; x <= 100; x += 11) puffs.push_back({x + rng.range(-2, 2), CLOUD_BASE - 6, 9 + rng.range(0, 3)});
    const Puff heads[] = {{30, 20, 14}, {52, 15, 17}, {74, 20, 14}, {90, 25, 10}, {16, 26, 9}};
    for (const Puff& p : heads) puffs.push_back(p);
    return puffs;
}

// The blimp as seen: nose to the left, fins to the right, chase lights
// running forward along a sign on its side, a gondola with lit windows, a
// turning propeller and a red light blinking on the nose.
Bitmap blimp_as_seen(int f) {
    constexpr int W = 64, H = 28;
    Bitmap b = new_bitmap(W, H);
    BITMAP* g = b.get();
    // Fins behind the envelope.
    object_art::shaded_polygon(g, {61, 2, 56, 2, 47, 8, 58, 10}, ramp::RED, 8.0, 4.0);
    object_art::shaded_polygon(g, {61, 21, 56, 21, 47, 15, 58, 13}, ramp::RED, 6.0, 3.0);
    // Envelope.
    object_art::shaded_ellipse(g, 30, 11, 25, 9, ramp::CHROME, 7.5, 1.0);
    hline(g, 12, 4, 40, shade(ramp::CHROME, 7));
    rectfill(g, 50, 10, 62, 12, shade(ramp::RED, 5));
    // The sign with its chase lights, moving toward the nose.
    rectfill(g, 14, 7, 42, 14, shade(ramp::NIGHT, 0));
    rect(g, 13, 6, 43, 15, shade(ramp::CHROME, 2));
    for (int x = 15; x <= 41; ++x) {
        const int phase = ((x + 2 * f) % 8 + 8) % 8;
        // Chevrons pointing left: "<" shapes 8 pixels apart.
        for (int y = 8; y <= 13; ++y) {
            const int arm = y <= 10 ? 10 - y : y - 11;
            if (phase == arm + 1) putpixel(g, x, y, shade(ramp::AMBER, 3));
            else if (phase == arm + 2) putpixel(g, x, y, shade(ramp::AMBER, 0));
        }
    }
    // Gondola with lit windows, hung under the middle.
    rectfill(g, 22, 20, 36, 24, shade(ramp::STEEL, 3));
    hline(g, 22, 20, 36, shade(ramp::STEEL, 6));
    for (int x = 24; x <= 33; x += 3) rectfill(g, x, 21, x + 1, 22, shade(ramp::YELLOW, 13));
    // Propeller at the gondola's back, a quarter turn per frame.
    const int pcx = 39, pcy = 22;
    static constexpr int blade[4][2] = {{0, 3}, {2, 2}, {3, 0}, {2, -2}};
    const int dx = blade[f % 4][0], dy = blade[f % 4][1];
    line(g, pcx - dx, pcy - dy, pcx + dx, pcy + dy, shade(ramp::NIGHT, 4));
    putpixel(g, pcx, pcy, shade(ramp::CHROME, 4));
    outline(g, INK);
    // Nose light: on for two frames, off for two.
    putpixel(g, 4, 11, f < 2 ? shade(ramp::RED, 11) : shade(ramp::MAROON, 2));
    return b;
}

Bitmap blimp(int f) {
    const Bitmap seen = blimp_as_seen(f);
    Bitmap b = new_bitmap(seen->w, seen->h);
    paste_flipped(b.get(), seen.get(), 0, 0);
    return b;
}

}  // namespace

void add_sky_art(GfxTable& t) {
    const std::vector<Puff> body = cloud_body();
    for (int f = 0; f < 4; ++f) {
        t.put(GFX_CLOUD + f, cloud(f, body));
        t.put(GFX_DRIFTER + f, blimp(f));
    }
}

}  // namespace datagen
