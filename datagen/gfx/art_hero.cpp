// The hero on foot: walking with the bare hand, the X-gun or the rocket
// launcher, crouching and crawling, jumping and falling, aiming and firing,
// punching, idle gestures, searching a downed npc, reactions, dying, swimming,
// the parachute and the struggle of stage 8C. Every picture faces right and
// is drawn at (-10, -39) (mirrored at (-18, -39) with the hand, (-25, -39)
// with a weapon), so the body axis stands at x 20 and the soles on row 60.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"
#include "datagen/gfx/hero_art.h"
#include "datagen/gfx/hero_figure.h"

namespace datagen {
namespace {

using namespace hero_canvas;

constexpr double PI = 3.14159265358979323846;
constexpr double GROUND = 57.5;  // ankle height of a standing pose before the floor snap

// The relaxed stance every other pose starts from.
Pose stance() {
    Pose p;
    p.near_leg = {6, -2};
    p.far_leg = {-6, 0};
    p.near_arm = {8, 22};
    p.far_arm = {-8, 12};
    return p;
}

// What the hero carries while walking.
enum class Kit { Bare, Owned, Gun, Rockets };

// Hands of a pose for the carried kit: the X-gun at the hip, the launcher on
// the shoulder, or free arms.
void hold(Pose& p, Kit k, double arm_swing) {
    switch (k) {
        case Kit::Bare:
        case Kit::Owned:
            p.near_arm = {-arm_swing, -arm_swing + 28};
            p.far_arm = {arm_swing, arm_swing + 28};
            p.gun_on_back = k == Kit::Owned;
            break;
        case Kit::Gun: {
            p.prop = Prop::XGun;
            p.prop_angle = 90;
            const Vec grip = p.hip + Vec{6.5, 5.0};
            p.near_arm = arm_to(p, true, grip, -1);
            p.far_arm = arm_to(p, false, grip + Vec{9.0, -2.5}, -1);
            break;
        }
        case Kit::Rockets: {
            p.prop = Prop::Rockets;
            p.prop_angle = 90;
            const Joints j = pose_joints(p);
            const Vec grip = j.near_shoulder + Vec{6.0, 5.5};
            p.near_arm = arm_to(p, true, grip, -1);
            p.far_arm = arm_to(p, false, grip + Vec{8.0, -1.0}, -1);
            break;
        }
    }
}

// Frame k of a walk of n frames (0 stands); the legs follow foot paths so
// the stance foot stays on the ground.
Pose walk(Kit kit, int k, int n) {
    Pose p = stance();
    if (k == 0) {
        hold(p, kit, 6);
        if (kit == Kit::Bare || kit == Kit::Owned) {
            p.near_arm = {4, 14};
            p.far_arm = {-6, 8};
        }
        return p;
    }
    const double phi = 2 * PI * (k - 1) / (n - 1);
    auto foot = [&](double ph) {
        const double c = std::cos(ph), sn = std::sin(ph);
        const double lift = sn < 0 ? -sn * 5.0 : 0.0;
        return Vec{p.hip.x + 1.0 + 8.0 * c, GROUND - lift};
    };
    p.hip.y = 38.0 + 0.8 * std::fabs(std::cos(phi));
    p.lean = 5;
    p.near_leg = leg_to(p, true, foot(phi));
    p.far_leg = leg_to(p, false, foot(phi + PI));
    p.near_toe = 90 - 18 * std::sin(phi);
    p.far_toe = 90 + 18 * std::sin(phi);
    hold(p, kit, 24 * std::cos(phi));
    return p;
}

void put_walk(GfxTable& t, int first, int n, Kit kit, int w) {
    for (int k = 0; k < n; ++k) t.put(first + k, hero_picture(w, HEIGHT, walk(kit, k, n)));
}

// The X-gun in both hands: the near hand on the grip, the far one under the
// barrel.
void gun_at(Pose& p, Vec grip, double angle) {
    p.prop = Prop::XGun;
    p.prop_angle = angle;
    p.near_arm = arm_to(p, true, grip, -1);
    const Vec front = grip + heading(angle) * 9.0 + turn(heading(angle), -90) * 1.5;
    p.far_arm = arm_to(p, false, front, -1);
}

// Gun angles of the aims: straight ahead, diagonally up, down (the shot's
// slope of 15 in 30) and straight up.
enum class Aim { Ahead, Diagonal, Down, Up };
double aim_angle(Aim a) {
    switch (a) {
        case Aim::Diagonal: return 135;
        case Aim::Down: return 63;
        case Aim::Up: return 180;
        case Aim::Ahead: break;
    }
    return 90;
}
Vec aim_grip(const Pose& p, Aim a) {
    switch (a) {
        case Aim::Diagonal: return p.hip + Vec{7.5, 1.5};
        case Aim::Down: return p.hip + Vec{5.0, 3.0};
        case Aim::Up: return p.hip + Vec{7.5, -4.5};
        case Aim::Ahead: break;
    }
    return p.hip + Vec{5.5, 5.0};
}

// In the air: rising tucks the knees, falling lets the legs hang apart.
void air_legs(Pose& p, bool rising) {
    p.grounded = false;
    if (rising) {
        p.hip.y = 35;
        p.near_leg = {70, -5};
        p.far_leg = {35, -30};
        p.near_toe = 70;
        p.far_toe = 60;
    } else {
        p.hip.y = 36;
        p.near_leg = {22, 2};
        p.far_leg = {-18, -30};
        p.near_toe = 110;
        p.far_toe = 60;
    }
}

Pose aiming(Aim a, bool rising, double recoil = 0) {
    Pose p = stance();
    p.near_leg = {14, 0};
    p.far_leg = {-12, -4};
    if (rising) air_legs(p, true);
    p.lean = a == Aim::Up ? -4 : 3 - recoil;
    p.face = a == Aim::Up ? Face::Up : Face::Ahead;
    gun_at(p, aim_grip(p, a) - heading(aim_angle(a)) * recoil, aim_angle(a));
    return p;
}

Bitmap with_flash(const Pose& p, int w, int size) {
    Bitmap b = new_bitmap(w, HEIGHT, 0);
    const Joints j = paint_hero(b.get(), p);
    paint_flash(b.get(), j.muzzle + heading(p.prop_angle) * 2.0, p.prop_angle, size);
    return b;
}

Bitmap aim_picture(Aim a, bool rising, bool flash) {
    const Pose p = aiming(a, rising);
    return flash ? with_flash(p, GUN_W, 7) : hero_picture(GUN_W, HEIGHT, p);
}

// Hands and knees; k steps the crawl, all five frames also hold still.
Pose crawl(int k, bool owned) {
    Pose p;
    const double ph = 2 * PI * k / 5;
    p.grounded = true;
    p.lean = 70;
    p.hip = {18.0, 46.5};
    p.gun_on_back = owned;
    const double step = 3.0 * std::sin(ph);
    p.near_leg = leg_to(p, true, Vec{10.0 + step, 56.0});
    p.far_leg = leg_to(p, false, Vec{10.0 - step, 55.5});
    p.near_leg.upper = std::max(p.near_leg.upper, 0.0);
    p.near_toe = -150;
    p.far_toe = -150;
    const Joints j = pose_joints(p);
    p.near_arm = arm_to(p, true, Vec{j.near_shoulder.x + 3.0 - step, 58.0}, -1);
    p.far_arm = arm_to(p, false, Vec{j.far_shoulder.x + 3.0 + step, 58.0}, -1);
    return p;
}

// Kneeling to set a charge or use something on the floor; `press` 0 reaches
// out, 1 presses down.
Pose kneel(int press, bool owned) {
    Pose p;
    p.gun_on_back = owned;
    p.hip = {20.0, 45.0};
    p.lean = 28 + 6 * press;
    p.near_leg = leg_to(p, true, Vec{29.0, 57.0});
    p.far_leg = {-60, 5};
    p.far_toe = -100;
    p.near_toe = 90;
    p.face = press ? Face::Ahead : Face::Ahead;
    const Vec target{36.0 + 1.0 * press, 54.0 + 2.0 * press};
    p.near_arm = arm_to(p, true, target, -1);
    p.far_arm = arm_to(p, false, target + Vec{-3.0, 1.0}, -1);
    p.near_grip = Grip::Open;
    return p;
}

Bitmap kneel_picture(int press, bool owned) {
    Bitmap b = hero_picture(HAND_W, HEIGHT, kneel(press, owned));
    // The charge: a small block with a blinking red light.
    const int x = 37, y = 57;
    rectfill(b.get(), x - 1, y - 2 + press, x + 5, y + 2, shade(ramp::OLIVE, 2));
    hline(b.get(), x - 1, y - 2 + press, x + 5, shade(ramp::OLIVE, 4));
    putpixel(b.get(), x + 3, y - 1 + press, press ? shade(ramp::RED, 10) : shade(ramp::RED, 5));
    rect(b.get(), x - 2, y - 3 + press, x + 6, y + 3, OUTLINE);
    return b;
}

// Punch: wind up, reach, full reach, pull back.
Pose punch(int k, bool owned) {
    Pose p = stance();
    p.gun_on_back = owned;
    p.near_leg = {20, 0};
    p.far_leg = {-18, -6};
    static constexpr double lean[4] = {-2, 8, 12, 4};
    p.lean = lean[k];
    p.face = k == 1 || k == 2 ? Face::Shout : Face::Ahead;
    const Joints j = pose_joints(p);
    static constexpr Vec fist[4] = {{-4, 6}, {12, 0}, {17, 0}, {7, 4}};
    p.near_arm = arm_to(p, true, j.near_shoulder + fist[k], k == 0 ? +1 : -1);
    p.far_arm = arm_to(p, false, j.far_shoulder + Vec{6, 6}, -1);
    p.far_arm_front = false;
    return p;
}

// Knocked back by a blow or a shot.
Pose hit(Kit kit) {
    Pose p = stance();
    p.lean = -14;
    p.face = Face::Hurt;
    p.near_leg = {18, 4};
    p.far_leg = {-8, 2};
    p.head_shift = {-1, 0};
    if (kit == Kit::Gun) {
        gun_at(p, p.hip + Vec{6.0, 2.0}, 115);
    } else if (kit == Kit::Rockets) {
        hold(p, Kit::Rockets, 0);
        p.prop_angle = 100;
    } else {
        p.gun_on_back = kit == Kit::Owned;
        p.near_arm = {150, 120};
        p.far_arm = {-130, -160};
        p.near_grip = Grip::Open;
        p.far_grip = Grip::Open;
    }
    return p;
}

// The fall of a dying hero, d 0..7, backwards onto the floor.
Pose dying(int d) {
    Pose p = stance();
    p.face = d < 5 ? Face::Hurt : Face::Dead;
    const double t = d / 7.0;
    p.lean = -14 - 76 * std::min(1.0, t * 1.15);
    p.hip = {21.0 + 6.0 * std::min(1.0, t * 1.2), 38.0 + 16.5 * std::min(1.0, t * 1.2)};
    if (d >= 4) p.head_turn = -1;
    p.near_leg = {15 + 135 * t, -10 + 50 * t};
    p.far_leg = {-6 + 136 * t, -4 + 44 * t};
    p.near_toe = 90 + 80 * t;
    p.far_toe = 90 + 90 * t;
    p.near_arm = {60 + 40 * t, 20 + 60 * t};
    p.far_arm = {-40 + 120 * t, -20 + 100 * t};
    p.near_grip = Grip::Open;
    p.far_grip = Grip::Open;
    return p;
}

Pose dead_body() {
    Pose p = dying(7);
    p.lean = -90;
    p.hip = {27.0, 55.0};
    p.near_leg = {150, 40};
    p.far_leg = {130, 40};
    p.near_toe = 175;
    p.far_toe = 170;
    p.near_arm = {95, 85};
    p.far_arm = {80, 95};
    p.head_turn = -1;
    return p;
}

// Swimming on the belly, head up, a breaststroke of four frames.
Pose swim(int k, bool owned) {
    Pose p;
    p.grounded = false;
    p.gun_on_back = owned;
    p.lean = 58;
    p.hip = {21.0, 48.0};
    static constexpr double kick[4] = {0, 1, 2, 1};
    static constexpr double stroke[4] = {0, 1, 2, 3};
    const double kk = kick[k];
    p.near_leg = {-80 + 5 * kk, -160 + 8 * kk};
    p.far_leg = {-95 + 5 * kk, -170 + 8 * kk};
    p.near_toe = -10;
    p.far_toe = -20;
    const Joints j = pose_joints(p);
    const double a = stroke[k] * PI / 2;
    const Vec reachv{5.5 + 4.0 * std::cos(a), 4.0 + 4.0 * std::sin(a)};
    p.near_arm = arm_to(p, true, j.near_shoulder + reachv, -1);
    p.far_arm = arm_to(p, false, j.far_shoulder + Vec{reachv.x, reachv.y - 2.0}, -1);
    p.near_grip = Grip::Open;
    p.far_grip = Grip::Open;
    return p;
}

// A downed npc held up over the head and shaken: a loop of six.
Pose search(int k, bool owned) {
    Pose p = stance();
    p.gun_on_back = owned;
    p.near_leg = {14, -2};
    p.far_leg = {-12, -2};
    p.face = k % 2 ? Face::Talk : Face::Up;
    const double ph = 2 * PI * k / 6;
    p.lean = -3 + 2 * std::sin(ph);
    p.hip.y = 38.5 + 0.5 * std::cos(ph);
    const Joints j = pose_joints(p);
    const Vec shake{2.0 * std::sin(ph), -1.5 * std::fabs(std::sin(ph))};
    p.near_arm = arm_to(p, true, j.near_shoulder + Vec{9.5, -12.5} + shake, +1);
    p.far_arm = arm_to(p, false, j.far_shoulder + Vec{6.0, -14.0} + shake, +1);
    p.near_grip = Grip::Open;
    p.far_grip = Grip::Open;
    return p;
}

// Idle gestures, each a loop over `phase` 0..1 that starts and ends at rest.
Pose gun_show_off(double phase, bool talk) {
    // The X-gun swung up and admired.
    Pose p = stance();
    p.near_leg = {12, 0};
    p.far_leg = {-10, -2};
    const double g = (1 - std::cos(2 * PI * phase)) / 2;
    p.face = talk ? Face::Talk : Face::Ahead;
    p.lean = 2 - 4 * g;
    gun_at(p, aim_grip(p, Aim::Ahead) + Vec{-1.0 * g, -9.0 * g}, 90 + 60 * g);
    p.head_shift = {0, -0.5 * g};
    return p;
}

Pose gun_check(double phase, bool talk) {
    // Weighs the gun, tips it down to look it over, then back.
    Pose p = stance();
    p.near_leg = {12, 0};
    p.far_leg = {-10, -2};
    const double g = std::sin(2 * PI * phase);
    p.face = talk ? Face::Talk : Face::Ahead;
    p.lean = 4 + 3 * g;
    gun_at(p, aim_grip(p, Aim::Ahead) + Vec{0.0, -2.0 * std::fabs(g)}, 90 - 22 * g);
    return p;
}

Pose flex(double phase, bool owned) {
    // A fist pumped into the air, the other hand on the hip: the last frame
    // holds the fist high (it is also the pose of a jump with the hand).
    Pose p = stance();
    p.gun_on_back = owned;
    const double g = std::min(1.0, phase * 1.4);
    const double pump = phase < 1.0 ? std::fabs(std::sin(3 * PI * phase)) * (phase > 0.3 ? 1.0 : 0.0) : 0.0;
    p.face = g > 0.3 ? Face::Shout : Face::Ahead;
    const Joints j = pose_joints(p);
    p.near_arm = arm_to(p, true, j.near_shoulder + Vec{6.0 - 2.0 * g, 8.0 - 24.0 * g + 5.0 * pump}, +1);
    p.far_arm = g > 0.2 ? arm_to(p, false, p.hip + Vec{-5.0, -1.0}, -1) : Limb{-6, 8};
    p.near_leg = {10, -2};
    p.far_leg = {-8, -2};
    return p;
}

Pose fist_in_palm(double phase, bool owned) {
    // Punches the fist into the open hand, talking.
    Pose p = stance();
    p.gun_on_back = owned;
    const double g = std::sin(2 * PI * phase);
    const double up = (1 - std::cos(2 * PI * phase)) / 2;
    p.face = up > 0.3 ? Face::Talk : Face::Ahead;
    const Joints j = pose_joints(p);
    const Vec palm = j.near_shoulder + Vec{8.0, 7.0 - 2.0 * up};
    p.far_arm = arm_to(p, false, palm + Vec{1.0, 0.5}, -1);
    p.far_grip = Grip::Open;
    p.far_arm_front = true;
    p.near_arm = arm_to(p, true, palm + Vec{-2.0 - 3.0 * std::max(0.0, g), -1.0}, -1);
    if (up < 0.05) {
        p.near_arm = {4, 14};
        p.far_arm = {-6, 8};
        p.far_arm_front = false;
        p.far_grip = Grip::Fist;
    }
    return p;
}

Pose hands_on_hips(double phase) {
    // Hands on the hips tapping a foot, then a wagging finger while talking.
    Pose p = stance();
    const double g = std::sin(2 * PI * phase);
    p.face = std::fabs(g) > 0.4 ? Face::Talk : Face::Ahead;
    p.near_arm = arm_to(p, true, p.hip + Vec{4.0, -1.5}, +1);
    if (g < -0.1) {
        const Joints j = pose_joints(p);
        p.near_arm = arm_to(p, true, j.near_shoulder + Vec{7.0 - 6.0 * g, 4.0 + 3.0 * g}, -1);
        p.near_grip = Grip::Open;
    }
    p.far_arm = arm_to(p, false, p.hip + Vec{-5.0, -1.0}, -1);
    p.near_leg = leg_to(p, true, Vec{p.hip.x + 6.0, GROUND - 2.5 * std::max(0.0, g)});
    p.near_toe = 90 + 25 * std::max(0.0, g);
    p.far_leg = {-6, -1};
    return p;
}

// Drawing and stowing the X-gun: 0 ready, 4 slung on the back.
Bitmap draw_stow(int step) {
    Pose p = stance();
    p.near_leg = {12, 0};
    p.far_leg = {-10, -2};
    const int w = step <= 2 ? GUN_W : HAND_W;
    const Joints j = pose_joints(p);
    switch (step) {
        case 0: gun_at(p, aim_grip(p, Aim::Ahead), 90); break;
        case 1: gun_at(p, p.hip + Vec{5.0, -3.0}, 140); break;
        case 2:
            p.prop = Prop::XGun;
            p.prop_angle = 195;
            p.near_arm = arm_to(p, true, j.near_shoulder + Vec{3.0, -1.0}, +1);
            p.far_arm = arm_to(p, false, j.far_shoulder + Vec{2.0, 5.0}, -1);
            break;
        case 3:
            p.gun_on_back = true;
            p.near_arm = arm_to(p, true, j.near_shoulder + Vec{-3.0, -6.0}, +1);
            p.near_grip = Grip::Open;
            break;
        default:
            p.gun_on_back = true;
            p.near_arm = {10, 30};
            break;
    }
    return hero_picture(w, HEIGHT, p);
}

// Hanging under the open canopy, 34 pixels higher than the body is drawn.
Bitmap parachute() {
    constexpr int RISE = CHUTE_H - HEIGHT;
    Bitmap b = new_bitmap(HAND_W, CHUTE_H, 0);
    Pose p = stance();
    p.grounded = false;
    p.hip.y += RISE;
    p.near_leg = {8, -4};
    p.far_leg = {-4, -10};
    p.near_toe = 115;
    p.far_toe = 105;
    p.face = Face::Up;
    const Joints j0 = pose_joints(p);
    p.near_arm = arm_to(p, true, j0.near_shoulder + Vec{4.0, -13.0}, +1);
    p.far_arm = arm_to(p, false, j0.far_shoulder + Vec{-4.0, -12.5}, -1);
    // Canopy: a striped dome over the hero, cords down to the hands.
    Bitmap canopy = new_bitmap(HAND_W, CHUTE_H, 0);
    const int cx = 20, top = 3, bottom = 24, rx = 21;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < HAND_W; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (bottom + 0.5 - (y + 0.5)) / (bottom - top + 1.0);
            if (u * u + v * v > 1.0) continue;
            const double scallop = y > bottom - 3 ? std::fabs(std::sin((x + 0.5 - cx) * PI / 7.0)) : 1.0;
            if (y == bottom && scallop < 0.5) continue;
            const int stripe = static_cast<int>(std::floor((u + 1.0) * 3.5)) % 2;
            const Ramp r = stripe ? ramp::ORANGE : ramp::CLOUD;
            const double light = 0.55 + 0.45 * (-u * 0.6 + v * 0.8);
            const int level = light > 0.85 ? r.count - 1 : light > 0.5 ? r.count * 2 / 3 : r.count / 3;
            putpixel(canopy.get(), x, y, shade(r, level));
        }
    outline(canopy.get(), OUTLINE);
    paste(b.get(), canopy.get(), 0, 0);
    const Joints j = paint_hero(b.get(), p);
    const int cord = shade(ramp::CLOUD, 0);
    for (int side = 0; side < 2; ++side) {
        const Vec hand = side ? j.far_hand : j.near_hand;
        for (int edge : {side ? 2 : 26, side ? 12 : 38}) {
            line(b.get(), edge, bottom + 1, static_cast<int>(hand.x), static_cast<int>(hand.y) - 2, cord);
        }
    }
    // The hands go over the cords again.
    paint_hero(b.get(), p);
    return b;
}

// Bound hand and foot (the start of stage 8C), and the overlay that closes
// the eyes when the held hero drowns.
Pose bound() {
    Pose p = stance();
    p.near_leg = {2, 0};
    p.far_leg = {-2, 0};
    p.near_arm = {4, 6};
    p.far_arm = {-4, 4};
    p.face = Face::Hurt;
    p.lean = -3;
    return p;
}

Bitmap held_picture() {
    Bitmap b = hero_picture(HAND_W, HEIGHT, bound());
    // Turns of rope round the chest, the arms and the legs.
    const int rope = shade(ramp::SAND, 5), rope_dark = shade(ramp::SAND, 2);
    for (int y : {29, 33, 37, 50, 54}) {
        for (int x = 0; x < HAND_W; ++x) {
            if (b->line[y][x] == 0 || b->line[y][x] == OUTLINE) continue;
            b->line[y][x] = static_cast<unsigned char>((x + y) % 3 == 0 ? rope_dark : rope);
            if (b->line[y + 1][x] != 0 && b->line[y + 1][x] != OUTLINE)
                b->line[y + 1][x] = static_cast<unsigned char>(rope_dark);
        }
    }
    return b;
}

Bitmap held_overlay() {
    Pose p = bound();
    p.face = Face::Dead;
    Bitmap full = hero_picture(HAND_W, HEIGHT, p);
    Bitmap b = new_bitmap(HAND_W, HEIGHT, 0);
    // Only the head changes; bubbles rise from the mouth.
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < HAND_W; ++x) b->line[y][x] = full->line[y][x];
    const int bubble = shade(ramp::ICE, 4), glint = colour::WHITE;
    for (auto [x, y, r] : {std::array<int, 3>{28, 15, 2}, {31, 9, 1}, {27, 4, 1}}) {
        circle(b.get(), x, y, r, bubble);
        putpixel(b.get(), x - r / 2, y - r / 2, glint);
    }
    return b;
}

Pose falling(Kit kit) {
    Pose p = stance();
    air_legs(p, false);
    p.face = Face::Shout;
    if (kit == Kit::Gun) {
        gun_at(p, aim_grip(p, Aim::Ahead) + Vec{0.0, -1.0}, 80);
    } else {
        p.gun_on_back = kit == Kit::Owned;
        p.near_arm = {140, 165};
        p.far_arm = {-135, -160};
        p.near_grip = Grip::Open;
        p.far_grip = Grip::Open;
    }
    return p;
}

Pose rising(Kit kit) {
    Pose p = stance();
    air_legs(p, true);
    if (kit == Kit::Gun) {
        gun_at(p, aim_grip(p, Aim::Ahead), 95);
    } else {
        p.gun_on_back = kit == Kit::Owned;
        const Joints j = pose_joints(p);
        p.near_arm = arm_to(p, true, j.near_shoulder + Vec{4.0, -14.0}, +1);
        p.far_arm = {-30, 20};
    }
    return p;
}

Bitmap rocket_fire(int f) {
    Pose p = stance();
    p.near_leg = {18, 0};
    p.far_leg = {-16, -4};
    p.lean = f == 0 ? -4 : -1;
    hold(p, Kit::Rockets, 0);
    Bitmap b = new_bitmap(GUN_W, HEIGHT, 0);
    const Joints j = paint_hero(b.get(), p);
    paint_flash(b.get(), j.muzzle + Vec{f == 0 ? 3.0 : 2.0, 0.0}, 90, f == 0 ? 8 : 5);
    // Back-blast out of the rear of the tube.
    const Vec rear = j.muzzle + Vec{-27.0, 0.0};
    paint_flash(b.get(), rear, -90, f == 0 ? 6 : 4);
    return b;
}

}  // namespace

void add_hero_foot_art(GfxTable& t) {
    put_walk(t, GFX_HERO_WALK_XGUN_OWNED, 7, Kit::Owned, HAND_W);
    t.put(GFX_HERO_PLANT_XGUN_OWNED, kneel_picture(0, true));
    t.put(GFX_HERO_PLANT_XGUN_OWNED + 1, kneel_picture(1, true));
    t.put(GFX_HERO_PLANT, kneel_picture(0, false));
    t.put(GFX_HERO_PLANT + 1, kneel_picture(1, false));
    t.put(GFX_HERO_HELD, held_picture());
    t.put(GFX_HERO_HELD_HURT, held_overlay());
    for (int k = 0; k < 5; ++k) {
        t.put(GFX_HERO_CROUCH_ARMED + k, hero_picture(HAND_W, HEIGHT, crawl(k, true)));
        t.put(GFX_HERO_CROUCH + k, hero_picture(HAND_W, HEIGHT, crawl(k, false)));
    }
    t.put(GFX_HERO_DEAD, hero_picture(HAND_W, HEIGHT, dead_body()));
    // 72 is never shown (the count starts at 73); it holds the first frame.
    for (int d = 0; d < 8; ++d) t.put(GFX_HERO_DYING + d, hero_picture(HAND_W, HEIGHT, dying(d)));
    t.put(GFX_HERO_DYING - 1, hero_picture(HAND_W, HEIGHT, dying(0)));
    put_walk(t, GFX_HERO_WALK_XGUN, 7, Kit::Gun, GUN_W);
    t.put(GFX_HERO_XGUN_FALLING, hero_picture(GUN_W, HEIGHT, falling(Kit::Gun)));
    t.put(GFX_HERO_XGUN_RISING, hero_picture(GUN_W, HEIGHT, rising(Kit::Gun)));
    for (int i = 0; i <= 8; ++i)
        t.put(GFX_HERO_XGUN_GESTURE_LATE + i, hero_picture(GUN_W, HEIGHT, gun_show_off(i / 8.0, i % 2 == 1)));
    for (int k = 0; k < 6; ++k) {
        t.put(GFX_HERO_SEARCH_XGUN_OWNED + k, hero_picture(HAND_W, HEIGHT, search(k, true)));
        t.put(GFX_HERO_SEARCH + k, hero_picture(HAND_W, HEIGHT, search(k, false)));
    }
    for (int i = 0; i <= 8; ++i)
        t.put(GFX_HERO_XGUN_GESTURE + i, hero_picture(GUN_W, HEIGHT, gun_check(i / 8.0, i % 2 == 1)));
    put_walk(t, GFX_HERO_WALK, 7, Kit::Bare, HAND_W);
    t.put(GFX_HERO_FALLING, hero_picture(HAND_W, HEIGHT, falling(Kit::Bare)));
    t.put(GFX_HERO_HAND_FALLING, hero_picture(HAND_W, HEIGHT, falling(Kit::Owned)));
    for (int i = 0; i < 8; ++i) t.put(GFX_HERO_HAND_GESTURE_LATE + i, hero_picture(HAND_W, HEIGHT, flex(i / 7.0, true)));
    for (int i = 0; i < 9; ++i) t.put(GFX_HERO_HAND_GESTURE + i, hero_picture(HAND_W, HEIGHT, fist_in_palm(i / 9.0, true)));
    t.put(GFX_HERO_RISING, hero_picture(HAND_W, HEIGHT, rising(Kit::Bare)));
    for (int i = 0; i < 9; ++i) t.put(GFX_HERO_GESTURE + i, hero_picture(HAND_W, HEIGHT, hands_on_hips(i / 9.0)));
    t.put(GFX_HERO_HURT_HAND, hero_picture(HAND_W, HEIGHT, hit(Kit::Owned)));
    t.put(GFX_HERO_HURT_ARMED, hero_picture(GUN_W, HEIGHT, hit(Kit::Gun)));
    t.put(GFX_HERO_HURT, hero_picture(HAND_W, HEIGHT, hit(Kit::Bare)));
    for (int s = 0; s < 5; ++s) t.put(GFX_HERO_WEAPON_SWAP + s, draw_stow(s));
    t.put(GFX_HERO_PARACHUTE, parachute());
    for (int k = 0; k < 4; ++k) {
        t.put(GFX_HERO_PUNCH_XGUN_OWNED + k, hero_picture(HAND_W, HEIGHT, punch(k, true)));
        t.put(GFX_HERO_PUNCH + k, hero_picture(HAND_W, HEIGHT, punch(k, false)));
    }
    put_walk(t, GFX_HERO_WALK_ROCKETS, 5, Kit::Rockets, GUN_W);
    t.put(GFX_HERO_ROCKETS_FIRE, rocket_fire(0));
    t.put(GFX_HERO_ROCKETS_FIRE + 1, rocket_fire(1));
    t.put(GFX_HERO_XGUN_FIRE, with_flash(aiming(Aim::Ahead, false, 1.0), GUN_W, 6));
    t.put(GFX_HERO_XGUN_FIRE + 1, with_flash(aiming(Aim::Ahead, false, 0.0), GUN_W, 5));
    t.put(GFX_HERO_FLASH_DIAG, aim_picture(Aim::Diagonal, false, true));
    t.put(GFX_HERO_FLASH_DOWN, aim_picture(Aim::Down, false, true));
    t.put(GFX_HERO_AIM_DIAG, aim_picture(Aim::Diagonal, false, false));
    t.put(GFX_HERO_AIM_DOWN, aim_picture(Aim::Down, false, false));
    t.put(GFX_HERO_XGUN_FIRE_RISING, with_flash(aiming(Aim::Ahead, true, 1.0), GUN_W, 6));
    t.put(GFX_HERO_XGUN_FIRE_RISING + 1, with_flash(aiming(Aim::Ahead, true, 0.0), GUN_W, 5));
    t.put(GFX_HERO_FLASH_DIAG_RISING, aim_picture(Aim::Diagonal, true, true));
    t.put(GFX_HERO_FLASH_DOWN_RISING, aim_picture(Aim::Down, true, true));
    t.put(GFX_HERO_AIM_DIAG_RISING, aim_picture(Aim::Diagonal, true, false));
    t.put(GFX_HERO_AIM_DOWN_RISING, aim_picture(Aim::Down, true, false));
    t.put(GFX_HERO_AIM_UP, aim_picture(Aim::Up, false, false));
    t.put(GFX_HERO_FLASH_UP, aim_picture(Aim::Up, false, true));
    for (int k = 0; k < 4; ++k) {
        t.put(GFX_HERO_SWIM_ARMED + k, hero_picture(HAND_W, HEIGHT, swim(k, true)));
        t.put(GFX_HERO_SWIM + k, hero_picture(HAND_W, HEIGHT, swim(k, false)));
    }
}

}  // namespace datagen
