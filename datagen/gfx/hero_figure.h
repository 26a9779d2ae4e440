#pragma once
// The hero as one figure: a skeleton of fixed bone lengths posed by angles
// and painted with the same materials, head and outline in every picture,
// so walking, crouching, aiming, swimming and dying all show one character.
// Coordinates are those of the picture, facing right; angles follow
// heading(): 0 down, 90 forward, 180 up, -90 back.

#include "datagen/core/bitmap.h"
#include "datagen/gfx/sprite_painter.h"

namespace datagen {

// The picture sizes and floor rows the game's draw offsets call for.
namespace hero_canvas {
// Standing body axis (x) and the last row above the floor (y), for pictures
// drawn at (-10, -39): the axis lands on the record's centre and the soles on
// its floor line in both facings.
inline constexpr double AXIS = 20.0;
inline constexpr int FLOOR = 60;
inline constexpr int HEIGHT = 61;
inline constexpr int HAND_W = 48;  // mirrored at (-18, -39)
inline constexpr int GUN_W = 55;   // mirrored at (-25, -39)
inline constexpr int VEHICLE_W = 60;
inline constexpr int HELI_W = 64;
inline constexpr int CHUTE_H = 95;  // drawn 34 px higher, at (-10, -73)
}  // namespace hero_canvas

enum class Face { Ahead, Talk, Shout, Hurt, Dead, Up };
enum class Grip { Fist, Open, Hold };
enum class Prop { None, XGun, Rockets };

struct Limb {
    double upper = 0, lower = 0;  // absolute angles of the two bones
};

struct Pose {
    Vec hip{hero_canvas::AXIS, 38.0};
    double lean = 0;  // torso from upright, positive forward
    Face face = Face::Ahead;
    int head_turn = 0;  // quarter turns of the head, positive forward (face up when lying back is -1)
    Vec head_shift{};   // nudges the head off the neck (a nod, a shake)
    Limb near_leg, far_leg;
    double near_toe = 90, far_toe = 90;  // direction from ankle to toe
    Limb near_arm, far_arm;
    Grip near_grip = Grip::Fist, far_grip = Grip::Fist;
    Prop prop = Prop::None;
    double prop_angle = 90;  // direction the barrel points
    bool grounded = true;    // soles moved onto the floor row
    double scale = 1.0;
    // Draw the far arm over the body (it reaches across the chest).
    bool far_arm_front = false;
    // The X-gun slung across the back when owned but not in hand.
    bool gun_on_back = false;
};

// Where the parts of a pose end up, for props and effects placed by hand.
struct Joints {
    Vec neck, head, near_shoulder, far_shoulder, near_elbow, far_elbow, near_hand, far_hand;
    Vec near_knee, far_knee, near_ankle, far_ankle;
    Vec muzzle;  // tip of the prop's barrel
};

Joints pose_joints(const Pose& p);
// Limb angles that put a hand (or an ankle) at a point of the picture, for
// the pose as it stands; `bend` +1 turns the elbow forward, -1 back.
Limb arm_to(const Pose& p, bool near_side, Vec hand, int bend);
Limb leg_to(const Pose& p, bool near_side, Vec ankle);
// Paints the pose into `b` (already of the right size) and returns where the
// joints went after the floor snap.
Joints paint_hero(BITMAP* b, const Pose& p);
Bitmap hero_picture(int w, int h, const Pose& p);

// The common outline of every character sprite.
inline constexpr int OUTLINE = colour::NEAR_BLACK;

// The hero's materials, shared with the vehicles and the transformation.
namespace hero_look {
inline constexpr Material SKIN{ramp::SKIN, 1, 3, 5, 6};
inline constexpr Material VEST{ramp::BLUE, 0, 1, 3, 4};
inline constexpr Material TROUSERS{ramp::NIGHT, 0, 2, 3, 5};
inline constexpr Material BOOTS{ramp::BROWN, 0, 1, 2, 4};
inline constexpr Material BELT{ramp::BROWN, 0, 2, 3, 5};
inline constexpr Material GUN_METAL{ramp::GREY, 2, 5, 8, 11};
inline constexpr Material GUN_DARK{ramp::GREY, 1, 3, 4, 6};
inline constexpr Material GUN_GLOW{ramp::TEAL, 2, 4, 6, 7};
inline constexpr Material TUBE{ramp::OLIVE, 0, 2, 4, 6};
inline constexpr Material WARHEAD{ramp::RED, 1, 4, 7, 9};
}  // namespace hero_look

// The X-gun alone, its grip at `grip` and its barrel along `angle`.
void paint_xgun(SpritePainter& sp, Vec grip, double angle, double scale);
// A muzzle flash centred at `at`, bursting along `angle`.
void paint_flash(BITMAP* b, Vec at, double angle, int size);

}  // namespace datagen
