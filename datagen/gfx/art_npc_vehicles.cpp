// Machines that others drive: the enemy helicopter (356-366), a gunship in
// the army's olive drab, and the city's traffic (440-443), a yellow cab.
//
// The helicopter is stored facing right and drawn at (-22, -39) from its
// record box in both facings: 65 x 61, centred on x 32, skids near the
// bottom, where its wreck rests on the floor. The cab is stored facing left
// at (-12, -33), mirrored at (-5, -33): a 38 x 55 picture with the car on
// its bottom rows.
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/gfx/figure_rig.h"
#include "datagen/gfx/npc_art.h"

namespace datagen {
namespace {

using namespace rig;
using namespace npc;

// --- The enemy helicopter ------------------------------------------------------

constexpr int HW = 65, HH = 61;

struct Heli {
    int rotor = 0;         // 0..2, the blades' turn
    double tilt = 0;       // degrees, nose down when positive
    bool muzzle = false;   // the chin gun firing
    double damage = 0;     // 0 whole .. 1 burnt out
    bool flash = false;    // struck
    bool wreck = false;    // down on the ground
};

int drab(int level) { return shade(ramp::OLIVE, level); }

// The airframe, facing right, its cabin centred near (36, 36).
void airframe(BITMAP* b, const Heli& h) {
    // Tail boom and fin.
    fill_poly(b, {{22, 30}, {4, 31}, {4, 35}, {24, 40}}, drab(2));
    fill_poly(b, {{22, 31}, {5, 32}, {5, 33}, {24, 36}}, drab(4));
    fill_poly(b, {{2, 22}, {8, 22}, {11, 33}, {3, 36}}, drab(2));
    fill_poly(b, {{3, 24}, {7, 24}, {9, 32}, {4, 34}}, drab(3));
    // A red star on the fin.
    disc(b, {6.0, 28.5}, 1.6, shade(ramp::RED, 6));
    // The cabin: a fat teardrop with the nose forward.
    blob(b, {36.0, 37.0}, 17.0, 11.0, drab(2));
    blob(b, {37.0, 36.0}, 15.5, 9.5, drab(4));
    blob(b, {39.0, 32.0}, 10.0, 4.0, drab(5));
    capsule(b, {28.0, 30.0}, {44.0, 29.0}, 1.5, drab(6));
    // Canopy: tinted glass over the nose with a pilot's helmet inside.
    fill_poly(b, {{40.0, 28.5}, {48.0, 28.5}, {54.0, 35.0}, {52.0, 39.0}, {42.0, 39.0}}, shade(ramp::TEAL, 1));
    fill_poly(b, {{42.0, 29.5}, {47.0, 29.5}, {51.0, 34.0}, {45.0, 34.0}}, shade(ramp::TEAL, 3));
    capsule(b, {46.0, 30.0}, {50.0, 34.0}, 1.0, shade(ramp::FROST, 4));
    disc(b, {44.0, 35.0}, 2.2, drab(1));
    dot(b, {45.0, 34.0}, shade(ramp::AMBER, 1));
    // Door line, engine intake and exhaust on the roof.
    capsule(b, {30.0, 31.0}, {31.0, 44.0}, 0.9, drab(1));
    fill_poly(b, {{26.0, 24.0}, {42.0, 24.0}, {44.0, 28.0}, {24.0, 28.0}}, drab(3));
    capsule(b, {27.0, 25.0}, {41.0, 25.0}, 1.0, drab(6));
    fill_poly(b, {{20.0, 25.0}, {26.0, 25.0}, {26.0, 28.0}, {21.0, 28.0}}, shade(ramp::GREY, 3));
    // Stub wing with a rocket pod.
    fill_poly(b, {{26.0, 40.0}, {38.0, 40.0}, {36.0, 43.0}, {26.0, 43.0}}, drab(1));
    capsule(b, {25.0, 44.5}, {36.0, 44.5}, 3.0, shade(ramp::GREY, 4));
    disc(b, {36.0, 44.5}, 1.5, shade(ramp::RED, 5));
    // Chin gun.
    capsule(b, {47.0, 46.0}, {57.0, 47.5}, 2.0, shade(ramp::GREY, 3));
    disc(b, {47.0, 46.0}, 2.5, shade(ramp::GREY, 4));
    // Skids.
    capsule(b, {26.0, 47.0}, {24.0, 53.0}, 1.5, shade(ramp::GREY, 4));
    capsule(b, {44.0, 47.0}, {46.0, 53.0}, 1.5, shade(ramp::GREY, 4));
    capsule(b, {18.0, 54.0}, {50.0, 54.0}, 2.0, shade(ramp::GREY, 6));
    capsule(b, {50.0, 54.0}, {53.0, 51.5}, 2.0, shade(ramp::GREY, 6));
    // Rotor mast.
    capsule(b, {34.0, 24.0}, {34.0, 18.0}, 3.0, shade(ramp::GREY, 3));
    disc(b, {34.0, 18.0}, 2.0, shade(ramp::GREY, 6));
    if (h.muzzle) {
        const Vec tip{59.0, 48.0};
        disc(b, tip + Vec{1.5, 0.3}, 2.5, shade(ramp::AMBER, 0));
        disc(b, tip + Vec{1.5, 0.3}, 1.2, colour::WHITE);
        capsule(b, tip + Vec{2.0, 0.0}, tip + Vec{5.0, 1.0}, 1.0, colour::BULLET);
    }
}

// The rotors: the main blades seen edge-on as a long bar that shortens and
// grows as they turn, with a pale blur; the tail rotor as a spinning cross.
void rotors(BITMAP* b, const Heli& h) {
    static constexpr double REACH[3][2] = {{30, 28}, {22, 30}, {29, 18}};
    const double* r = REACH[h.rotor];
    if (h.damage < 0.7) {
        capsule(b, {34.0 - r[0], 16.5}, {34.0 + r[1], 16.5}, 1.6, shade(ramp::GREY, 3));
        for (int x = static_cast<int>(34 - 30); x <= 34 + 30; ++x)
            if ((x + h.rotor) % 3 == 0) putpixel(b, x, 15, shade(ramp::MIST, 2));
    } else {
        // A snapped blade.
        capsule(b, {34.0, 16.5}, {44.0, 20.0}, 1.6, shade(ramp::GREY, 3));
        capsule(b, {34.0, 16.5}, {28.0, 15.0}, 1.6, shade(ramp::GREY, 3));
    }
    const Vec tail{5.0, 30.0};
    const double a = h.rotor * 30.0;
    capsule(b, tail + along(5.0, a), tail + along(-5.0, a), 1.0, shade(ramp::GREY, 5));
    capsule(b, tail + along(5.0, a + 90), tail + along(-5.0, a + 90), 1.0, shade(ramp::GREY, 3));
}

void puff(BITMAP* b, Vec c, double r, int level) {
    blob(b, c, r + 0.8, r, shade(ramp::GREY, level));
    blob(b, c + Vec{-0.6, -0.6}, r * 0.6, r * 0.5, shade(ramp::GREY, level + 3));
}

void fire(BITMAP* b, Vec c, int size, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < size * 3; ++i) {
        const Vec p = c + Vec{rng.range(-size, size) * 0.8, rng.range(-size, 1) * 1.0};
        const double r = 0.8 + rng.unit() * 1.4;
        disc(b, p, r, shade(ramp::FLAME, rng.range(1, 6)));
    }
    disc(b, c, size * 0.4, shade(ramp::FLAME, 6));
}

Bitmap helicopter(const Heli& h, std::uint32_t seed) {
    Bitmap d = new_bitmap(HW, HH);
    airframe(d.get(), h);
    rotors(d.get(), h);
    outline(d.get(), colour::NEAR_BLACK);
    if (h.damage > 0) {
        Rng rng(seed);
        const Bitmap src = copy_bitmap(d.get());
        Bitmap soot = new_bitmap(HW, HH);
        for (int i = 0; i < static_cast<int>(h.damage * 12); ++i)
            blob(soot.get(), {rng.range(10, 56) * 1.0, rng.range(24, 50) * 1.0}, 2.0 + rng.unit() * 3.0,
                 1.5 + rng.unit() * 2.0, 1);
        for (int y = 0; y < HH; ++y)
            for (int x = 0; x < HW; ++x) {
                const int c = src->line[y][x];
                if (c && c != colour::NEAR_BLACK && soot->line[y][x])
                    putpixel(d.get(), x, y, dither_on(x, y, 0.3) ? shade(ramp::GREY, 2) : darker(c, 3));
            }
    }
    if (h.flash) {
        const Bitmap src = copy_bitmap(d.get());
        for (int y = 1; y < HH; ++y)
            for (int x = 1; x < HW; ++x)
                if (src->line[y][x] && src->line[y][x] != colour::NEAR_BLACK &&
                    (src->line[y - 1][x] == colour::NEAR_BLACK || src->line[y][x - 1] == colour::NEAR_BLACK))
                    d->line[y][x] = static_cast<unsigned char>(colour::WHITE);
    }
    if (h.tilt == 0 && !h.wreck) return d;
    // Tilted (and for the wreck, set down on the floor row).
    const Bitmap r = rotated(d.get(), h.tilt);
    Bitmap out = new_bitmap(HW, HH);
    if (h.wreck) {
        paste_on_floor(out.get(), r.get(), 32, HH - 1);
    } else {
        const Box box = opaque_box(r.get());
        const Box orig = opaque_box(d.get());
        draw_sprite(out.get(), r.get(), 32 - box.x - box.w / 2, orig.y + orig.h / 2 - box.y - box.h / 2);
    }
    return out;
}

void add_helicopter(GfxTable& t) {
    for (int f = 0; f < 3; ++f) {
        Heli h;
        h.rotor = f;
        put_sprite(t, GFX_HELI_FLIGHT + f, helicopter(h, 3560u + static_cast<unsigned>(f)));
    }
    {
        Heli h;
        h.rotor = 1;
        h.flash = true;
        Bitmap b = helicopter(h, 3640);
        Rng rng(3641);
        for (int i = 0; i < 10; ++i) {
            const double a = rng.unit() * 360.0;
            capsule(b.get(), Vec{38.0, 36.0} + along(2.0, a), Vec{38.0, 36.0} + along(5.0 + rng.unit() * 4, a), 1.0,
                    i % 2 ? colour::WHITE : shade(ramp::AMBER, 1));
        }
        put_sprite(t, GFX_HELI_HURT, std::move(b));
    }
    {
        Heli h;
        h.rotor = 2;
        h.muzzle = true;
        put_sprite(t, GFX_HELI_FIRING, helicopter(h, 3660));
    }
    // Going down: smoke from the engine, then fire, the nose dipping and
    // the airframe spinning out.
    for (int d = 0; d < 4; ++d) {
        Heli h;
        h.rotor = d % 3;
        h.damage = 0.2 + 0.2 * d;
        h.tilt = d % 2 ? 12.0 + 6 * d : -6.0 - 4 * d;
        Bitmap b = helicopter(h, 3600u + static_cast<unsigned>(d));
        for (int p = 0; p < 3 + d; ++p)
            puff(b.get(), {22.0 - p * 4.0, 22.0 - p * 2.5 + (p % 2)}, 2.0 + p * 0.5, p % 2 ? 3 : 2);
        if (d >= 1) fire(b.get(), {28.0, 27.0}, 2 + d, 3610u + static_cast<unsigned>(d));
        put_sprite(t, GFX_HELI_DYING + d, std::move(b));
    }
    {
        // The wreck on the ground: burnt out, blade snapped, still burning.
        Heli h;
        h.damage = 1.0;
        h.tilt = 8;
        h.wreck = true;
        Bitmap b = helicopter(h, 3590);
        fire(b.get(), {30.0, 40.0}, 4, 3591);
        for (int p = 0; p < 5; ++p) puff(b.get(), {30.0 - p * 2.0, 33.0 - p * 4.5}, 2.0 + p * 0.6, 2 + p % 2);
        put_sprite(t, GFX_HELI_DEAD, std::move(b));
    }
}

// --- Traffic: a yellow cab ------------------------------------------------------

constexpr int CW = 38, CH = 55;

void wheel(BITMAP* b, Vec c, int turn) {
    disc(b, c, 4.5, shade(ramp::GREY, 2));
    disc(b, c, 2.6, shade(ramp::GREY, 8));
    const double a = turn * 22.5;
    capsule(b, c + along(2.4, a), c + along(-2.4, a), 0.9, shade(ramp::GREY, 4));
    capsule(b, c + along(2.4, a + 90), c + along(-2.4, a + 90), 0.9, shade(ramp::GREY, 4));
    dot(b, c, shade(ramp::GREY, 11));
}

// The cab facing right, wheels on the last row; on odd frames the body
// rides a pixel higher, as if over the bumps.
Bitmap cab(int frame) {
    Bitmap b = new_bitmap(CW, CH);
    BITMAP* p = b.get();
    const double y0 = CH - 1.0;  // the road
    const double lift = frame % 2 ? -1.0 : 0.0;
    const int paint_dark = shade(ramp::YELLOW, 5), paint = shade(ramp::YELLOW, 8), paint_light = shade(ramp::YELLOW, 11);
    // Body: a boxy hatchback, bonnet to the right.
    const Vec o{2.0, y0 - 4.5 + lift};
    fill_poly(p, {o + Vec{0, -2}, o + Vec{0, -11}, o + Vec{4, -12}, o + Vec{8, -21}, o + Vec{23, -21}, o + Vec{27, -13},
                  o + Vec{34, -12}, o + Vec{35, -8}, o + Vec{35, -2}},
              paint_dark);
    fill_poly(p, {o + Vec{1, -3}, o + Vec{1, -10}, o + Vec{5, -11}, o + Vec{9, -20}, o + Vec{22, -20}, o + Vec{26, -12.5},
                  o + Vec{33, -11}, o + Vec{34, -8}, o + Vec{34, -3}},
              paint);
    capsule(p, o + Vec{5, -11}, o + Vec{33, -10.5}, 1.0, paint_light);
    // Windows, with a passenger's head in the back.
    fill_poly(p, {o + Vec{9.5, -12.5}, o + Vec{11.0, -18.5}, o + Vec{16.0, -18.5}, o + Vec{16.0, -12.5}},
              shade(ramp::SKY, 6));
    fill_poly(p, {o + Vec{17.5, -12.5}, o + Vec{17.5, -18.5}, o + Vec{21.5, -18.5}, o + Vec{24.5, -12.5}},
              shade(ramp::SKY, 6));
    capsule(p, o + Vec{18.5, -17.5}, o + Vec{21.0, -17.5}, 1.0, shade(ramp::SKY, 10));
    disc(p, o + Vec{20.5, -14.0}, 1.6, shade(ramp::SKIN, 3));
    disc(p, o + Vec{13.0, -14.5}, 1.5, shade(ramp::BROWN, 2));
    // The roof sign.
    fill_poly(p, {o + Vec{13, -21}, o + Vec{13, -24}, o + Vec{19, -24}, o + Vec{19, -21}}, shade(ramp::GREY, 13));
    capsule(p, o + Vec{14.0, -22.5}, o + Vec{18.0, -22.5}, 1.0, shade(ramp::RED, 6));
    // A check stripe along the door.
    for (int x = 4; x < 31; x += 2)
        putpixel(p, static_cast<int>(o.x) + x, static_cast<int>(o.y - 7), colour::NEAR_BLACK);
    for (int x = 5; x < 31; x += 2)
        putpixel(p, static_cast<int>(o.x) + x, static_cast<int>(o.y - 6), colour::NEAR_BLACK);
    // Door seam, handle, lamps and bumpers.
    capsule(p, o + Vec{16.8, -12.0}, o + Vec{16.8, -3.0}, 0.8, paint_dark);
    dot(p, o + Vec{19.0, -9.0}, shade(ramp::GREY, 3));
    fill_poly(p, {o + Vec{33, -10}, o + Vec{35, -10}, o + Vec{35, -7.5}, o + Vec{33, -7.5}}, shade(ramp::FROST, 5));
    fill_poly(p, {o + Vec{0, -10}, o + Vec{1.5, -10}, o + Vec{1.5, -7.5}, o + Vec{0, -7.5}}, shade(ramp::RED, 7));
    capsule(p, o + Vec{29, -2.5}, o + Vec{35, -2.5}, 2.0, shade(ramp::GREY, 8));
    capsule(p, o + Vec{0, -2.5}, o + Vec{5, -2.5}, 2.0, shade(ramp::GREY, 8));
    // Wheel arches and wheels on the road.
    disc(p, {9.0, y0 - 4.0 + lift}, 5.5, shade(ramp::GREY, 1));
    disc(p, {29.0, y0 - 4.0 + lift}, 5.5, shade(ramp::GREY, 1));
    wheel(p, {9.0, y0 - 4.0}, frame);
    wheel(p, {29.0, y0 - 4.0}, frame);
    outline(p, colour::NEAR_BLACK);
    // Exhaust puffs behind.
    const int puffs = frame % 2 ? 2 : 1;
    for (int i = 0; i < puffs; ++i) {
        const Vec c{1.5 - i * 0.5, y0 - 3.5 - i * 3.0 - frame * 0.5};
        disc(p, c, 1.2 + 0.4 * i, shade(ramp::MIST, 2 + i));
    }
    return b;
}

void add_traffic(GfxTable& t) {
    for (int f = 0; f < 4; ++f) put_sprite(t, GFX_TRAFFIC + f, mirrored(cab(f).get()));
}

}  // namespace

void add_npc_vehicle_art(GfxTable& t) {
    add_helicopter(t);
    add_traffic(t);
}

}  // namespace datagen
