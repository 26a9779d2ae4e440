// The status bars of two-player sessions: the shared bar over the standard,
// upside-down and twister layouts and each player's own bar in the
// table-top layout.
#include "game/draw/hud_split.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "fake_datafiles.h"
#include "text_check.h"
#include "game/draw/hud.h"
#include "game/draw/message_line.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/tile_codes.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

namespace {

// The call is what matters here: it runs during static initialisation, before any test starts, and
// the pointer is not read again below.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

// Fills the back buffer before each draw and stands for "nothing drawn here", so it has to differ
// from the colours the checks look for: 1, 77, 113, 166, 255 and the health colours.
constexpr int SCENE = 5;
constexpr int STRIP_COLOUR = 77;
// Samples listed here are both loaded for the suite and halted between cases. A sound that a test
// listens for has to be in this list, or it could carry over into the next case.
constexpr int SFX_SAMPLES[] = {SFX_ALARM, SFX_PLAYER_HURT};

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
FakeDatafile& gfx_file() {
    static FakeDatafile f(10);
    return f;
}
FakeDatafile& sfx_file() {
    static FakeDatafile f(93);
    return f;
}

class SplitStatusBars : public ::testing::Test {
protected:
    // The pictures and samples are loaded once and shared, since no test alters them; the back
    // buffer and the world state are renewed for each test.
    static void SetUpTestSuite() {
        gfx_file().picture(GFX_STATUS_STRIP, BACK_BUFFER_W, 12, STRIP_COLOUR);
        for (int n : SFX_SAMPLES) sfx_file().sample(n, make_test_sample(22050));
    }
    static void TearDownTestSuite() {
        gfx_file().clear();
        sfx_file().clear();
    }
    // The bitmap has to exist before reset() runs, because reset() clears it to SCENE.
    void SetUp() override {
        back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        gfx_data = gfx_file().get();
        sfx_data = sfx_file().get();
        reset();
    }
    // Effects are stopped while sfx_data still points at the loaded file. The globals are then
    // nulled so that nothing keeps pointing at the destroyed bitmap.
    void TearDown() override {
        stop_effects();
        screen_type = 0;
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
        gfx_data = sfx_data = nullptr;
    }
    // Gives the common starting state. SetUp() calls it, and table-driven tests call it again for
    // each row, so it also has to undo what the previous row drew, played or set. The assignments
    // follow reset_world() so that they have the last word.
    static void reset() {
        stop_effects();
        clear_to_color(back_buffer, SCENE);
        reset_world();
        for (int i : {0, 1}) {
            npc[i].type = NPC_HERO;
            npc[i].active = 1;
            npc[i].health = 47;
            npc[i].breath = 1000;
        }
        fill_map('.');
        game_mode = GAME_MODE_COOPERATIVE;
        status_bar_mode = 1;
        screen_type = 0;
        control_type = 1;
        joystick_input = 1;
        // Strobe 1 lies outside both the alarm step (5) and the flash steps (6 to 9), so neither
        // appears unless a test sets the strobe itself.
        strobe = 1;
        cycles = 1;
        fx_cycles = 1;
        effects_volume = 200;
        last_message[0] = '\0';
        message_timer = 0;
    }
    static void stop_effects() {
        for (int n : SFX_SAMPLES) halt_sample(sfx_sample(n));
    }
    static int pixel(int x, int y) { return getpixel(back_buffer, x, y); }

    // Whether the back buffer shows `text` at (x, y) in `colour` on a clear
    // background over the scene.
    static bool shows(int x, int y, const std::string& text, int colour) {
        return back_buffer_shows(x, y, text, colour, -1, SCENE);
    }
    // Both corners are inclusive, and a single pixel that is not SCENE makes the result false.
    static bool blank(int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (pixel(x, y) != SCENE) return false;
        return true;
    }
    // The columns x0 to x1 of rows y0 to y1 all in `colour`, and neither
    // neighbour column.
    static bool bar(int x0, int x1, int y0, int y1, int colour) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x)
                if (pixel(x, y) != colour) return false;
            // Looking one column past the end catches a bar that is too long: with health 20 the
            // bar fills 232 to 252, so column 253 must not have the bar's colour.
            if (pixel(x1 + 1, y) == colour) return false;
        }
        return true;
    }
    // One pixel is enough, because the fake strip picture is a single solid colour across the full
    // buffer width.
    static bool strip_shown() { return pixel(200, MESSAGE_STRIP_Y + 1) == STRIP_COLOUR; }
};

TEST_F(SplitStatusBars, TheSharedBarOutlinesTheFrameAndShowsBothHealthBars) {
    npc[0].health = 47;
    npc[1].health = 20;
    draw_status_bar_split();
    EXPECT_EQ(pixel(0, 0), 1);
    EXPECT_EQ(pixel(319, 199), 1);
    EXPECT_EQ(pixel(160, 199), 1);
    // A bar is one column wider than the health value: 47 runs from 72 to 72 + 47 = 119, and
    // player 2's 20 runs from 232 to 252.
    EXPECT_TRUE(bar(72, 119, 5, 15, health_colour(47)));
    EXPECT_TRUE(bar(232, 252, 5, 15, health_colour(20)));
    // The bar covers rows 5 to 15, so the rows just above and below stay untouched while health is
    // not low.
    EXPECT_EQ(pixel(72, 16), SCENE);
    EXPECT_EQ(pixel(72, 4), SCENE);
}

TEST_F(SplitStatusBars, TheLineOfTheWeaponInHandIsWhiteAndTheOthersDark) {
    struct Case {
        int weapon;
        int grenades_colour, gun_colour, rockets_colour;
    };
    // Weapon 0 lights the grenades line, 1 the gun line and 2 the rockets line; 255 is the white
    // of the weapon in hand and 1 the dark of the rest.
    const Case cases[] = {{0, 255, 1, 1}, {1, 1, 255, 1}, {2, 1, 1, 255}};
    for (const Case& c : cases) {
        reset();
        for (int i : {0, 1}) {
            npc[i].weapon = c.weapon;
            // The counts differ between the players (3 and 4, 40 and 41, 7 and 8), so a bar that
            // read the wrong player would fail.
            npc[i].grenades = 3 + i;
            npc[i].ammo[1] = 40 + i;
            npc[i].ammo[2] = 7 + i;
        }
        draw_status_bar_split();
        for (int i : {0, 1}) {
            // Player 2's text sits 160 pixels, half the screen width, to the right of player 1's.
            const int x = i == 0 ? 4 : 164;
            EXPECT_TRUE(shows(x, 18, "Grenades:  " + std::to_string(3 + i), c.grenades_colour)) << c.weapon << " " << i;
            EXPECT_TRUE(shows(x, 28, "Gun Ammo:  " + std::to_string(40 + i), c.gun_colour)) << c.weapon << " " << i;
            EXPECT_TRUE(shows(x, 38, "Rockets:   " + std::to_string(7 + i), c.rockets_colour)) << c.weapon << " " << i;
        }
    }
}

TEST_F(SplitStatusBars, FragsShowOnlyInDeathmatch) {
    npc[0].frags = 3;
    npc[1].frags = 11;
    draw_status_bar_split();
    EXPECT_TRUE(blank(4, 48, 150, 55));
    EXPECT_TRUE(blank(164, 48, 310, 55));
    game_mode = GAME_MODE_DEATHMATCH;
    // There is no reset before this second draw; the checks above have just shown that the frag
    // lines are still bare scene.
    draw_status_bar_split();
    EXPECT_TRUE(shows(4, 48, "Frags:     3", 166));
    EXPECT_TRUE(shows(164, 48, "Frags:     11", 166));
}

TEST_F(SplitStatusBars, NamesShowWithPadsOrInTheHealthLayoutAndTheHealthLayoutHasNoAmmunition) {
    struct Case {
        int mode, joystick;
        bool names, ammunition, bars;
    };
    // Names need mode 2, or mode 1 with a pad; mode 0 shows nothing even with a pad.
    const Case cases[] = {
        {1, 1, true, true, true},
        {1, 0, false, true, true},
        {2, 1, true, false, true},
        {2, 0, true, false, true},
        {0, 1, false, false, false},
    };
    for (const Case& c : cases) {
        reset();
        // Deathmatch is set so that a missing frag line can only come from the layout, not from
        // the game mode.
        game_mode = GAME_MODE_DEATHMATCH;
        status_bar_mode = c.mode;
        joystick_input = c.joystick;
        draw_status_bar_split();
        const std::string at = "mode " + std::to_string(c.mode) + ", pad " + std::to_string(c.joystick);
        EXPECT_EQ(shows(4, 6, "Player 1", 255), c.names) << at;
        EXPECT_EQ(shows(164, 6, "Player 2", 255), c.names) << at;
        if (!c.names) {
            // A failed shows() could also mean misplaced or miscoloured text, so the area is
            // checked to be empty. It stops at column 70, short of the health bar at 72.
            EXPECT_TRUE(blank(4, 6, 70, 13)) << at;
        }
        EXPECT_EQ(shows(4, 28, "Gun Ammo:  0", 1), c.ammunition) << at;
        EXPECT_EQ(shows(164, 48, "Frags:     0", 166), c.ammunition) << at;
        EXPECT_EQ(bar(72, 119, 5, 15, health_colour(47)), c.bars) << at;
        EXPECT_EQ(bar(232, 279, 5, 15, health_colour(47)), c.bars) << at;
        if (!c.ammunition) {
            EXPECT_TRUE(blank(4, 18, 150, 55)) << at;
        }
    }
}

TEST_F(SplitStatusBars, ALowHealthBarFlashesOnStrobe6To9) {
    npc[0].health = 10;
    npc[0].low_health = 1;
    npc[1].health = 12;
    npc[1].low_health = 1;
    for (int s = 0; s <= 10; ++s) {
        reset();
        npc[0].health = 10;
        npc[0].low_health = 1;
        npc[1].health = 12;
        strobe = s;
        draw_status_bar_split();
        const bool flash = s >= 6 && s <= 9;
        // The flash is a frame one pixel outside the bar. Health 10 fills 72 to 82 in rows 5 to
        // 15, so the frame's corners are (71, 4) and (83, 16), and column 84 stays scene.
        EXPECT_EQ(pixel(71, 4) == 113, flash) << "strobe " << s;
        EXPECT_EQ(pixel(83, 16) == 113, flash) << "strobe " << s;
        EXPECT_EQ(pixel(84, 10), SCENE) << "strobe " << s;
        EXPECT_TRUE(bar(72, 82, 5, 15, health_colour(10))) << "strobe " << s;
        // Player 2 has only 12 health but no low_health flag, which shows that the flag decides
        // the flash, not the health value.
        EXPECT_EQ(pixel(231, 4), SCENE) << "player 2 is not low";
    }
}

TEST_F(SplitStatusBars, TheAlarmSoundsOnStrobe5ForEitherPlayer) {
    struct Case {
        int low0, low1, strobe;
        bool alarm;
    };
    // The last row has both players low one step early, at strobe 4, and must stay silent.
    const Case cases[] = {
        {1, 0, 5, true}, {0, 1, 5, true}, {1, 1, 5, true}, {0, 0, 5, false}, {1, 1, 4, false},
    };
    for (const Case& c : cases) {
        reset();
        npc[0].low_health = c.low0;
        npc[1].low_health = c.low1;
        strobe = c.strobe;
        draw_status_bar_split();
        EXPECT_EQ(is_sfx_playing(SFX_ALARM) != 0, c.alarm) << c.low0 << c.low1 << " strobe " << c.strobe;
    }
}

TEST_F(SplitStatusBars, TheSharedBarWatchesOnlyPlayer1sBreath) {
    npc[1].in_water = 1;
    npc[1].breath = 10;
    draw_status_bar_split();
    EXPECT_STREQ(message_line, "");
    npc[0].in_water = 1;
    // 200 is the highest breath tried that must give no warning, and 199 must give one. The silent
    // draws come first because a message, once set, would spoil the later empty checks.
    npc[0].breath = 200;
    draw_status_bar_split();
    EXPECT_STREQ(message_line, "");
    npc[0].breath = 199;
    draw_status_bar_split();
    EXPECT_STREQ(message_line, "You're out of breath, get to surface!");
}

TEST_F(SplitStatusBars, TheSharedBarDrawsTheMessageLineOnlyInTheTwisterLayout) {
    for (int type : {0, 1, 2, 3}) {
        reset();
        screen_type = type;
        draw_status_bar_split();
        EXPECT_EQ(strip_shown(), type == 2) << "screen type " << type;
    }
}

TEST_F(SplitStatusBars, TheTableTopLayoutGetsNoSharedBars) {
    screen_type = 3;
    draw_status_bar_split();
    // The area starts at (1, 1) and ends at column 318 to leave out the outline, which this layout
    // still draws.
    EXPECT_TRUE(blank(1, 1, 318, 60));
    EXPECT_EQ(pixel(0, 0), 1);
}

TEST_F(SplitStatusBars, TheDebugOverlayReadsTheCellUnderPlayer1SafelyAnywhere) {
    debug_mode = 1;
    // Mode 0 keeps the health bars and ammunition lines from drawing over the overlay text.
    status_bar_mode = 0;
    npc[0].x = 10 * 32;
    npc[0].y = 5 * 32;
    npc[0].width = 20;
    npc[0].height = 20;
    npc[1].hit = 6;
    // The map is indexed row first, so [5][10] is the cell reported as x = 10, y = 5. The hero's
    // middle, 320 + 10, divided by 32 gives column 10.
    tile_map[5][10] = 'W';
    draw_status_bar_split();
    EXPECT_TRUE(shows(3, 2, "current tile -> 'W' (x = 10, y = 5)", 255));
    EXPECT_TRUE(shows(3, 66, "npc[1].hit = 6", 255));
    EXPECT_TRUE(shows(3, 26, "cycles = 1", 255));
    // Far outside the map the cell reads as empty.
    for (int x : {-100000, 150 * 32, 20000 * 32, INT32_MAX}) {
        reset();
        debug_mode = 1;
        status_bar_mode = 0;
        npc[0].width = 64;
        npc[0].x = x;
        npc[0].y = 75 * 32;
        draw_status_bar_split();
        // The column comes from the hero's middle, half of width 64 being 32: -100000 gives -99968
        // / 32 = -3124, and 150 * 32 gives 151. The sum is 64-bit because INT32_MAX + 32 does not
        // fit in an int.
        const int col = static_cast<int>((int64_t{x} + 32) / 32);
        if (x == INT32_MAX) continue;  // the line runs off the screen; it is drawn, nothing more
        EXPECT_TRUE(shows(3, 2, "current tile -> '.' (x = " + std::to_string(col) + ", y = 75)", 255)) << x;
    }
}

// One row per table-top bar, so the same checks run for both players. player is the index into
// npc, and bar_x is the first column of the health bar.
struct OwnBar {
    void (*draw)();
    int player;
    int name_x;
    int bar_x;
    const char* breath_warning;
};
const OwnBar OWN_BARS[] = {
    {draw_player1_status_bar, 0, 4, 79, "Player 1 almost out of breath!"},
    {draw_player2_status_bar, 1, 172, 80, "Player 2 almost out of breath!"},
};

TEST_F(SplitStatusBars, EachTableTopBarShowsItsOwnPlayer) {
    for (const OwnBar& b : OWN_BARS) {
        reset();
        screen_type = 3;
        game_mode = GAME_MODE_DEATHMATCH;
        NPC& p = npc[b.player];
        // 1 - player turns 0 into 1 and 1 into 0. The other player gets different health and
        // frags, so a bar showing the wrong one fails.
        NPC& other = npc[1 - b.player];
        p.health = 30;
        p.weapon = WEAPON_ROCKETS;
        p.ammo[1] = 12;
        p.ammo[2] = 4;
        p.grenades = 2;
        p.frags = 5;
        other.health = 47;
        other.frags = 9;
        b.draw();
        EXPECT_EQ(pixel(0, 0), 1) << b.player;
        EXPECT_EQ(pixel(0, 150), 1) << b.player;
        EXPECT_EQ(pixel(319, 100), SCENE) << b.player << ": the outline's right edge is past the bitmap";
        EXPECT_TRUE(shows(b.name_x, 44, b.player == 0 ? "Player 1" : "Player 2", 255)) << b.player;
        // Health 30 again fills 31 columns: 79 to 109 for player 1 and 80 to 110 for player 2.
        EXPECT_TRUE(bar(b.bar_x, b.bar_x + 30, 42, 52, health_colour(30))) << b.player;
        EXPECT_TRUE(shows(4, 170, "Gun Ammo:  12", 1)) << b.player;
        EXPECT_TRUE(shows(4, 180, "Rockets:   4", 255)) << b.player;
        EXPECT_TRUE(shows(140, 180, "Grenades:  2", 1)) << b.player;
        EXPECT_TRUE(shows(140, 170, "Frags:     5", 166)) << b.player;
        EXPECT_TRUE(strip_shown()) << b.player;
    }
}

TEST_F(SplitStatusBars, TableTopBarsByMode) {
    struct Case {
        int mode;
        bool bar, ammunition;
    };
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    for (const OwnBar& b : OWN_BARS)
        for (const Case& c : cases) {
            reset();
            screen_type = 3;
            status_bar_mode = c.mode;
            b.draw();
            EXPECT_EQ(bar(b.bar_x, b.bar_x + 47, 42, 52, health_colour(47)), c.bar) << b.player << " mode " << c.mode;
            EXPECT_EQ(shows(4, 170, "Gun Ammo:  0", 1), c.ammunition) << b.player << " mode " << c.mode;
            EXPECT_TRUE(blank(140, 170, 250, 177)) << "no frags in co-operation";
        }
}

TEST_F(SplitStatusBars, TableTopBarsFlashWarnAndSoundForTheirOwnPlayer) {
    for (const OwnBar& b : OWN_BARS) {
        reset();
        screen_type = 3;
        NPC& p = npc[b.player];
        NPC& other = npc[1 - b.player];
        // At first only the other player is low and short of breath, at the very strobe step that
        // sounds the alarm, and this bar must ignore it. This has to come before the player's own
        // warning, which leaves both message and sound behind.
        other.low_health = 1;
        other.in_water = 1;
        other.breath = 5;
        strobe = 5;
        b.draw();
        EXPECT_STREQ(message_line, "") << b.player;
        EXPECT_FALSE(is_sfx_playing(SFX_ALARM)) << b.player;

        p.low_health = 1;
        p.health = 10;
        p.in_water = 1;
        p.breath = 199;
        b.draw();
        EXPECT_STREQ(message_line, b.breath_warning);
        EXPECT_TRUE(is_sfx_playing(SFX_ALARM)) << b.player;
        strobe = 7;
        // Clearing removes the earlier draws, so the pixels checked next come from the strobe 7
        // draw alone.
        clear_to_color(back_buffer, SCENE);
        b.draw();
        EXPECT_EQ(pixel(b.bar_x - 1, 41), 113) << b.player;
        // With health 10 the bar ends at bar_x + 10, the flash frame at bar_x + 11, and the next
        // column is still scene.
        EXPECT_EQ(pixel(b.bar_x + 11, 53), 113) << b.player;
        EXPECT_EQ(pixel(b.bar_x + 12, 47), SCENE) << b.player;
    }
}

}  // namespace
