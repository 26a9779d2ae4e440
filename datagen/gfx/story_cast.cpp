// The story's people for full-screen pages and videos. Each figure is a
// skeleton (hip, shoulders, elbows, hands, knees, feet) from a pose, filled
// with limbs in the character's colours, lit from the upper left and
// outlined in near-black like the title's hero.
#include "datagen/gfx/story_cast.h"

#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/core/palette_layout.h"

namespace datagen {
namespace {

// Rounds to the nearest pixel, with halves going away from zero: 2.5 gives 3 and -2.5 gives -3.
// Skeleton positions stay in doubles and pass through here only when something is drawn, so
// rounding errors do not add up from joint to joint.
int ri(double v) { return static_cast<int>(std::lround(v)); }

enum class Hat { None, Helmet, Cap, Crown, Headband };

// look_of() fills the members up to `width` by position, so their order here must match its
// initialiser lists. The members after `width` have defaults and are set by name where a character
// needs them.
struct Look {
    int skin, skin_light;
    int top, top_dark;    // torso and sleeves; the far arm is darker
    int legs, legs_dark;
    int boots;
    int hair;
    // figure() gives the torso what these leave over: height minus leg, head and 2 percent. The
    // cadet at height 100 has a leg of 40 and a head of 22, so his torso is 36. Raising `head` or
    // `leg` therefore shortens the torso rather than making a taller figure.
    double head, leg, width;  // fractions of the height
    Hat hat = Hat::None;
    bool coat = false, cape = false, alien = false, glasses = false, shades = false, tie = false;
    int accent = 0;  // belt, collar or trim colour (0: none)
    bool bare_arms = false;  // arms in skin, with wrist bands in the accent
    bool badge = true;       // the cap's badge
};

// Turns a character into colours and proportions. Cases with bare arms, a badge, a coat and so on
// only set flags; figure() and head_of() decide what these draw.
Look look_of(Who who) {
    const int skin = shade(ramp::SKIN, 4), skin_light = shade(ramp::SKIN, 6);
    switch (who) {
        case Who::Cadet: {
            // The lab's cadets wear blue, with a cap.
            Look l{skin, skin_light, shade(ramp::BLUE, 3), shade(ramp::BLUE, 1), shade(ramp::BLUE, 2),
                   shade(ramp::BLUE, 0), colour::NEAR_BLACK, shade(ramp::BROWN, 3), 0.22, 0.40, 0.25};
            l.hat = Hat::Cap;
            // Besides dropping the badge pixel, this picks the lighter of the two cap blues in
            // head_of().
            l.badge = false;
            return l;
        }
        case Who::Hero: {
            // After the change: a blue vest over bare arms, jeans and boots.
            Look l{skin, skin_light, shade(ramp::BLUE, 3), shade(ramp::BLUE, 1), shade(ramp::NIGHT, 3),
                   shade(ramp::NIGHT, 2), shade(ramp::BROWN, 2), shade(ramp::BROWN, 1), 0.15, 0.46, 0.27};
            l.hat = Hat::Headband;
            l.accent = shade(ramp::RED, 5);
            // With bare arms the accent colours the wrist bands, and figure() switches the belt to
            // brown.
            l.bare_arms = true;
            return l;
        }
        case Who::Martian:
        case Who::MartianKing: {
            // The hair entry is 0 because head_of() never reads it for an alien. Boots share the
            // colour of the far leg, so the feet look bare. The king starts from the same values
            // and then replaces the tunic colours.
            Look l{shade(ramp::ALIEN, 4), shade(ramp::ALIEN, 6), shade(ramp::PURPLE, 4), shade(ramp::PURPLE, 2),
                   shade(ramp::ALIEN, 3), shade(ramp::ALIEN, 2), shade(ramp::ALIEN, 2), 0, 0.30, 0.38, 0.21};
            l.alien = true;
            if (who == Who::MartianKing) {
                l.hat = Hat::Crown;
                l.cape = true;
                l.top = shade(ramp::PURPLE, 6);
                l.top_dark = shade(ramp::PURPLE, 4);
                l.accent = shade(ramp::YELLOW, 9);
            }
            return l;
        }
        case Who::Scientist: {
            Look l{skin, skin_light, shade(ramp::FROST, 5), shade(ramp::FROST, 3), shade(ramp::STEEL, 2),
                   shade(ramp::STEEL, 0), shade(ramp::BROWN, 1), shade(ramp::CHROME, 4), 0.16, 0.45, 0.24};
            l.coat = true;
            l.glasses = true;
            return l;
        }
        case Who::Soldier: {
            Look l{skin, skin_light, shade(ramp::OLIVE, 4), shade(ramp::OLIVE, 2), shade(ramp::OLIVE, 3),
                   shade(ramp::OLIVE, 1), shade(ramp::BROWN, 1), shade(ramp::BROWN, 2), 0.16, 0.46, 0.25};
            l.hat = Hat::Helmet;
            l.accent = shade(ramp::BROWN, 3);
            return l;
        }
        case Who::Police: {
            // Navy, darker than the cadets' blue, with a gold badge and belt.
            Look l{skin, skin_light, shade(ramp::BLUE, 1), shade(ramp::BLUE, 0), shade(ramp::NIGHT, 1),
                   shade(ramp::NIGHT, 0), colour::NEAR_BLACK, shade(ramp::BROWN, 1), 0.16, 0.46, 0.24};
            l.hat = Hat::Cap;
            l.accent = shade(ramp::YELLOW, 8);
            return l;
        }
        case Who::Agent: {
            Look l{skin, skin_light, shade(ramp::NIGHT, 1), shade(ramp::NIGHT, 0), shade(ramp::NIGHT, 1),
                   shade(ramp::NIGHT, 0), colour::NEAR_BLACK, shade(ramp::BROWN, 0), 0.16, 0.46, 0.24};
            l.shades = true;
            l.tie = true;
            l.accent = shade(ramp::CHROME, 7);
            return l;
        }
    }
    // Reached only by a value outside the enumerators, since each of them returns from the switch.
    return look_of(Who::Cadet);
}

struct Pt {
    double x, y;
};

// Follows the pose convention: angle 0 goes straight down, positive angles go right. A length of
// 10 at angle 0 adds (0, 10), and at a quarter turn (about 1.57) it adds (10, 0).
Pt step(Pt from, double angle, double length) { return {from.x + std::sin(angle) * length, from.y + std::cos(angle) * length}; }

// A round-ended thick line.
void limb(BITMAP* b, Pt a, Pt c, double thickness, int colour) {
    const double len = std::hypot(c.x - a.x, c.y - a.y);
    // Two samples per pixel of length keep the discs overlapping, so the line has no gaps. The
    // minimum of 1 avoids dividing by zero when both ends coincide.
    const int n = std::max(1, ri(len * 2));
    // A disc of radius r is 2r + 1 pixels wide, hence the half pixel taken off: thickness 5 gives
    // radius 2 and thus 5 pixels. Thickness 1 gives radius 0, which is drawn as single pixels.
    const int r = std::max(0, ri(thickness / 2 - 0.5));
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const int x = ri(a.x + (c.x - a.x) * t), y = ri(a.y + (c.y - a.y) * t);
        if (r == 0) putpixel(b, x, y, colour);
        else circlefill(b, x, y, r, colour);
    }
}

// Colour `steps` levels lighter (or darker, when negative) in its own ramp.
int relit(int c, int steps) {
    // Searches for the ramp that holds the colour. One that belongs to no ramp falls through the
    // loop and comes back unchanged.
    for (Ramp r : ramp::ALL)
        if (in_ramp(r, c)) {
            // This search ends only because in_ramp() has confirmed that the colour is in the
            // ramp. The sum below is not limited here, so shade() can be handed a level under 0,
            // as when a level 0 edge is darkened by one.
            int level = 0;
            while (shade(r, level) != c) ++level;
            return shade(r, level + steps);
        }
    return c;
}

// Light from the upper left: edges facing it one level lighter, edges
// facing away one darker.
void rim_light(BITMAP* b) {
    // Tests read this copy while the results go to the bitmap itself, so each pixel is judged by
    // the unlit figure and not by neighbours already changed.
    const Bitmap src = copy_bitmap(b);
    // getpixel() returns -1 outside the bitmap and 0 is transparent, so one comparison treats both
    // as empty and border pixels need no special case.
    auto empty = [&](int x, int y) { return getpixel(src.get(), x, y) <= 0; };
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const int c = src->line[y][x];
            if (c == 0 || c == colour::NEAR_BLACK) continue;
            // The lit side is tested first, so a strand one pixel wide with nothing on either side
            // turns lighter, not darker.
            if (empty(x - 1, y) || empty(x, y - 1)) putpixel(b, x, y, relit(c, 1));
            else if (empty(x + 1, y) || empty(x, y + 1)) putpixel(b, x, y, relit(c, -1));
        }
}

// Draws a head of diameter `d` around `c`, looking right, and then the hat over it, so that the
// hat hides the hair beneath. `height` is the whole figure's height and sets only the thickness of
// the antennae.
void head_of(BITMAP* b, const Look& l, Pt c, double d, int height) {
    const double r = d / 2;
    if (l.alien) {
        // A tall dome, wider at the top, with two antennae.
        const Pt top{c.x, c.y - r * 1.05};
        // The antennae come before the skull, whose ellipse then covers their lower ends.
        limb(b, {top.x - r * 0.3, top.y + 1}, {top.x - r * 0.7, top.y - r * 0.75}, std::max(1.0, height * 0.02), l.skin);
        limb(b, {top.x + r * 0.3, top.y + 1}, {top.x + r * 0.55, top.y - r * 0.8}, std::max(1.0, height * 0.02), l.skin);
        circlefill(b, ri(top.x - r * 0.7), ri(top.y - r * 0.75), std::max(1, ri(r * 0.17)), shade(ramp::ALIEN, 7));
        circlefill(b, ri(top.x + r * 0.55), ri(top.y - r * 0.8), std::max(1, ri(r * 0.17)), shade(ramp::ALIEN, 7));
        // Two overlapping ellipses make the skull: a wide dome set slightly high, and a smaller
        // jaw pushed forward and down. The dome reaches 0.15 + 0.95 = 1.1 radii above the centre,
        // which is the figure `top` uses for the crown.
        ellipsefill(b, ri(c.x), ri(c.y - r * 0.15), ri(r * 0.95), ri(r * 0.95), l.skin);
        ellipsefill(b, ri(c.x + r * 0.15), ri(c.y + r * 0.45), ri(r * 0.55), ri(r * 0.45), l.skin);
        // Big black eyes with a glint, looking forward.
        const int ew = std::max(1, ri(r * 0.28)), eh = std::max(1, ri(r * 0.38));
        // Both eyes lie in the front half of the face, which gives a three-quarter view to the
        // right. The white glint goes to the upper left of each eye, matching the light.
        for (double side : {0.05, 0.6}) {
            const int ex = ri(c.x + r * side), ey = ri(c.y + r * 0.05);
            ellipsefill(b, ex, ey, ew, eh, colour::NEAR_BLACK);
            putpixel(b, ex - ew / 2, ey - eh / 2, colour::WHITE);
        }
        hline(b, ri(c.x + r * 0.25), ri(c.y + r * 0.7), ri(c.x + r * 0.6), shade(ramp::ALIEN, 1));
    } else {
        circlefill(b, ri(c.x), ri(c.y), std::max(1, ri(r)), l.skin);
        // Nose and chin push forward a little.
        putpixel(b, ri(c.x + r + 0.5), ri(c.y + 0.1 * r), l.skin);
        // Hair over the top and back of the head.
        for (int y = ri(c.y - r) - 1; y <= ri(c.y + r * 0.3); ++y)
            for (int x = ri(c.x - r) - 1; x <= ri(c.x + r) + 1; ++x) {
                const double dx = x - c.x, dy = y - c.y;
                // The limit is a little wider than the skull, so hair also covers the skin pixels
                // along its edge.
                if (dx * dx + dy * dy > (r + 0.6) * (r + 0.6)) continue;
                // Hair fills the part above 0.4 radii over the centre, plus a patch at the back
                // that reaches slightly below the centre. With radius 10 that is 4 pixels up, and
                // behind x = -5 down to 1.5 pixels under the centre. The face stays free.
                if (dy < -r * 0.4 || (dx < -r * 0.5 && dy < r * 0.15)) putpixel(b, x, y, l.hair);
            }
        const int ex = ri(c.x + r * 0.45), ey = ri(c.y - r * 0.05);
        // The bar runs one pixel past the face and replaces the eye pixel.
        if (l.shades) hline(b, ri(c.x - r * 0.1), ey, ri(c.x + r) + 1, colour::NEAR_BLACK);
        else putpixel(b, ex, ey, colour::NEAR_BLACK);
        if (l.glasses) {
            putpixel(b, ex - 1, ey, shade(ramp::CHROME, 7));
            putpixel(b, ex + 1, ey, shade(ramp::CHROME, 7));
        }
        // Small heads get no mouth. At 0.22 of the height the cadet shows one from height 41, a
        // character at 0.16 only from 57.
        if (d >= 9) putpixel(b, ri(c.x + r * 0.5), ri(c.y + r * 0.5), relit(l.skin, -2));  // mouth
    }
    const int top = ri(c.y - r - (l.alien ? r * 0.1 : 0.0));
    switch (l.hat) {
        case Hat::None: break;
        // A slightly larger disc cut off just above the eye line forms the shell, and the darker
        // brim sticks out two pixels beyond the head on both sides.
        case Hat::Helmet:
            for (int y = top - 1; y <= ri(c.y - r * 0.1); ++y)
                for (int x = ri(c.x - r) - 1; x <= ri(c.x + r) + 1; ++x) {
                    const double dx = x - c.x, dy = y - c.y;
                    if (dx * dx + dy * dy <= (r + 1.2) * (r + 1.2)) putpixel(b, x, y, shade(ramp::OLIVE, 3));
                }
            hline(b, ri(c.x - r) - 2, ri(c.y - r * 0.1), ri(c.x + r) + 2, shade(ramp::OLIVE, 1));
            break;
        case Hat::Cap:
            rectfill(b, ri(c.x - r), top - 1, ri(c.x + r * 0.7), ri(c.y - r * 0.4), l.badge ? shade(ramp::BLUE, 1) : shade(ramp::BLUE, 2));
            hline(b, ri(c.x), ri(c.y - r * 0.4), ri(c.x + r) + 2, colour::NEAR_BLACK);
            if (l.badge) putpixel(b, ri(c.x), top, shade(ramp::YELLOW, 8));
            break;
        case Hat::Crown: {
            // Spikes rise at least 3 pixels, so they stay visible on a small head.
            const int y0 = top - std::max(3, ri(r * 0.55));
            rectfill(b, ri(c.x - r * 0.6), top - 1, ri(c.x + r * 0.6), top + 1, shade(ramp::YELLOW, 9));
            for (int i = -1; i <= 1; ++i) {
                const int x = ri(c.x + i * r * 0.5);
                triangle(b, x - 1, top - 1, x + 1, top - 1, x, y0, shade(ramp::YELLOW, 11));
            }
            putpixel(b, ri(c.x), top, colour::FLASH_RED);
            break;
        }
        case Hat::Headband: {
            const int y = ri(c.y - r * 0.35);
            hline(b, ri(c.x - r), y, ri(c.x + r), shade(ramp::RED, 6));
            // The loose end of the band trails behind the head, downwards, to two radii from the
            // centre.
            limb(b, {c.x - r, double(y)}, {c.x - r * 2.0, y + r * 0.6}, 1.0, shade(ramp::RED, 5));
            break;
        }
    }
}

}  // namespace

namespace pose {
Pose stand() { return {}; }
Pose run(int phase) {
    Pose p;
    // Four phases make a full cycle. The 0.6 offset keeps the sine away from zero, where the legs
    // would coincide: phases 0 to 3 give about 0.56, 0.83, -0.56 and -0.83, so the front leg
    // swings to 0.37, 0.54, -0.37 and -0.54.
    const double s = std::sin(phase * 3.14159265 / 2.0 + 0.6);
    p.lean = 0.25;
    p.front_leg = 0.65 * s;
    p.back_leg = -0.65 * s;
    // Whichever leg is behind gets the strongly bent knee. The arms below swing against the leg of
    // their own side.
    p.front_knee = s < 0 ? 1.0 : 0.35;
    p.back_knee = s > 0 ? 1.0 : 0.35;
    p.front_arm = -0.8 * s;
    p.back_arm = 0.8 * s;
    p.front_elbow = p.back_elbow = 1.2;
    return p;
}
Pose wave() {
    Pose p;
    // The elbow adds to the arm's angle, so the forearm ends at 2.6 + 0.4 = 3.0 radians, nearly
    // straight up.
    p.front_arm = 2.6;
    p.front_elbow = 0.4;
    return p;
}
Pose point() {
    Pose p;
    p.front_arm = 1.55;
    p.front_elbow = 0.0;
    return p;
}
Pose cheer() {
    Pose p;
    p.front_arm = 2.7;
    p.back_arm = -2.7;
    p.front_elbow = p.back_elbow = 0.2;
    p.front_leg = 0.2;
    p.back_leg = -0.2;
    return p;
}
Pose aim() {
    Pose p;
    // The gun follows the forearm, whose angle is 1.45 + 0.1 = 1.55, practically level. Changing
    // one of the two values without the other tilts the barrel.
    p.front_arm = 1.45;
    p.front_elbow = 0.1;
    p.back_arm = 1.0;
    p.back_elbow = 0.6;
    p.front_leg = 0.25;
    p.back_leg = -0.3;
    p.holds_gun = true;
    return p;
}
Pose sit() {
    Pose p;
    // A front leg beyond 1.2 is what makes figure() treat the pose as sitting and lower the hip.
    // The knee bend is subtracted, so the shin points to 1.9 - 2.4 = -0.5, down and back from the
    // raised knee.
    p.front_leg = 1.9;
    p.front_knee = 2.4;
    p.back_leg = 1.7;
    p.back_knee = 2.2;
    p.front_arm = 0.9;
    p.front_elbow = 0.6;
    p.back_arm = 0.6;
    return p;
}
Pose arms_tied() {
    Pose p;
    p.front_arm = -0.4;
    p.front_elbow = -0.6;
    p.back_arm = -0.5;
    p.back_elbow = -0.6;
    return p;
}
}  // namespace pose

// Works out the joints from the hip upwards and then paints from far to near: cape, back arm, back
// leg, torso, front leg, coat, head, front arm. Moving a step changes what covers what. The caller
// owns the returned bitmap.
Bitmap figure(Who who, const Pose& p, int height) {
    const Look l = look_of(who);
    const double h = height;
    // The margins leave room for raised arms and strides. place() relies on the hip being at half
    // the width and the floor on the last row, so a change here must keep both.
    const int W = ri(h * 1.3) + 8, H = ri(h * 1.35) + 4;
    Bitmap b = new_bitmap(W, H);
    BITMAP* f = b.get();
    const double floor_y = H - 1;
    // A sitting figure's hip rests on the floor.
    const bool sitting = p.front_leg > 1.2;
    const double leg = h * l.leg, thigh = leg * 0.5, shin = leg * 0.5;
    const double head_d = h * l.head, torso = h - leg - head_d - h * 0.02;
    const Pt hip{W / 2.0, sitting ? floor_y - h * 0.08 : floor_y - leg};
    // Half a turn minus the lean points up and forward, so a positive lean moves the shoulders,
    // and with them the arms and head, to the right of the hip.
    const Pt shoulder = step(hip, 3.14159265 - p.lean, torso);
    const Pt head{shoulder.x + std::sin(p.lean) * head_d * 0.55, shoulder.y - head_d * 0.55};
    const double arm = h * 0.19, arm_t = std::max(2.0, h * 0.085), leg_t = std::max(3.0, h * 0.115);
    const double torso_w = std::max(4.0, h * l.width);
    const Pt arm_root{shoulder.x, shoulder.y + arm_t * 0.4};

    // `dx` sets the two hips a pixel left or right of the centre. The knee is subtracted from the
    // thigh's angle, folding the shin backward, whereas draw_arm adds the elbow to fold the
    // forearm forward.
    auto draw_leg = [&](double a, double knee, int colour, int dx) {
        const Pt hp{hip.x + dx, hip.y};
        const Pt k = step(hp, a, thigh);
        const Pt foot = step(k, a - knee, shin);
        limb(f, hp, k, leg_t, colour);
        // Trousers stop at 65 percent of the shin, and the boot covers the rest down to the foot.
        const Pt ankle{k.x + (foot.x - k.x) * 0.65, k.y + (foot.y - k.y) * 0.65};
        limb(f, k, ankle, leg_t * 0.9, colour);
        limb(f, ankle, foot, leg_t, l.boots);
        // The foot points forward.
        limb(f, foot, {foot.x + leg_t * 0.9, foot.y}, std::max(2.0, leg_t * 0.7), l.boots);
    };
    // The target is a parameter because the front arm is drawn on a layer of its own while the
    // back arm goes straight onto the figure.
    auto draw_arm = [&](BITMAP* to, double a, double elbow, int colour, bool front) {
        const Pt e = step(arm_root, a, arm);
        const Pt hand = step(e, a + elbow, arm * 0.95);
        const int sleeve = l.bare_arms ? (front ? l.skin : relit(l.skin, -1)) : colour;
        limb(to, arm_root, e, arm_t, sleeve);
        limb(to, e, hand, arm_t * 0.9, sleeve);
        if (l.bare_arms) {
            limb(to, arm_root, step(arm_root, a, arm * 0.3), arm_t, colour);  // the vest's shoulder
            const Pt wrist = step(e, a + elbow, arm * 0.7);
            circlefill(to, ri(wrist.x), ri(wrist.y), std::max(1, ri(arm_t * 0.5)), l.accent);
        }
        circlefill(to, ri(hand.x), ri(hand.y), std::max(1, ri(arm_t * 0.55)), l.skin);
        if (front && p.holds_gun) {
            // The barrel continues the forearm's direction and starts two pixels behind the hand,
            // so it seems gripped. The handle hangs straight down at any angle.
            const double ga = a + elbow;
            const Pt muzzle = step(hand, ga, h * 0.17);
            limb(to, {hand.x - std::sin(ga) * 2, hand.y - std::cos(ga) * 2}, muzzle, std::max(2.0, h * 0.06),
                 shade(ramp::STEEL, 3));
            limb(to, hand, {hand.x, hand.y + h * 0.05}, 2.0, shade(ramp::STEEL, 1));
            circlefill(to, ri(muzzle.x), ri(muzzle.y), std::max(1, ri(h * 0.025)), shade(ramp::ALIEN, 7));
        }
    };

    if (l.cape) {
        const int pts[] = {ri(shoulder.x - torso_w * 0.4), ri(shoulder.y),
                           ri(shoulder.x + torso_w * 0.1), ri(shoulder.y),
                           ri(hip.x - torso_w * 0.4), ri(floor_y - h * 0.05),
                           ri(hip.x - torso_w * 1.3), ri(floor_y - h * 0.04)};
        polygon(f, 4, pts, shade(ramp::RED, 4));
    }
    draw_arm(f, p.back_arm, p.back_elbow, l.top_dark, false);
    draw_leg(p.back_leg, p.back_knee, l.legs_dark, -1);
    // The torso: a wedge from the hips to the shoulders.
    {
        // (px, py) is the unit vector across the torso, at right angles to its lean. Upright it is
        // (1, 0), and hips, shoulders and belt tilt together with it.
        const double px = std::cos(p.lean), py = std::sin(p.lean);
        const double hw = torso_w * 0.3, sw = torso_w * 0.5;
        const int pts[] = {ri(hip.x - px * hw), ri(hip.y - py * hw),  ri(hip.x + px * hw), ri(hip.y + py * hw),
                           ri(shoulder.x + px * sw), ri(shoulder.y + py * sw), ri(shoulder.x - px * sw),
                           ri(shoulder.y - py * sw)};
        polygon(f, 4, pts, l.top);
        // This thick limb rounds off the wedge's flat ends and closes the joins at neck and hips.
        limb(f, {hip.x, hip.y - 1}, {shoulder.x, shoulder.y + 1}, torso_w * 0.6, l.top);
        if (l.accent) {
            // A belt at the hips.
            const int belt = l.bare_arms ? shade(ramp::BROWN, 1) : l.accent;
            limb(f, {hip.x - px * hw, hip.y - py * hw - 1}, {hip.x + px * hw, hip.y + py * hw - 1}, 1.0, belt);
        }
        if (who == Who::Hero && height >= 30) {
            // A bandolier across the chest.
            limb(f, {shoulder.x - px * sw * 0.6, shoulder.y + 1}, {hip.x + px * hw, hip.y - 2}, 1.5, shade(ramp::BROWN, 2));
        }
        if (l.tie) limb(f, {shoulder.x + 1, shoulder.y + 1}, {shoulder.x + std::sin(p.lean) * torso * 0.5 + 1, shoulder.y + torso * 0.5}, 1.0, shade(ramp::RED, 4));
    }
    draw_leg(p.front_leg, p.front_knee, l.legs, 1);
    if (l.coat) {
        const double px = std::cos(p.lean), py = std::sin(p.lean);
        // The upper corners tilt with the shoulders, but the hem stays level, 0.9 of a thigh below
        // the hip, and so hides the top of both legs.
        const int pts[] = {ri(shoulder.x - px * torso_w * 0.5), ri(shoulder.y - py * torso_w * 0.5),
                           ri(shoulder.x + px * torso_w * 0.5), ri(shoulder.y + py * torso_w * 0.5),
                           ri(hip.x + torso_w * 0.55), ri(hip.y + thigh * 0.9),
                           ri(hip.x - torso_w * 0.6), ri(hip.y + thigh * 0.9)};
        polygon(f, 4, pts, l.top);
        vline(f, ri(hip.x + 1), ri(shoulder.y + 2), ri(hip.y + thigh * 0.8), l.top_dark);
    }
    head_of(f, l, head, head_d, height);
    {
        // The near arm gets an edge of its own, so it reads over the torso.
        Bitmap arm_layer = new_bitmap(W, H);
        draw_arm(arm_layer.get(), p.front_arm, p.front_elbow, l.top, true);
        // The contour adds a pixel around the arm, which is much on the thin arms of small
        // figures, so those go without. Outlining the separate layer gives the arm a full edge
        // even where it crosses the torso.
        if (height >= 30) outline(arm_layer.get(), relit(l.top_dark, -1));
        paste(f, arm_layer.get(), 0, 0);
    }
    if (who == Who::Police && height >= 24) putpixel(f, ri(shoulder.x + 2), ri(shoulder.y + torso * 0.25), shade(ramp::YELLOW, 9));
    if (who == Who::Cadet && height >= 24) {
        // The cadet's number patch on the chest.
        putpixel(f, ri(shoulder.x + 1), ri(shoulder.y + torso * 0.3), colour::WHITE);
        putpixel(f, ri(shoulder.x + 2), ri(shoulder.y + torso * 0.3), colour::WHITE);
    }
    // Lighting must precede the outline. Afterwards the pixels next to empty space would be
    // near-black, and rim_light() leaves that colour alone.
    rim_light(f);
    outline(f, colour::NEAR_BLACK);
    return b;
}

void place(BITMAP* dst, const BITMAP* fig, int x, int floor_y, bool facing_left) {
    // Puts the bitmap's middle column at x and its last row on the floor line. A 138 by 139 figure
    // at (160, 180) starts at (91, 42), and 42 + 138 is row 180.
    const int left = x - fig->w / 2, top = floor_y - fig->h + 1;
    if (facing_left) paste_flipped(dst, fig, left, top);
    else paste(dst, fig, left, top);
}

void place_lying(BITMAP* dst, const BITMAP* fig, int x, int floor_y, bool head_left) {
    // Turned a quarter: the floor line becomes the side that faces down.
    Bitmap turned = new_bitmap(fig->h, fig->w);
    // The offsets put the sprite's centre on the centre of the turned bitmap, the point it rotates
    // around: a 40 by 60 figure goes to (10, -10) in a 60 by 40 one. Allegro counts 256 steps to a
    // circle, clockwise, so 64 sends the head right and 192 sends it left.
    rotate_sprite(turned.get(), const_cast<BITMAP*>(fig), (fig->h - fig->w) / 2, (fig->w - fig->h) / 2,
                  head_left ? itofix(192) : itofix(64));
    // Drop it onto the floor: find its lowest opaque row.
    int bottom = 0;
    // Rows are scanned downwards, so the last assignment is the lowest row in use. A blank bitmap
    // leaves it at 0.
    for (int y = 0; y < turned->h; ++y)
        for (int xx = 0; xx < turned->w; ++xx)
            if (turned->line[y][xx]) bottom = y;
    paste(dst, turned.get(), x - turned->w / 2, floor_y - bottom);
}

// Builds the body as a mask, shades it, and then lays arms, eye, mouth, drool and warts on top,
// with the outline last so that it surrounds them too. Everything scales from `size`; at 40 the
// radius is 20 and the bitmap 48 by 52.
Bitmap skippy(int size) {
    const int W = size + 8, H = size + 12;
    Bitmap b = new_bitmap(W, H);
    BITMAP* p = b.get();
    const int cx = W / 2, cy = H / 2 + 2, r = size / 2;
    // The body: lumps piled on a wide base, shaded top to bottom.
    Bitmap body = new_bitmap(W, H);
    // Colour 1 only marks the shape. The overlapping lumps merge into one mask, which shade_mask()
    // then colours as a single body, without seams between them.
    ellipsefill(body.get(), cx, cy + r / 3, r, r * 2 / 3, 1);
    ellipsefill(body.get(), cx - r / 3, cy - r / 4, r / 2, r / 2, 1);
    ellipsefill(body.get(), cx + r / 3, cy - r / 3, r / 2 + 1, r / 2, 1);
    ellipsefill(body.get(), cx, cy - r / 2, r / 2, r / 2, 1);
    shade_mask(body.get(), ramp::PURPLE, 6.5, 1.0);
    paste(p, body.get(), 0, 0);
    // Stubby arms.
    limb(p, {cx - r * 0.8, cy + r * 0.1}, {cx - r * 1.05, cy + r * 0.45}, std::max(2.0, size * 0.12), shade(ramp::PURPLE, 3));
    limb(p, {cx + r * 0.8, cy + r * 0.1}, {cx + r * 1.05, cy + r * 0.4}, std::max(2.0, size * 0.12), shade(ramp::PURPLE, 3));
    // One big eye with a red iris.
    const int er = std::max(3, r / 3);
    circlefill(p, cx + r / 6, cy - r / 3, er, colour::WHITE);
    // Iris and pupil sit a quarter of the eye's radius to the right, so the eye looks forward. At
    // size 40 the eye has radius 6, the iris 3 and the pupil 1.
    circlefill(p, cx + r / 6 + er / 4, cy - r / 3, er / 2, shade(ramp::RED, 5));
    circlefill(p, cx + r / 6 + er / 4, cy - r / 3, std::max(1, er / 4), colour::NEAR_BLACK);
    // Allegro's arc runs anticlockwise from the right, so 10 to 118 of 256 follows the upper edge
    // of the eye as a lid.
    arc(p, cx + r / 6, cy - r / 3, itofix(10), itofix(118), er, shade(ramp::PURPLE, 1));
    // A grinning mouth with teeth and acid drool.
    const int my = cy + r / 4;
    ellipsefill(p, cx, my, r / 2, std::max(2, r / 6), shade(ramp::MAROON, 1));
    for (int x = cx - r / 2 + 2; x < cx + r / 2 - 1; x += 3) {
        putpixel(p, x, my - std::max(2, r / 6) + 1, colour::WHITE);
        putpixel(p, x + 1, my + std::max(2, r / 6) - 1, colour::WHITE);
    }
    // A fixed seed gives the same drool and warts on each call with the same size, so the blob
    // does not flicker between video frames. An extra draw from it would shift those that follow.
    Rng rng(487);
    for (int i = 0; i < 4; ++i) {
        const int x = cx - r / 3 + rng.range(0, r * 2 / 3), len = rng.range(3, std::max(4, r / 2));
        vline(p, x, my + 2, my + 2 + len, shade(ramp::ALIEN, 6));
        circlefill(p, x, my + 3 + len, 1, shade(ramp::ALIEN, 7));
    }
    // Warts.
    for (int i = 0; i < 6; ++i)
        putpixel(p, cx + rng.range(-r / 2, r / 2), cy + rng.range(-r / 2, r / 3), shade(ramp::PINK, 5));
    outline(p, colour::NEAR_BLACK);
    return b;
}

}  // namespace datagen
