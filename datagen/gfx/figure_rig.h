#pragma once
// A small skeleton for side-view characters. A pose is a set of limb angles;
// the rig turns it into joint positions that stand on a floor row, and the
// art modules paint limbs, bodies and heads at those joints. Figures are
// always drawn facing right; types that are stored facing left are mirrored
// as a whole afterwards, so one rig serves both. Its names live in
// `datagen::rig`, apart from the hero's own figure code.

#include <allegro.h>

#include <initializer_list>

#include "datagen/core/bitmap.h"
#include "datagen/core/palette_layout.h"

namespace datagen::rig {

struct Vec {
    double x, y;
};
constexpr Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }

// A step of `length` at `degrees`: 0 straight down, 90 forward (right), 180
// straight up, -90 backward.
Vec along(double length, double degrees);
// Point between a and b, t = 0 at a.
Vec lerp(Vec a, Vec b, double t);

// Fills a segment with round ends, `width` pixels across. Pixel (x, y) has
// its centre at (x + 0.5, y + 0.5), so a width-2 capsule between whole
// coordinates is exactly two pixels wide.
void capsule(BITMAP* b, Vec a, Vec c, double width, int colour);
// A filled disc of radius r around c, by the same pixel-centre rule.
void disc(BITMAP* b, Vec c, double r, int colour);
// A filled ellipse with radii rx, ry.
void blob(BITMAP* b, Vec c, double rx, double ry, int colour);
// A filled polygon through the points, by the same rule.
void fill_poly(BITMAP* b, std::initializer_list<Vec> points, int colour);
// Sets one pixel at the point (its floor).
void dot(BITMAP* b, Vec p, int colour);

// Body measures of a kind of figure, in pixels.
struct Build {
    double torso;        // hip to shoulder
    double neck;         // shoulder to the head's anchor
    double thigh, shin;  // hip to knee, knee to ankle
    double upper_arm, forearm;
    double ankle;  // ankle to sole
};

// Limb angles in degrees (see `along`): legs and arms absolute, the torso a
// forward lean from upright.
struct Pose {
    double lean = 0;
    double thigh_front = 0, shin_front = 0, thigh_back = 0, shin_back = 0;
    double arm_front = 0, fore_front = 0, arm_back = 0, fore_back = 0;
};

struct Joints {
    Vec hip, shoulder, neck;
    Vec knee_front, ankle_front, knee_back, ankle_back;
    Vec elbow_front, hand_front, elbow_back, hand_back;
};

// Joint positions with the hip at `hip`.
Joints solve(const Build& build, const Pose& pose, Vec hip);
// The same, moved up or down so that the lower sole rests on `floor_y` (the
// last row of the feet) with the hip at x = hip_x.
Joints stand(const Build& build, const Pose& pose, double hip_x, double floor_y);

// Fills every run of transparent pixels that the picture walls in and that
// is at most `max_size` pixels big: pinholes between limbs and body that
// would let the scene show through.
void close_pinholes(BITMAP* b, int max_size, int colour);

// The same colour `steps` levels darker in its own ramp.
int darker(int index, int steps);

// A copy turned by `degrees` (clockwise on screen) about its centre, on a
// canvas big enough for every corner; nearest pixel, so quarter turns are
// exact.
Bitmap rotated(const BITMAP* src, double degrees);
// A copy mirrored left to right.
Bitmap mirrored(const BITMAP* src);
// A copy turned upside down.
Bitmap upside_down(const BITMAP* src);
// The box of non-transparent pixels; w or h 0 when there are none.
struct Box {
    int x, y, w, h;
};
Box opaque_box(const BITMAP* b);
// Pastes the opaque part of `src` so that its lowest opaque row lands on
// `floor_y` and its opaque box is centred on `cx`, moved sideways as far as
// needed to keep it inside `dst`.
void paste_on_floor(BITMAP* dst, const BITMAP* src, int cx, int floor_y);

}  // namespace datagen::rig
