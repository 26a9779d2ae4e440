/*
 * Turns a Pose into a painted hero. pose_joints goes from limb angles to joint positions, while
 * arm_to and leg_to go the other way and find the angles that bring a hand or ankle to a point.
 * paint_hero draws the parts from far to near on a larger working bitmap, copies the result to the
 * target and returns the joints in the target's coordinates. The muzzle among them tells a caller
 * where a flash belongs. Angles are absolute, with 0 straight down and 90 to the right.
 */
#include "datagen/gfx/hero_figure.h"

#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"

namespace datagen {
namespace {

constexpr double PI = 3.14159265358979323846;

// Bone lengths and thicknesses at scale 1: a big, broad-shouldered figure
// about 46 pixels tall.
constexpr double THIGH = 10.5, SHIN = 10.0, UPPER_ARM = 8.5, FOREARM = 8.0;
constexpr double TORSO = 14.0;
// Dimming for the far arm and leg, which sets them off from the near ones. A far arm held in front
// of the body gets a weaker 0.15 in paint_hero.
constexpr double FAR_DIM = 0.3;

// The head in profile, facing right, drawn by hand: the face is what a
// player recognises first, so it is not left to the shape painter.
Bitmap head_art(Face f) {
    using namespace hero_look;
    // The letters of the drawings stand for these palette indices. Each face is 10 wide and 11
    // high with the headband in row 3; paint_hero relies on that row when it scales the head, so a
    // new face must keep it there.
    const int hair = shade(ramp::BROWN, 1), hair_light = shade(ramp::BROWN, 3);
    const int band = shade(ramp::RED, 6), band_light = shade(ramp::RED, 9), tail = shade(ramp::RED, 4);
    const int skin = shade(ramp::SKIN, 5), skin_light = shade(ramp::SKIN, 6), skin_dark = shade(ramp::SKIN, 3);
    const int skin_deep = shade(ramp::SKIN, 1), eye = colour::NEAR_BLACK, mouth = shade(ramp::MAROON, 1);
    const std::initializer_list<ArtColour> legend = {
        {'h', hair}, {'H', hair_light}, {'b', band},      {'B', band_light}, {'t', tail},
        {'s', skin}, {'S', skin_light}, {'d', skin_dark}, {'D', skin_deep},  {'e', eye},
        {'m', mouth}};
    switch (f) {
        case Face::Talk:
            return sprite_from_art({"...hhhh...", "..hhHHhh..", ".hhhhHhhh.", "tbbbbbbbB.", "tthhdsssS.",
                                    ".hhdsssesS", ".hdDssssS.", "..hdsssssS", "..ddsssmd.", "...ddssmd.",
                                    "....ddd..."},
                                   legend);
        case Face::Shout:
            return sprite_from_art({"...hhhh...", "..hhHHhh..", ".hhhhHhhh.", "tbbbbbbbB.", "tthhddddS.",
                                    ".hhdsssesS", ".hdDssssS.", "..hdsssssS", "..ddssmmd.", "...ddsmmd.",
                                    "....dddd.."},
                                   legend);
        case Face::Hurt:
            return sprite_from_art({"...hhhh...", "..hhHHhh..", ".hhhhHhhh.", "tbbbbbbbB.", "tthhdsssS.",
                                    ".hhdssDDsS", ".hdDssssS.", "..hdsssssS", "..ddssmmd.", "...ddssmd.",
                                    "....ddd..."},
                                   legend);
        case Face::Dead:
            return sprite_from_art({"...hhhh...", "..hhHHhh..", ".hhhhHhhh.", "tbbbbbbbB.", "tthhdsssS.",
                                    ".hhdssDDsS", ".hdDssssS.", "..hdsssssS", "..ddssDDd.", "...ddsssd.",
                                    "....ddd..."},
                                   legend);
        case Face::Up:
            return sprite_from_art({"...hhhh...", "..hhHHhh..", ".hhhhHhhh.", "tbbbbbbbB.", "tthhdssesS",
                                    ".hhdssssS.", ".hdDssssSS", "..hdssssd.", "..ddsssmd.", "...ddsssd.",
                                    "....ddd..."},
                                   legend);
        // Leaves the switch for the drawing below it, which also serves as the result for a value
        // that has no case.
        case Face::Ahead: break;
    }
    return sprite_from_art({"...hhhh...", "..hhHHhh..", ".hhhhHhhh.", "tbbbbbbbB.", "tthhdsssS.", ".hhdsssesS",
                            ".hdDssssS.", "..hdsssssS", "..ddsssmd.", "...ddsssd.", "....ddd..."},
                           legend);
}

// A quarter turn of a small picture, forward (clockwise on screen when
// `quarters` is positive, which tips a right-facing face down).
Bitmap quarter_turn(const BITMAP* src, int quarters) {
    // Brings negative and large counts into 0 to 3: -1 becomes (-1 + 4) % 4 = 3, since the
    // remainder of a negative number is not positive in C++.
    const int q = ((quarters % 4) + 4) % 4;
    const bool swap = q % 2 == 1;
    Bitmap out = new_bitmap(swap ? src->h : src->w, swap ? src->w : src->h, 0);
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < src->w; ++x) {
            int nx = x, ny = y;
            if (q == 1) {
                // Row y becomes a column counted from the right. In a head 10 wide and 11 high,
                // pixel (9, 5) at the front of the face moves to (5, 9), so the face looks down.
                nx = src->h - 1 - y;
                ny = x;
            } else if (q == 2) {
                nx = src->w - 1 - x;
                ny = src->h - 1 - y;
            } else if (q == 3) {
                nx = y;
                ny = src->w - 1 - x;
            }
            putpixel(out.get(), nx, ny, src->line[y][x]);
        }
    return out;
}

// The arguments are x first, then y, so that (0, 1) gives 0 and (1, 0) gives 90, the same
// convention the limb angles use.
double angle_of(Vec d) { return std::atan2(d.x, d.y) * 180.0 / PI; }
double length(Vec d) { return std::sqrt(d.x * d.x + d.y * d.y); }

// Two-bone reach from `root` to `target`; `bend` +1 puts the middle joint on
// the forward-turning side of the line, -1 on the other.
Limb reach(Vec root, Vec target, double l1, double l2, int bend) {
    const Vec d = target - root;
    // Keeps the distance within what two bones can span, so the triangle exists and dist is not
    // zero. An arm at scale 1 reaches from 0.51 to 16.49; a hand farther away is pointed at but
    // not reached.
    const double dist = std::clamp(length(d), std::fabs(l1 - l2) + 0.01, l1 + l2 - 0.01);
    // Law of cosines for the angle between the upper bone and the line to the target. Bones of
    // 10.5 and 10 over a distance of 15 give 235.25 / 315, about 42 degrees. The outer clamp
    // guards acos against rounding.
    const double a = std::acos(std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0, 1.0));
    const double base = angle_of(d);
    const double upper = base + bend * a * 180.0 / PI;
    const Vec mid = root + heading(upper) * l1;
    // The lower angle aims from the computed middle joint at the real target, not at the clamped
    // distance.
    return {upper, angle_of(target - mid)};
}

}  // namespace

Joints pose_joints(const Pose& p) {
    const double s = p.scale;
    // The torso's own axes: up runs from hip to neck and fwd towards the chest. Shoulders, hips
    // and head are offset along them, so they follow the lean, while the limb angles do not.
    const Vec up = turn(Vec{0, -1}, -p.lean), fwd = turn(Vec{1, 0}, -p.lean);
    Joints j;
    j.neck = p.hip + up * (TORSO * s);
    // head_shift is added as it stands, neither scaled nor turned with the lean.
    j.head = j.neck + up * (5.0 * s) + fwd * (0.5 * s) + p.head_shift;
    j.near_shoulder = j.neck - up * (2.0 * s) + fwd * (0.5 * s);
    j.far_shoulder = j.neck - up * (2.5 * s) - fwd * (1.0 * s);
    // The hip joints are not part of Joints, so leg_to and paint_hero repeat these offsets. The
    // three places must agree, or a leg would be solved from one point and painted from another.
    const Vec near_hip = p.hip + fwd * (0.5 * s), far_hip = p.hip - fwd * (1.0 * s) - up * (0.5 * s);
    j.near_elbow = j.near_shoulder + heading(p.near_arm.upper) * (UPPER_ARM * s);
    j.near_hand = j.near_elbow + heading(p.near_arm.lower) * (FOREARM * s);
    j.far_elbow = j.far_shoulder + heading(p.far_arm.upper) * (UPPER_ARM * s);
    j.far_hand = j.far_elbow + heading(p.far_arm.lower) * (FOREARM * s);
    j.near_knee = near_hip + heading(p.near_leg.upper) * (THIGH * s);
    j.near_ankle = j.near_knee + heading(p.near_leg.lower) * (SHIN * s);
    j.far_knee = far_hip + heading(p.far_leg.upper) * (THIGH * s);
    j.far_ankle = j.far_knee + heading(p.far_leg.lower) * (SHIN * s);
    // Default for a figure without a weapon; paint_hero replaces it when it draws one.
    j.muzzle = j.near_hand;
    return j;
}

// The shoulder depends on hip, lean and scale, so set those in the pose before calling this; the
// arm angles already in it do not matter. The hand is given in the coordinates of p.hip, before
// paint_hero moves a grounded figure to the floor.
Limb arm_to(const Pose& p, bool near_side, Vec hand, int bend) {
    const Joints j = pose_joints(p);
    return reach(near_side ? j.near_shoulder : j.far_shoulder, hand, UPPER_ARM * p.scale, FOREARM * p.scale, bend);
}

Limb leg_to(const Pose& p, bool near_side, Vec ankle) {
    const double s = p.scale;
    const Vec up = turn(Vec{0, -1}, -p.lean), fwd = turn(Vec{1, 0}, -p.lean);
    const Vec root = near_side ? p.hip + fwd * (0.5 * s) : p.hip - fwd * (1.0 * s) - up * (0.5 * s);
    // The bend is fixed at +1, so the knee points forward.
    return reach(root, ankle, THIGH * s, SHIN * s, +1);
}

void paint_xgun(SpritePainter& sp, Vec grip, double angle, double s) {
    using namespace hero_look;
    // The gun is laid out pointing right with the grip at the origin, u along the barrel and v
    // downwards. An angle of 90 therefore means no turn, and at maps each part through the same
    // turn and scale.
    const double rot = angle - 90;
    auto at = [&](double u, double v) { return grip + turn(Vec{u, v}, rot) * s; };
    sp.box(at(0.5, 2.5), 1.4 * s, 2.6 * s, rot - 12, GUN_DARK);     // grip
    sp.box(at(-5.5, -1.0), 4.0 * s, 2.0 * s, rot, GUN_DARK);        // stock
    sp.box(at(4.0, -1.6), 7.5 * s, 3.0 * s, rot, GUN_METAL);        // body
    for (double u : {1.0, 4.5, 8.0}) sp.ellipse(at(u, -1.6), 1.3 * s, 2.2 * s, rot, GUN_GLOW);
    sp.box(at(6.0, -5.0), 2.5 * s, 0.9 * s, rot, GUN_DARK);         // sight
    sp.capsule(at(11.0, -1.6), at(19.0, -1.6), 1.7 * s, 1.5 * s, GUN_METAL);  // barrel
    // The muzzle point in paint_hero, (21.5, -1.6), is written for this end of the barrel. If the
    // gun's length or height changes, that pair has to change with it.
    sp.box(at(20.0, -1.6), 1.6 * s, 2.3 * s, rot, GUN_DARK);        // muzzle
}

void paint_rockets(SpritePainter& sp, Vec grip, double angle, double s) {
    using namespace hero_look;
    const double rot = angle - 90;
    auto at = [&](double u, double v) { return grip + turn(Vec{u, v}, rot) * s; };
    sp.box(at(0.0, 2.2), 1.3 * s, 2.4 * s, rot - 10, GUN_DARK);  // grip
    // The tube lies 3 units above the grip and reaches 14 units behind it. Its muzzle point in
    // paint_hero, (14.0, -3.0), lies just ahead of the warhead and follows these numbers.
    sp.capsule(at(-14.0, -3.0), at(10.0, -3.0), 3.0 * s, 3.0 * s, TUBE);
    sp.box(at(-14.5, -3.0), 1.4 * s, 3.6 * s, rot, GUN_DARK);  // rear flare
    sp.box(at(0.0, -6.6), 2.0 * s, 1.0 * s, rot, GUN_DARK);     // sight
    sp.ellipse(at(11.5, -3.0), 2.8 * s, 2.4 * s, rot, WARHEAD);  // loaded rocket
    sp.box(at(9.0, -3.0), 1.2 * s, 3.4 * s, rot, GUN_DARK);     // muzzle ring
}

void paint_flash(BITMAP* b, Vec at, double angle, int size) {
    // A burst of hot colours: a white core, yellow flame along the shot and
    // orange sparks round it.
    const Vec dir = heading(angle), side = turn(dir, 90);
    const int core = colour::WHITE, hot = shade(ramp::FLAME, 6), flame = shade(ramp::YELLOW, 12),
              tip = shade(ramp::FLAME, 3);
    const double len = size, wide = size * 0.45;
    for (int y = static_cast<int>(at.y - len) - 1; y <= static_cast<int>(at.y + len) + 1; ++y)
        for (int x = static_cast<int>(at.x - len) - 1; x <= static_cast<int>(at.x + len) + 1; ++x) {
            const Vec d{x + 0.5 - at.x, y + 0.5 - at.y};
            // Splits the offset into u along the shot and v across it, so the shape tests below
            // work the same for any angle.
            const double u = d.x * dir.x + d.y * dir.y, v = d.x * side.x + d.y * side.y;
            // A teardrop forward of the muzzle, a short stub behind it.
            const double reach = u >= 0 ? len : len * 0.3;
            // An ellipse value: 0 at the muzzle, 1 on the rim. With size 10, a pixel 5 ahead on
            // the axis gives 0.25 and is hot, one 7 ahead gives 0.49 and is flame.
            const double k = (u / reach) * (u / reach) + (v / wide) * (v / wide);
            // Side spikes at 45 degrees.
            const bool spike = std::fabs(std::fabs(u) - std::fabs(v)) < 0.7 && std::fabs(u) < len * 0.6 && u > -len * 0.2;
            // Spike pixels outside the teardrop pass this test and, with k above 1, take the tip
            // colour.
            if (k > 1.0 && !spike) continue;
            const int c = k < 0.12 ? core : k < 0.35 ? hot : k <= 1.0 ? flame : tip;
            putpixel(b, x, y, c);
        }
}

Joints paint_hero(BITMAP* target, const Pose& p) {
    using namespace hero_look;
    constexpr int MARGIN = 12;
    // The margin lets limbs, weapon and outline run past the picture's edge while they are drawn.
    // Cutting them off first would put an outline along the cut and hide the true lowest row from
    // the floor search.
    Bitmap work = new_bitmap(target->w + 2 * MARGIN, target->h + 2 * MARGIN, 0);
    Pose q = p;
    q.hip = p.hip + Vec{MARGIN, MARGIN};
    const double s = q.scale;
    const Joints j = pose_joints(q);
    const Vec up = turn(Vec{0, -1}, -q.lean), fwd = turn(Vec{1, 0}, -q.lean);
    SpritePainter sp(work.get());

    auto arm = [&](Vec shoulder, Vec elbow, Vec hand, Grip g, double dim, bool band) {
        sp.ellipse(shoulder + Vec{0, 0.5 * s}, 3.0 * s, 3.2 * s, 0, SKIN, dim);  // shoulder muscle
        sp.capsule(shoulder, elbow, 2.7 * s, 2.3 * s, SKIN, dim);
        sp.capsule(elbow, hand, 2.3 * s, 1.9 * s, SKIN, dim);
        if (band) {
            const Vec d = hand - elbow;
            const double l = length(d);
            // A hand practically on the elbow has no direction, and the division below would blow
            // up. The wristband is then left out.
            if (l > 0.1) {
                const Vec u = d * (1.0 / l);
                sp.capsule(hand - u * (2.6 * s), hand - u * (1.2 * s), 2.1 * s, 2.0 * s, Material{ramp::RED, 2, 4, 6, 8},
                           dim);
            }
        }
        // An open hand is a long ellipse turned along the forearm and pushed 18 percent of its
        // length past the hand joint; other grips are a round fist on the joint.
        if (g == Grip::Open)
            sp.ellipse(hand + (hand - elbow) * 0.18, 1.5 * s, 2.4 * s, -angle_of(hand - elbow), SKIN, dim);
        else
            sp.ellipse(hand, 2.2 * s, 2.2 * s, 0, SKIN, dim);
    };
    auto leg = [&](Vec hip_joint, Vec knee, Vec ankle, double toe, double dim) {
        sp.capsule(hip_joint, knee, 3.5 * s, 3.0 * s, TROUSERS, dim);
        // The boot begins 45 percent of the way from knee to ankle. Trousers and boot share this
        // point, so no gap opens between them.
        const Vec mid = knee + (ankle - knee) * 0.45;
        sp.capsule(knee, mid, 3.0 * s, 2.8 * s, TROUSERS, dim);
        sp.capsule(mid, ankle, 2.8 * s, 2.6 * s, BOOTS, dim);
        const Vec t = heading(toe);
        sp.capsule(ankle - t * (1.0 * s), ankle + t * (4.6 * s), 2.3 * s, 1.9 * s, BOOTS, dim);
    };
    const Vec near_hip = q.hip + fwd * (0.5 * s), far_hip = q.hip - fwd * (1.0 * s) - up * (0.5 * s);

    // From here on the order of the calls decides what covers what: back weapon, far limbs, torso,
    // near leg, head, held weapon, near arm. The angle 196 is straight up tipped 16 degrees
    // backwards, less the lean.
    if (q.gun_on_back) paint_xgun(sp, q.hip - fwd * (4.5 * s) + up * (5.0 * s), 196 - q.lean, s * 0.8);
    if (!q.far_arm_front) arm(j.far_shoulder, j.far_elbow, j.far_hand, q.far_grip, FAR_DIM, false);
    leg(far_hip, j.far_knee, j.far_ankle, q.far_toe, FAR_DIM);
    sp.ellipse(q.hip - up * (0.5 * s), 5.0 * s, 3.6 * s, -q.lean, TROUSERS);
    // Torso: a broad chest over a narrower waist, in the torso's own frame.
    std::vector<Vec> torso;
    // Pairs are (forward, up) from the hip, in unscaled units. They are written out and not
    // derived from TORSO, so a new torso length needs new points here as well.
    for (Vec v : {Vec{-4.6, 0.5}, Vec{-5.2, 7.0}, Vec{-5.4, 12.0}, Vec{-3.6, 14.6}, Vec{1.5, 15.0}, Vec{4.8, 13.2},
                  Vec{6.0, 10.0}, Vec{5.4, 7.4}, Vec{4.2, 4.4}, Vec{4.6, 0.5}})
        torso.push_back(q.hip + fwd * (v.x * s) + up * (v.y * s));
    sp.polygon(torso, 2.6 * s, VEST);
    // The vest hangs open at the front: skin shows between its edges.
    sp.polygon({q.hip + fwd * (3.2 * s) + up * (4.0 * s), q.hip + fwd * (5.6 * s) + up * (9.0 * s),
                q.hip + fwd * (4.2 * s) + up * (14.0 * s), q.hip + fwd * (2.4 * s) + up * (13.0 * s),
                q.hip + fwd * (3.6 * s) + up * (9.0 * s)},
               1.5 * s, SKIN);
    sp.box(q.hip + up * (1.0 * s) + fwd * (0.2 * s), 4.9 * s, 1.2 * s, -q.lean, BELT);
    sp.box(q.hip + up * (1.0 * s) + fwd * (3.6 * s), 1.2 * s, 1.3 * s, -q.lean, Material{ramp::AMBER, 0, 1, 2, 3});
    leg(near_hip, j.near_knee, j.near_ankle, q.near_toe, 0);
    {
        const Bitmap h = head_art(q.face);
        const Bitmap turned = quarter_turn(h.get(), q.head_turn);
        Bitmap scaled;
        const BITMAP* src = turned.get();
        // Near scale 1 the drawing is used pixel for pixel, since resampling would only blur its
        // hand-set details.
        if (std::fabs(s - 1.0) > 0.01) {
            const int w = std::max(1, static_cast<int>(std::lround(turned->w * s)));
            const int hh = std::max(1, static_cast<int>(std::lround(turned->h * s)));
            // Sampled half a source pixel late, so that the one-row headband
            // survives small scales.
            scaled = new_bitmap(w, hh, 0);
            for (int y = 0; y < hh; ++y)
                for (int x = 0; x < w; ++x) {
                    const int sx = std::min(src->w - 1, static_cast<int>((x + 0.5) / s + 0.5));
                    // The half-pixel shift can run past the end, hence the limit. At scale 0.5 the
                    // 11 rows become 6, and the last asks for row 11, which is cut to 10.
                    int sy = std::min(src->h - 1, static_cast<int>((y + 0.5) / s + 0.5));
                    // At scale 0.6, row 2 would sample row 4 and lose the headband; this forces
                    // row 3. A turned head is left out because its band no longer lies in a row.
                    if (q.head_turn == 0 && y == static_cast<int>(3.5 * s)) sy = 3;  // the band's row
                    scaled->line[y][x] = src->line[sy][sx];
                }
            src = scaled.get();
        }
        // Edge of the head over the shoulders: a dark line, as other parts.
        const int hx = static_cast<int>(std::lround(j.head.x - src->w / 2.0));
        const int hy = static_cast<int>(std::lround(j.head.y - src->h / 2.0));
        for (int y = 0; y < src->h; ++y)
            for (int x = 0; x < src->w; ++x) {
                const int c = src->line[y][x];
                if (c > 0) putpixel(work.get(), hx + x, hy + y, c);
            }
    }
    // Drawn after the head, this arm may cross chest and face, and it gets a wristband like the
    // near one.
    if (q.far_arm_front) arm(j.far_shoulder, j.far_elbow, j.far_hand, q.far_grip, 0.15, true);
    Joints out = j;
    // The weapon goes in before the near arm, so the fist closes over the grip. For a hand at (30,
    // 40), angle 90 and scale 1, the X-gun's muzzle is (51.5, 38.4).
    if (q.prop == Prop::XGun) {
        paint_xgun(sp, j.near_hand, q.prop_angle, s);
        const double rot = q.prop_angle - 90;
        out.muzzle = j.near_hand + turn(Vec{21.5, -1.6}, rot) * s;
    } else if (q.prop == Prop::Rockets) {
        paint_rockets(sp, j.near_hand, q.prop_angle, s);
        const double rot = q.prop_angle - 90;
        out.muzzle = j.near_hand + turn(Vec{14.0, -3.0}, rot) * s;
    }
    arm(j.near_shoulder, j.near_elbow, j.near_hand, q.near_grip, 0, true);
    // Runs on the finished figure, and before rim_light, which is told the outline's colour.
    outline(work.get(), OUTLINE);
    rim_light(work.get(), OUTLINE, 2);

    // Onto the picture: standing poses rest their soles on the floor row.
    int dy = -MARGIN;
    // Looks for the lowest painted row from the bottom up. Any part counts, so a weapon hanging
    // below the boots would be what rests on the floor.
    if (p.grounded) {
        int lowest = -1;
        for (int y = work->h - 1; y >= 0 && lowest < 0; --y)
            for (int x = 0; x < work->w; ++x)
                if (getpixel(work.get(), x, y) > 0) {
                    lowest = y;
                    break;
                }
        // A lowest row of 70 with a floor at 58 would move the figure up by 12. If nothing was
        // painted, dy just undoes the margin.
        if (lowest >= 0) dy = hero_canvas::FLOOR - lowest;
    }
    // Copies the full working height, since dy already holds the vertical margin, and skips index
    // 0 so that what the target holds stays visible around the figure.
    masked_blit(work.get(), target, MARGIN, 0, 0, dy, target->w, work->h);
    // The blit above already moved the rows; only x needs the margin.
    const Vec shift{-double(MARGIN), double(dy)};
    // Lists each joint that pose_joints sets. A joint added there must be added here too, or it
    // would be returned in working-bitmap coordinates.
    for (Vec* v : {&out.neck, &out.head, &out.near_shoulder, &out.far_shoulder, &out.near_elbow, &out.far_elbow,
                   &out.near_hand, &out.far_hand, &out.near_knee, &out.far_knee, &out.near_ankle, &out.far_ankle,
                   &out.muzzle})
        *v = *v + shift;
    return out;
}

// Drops the returned joints; a caller that needs the muzzle for paint_flash has to use paint_hero
// itself.
Bitmap hero_picture(int w, int h, const Pose& p) {
    Bitmap b = new_bitmap(w, h, 0);
    paint_hero(b.get(), p);
    return b;
}

}  // namespace datagen
