// The armed and unarmed humans of the city: soldiers (502-517), police
// (291-306), custodians in black suits with the gun drawn (311-328),
// scientists in lab coats (475-486), the two kinds of civilian (262-277) and
// the burning figure that stands in for any of the first four while it burns
// (445-449).
//
// They are small: the game draws them at (-8, +3) (civilians at (-8, +7))
// from a 20 x 20 record box, so a figure is 19 (15) pixels from head to
// sole. All are stored facing left; the rig draws them facing right and the
// picture is mirrored at the end.
#include <array>
#include <cmath>
#include <string_view>

#include "datagen/core/draw.h"
#include "datagen/gfx/figure_rig.h"
#include "datagen/gfx/npc_art.h"

namespace datagen {
namespace {

using namespace rig;
using namespace npc;

constexpr int W = 21;
constexpr int TALL_H = 19, SHORT_H = 15;

// A drawn pistol is held out at arm's length, ready to fire, where a
// holstered one hangs low at the side.
enum class Item { NONE, RIFLE, PISTOL, DRAWN_PISTOL, CLIPBOARD, HANDBAG };
enum class Eyes { OPEN, SHUT, DEAD };

// A 5 x 5 head facing right. Keys: k skin, K shaded skin, e eye, h hair,
// H dark hair, c hat, C hat shade, v peak or visor, g glasses, m mouth.
using HeadArt = std::array<std::string_view, 5>;

struct Costume {
    HeadArt head;
    int skin, skin_shade, hair, hair_shade, hat, hat_shade, visor, glasses;
    int shirt, shirt_shade, sleeve_front;  // torso and the two arms
    int trousers, trousers_shade, shoes;
    int belt;                              // -1: none
    int chest_mark;                        // badge or tie; -1: none
    int collar;                            // shirt front under a jacket; -1: none
    int coat;                              // lab coat tails over the thighs; -1: none
    int skirt;                             // a dress over the hips; -1: none
    Item item;
    Build build;
    int height;
};

// The hip in the right-facing drawing. The spot that lands in the same place
// in both facings is only two pixels from the back edge, too close for the
// back and the trailing leg, so the body stands three pixels ahead of it and
// steps six pixels when it turns.
constexpr double HIP_X = (W - 1 - turn_axis(SOLDIER_PLACE, W)) + 3.0;

const Build TALL_BUILD{4.5, 0.5, 4.0, 3.5, 3.0, 2.5, 1.0};
const Build SHORT_BUILD{3.5, 0.5, 2.5, 2.5, 2.5, 2.0, 1.0};

struct Look {
    Eyes eyes = Eyes::OPEN;
    bool mouth = false;   // open, talking or crying out
    bool flash = false;   // muzzle flash on the weapon
    double aim = 90;      // direction of a held weapon
    bool held = true;     // the item is in the hand (false: dropped)
};

int head_colour(const Costume& c, char key, const Look& look) {
    switch (key) {
        case 'k': return c.skin;
        case 'K': return c.skin_shade;
        case 'e': return look.eyes == Eyes::OPEN ? colour::NEAR_BLACK : c.skin_shade;
        case 'h': return c.hair;
        case 'H': return c.hair_shade;
        case 'c': return c.hat;
        case 'C': return c.hat_shade;
        case 'v': return c.visor;
        case 'g': return c.glasses;
        case 'm': return look.mouth ? colour::NEAR_BLACK : c.skin;
        default: return -1;
    }
}

// The head stamp, its chin row resting on the neck point.
void draw_head(BITMAP* b, const Costume& c, Vec neck, const Look& look) {
    const int x0 = static_cast<int>(std::floor(neck.x)) - 2;
    const int rows = static_cast<int>(c.head.size());
    const int y0 = static_cast<int>(std::floor(neck.y)) - rows + 1;
    int y = y0;
    for (std::string_view row : c.head) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int col = head_colour(c, row[i], look);
            if (col >= 0) putpixel(b, x0 + static_cast<int>(i), y, col);
        }
        ++y;
    }
    if (look.eyes == Eyes::DEAD) putpixel(b, x0 + 3, y0 + 2, c.skin_shade);
}

void draw_leg(BITMAP* b, const Costume& c, Vec hip, Vec knee, Vec ankle, int cloth) {
    capsule(b, hip, knee, 2.0, cloth);
    capsule(b, knee, ankle, 2.0, cloth);
    // The shoe points forward from the ankle.
    capsule(b, ankle + Vec{0.0, 0.3}, ankle + Vec{1.6, 0.3}, 1.4, c.shoes);
}

void draw_arm(BITMAP* b, Vec shoulder, Vec elbow, Vec hand, int sleeve, int skin) {
    capsule(b, shoulder, elbow, 1.8, sleeve);
    capsule(b, elbow, hand, 1.6, sleeve);
    dot(b, hand, skin);
}

// The weapon or thing in the front hand.
void draw_item(BITMAP* b, const Costume& c, const Joints& j, const Look& look) {
    if (!look.held) return;
    const Vec h = j.hand_front;
    const int dark = shade(ramp::GREY, 3), light = shade(ramp::GREY, 7);
    switch (c.item) {
        case Item::RIFLE: {
            const Vec tip = h + along(4.5, look.aim), butt = h + along(-3.5, look.aim);
            capsule(b, butt, tip, 1.2, dark);
            dot(b, h + along(1.5, look.aim) + Vec{0.0, -0.6}, light);
            dot(b, butt + along(0.5, look.aim) + Vec{0.0, 0.8}, shade(ramp::BROWN, 3));
            if (look.flash) {
                const Vec f = tip + along(1.5, look.aim);
                dot(b, f, colour::BULLET);
                dot(b, f + along(1.0, look.aim), shade(ramp::AMBER, 0));
                dot(b, f + along(1.0, look.aim + 90), shade(ramp::AMBER, 1));
                dot(b, f + along(1.0, look.aim - 90), shade(ramp::AMBER, 1));
            }
            break;
        }
        case Item::PISTOL: {
            const Vec tip = h + along(2.2, look.aim);
            capsule(b, h, tip, 1.1, dark);
            dot(b, h + Vec{0.0, 1.0}, dark);
            if (look.flash) {
                const Vec f = tip + along(1.3, look.aim);
                dot(b, f, colour::BULLET);
                dot(b, f + along(1.0, look.aim), shade(ramp::AMBER, 0));
                dot(b, f + along(1.0, look.aim + 90), shade(ramp::AMBER, 1));
            }
            break;
        }
        case Item::DRAWN_PISTOL: {
            // Bright steel over the dark suit, so the gun reads at a glance.
            const int steel = shade(ramp::GREY, 10), shine = shade(ramp::GREY, 13);
            const Vec tip = h + along(3.2, look.aim);
            capsule(b, h, tip, 1.2, steel);
            dot(b, h + along(1.6, look.aim) + Vec{0.0, -0.8}, shine);
            dot(b, h + Vec{0.0, 1.0}, steel);
            if (look.flash) {
                const Vec f = tip + along(1.5, look.aim);
                dot(b, f, colour::WHITE);
                dot(b, f + along(1.0, look.aim), colour::BULLET);
                dot(b, f + along(2.0, look.aim), shade(ramp::AMBER, 0));
                dot(b, f + along(1.0, look.aim + 90), shade(ramp::AMBER, 0));
                dot(b, f + along(1.0, look.aim - 90), shade(ramp::AMBER, 0));
                dot(b, f + along(1.4, look.aim + 45), shade(ramp::AMBER, 1));
                dot(b, f + along(1.4, look.aim - 45), shade(ramp::AMBER, 1));
            }
            break;
        }
        case Item::CLIPBOARD:
            rectfill(b, static_cast<int>(h.x), static_cast<int>(h.y) - 1, static_cast<int>(h.x) + 1,
                     static_cast<int>(h.y) + 1, shade(ramp::BROWN, 4));
            putpixel(b, static_cast<int>(h.x) + 1, static_cast<int>(h.y) - 1, colour::WHITE);
            break;
        case Item::HANDBAG:
        case Item::NONE: break;
    }
}

Bitmap draw_figure(const Costume& c, const Pose& pose, const Look& look) {
    // Drawn on a roomy canvas so that any pose fits before it is cropped or
    // turned; the hip sits at HIP_X + 8 and the sole on row height + 7.
    Bitmap canvas = new_bitmap(W + 16, c.height + 16);
    BITMAP* b = canvas.get();
    const Joints j = stand(c.build, pose, HIP_X + 8, c.height + 7);
    // Back arm and leg first, in the shaded colours.
    draw_arm(b, j.shoulder, j.elbow_back, j.hand_back, c.shirt_shade, c.skin_shade);
    if (c.item == Item::HANDBAG) {
        const Vec h = j.hand_back;
        rectfill(b, static_cast<int>(h.x) - 1, static_cast<int>(h.y) + 1, static_cast<int>(h.x) + 1,
                 static_cast<int>(h.y) + 2, shade(ramp::BROWN, 3));
    }
    draw_leg(b, c, j.hip, j.knee_back, j.ankle_back, c.trousers_shade);
    // The torso: a box from shoulders to hips, leaning with the pose.
    const Vec up = along(1.0, 180.0 - pose.lean), fwd = along(1.0, 90.0 - pose.lean);
    const Vec top = j.shoulder + up * 0.5, bottom = j.hip + up * -0.5;
    const double half = c.build.torso < 4.0 ? 1.6 : 2.0;
    fill_poly(b, {top + fwd * -half, top + fwd * half, bottom + fwd * half, bottom + fwd * -half}, c.shirt);
    // Light falls from the front: a lit column down the chest, the back in shade.
    capsule(b, top + fwd * (half - 0.5) + up * -0.5, bottom + fwd * (half - 0.5) + up * 1.0, 1.0, c.sleeve_front);
    capsule(b, top + fwd * (0.5 - half) + up * -0.5, bottom + fwd * (0.5 - half) + up * 0.5, 1.0, c.shirt_shade);
    draw_leg(b, c, j.hip, j.knee_front, j.ankle_front, c.trousers);
    // A dress falls over both legs.
    if (c.skirt >= 0) {
        const Vec hem = j.hip + up * -3.5;
        fill_poly(b, {j.hip + up * 1.0 + fwd * -1.8, j.hip + up * 1.0 + fwd * 1.8, hem + fwd * 3.2, hem + fwd * -3.2},
                  c.skirt);
    }
    if (c.coat >= 0) {
        // Coat tails: from the hip down over the top of the thighs.
        const Vec hem = j.hip + up * -3.5;
        fill_poly(b, {j.hip + up * 1.0 + fwd * -2.0, j.hip + up * 1.0 + fwd * 2.0, hem + fwd * 2.2, hem + fwd * -2.6},
                  c.coat);
    }
    if (c.belt >= 0) capsule(b, bottom + fwd * -half + up * 0.5, bottom + fwd * half + up * 0.5, 1.0, c.belt);
    if (c.collar >= 0) {
        dot(b, top + fwd * (half - 0.5) + up * -0.5, c.collar);
        dot(b, top + fwd * (half - 1.5) + up * -0.5, c.collar);
        dot(b, top + fwd * (half - 0.5) + up * -1.5, c.collar);
    }
    if (c.chest_mark >= 0) dot(b, top + fwd * (half - 1.0) + up * -1.5, c.chest_mark);
    if (c.collar >= 0 && c.chest_mark >= 0) dot(b, top + fwd * (half - 1.0) + up * -2.5, c.chest_mark);
    draw_head(b, c, j.neck, look);
    draw_arm(b, j.shoulder, j.elbow_front, j.hand_front, c.sleeve_front, c.skin);
    draw_item(b, c, j, look);
    outline(b, colour::NEAR_BLACK);
    rim_light(b, colour::NEAR_BLACK, 2);
    return canvas;
}

// Crops the roomy drawing back to the sprite: the sole row of the drawing
// lands on the sprite's last row and the hip at HIP_X.
Bitmap crop(const BITMAP* drawing, int height) {
    Bitmap out = new_bitmap(W, height);
    blit(const_cast<BITMAP*>(drawing), out.get(), 8, 8, 0, 0, W, height);
    outline_at_border(out.get(), colour::NEAR_BLACK);
    return out;
}

// --- Poses (facing right) ---------------------------------------------------

Pose standing() {
    Pose p;
    p.thigh_front = 4;
    p.shin_front = 2;
    p.thigh_back = -4;
    p.shin_back = -2;
    p.arm_front = 6;
    p.fore_front = 12;
    p.arm_back = -6;
    p.fore_back = 0;
    return p;
}

// One frame of a walk of n frames; frame 0 has the legs passing each other,
// so it doubles as the standing picture, and the widest stride is a third
// of the way through.
Pose walking(int frame, int n) {
    constexpr double PI = 3.14159265358979323846;
    const double a = 2.0 * PI * frame / n;
    const double s = std::sin(a);
    Pose p;
    p.lean = 4;
    p.thigh_front = 30 * s;
    p.thigh_back = -30 * s;
    // The knee of the leg swinging forward bends; the standing leg is straight.
    const double bend_front = 30 * std::fmax(0.0, std::cos(a));
    const double bend_back = 30 * std::fmax(0.0, -std::cos(a));
    p.shin_front = p.thigh_front - bend_front;
    p.shin_back = p.thigh_back - bend_back;
    p.arm_front = -26 * s;
    p.fore_front = p.arm_front + 20;
    p.arm_back = 26 * s;
    p.fore_back = p.arm_back + 20;
    return p;
}

// Arms holding the item for a walk frame: a rifle at port, a pistol low.
Pose carrying(Pose p, Item item) {
    if (item == Item::RIFLE) {
        p.arm_front = 35;
        p.fore_front = 120;
        p.arm_back = 10;
        p.fore_back = 95;
    } else if (item == Item::PISTOL) {
        p.arm_front = 14;
        p.fore_front = 40;
    } else if (item == Item::DRAWN_PISTOL) {
        p.arm_front = 72;
        p.fore_front = 88;
    } else if (item == Item::CLIPBOARD) {
        p.arm_front = 20;
        p.fore_front = 100;
    }
    return p;
}

Pose aiming(Item item, double recoil) {
    Pose p = standing();
    p.thigh_front = 14;
    p.shin_front = 6;
    p.thigh_back = -12;
    p.shin_back = -8;
    p.lean = -recoil;
    p.arm_front = 80 - recoil * 2;
    p.fore_front = 90 - recoil * 2;
    if (item == Item::RIFLE) {
        p.arm_back = 40;
        p.fore_back = 100;
    } else {
        p.arm_back = -10;
        p.fore_back = 10;
    }
    return p;
}

// Struck: thrown back with the arms flung.
Pose recoiling() {
    Pose p;
    p.lean = -18;
    p.thigh_front = 30;
    p.shin_front = 10;
    p.thigh_back = -6;
    p.shin_back = -10;
    p.arm_front = 150;
    p.fore_front = 170;
    p.arm_back = -120;
    p.fore_back = -150;
    return p;
}

// Doubled up over a blow.
Pose doubled() {
    Pose p;
    p.lean = 30;
    p.thigh_front = 18;
    p.shin_front = -6;
    p.thigh_back = -6;
    p.shin_back = -12;
    p.arm_front = 50;
    p.fore_front = -10;
    p.arm_back = 30;
    p.fore_back = -20;
    return p;
}

// Sagging at the knees, arms limp: the moment before the fall.
Pose buckling() {
    Pose p;
    p.lean = -10;
    p.thigh_front = 60;
    p.shin_front = -10;
    p.thigh_back = 30;
    p.shin_back = -30;
    p.arm_front = -20;
    p.fore_front = -10;
    p.arm_back = -30;
    p.fore_back = -20;
    return p;
}

// Stretched out, later turned a quarter to lie on the back.
Pose limp() {
    Pose p;
    p.thigh_front = 6;
    p.shin_front = 10;
    p.thigh_back = -4;
    p.shin_back = 0;
    p.arm_front = -8;
    p.fore_front = -30;
    p.arm_back = 10;
    p.fore_back = 20;
    return p;
}

// Lying on the back while held up overhead: drawn upright with the limbs
// drooping backwards (which is down once the figure is turned to lie), the
// droop and the arms swinging with the shake `sway` (-1..1).
Pose drooping(double sway) {
    Pose p;
    p.thigh_front = -8 + 6 * sway;
    p.shin_front = -30 + 10 * sway;
    p.thigh_back = -14 + 6 * sway;
    p.shin_back = -40 + 10 * sway;
    p.arm_front = -50 + 25 * sway;
    p.fore_front = -70 + 30 * sway;
    p.arm_back = -60 + 25 * sway;
    p.fore_back = -85 + 30 * sway;
    return p;
}

// --- Turning poses into sprites ----------------------------------------------

// The figure upright, cropped into the sprite and mirrored to face left.
Bitmap upright(const Costume& c, const Pose& p, const Look& look = {}) {
    const Bitmap d = draw_figure(c, p, look);
    return mirrored(crop(d.get(), c.height).get());
}

// The figure turned by `degrees` and put back on the floor, its body over
// `cx` (in the right-facing drawing), then mirrored.
Bitmap tilted(const Costume& c, const Pose& p, double degrees, int cx, int lift, const Look& look = {}) {
    const Bitmap d = draw_figure(c, p, look);
    const Bitmap r = rotated(d.get(), degrees);
    Bitmap out = new_bitmap(W, c.height);
    paste_on_floor(out.get(), r.get(), cx, c.height - 1 - lift);
    return mirrored(out.get());
}

Bitmap dead_body(const Costume& c) {
    Look l;
    l.eyes = Eyes::DEAD;
    l.held = false;
    return tilted(c, limp(), -90, W / 2, 0, l);
}

Bitmap held_up(const Costume& c, double sway) {
    Look l;
    l.eyes = Eyes::SHUT;
    l.mouth = true;
    l.held = false;
    // Lying across the top of its box, where the searcher's hands hold it
    // above its head; the shake moves it a pixel from frame to frame.
    const Bitmap d = draw_figure(c, drooping(sway), l);
    const Bitmap r = rotated(d.get(), -90);
    Bitmap out = new_bitmap(W, c.height);
    const Box box = opaque_box(r.get());
    draw_sprite(out.get(), r.get(), W / 2 - box.x - box.w / 2 + static_cast<int>(sway), 1 - box.y + (sway > 0.5));
    return mirrored(out.get());
}

// --- The people ----------------------------------------------------------------

// Each costume is lit well above the dark outline, with one bright mark
// (webbing, a badge, a tie, a coat), so that the small figures read against
// dark and light scenery alike.
Costume soldier() {
    return {{".ccc.", "ccccC", "vkkek", ".kkkk", ".Kkk."},
            shade(ramp::SKIN, 5), shade(ramp::SKIN, 3), shade(ramp::BROWN, 2), shade(ramp::BROWN, 1),
            shade(ramp::OLIVE, 6), shade(ramp::OLIVE, 4), shade(ramp::OLIVE, 3), -1,
            shade(ramp::OLIVE, 6), shade(ramp::OLIVE, 4), shade(ramp::OLIVE, 7),
            shade(ramp::OLIVE, 4), shade(ramp::OLIVE, 2), shade(ramp::BROWN, 1),
            shade(ramp::SAND, 6), shade(ramp::RED, 9), -1, -1, -1, Item::RIFLE, TALL_BUILD, TALL_H};
}

Costume police() {
    return {{".ccc.", "ccccv", "hkkek", ".kkkk", "..Kk."},
            shade(ramp::SKIN, 5), shade(ramp::SKIN, 3), shade(ramp::BROWN, 3), shade(ramp::BROWN, 2),
            shade(ramp::BLUE, 2), shade(ramp::BLUE, 1), shade(ramp::GREY, 2), -1,
            shade(ramp::BLUE, 4), shade(ramp::BLUE, 2), shade(ramp::BLUE, 5),
            shade(ramp::BLUE, 2), shade(ramp::BLUE, 1), shade(ramp::GREY, 2),
            shade(ramp::GREY, 13), shade(ramp::YELLOW, 12), -1, -1, -1, Item::PISTOL, TALL_BUILD, TALL_H};
}

// The custodian is the one armed foe among the lab's cadets: a black suit
// (no blue, which is the cadets'), dark glasses over a pale face, the white
// shirt and red tie, and the gun always drawn and held out.
Costume custodian() {
    return {{".hhh.", "hhhhk", "hkggg", ".kkkk", "..Kk."},
            shade(ramp::SKIN, 6), shade(ramp::SKIN, 4), shade(ramp::GREY, 1), shade(ramp::GREY, 0),
            -1, -1, -1, colour::NEAR_BLACK,
            shade(ramp::GREY, 6), shade(ramp::GREY, 4), shade(ramp::GREY, 8),
            shade(ramp::GREY, 4), shade(ramp::GREY, 3), colour::NEAR_BLACK,
            -1, shade(ramp::RED, 9), colour::WHITE, -1, -1, Item::DRAWN_PISTOL, TALL_BUILD, TALL_H};
}

Costume scientist() {
    return {{".hkk.", "hkkkk", "hkgeg", ".kkkk", "..Kk."},
            shade(ramp::SKIN, 5), shade(ramp::SKIN, 3), shade(ramp::GREY, 11), shade(ramp::GREY, 8),
            -1, -1, -1, shade(ramp::ICE, 2),
            shade(ramp::FROST, 5), shade(ramp::FROST, 2), shade(ramp::FROST, 5),
            shade(ramp::BROWN, 3), shade(ramp::BROWN, 1), shade(ramp::GREY, 2),
            -1, -1, shade(ramp::TEAL, 5), shade(ramp::FROST, 4), -1, Item::CLIPBOARD, TALL_BUILD, TALL_H};
}

Costume civilian() {
    return {{".hhh.", "hhhhk", "hkkek", ".kkkk", "..Kk."},
            shade(ramp::SKIN, 5), shade(ramp::SKIN, 3), shade(ramp::BROWN, 4), shade(ramp::BROWN, 2),
            -1, -1, -1, -1,
            shade(ramp::RED, 7), shade(ramp::RED, 4), shade(ramp::RED, 9),
            shade(ramp::SKY, 9), shade(ramp::SKY, 6), shade(ramp::GREY, 13),
            -1, -1, -1, -1, -1, Item::NONE, SHORT_BUILD, SHORT_H};
}

Costume civilian_2() {
    return {{".hhh.", "hhhhk", "hhkek", "hhkkk", "h.Kk."},
            shade(ramp::SKIN, 5), shade(ramp::SKIN, 3), shade(ramp::YELLOW, 9), shade(ramp::YELLOW, 6),
            -1, -1, -1, -1,
            shade(ramp::PURPLE, 6), shade(ramp::PURPLE, 4), shade(ramp::PURPLE, 7),
            shade(ramp::SKIN, 5), shade(ramp::SKIN, 3), shade(ramp::PURPLE, 2),
            -1, -1, -1, -1, shade(ramp::PURPLE, 5), Item::HANDBAG, SHORT_BUILD, SHORT_H};
}

// Walk frames carrying the item; frame 0 is also the standing picture.
void put_walk(GfxTable& t, int first, int n, const Costume& c) {
    Look l;
    l.aim = c.item == Item::RIFLE ? 140 : c.item == Item::PISTOL ? 30 : 90;
    for (int f = 0; f < n; ++f) put_sprite(t, first + f, upright(c, carrying(walking(f, n), c.item), l));
}

void put_lift(GfxTable& t, int first, const Costume& c) {
    put_sprite(t, first, held_up(c, -1.0));
    put_sprite(t, first + 1, held_up(c, 0.0));
    put_sprite(t, first + 2, held_up(c, 1.0));
}

Look firing_look(bool flash) {
    Look l;
    l.flash = flash;
    return l;
}

void add_soldiers(GfxTable& t) {
    const Costume c = soldier();
    put_walk(t, GFX_SOLDIER_WALK, 6, c);
    put_sprite(t, GFX_SOLDIER_DEAD, dead_body(c));
    Look pain;
    pain.eyes = Eyes::SHUT;
    pain.mouth = true;
    put_sprite(t, GFX_SOLDIER_SHOT, upright(c, recoiling(), pain));
    put_sprite(t, GFX_SOLDIER_HIT, upright(c, doubled(), pain));
    put_sprite(t, GFX_SOLDIER_HIT + 1, tilted(c, buckling(), -35, 9, 0, pain));
    put_lift(t, GFX_SOLDIER_LIFTED, c);
    put_sprite(t, GFX_SOLDIER_FIRING, upright(c, aiming(c.item, 0), firing_look(false)));
    put_sprite(t, GFX_SOLDIER_FIRING + 1, upright(c, aiming(c.item, 4), firing_look(true)));
}

void add_police(GfxTable& t) {
    const Costume c = police();
    put_walk(t, GFX_POLICE_WALK, 6, c);
    put_sprite(t, GFX_POLICE_DEAD, dead_body(c));
    Look pain;
    pain.eyes = Eyes::SHUT;
    pain.mouth = true;
    put_sprite(t, GFX_POLICE_HURT, upright(c, recoiling(), pain));
    put_sprite(t, GFX_POLICE_DYING, upright(c, doubled(), pain));
    put_sprite(t, GFX_POLICE_DYING + 1, tilted(c, buckling(), -35, 9, 0, pain));
    put_lift(t, GFX_POLICE_LIFTED, c);
    put_sprite(t, GFX_POLICE_FIRING, upright(c, aiming(c.item, 0), firing_look(false)));
    put_sprite(t, GFX_POLICE_FIRING + 1, upright(c, aiming(c.item, 5), firing_look(true)));
}

void add_custodians(GfxTable& t) {
    const Costume c = custodian();
    put_walk(t, GFX_CUSTODIAN_WALK, 6, c);
    put_sprite(t, GFX_CUSTODIAN_DEAD, dead_body(c));
    Look pain;
    pain.eyes = Eyes::SHUT;
    pain.mouth = true;
    put_sprite(t, GFX_CUSTODIAN_HURT, upright(c, recoiling(), pain));
    put_sprite(t, GFX_CUSTODIAN_DYING, upright(c, doubled(), pain));
    put_sprite(t, GFX_CUSTODIAN_DYING + 1, tilted(c, buckling(), -35, 9, 0, pain));
    put_lift(t, GFX_CUSTODIAN_LIFTED, c);
    put_sprite(t, GFX_CUSTODIAN_FIRING, upright(c, aiming(c.item, 0), firing_look(false)));
    put_sprite(t, GFX_CUSTODIAN_FIRING + 1, upright(c, aiming(c.item, 5), firing_look(true)));
    put_sprite(t, GFX_CUSTODIAN_FIRING + 2, upright(c, aiming(c.item, 2), firing_look(false)));
}

void add_scientists(GfxTable& t) {
    const Costume c = scientist();
    put_walk(t, GFX_SCIENTIST_WALK, 3, c);
    // 477 is the last walk frame and, with 478, the talk: a raised hand.
    Pose talk = standing();
    talk.arm_front = 60;
    talk.fore_front = 150;
    Look speaking;
    speaking.mouth = true;
    put_sprite(t, GFX_SCIENTIST_TALK, upright(c, talk, speaking));
    put_sprite(t, GFX_SCIENTIST_DEAD, dead_body(c));
    Look pain;
    pain.eyes = Eyes::SHUT;
    pain.mouth = true;
    put_sprite(t, GFX_SCIENTIST_SHOT, upright(c, recoiling(), pain));
    put_sprite(t, GFX_SCIENTIST_HIT, upright(c, doubled(), pain));
    put_sprite(t, GFX_SCIENTIST_HIT + 1, tilted(c, buckling(), -30, 9, 0, pain));
    put_sprite(t, GFX_SCIENTIST_HIT + 2, tilted(c, buckling(), -60, 10, 0, pain));
    put_lift(t, GFX_SCIENTIST_LIFTED, c);
}

void add_civilians(GfxTable& t) {
    const Costume c = civilian();
    put_walk(t, GFX_CIVILIAN_WALK, 4, c);
    put_sprite(t, GFX_CIVILIAN_DEAD, dead_body(c));
    Look pain;
    pain.eyes = Eyes::SHUT;
    pain.mouth = true;
    put_sprite(t, GFX_CIVILIAN_HURT, upright(c, recoiling(), pain));
    put_sprite(t, GFX_CIVILIAN_DYING, upright(c, doubled(), pain));
    put_sprite(t, GFX_CIVILIAN_DYING + 1, tilted(c, buckling(), -30, 9, 0, pain));
    put_sprite(t, GFX_CIVILIAN_DYING + 2, tilted(c, buckling(), -60, 10, 0, pain));
    put_lift(t, GFX_CIVILIAN_LIFTED, c);
    put_walk(t, GFX_CIVILIAN_2_WALK, 4, civilian_2());
}

// A body in flames: a charred figure staggering with its arms thrown up,
// stooped so that the fire has room to climb above it, with tongues that
// flicker from frame to frame.
void add_burning(GfxTable& t) {
    Costume c = soldier();
    const int char_dark = shade(ramp::GREY, 2), char_light = shade(ramp::GREY, 4);
    c.head = HeadArt{".hhh.", "hhhhh", "hkkek", ".kkkk", "..kk."};
    c.skin = c.skin_shade = c.hair = c.hair_shade = char_light;
    c.shirt = c.sleeve_front = c.trousers = char_light;
    c.shirt_shade = c.trousers_shade = c.shoes = char_dark;
    c.belt = c.chest_mark = c.collar = -1;
    c.item = Item::NONE;
    for (int f = 0; f < 5; ++f) {
        Pose p = walking(f, 5);
        p.lean = 14;
        p.thigh_front += 35;
        p.shin_front -= 10;
        p.thigh_back += 25;
        p.shin_back -= 25;
        p.arm_front = 120 + 30 * std::sin(f * 1.3);
        p.fore_front = 160;
        p.arm_back = -130 + 30 * std::cos(f * 1.3);
        p.fore_back = -165;
        Look l;
        l.mouth = true;
        Bitmap b = upright(c, p, l);
        const Bitmap body = copy_bitmap(b.get());
        Rng rng(4450u + static_cast<unsigned>(f));
        // Tongues of fire rise from the body: each a short column from a
        // hot root to a red tip, longer near the top of the figure.
        for (int y = 0; y < TALL_H; ++y)
            for (int x = 0; x < W; ++x) {
                if (!body->line[y][x] || rng.range(0, 9) > 2) continue;
                const int len = rng.range(2, 4) + (y < 10 ? 2 : 0);
                for (int k = 0; k < len; ++k) {
                    const int fy = y - k;
                    if (fy < 0) break;
                    const int level = std::max(0, 6 - (k * 7) / len);
                    const int fx = x + ((k + f + x) % 3 == 0 ? ((x + f) % 2 ? 1 : -1) : 0);
                    putpixel(b.get(), fx, fy, shade(ramp::FLAME, level));
                }
            }
        put_sprite(t, GFX_BURNING + f, std::move(b));
    }
}

}  // namespace

void add_people_art(GfxTable& t) {
    add_soldiers(t);
    add_police(t);
    add_custodians(t);
    add_scientists(t);
    add_civilians(t);
    add_burning(t);
}

}  // namespace datagen
