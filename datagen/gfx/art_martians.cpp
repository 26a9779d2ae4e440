// The Martians (377-426) and their King (427-439): tall, thin, green-skinned
// aliens with a swept-back skull, one great black eye in profile, two
// feelers with glowing tips and a jaw that opens wide to bite. The crew wear
// purple tunics with a gold collar; the King a long red robe with a white
// hem, a crown and a white beard.
//
// Both are stored facing right and drawn at (-12, -33) from the record box
// (mirrored at (-5, -33)), so a 38 x 55 picture stands on the box's floor;
// the body is centred on canvas x 22, where it lands in both facings.
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/gfx/figure_rig.h"
#include "datagen/gfx/npc_art.h"

namespace datagen {
namespace {

using namespace rig;
using namespace npc;

constexpr int W = 38, H = 55;
constexpr int MARGIN = 20;  // room around the drawing for turned poses
constexpr double HIP_X = turn_axis(MARTIAN_PLACE, W);

const Build MARTIAN{12.0, 2.0, 10.5, 9.5, 8.5, 8.0, 1.5};

enum class Eye { OPEN, WIDE, SHUT, DEAD };

struct Face {
    Eye eye = Eye::OPEN;
    double jaw = 0;      // 0 shut .. 1 wide open
    bool angry = false;  // the attack: a frowning brow, red eye and feelers
};

struct Kind {
    bool king;
    int skin_dark, skin, skin_light;
    int cloth_dark, cloth, cloth_light;
    int trim;  // collar and belt, or the robe's hem
};

const Kind CREW{false,
                shade(ramp::ALIEN, 2), shade(ramp::ALIEN, 4), shade(ramp::ALIEN, 6),
                shade(ramp::PURPLE, 2), shade(ramp::PURPLE, 3), shade(ramp::PURPLE, 5),
                shade(ramp::AMBER, 0)};
const Kind KING{true,
                shade(ramp::ALIEN, 3), shade(ramp::ALIEN, 5), shade(ramp::ALIEN, 7),
                shade(ramp::RED, 2), shade(ramp::RED, 5), shade(ramp::RED, 8),
                shade(ramp::FROST, 5)};

// A limb with a dark underside and a lit top: the dark capsule, then the
// base colour nudged toward the light (up and forward).
void limb(BITMAP* b, Vec a, Vec c, double width, int dark, int base) {
    capsule(b, a, c, width, dark);
    capsule(b, a + Vec{0.4, -0.4}, c + Vec{0.4, -0.4}, width - 1.0, base);
}

// Three long fingers spread along the forearm's direction.
void hand(BITMAP* b, Vec wrist, Vec dir_from, int colour) {
    const Vec d = wrist - dir_from;
    const double a = std::atan2(d.x, d.y) * 180.0 / 3.14159265358979323846;
    for (double spread : {-35.0, 0.0, 35.0}) capsule(b, wrist, wrist + along(2.6, a + spread), 1.0, colour);
}

void foot(BITMAP* b, Vec ankle, int dark, int base) {
    capsule(b, ankle + Vec{-1.0, 0.6}, ankle + Vec{4.0, 0.6}, 2.0, dark);
    capsule(b, ankle + Vec{-0.5, 0.2}, ankle + Vec{3.5, 0.2}, 1.2, base);
}

// The head in profile, its neck joint at n.
void head(BITMAP* b, const Kind& k, Vec n, const Face& f) {
    const Vec skull = n + Vec{-1.5, -8.5};
    // The feelers, behind the skull.
    for (int side = 0; side < 2; ++side) {
        const Vec root = skull + Vec{-1.0 - 3.0 * side, -4.5};
        const Vec mid = root + Vec{-2.0 - side, -3.0};
        const Vec tip = mid + Vec{-2.5, -1.0 + side};
        capsule(b, root, mid, 1.0, k.skin_dark);
        capsule(b, mid, tip, 1.0, k.skin_dark);
        const int glow = f.angry ? (side ? shade(ramp::RED, 5) : shade(ramp::RED, 9)) : side ? shade(ramp::AMBER, 0) : shade(ramp::AMBER, 2);
        disc(b, tip, f.angry ? 1.6 : 1.3, glow);
    }
    // Swept-back skull and a narrower face below it.
    blob(b, skull + Vec{-2.0, -1.0}, 6.0, 5.5, k.skin_dark);
    blob(b, skull, 6.5, 6.0, k.skin_dark);
    blob(b, skull + Vec{0.6, -0.6}, 5.6, 5.2, k.skin);
    blob(b, skull + Vec{-2.4, -1.6}, 4.8, 4.2, k.skin);
    blob(b, skull + Vec{-1.0, -3.5}, 2.6, 1.6, k.skin_light);
    // Ridges over the dome.
    for (int i = 0; i < 3; ++i) dot(b, skull + Vec{-5.0 + 2.0 * i, -3.5 + (i == 1 ? -1.0 : 0.0)}, k.skin_dark);
    const double drop = 2.5 * f.jaw;
    blob(b, n + Vec{2.8, -3.2}, 3.8, 2.6, k.skin_dark);
    blob(b, n + Vec{2.8, -3.6}, 3.2, 2.0, k.skin);
    // Lower jaw, dropping as it opens.
    capsule(b, n + Vec{0.0, -1.6 + drop * 0.4}, n + Vec{4.6, -1.8 + drop}, 2.0, k.skin_dark);
    if (f.jaw > 0.2) {
        // The open mouth: dark inside with a row of teeth above and below.
        fill_poly(b, {n + Vec{1.0, -3.0}, n + Vec{6.4, -3.6}, n + Vec{6.0, -2.2 + drop}, n + Vec{1.0, -2.0}},
                  colour::NEAR_BLACK);
        for (int i = 0; i < 3; ++i) {
            dot(b, n + Vec{2.5 + 1.4 * i, -3.2}, colour::WHITE);
            dot(b, n + Vec{2.5 + 1.4 * i, -2.4 + drop}, colour::WHITE);
        }
    } else {
        capsule(b, n + Vec{1.5, -2.6}, n + Vec{5.6, -3.0}, 1.0, colour::NEAR_BLACK);
    }
    dot(b, n + Vec{5.8, -5.0}, k.skin_dark);  // nostril
    // The great eye, tilted up toward the back.
    const Vec eye = n + Vec{2.2, -8.0};
    switch (f.eye) {
        case Eye::OPEN:
        case Eye::WIDE: {
            const double r = f.eye == Eye::WIDE ? 1.0 : 0.0;
            blob(b, eye, 2.6 + r, 1.7 + r, colour::NEAR_BLACK);
            blob(b, eye + Vec{-1.4, -0.6}, 1.6 + r * 0.5, 1.2 + r * 0.5, colour::NEAR_BLACK);
            dot(b, eye + Vec{0.8, -0.8 - r}, f.angry ? shade(ramp::RED, 9) : colour::WHITE);
            if (f.eye == Eye::WIDE) dot(b, eye + Vec{-0.4, 0.2}, f.angry ? shade(ramp::RED, 4) : shade(ramp::ALIEN, 0));
            if (f.angry) {
                // A brow drawn down toward the snout.
                capsule(b, eye + Vec{-3.0, -3.6 - r}, eye + Vec{3.0, -1.8 - r}, 1.1, k.skin_dark);
                capsule(b, eye + Vec{-3.0, -4.6 - r}, eye + Vec{2.5, -3.0 - r}, 0.8, k.skin_light);
            }
            break;
        }
        case Eye::SHUT:
            capsule(b, eye + Vec{-2.5, -0.5}, eye + Vec{2.0, 0.3}, 1.0, colour::NEAR_BLACK);
            break;
        case Eye::DEAD:
            capsule(b, eye + Vec{-1.6, -1.6}, eye + Vec{1.6, 1.6}, 1.0, colour::NEAR_BLACK);
            capsule(b, eye + Vec{-1.6, 1.6}, eye + Vec{1.6, -1.6}, 1.0, colour::NEAR_BLACK);
            break;
    }
    if (k.king) {
        // A white beard under the jaw and a crown on the dome.
        fill_poly(b, {n + Vec{-0.5, -2.0}, n + Vec{5.0, -1.5 + drop}, n + Vec{2.5, 4.5 + drop}, n + Vec{-0.5, 2.0}},
                  shade(ramp::FROST, 4));
        capsule(b, n + Vec{1.0, -0.5 + drop}, n + Vec{2.4, 3.5 + drop}, 1.0, shade(ramp::FROST, 1));
        const Vec c = skull + Vec{-1.5, -5.5};
        fill_poly(b, {c + Vec{-4.5, 2.0}, c + Vec{4.5, 2.0}, c + Vec{4.5, -2.5}, c + Vec{3.0, -0.5}, c + Vec{1.5, -3.5},
                      c + Vec{0.0, -0.5}, c + Vec{-1.5, -3.5}, c + Vec{-3.0, -0.5}, c + Vec{-4.5, -2.5}},
                  shade(ramp::YELLOW, 8));
        capsule(b, c + Vec{-4.0, 1.5}, c + Vec{4.0, 1.5}, 1.0, shade(ramp::YELLOW, 5));
        dot(b, c + Vec{0.0, 0.5}, shade(ramp::RED, 7));
        dot(b, c + Vec{3.0, 0.7}, shade(ramp::BLUE, 4));
        dot(b, c + Vec{-3.0, 0.7}, shade(ramp::BLUE, 4));
    }
}

// The tunic (or the King's robe) between shoulders and hips.
void body(BITMAP* b, const Kind& k, const Joints& j, double lean) {
    const Vec up = along(1.0, 180.0 - lean), fwd = along(1.0, 90.0 - lean);
    const Vec top = j.shoulder + up * 1.0, bottom = j.hip + up * -1.5;
    fill_poly(b, {top + fwd * -4.0, top + fwd * 3.5, bottom + fwd * 3.0, bottom + fwd * -3.5}, k.cloth_dark);
    fill_poly(b, {top + fwd * -3.0, top + fwd * 3.5, bottom + fwd * 3.0, bottom + fwd * -2.5}, k.cloth);
    capsule(b, top + fwd * 1.5 + up * -1.5, bottom + fwd * 1.5 + up * 2.0, 1.5, k.cloth_light);
    if (!k.king) {
        capsule(b, top + fwd * -3.0 + up * -0.5, top + fwd * 3.0 + up * -0.5, 1.5, k.trim);
        capsule(b, bottom + fwd * -3.0 + up * 1.5, bottom + fwd * 2.5 + up * 1.5, 1.5, k.trim);
        dot(b, top + fwd * 1.5 + up * -4.5, shade(ramp::AMBER, 2));
    }
}

// The King's robe skirt, from the hips to below the knees, over both legs.
void robe(BITMAP* b, const Kind& k, const Joints& j, double lean) {
    const Vec up = along(1.0, 180.0 - lean), fwd = along(1.0, 90.0 - lean);
    const Vec hem_f = lerp(j.knee_front, j.ankle_front, 0.35), hem_b = lerp(j.knee_back, j.ankle_back, 0.35);
    const double front = std::max(hem_f.x, hem_b.x) + 2.5, back = std::min(hem_f.x, hem_b.x) - 2.5;
    const double hem_y = std::max(hem_f.y, hem_b.y);
    const Vec waist = j.hip + up * 2.0;
    fill_poly(b, {waist + fwd * -3.5, waist + fwd * 3.0, {front, hem_y}, {back, hem_y}}, k.cloth_dark);
    fill_poly(b, {waist + fwd * -2.5, waist + fwd * 3.0, {front - 0.5, hem_y - 0.5}, {back + 1.5, hem_y - 0.5}},
              k.cloth);
    capsule(b, {back, hem_y - 0.5}, {front, hem_y - 0.5}, 2.0, k.trim);
    for (double x = back + 1.5; x < front; x += 3.0) dot(b, {x, hem_y - 0.5}, colour::NEAR_BLACK);
    capsule(b, waist + fwd * -3.0, waist + fwd * 2.5, 1.5, shade(ramp::YELLOW, 7));
}

// Everything the King holds in his front hand: a sceptre with a green orb.
void sceptre(BITMAP* b, Vec h) {
    capsule(b, h + Vec{-0.5, 5.0}, h + Vec{0.8, -7.0}, 1.2, shade(ramp::YELLOW, 6));
    disc(b, h + Vec{0.9, -8.5}, 1.8, shade(ramp::ALIEN, 6));
    dot(b, h + Vec{1.4, -9.4}, colour::WHITE);
}

struct Extra {
    bool sceptre = true;  // the King holds it unless he is falling or dead
};

Bitmap drawing(const Kind& k, const Pose& p, const Face& f, double lift = 0, Extra x = {}) {
    Bitmap canvas = new_bitmap(W + 2 * MARGIN, H + 2 * MARGIN);
    BITMAP* b = canvas.get();
    const Joints j = stand(MARTIAN, p, HIP_X + MARGIN, H - 1 + MARGIN - lift);
    // Back arm and leg, a shade darker.
    const int back_dark = shade(ramp::ALIEN, k.king ? 2 : 1);
    limb(b, j.shoulder, j.elbow_back, 3.0, back_dark, k.skin_dark);
    limb(b, j.elbow_back, j.hand_back, 2.6, back_dark, k.skin_dark);
    hand(b, j.hand_back, j.elbow_back, k.skin_dark);
    limb(b, j.hip, j.knee_back, 3.6, back_dark, k.skin_dark);
    limb(b, j.knee_back, j.ankle_back, 3.0, back_dark, k.skin_dark);
    foot(b, j.ankle_back, back_dark, k.skin_dark);
    limb(b, j.hip, j.knee_front, 3.6, k.skin_dark, k.skin);
    limb(b, j.knee_front, j.ankle_front, 3.0, k.skin_dark, k.skin);
    foot(b, j.ankle_front, k.skin_dark, k.skin);
    // Knobbly knees.
    disc(b, j.knee_front + Vec{0.4, -0.3}, 1.4, k.skin_light);
    if (k.king) robe(b, k, j, p.lean);
    body(b, k, j, p.lean);
    limb(b, j.neck + Vec{0.0, 1.5}, j.shoulder + Vec{0.5, 0.5}, 2.6, k.skin_dark, k.skin);
    head(b, k, j.neck, f);
    limb(b, j.shoulder, j.elbow_front, 3.0, k.skin_dark, k.skin);
    limb(b, j.elbow_front, j.hand_front, 2.6, k.skin_dark, k.skin);
    hand(b, j.hand_front, j.elbow_front, k.skin);
    if (k.king && x.sceptre) sceptre(b, j.hand_front);
    outline(b, colour::NEAR_BLACK);
    rim_light(b, colour::NEAR_BLACK, 1);
    return canvas;
}

Bitmap crop(const BITMAP* d) {
    Bitmap out = new_bitmap(W, H);
    blit(const_cast<BITMAP*>(d), out.get(), MARGIN, MARGIN, 0, 0, W, H);
    outline_at_border(out.get(), colour::NEAR_BLACK);
    return out;
}

Bitmap upright(const Kind& k, const Pose& p, const Face& f = {}, double lift = 0, Extra x = {}) {
    const Bitmap d = drawing(k, p, f, lift, x);
    return crop(d.get());
}

// Turned by `degrees` and laid on the floor (or `lift` above it), centred
// on cx.
Bitmap tilted(const Kind& k, const Pose& p, const Face& f, double degrees, int cx, int lift = 0, Extra x = {}) {
    const Bitmap d = drawing(k, p, f, 0, x);
    const Bitmap r = rotated(d.get(), degrees);
    Bitmap out = new_bitmap(W, H);
    paste_on_floor(out.get(), r.get(), cx, H - 1 - lift);
    return out;
}

// A body on the floor is longer than the standing picture is wide, so it
// gets a wider picture, centred where both facings put the same spot.
constexpr int BODY_W = 58;

Bitmap lying(const Kind& k, const Pose& p, const Face& f, double degrees, int lift = 0, Extra x = {}) {
    const Bitmap d = drawing(k, p, f, 0, x);
    const Bitmap r = rotated(d.get(), degrees);
    Bitmap out = new_bitmap(BODY_W, H);
    const Placement& at = MARTIAN_PLACE;
    paste_on_floor(out.get(), r.get(), static_cast<int>(turn_axis(at, BODY_W)), H - 1 - lift);
    return out;
}

// --- Poses (facing right) ---------------------------------------------------

constexpr double PI = 3.14159265358979323846;

Pose stand_pose() {
    Pose p;
    p.thigh_front = 5;
    p.shin_front = 0;
    p.thigh_back = -5;
    p.shin_back = -2;
    p.arm_front = 10;
    p.fore_front = 25;
    p.arm_back = -10;
    p.fore_back = 5;
    return p;
}

// A long-legged lope of n frames; frame 0 has the legs together.
Pose lope(int frame, int n, double stride = 32, double arm = 28) {
    const double a = 2.0 * PI * frame / n;
    const double s = std::sin(a);
    Pose p;
    p.lean = 6;
    p.thigh_front = stride * s;
    p.thigh_back = -stride * s;
    p.shin_front = p.thigh_front - 40 * std::fmax(0.0, std::cos(a)) - 5;
    p.shin_back = p.thigh_back - 40 * std::fmax(0.0, -std::cos(a)) - 5;
    p.arm_front = -arm * s + 5;
    p.fore_front = p.arm_front + 35;
    p.arm_back = arm * s + 5;
    p.fore_back = p.arm_back + 35;
    return p;
}

// Fleeing: a faster, leaning run with both arms thrown up and waving.
Pose flee(int frame) {
    Pose p = lope(frame, 4, 40, 0);
    p.lean = 14;
    const double w = std::sin(2.0 * PI * frame / 4);
    p.arm_front = 150 + 20 * w;
    p.fore_front = 175 + 30 * w;
    p.arm_back = -160 - 20 * w;
    p.fore_back = 170 - 30 * w;
    return p;
}

Pose jump_pose() {
    Pose p;
    p.lean = 4;
    p.thigh_front = 70;
    p.shin_front = 0;
    p.thigh_back = 20;
    p.shin_back = -40;
    p.arm_front = 110;
    p.fore_front = 130;
    p.arm_back = -100;
    p.fore_back = -120;
    return p;
}

// Recoiling from a shot, step k of 4: back, further back, flailing, catching
// itself.
Pose recoil(int k) {
    static constexpr double lean[] = {-10, -20, -24, -10};
    static constexpr double arm[] = {-40, -90, -130, -30};
    Pose p = stand_pose();
    p.lean = lean[k];
    p.thigh_front = 20 + 5 * k;
    p.shin_front = 10;
    p.thigh_back = -12;
    p.shin_back = -18;
    p.arm_front = 100 - arm[k] * 0.3;
    p.fore_front = 140 - arm[k] * 0.2;
    p.arm_back = arm[k];
    p.fore_back = arm[k] - 20;
    return p;
}

// Thrown through the air by a blow.
Pose thrown() {
    Pose p;
    p.lean = -20;
    p.thigh_front = 50;
    p.shin_front = 10;
    p.thigh_back = 20;
    p.shin_back = -10;
    p.arm_front = 160;
    p.fore_front = 190;
    p.arm_back = -150;
    p.fore_back = -120;
    return p;
}

// The bite: a lunge with the arms reaching, `k` 0 wind-up, 1 the snap.
Pose lunge(int k) {
    Pose p;
    p.lean = k ? 24 : 14;
    p.thigh_front = k ? 40 : 25;
    p.shin_front = k ? 5 : 0;
    p.thigh_back = -25;
    p.shin_back = -30;
    p.arm_front = k ? 110 : 80;
    p.fore_front = k ? 100 : 120;
    p.arm_back = k ? 70 : 40;
    p.fore_back = k ? 90 : 100;
    return p;
}

// Lying dead on the back with the knees up: once turned a quarter (head to
// the back), forward is up and backward is down, so the thighs point at the
// sky, the shins come back down to the floor and the arms lie flat.
Pose dead_pose() {
    Pose p;
    p.thigh_front = 40;
    p.shin_front = -20;
    p.thigh_back = 20;
    p.shin_back = -10;
    p.arm_front = 165;
    p.fore_front = 150;
    p.arm_back = 15;
    p.fore_back = 5;
    return p;
}

// Sagging, `k` 0..1: knees giving, arms dropping.
Pose sag(double k) {
    Pose p;
    p.lean = -8 - 10 * k;
    p.thigh_front = 30 + 40 * k;
    p.shin_front = -10 - 20 * k;
    p.thigh_back = 10 + 30 * k;
    p.shin_back = -30 - 20 * k;
    p.arm_front = 30 - 60 * k;
    p.fore_front = 10 - 50 * k;
    p.arm_back = -30 - 30 * k;
    p.fore_back = -10 - 40 * k;
    return p;
}

// Hanging limp from the searcher's grip: head dropped forward, arms and
// legs hanging, swaying with `sway` (-1..1).
Pose dangle(double sway) {
    Pose p;
    p.lean = 16 + 4 * sway;
    p.thigh_front = 10 + 8 * sway;
    p.shin_front = 2 + 12 * sway;
    p.thigh_back = -2 + 8 * sway;
    p.shin_back = -6 + 12 * sway;
    p.arm_front = 15 + 12 * sway;
    p.fore_front = 8 + 14 * sway;
    p.arm_back = -5 + 12 * sway;
    p.fore_back = -10 + 14 * sway;
    return p;
}

// Squashed by a stomp on the head: knees buckled, head pulled in.
Pose squashed() {
    Pose p;
    p.lean = 20;
    p.thigh_front = 85;
    p.shin_front = -15;
    p.thigh_back = 60;
    p.shin_back = -40;
    p.arm_front = 60;
    p.fore_front = 10;
    p.arm_back = -60;
    p.fore_back = -20;
    return p;
}

// The wave of the idle gesture, step k of 7: the arm comes up, waves three
// times and goes down again.
Pose wave(int k) {
    static constexpr double upper[] = {50, 110, 140, 140, 140, 110, 50};
    static constexpr double fore[] = {80, 150, 175, 145, 175, 150, 80};
    Pose p = stand_pose();
    p.arm_front = upper[k];
    p.fore_front = fore[k];
    return p;
}

// Flames over a figure: tongues rising from its pixels, more of them the
// further the burning has got (`heat` 0..1).
void set_alight(BITMAP* b, double heat, std::uint32_t seed) {
    const Bitmap body = copy_bitmap(b);
    Rng rng(seed);
    // Charring first: some skin and cloth turn to soot.
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const int c = body->line[y][x];
            if (c && c != colour::NEAR_BLACK && rng.unit() < heat * 0.3)
                putpixel(b, x, y, rng.unit() < 0.5 ? shade(ramp::GREY, 3) : shade(ramp::GREY, 5));
        }
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            if (!body->line[y][x] || rng.unit() > 0.03 + 0.05 * heat) continue;
            const int len = rng.range(3, 5) + static_cast<int>(heat * 3);
            for (int k = 0; k < len; ++k) {
                const int fy = y - k;
                if (fy < 0) break;
                const int level = std::max(0, 6 - (k * 7) / len);
                const int fx = x + static_cast<int>(std::lround(std::sin((fy + static_cast<int>(seed)) * 0.9)));
                putpixel(b, fx, fy, shade(ramp::FLAME, level));
            }
        }
}

void add_crew(GfxTable& t) {
    const Kind& k = CREW;
    for (int f = 0; f < 9; ++f) put_sprite(t, GFX_MARTIAN_WALK + f, upright(k, lope(f, 9)));
    for (int s = 0; s < 4; ++s) {
        Face pain;
        pain.eye = s == 3 ? Eye::OPEN : Eye::SHUT;
        pain.jaw = s == 3 ? 0.3 : 0.8;
        put_sprite(t, GFX_MARTIAN_SHOT + s, upright(k, recoil(s), pain));
    }
    Face hurt;
    hurt.eye = Eye::SHUT;
    hurt.jaw = 1.0;
    put_sprite(t, GFX_MARTIAN_HIT, tilted(k, thrown(), hurt, -20, 20, 8));
    Face cry;
    cry.jaw = 0.5;
    put_sprite(t, GFX_MARTIAN_AIRBORNE, upright(k, jump_pose(), cry, 3));
    // The bite, which only a martian that is a foe gives the player: it
    // frowns and its eye and feelers glow red, so that the moment it turns
    // on the player reads at a glance.
    Face bite;
    bite.jaw = 0.6;
    bite.angry = true;
    put_sprite(t, GFX_MARTIAN_ATTACK, upright(k, lunge(0), bite));
    bite.jaw = 1.0;
    bite.eye = Eye::WIDE;
    put_sprite(t, GFX_MARTIAN_ATTACK + 1, upright(k, lunge(1), bite));
    Face dead;
    dead.eye = Eye::DEAD;
    dead.jaw = 0.4;
    put_sprite(t, GFX_MARTIAN_DEAD, lying(k, dead_pose(), dead, -90));
    // Dying on fire: four frames of flames, then the collapse that every
    // dying Martian shows.
    for (int d = 0; d < 4; ++d) {
        Face scream;
        scream.eye = Eye::SHUT;
        scream.jaw = 1.0;
        Bitmap b = upright(k, flee(d), scream);
        set_alight(b.get(), 0.3 + 0.2 * d, 3980u + static_cast<unsigned>(d));
        put_sprite(t, GFX_MARTIAN_DYING + d, std::move(b));
    }
    Face fading;
    fading.eye = Eye::SHUT;
    fading.jaw = 0.6;
    put_sprite(t, GFX_MARTIAN_DYING + 4, upright(k, sag(0.2), fading));
    put_sprite(t, GFX_MARTIAN_DYING + 5, upright(k, sag(0.8), fading));
    put_sprite(t, GFX_MARTIAN_DYING + 6, lying(k, sag(0.6), fading, -45));
    fading.eye = Eye::DEAD;
    put_sprite(t, GFX_MARTIAN_DYING + 7, lying(k, dead_pose(), fading, -75));
    // Searched: held up off the floor and shaken, then let down (409).
    Face limp;
    limp.eye = Eye::DEAD;
    limp.jaw = 0.5;
    put_sprite(t, GFX_MARTIAN_LIFTED, tilted(k, dangle(-1), limp, -6, 21, 1));
    put_sprite(t, GFX_MARTIAN_LIFTED + 1, tilted(k, dangle(0), limp, 0, 22, 2));
    put_sprite(t, GFX_MARTIAN_LIFTED + 2, tilted(k, dangle(1), limp, 6, 23, 1));
    put_sprite(t, GFX_MARTIAN_LIFTED + 3, tilted(k, sag(0.5), limp, -10, 21, 0));
    // A body struck again: it jerks, the knees kicking, then drops back.
    Pose jerk = dead_pose();
    jerk.thigh_front = 80;
    jerk.shin_front = -10;
    jerk.arm_front = 120;
    put_sprite(t, GFX_MARTIAN_CORPSE_HIT, lying(k, jerk, dead, -82, 2));
    jerk.thigh_front = 55;
    jerk.shin_front = -25;
    put_sprite(t, GFX_MARTIAN_CORPSE_HIT + 1, lying(k, jerk, dead, -88));
    Face dazed;
    dazed.eye = Eye::SHUT;
    dazed.jaw = 0.3;
    put_sprite(t, GFX_MARTIAN_STOMPED, upright(k, squashed(), dazed));
    for (int g = 0; g < 7; ++g) {
        Face smile;
        smile.jaw = g >= 2 && g <= 4 ? 0.3 : 0.0;
        put_sprite(t, GFX_MARTIAN_GESTURE + g, upright(k, wave(g), smile));
    }
    for (int f = 0; f < 4; ++f) {
        Face panic;
        panic.eye = Eye::WIDE;
        panic.jaw = f % 2 ? 1.0 : 0.7;
        put_sprite(t, GFX_MARTIAN_PANIC + f, upright(k, flee(f), panic));
    }
}

void add_king(GfxTable& t) {
    const Kind& k = KING;
    for (int f = 0; f < 6; ++f) {
        Pose p = lope(f, 6, 24, 16);
        p.lean = 2;
        p.arm_front = 40;
        p.fore_front = 80;
        put_sprite(t, GFX_KING_WALK + f, upright(k, p));
    }
    Face dead;
    dead.eye = Eye::DEAD;
    dead.jaw = 0.4;
    Extra empty;
    empty.sceptre = false;
    put_sprite(t, GFX_KING_DEAD, lying(k, dead_pose(), dead, -90, 0, empty));
    Face pain;
    pain.eye = Eye::SHUT;
    pain.jaw = 0.8;
    put_sprite(t, GFX_KING_DYING, upright(k, sag(0.3), pain, 0, empty));
    put_sprite(t, GFX_KING_DYING + 1, lying(k, sag(0.8), pain, -45, 0, empty));
    Face alarm;
    alarm.eye = Eye::WIDE;
    alarm.jaw = 0.6;
    Pose fall = jump_pose();
    fall.thigh_front = 20;
    fall.shin_front = 10;
    fall.thigh_back = -10;
    fall.shin_back = -5;
    fall.arm_front = 50;
    fall.fore_front = 95;
    fall.arm_back = -110;
    fall.fore_back = -130;
    put_sprite(t, GFX_KING_FALLING, upright(k, fall, alarm, 2));
    Pose rise = jump_pose();
    rise.arm_front = 70;
    rise.fore_front = 120;
    put_sprite(t, GFX_KING_RISING, upright(k, rise, {}, 3));
    // Waiting: the sceptre raised, the other hand on the hip.
    Pose idle = stand_pose();
    idle.arm_front = 60;
    idle.fore_front = 140;
    idle.arm_back = 30;
    idle.fore_back = -40;
    put_sprite(t, GFX_KING_IDLE, upright(k, idle));
}

}  // namespace

void add_martian_art(GfxTable& t) {
    add_crew(t);
    add_king(t);
}

}  // namespace datagen
