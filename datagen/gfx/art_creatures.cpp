// The creatures: Skippy (487-501), once a cadet, now a heaving mound of pink
// flesh on two stumps, with one great bloodshot eye, a maw that drools acid,
// the little arms it used to have and its cadet cap still on top; and the
// biting fish of the flooded places (331-335).
//
// Skippy is a boss, stored facing right and drawn at (-22, -58) from its
// record box in both facings: a 65 x 80 picture standing on the box's floor,
// centred on x 32. The fish is stored facing left and drawn at the box
// itself, 20 x 22.
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/gfx/figure_rig.h"
#include "datagen/gfx/npc_art.h"

namespace datagen {
namespace {

using namespace rig;
using namespace npc;

constexpr double PI = 3.14159265358979323846;

// --- Skippy ----------------------------------------------------------------------

constexpr int SW = 65, SH = 80;

enum class Eye { OPEN, SHUT, ROLLED };

struct Mound {
    double bob = 0;     // the body rises (negative) or sinks
    double squash = 0;  // > 0 wider and lower, < 0 taller and narrower
    double jaw = 0;     // 0 shut .. 1 gaping
    Eye eye = Eye::OPEN;
    double melt = 0;    // 0 whole .. 1 a puddle
    double step = 0;    // -1..1: which stump is forward
    double wave = 0;    // the little arms
    bool spray = false; // acid flying from the maw
    bool flinch = false;
};

int flesh(int level) { return shade(ramp::PINK, level); }

void stump(BITMAP* b, Vec hip, Vec foot, bool front) {
    const int dark = front ? shade(ramp::MAROON, 4) : shade(ramp::MAROON, 3);
    const int base = front ? flesh(4) : flesh(3);
    capsule(b, hip, foot, 10.0, dark);
    capsule(b, hip + Vec{0.8, -0.8}, foot + Vec{0.8, -1.2}, 7.0, base);
    // Three claws on each foot.
    for (int c = 0; c < 3; ++c) {
        const Vec root = foot + Vec{-2.0 + 3.0 * c, 3.5};
        capsule(b, root, root + Vec{1.5, 1.5}, 1.6, shade(ramp::SAND, 6));
    }
}

void little_arm(BITMAP* b, Vec root, double angle) {
    const Vec elbow = root + along(6.0, angle), hand = elbow + along(5.0, angle + 40);
    const Vec under{0.8, 0.8};
    capsule(b, root + under, elbow + under, 2.8, shade(ramp::MAROON, 2));
    capsule(b, elbow + under, hand + under, 2.4, shade(ramp::MAROON, 2));
    capsule(b, root, elbow, 2.4, flesh(6));
    capsule(b, elbow, hand, 2.0, flesh(6));
    disc(b, hand, 1.5, flesh(7));
}

void skippy(BITMAP* b, const Mound& m, std::uint32_t seed) {
    Rng rng(seed);
    const double melt = m.melt;
    const double rx = 24.0 * (1.0 + 0.12 * m.squash) * (1.0 + 0.35 * melt);
    const double ry = 25.0 * (1.0 - 0.12 * m.squash) * (1.0 - 0.7 * melt);
    const double floor = SH - 1.0;
    const double legs = 9.0 * (1.0 - melt);
    const Vec c{32.0, floor - legs - ry + 2.0 + m.bob};
    // Stumps, the far one first.
    if (legs > 1.0) {
        stump(b, c + Vec{-9.0 - 3.0 * m.step, ry - 8.0}, {21.0 + 4.0 * m.step, floor - 4.0}, false);
    }
    // The mound: a dark skin, the lit flesh nudged up and forward, and a
    // hump on the back.
    blob(b, c + Vec{-7.0, -ry * 0.45}, rx * 0.6, ry * 0.6, shade(ramp::MAROON, 4));
    blob(b, c, rx, ry, shade(ramp::MAROON, 4));
    blob(b, c + Vec{-6.5, -ry * 0.47}, rx * 0.55, ry * 0.55, flesh(3));
    blob(b, c + Vec{1.0, -1.0}, rx - 1.5, ry - 1.5, flesh(3));
    blob(b, c + Vec{3.0, -4.0}, rx * 0.7, ry * 0.65, flesh(4));
    blob(b, c + Vec{6.0, -ry * 0.45}, rx * 0.3, ry * 0.25, flesh(5));
    dot(b, c + Vec{7.0, -ry * 0.55}, flesh(7));
    // Boils and blotches.
    for (int i = 0; i < 9; ++i) {
        const double a = rng.unit() * 2 * PI, r = 0.35 + rng.unit() * 0.5;
        const Vec p = c + Vec{std::cos(a) * rx * r, std::sin(a) * ry * r};
        if (p.x > c.x + 4 && p.y > c.y - ry * 0.4 && p.y < c.y + 6) continue;  // keep the face clear
        const double s = 1.0 + rng.unit() * 1.6;
        disc(b, p, s + 0.6, shade(ramp::PURPLE, 3));
        disc(b, p + Vec{-0.4, -0.4}, s * 0.6, shade(ramp::PURPLE, 5));
    }
    // Creases round the belly.
    for (int i = 0; i < 3; ++i) {
        const double y = c.y + ry * (0.35 + 0.15 * i);
        const double half = rx * std::sqrt(std::max(0.0, 1.0 - std::pow((y - c.y) / ry, 2))) * 0.8;
        capsule(b, {c.x - half, y}, {c.x + half * 0.6, y + 1.0}, 1.0, shade(ramp::MAROON, 3));
    }
    // Small extra eyes on the back, blinking by turns.
    for (int i = 0; i < 3; ++i) {
        const Vec p = c + Vec{-rx * (0.2 + 0.22 * i), -ry * (0.55 - 0.2 * i)};
        disc(b, p, 1.8, shade(ramp::MAROON, 2));
        if ((seed + static_cast<unsigned>(i)) % 3 != 0 && melt < 0.6) {
            disc(b, p, 1.2, shade(ramp::YELLOW, 11));
            dot(b, p, colour::NEAR_BLACK);
        }
    }
    // The maw: a wide crescent in front, opening with the jaw.
    const Vec mouth = c + Vec{rx * 0.55, ry * 0.15 + 2.0 * melt};
    const double open = 2.0 + 9.0 * m.jaw;
    fill_poly(b, {mouth + Vec{-13.0, -2.0}, mouth + Vec{rx * 0.5, -4.0}, mouth + Vec{rx * 0.48, open - 2.0},
                  mouth + Vec{-4.0, open + 1.0}, mouth + Vec{-12.0, 2.0}},
              shade(ramp::MAROON, 0));
    if (m.jaw > 0.3) {
        fill_poly(b, {mouth + Vec{-6.0, 1.0}, mouth + Vec{rx * 0.35, 0.0}, mouth + Vec{rx * 0.3, open - 3.0},
                      mouth + Vec{-3.0, open - 1.0}},
                  shade(ramp::MAROON, 2));
        blob(b, mouth + Vec{0.0, open - 2.5}, 4.0, 1.6, shade(ramp::PINK, 5));  // tongue
    }
    // Jagged teeth along both lips.
    for (int i = 0; i < 6; ++i) {
        const double x = mouth.x - 11.0 + i * (rx * 0.5 + 11.0) / 6.0;
        const double top_y = mouth.y - 2.6 - (i * 0.35);
        fill_poly(b, {{x, top_y}, {x + 2.4, top_y}, {x + 1.2, top_y + 3.0}}, shade(ramp::SAND, 7));
        const double low_y = mouth.y + open - 0.5 - (i == 0 ? 1.5 : 0.0);
        fill_poly(b, {{x + 1.0, low_y}, {x + 3.0, low_y}, {x + 2.0, low_y - 2.6}}, shade(ramp::SAND, 6));
    }
    // Acid drool from the lip.
    const int acid = shade(ramp::LIME, 4), acid_light = shade(ramp::LIME, 5);
    for (int i = 0; i < 3; ++i) {
        const Vec d0 = mouth + Vec{-4.0 + 6.0 * i, open + 1.0};
        const double len = 3.0 + ((seed + static_cast<unsigned>(i) * 7) % 5);
        capsule(b, d0, d0 + Vec{0.0, len}, 1.5, acid);
        disc(b, d0 + Vec{0.0, len + 0.5}, 1.3, acid_light);
    }
    if (m.spray) {
        for (int i = 0; i < 9; ++i) {
            const Vec p = mouth + Vec{rx * 0.5 + 2.0 + rng.range(0, 6), open * 0.4 + rng.range(-5, 4)};
            disc(b, p, 0.8 + rng.unit(), i % 2 ? acid : acid_light);
        }
        capsule(b, mouth + Vec{rx * 0.4, open * 0.4}, mouth + Vec{rx * 0.5 + 8, open * 0.4 - 1}, 2.0, acid_light);
    }
    // The great eye over the maw: bloodshot white, a yellow iris, a slit.
    const Vec eye = c + Vec{rx * 0.35, -ry * 0.3 + 3.0 * melt};
    const double er = 7.0 * (1.0 - 0.2 * melt);
    disc(b, eye, er + 1.0, shade(ramp::MAROON, 3));
    switch (m.eye) {
        case Eye::OPEN:
        case Eye::ROLLED: {
            disc(b, eye, er, shade(ramp::FROST, 4));
            blob(b, eye + Vec{-1.0, 1.5}, er * 0.9, er * 0.6, shade(ramp::FROST, 2));
            for (int v = 0; v < 5; ++v) {
                const double a = v * 70.0 + 20.0;
                capsule(b, eye + along(er * 0.55, a), eye + along(er * 0.95, a + 12), 1.0, shade(ramp::RED, 6));
            }
            const Vec iris = m.eye == Eye::ROLLED ? eye + Vec{-1.0, -er * 0.6} : eye + Vec{er * 0.35, 0.5};
            disc(b, iris, er * 0.45, shade(ramp::YELLOW, 9));
            disc(b, iris + Vec{0.3, 0.3}, er * 0.3, shade(ramp::YELLOW, 6));
            capsule(b, iris + Vec{0.0, -er * 0.35}, iris + Vec{0.0, er * 0.35}, 1.2, colour::NEAR_BLACK);
            dot(b, iris + Vec{-1.5, -1.5}, colour::WHITE);
            break;
        }
        case Eye::SHUT:
            disc(b, eye, er, flesh(4));
            capsule(b, eye + Vec{-er, 0.5}, eye + Vec{er, -0.5}, 1.5, shade(ramp::MAROON, 1));
            for (int l = -2; l <= 2; ++l) dot(b, eye + Vec{l * 2.5, 2.0}, shade(ramp::MAROON, 1));
            break;
    }
    // Its old arms, waving from the side.
    if (melt < 0.7) {
        little_arm(b, c + Vec{rx * 0.1, ry * 0.2}, 60 + 40 * m.wave);
        little_arm(b, c + Vec{-rx * 0.3, ry * 0.25}, -40 - 30 * m.wave);
    }
    // The front stump.
    if (legs > 1.0) stump(b, c + Vec{8.0 + 3.0 * m.step, ry - 8.0}, {41.0 - 4.0 * m.step, floor - 4.0}, true);
    // Its cadet cap, much too small now, perched on top.
    const Vec cap = c + Vec{-2.0, -ry - 1.0 + 1.5 * melt};
    fill_poly(b, {cap + Vec{-5.0, 1.0}, cap + Vec{5.0, 1.0}, cap + Vec{4.0, -3.0}, cap + Vec{-4.0, -3.5}},
              shade(ramp::BLUE, 2));
    capsule(b, cap + Vec{-3.5, -2.5}, cap + Vec{3.0, -2.5}, 1.0, shade(ramp::BLUE, 4));
    capsule(b, cap + Vec{4.0, 0.5}, cap + Vec{8.0, 1.0}, 1.5, shade(ramp::BLUE, 1));
    dot(b, cap + Vec{1.0, -1.5}, shade(ramp::YELLOW, 11));
    if (melt > 0) {
        // A spreading pool of goo and drips down the sides.
        const double pool = 8.0 + 22.0 * melt;
        blob(b, {32.0, floor - 1.5}, pool, 2.5, shade(ramp::MAROON, 4));
        blob(b, {33.0, floor - 2.0}, pool - 3.0, 1.5, flesh(3));
        for (int i = 0; i < 4; ++i) {
            const double x = c.x - rx * 0.8 + i * rx * 0.5;
            capsule(b, {x, c.y + ry * 0.5}, {x, floor - 2.0}, 2.0, flesh(2 + i % 2));
        }
        for (int i = 0; i < 4; ++i)
            disc(b, {32.0 - pool + 4 + i * pool * 0.55, floor - 1.0}, 1.0, acid_light);
    }
    if (m.flinch) {
        // A spray of goo where the hit landed.
        for (int i = 0; i < 8; ++i) {
            const double a = rng.unit() * 360.0;
            dot(b, c + Vec{-4.0, -6.0} + along(6.0 + rng.unit() * 6.0, a), i % 2 ? acid : flesh(6));
        }
    }
    outline(b, colour::NEAR_BLACK);
}

void add_skippy(GfxTable& t) {
    // The walk is a lumbering bounce: down on the stumps, up, and over.
    constexpr double BOB[] = {0, 2, 0, -4, -2};
    constexpr double SQUASH[] = {0, 0.5, 0, -0.4, -0.1};
    for (int f = 0; f < 5; ++f) {
        Mound m;
        m.bob = BOB[f];
        m.squash = SQUASH[f];
        m.step = std::sin(2 * PI * f / 5);
        m.wave = std::cos(2 * PI * f / 5);
        m.jaw = 0.15;
        Bitmap b = new_bitmap(SW, SH);
        skippy(b.get(), m, 4870u + static_cast<unsigned>(f));
        put_sprite(t, GFX_SKIPPY_WALK + f, std::move(b));
    }
    for (int k = 0; k < 2; ++k) {
        Mound m;
        m.jaw = k ? 1.0 : 0.7;
        m.squash = k ? -0.2 : 0.2;
        m.bob = k ? -1 : 1;
        m.spray = k == 1;
        m.wave = 1;
        Bitmap b = new_bitmap(SW, SH);
        skippy(b.get(), m, 4920u + static_cast<unsigned>(k));
        put_sprite(t, GFX_SKIPPY_ATTACK + k, std::move(b));
    }
    {
        Mound m;
        m.eye = Eye::SHUT;
        m.jaw = 0.6;
        m.squash = 0.6;
        m.bob = 2;
        m.flinch = true;
        m.wave = -1;
        Bitmap b = new_bitmap(SW, SH);
        skippy(b.get(), m, 5010);
        put_sprite(t, GFX_SKIPPY_HURT, std::move(b));
    }
    // Dying: it sags and melts into a puddle, the eye rolling up.
    for (int d = 0; d < 5; ++d) {
        Mound m;
        m.melt = 0.12 + 0.16 * d;
        m.eye = d < 2 ? Eye::ROLLED : Eye::SHUT;
        m.jaw = 0.8 - 0.15 * d;
        m.wave = d % 2 ? 1 : -1;
        Bitmap b = new_bitmap(SW, SH);
        skippy(b.get(), m, 4960u + static_cast<unsigned>(d));
        put_sprite(t, GFX_SKIPPY_DYING + d, std::move(b));
    }
    {
        Mound m;
        m.melt = 1.0;
        m.eye = Eye::SHUT;
        m.jaw = 0.2;
        Bitmap b = new_bitmap(SW, SH);
        skippy(b.get(), m, 4940);
        put_sprite(t, GFX_SKIPPY_DEAD, std::move(b));
    }
}

// --- The biting fish ----------------------------------------------------------
//
// A stubby, big-jawed fish with a steel-blue back and a red belly, drawn
// facing right and mirrored to the stored left facing.

constexpr int FW = 20, FH = 22;

void fish(BITMAP* b, double tail, double jaw, bool dead) {
    const Vec c{11.0, 11.0};
    const int back = shade(ramp::STEEL, 2), side = shade(ramp::STEEL, 4), belly = shade(ramp::RED, 5);
    // Tail fin, swinging.
    fill_poly(b, {c + Vec{-5.0, 0.0}, c + Vec{-9.5, -5.0 + tail * 2.0}, c + Vec{-8.0, 0.0 + tail},
                  c + Vec{-9.5, 5.0 + tail * 2.0}},
              shade(ramp::RED, 2));
    // Dorsal and belly fins.
    fill_poly(b, {c + Vec{-3.0, -4.5}, c + Vec{1.0, -8.0}, c + Vec{3.0, -4.5}}, shade(ramp::RED, 2));
    fill_poly(b, {c + Vec{-2.0, 4.5}, c + Vec{-4.0, 7.0}, c + Vec{1.0, 4.5}}, shade(ramp::RED, 2));
    blob(b, c, 6.5, 5.5, back);
    blob(b, c + Vec{0.5, 0.5}, 5.5, 4.5, side);
    blob(b, c + Vec{1.0, 3.0}, 5.5, 2.2, belly);
    blob(b, c + Vec{0.0, -2.5}, 3.0, 1.2, shade(ramp::STEEL, 6));
    // Scales.
    for (int i = 0; i < 3; ++i) dot(b, c + Vec{-3.5 + 2.0 * i, -0.5 + (i % 2)}, back);
    // The jaw: an underbite that opens wide to bite.
    const Vec m = c + Vec{4.5, 1.0};
    const double open = 1.0 + 4.0 * jaw;
    fill_poly(b, {m + Vec{-3.0, 0.0}, m + Vec{3.0, -2.0}, m + Vec{3.5, open}, m + Vec{-2.0, 1.0}}, shade(ramp::MAROON, 1));
    capsule(b, m + Vec{-2.0, open * 0.5 + 1.0}, m + Vec{3.2, open + 0.8}, 1.6, belly);
    for (int i = 0; i < 3; ++i) {
        dot(b, m + Vec{-1.0 + 1.5 * i, -0.8 - 0.6 * i}, colour::WHITE);
        dot(b, m + Vec{-0.5 + 1.5 * i, open - 0.2 + 0.3 * i}, colour::WHITE);
    }
    // The eye, a mean yellow one, or a cross when dead.
    const Vec e = c + Vec{3.5, -2.0};
    if (dead) {
        dot(b, e + Vec{-1, -1}, colour::NEAR_BLACK);
        dot(b, e + Vec{1, 1}, colour::NEAR_BLACK);
        dot(b, e + Vec{1, -1}, colour::NEAR_BLACK);
        dot(b, e + Vec{-1, 1}, colour::NEAR_BLACK);
        dot(b, e, colour::NEAR_BLACK);
    } else {
        disc(b, e, 1.6, shade(ramp::YELLOW, 10));
        dot(b, e + Vec{0.5, 0.0}, colour::NEAR_BLACK);
        capsule(b, e + Vec{-2.0, -2.2}, e + Vec{1.5, -1.2}, 1.0, shade(ramp::STEEL, 0));  // a scowl
    }
    outline(b, colour::NEAR_BLACK);
}

void add_fish(GfxTable& t) {
    constexpr double TAIL[] = {0.0, 1.5, -1.5};
    for (int f = 0; f < 3; ++f) {
        Bitmap b = new_bitmap(FW, FH);
        fish(b.get(), TAIL[f], 0.1, false);
        put_sprite(t, GFX_CREATURE_SWIM + f, mirrored(b.get()));
    }
    Bitmap bite = new_bitmap(FW, FH);
    fish(bite.get(), 1.0, 1.0, false);
    put_sprite(t, GFX_CREATURE_ATTACK, mirrored(bite.get()));
    // Dead: floating belly up.
    Bitmap dead = new_bitmap(FW, FH);
    fish(dead.get(), 0.0, 0.4, true);
    put_sprite(t, GFX_CREATURE_DEAD, mirrored(upside_down(dead.get()).get()));
}

}  // namespace

void add_creature_art(GfxTable& t) {
    add_skippy(t);
    add_fish(t);
}

}  // namespace datagen
