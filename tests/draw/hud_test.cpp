/*
 * Draws the status bar into a small off-screen back buffer and reads pixels, text and globals back
 * to check what the draw did. The fixture paints that buffer in one scene colour before each draw,
 * so a pixel still in that colour was left alone and another colour tells which picture, bar or
 * text landed there. Most tests walk a table of cases: reset() restores a known world, the case
 * sets its globals and fields of npc[0], draw_status_bar() runs, and the expectations follow.
 * Sounds, the ticker text, the Mars countdown and the view origins are globals too, and are
 * checked as side effects of the same call.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fake_datafiles.h"
#include "text_check.h"
#include "game/draw/hud.h"
#include "game/draw/message_line.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/tile_codes.h"
#include "game/world/world_data.h"
#include "platform/common/pad.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

namespace {

// The pointer is not read again. It exists for its initialiser, which runs before main() and so
// before GoogleTest sets up its environments.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int SCENE = 5;  // what the layers left in the back buffer

// Built on the first call and kept until the program ends, so the datafile has one address for all
// the tests here.
FakeDatafile& gfx_file() {
    static FakeDatafile f(291);
    return f;
}
FakeDatafile& sfx_file() {
    static FakeDatafile f(93);
    return f;
}

// The status column picture and the icons are 4 x 4 in colour ink_of(entry),
// small enough to leave the texts beside them in sight; the effects are
// one-second samples.
constexpr int ink_of(int entry) { return entry - 200; }

// Holds no data of its own: what the tests share are the game's globals, which is why the helpers
// are static and why one case can disturb the next unless reset() runs between them.
class StatusBar : public ::testing::Test {
protected:
    // Pictures and samples are made once for the whole suite, since the tests only read them. The
    // loop takes GFX_COLUMN to GFX_XGUN as one unbroken run of entries, so a picture that a test
    // names has to lie inside it. An entry numbered 205 would get ink 5, the scene's own colour,
    // and could not be told from an empty place.
    static void SetUpTestSuite() {
        for (int n = GFX_COLUMN; n <= GFX_XGUN; ++n) gfx_file().picture(n, 4, 4, ink_of(n));
        for (int n : {SFX_PLAYER_HURT, SFX_EXPLOSION, SFX_ALARM}) sfx_file().sample(n, make_test_sample(22050));
    }
    static void TearDownTestSuite() {
        gfx_file().clear();
        sfx_file().clear();
    }
    // reset() clears back_buffer and looks up the samples to stop them, so the bitmap and both
    // datafiles have to be in place before it is called.
    void SetUp() override {
        back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        gfx_data = gfx_file().get();
        sfx_data = sfx_file().get();
        reset();
    }
    // The samples are stopped while sfx_data still points at them, and the globals are set to null
    // so that no later test sees a destroyed bitmap.
    void TearDown() override {
        stop_effects();
        release_buttons();
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
        gfx_data = sfx_data = nullptr;
    }
    // The state from which a case starts: a hero in stage 3 with 47 health and full breath, and
    // the column on the right. reset_world() comes first because the assignments after it override
    // what it leaves. Tests with a table call this again for each case, as SetUp() runs just once
    // per test.
    static void reset() {
        stop_effects();
        release_buttons();
        clear_to_color(back_buffer, SCENE);
        reset_world();
        npc[0].type = NPC_HERO;
        npc[0].active = 1;
        npc[0].health = 47;
        npc[0].breath = 1000;
        stage = 3;
        status_bar_mode = STATUS_BAR_RIGHT;
        // Strobe 1 is outside the values the tests use for effects: the alarms sound at 5 and the
        // low health flash is seen at 6 and 9.
        strobe = 1;
        fx_cycles = 1;
        mars_distance = 8000;
        effects_volume = 200;
        last_message[0] = '\0';
        message_timer = 0;
        // -7 is not an origin that any layout sets, so finding it after a draw proves that the
        // element was not written.
        for (int& v : view_origins) v = -7;
    }
    // The samples last a second, far longer than a case takes. Without this a sound started by one
    // case would still count as playing in the next, and a running explosion would suppress the
    // frame.
    static void stop_effects() {
        for (int n : {SFX_PLAYER_HURT, SFX_EXPLOSION, SFX_ALARM}) halt_sample(sfx_sample(n));
    }
    // A button left held would put a help overlay over the texts that other tests look for.
    static void release_buttons() {
        joy[0].button[PAD_BUTTON_L].b = 0;
        joy[0].button[PAD_BUTTON_R].b = 0;
    }
    static int pixel(int x, int y) { return getpixel(back_buffer, x, y); }

    // Whether the back buffer shows `text` at (x, y) as Allegro's 8 x 8 font
    // prints it in `colour` on `bg` over the scene.
    static bool shows(int x, int y, const std::string& text, int colour, int bg) {
        // The scene colour is passed along because a text with background -1 is printed
        // transparently, leaving the scene between its strokes.
        return back_buffer_shows(x, y, text, colour, bg, SCENE);
    }
    // Nothing but the scene in the w x 8 strip at (x, y).
    static bool blank(int x, int y, int w) {
        // Eight rows are the height of one line of the 8 x 8 font, so a width of 8 times n covers
        // n characters.
        for (int yy = 0; yy < 8; ++yy)
            for (int xx = 0; xx < w; ++xx)
                if (pixel(x + xx, y + yy) != SCENE) return false;
        return true;
    }
};

// Samples the corners and the middle of each edge. Pixel (1, 1) must keep the scene, so the
// outline is one pixel thick there. In the second half the explosion has to be playing before the
// draw, as the frame depends on whether that sound is running at that moment.
TEST_F(StatusBar, TheFrameIsOutlinedExceptWhileTheExplosionShakesIt) {
    draw_status_bar();
    for (int x : {0, 160, 319}) {
        EXPECT_EQ(pixel(x, 0), 1);
        EXPECT_EQ(pixel(x, 199), 1);
    }
    for (int y : {0, 100, 199}) {
        EXPECT_EQ(pixel(0, y), 1);
        EXPECT_EQ(pixel(319, y), 1);
    }
    EXPECT_EQ(pixel(1, 1), SCENE);
    reset();
    play_sfx(SFX_EXPLOSION, 1000);
    draw_status_bar();
    EXPECT_EQ(pixel(160, 0), SCENE);
    EXPECT_EQ(pixel(0, 100), SCENE);
}

// Three modes are layouts and set all four origins for a hero, including the one without a column.
// Modes 1 and 4 are no layouts, and a cadet gets neither column nor origins in any mode tried
// here.
TEST_F(StatusBar, TheLayoutPlacesTheColumnAndSetsTheOriginsOnlyForTheHero) {
    struct Case {
        int mode, type;
        int column_x;         // -1 none
        int origins[4];       // npc y, npc x, tile y, tile x; -7 left alone
    };
    const Case cases[] = {
        {STATUS_BAR_LEFT, NPC_HERO, 0, {80, 112, 82, 112}},
        {STATUS_BAR_RIGHT, NPC_HERO, 269, {80, 76, 82, 76}},
        {STATUS_BAR_NONE, NPC_HERO, -1, {80, 94, 82, 92}},
        {1, NPC_HERO, -1, {-7, -7, -7, -7}},
        {4, NPC_HERO, -1, {-7, -7, -7, -7}},
        {STATUS_BAR_RIGHT, NPC_CADET, -1, {-7, -7, -7, -7}},
        {STATUS_BAR_LEFT, NPC_CADET, -1, {-7, -7, -7, -7}},
    };
    for (const Case& c : cases) {
        reset();
        status_bar_mode = c.mode;
        npc[0].type = c.type;
        draw_status_bar();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(view_origins[i], c.origins[i]) << "mode " << c.mode << " type " << c.type << " origin " << i;
        // The picture is 4 x 4, so x 1 lies inside a column at 0 and x 270 inside one at 269. Both
        // also miss the frame, whose left edge is x 0.
        EXPECT_EQ(pixel(1, 2), c.column_x == 0 ? ink_of(GFX_COLUMN) : SCENE) << "mode " << c.mode << " type " << c.type;
        EXPECT_EQ(pixel(270, 2), c.column_x == 269 ? ink_of(GFX_COLUMN) : SCENE)
            << "mode " << c.mode << " type " << c.type;
        if (c.column_x < 0) { EXPECT_TRUE(blank(274, 67, 8)) << "no score without a column"; }
    }
}

// The table holds both ends of each band, so a limit that moves by one point fails. For example 47
// is the lowest health in colour 141 and 46 the highest in 136; the band of 136 ends at 41, and 40
// already gives 165. Zero and below share colour 1.
TEST_F(StatusBar, HealthColoursRunFromGreenToRed) {
    struct Case {
        int health, colour;
    };
    const Case cases[] = {{100, 141}, {47, 141}, {46, 136}, {41, 136}, {40, 165}, {33, 165}, {32, 166},
                          {27, 166},  {26, 152}, {19, 152}, {18, 125}, {11, 125}, {10, 102}, {1, 102},
                          {0, 1},     {-5, 1}};
    for (const Case& c : cases) EXPECT_EQ(health_colour(c.health), c.colour) << "health " << c.health;
}

// The bar is 18 pixels wide and its top is 52 - health: 47 gives y 5, 20 gives y 32 and 0 leaves
// the single row 52. A negative health turns it round, so -3 fills rows 52 to 55. The flash needs
// low_health and a strobe from 6 to 9; the cases at 5 and 10 stand just outside that range.
TEST_F(StatusBar, TheHealthBarRisesFromY52AndFlashesWhenLow) {
    struct Case {
        int mode, health, low, strobe_value;
        int bar_x0, bar_x1, top, bottom;  // the bar, inclusive
        int flash_x0, flash_x1;           // 0, 0: no flash
    };
    const Case cases[] = {
        {STATUS_BAR_LEFT, 47, 0, 1, 4, 21, 5, 52, 0, 0},
        {STATUS_BAR_RIGHT, 20, 0, 1, 273, 290, 32, 52, 0, 0},
        {STATUS_BAR_LEFT, 0, 0, 1, 4, 21, 52, 52, 0, 0},
        {STATUS_BAR_RIGHT, -3, 0, 1, 273, 290, 52, 55, 0, 0},  // a negative health hangs below
        {STATUS_BAR_LEFT, 20, 1, 6, 4, 21, 32, 52, 3, 22},
        {STATUS_BAR_RIGHT, 20, 1, 9, 273, 290, 32, 52, 272, 289},
        {STATUS_BAR_LEFT, 20, 1, 5, 4, 21, 32, 52, 0, 0},
        {STATUS_BAR_LEFT, 20, 1, 10, 4, 21, 32, 52, 0, 0},
    };
    for (const Case& c : cases) {
        reset();
        status_bar_mode = c.mode;
        npc[0].health = c.health;
        npc[0].low_health = c.low;
        strobe = c.strobe_value;
        draw_status_bar();
        const std::string label = "mode " + std::to_string(c.mode) + " health " + std::to_string(c.health) +
                                  " strobe " + std::to_string(c.strobe_value);
        // Taken from the function under the band test above, so this test checks the place of the
        // bar and not the choice of colours.
        const int colour = health_colour(c.health);
        EXPECT_EQ(pixel(c.bar_x0, c.top), colour) << label;
        EXPECT_EQ(pixel(c.bar_x1, c.bottom), colour) << label;
        // With a flash the pixels just above and below the bar have its colour 113, without one
        // they keep the scene.
        const int outside = c.flash_x0 ? 113 : SCENE;
        EXPECT_EQ(pixel(c.bar_x0 + 5, c.top - 1), outside) << label;
        // The right column's flash ends a pixel left of its bar.
        EXPECT_EQ(pixel(c.bar_x1 + 1, c.bottom), c.flash_x1 > c.bar_x1 ? 113 : SCENE) << label;
        // For health -3 row 53 belongs to the bar itself, which reaches down to 55, so the row is
        // looked at only when the bar stops at 52.
        if (c.bottom == 52) { EXPECT_EQ(pixel(c.bar_x0 + 5, 53), outside) << label; }
        if (c.flash_x0) {
            // From y 51 - health to y 53.
            EXPECT_EQ(pixel(c.flash_x0, 51 - c.health), 113) << label;
            EXPECT_EQ(pixel(c.flash_x1, 53), 113) << label;
            // With health 20 the flash starts at y 31, one row above the bar's top at 32. Row 30,
            // column 23 on the left layout and row 54 must therefore be untouched.
            EXPECT_EQ(pixel(c.flash_x0, 50 - c.health), SCENE) << label;
            EXPECT_EQ(pixel(c.flash_x1 + 1, 53), SCENE) << label;
            EXPECT_EQ(pixel(c.flash_x0, 54), SCENE) << label;
        }
    }
}

// Four different numbers are used, so a value printed in another one's place is noticed.
TEST_F(StatusBar, TheColumnShowsTheNumbersAndTheScannerMark) {
    for (int mode : {STATUS_BAR_LEFT, STATUS_BAR_RIGHT}) {
        reset();
        status_bar_mode = mode;
        score = 12345;
        stage = 7;
        npc[0].ammo[0] = 4;
        npc[0].grenades = 9;
        npc[0].has_scanner = 1;
        draw_status_bar();
        // The right layout is the left one moved by 269, the x of its column: 5 becomes 274, 31
        // becomes 300 and 39 becomes 308.
        const int big = mode == STATUS_BAR_LEFT ? 5 : 274;
        const int small = mode == STATUS_BAR_LEFT ? 31 : 300;
        const int mark = mode == STATUS_BAR_LEFT ? 39 : 308;
        EXPECT_TRUE(shows(big, 67, "12345", 169, 0)) << "score, mode " << mode;
        EXPECT_TRUE(shows(small, 132, "7", 169, 0)) << "stage, mode " << mode;
        EXPECT_TRUE(shows(small, 155, "4", 169, 0)) << "charges, mode " << mode;
        EXPECT_TRUE(shows(small, 166, "9", 169, 0)) << "grenades, mode " << mode;
        // The mark is seven pixels wide, from mark to mark + 6, and starts at row 178. The two
        // scene checks after it fix its right edge and its top.
        EXPECT_EQ(pixel(mark, 178), 149);
        EXPECT_EQ(pixel(mark + 6, 182), 149);
        EXPECT_EQ(pixel(mark + 7, 182), SCENE);
        EXPECT_EQ(pixel(mark, 177), SCENE);
    }
    // The scanner was given to npc[0] in the loop, so the world has to be reset before its absence
    // can be tested. The layout is then the right one, where the mark would begin at x 308.
    reset();
    draw_status_bar();
    EXPECT_EQ(pixel(308, 178), SCENE) << "no mark without the scanner";
}

// A vehicle goes before the weapon: the rows with tank 10 or heli 1 carry an X-gun or rockets as
// well and still show the vehicle. Any positive tank or heli tried counts as being inside one.
// Weapons 1 and 2 need has_xgun, and the bare hand has no count. The left layout prints the word
// on background 0, the right one with -1, Allegro's value for a transparent background.
TEST_F(StatusBar, TheWeaponPlaceShowsTheVehicleOrTheWeaponInHand) {
    struct Case {
        int mode, tank, heli, weapon, has_xgun;
        int picture, picture_x, picture_y;  // 0: no picture
        const char* word;
        int word_x, word_colour, word_bg;
        std::string count;  // empty: none
        int count_x;
    };
    const Case cases[] = {
        {STATUS_BAR_LEFT, 0, 0, 0, 0, ink_of(GFX_HAND), 5, 90, "Hand", 5, 165, 0, "", 9},
        {STATUS_BAR_RIGHT, 0, 0, 0, 1, ink_of(GFX_HAND), 274, 90, "Hand", 274, 165, -1, "", 279},
        {STATUS_BAR_LEFT, 0, 0, 1, 1, ink_of(GFX_XGUN), 5, 91, "XGun", 6, 141, 0, "x7", 9},
        {STATUS_BAR_RIGHT, 0, 0, 1, 1, ink_of(GFX_XGUN), 274, 91, "XGun", 275, 141, -1, "x7", 279},
        {STATUS_BAR_LEFT, 0, 0, 2, 1, ink_of(GFX_ROCKETS), 5, 91, "XRckt", 5, 136, 0, "x3", 9},
        {STATUS_BAR_RIGHT, 0, 0, 2, 1, ink_of(GFX_ROCKETS), 274, 91, "XRckt", 274, 136, -1, "x3", 279},
        {STATUS_BAR_LEFT, 0, 0, 1, 0, 0, 5, 91, nullptr, 5, 0, 0, "", 9},  // no X-gun: nothing
        {STATUS_BAR_LEFT, 1, 0, 0, 0, 0, 5, 90, "Tank", 6, 141, 0, "x12", 9},
        {STATUS_BAR_RIGHT, 10, 0, 1, 1, 0, 274, 91, "Tank", 274, 141, -1, "x12", 279},
        {STATUS_BAR_LEFT, 0, 2, 0, 0, 0, 5, 90, "Heli", 6, 141, 0, "x30", 9},
        {STATUS_BAR_RIGHT, 0, 1, 2, 1, 0, 274, 91, "Heli", 275, 141, -1, "x30", 279},
    };
    for (const Case& c : cases) {
        reset();
        status_bar_mode = c.mode;
        NPC& p = npc[0];
        p.tank = c.tank;
        p.heli = c.heli;
        p.weapon = c.weapon;
        p.has_xgun = c.has_xgun;
        // The four supplies differ, so the count shown tells which one was read: ammo[1] gives x7,
        // ammo[2] x3, the tank x12 and the helicopter x30. All are set in every case, so a count
        // from the wrong source cannot pass as an empty one.
        p.ammo[1] = 7;
        p.ammo[2] = 3;
        p.tank_shells = 12;
        p.heli_ammo = 30;
        draw_status_bar();
        const std::string label = "mode " + std::to_string(c.mode) + " tank " + std::to_string(c.tank) + " heli " +
                                  std::to_string(c.heli) + " weapon " + std::to_string(c.weapon);
        // One pixel in from the picture's corner is enough to identify it by colour; a vehicle and
        // a missing X-gun must leave that pixel as scene.
        EXPECT_EQ(pixel(c.picture_x + 1, c.picture_y + 1), c.picture ? c.picture : SCENE) << label;
        if (c.word) {
            EXPECT_TRUE(shows(c.word_x, 100, c.word, c.word_colour, c.word_bg)) << label;
        } else {
            // 40 pixels are five characters, the length of the longest word, XRckt.
            EXPECT_TRUE(blank(c.word_x, 100, 40)) << label;
        }
        if (!c.count.empty()) {
            EXPECT_TRUE(shows(c.count_x, 114, c.count, 169, 0)) << label;
        } else {
            // 24 pixels are three characters, as many as the longest count, such as x12.
            EXPECT_TRUE(blank(c.count_x, 114, 24)) << label;
        }
    }
}

// The icons share one place, so the colour read there is that of the one drawn last. The limits
// are tested from both sides: health 32 shows nothing and 31 hurt, 18 hurt and 17 badly hurt; in
// water, breath 500 is still enough, 499 is short and 199 is out. The last row has breath 100 on
// dry land, where breath brings up no icon. Dying covers the breath icon, and dead covers dying.
TEST_F(StatusBar, StateIconsStackWithTheWorstOnTop) {
    struct Case {
        int health, in_water, breath, dying, dead;
        int icon;  // the colour on top, SCENE for none
    };
    const Case cases[] = {
        {47, 0, 1000, 0, 0, SCENE},
        {32, 0, 1000, 0, 0, SCENE},
        {31, 0, 1000, 0, 0, ink_of(GFX_ICON_HURT)},
        {18, 0, 1000, 0, 0, ink_of(GFX_ICON_HURT)},
        {17, 0, 1000, 0, 0, ink_of(GFX_ICON_BADLY_HURT)},
        {47, 1, 500, 0, 0, ink_of(GFX_ICON_IN_WATER)},
        {47, 1, 499, 0, 0, ink_of(GFX_ICON_SHORT_OF_BREATH)},
        {47, 1, 200, 0, 0, ink_of(GFX_ICON_SHORT_OF_BREATH)},
        {47, 1, 199, 0, 0, ink_of(GFX_ICON_OUT_OF_BREATH)},
        {10, 1, 100, 1, 0, ink_of(GFX_ICON_DYING)},
        {0, 1, 100, 1, 1, ink_of(GFX_ICON_DEAD)},
        {47, 0, 100, 0, 0, SCENE},
    };
    for (int mode : {STATUS_BAR_LEFT, STATUS_BAR_RIGHT})
        for (const Case& c : cases) {
            reset();
            status_bar_mode = mode;
            NPC& p = npc[0];
            p.health = c.health;
            p.in_water = c.in_water;
            p.breath = c.breath;
            p.dying = c.dying;
            p.dead = c.dead;
            draw_status_bar();
            // Again 269 apart. The sample at x + 1 and y 4 has to fall inside a 4 x 4 icon.
            const int x = mode == STATUS_BAR_LEFT ? 24 : 293;
            EXPECT_EQ(pixel(x + 1, 4), c.icon) << "mode " << mode << " health " << c.health << " breath " << c.breath;
        }
}

// Follows the count frame by frame. Each draw lowers mars_distance by one, the text disappears at
// 0, restart_reason is set at -1, the stage is lost at -100 and the count stops there. It needs
// stage 10 and PLOT_PATH_A.
TEST_F(StatusBar, TheMarsCountdownLosesStage10AHundredFramesAfterZero) {
    stage = 10;
    plot_path = PLOT_PATH_A;
    status_bar_mode = STATUS_BAR_LEFT;
    mars_distance = 2;
    draw_status_bar();
    // The count goes down before the text is printed, so a start at 2 shows 1 miles.
    EXPECT_EQ(mars_distance, 1);
    EXPECT_TRUE(shows(54, 2, "Distance to Mars: 1 miles", 255, 0));
    // No reset() runs here, since the countdown must go on, so the old text has to be wiped by
    // hand or it would still be found in the next frame.
    clear_to_color(back_buffer, SCENE);
    draw_status_bar();
    EXPECT_EQ(mars_distance, 0);
    // 200 pixels are exactly the 25 characters of the text printed one frame earlier.
    EXPECT_TRUE(blank(54, 2, 200)) << "gone from the frame it reaches 0";
    EXPECT_EQ(restart_reason, 0);
    draw_status_bar();
    EXPECT_EQ(mars_distance, -1);
    EXPECT_EQ(restart_reason, 2);
    while (mars_distance > -99) draw_status_bar();
    // The loop stopped at -99, the last frame before the loss; one more draw makes the difference
    // between running and lost.
    EXPECT_EQ(stage_state, STAGE_RUNNING);
    draw_status_bar();
    EXPECT_EQ(mars_distance, -100);
    EXPECT_EQ(stage_state, STAGE_LOST);
    EXPECT_EQ(restart_reason, 2);
    draw_status_bar();
    EXPECT_EQ(mars_distance, -100) << "it counts no further";

    // Destroying the ramp ends the countdown, even after zero.
    reset();
    // The count starts halfway between zero and the loss, with a failure already noted.
    // stage_event 1 must bring both back to 0. The 200 frames are far more than the 50 that would
    // otherwise take -50 to -100.
    stage = 10;
    plot_path = PLOT_PATH_A;
    mars_distance = -50;
    restart_reason = REASON_MISSION_FAILED;
    stage_event = 1;
    for (int frame = 0; frame < 200; ++frame) draw_status_bar();
    EXPECT_EQ(mars_distance, 0);
    EXPECT_EQ(restart_reason, 0);
    EXPECT_EQ(stage_state, STAGE_RUNNING);

    // The text sits by the layout; the count runs whatever player 1 is.
    struct Case {
        int mode, type, path;
        int text_x;  // -1 none
        int distance_after;
    };
    // All cases start from 500. A cadet or a mode without layout loses the text but still counts
    // to 499, while the other plot path leaves the 500 alone.
    const Case cases[] = {
        {STATUS_BAR_RIGHT, NPC_HERO, PLOT_PATH_A, 3, 499},   {STATUS_BAR_NONE, NPC_HERO, PLOT_PATH_A, 3, 499},
        {STATUS_BAR_LEFT, NPC_HERO, PLOT_PATH_A, 54, 499},   {STATUS_BAR_LEFT, NPC_CADET, PLOT_PATH_A, -1, 499},
        {STATUS_BAR_LEFT, NPC_HERO, PLOT_PATH_B, -1, 500},   {1, NPC_HERO, PLOT_PATH_A, -1, 499},
    };
    for (const Case& c : cases) {
        reset();
        stage = 10;
        plot_path = c.path;
        status_bar_mode = c.mode;
        npc[0].type = c.type;
        mars_distance = 500;
        draw_status_bar();
        EXPECT_EQ(mars_distance, c.distance_after) << "mode " << c.mode << " path " << c.path;
        // Both possible places are tried in every case, so a text at the wrong one fails as well
        // as a missing one. A text_x of -1 matches neither, which demands that both are empty.
        for (int x : {3, 54})
            EXPECT_EQ(shows(x, 2, "Distance to Mars: 499 miles", 255, 0), x == c.text_x)
                << "mode " << c.mode << " type " << c.type << " path " << c.path << " at " << x;
    }
}

// The warning text and the sounds have different conditions. The text comes on any strobe while
// player 1 is in water with breath below 200. The hurt sound also needs strobe 5 and a player
// neither dying nor dead. The alarm needs low_health and strobe 5. The cadet row shows that the
// type plays no part, unlike in the layout.
TEST_F(StatusBar, BreathAndHealthAlarmsSoundOnStrobe5) {
    struct Case {
        int type, in_water, breath, dying, dead, low, strobe_value;
        bool warning, drowning, alarm;
    };
    const Case cases[] = {
        {NPC_HERO, 1, 199, 0, 0, 0, 5, true, true, false},    {NPC_HERO, 1, 199, 0, 0, 0, 4, true, false, false},
        {NPC_HERO, 1, 200, 0, 0, 0, 5, false, false, false},  {NPC_HERO, 0, 100, 0, 0, 0, 5, false, false, false},
        {NPC_HERO, 1, 50, 1, 0, 0, 5, true, false, false},    {NPC_HERO, 1, 50, 0, 1, 0, 5, true, false, false},
        {NPC_HERO, 0, 1000, 0, 0, 1, 5, false, false, true},  {NPC_HERO, 0, 1000, 0, 0, 1, 6, false, false, false},
        {NPC_CADET, 1, 0, 0, 0, 1, 5, true, true, true},
    };
    for (const Case& c : cases) {
        reset();
        NPC& p = npc[0];
        p.type = c.type;
        p.in_water = c.in_water;
        p.breath = c.breath;
        p.dying = c.dying;
        p.dead = c.dead;
        p.low_health = c.low;
        strobe = c.strobe_value;
        draw_status_bar();
        const std::string label = "breath " + std::to_string(c.breath) + " strobe " + std::to_string(c.strobe_value) +
                                  " low " + std::to_string(c.low) + " type " + std::to_string(c.type);
        // Both sides are truth values, so a warning that should not be there fails just like a
        // missing one.
        EXPECT_EQ(std::string(message_line) == "You're out of breath, get to surface!!", c.warning) << label;
        EXPECT_EQ(is_sfx_playing(SFX_PLAYER_HURT) == 1, c.drowning) << label;
        EXPECT_EQ(is_sfx_playing(SFX_ALARM) == 1, c.alarm) << label;
    }
}

// Needs both mode 0 and debug_mode; the loop at the end takes away one of them at a time. The
// slope values fit the cell of the player's centre: the centre (110, 70) lies in cell (3, 2) of 32
// pixels, x is 100 - 96 = 4 and y is 2 * 32 = 64.
TEST_F(StatusBar, TheDebugOverlayReplacesTheColumnInMode0) {
    status_bar_mode = STATUS_BAR_NONE;
    debug_mode = 1;
    NPC& p = npc[0];
    p.x = 100;
    p.y = 50;
    p.width = 20;
    p.height = 40;  // centre cell (3, 2)
    fx_cycles = 123;
    strobe = 8;
    camera_focus = 4;
    play_sfx(SFX_ALARM, 1000);
    // Counted from Allegro itself instead of being written as a constant, since the overlay
    // reports voices whoever allocated them. The count must come after play_sfx() and before the
    // draw.
    const int voices = [] {
        int n = 0;
        for (int v = 0; v < VOICE_COUNT; ++v) n += voice_check(v) != nullptr;
        return n;
    }();
    // At least the alarm must hold a voice, otherwise a printed 0 would prove nothing.
    ASSERT_GE(voices, 1);
    draw_status_bar();
    EXPECT_TRUE(shows(3, 10, "player position -> x = 100, y = 50", 255, 0));
    EXPECT_TRUE(shows(3, 18, "slope values -> x = 4, y = 64", 255, 0));
    EXPECT_TRUE(shows(3, 34, "fx_cycles = 123", 255, 0));
    EXPECT_TRUE(shows(3, 42, "strobe = 8", 255, 0));
    EXPECT_TRUE(shows(3, 50, "voices allocated = " + std::to_string(voices), 255, 0));
    EXPECT_TRUE(shows(3, 58, "camera focused on npc # 4", 255, 0));

    // A centre past the largest int still finds its cell.
    reset();
    status_bar_mode = STATUS_BAR_NONE;
    debug_mode = 1;
    // The centre is 2147483637 + 20 = 2147483657, ten more than the largest 32-bit int. Its cell
    // 67108864 starts at 2147483648, and x minus that start is the -11 expected below. A sum in
    // plain int would overflow here.
    p.x = 2147483637;
    p.width = 40;
    p.y = p.height = 0;
    draw_status_bar();
    EXPECT_TRUE(shows(3, 18, "slope values -> x = -11, y = 0", 255, 0));

    for (int mode : {STATUS_BAR_NONE, STATUS_BAR_RIGHT}) {
        reset();
        status_bar_mode = mode;
        debug_mode = mode == STATUS_BAR_NONE ? 0 : 1;
        draw_status_bar();
        EXPECT_TRUE(blank(3, 10, 200)) << "mode " << mode;
    }
}

// L and R can be held alone or together, and each has its own five lines. The battery line appears
// for levels -1 to 3 and in story mode only; 4, -2 and the largest int stand for levels without a
// name, which must print nothing.
TEST_F(StatusBar, HelpOverlaysShowWhileLAndRAreHeld) {
    struct Case {
        bool l, r;
        int mode, battery;
        const char* battery_text;  // nullptr: no line
    };
    const Case cases[] = {
        {false, true, GAME_MODE_STORY, 2, "GP2X Battery Level = LOW"},
        {true, false, GAME_MODE_STORY, -1, "GP2X Battery Level = N/A"},
        {true, true, GAME_MODE_STORY, 0, "GP2X Battery Level = FULL"},
        {true, false, GAME_MODE_STORY, 1, "GP2X Battery Level = NORMAL"},
        {false, true, GAME_MODE_STORY, 3, "GP2X Battery Level = EMPTY"},
        {false, true, GAME_MODE_STORY, 4, nullptr},
        {true, false, GAME_MODE_STORY, -2, nullptr},
        {true, false, GAME_MODE_STORY, 2147483647, nullptr},
        {true, true, GAME_MODE_USER_MAP, 0, nullptr},
        {false, false, GAME_MODE_STORY, 0, nullptr},
    };
    const char* r_lines[] = {"(R Menu)", "(UP) Status Bar Toggle", "(<) Ammo Tracker, (>) View Map",
                             "(DN) Infrared Tracker", "(L) View Help Manual"};
    const char* l_lines[] = {"(L Menu)", "(UP) Gamma Brightness Correction", "(<), (>) Game Speed Adjustment",
                             "(DN) Jitter Effect Toggle", "(R) View Help Manual"};
    // Shared by both overlays, so with both buttons held line i of one runs into line i of the
    // other.
    const int ys[] = {10, 30, 40, 50, 60};
    for (const Case& c : cases) {
        reset();
        game_mode = c.mode;
        battery_level = c.battery;
        status_bar_mode = STATUS_BAR_NONE;  // nothing else at the top
        joy[0].button[PAD_BUTTON_L].b = c.l;
        joy[0].button[PAD_BUTTON_R].b = c.r;
        draw_status_bar();
        const std::string label = std::string("L ") + (c.l ? "held" : "up") + ", R " + (c.r ? "held" : "up") +
                                  ", battery " + std::to_string(c.battery);
        for (int i = 0; i < 5; ++i) {
            // The R lines end at x 310. With both held, the headings stay apart, at x 10 to 73 and
            // 246 to 309. The longer lines collide: the L line at y 30 is 32 characters and
            // reaches x 265, while the R line there starts at 134.
            const int r_x = 310 - text_length(font, r_lines[i]);
            // The L overlay comes last, over the R lines that it reaches.
            if (c.r && (!c.l || i == 0)) {
                EXPECT_TRUE(shows(r_x, ys[i], r_lines[i], 255, 0)) << label << ": " << r_lines[i];
            }
            if (c.l) {
                EXPECT_TRUE(shows(10, ys[i], l_lines[i], 255, 0)) << label << ": " << l_lines[i];
            }
        }
        // The heading (R Menu) is 8 characters, so it starts at 310 - 64 = 246 and fills just this
        // strip.
        if (!c.r) { EXPECT_TRUE(blank(246, 10, 64)) << label; }
        if (!c.l) { EXPECT_TRUE(blank(10, 10, 64)) << label; }
        // Checked on the right only while R alone is held, because with both buttons the L
        // overlay's battery line is printed later from x 10.
        if (c.battery_text && c.r && !c.l) {
            EXPECT_TRUE(shows(310 - text_length(font, c.battery_text), 179, c.battery_text, 255, 0)) << label;
        }
        if (c.battery_text && c.l) { EXPECT_TRUE(shows(10, 179, c.battery_text, 255, 0)) << label; }
        // 300 pixels from x 10 cover the left and the right place of the battery line together.
        if (!c.battery_text) { EXPECT_TRUE(blank(10, 179, 300)) << label; }
    }
}

}  // namespace

namespace {

// The scanner's map beside the column while `map_view` is on and player 1
// holds the scanner: its floor cells blend white over the scene.
TEST_F(StatusBar, TheMapOverviewStandsBesideTheColumnWhileTheScannerViewIsOn) {
    // The blend table is a global that other tests may rely on, so it is copied here and put back
    // at the end. The expectations below are all non-fatal, so the restoring lines are reached
    // even when one fails.
    const COLOR_MAP kept = trans_map_normal;
    // Colour 255, that of a floor cell, turns into 200 and every other colour leaves the scene as
    // it is. A pixel of 200 therefore means a floor cell of the map and nothing else.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) trans_map_normal.data[a][b] = static_cast<unsigned char>(a == 255 ? 200 : b);
    gamma_on = 0;
    struct Case {
        int mode, map_view, scanner, map_x;
    };
    const Case cases[] = {{STATUS_BAR_RIGHT, 1, 1, 117}, {STATUS_BAR_LEFT, 1, 1, 53}, {STATUS_BAR_RIGHT, 0, 1, -1},
                          {STATUS_BAR_RIGHT, 1, 0, -1},  {STATUS_BAR_NONE, 1, 1, -1}};
    for (const Case& c : cases) {
        reset();
        // Has to follow reset(), as the world reset could replace the map.
        fill_map('.');
        status_bar_mode = c.mode;
        map_view = c.map_view;
        npc[0].has_scanner = c.scanner;
        npc[0].x = npc[0].y = 40 * 32;  // the player's cross away from the corners looked at
        draw_status_bar();
        // The two places overlap: each is told by a corner the other does not reach.
        EXPECT_EQ(pixel(53 + 2, 3 + 2) == 200, c.map_x == 53) << "mode " << c.mode;
        EXPECT_EQ(pixel(117 + 149, 3 + 74) == 200, c.map_x == 117) << "mode " << c.mode;
        if (c.map_x > 0) {
            EXPECT_NE(pixel(c.map_x + 150, 3 + 74), 200) << "150 columns, mode " << c.mode;
        }
    }
    // Both globals are put back by hand, so later tests start without the map and with the usual
    // blending.
    map_view = 0;
    trans_map_normal = kept;
}

}  // namespace
