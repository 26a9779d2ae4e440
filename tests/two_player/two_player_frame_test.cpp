// The two-player frame: its passes in order, who gets input, and each
// layout's composition, found by the pixels of each player's view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/startup.h"
#include "game/flow/two_player_frame.h"
#include "game/flow/zoom_present.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"
#include "two_player_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// The calls up to the pause that ends the passes.
Calls passes_of_frame() {
    // The rest itself is the last entry returned, so callers expect it at the end of the list.
    // Without a rest the whole record comes back.
    Calls out;
    for (const std::string& c : recorder.calls) {
        out.push_back(c);
        if (c.rfind("rest(", 0) == 0) break;
    }
    return out;
}

// The other half of the record. The flag is set after the test for adding, so the rest that ends
// the passes is left out here and the two lists do not overlap.
Calls drawing_of_frame() {
    Calls out;
    bool after_pause = false;
    for (const std::string& c : recorder.calls) {
        if (after_pause) out.push_back(c);
        if (c.rfind("rest(", 0) == 0) after_pause = true;
    }
    return out;
}

class TwoPlayerLayouts : public TwoPlayerTest {};

// The passes before the world update depend on the mode and the joysticks; those from the enemies
// to the rest are the same in each case. The expected list is the case's own part followed by the
// common one. Player 2's controls appear exactly in the cases that have a joystick, whichever
// input mode is set.
TEST_F(TwoPlayerLayouts, PassesRunInOrderAndPlayer2PlaysOnlyWithAJoystick) {
    const Calls world = {"update_enemy_npcs_multiplayer", "apply_player_gravity_multiplayer",
                         "update_npcs_in_water_multiplayer", "apply_cheats_multiplayer", "update_world_multiplayer",
                         "update_tile_effects", "rest(20)"};
    struct Case {
        const char* what;
        int mode, joystick_input, joysticks;
        Calls before_world;
    };
    const Case cases[] = {
        {"deathmatch: both players, then the punches, victim first",
         GAME_MODE_DEATHMATCH, 1, 1,
         {"handle_system_controls_multiplayer", "poll_joystick", "poll_joystick",
          "update_player_controls_multiplayer(0)", "update_player_controls_multiplayer(1)",
          "check_punch_hit_multiplayer(1,0)", "check_punch_hit_multiplayer(0,1)"}},
        {"co-operative: no punches", GAME_MODE_COOPERATIVE, 1, 1,
         {"handle_system_controls_multiplayer", "poll_joystick", "poll_joystick",
          "update_player_controls_multiplayer(0)", "update_player_controls_multiplayer(1)"}},
        {"no joystick: player 2 gets no input", GAME_MODE_COOPERATIVE, 1, 0,
         {"handle_system_controls_multiplayer", "poll_joystick", "poll_joystick",
          "update_player_controls_multiplayer(0)"}},
        {"keyboard mode with a joystick: the frame still polls", GAME_MODE_COOPERATIVE, 0, 1,
         {"handle_system_controls_multiplayer", "poll_joystick", "update_player_controls_multiplayer(0)",
          "update_player_controls_multiplayer(1)"}},
        {"keyboard mode and no joystick: nothing polls", GAME_MODE_COOPERATIVE, 0, 0,
         {"handle_system_controls_multiplayer", "update_player_controls_multiplayer(0)"}},
    };
    // Allegro's own count of joysticks. It is put back right after each frame, before anything is
    // compared, so the faked number does not reach later tests.
    const int joysticks = num_joysticks;
    for (const Case& c : cases) {
        recorder.calls.clear();
        game_mode = c.mode;
        joystick_input = c.joystick_input;
        num_joysticks = c.joysticks;
        run_two_player_frame();
        num_joysticks = joysticks;
        Calls expected = c.before_world;
        expected.insert(expected.end(), world.begin(), world.end());
        EXPECT_EQ(passes_of_frame(), expected) << c.what;
    }
}

// Puts each state on one player at a time and looks for that player's control call. Panic and
// carrying firewood leave the player in control; dying, dead, using something, carrying anything
// else or changing shape do not.
TEST_F(TwoPlayerLayouts, ABusyPlayerGetsNoInputAndANonHeroGetsTheXGun) {
    struct Case {
        const char* what;
        void (*make)(NPC&);
        bool plays;
    };
    const Case cases[] = {
        {"free", [](NPC&) {}, true},
        {"in a panic (not tested in two-player play)", [](NPC& n) { n.panic = 1; }, true},
        {"carrying firewood", [](NPC& n) { n.carry_state = CARRYING_FIREWOOD; }, true},
        {"dead", [](NPC& n) { n.dead = 1; }, false},
        {"dying", [](NPC& n) { n.dying = 1; }, false},
        {"using something", [](NPC& n) { n.use_action = 1; }, false},
        {"carrying a body", [](NPC& n) { n.carry_state = 5; }, false},
        {"changing shape", [](NPC& n) { n.transform_step = 2; }, false},
    };
    for (const Case& c : cases) {
        for (int p = 0; p < 2; ++p) {
            // A new session for each player and case, because the state set by `make` would
            // otherwise still block that player in the next round.
            SetUp();
            c.make(npc[p]);
            recorder.calls.clear();
            run_two_player_frame();
            const std::string call = "update_player_controls_multiplayer(" + std::to_string(p) + ")";
            EXPECT_EQ(count_calls(call), c.plays ? 1 : 0) << c.what << ", player " << p + 1;
            TearDown();
        }
    }
    // The second half gives neither player the gun and makes only player 2 a non-hero, so one
    // frame shows both outcomes.
    SetUp();
    npc[1].type = NPC_SOLDIER;
    npc[0].has_xgun = npc[1].has_xgun = 0;
    run_two_player_frame();
    EXPECT_EQ(npc[0].has_xgun, 0) << "the hero keeps what it has";
    EXPECT_EQ(npc[1].has_xgun, 1);
}

// Each layer is drawn for both players before the next one starts, player 1 at x 0 and player 2 at
// x 160. With the cameras at (1000,500) and (3000,700), the tile layer calls end in (0,0,1000,500)
// and (160,0,3000,700).
TEST_F(TwoPlayerLayouts, SideBySideViewsDrawLayerByLayerEachWithItsOwnCamera) {
    map_view = 1;
    const std::string p1 = "(0,0," + std::to_string(CAM_P1_X) + "," + std::to_string(CAM_P1_Y) + ")";
    const std::string p2 = "(160,0," + std::to_string(CAM_P2_X) + "," + std::to_string(CAM_P2_Y) + ")";
    const Calls views = {"draw_backgrounds_split(0)", "draw_backgrounds_split(1)",
                         "draw_tile_layer_split" + p1, "draw_tile_layer_split" + p2,
                         "draw_object_layer_split" + p1, "draw_object_layer_split" + p2,
                         "draw_npcs_split" + p1, "draw_npcs_split" + p2,
                         "draw_water_layer" + p1, "draw_water_layer" + p2,
                         "draw_status_bar_split"};
    struct Case {
        int layout;
        Calls after_views;
    };
    const Case cases[] = {
        {LAYOUT_STANDARD, {"draw_map_overview_split(86,32)", "draw_message_line_split", "show(0,0)"}},
        {LAYOUT_UPSIDE_DOWN, {"draw_map_overview_split(86,32)", "draw_message_line_split"}},
        {LAYOUT_TWISTER, {"draw_map_overview_split(86,72)"}},
    };
    // The cases share one set-up: just the record is cleared and the layout changed, so map_view
    // stays on and the cameras stay put.
    for (const Case& c : cases) {
        recorder.calls.clear();
        screen_type = c.layout;
        run_two_player_frame();
        Calls expected = views;
        expected.insert(expected.end(), c.after_views.begin(), c.after_views.end());
        // The twister's last call is added here and not in the table; the upside-down layout
        // expects no show call at all.
        if (c.layout == LAYOUT_TWISTER) expected.push_back("show(0,0)");
        EXPECT_EQ(drawing_of_frame(), expected) << "layout " << c.layout;
    }
}

TEST_F(TwoPlayerLayouts, TheTableTopViewsDrawOverTheWholeBufferOneAfterTheOther) {
    screen_type = LAYOUT_TABLE_TOP;
    map_view = 1;
    run_two_player_frame();
    // Both views start at (0,0) of the buffer, with the camera moved 35 left and 4 down. Player
    // 1's (1000,500) becomes (965,504), player 2's (3000,700) becomes (2965,704).
    const auto at = [](int cx, int cy) { return "(0,0," + std::to_string(cx - 35) + "," + std::to_string(cy + 4) + ")"; };
    const std::string p1 = at(CAM_P1_X, CAM_P1_Y);
    const std::string p2 = at(CAM_P2_X, CAM_P2_Y);
    const Calls expected = {
        "draw_backgrounds_split(0)", "draw_tile_layer_split" + p1, "draw_object_layer_split" + p1,
        "draw_npcs_split" + p1, "draw_water_layer" + p1, "draw_player1_status_bar",
        "draw_backgrounds_split(1)", "draw_tile_layer_split" + p2, "draw_object_layer_split" + p2,
        "draw_npcs_split" + p2, "draw_water_layer" + p2, "draw_player2_status_bar",
        "draw_map_overview_split(86,160)"};
    EXPECT_EQ(drawing_of_frame(), expected);
    // One overview for both players, drawn on the finished frame and not once in each view.
    ASSERT_EQ(two_player_recorder.overviews.size(), 1u);
    EXPECT_EQ(two_player_recorder.overviews[0].target, "split_frame");
}

// Where a pixel of player p's view, at (x, y) of that view, ends up in the
// composed frame of each layout.
struct Place {
    int x, y;
};
// Upside-down turns each view by half a turn within its own half, so player 2's (0,0) lands at
// (319,199). The twister turns player 2's alone. The table-top turns the views a quarter in
// opposite directions: row 199 goes to column 1 for player 1 and to column 318 for player 2, and
// row 41 to columns 159 and 160.
Place composed_place(int layout, int p, int x, int y) {
    switch (layout) {
        case LAYOUT_UPSIDE_DOWN: return {160 * p + 159 - x, 199 - y};
        case LAYOUT_TWISTER: return p == 0 ? Place{x, y} : Place{160 + 159 - x, 199 - y};
        case LAYOUT_TABLE_TOP: return p == 0 ? Place{200 - y, x} : Place{119 + y, 239 - x};
        default: return {160 * p + x, y};
    }
}

// The frame as it went to the screen: layouts 1 and 3 compose in the
// 320 x 240 work frame, the others in the back buffer.
BITMAP* composed_frame(int layout) {
    return layout == LAYOUT_UPSIDE_DOWN || layout == LAYOUT_TABLE_TOP ? split_frame : back_buffer;
}

// A composed row as the screen shows it: 200 rows stretched over the 240
// of the screen, the table-top frame copied as it is.
bool screen_shows(int layout, int colour, Place at) {
    if (layout == LAYOUT_TABLE_TOP) return getpixel(screen, at.x, at.y) == colour;
    for (int sy = 0; sy < SCREEN_H; ++sy)
        if (sy * 200 / SCREEN_H == at.y && getpixel(screen, at.x, sy) == colour) return true;
    return false;
}

// Compares the marks left in each player's view with the places composed_place works out, first in
// the composed frame and then on the screen. A mark that is right in the first and missing in the
// second points to the final copy or stretch.
TEST_F(TwoPlayerLayouts, EachLayoutPutsEveryPixelOfEachViewWhereItsTurnsSay) {
    // Counting through the layouts needs their constants to be consecutive, from standard to
    // table-top.
    for (int layout = LAYOUT_STANDARD; layout <= LAYOUT_TABLE_TOP; ++layout) {
        SetUp();
        screen_type = layout;
        run_two_player_frame();
        BITMAP* frame = composed_frame(layout);
        for (int p = 0; p < 2; ++p) {
            for (const ViewMark& m : VIEW_MARKS) {
                const Place at = composed_place(layout, p, m.x, m.y);
                EXPECT_EQ(getpixel(frame, at.x, at.y), m.colour[p])
                    << "layout " << layout << ", player " << p + 1 << "'s (" << m.x << "," << m.y << ") at ("
                    << at.x << "," << at.y << ")";
                EXPECT_TRUE(screen_shows(layout, m.colour[p], at)) << "layout " << layout << " on the screen";
            }
            // The status bar goes through the same turn as the view it belongs to, so its mark is
            // looked up with the same function.
            const Place bar = composed_place(layout, p, BAR_MARK_X, BAR_MARK_Y);
            EXPECT_EQ(getpixel(frame, bar.x, bar.y), BAR_MARK_COLOUR[p])
                << "layout " << layout << ", player " << p + 1 << "'s status bar";
        }
        TearDown();
    }
}

TEST_F(TwoPlayerLayouts, DividerMessageLineAndOverviewLandWhereEachLayoutPutsThem) {
    struct Case {
        int layout;
        int divider_x;
        Place message;  // -1: the layout draws no split message line of its own
        Place overview;
        int screen_h;   // rows of the frame on the screen
    };
    // The divider at column 160 is the first column of player 2's half, and turning that half
    // moves it to 319. The upside-down message and overview turn with the whole frame instead:
    // (100,192) goes to (219,7) and (86,32) to (233,167). The twister leaves the overview unturned
    // at (86,72).
    const Case cases[] = {
        {LAYOUT_STANDARD, 160, {100, 192}, {86, 32}, 200},
        {LAYOUT_UPSIDE_DOWN, 319, {319 - 100, 199 - 192}, {319 - 86, 199 - 32}, 200},
        {LAYOUT_TWISTER, 319, {-1, -1}, {86, 72}, 200},
        {LAYOUT_TABLE_TOP, 160, {-1, -1}, {86, 160}, 240},
    };
    for (const Case& c : cases) {
        SetUp();
        map_view = 1;
        screen_type = c.layout;
        run_two_player_frame();
        BITMAP* frame = composed_frame(c.layout);
        // Samples the divider near the top, in the middle and near the bottom: the last row is 180
        // in a 200-row frame and 220 in the table-top's 240.
        for (int y : {2, 100, c.screen_h - 20})
            EXPECT_EQ(getpixel(frame, c.divider_x, y), DIVIDER_COLOUR) << "layout " << c.layout << ", row " << y;
        if (c.message.x >= 0)
            EXPECT_EQ(getpixel(frame, c.message.x, c.message.y), MESSAGE_MARK_COLOUR) << "layout " << c.layout;
        else
            EXPECT_EQ(count_calls("draw_message_line_split"), 0) << "layout " << c.layout;
        EXPECT_EQ(getpixel(frame, c.overview.x, c.overview.y), OVERVIEW_MARK_COLOUR) << "layout " << c.layout;
        TearDown();
    }
}

// Checks the outer and inner columns of both halves by the fill colour of each view. Column 160 is
// passed over because the divider lies there.
TEST_F(TwoPlayerLayouts, TheTableTopFrameFillsEachHalfAndStaysSqueezedInTheBackBuffer) {
    screen_type = LAYOUT_TABLE_TOP;
    run_two_player_frame();
    // Player 1's rows 41 to 199 fill columns 159 down to 1, player 2's 160 to
    // 318, over all 240 lines.
    for (int y : {0, 120, 239}) {
        EXPECT_EQ(getpixel(split_frame, 1, y), VIEW_FILL[0]) << y;
        EXPECT_EQ(getpixel(split_frame, 159, y), VIEW_FILL[0]) << y;
        EXPECT_EQ(getpixel(split_frame, 161, y), VIEW_FILL[1]) << y;
        EXPECT_EQ(getpixel(split_frame, 318, y), VIEW_FILL[1]) << y;
        EXPECT_EQ(getpixel(screen, 318, y), VIEW_FILL[1]) << "the screen shows the frame unscaled, row " << y;
    }
    // The options menu darkens the back buffer: it holds the shown frame.
    EXPECT_EQ(getpixel(back_buffer, 1, 100), VIEW_FILL[0]);
    EXPECT_EQ(getpixel(back_buffer, 318, 100), VIEW_FILL[1]);
}

// The key is read in debug mode whatever the layout, so zoom_state changes even for the table-top.
// Only a drawn zoom makes a zoom_stretch call and moves the insets.
TEST_F(TwoPlayerLayouts, ZoomKeysActOnlyInDebugModeAndNeverZoomTheTableTop) {
    struct Case {
        const char* what;
        int layout, debug;
        int state_after;
        bool zoom_drawn;
    };
    const Case cases[] = {
        {"standard, debug off: the key does nothing", LAYOUT_STANDARD, 0, ZOOM_NORMAL, false},
        {"standard, debug on: zooming in", LAYOUT_STANDARD, 1, ZOOM_IN, true},
        {"twister, debug on", LAYOUT_TWISTER, 1, ZOOM_IN, true},
        {"table-top, debug on: read, not drawn", LAYOUT_TABLE_TOP, 1, ZOOM_IN, false},
    };
    for (const Case& c : cases) {
        SetUp();
        screen_type = c.layout;
        debug_mode = c.debug;
        // Starts the insets at their limits. The last check reads the fourth one and counts on its
        // limit being 320: any other value after the frame means that the insets have stepped.
        for (int k = 0; k < 4; ++k) zoom_rect[k] = ZOOM_INSET_LIMITS[k];
        hold({"KEY_EQUALS"});
        run_two_player_frame();
        // Lets go of the key before the checks, so that the next case starts with nothing held.
        release_all();
        EXPECT_EQ(zoom_state, c.state_after) << c.what;
        EXPECT_EQ(count_calls("zoom_stretch"), c.zoom_drawn ? 1 : 0) << c.what;
        EXPECT_EQ(zoom_rect[3] != 320, c.zoom_drawn) << c.what << ": the insets step only with the zoom drawn";
        TearDown();
    }
}

// Starts in the zoom-out state with the insets at 0, as set here by hand and without any key. The
// standard layout draws the zoom once in the frame; the table-top, which does not lay the views
// side by side, draws none.
TEST_F(TwoPlayerLayouts, TheSessionsOpeningZoomOutShowsOnlyBesideEachOther) {
    for (int layout : {LAYOUT_STANDARD, LAYOUT_TABLE_TOP}) {
        SetUp();
        screen_type = layout;
        // Set after SetUp and before the frame, so that this one frame already runs in the
        // zoom-out state.
        zoom_state = ZOOM_OUT;
        for (int& r : zoom_rect) r = 0;
        run_two_player_frame();
        EXPECT_EQ(count_calls("zoom_stretch"), layout == LAYOUT_STANDARD ? 1 : 0) << layout;
        TearDown();
    }
}

}  // namespace
