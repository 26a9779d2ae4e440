#pragma once
// The people of the story as the full-screen pages and the story videos show
// them: figures built from limbs in a pose, so one character keeps its look
// in every picture while it runs, waves, points or lies down. Figures face
// right; paste them mirrored to face left.

#include <allegro.h>

#include "datagen/core/bitmap.h"

namespace datagen {

enum class Who {
    Cadet,        // the young lab cadet in his grey suit
    Hero,         // the cadet after the change: taller, in a teal battle suit
    Martian,      // green, big-headed, in a purple tunic
    MartianKing,  // a Martian with a crown and a red cape
    Scientist,    // lab coat and glasses
    Soldier,      // olive drab and a helmet
    Police,       // blue uniform and cap
    Agent,        // one of "the suits": black suit and dark glasses
};

// Angles in radians, measured from straight down; positive swings a limb
// forward (towards the way the figure faces). Bends fold the lower half of
// an arm forward and of a leg backward.
struct Pose {
    double lean = 0.0;  // the torso's tilt forward
    double front_arm = 0.15, front_elbow = 0.2;
    double back_arm = -0.15, back_elbow = 0.2;
    double front_leg = 0.08, front_knee = 0.0;
    double back_leg = -0.08, back_knee = 0.0;
    bool holds_gun = false;  // the X-gun in the front hand
};

namespace pose {
Pose stand();
Pose run(int phase);  // 0..3, a stride cycle
Pose wave();          // the front arm raised high
Pose point();         // the front arm straight out
Pose cheer();         // both arms up
Pose aim();           // the X-gun held out
Pose sit();           // on the ground, knees up
Pose arms_tied();     // both arms held behind the back
}  // namespace pose

// A figure `height` pixels tall (head to feet), outlined, on a transparent
// bitmap whose bottom row is the floor line and whose middle column is the
// figure's hip.
Bitmap figure(Who who, const Pose& p, int height);

// Pastes a figure so that its feet stand at (x, floor_y).
void place(BITMAP* dst, const BITMAP* fig, int x, int floor_y, bool facing_left = false);
// The same figure lying on its back, turned a quarter turn, with its head
// towards `head_left`.
void place_lying(BITMAP* dst, const BITMAP* fig, int x, int floor_y, bool head_left);

// Skippy: the cadet the lab turned into a dripping purple blob with one eye,
// about `size` pixels across.
Bitmap skippy(int size);

}  // namespace datagen
