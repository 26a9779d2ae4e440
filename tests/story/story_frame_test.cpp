// One frame of the story loop: every pass in its place, in the fixed order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/story_loop.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"
#include "story_fixture.h"

namespace {

using Calls = std::vector<std::string>;

class StoryFrame : public StoryTest {
protected:
    // Two frames, the camera record placed where the renderers must see it.
    Calls second_frame(std::function<void(int)> world = nullptr) {
        // This replaces the step SetUp installed, which would quit in frame 1. The caller's step
        // runs after the camera is placed and so may override it, but the quit in frame 2 is
        // written last and wins.
        on_world_update([world](int frame) {
            npc[0].cam_x = 1234;
            npc[0].cam_y = 567;
            if (world) world(frame);
            if (frame == 2) stage_state = STAGE_QUIT;
        });
        // Quitting from the world update does not cut the frame short: the rest, the drawing and
        // the show still follow, so frame 2 is complete.
        run_story_stage();
        return calls_from("handle_system_controls", 2);
    }
};

// The test's step runs inside update_world. What it changes in frame 1 comes too late for that
// frame's controls and first shows there in frame 2, which is why the tests compare the second
// frame.
const Calls UPDATE_PASSES = {"update_enemy_npcs",    "update_boss_npcs",   "update_friendly_npcs",
                             "apply_player_gravity", "update_npcs_in_water", "update_world",
                             "update_tile_effects"};

// The drawing of a frame after the first: the first frame's status bar, in
// its right column, has set the view origins (tile x 76, y 82; npc x 76, y 80).
Calls drawing(const std::vector<std::string>& weather) {
    // 1234 and 567 are the cam_x and cam_y that second_frame writes into record 0.
    Calls c = {"draw_backgrounds(0)", "draw_tile_layer(76,82,1234,567)", "draw_object_layer(76,82,1234,567)",
               "draw_npcs(76,80,1234,567)"};
    c.insert(c.end(), weather.begin(), weather.end());
    c.push_back("draw_foreground_overlays(76,82,1234,567)");
    return c;
}

// Builds the expected frame from its three variable parts: what comes between the volume buttons
// and the controls, whether the controls run, and the weather. An empty list adds nothing, so {}
// for before_passes means neither a battery reading nor a joystick poll.
Calls frame_of(const Calls& before_passes, bool player_controls, const Calls& weather) {
    Calls c = {"handle_system_controls", "poll_volume_buttons_and_show"};
    c.insert(c.end(), before_passes.begin(), before_passes.end());
    if (player_controls) c.push_back("update_player_controls(0)");
    c.insert(c.end(), UPDATE_PASSES.begin(), UPDATE_PASSES.end());
    // The 20 matches the game_speed_restriction that SetUp writes; a test that changes the speed
    // needs another value here.
    c.push_back("rest(20)");
    const Calls d = drawing(weather);
    c.insert(c.end(), d.begin(), d.end());
    // The world update re-arms the zoom every frame; here the view stays as the stage began.
    c.push_back("zoom_stretch");
    c.push_back("draw_status_bar");
    c.push_back("show(0,0)");
    return c;
}

TEST_F(StoryFrame, RunsEveryPassInItsPlace) {
    EXPECT_EQ(second_frame(), frame_of({"poll_joystick"}, true, {}));
}

TEST_F(StoryFrame, ACameraFocusOutsideTheTableViewsFromRecordZero) {
    // The two values just outside the valid indices 0 to NPC_COUNT - 1. Both must give record 0's
    // camera position.
    for (int focus : {-1, NPC_COUNT}) {
        // Each case calls SetUp and TearDown itself, inside the pair googletest already runs
        // around the body, so that no case inherits globals from the one before.
        SetUp();
        const Calls frame = second_frame([focus](int f) {
            if (f == 1) camera_focus = focus;
        });
        EXPECT_NE(std::find(frame.begin(), frame.end(), "draw_tile_layer(76,82,1234,567)"), frame.end()) << focus;
        TearDown();
    }
}

TEST_F(StoryFrame, WeatherBelongsToStageFourAndToStageEightOnPlotPathB) {
    struct Case {
        int stage_number, path;
        Calls weather;
    };
    // Stage 8 appears with both paths to show that the path decides there, and stage 5 on path B
    // shows that the path alone brings no weather.
    const Case cases[] = {{4, PLOT_PATH_A, {"draw_rain"}},
                          {8, PLOT_PATH_B, {"draw_storm"}},
                          {8, PLOT_PATH_A, {}},
                          {5, PLOT_PATH_B, {}}};
    for (const Case& c : cases) {
        SetUp();
        stage = c.stage_number;
        plot_path = c.path;
        EXPECT_EQ(second_frame(), frame_of({"poll_joystick"}, true, c.weather)) << c.stage_number << "/" << c.path;
        TearDown();
    }
}

TEST_F(StoryFrame, ReadsTheBatteryOnceInTwoHundredAndTwoFrames) {
    const Calls frame = second_frame([](int f) {
        // SetUp starts the counter at 0, so the reading would otherwise come some fifty frames in.
        // Starting from 49 in frame 1 brings it into frame 2.
        if (f == 1) fx_cycles = 49;
    });
    EXPECT_EQ(frame, frame_of({"read_battery_level", "poll_joystick"}, true, {}));
}

TEST_F(StoryFrame, PlayerControlsWaitWhilePlayerOneIsBusyOrTheScannerIsOn) {
    struct Case {
        const char* what;
        std::function<void()> make_busy;
        bool controls;
    };
    // A nonzero carry_state such as 5 blocks the controls, but the two firewood states are
    // exceptions and leave the player in control.
    const Case cases[] = {
        {"dying", [] { npc[0].dying = 3; }, false},
        {"dead", [] { npc[0].dead = 1; }, false},
        {"planting", [] { npc[0].plant_action = 1; }, false},
        {"panic", [] { npc[0].panic = 1; }, false},
        {"transforming", [] { npc[0].transform_step = 2; }, false},
        {"carried", [] { npc[0].carry_state = 5; }, false},
        {"carrying 98", [] { npc[0].carry_state = DROPPING_FIREWOOD; }, true},
        {"carrying 99", [] { npc[0].carry_state = CARRYING_FIREWOOD; }, true},
        {"scanner view", [] { scanner_view = 1; }, false},
    };
    for (const Case& c : cases) {
        SetUp();
        const Calls frame = second_frame([&c](int f) {
            if (f == 1) c.make_busy();
        });
        EXPECT_EQ(frame, frame_of({"poll_joystick"}, c.controls, {})) << c.what;
        TearDown();
    }
}

TEST_F(StoryFrame, KeyboardModeAndDemosDoNotPollTheJoystickAndNoJoystickMeansKeyboard) {
    joystick_input = 0;
    EXPECT_EQ(second_frame(), frame_of({}, true, {}));

    SetUp();
    demo_state = 1;
    EXPECT_EQ(second_frame(), frame_of({}, true, {}));

    SetUp();
    // num_joysticks belongs to Allegro and SetUp does not restore it, so the test saves it and
    // puts it back before checking anything.
    const int joysticks = num_joysticks;
    num_joysticks = 0;
    second_frame();
    num_joysticks = joysticks;
    EXPECT_EQ(joystick_input, 0);
    EXPECT_EQ(calls_from("handle_system_controls", 2), frame_of({}, true, {})) << "keyboard from the first frame on";
}

TEST_F(StoryFrame, ADoorFadesTheViewBackInAtTheEndOfTheFrame) {
    Calls expected = frame_of({"poll_joystick"}, true, {});
    expected.push_back("fade_in(2)");
    // The flag is raised in both frames, so finding it at 0 afterwards shows that frame 2 cleared
    // it after its own fade, not just that frame 1 did.
    EXPECT_EQ(second_frame([](int) { door_pair[DOOR_FADE_PENDING] = 1; }), expected);
    EXPECT_EQ(door_pair[DOOR_FADE_PENDING], 0);
}

TEST_F(StoryFrame, TheCountersRunTheirOwnCycles) {
    int seen_cycles = -1, seen_fx = -1, seen_strobe = -1;
    bool cycles_wrapped = false, fx_wrapped = false, strobe_wrapped = false;
    on_world_update([&](int f) {
        if (f > 1) {
            // A wrap counts only when the last value seen was the top one and the next is 0. A
            // counter that turned early, say from 300 to 0, would never set its flag.
            cycles_wrapped = cycles_wrapped || (seen_cycles == 301 && cycles == 0);
            fx_wrapped = fx_wrapped || (seen_fx == 201 && fx_cycles == 0);
            strobe_wrapped = strobe_wrapped || (seen_strobe == 10 && strobe == 0);
            EXPECT_TRUE(cycles == seen_cycles + 1 || cycles == 0) << f;
        }
        seen_cycles = cycles;
        seen_fx = fx_cycles;
        seen_strobe = strobe;
        // The longest cycle has 302 values, 0 to 301, so 700 frames hold two full rounds of it and
        // more of the shorter ones.
        if (f == 700) stage_state = STAGE_QUIT;
    });
    run_story_stage();
    EXPECT_TRUE(cycles_wrapped) << "cycles runs 0 to 301";
    EXPECT_TRUE(fx_wrapped) << "fx_cycles runs 0 to 201";
    EXPECT_TRUE(strobe_wrapped) << "strobe runs 0 to 10";
}

}  // namespace
