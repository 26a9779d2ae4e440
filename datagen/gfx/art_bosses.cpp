// Two of the bosses: the security robot of the research centre (450-472) and
// the power generator of the Martian ship (336-349) with the electric
// charges it throws (374-376).
//
// Both are stored facing right and drawn at (-22, -58) from a 20 x 20 record
// box in both facings, so a 65 x 80 picture stands on the box's floor with
// its middle column (x 32) over the box's middle.
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/gfx/figure_rig.h"
#include "datagen/gfx/npc_art.h"

namespace datagen {
namespace {

using namespace rig;
using namespace npc;

constexpr int W = 65, H = 80;
constexpr double PI = 3.14159265358979323846;

// --- The security robot --------------------------------------------------------
//
// A heavy two-legged guard: a steel body with a hazard band, a domed head
// with one red eye slit and an amber beacon, a cannon for a front arm and a
// clamp for the other.

const Build ROBOT{20.0, 3.0, 15.0, 15.0, 11.0, 11.0, 4.0};
constexpr int ROBOT_MARGIN = 24;

struct RobotState {
    double bob = 0;       // body sinks at each footfall
    bool muzzle = false;  // cannon glowing, about to fire
    double damage = 0;    // 0 whole .. 1 wrecked: soot, dents, a dead eye
    bool flash = false;   // struck: a white flash over the body
    bool arm_off = false; // the cannon arm has come off
};

// The armour is a dark blue-grey; `level` 3 for the far side, 5 for the near.
int armour(int level) { return shade(ramp::NIGHT, level); }

void steel_limb(BITMAP* b, Vec a, Vec c, double width, int level) {
    capsule(b, a, c, width, armour(level - 2));
    capsule(b, a + Vec{0.6, -0.6}, c + Vec{0.6, -0.6}, width - 2.0, armour(level));
    capsule(b, a + Vec{1.2, -1.2}, c + Vec{1.2, -1.2}, std::max(1.0, width - 6.0), armour(level + 2));
}

void joint(BITMAP* b, Vec c, double r) {
    disc(b, c, r, shade(ramp::GREY, 4));
    disc(b, c + Vec{0.5, -0.5}, r - 1.2, shade(ramp::GREY, 8));
    dot(b, c, shade(ramp::GREY, 3));
}

void robot_foot(BITMAP* b, Vec ankle, int level) {
    fill_poly(b, {ankle + Vec{-6, -2}, ankle + Vec{8, -2}, ankle + Vec{10, 3.5}, ankle + Vec{-7, 3.5}},
              armour(level - 2));
    fill_poly(b, {ankle + Vec{-5, -1.5}, ankle + Vec{7, -1.5}, ankle + Vec{8.5, 2}, ankle + Vec{-6, 2}},
              armour(level));
    // Yellow toe caps.
    capsule(b, ankle + Vec{6.0, 0.0}, ankle + Vec{8.0, 1.5}, 1.5, shade(ramp::YELLOW, 8));
    capsule(b, ankle + Vec{-6, 3.0}, ankle + Vec{9.5, 3.0}, 1.0, shade(ramp::GREY, 2));
}

void robot_leg(BITMAP* b, const Joints& j, bool front) {
    const int level = front ? 5 : 3;
    const Vec knee = front ? j.knee_front : j.knee_back, ankle = front ? j.ankle_front : j.ankle_back;
    steel_limb(b, j.hip, knee, 9.0, level);
    steel_limb(b, knee, ankle, 7.0, level);
    // A piston behind the shin.
    capsule(b, knee + Vec{-3.5, 2}, ankle + Vec{-3.0, -3}, 2.0, shade(ramp::CHROME, front ? 5 : 3));
    joint(b, knee, 4.0);
    robot_foot(b, ankle, level);
}

void robot_body(BITMAP* b, const Joints& j, double lean, const RobotState& s) {
    const Vec up = along(1.0, 180.0 - lean), fwd = along(1.0, 90.0 - lean);
    const Vec base = j.hip + up * -2.0, top = j.shoulder + up * 2.0;
    // Hip block, then the chest: a wedge, wider at the shoulders.
    fill_poly(b, {base + fwd * -8, base + fwd * 8, base + fwd * 7 + up * 6, base + fwd * -7 + up * 6},
              shade(ramp::GREY, 3));
    fill_poly(b, {base + fwd * -10 + up * 5, base + fwd * 10 + up * 5, top + fwd * 14, top + fwd * 10 + up * 2,
                  top + fwd * -10 + up * 2, top + fwd * -13},
              armour(2));
    fill_poly(b, {base + fwd * -8 + up * 6, base + fwd * 9 + up * 6, top + fwd * 12 + up * -0.5,
                  top + fwd * 9 + up * 1.2, top + fwd * -9 + up * 1.2, top + fwd * -11 + up * -0.5},
              armour(4));
    fill_poly(b, {base + fwd * 2 + up * 7, base + fwd * 8 + up * 7, top + fwd * 11 + up * -1.0, top + fwd * 4 + up * -1.0},
              armour(5));
    // Light along the top of the chest.
    capsule(b, top + fwd * -8 + up * 0.2, top + fwd * 10 + up * 0.2, 2.0, armour(7));
    // The hazard band low across the belly: yellow and black stripes.
    const Vec band = base + up * 8.5;
    capsule(b, band + fwd * -9, band + fwd * 9.5, 5.0, shade(ramp::GREY, 2));
    for (int i = -9; i < 10; i += 3) {
        const Vec p0 = band + fwd * i;
        capsule(b, p0 + up * 1.5, p0 + up * -1.5 + fwd * -1.5, 1.6, shade(ramp::YELLOW, 9));
    }
    // Vents and a panel seam.
    for (int i = 0; i < 3; ++i)
        capsule(b, top + up * -(5 + 2 * i) + fwd * -9, top + up * -(5 + 2 * i) + fwd * -4, 0.8, armour(1));
    capsule(b, top + up * -3 + fwd * 1, base + up * 12 + fwd * 1, 0.8, armour(2));
    // A red lamp badge on the chest.
    disc(b, top + up * -6 + fwd * 6, 1.6, shade(ramp::RED, 7));
    dot(b, top + up * -6.5 + fwd * 6.5, shade(ramp::RED, 11));
    // The head: a helmet with a visor across the front.
    const Vec h = j.neck + up * 4.0;
    fill_poly(b, {h + fwd * -4 + up * -4, h + fwd * 5 + up * -4, h + fwd * 5 + up * 1, h + fwd * -4 + up * 1},
              shade(ramp::GREY, 3));
    blob(b, h + up * 3.0, 8.0, 6.0, armour(2));
    blob(b, h + up * 3.6 + fwd * 0.6, 6.6, 4.8, armour(4));
    blob(b, h + up * 5.5 + fwd * 1.0, 3.5, 1.5, armour(6));
    const int eye = s.damage > 0.7 ? shade(ramp::GREY, 2) : s.flash ? colour::WHITE : shade(ramp::RED, 9);
    fill_poly(b, {h + fwd * 0.0 + up * 3.5, h + fwd * 9.0 + up * 3.0, h + fwd * 9.0 + up * 0.0, h + fwd * 1.0 + up * 0.5},
              colour::NEAR_BLACK);
    capsule(b, h + fwd * 3.0 + up * 2.0, h + fwd * 8.0 + up * 1.6, 1.5, eye);
    if (s.damage < 0.5) dot(b, h + fwd * 7.5 + up * 2.0, colour::WHITE);
    // The beacon on top.
    const Vec lamp = h + up * 8.5;
    fill_poly(b, {lamp + fwd * -2.5, lamp + fwd * 2.5, lamp + fwd * 2 + up * 3, lamp + fwd * -2 + up * 3},
              s.damage > 0.5 ? shade(ramp::GREY, 3) : shade(ramp::AMBER, 0));
    if (s.damage <= 0.5) dot(b, lamp + up * 2.5 + fwd * 0.5, shade(ramp::AMBER, 3));
}

// The front arm: a cannon with a barrel that glows before a shot.
void cannon(BITMAP* b, const Joints& j, const RobotState& s) {
    steel_limb(b, j.shoulder, j.elbow_front, 8.0, 5);
    joint(b, j.shoulder, 3.5);
    const Vec d = j.hand_front - j.elbow_front;
    const double a = std::atan2(d.x, d.y) * 180.0 / PI;
    const Vec tip = j.hand_front + along(6.0, a);
    capsule(b, j.elbow_front, tip, 8.0, shade(ramp::GREY, 3));
    capsule(b, j.elbow_front + Vec{0.5, -0.8}, tip + Vec{0.5, -0.8}, 5.0, shade(ramp::GREY, 6));
    capsule(b, j.elbow_front + Vec{1.0, -1.6}, tip + Vec{1.0, -1.6}, 1.5, shade(ramp::GREY, 10));
    // Rings round the barrel.
    for (double t : {0.35, 0.7}) {
        const Vec r = lerp(j.elbow_front, tip, t);
        capsule(b, r + along(4.5, a + 90), r + along(4.5, a - 90), 1.2, shade(ramp::GREY, 2));
    }
    disc(b, tip, 2.2, colour::NEAR_BLACK);
    if (s.muzzle) {
        disc(b, tip + along(1.0, a), 2.0, shade(ramp::AMBER, 1));
        dot(b, tip + along(1.0, a), colour::WHITE);
    }
    joint(b, j.elbow_front, 3.0);
}

// The back arm: a clamp.
void clamp(BITMAP* b, const Joints& j) {
    steel_limb(b, j.shoulder, j.elbow_back, 7.0, 3);
    steel_limb(b, j.elbow_back, j.hand_back, 6.0, 3);
    const Vec d = j.hand_back - j.elbow_back;
    const double a = std::atan2(d.x, d.y) * 180.0 / PI;
    for (double spread : {-30.0, 30.0}) {
        const Vec mid = j.hand_back + along(4.0, a + spread);
        capsule(b, j.hand_back, mid, 2.5, shade(ramp::GREY, 4));
        capsule(b, mid, mid + along(3.0, a - spread * 1.5), 2.0, shade(ramp::GREY, 4));
    }
    joint(b, j.elbow_back, 3.0);
}

// Soot and scorch over a damaged machine, in blotches, and a few holes with
// glowing edges; `seed` picks where.
void scorch(BITMAP* b, double damage, std::uint32_t seed) {
    Rng rng(seed);
    const Bitmap src = copy_bitmap(b);
    Bitmap soot = new_bitmap(b->w, b->h);
    for (int i = 0; i < static_cast<int>(damage * 14); ++i)
        blob(soot.get(), {rng.range(0, b->w - 1) * 1.0, rng.range(0, b->h - 1) * 1.0}, 2.0 + rng.unit() * 3.0,
             1.5 + rng.unit() * 2.0, 1);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const int c = src->line[y][x];
            if (!c || c == colour::NEAR_BLACK || !soot->line[y][x]) continue;
            putpixel(b, x, y, dither_on(x, y, 0.3) ? shade(ramp::GREY, 2) : darker(c, 3));
        }
    for (int i = 0; i < static_cast<int>(damage * 5); ++i) {
        const int x = rng.range(b->w / 4, b->w * 3 / 4), y = rng.range(b->h / 6, b->h * 3 / 4);
        if (src->line[y][x] && src->line[y][x] != colour::NEAR_BLACK) {
            circlefill(b, x, y, 1, colour::NEAR_BLACK);
            putpixel(b, x + 1, y - 1, shade(ramp::ORANGE, 9));
        }
    }
}

// Sparks: short bright rays round a point.
void sparks(BITMAP* b, Vec c, int count, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double a = rng.unit() * 360.0, len = 2.0 + rng.unit() * 5.0;
        const Vec e = c + along(len, a);
        capsule(b, c + along(1.0, a), e, 1.0, i % 3 ? shade(ramp::AMBER, 2) : colour::WHITE);
        dot(b, e, shade(ramp::AMBER, 0));
    }
}

// A column of smoke puffs rising from a point, `height` tall.
void smoke(BITMAP* b, Vec c, int height, std::uint32_t seed) {
    for (int i = 0; i < height / 4; ++i) {
        const Vec p = c + Vec{std::sin(i * 0.9 + seed) * 2.0 - i * 0.6, -4.0 * i};
        const double r = 1.8 + i * 0.35;
        blob(b, p, r + 0.6, r, shade(ramp::GREY, 3 + (i % 2)));
        blob(b, p + Vec{-0.5, -0.5}, r * 0.6, r * 0.5, shade(ramp::GREY, 6));
    }
}

Bitmap robot(const Pose& p, const RobotState& s) {
    Bitmap canvas = new_bitmap(W + 2 * ROBOT_MARGIN, H + 2 * ROBOT_MARGIN);
    BITMAP* b = canvas.get();
    // The hip a little behind the middle: the chest and the cannon reach forward.
    const Joints j = stand(ROBOT, p, turn_axis(BOSS_PLACE, W) - 2.0 + ROBOT_MARGIN, H - 1 + ROBOT_MARGIN);
    Joints jb = j;
    const Vec sink{0.0, s.bob};
    for (Vec* v : {&jb.shoulder, &jb.neck, &jb.elbow_front, &jb.hand_front, &jb.elbow_back, &jb.hand_back})
        *v = *v + sink;
    clamp(b, jb);
    robot_leg(b, j, false);
    robot_body(b, jb, p.lean, s);
    robot_leg(b, j, true);
    if (!s.arm_off) cannon(b, jb, s);
    else joint(b, jb.shoulder, 4.0);
    outline(b, colour::NEAR_BLACK);
    if (s.damage > 0) scorch(b, s.damage, 4500u + static_cast<unsigned>(s.damage * 100));
    if (s.flash) {
        // Struck: the lit edges flare white.
        const Bitmap src = copy_bitmap(b);
        for (int y = 1; y < b->h; ++y)
            for (int x = 1; x < b->w; ++x)
                if (src->line[y][x] && src->line[y][x] != colour::NEAR_BLACK &&
                    (src->line[y - 1][x] == colour::NEAR_BLACK || src->line[y][x - 1] == colour::NEAR_BLACK))
                    b->line[y][x] = static_cast<unsigned char>(colour::WHITE);
    }
    Bitmap out = new_bitmap(W, H);
    blit(b, out.get(), ROBOT_MARGIN, ROBOT_MARGIN, 0, 0, W, H);
    return out;
}

// A heavy walk of n frames: short strides, the body sinking at each step.
Pose robot_walk(int frame, int n, double* bob) {
    const double a = 2.0 * PI * frame / n, s = std::sin(a);
    Pose p;
    p.lean = 3;
    p.thigh_front = 24 * s;
    p.thigh_back = -24 * s;
    p.shin_front = p.thigh_front - 30 * std::fmax(0.0, std::cos(a)) - 4;
    p.shin_back = p.thigh_back - 30 * std::fmax(0.0, -std::cos(a)) - 4;
    p.arm_front = 30 - 6 * s;
    p.fore_front = 90;
    p.arm_back = 10 + 12 * s;
    p.fore_back = 40 + 12 * s;
    *bob = std::fabs(std::cos(a)) * 2.0;
    return p;
}

void add_robot(GfxTable& t) {
    constexpr int STEPS = 13;
    for (int f = 0; f < STEPS; ++f) {
        RobotState s;
        Pose p = robot_walk(f, STEPS, &s.bob);
        // Frames 1 and 2 are also the shot: the cannon glows.
        s.muzzle = f == 1 || f == 2;
        put_sprite(t, GFX_ROBOT_WALK + f, robot(p, s));
    }
    {
        double bob = 0;
        Pose p = robot_walk(0, STEPS, &bob);
        p.lean = -8;
        p.arm_front = 60;
        p.fore_front = 120;
        RobotState s;
        s.flash = true;
        Bitmap b = robot(p, s);
        sparks(b.get(), {40, 34}, 12, 4720);
        disc(b.get(), {40, 34}, 2.0, colour::WHITE);
        put_sprite(t, GFX_ROBOT_HURT, std::move(b));
    }
    // Breaking down: sparks and smoke, the cannon arm drops away, the legs
    // give and it sinks to its knees.
    for (int d = 0; d < 5; ++d) {
        const double k = d / 4.0;
        Pose p;
        p.lean = -6 + 16 * k;
        p.thigh_front = 20 + 50 * k;
        p.shin_front = -5 - 25 * k;
        p.thigh_back = -10 + 40 * k;
        p.shin_back = -20 - 50 * k;
        p.arm_front = 40 - 50 * k;
        p.fore_front = 90 - 80 * k;
        p.arm_back = 10 - 30 * k;
        p.fore_back = 20 - 40 * k;
        RobotState s;
        s.damage = 0.2 + 0.6 * k;
        s.arm_off = d >= 3;
        Bitmap b = robot(p, s);
        sparks(b.get(), {34.0 + 4 * d, 34.0 + 5 * k * 10}, 6 + d, 4670u + static_cast<unsigned>(d));
        smoke(b.get(), {28.0, 30.0 + 10 * k}, 16 + 4 * d, 4671u + static_cast<unsigned>(d));
        put_sprite(t, GFX_ROBOT_DYING + d, std::move(b));
    }
    {
        // The wreck: down on its knees, shins flat on the floor, slumped
        // forward over them with its arms hanging.
        Pose p;
        p.lean = 55;
        p.thigh_front = 30;
        p.shin_front = -88;
        p.thigh_back = 20;
        p.shin_back = -92;
        p.arm_front = 5;
        p.fore_front = 0;
        p.arm_back = -5;
        p.fore_back = 0;
        RobotState s;
        s.damage = 1.0;
        s.arm_off = true;
        Bitmap b = robot(p, s);
        smoke(b.get(), {30.0, 50.0}, 32, 4650);
        sparks(b.get(), {36.0, 58.0}, 5, 4651);
        put_sprite(t, GFX_ROBOT_DEAD, std::move(b));
    }
}

// --- The power generator --------------------------------------------------------
//
// A machine bolted to the deck: a plinth, a tall glass tube of green plasma
// between two coil towers, and a dish that points right, where it sends its
// charges.

struct GeneratorState {
    int phase = 0;        // 0..5, the hum
    double power = 1.0;   // 1 running .. 0 dark
    bool discharge = false;
    double wreck = 0;     // cracks and soot
    bool warning = false; // the dead core glows red: about to blow
};

void generator(BITMAP* b, const GeneratorState& s, std::uint32_t seed) {
    const int cx = static_cast<int>(turn_axis(BOSS_PLACE, W)), floor = H - 1;
    // Plinth.
    bevel_box(b, 4, floor - 12, 60, floor, ramp::STEEL, 2);
    rectfill(b, 8, floor - 16, 56, floor - 12, shade(ramp::STEEL, 3));
    hline(b, 8, floor - 16, 56, shade(ramp::STEEL, 5));
    for (int x = 8; x <= 56; x += 8) {
        circlefill(b, x, floor - 6, 1, shade(ramp::GREY, 9));
        putpixel(b, x, floor - 6, shade(ramp::GREY, 4));
    }
    for (int x = 6; x < 60; x += 6)
        if ((x / 6) % 2) line(b, x, floor - 1, x + 3, floor - 4, shade(ramp::YELLOW, 9));
    // Coil towers on both sides of the tube.
    for (int side : {-1, 1}) {
        const int tx = cx + side * 18;
        rectfill(b, tx - 4, 18, tx + 4, floor - 16, shade(ramp::STEEL, 1));
        rectfill(b, tx - 3, 18, tx + 2, floor - 16, shade(ramp::STEEL, 3));
        vline(b, tx - 2, 18, floor - 16, shade(ramp::CHROME, 5));
        for (int y = 24; y < floor - 18; y += 4) {
            const bool lit = s.power > 0.3 && ((y / 4 + s.phase) % 6 == 0);
            hline(b, tx - 5, y, tx + 5, lit ? shade(ramp::ALIEN, 7) : shade(ramp::ORANGE, 6));
            hline(b, tx - 5, y + 1, tx + 5, shade(ramp::ORANGE, 3));
        }
        circlefill(b, tx, 15, 5, shade(ramp::CHROME, 2));
        circlefill(b, tx - 1, 14, 3, shade(ramp::CHROME, 5));
        putpixel(b, tx - 2, 12, colour::WHITE);
    }
    // The tube: glass, with the plasma inside swirling by phase.
    const int top = 10, bottom = floor - 16;
    rectfill(b, cx - 9, top, cx + 9, bottom, shade(ramp::TEAL, 0));
    for (int y = top + 2; y < bottom - 1; ++y)
        for (int x = cx - 7; x <= cx + 7; ++x) {
            const double swirl = std::sin((y + s.phase * 3) * 0.45 + std::sin(x * 0.6 + s.phase) * 1.2);
            const double edge = 1.0 - std::fabs(x - cx) / 8.0;
            const double level = s.power * (2.5 + 3.5 * edge + 1.5 * swirl);
            if (s.warning) putpixel(b, x, y, shade(ramp::RED, static_cast<int>(2 + edge * 5 + swirl)));
            else if (level > 0.6) putpixel(b, x, y, shade(ramp::ALIEN, static_cast<int>(level)));
            else putpixel(b, x, y, shade(ramp::TEAL, 1));
        }
    // Rings of light climbing the tube.
    if (s.power > 0.5 && !s.warning)
        for (int r = 0; r < 3; ++r) {
            const int y = bottom - 4 - ((s.phase * 5 + r * 16) % (bottom - top - 6));
            hline(b, cx - 7, y, cx + 7, shade(ramp::ALIEN, 7));
        }
    // Glass sheen and the caps.
    vline(b, cx - 6, top + 3, bottom - 3, shade(ramp::FROST, 3));
    vline(b, cx - 5, top + 3, top + 12, colour::WHITE);
    bevel_box(b, cx - 11, top - 5, cx + 11, top + 1, ramp::CHROME, 3);
    bevel_box(b, cx - 11, bottom - 1, cx + 11, bottom + 4, ramp::CHROME, 3);
    // The dish on the right.
    rectfill(b, cx + 22, 30, cx + 26, 36, shade(ramp::STEEL, 2));
    const int dish[] = {cx + 26, 24, cx + 31, 18, cx + 31, 48, cx + 26, 42};
    polygon(b, 4, dish, shade(ramp::CHROME, 3));
    line(b, cx + 27, 24, cx + 30, 20, shade(ramp::CHROME, 6));
    line(b, cx + 29, 33, cx + 32, 33, shade(ramp::GREY, 9));
    circlefill(b, cx + 32, 33, 1, s.power > 0.3 ? shade(ramp::ALIEN, 7) : shade(ramp::GREY, 3));
    // Cables from the towers into the plinth.
    for (int side : {-1, 1}) {
        const int tx = cx + side * 18;
        line(b, tx + side * 5, 40, tx + side * 9, floor - 18, shade(ramp::GREY, 2));
        line(b, tx + side * 5, 41, tx + side * 9, floor - 17, shade(ramp::GREY, 2));
    }
    // Arcs between the tower tips, jumping by phase.
    Rng rng(seed);
    auto arc = [&](Vec a, Vec c, int colour_index) {
        Vec prev = a;
        const int steps = 7;
        for (int i = 1; i <= steps; ++i) {
            Vec p = lerp(a, c, double(i) / steps);
            if (i < steps) p = p + Vec{rng.range(-2, 2) * 1.0, rng.range(-2, 2) * 1.0};
            capsule(b, prev, p, 1.0, colour_index);
            prev = p;
        }
    };
    if (s.power > 0.5 && !s.warning) {
        arc({cx - 18.0, 10.0}, {cx - 8.0, 6.0 - s.phase % 3}, shade(ramp::ICE, 4));
        arc({cx + 18.0, 10.0}, {cx + 8.0, 6.0 - (s.phase + 1) % 3}, shade(ramp::ICE, 4));
    }
    if (s.discharge) {
        arc({cx + 32.0, 33.0}, {cx + 32.0, 18.0}, colour::WHITE);
        arc({cx + 32.0, 33.0}, {cx + 32.0, 48.0}, shade(ramp::ICE, 5));
        arc({cx + 18.0, 10.0}, {cx + 28.0, 22.0}, shade(ramp::ICE, 3));
        circlefill(b, cx + 30, 33, 3, shade(ramp::ICE, 5));
        circlefill(b, cx + 30, 33, 1, colour::WHITE);
    }
    outline(b, colour::NEAR_BLACK);
    if (s.wreck > 0) {
        // Cracks across the glass and soot over the metal.
        for (int i = 0; i < static_cast<int>(s.wreck * 5); ++i) {
            Vec p{cx - 5.0 + rng.range(0, 10), top + 6.0 + rng.range(0, bottom - top - 12)};
            for (int k = 0; k < 4; ++k) {
                const Vec q = p + Vec{rng.range(-3, 3) * 1.0, rng.range(1, 4) * 1.0};
                capsule(b, p, q, 1.0, shade(ramp::FROST, 5));
                p = q;
            }
        }
        scorch(b, s.wreck, seed + 7u);
    }
}

void add_generator(GfxTable& t) {
    for (int f = 0; f < 6; ++f) {
        Bitmap b = new_bitmap(W, H);
        GeneratorState s;
        s.phase = f;
        generator(b.get(), s, 3360u + static_cast<unsigned>(f));
        put_sprite(t, GFX_GENERATOR_HUM + f, std::move(b));
    }
    {
        Bitmap b = new_bitmap(W, H);
        GeneratorState s;
        s.phase = 2;
        s.discharge = true;
        generator(b.get(), s, 3490);
        put_sprite(t, GFX_GENERATOR_HURT, std::move(b));
    }
    // Failing: the plasma flickers and dims, glass cracks, sparks and smoke.
    for (int d = 0; d < 6; ++d) {
        Bitmap b = new_bitmap(W, H);
        GeneratorState s;
        s.phase = d;
        s.power = d % 2 ? 0.9 - d * 0.12 : 0.5 - d * 0.06;
        s.wreck = 0.15 + d * 0.15;
        generator(b.get(), s, 3430u + static_cast<unsigned>(d));
        sparks(b.get(), {32.0 + (d % 3 - 1) * 14, 20.0 + d * 7}, 6 + d, 3431u + static_cast<unsigned>(d));
        if (d >= 2) smoke(b.get(), {20.0 + d * 3, 10.0}, 10 + 2 * d, 3432u + static_cast<unsigned>(d));
        put_sprite(t, GFX_GENERATOR_DYING + d, std::move(b));
    }
    {
        // Disabled: cracked and sooted, the core glowing red before it blows.
        Bitmap b = new_bitmap(W, H);
        GeneratorState s;
        s.power = 0;
        s.wreck = 1.0;
        s.warning = true;
        generator(b.get(), s, 3420);
        smoke(b.get(), {28.0, 10.0}, 10, 3421);
        put_sprite(t, GFX_GENERATOR_DEAD, std::move(b));
    }
}

// The charge: a crackling ball of lightning, drawn at half strength over the
// scene. Its inside holds no transparent pixel so it reads as one body of
// light; the fizzling last frame (376, also the spent charge) is smaller.
void add_charge(GfxTable& t) {
    for (int f = 0; f < 3; ++f) {
        Bitmap b = new_bitmap(20, 20);
        BITMAP* p = b.get();
        const Vec c{10.0, 10.0};
        const double r = f == 2 ? 5.5 : 7.0 - f * 0.5;
        blob(p, c, r + 1.5, r + 1.5, shade(ramp::SKY, 10));
        blob(p, c, r, r, shade(ramp::ICE, 2));
        blob(p, c, r * 0.6, r * 0.6, shade(ramp::ICE, 4));
        disc(p, c, r * 0.3, colour::WHITE);
        Rng rng(3740u + static_cast<unsigned>(f));
        for (int i = 0; i < (f == 2 ? 3 : 5); ++i) {
            Vec prev = c;
            const double a = rng.unit() * 360.0;
            for (int k = 1; k <= 3; ++k) {
                const Vec q = c + along(k * 3.0, a + rng.range(-25, 25));
                capsule(p, prev, q, 1.0, k == 3 ? shade(ramp::SKY, 13) : colour::WHITE);
                prev = q;
            }
        }
        put_sprite(t, GFX_GENERATOR_CHARGE + f, std::move(b));
    }
}

}  // namespace

void add_boss_art(GfxTable& t) {
    add_robot(t);
    add_generator(t);
    add_charge(t);
}

}  // namespace datagen
