// The hero in the four vehicles: the helicopter (121-126), the steam roller
// (218-224), the tank (233-240) and the sports car (251-257). They face right
// and are drawn where the hero's body is, at (-10, -39) (mirrored at
// (-18, -39)), standing on the same floor row; the guns sit where the game
// spawns their shots: the tank's shell at shoulder height, the helicopter's
// bullets under the nose. The latch frames are the idle moments while the
// hero talks or the engine coughs.
#include <cmath>
#include <vector>

#include "datagen/core/draw.h"
#include "datagen/gfx/hero_art.h"
#include "datagen/gfx/hero_figure.h"

namespace datagen {
namespace {

using namespace hero_canvas;
constexpr double PI = 3.14159265358979323846;

// A vehicle picture in layers: what lies behind the hero, the hero, and what
// covers his legs; each layer gets its own outline so parts stay apart.
class VehiclePicture {
public:
    explicit VehiclePicture(int w) : w_(w), out_(new_bitmap(w, HEIGHT, 0)) {}
    template <typename Draw>
    void layer(Draw draw) {
        Bitmap l = new_bitmap(w_, HEIGHT, 0);
        SpritePainter sp(l.get());
        draw(sp, l.get());
        outline(l.get(), OUTLINE);
        paste(out_.get(), l.get(), 0, 0);
    }
    Joints hero(const Pose& p) { return paint_hero(out_.get(), p); }
    BITMAP* get() { return out_.get(); }
    Bitmap take() { return std::move(out_); }

private:
    int w_;
    Bitmap out_;
};

// The hero sitting, from the hips up; `wave` raises the near fist (the idle
// talk), `hands` is where both hands rest.
Pose seated(Vec hip, Vec hands, bool wave, Face face) {
    Pose p;
    p.grounded = false;
    p.hip = hip;
    p.lean = 4;
    p.face = face;
    p.near_leg = {90, 45};
    p.far_leg = {86, 45};
    p.near_arm = arm_to(p, true, hands, -1);
    p.far_arm = arm_to(p, false, hands + Vec{-1.5, -0.5}, -1);
    if (wave) {
        const Joints j = pose_joints(p);
        p.near_arm = arm_to(p, true, j.near_shoulder + Vec{5.0, -13.0}, +1);
    }
    return p;
}

// A wheel with spokes turned by `phase` (0..1 of a spoke step).
void wheel(SpritePainter& sp, BITMAP* b, Vec c, double r, const Material& tyre, const Material& hub, double phase,
           int spokes) {
    sp.ellipse(c, r, r, 0, tyre);
    sp.ellipse(c, r * 0.62, r * 0.62, 0, hub);
    const int spoke = shade(hub.ramp, hub.contour);
    for (int k = 0; k < spokes; ++k) {
        const double a = (k + phase) * 2 * PI / spokes;
        const Vec d{std::cos(a), std::sin(a)};
        line(b, static_cast<int>(std::floor(c.x + d.x * r * 0.2)), static_cast<int>(std::floor(c.y + d.y * r * 0.2)),
             static_cast<int>(std::floor(c.x + d.x * r * 0.6)), static_cast<int>(std::floor(c.y + d.y * r * 0.6)),
             spoke);
    }
    sp.ellipse(c, r * 0.2 + 0.5, r * 0.2 + 0.5, 0, hub);
}

void smoke_puffs(BITMAP* b, Vec base, int frame) {
    // Two or three puffs that climb and grow with the frame.
    for (int k = 0; k < 3; ++k) {
        const double t = std::fmod(frame / 3.0 + k / 3.0, 1.0);
        const Vec c = base + Vec{-6.0 * t, -14.0 * t};
        const double r = 1.5 + 2.5 * t;
        for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y)
            for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x) {
                const double dx = x + 0.5 - c.x, dy = y + 0.5 - c.y;
                if (dx * dx + dy * dy > r * r || y < 0) continue;
                putpixel(b, x, y, shade(ramp::CLOUD, dx + dy < 0 ? 3 : 1));
            }
    }
}

// --- Tank -------------------------------------------------------------------

constexpr Material TANK_HULL{ramp::FOREST, 0, 2, 4, 6};
constexpr Material TANK_DARK{ramp::FOREST, 0, 1, 2, 3};
constexpr Material TRACK{ramp::GREY, 1, 2, 3, 5};
constexpr Material ROAD_WHEEL{ramp::GREY, 1, 4, 6, 8};
constexpr Material BARREL{ramp::FOREST, 0, 1, 3, 5};

// phase 0..2 rolls the tracks; recoil pulls the barrel in; latch: the hero
// pops up to talk.
Bitmap tank(int phase, int recoil, bool flash, bool latch, int latch_step) {
    VehiclePicture v(VEHICLE_W);
    const double bounce = phase == 1 ? -0.5 : 0.0;
    const Pose hero = seated(Vec{24.0, 36.0 - (latch ? 1.0 : 0.0)}, Vec{30.0, 33.0}, latch && latch_step != 1,
                             latch ? Face::Talk : Face::Ahead);
    v.hero(hero);
    v.layer([&](SpritePainter& sp, BITMAP* b) {
        // Tracks with road wheels, then the hull, turret and gun.
        sp.polygon({{3, 49}, {51, 49}, {56, 54}, {51, 60}, {8, 60}, {1, 54}}, 2.0, TRACK);
        for (int k = 0; k < 5; ++k) wheel(sp, b, Vec{9.0 + k * 10.0, 55.0}, 4.2, ROAD_WHEEL, TRACK, phase / 3.0, 4);
        for (int x = 4 + phase * 2; x < 53; x += 6) {
            putpixel(b, x, 49, shade(ramp::GREY, 6));
            putpixel(b, x + 1, 60, shade(ramp::GREY, 1));
        }
        sp.polygon({{0, 48.5 + bounce}, {6, 40 + bounce}, {50, 40 + bounce}, {58, 47 + bounce}, {56, 50 + bounce},
                    {2, 50 + bounce}},
                   2.5, TANK_HULL);
        for (double x : {8.0, 20.0, 32.0, 44.0}) sp.dot(static_cast<int>(x), static_cast<int>(46 + bounce), shade(ramp::FOREST, 1));
        sp.capsule(Vec{36.0 - recoil, 27.0 + bounce}, Vec{53.0 - recoil, 27.0 + bounce}, 1.9, 1.7, BARREL);
        sp.box(Vec{53.5 - recoil, 27.0 + bounce}, 1.5, 2.4, 0, TANK_DARK);
        sp.polygon({{12, 40 + bounce}, {15, 30 + bounce}, {22, 28 + bounce}, {36, 28 + bounce}, {41, 33 + bounce},
                    {40, 40 + bounce}},
                   2.5, TANK_HULL);
        sp.box(Vec{34.0, 35.0 + bounce}, 3.0, 1.2, 0, TANK_DARK);  // vision slit
        // The hatch lid, open behind the hero.
        sp.box(Vec{15.0, 27.0 + bounce}, 4.5, 1.2, -25, TANK_DARK);
        // A white star on the turret side.
        const int star = shade(ramp::CLOUD, 3);
        const int sx = 27, sy = static_cast<int>(35 + bounce);
        for (int d = -2; d <= 2; ++d) {
            putpixel(b, sx + d, sy, star);
            putpixel(b, sx, sy + d, star);
        }
        putpixel(b, sx - 1, sy + 2, star);
        putpixel(b, sx + 1, sy + 2, star);
    });
    if (flash) paint_flash(v.get(), Vec{55.5, 27.0 + bounce}, 90, 5);
    if (latch && latch_step == 2) smoke_puffs(v.get(), Vec{6.0, 38.0}, latch_step);
    return v.take();
}

// --- Steam roller -----------------------------------------------------------

constexpr Material BOILER{ramp::GREEN, 0, 2, 4, 6};
constexpr Material ROLLER_RED{ramp::RED, 1, 3, 5, 7};
constexpr Material IRON{ramp::GREY, 1, 3, 5, 7};
constexpr Material BRASS{ramp::AMBER, 0, 1, 2, 3};
constexpr Material ROOF{ramp::MAROON, 0, 2, 4, 6};

Bitmap steam_roller(int phase, bool latch, int latch_step) {
    VehiclePicture v(VEHICLE_W);
    v.layer([&](SpritePainter& sp, BITMAP*) {
        // The cab's back post and the roof behind the hero.
        sp.box(Vec{6.0, 34.0}, 1.2, 12.0, 0, IRON);
        sp.box(Vec{15.0, 21.5}, 13.0, 1.6, 0, ROOF);
    });
    v.hero(seated(Vec{15.0, 38.0}, Vec{24.0, 37.0}, latch && latch_step != 1, latch ? Face::Talk : Face::Ahead));
    v.layer([&](SpritePainter& sp, BITMAP* b) {
        sp.box(Vec{25.0, 34.0}, 1.2, 12.0, 0, IRON);  // front post
        // Boiler, firebox, chimney.
        sp.polygon({{4, 40}, {30, 40}, {30, 50}, {4, 52}}, 2.0, BOILER);
        sp.capsule(Vec{28.0, 40.0}, Vec{48.0, 40.0}, 5.5, 5.5, BOILER);
        sp.box(Vec{38.0, 40.0}, 0.9, 5.6, 0, BRASS);
        sp.box(Vec{45.0, 29.0}, 2.0, 6.0, 0, IRON);
        sp.box(Vec{45.0, 22.5}, 3.0, 1.3, 0, BRASS);
        // Big rear wheel, the front drum on its fork.
        wheel(sp, b, Vec{13.0, 50.5}, 9.8, IRON, ROLLER_RED, phase / 3.0, 6);
        sp.box(Vec{48.0, 44.0}, 2.0, 5.0, 0, ROLLER_RED);
        sp.ellipse(Vec{48.0, 53.0}, 8.0, 7.6, 0, IRON);
        for (int k = 0; k < 3; ++k) {
            const int x = 42 + ((k * 5 + phase * 2) % 13);
            vline(b, x, 48, 58, shade(ramp::GREY, 2));
        }
        sp.ellipse(Vec{48.0, 53.0}, 2.2, 2.2, 0, ROLLER_RED);
    });
    smoke_puffs(v.get(), Vec{45.0, 19.0}, phase + (latch ? latch_step : 0));
    if (latch && latch_step == 1) {
        // The whistle: a jet of white steam.
        for (int k = 0; k < 6; ++k) putpixel(v.get(), 40 - k, 16 - k / 2, shade(ramp::CLOUD, 3));
    }
    return v.take();
}

// --- Helicopter -------------------------------------------------------------

constexpr Material HELI_BODY{ramp::STEEL, 0, 1, 3, 5};
constexpr Material HELI_DARK{ramp::NIGHT, 0, 1, 3, 4};
constexpr Material GLASS{ramp::ICE, 0, 1, 3, 5};

Bitmap helicopter(int phase, bool firing, int fire_step) {
    VehiclePicture v(HELI_W);
    v.layer([&](SpritePainter& sp, BITMAP* b) {
        // Tail boom and fin with the tail rotor.
        sp.polygon({{2, 30}, {28, 35}, {28, 41}, {4, 35}}, 1.5, HELI_BODY);
        sp.polygon({{0, 24}, {5, 24}, {7, 34}, {2, 35}}, 1.5, HELI_BODY);
        const int blur = shade(ramp::GREY, 9);
        const double a = phase * PI / 3;
        line(b, static_cast<int>(3 + 5 * std::cos(a)), static_cast<int>(29 + 5 * std::sin(a)),
             static_cast<int>(3 - 5 * std::cos(a)), static_cast<int>(29 - 5 * std::sin(a)), blur);
        // Skids.
        sp.capsule(Vec{22.0, 59.0}, Vec{54.0, 59.0}, 1.2, 1.2, HELI_DARK);
        sp.box(Vec{30.0, 55.5}, 0.9, 3.5, 0, HELI_DARK);
        sp.box(Vec{46.0, 55.5}, 0.9, 3.5, 0, HELI_DARK);
    });
    v.layer([&](SpritePainter& sp, BITMAP*) {
        // Cabin shell behind the pilot.
        sp.polygon({{24, 30}, {42, 22}, {54, 28}, {60, 40}, {58, 50}, {30, 53}, {22, 45}}, 3.0, HELI_BODY);
    });
    v.hero(seated(Vec{38.0, 44.0}, Vec{47.0, 43.0}, false, firing ? Face::Shout : Face::Ahead));
    v.layer([&](SpritePainter& sp, BITMAP* b) {
        // Lower hull, gun pod under the nose, glass over the pilot.
        sp.polygon({{22, 45}, {60, 44}, {58, 50}, {50, 54}, {28, 54}}, 2.0, HELI_BODY);
        sp.capsule(Vec{44.0, 51.0}, Vec{59.0, 51.0}, 1.6, 1.3, IRON);
        sp.box(Vec{44.0, 51.0}, 3.0, 2.0, 0, HELI_DARK);
        const int glint = shade(ramp::ICE, 5), pane = shade(ramp::ICE, 2);
        for (int y = 24; y < 44; ++y)
            for (int x = 40; x < 62; ++x) {
                const double dx = (x + 0.5 - 44.0) / 17.0, dy = (y + 0.5 - 44.0) / 20.0;
                if (dx * dx + dy * dy > 1.0 || dx < 0) continue;
                const bool edge = dx * dx + dy * dy > 0.82;
                if (edge) putpixel(b, x, y, pane);
                else if ((x + y) % 7 == 0 && x > 50) putpixel(b, x, y, glint);
            }
        // Rotor mast and blades as a blur.
        sp.box(Vec{38.0, 19.0}, 1.2, 3.0, 0, HELI_DARK);
        sp.box(Vec{38.0, 16.5}, 2.5, 1.0, 0, HELI_DARK);
        const int blade = shade(ramp::GREY, 7), blade_light = shade(ramp::GREY, 11);
        const double span = phase == 1 ? 22 : phase == 2 ? 14 : 28;
        hline(b, static_cast<int>(38 - span), 15, static_cast<int>(38 + span), blade);
        hline(b, static_cast<int>(38 - span * 0.6), 14, static_cast<int>(38 + span * 0.6), blade_light);
    });
    if (firing) paint_flash(v.get(), Vec{60.5, 51.0}, 90, fire_step == 1 ? 3 : 4);
    return v.take();
}

// --- Sports car -------------------------------------------------------------

constexpr Material CAR_RED{ramp::RED, 1, 5, 8, 10};
constexpr Material CAR_TRIM{ramp::CHROME, 0, 2, 4, 7};
constexpr Material TYRE{ramp::GREY, 1, 1, 2, 4};

Bitmap sports_car(int phase, bool moving, bool latch, int latch_step) {
    VehiclePicture v(VEHICLE_W);
    const double shake = latch ? (latch_step % 2 ? -0.5 : 0.0) : 0.0;
    v.hero(seated(Vec{24.0, 45.0 + shake}, Vec{37.0, 40.0 + shake}, latch && latch_step == 2,
                  latch ? Face::Talk : Face::Ahead));
    v.layer([&](SpritePainter& sp, BITMAP* b) {
        // Low wedge body, windscreen, wheels in their arches.
        sp.polygon({{1, 43 + shake}, {20, 42 + shake}, {34, 42 + shake}, {44, 44 + shake}, {58, 47 + shake},
                    {59, 53 + shake}, {55, 56 + shake}, {4, 56 + shake}, {0, 51 + shake}},
                   2.5, CAR_RED);
        sp.box(Vec{26.0, 47.0 + shake}, 20.0, 0.6, 0, Material{ramp::RED, 1, 2, 3, 4});  // side crease
        sp.box(Vec{56.0, 48.5 + shake}, 1.5, 1.0, 0, Material{ramp::YELLOW, 6, 10, 13, 15});  // headlamp
        sp.box(Vec{1.5, 46.0 + shake}, 1.0, 1.0, 0, Material{ramp::RED, 2, 9, 10, 11});     // tail lamp
        sp.capsule(Vec{36.0, 42.0 + shake}, Vec{40.0, 35.0 + shake}, 0.8, 0.8, CAR_TRIM);  // windscreen frame
        wheel(sp, b, Vec{13.0, 55.5}, 5.0, TYRE, CAR_TRIM, phase / 3.0, 5);
        wheel(sp, b, Vec{47.0, 55.5}, 5.0, TYRE, CAR_TRIM, phase / 3.0, 5);
    });
    // The windscreen glass, see-through.
    for (int y = 36; y < 42; ++y) {
        const int x = 37 + (42 - y) * 3 / 7;
        if ((y & 1) == 0) putpixel(v.get(), x + 1, static_cast<int>(y + shake), shade(ramp::ICE, 4));
    }
    if (moving) {
        // Speed streaks behind the car.
        const int streak = shade(ramp::CLOUD, 2);
        for (int k = 0; k < 3; ++k) {
            const int y = 45 + k * 4, len = 2 + ((k + phase) % 3);
            hline(v.get(), 0, y, len, streak);
        }
    }
    if (latch) {
        // Exhaust puffs while the engine idles.
        smoke_puffs(v.get(), Vec{3.0, 54.0}, latch_step);
    }
    return v.take();
}

}  // namespace

void add_hero_vehicle_art(GfxTable& t) {
    for (int k = 0; k < 3; ++k) {
        t.put(GFX_HERO_HELI + k, helicopter(k, false, 0));
        t.put(GFX_HERO_HELI_FIRE + k, helicopter(k, true, k));
        t.put(GFX_HERO_ROLLER + k, steam_roller(k, false, 0));
        t.put(GFX_HERO_ROLLER_LATCH + k, steam_roller(k, true, k));
        t.put(GFX_HERO_TANK + k, tank(k, 0, false, false, 0));
        t.put(GFX_HERO_TANK_LATCH + k, tank(k, 0, false, true, k));
        t.put(GFX_HERO_CAR_MOVING + k, sports_car(k, true, false, 0));
        t.put(GFX_HERO_CAR_LATCH + k, sports_car(k, false, true, k));
    }
    // 221 is never shown (the latch count starts at 222); it holds a roller.
    t.put(GFX_HERO_ROLLER_LATCH - 1, steam_roller(0, false, 0));
    t.put(GFX_HERO_TANK_FIRE, tank(0, 3, true, false, 0));
    t.put(GFX_HERO_TANK_FIRE + 1, tank(1, 1, true, false, 0));
    t.put(GFX_HERO_CAR, sports_car(0, false, false, 0));
}

}  // namespace datagen
