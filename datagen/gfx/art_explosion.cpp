// The blast of an 'E' cell and the flames of a spreading fire 'e': one run of
// 13 frames. The object layer draws frame n at (x - 95, y - 78) of the cell,
// so a 222 x 188 canvas has the cell's centre at its own centre. An 'E'
// steps through the even frames once; an 'e' loops frames 0-10 in every cell
// of a fire, so the fireball swells from a flash, billows, darkens into
// smoke and thins out, and stays within about a cell of its own: a fire
// must not seem to burn where the way past it is clear. Sparks and debris
// fly further.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "datagen/gfx/object_art.h"

namespace datagen {
namespace {

constexpr int W = 222, H = 188;
constexpr double CX = 110.5, CY = 93.5;  // the centre of the cell
constexpr int FRAMES = 13;
constexpr double PI = 3.14159265358979323846;

// Per frame: size of the fireball, its heat, how far the smoke has risen and
// what share of it has thinned away.
constexpr std::array<double, FRAMES> RADIUS = {8, 15, 23, 30, 36, 40, 43, 45, 47, 48, 49, 50, 51};
constexpr std::array<double, FRAMES> HEAT = {1.35, 1.28, 1.18, 1.07, 0.97, 0.87, 0.77, 0.66, 0.54,
                                             0.42, 0.31, 0.21, 0.12};
constexpr std::array<double, FRAMES> RISE = {0, 0, 0, 1, 2, 3, 5, 7, 9, 11, 13, 15, 17};
constexpr std::array<double, FRAMES> THIN = {0, 0, 0, 0, 0, 0, 0, 0.06, 0.16, 0.28, 0.42, 0.56, 0.68};

// Smooth value noise in 0..1 from a seeded lattice.
double lattice(int ix, int iy, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(ix) * 374761393u + static_cast<std::uint32_t>(iy) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double noise(double x, double y, std::uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = x - fx, ty = y - fy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Hottest to coolest: white-yellow, through orange and red, to smoke.
const std::array<int, 12> HEAT_COLOURS = {
    shade(ramp::FLAME, 6), shade(ramp::FLAME, 5), shade(ramp::FLAME, 4), shade(ramp::FLAME, 3),
    shade(ramp::FLAME, 2), shade(ramp::FLAME, 1), shade(ramp::FLAME, 0), shade(ramp::MAROON, 3),
    shade(ramp::CONCRETE, 2), shade(ramp::GREY, 6), shade(ramp::GREY, 4), shade(ramp::GREY, 3),
};

int heat_colour(double heat, int x, int y) {
    // 1.0 and above is the first colour, 0 and below the last; steps of 0.09.
    const double pos = std::clamp((1.0 - heat) / 0.09, 0.0, double(HEAT_COLOURS.size() - 1));
    const double base = std::floor(pos);
    std::size_t i = static_cast<std::size_t>(base);
    if (i + 1 < HEAT_COLOURS.size() && dither_on(x, y, pos - base)) ++i;
    return HEAT_COLOURS[i];
}

struct Puff {
    double angle, dist, size;
};

Bitmap frame(int t, const std::vector<Puff>& puffs) {
    const std::size_t f = static_cast<std::size_t>(t);
    const double r = RADIUS[f], cy = CY - RISE[f];
    Bitmap b = new_bitmap(W, H);
    BITMAP* g = b.get();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // How deep inside the billows this pixel is (0 at an edge).
            double inside = 1.0 - std::hypot(x - CX, y - cy) / (r * 0.62);
            for (const Puff& p : puffs) {
                const double px = CX + std::cos(p.angle) * p.dist * r;
                const double py = cy + std::sin(p.angle) * p.dist * r * 0.85;
                const double pr = p.size * r + 2.0;
                inside = std::max(inside, 1.0 - std::hypot(x - px, y - py) / pr);
            }
            if (inside <= 0) continue;
            // Texture that grows with the ball, so it reads as one cloud.
            const double n = noise((x - CX) / (r * 0.18 + 2), (y - cy) / (r * 0.18 + 2), 18);
            const double holes = noise(x / 5.0, y / 5.0, 30);
            if (holes < THIN[f] * (1.6 - inside)) continue;
            const double d = std::hypot(x - CX, y - cy) / r;
            const double heat = HEAT[f] - 0.5 * d + 0.3 * inside + 0.22 * (n - 0.5);
            putpixel(g, x, y, heat_colour(heat, x, y));
        }
    // The first flash: a thin ring of light round the young fireball.
    if (t <= 1) {
        const int ring = static_cast<int>(r) + 6 + 4 * t;
        for (int a = 0; a < 360; a += 3) {
            const double ang = a * PI / 180;
            putpixel(g, static_cast<int>(CX + std::cos(ang) * ring), static_cast<int>(CY + std::sin(ang) * ring),
                     shade(ramp::FLAME, t == 0 ? 6 : 4));
        }
    }
    // Sparks flying out while the blast is young, falling debris after.
    Rng sparks(1830);
    for (int i = 0; i < 36; ++i) {
        const double ang = sparks.unit() * 2 * PI, speed = 0.8 + sparks.unit() * 0.9;
        if (t < 1 || t > 7) continue;
        const double dist = r * 1.05 + speed * t * 6;
        const int sx = static_cast<int>(CX + std::cos(ang) * dist);
        const int sy = static_cast<int>(CY + std::sin(ang) * dist * 0.85 + 0.35 * t * t);
        const int c = t < 4 ? shade(ramp::FLAME, 6) : t < 6 ? shade(ramp::FLAME, 4) : shade(ramp::FLAME, 1);
        putpixel(g, sx, sy, c);
        putpixel(g, sx - static_cast<int>(std::round(std::cos(ang))), sy - static_cast<int>(std::round(std::sin(ang))),
                 shade(ramp::FLAME, 2));
    }
    Rng debris(1850);
    for (int i = 0; i < 10; ++i) {
        const double ang = PI + debris.unit() * PI, speed = 3.0 + debris.unit() * 3.0;
        if (t < 2 || t > 10) continue;
        const double dist = r * 0.9 + speed * t * 2.2;
        const int dx = static_cast<int>(CX + std::cos(ang) * dist);
        const int dy = static_cast<int>(CY + std::sin(ang) * dist * 0.75 + 0.9 * t * t);
        rectfill(g, dx, dy, dx + 1, dy + 1, shade(ramp::CONCRETE, 1));
        putpixel(g, dx, dy, shade(ramp::CONCRETE, 4));
    }
    return b;
}

}  // namespace

void add_explosion_art(GfxTable& t) {
    Rng rng(18);
    std::vector<Puff> puffs;
    for (int i = 0; i < 34; ++i) {
        const double ang = rng.unit() * 2 * PI;
        const double dist = std::sqrt(rng.unit()) * 0.72;
        const double size = 0.2 + 0.3 * rng.unit();
        puffs.push_back({ang, dist, size});
    }
    for (int f = 0; f < FRAMES; ++f) t.put(GFX_EFFECT_BASE + f, frame(f, puffs));
}

}  // namespace datagen
