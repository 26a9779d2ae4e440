/*
 * Checks where update_camera() puts the view for the player, for the scanner and for a focus
 * record. A view is the cam_x and cam_y of the record it belongs to, and normally rests 50 px left
 * of and 40 px above that record. Most tests set buttons, sticks or keys and call follow(); the
 * focus test needs no input and calls update_camera() directly. Expected values are mostly single
 * steps, 8 px at a time when easing and 20 px for the scanner.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include "game/world/camera.h"
#include "game/world/game_state.h"
#include "game/world/world_data.h"
#include "game/world/world_pass.h"
#include "world_fixture.h"

namespace {

class Camera : public SmallWorld {
protected:
    // The camera step alone, with the frame's input as it is now.
    static void follow() {
        // The snapshot has to come first, or the camera would work from input older than what the
        // test has just set.
        take_input_snapshot();
        update_camera();
    }
};

TEST_F(Camera, ThePlayersViewEasesDownByTheFallsSpeedAndSettlesFromBelow) {
    // Above its target the view drops 8 px, 16 when vy is over 16 and 24 when it is over 32; below
    // it, the view rises 8. Both can happen in one frame: from 4 above it drops to 4 below, then
    // rises 8, for a change of 0.
    struct Case {
        int view_above;  // how far the view is above its target (negative: below)
        int vy;
        int crouch, vx;
        int moved;  // change of cam_y
    };
    const Case cases[] = {
        {100, 20, 0, 0, 16},   {100, 10, 0, 0, 8},  {100, 16, 0, 0, 8},   {100, 17, 0, 0, 16},
        {100, 33, 0, 0, 24},   {100, 32, 0, 0, 16}, {4, 0, 0, 0, 0},      // passes the target, then back 8
        {-20, 0, 0, 0, -8},    {-3, 30, 0, 0, -8},  {0, 0, 0, 0, 0},
        // Crouching, standing still, the view looks 30 px further down; moving, it holds.
        {100, 0, 1, 0, 8},     {-25, 0, 1, 0, 8},   {-30, 0, 1, 0, 0},    {100, 0, 1, 2, 0},
        {100, 2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = place(0, NPC_HERO, 700, 900, c.vx, c.vy);
        p.crouch = c.crouch;
        // The target is 860, so 100 above means 760. Crouching moves it to 890: from 25 below,
        // 885, one step ends at 893 and is not pulled back.
        p.cam_y = 900 - 40 - c.view_above;
        const int before = p.cam_y;
        follow();
        EXPECT_EQ(p.cam_y - before, c.moved) << c.view_above << " above, vy " << c.vy << ", crouch " << c.crouch;
        EXPECT_EQ(p.cam_x, 650);
    }
}

// Six steps of 16 lead from 760 to 856, still short of 860. The seventh reaches 872 and comes back
// to 864.
TEST_F(Camera, TheViewCatchesUpWithAFallOverFrames) {
    NPC& p = place(0, NPC_HERO, 700, 900, 0, 20);
    p.cam_y = 760;
    int frames = 0;
    while (p.cam_y < 860 && frames < 20) {
        follow();
        ++frames;
    }
    EXPECT_EQ(frames, 7) << "16 a frame, the last step past the target pulled back by 8";
    EXPECT_EQ(p.cam_y, 864);
}

TEST_F(Camera, RAndDownTogglesTheScannerEveryFrameTheyAreHeld) {
    NPC& p = place(0, NPC_HERO, 1000, 1000, 3, 0);
    p.cam_x = 950;
    p.cam_y = 960;
    // Both stay held through the three calls below, so each call tries to toggle: refused, then
    // on, then off.
    set_button(PAD_BUTTON_R, true);
    set_stick(PAD_DOWN, true);

    follow();
    EXPECT_EQ(scanner_view, 0);
    EXPECT_EQ(message(), "IMAGE SCANNER needed for Infra-Tracking.");

    p.has_scanner = 1;
    cycles = 77;
    follow();
    EXPECT_EQ(scanner_view, 1);
    EXPECT_EQ(p.vx, 0);
    EXPECT_EQ(message(), "IMAGE SCANNER ON. Use arrow buttons...");
    EXPECT_EQ(cycles, 0);
    EXPECT_EQ(p.cam_y, 980) << "down is held: the scanner's view moves at once";

    follow();
    EXPECT_EQ(scanner_view, 0);
    EXPECT_EQ(message(), "IMAGE SCANNER tracking OFF.");
    EXPECT_EQ(p.cam_y, 960) << "back on the player";
}

// Directions are tried in the order up, down, left, right, and one that is at its limit gives way
// to the next one held. The limit is tested before the step, so right at 4557 still moves the full
// 20 while 4558 stays.
TEST_F(Camera, TheScannersViewMovesOneWayAFrameWithinTheMap) {
    struct Case {
        bool up, down, left, right;
        int cam_x, cam_y;
        int dx, dy;
    };
    const Case cases[] = {
        {true, false, false, false, 1000, 1000, 0, -20},  {true, true, false, false, 1000, 100, 0, 20},
        {true, false, false, false, 1000, 104, 0, 0},     {false, true, false, false, 1000, 2258, 0, 0},
        {false, true, true, false, 1000, 2258, -20, 0},   {false, false, true, false, 104, 500, 0, 0},
        {false, false, false, true, 4558, 500, 0, 0},     {false, false, true, true, 2000, 500, -20, 0},
        {false, false, false, true, 4557, 500, 20, 0},    {false, false, false, false, 2000, 500, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Far away from the view, so a camera that followed the player instead would show at once.
        NPC& p = place(0, NPC_HERO, 3000, 1500);
        p.has_scanner = 1;
        scanner_view = 1;
        p.cam_x = c.cam_x;
        p.cam_y = c.cam_y;
        set_stick(PAD_UP, c.up);
        set_stick(PAD_DOWN, c.down);
        set_stick(PAD_LEFT, c.left);
        set_stick(PAD_RIGHT, c.right);
        follow();
        EXPECT_EQ(p.cam_x - c.cam_x, c.dx) << c.up << c.down << c.left << c.right << " at " << c.cam_x << "," << c.cam_y;
        EXPECT_EQ(p.cam_y - c.cam_y, c.dy) << c.up << c.down << c.left << c.right << " at " << c.cam_x << "," << c.cam_y;
    }
}

TEST_F(Camera, KeyboardDirectionsSteerTheScannerToo) {
    joystick_input = 0;
    NPC& p = place(0, NPC_HERO, 3000, 1500);
    scanner_view = 1;
    p.cam_x = 2000;
    p.cam_y = 1000;
    key[key_bindings[2]] = 1;  // left
    follow();
    EXPECT_EQ(p.cam_x, 1980);
    joystick_input = 1;  // in gamepad play the keys are not read
    follow();
    EXPECT_EQ(p.cam_x, 1980);
}

TEST_F(Camera, TheFocusRecordsCameraByStage) {
    NPC& p = place(0, NPC_HERO, 2000, 1000);
    p.cam_y = 960;
    NPC& f = place(30, NPC_SCIENTIST, 2300, 700);
    camera_focus = 30;

    // Stage 1: the player's height, panning sideways toward the record.
    stage = 1;
    // With the record to the right, the view rests 100 px right of the player, at 2100; from 2250
    // it eases back by 8.
    f.cam_x = 2100;
    f.cam_y = 0;
    update_camera();
    EXPECT_EQ(f.cam_y, p.cam_y);
    EXPECT_EQ(f.cam_x, 2100) << "right of the player, and already within 100 of it";
    f.cam_x = 2250;
    update_camera();
    EXPECT_EQ(f.cam_x, 2242);
    f.x = 1500;
    f.cam_x = 1000;
    update_camera();
    EXPECT_EQ(f.cam_x, 1008);
    // A dead player no longer holds the view, which jumps to the record: 1500 - 50 = 1450.
    p.dead = 1;
    update_camera();
    EXPECT_EQ(f.cam_x, 1450);
    p.dead = 0;

    // Debug mode (and stage 8 on plot path A) follows the record, easing up or down.
    debug_mode = 1;
    // The resting height is 700 - 40 = 660, so the steps from 600 and from 700 go opposite ways.
    f.cam_y = 600;
    update_camera();
    EXPECT_EQ(f.cam_y, 608);
    EXPECT_EQ(f.cam_x, 1450);
    f.cam_y = 700;
    update_camera();
    EXPECT_EQ(f.cam_y, 692);
    debug_mode = 0;
    stage = 8;
    plot_path = PLOT_PATH_A;
    update_camera();
    EXPECT_EQ(f.cam_y, 684);

    // Ammunition tracking fixes it on the record in any stage.
    stage = 5;
    // No easing in this mode: cam_y goes from 684 to 660 in one frame.
    ammo_tracking = 1;
    update_camera();
    EXPECT_EQ(f.cam_y, 660);
    EXPECT_EQ(f.cam_x, 1450);

    // A focus outside the table is ignored.
    for (int bad : {200, -1, 100000}) {
        // These lie before or past the table, so the camera has to check the number before using
        // it as an index.
        camera_focus = bad;
        update_camera();
    }
    EXPECT_EQ(sfx_attenuation, 0);
}

}  // namespace
