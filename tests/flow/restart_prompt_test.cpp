/*
 * Runs the restart prompt with the answer already held down, then reads the picture it drew, its
 * message and the globals it leaves behind. The setup builds small stand-alone datafiles and a
 * world at stage 4, and fills the globals that the prompt must reset with other values. Tables of
 * cases call the setup again for each case, which frees the bitmaps and the chime of the case
 * before and releases its inputs. Inputs therefore have to be held after the setup and before the
 * prompt is called.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/flow/main_menu.h"
#include "game/flow/restart_prompt.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// Fixed arrays: the datafile getters remember the entry count of each address.
DATAFILE gfx_entries[GFX_RESTART_PICTURE + 5];
// The chime sits at 72 and the end mark at 73, the last entry. Static arrays start zeroed, so the
// first TearDown finds nothing to destroy.
DATAFILE sfx_entries[74];

// The four restart pictures in their own colours, the status strip, and a
// short prompt chime, on the headless screen with its scripted pad.
class RestartPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp is also called in the middle of a test, and without this the bitmaps and the chime
        // of the case before would be overwritten and lost.
        TearDown();
        if (!screen) {
            ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT, 320, 240, 0, 0), 0);
        }
        ASSERT_EQ(install_keyboard(), 0);
        ASSERT_EQ(install_joystick(JOY_TYPE_AUTODETECT), 0);
        back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);

        for (DATAFILE& e : gfx_entries) e = DATAFILE{};
        add_bitmap(0, 320, 12, 7);
        // The colour tells the pictures apart: reason 2 gets 53, which a test reads back from a
        // single pixel of back_buffer.
        for (int reason = 0; reason < 4; ++reason) add_bitmap(GFX_RESTART_PICTURE + reason, 320, 200, 51 + reason);
        gfx_entries[GFX_RESTART_PICTURE + 4].type = DAT_END;
        gfx_data = gfx_entries;

        for (DATAFILE& e : sfx_entries) e = DATAFILE{};
        sfx_entries[72].dat = make_test_sample(1000);
        sfx_entries[72].type = DAT_SAMPLE;
        sfx_entries[73].type = DAT_END;
        sfx_data = sfx_entries;

        release_all();
        reset_world();
        stage = 4;
        // From here the globals get values the prompt has to change, so one it leaves alone shows
        // up in the checks.
        joystick_input = 1;
        cycles = 55;
        bookmark_pending = 1;
        menu_page = 4;
        menu_row = 2;
        // Yes gives 4 and no gives 0, so -1 cannot pass for either answer.
        restart_stage = -1;
        start_score = 800;
        for (int& w : start_inventory) w = 9;
        // Cadets following (two alive, one dead) and one that never did.
        for (int i = 1; i <= 4; ++i) {
            npc[i].active = ACTIVE_MAP;
            npc[i].type = NPC_CADET;
            // Cadets 1 and 2 count, 3 is rescued but dead, and 4 is alive but not rescued, so a
            // yes must find two.
            npc[i].rescued = i != 4;
            npc[i].dead = i == 3;
        }
    }
    // Also called between the cases of one test, so it may run twice.
    void TearDown() override {
        release_all();
        for (DATAFILE& e : gfx_entries)
            if (e.type == DAT_BITMAP && e.dat) destroy_bitmap(static_cast<BITMAP*>(e.dat));
        if (auto* chime = static_cast<SAMPLE*>(sfx_entries[72].dat)) {
            stop_sample(chime);
            destroy_sample(chime);
        }
        // The entries are emptied after their contents are destroyed, so that a second run does
        // not free them again.
        for (DATAFILE& e : gfx_entries) e = DATAFILE{};
        for (DATAFILE& e : sfx_entries) e = DATAFILE{};
        gfx_data = sfx_data = nullptr;
        if (back_buffer) destroy_bitmap(back_buffer);
        back_buffer = nullptr;
    }

    // The entry owns the bitmap from here on, and TearDown finds it by its DAT_BITMAP type.
    void add_bitmap(int n, int w, int h, int colour) {
        BITMAP* b = create_bitmap(w, h);
        clear_to_color(b, colour);
        gfx_entries[n].dat = b;
        gfx_entries[n].type = DAT_BITMAP;
    }

    static void release_all() { release_every_test_input(); }

    // The inputs stay down until release_all, which both SetUp and TearDown reach, so they are
    // held for the whole prompt.
    static void hold(std::initializer_list<const char*> inputs) {
        for (const char* in : inputs) ASSERT_TRUE(set_named_input(in, true)) << in;
    }
};

TEST_F(RestartPrompt, EachReasonHasItsPictureAndQuestion) {
    struct Case {
        int reason;
        int picture_colour;
        const char* yes_text;
        const char* no_text;
    };
    const Case cases[] = {
        {0, 51, "Restart Level?  Yes", "Restart Level?  No"},
        {1, 52, "Rescue more cadets! Restart?  Yes", "Rescue more cadets!Restart?  No"},
        {2, 53, "Mission failed. Restart?  Yes", "Mission failed. Restart?  No"},
        {3, 54, "Protect the king! Restart?  Yes", "Protect the king! Restart?  No"},
        {7, 51, "Restart Level?  Yes", "Restart Level?  No"},  // no such reason: the plain question
    };
    // Yes and no take turns down the table, so each answer meets several reasons.
    bool yes = false;
    // Reasons 0, 2 and 7 are answered yes, and 1 and 3 no.
    for (const Case& c : cases) {
        yes = !yes;
        SetUp();
        restart_reason = c.reason;
        hold({yes ? "B" : "Y"});
        prompt_restart_stage();
        EXPECT_EQ(getpixel(back_buffer, 160, 100), c.picture_colour) << c.reason;
        EXPECT_STREQ(message_line, yes ? c.yes_text : c.no_text) << c.reason;
        EXPECT_EQ(restart_stage, yes ? 4 : 0) << c.reason;
        EXPECT_EQ(restart_reason, 0);
        EXPECT_EQ(bookmark_pending, 0);
        EXPECT_EQ(menu_page, 0);
        EXPECT_EQ(menu_row, 0);
        EXPECT_EQ(cycles, 0);
        EXPECT_EQ(prompt_flag, 100);
    }
}

TEST_F(RestartPrompt, YesKeepsTheSnapshotAndNoThrowsItAway) {
    hold({"B"});
    prompt_restart_stage();
    EXPECT_EQ(cadets_saved, 2) << "the living followers";
    EXPECT_EQ(start_score, 800);
    EXPECT_EQ(start_inventory[5], 9);

    // The second half needs the 800 points and the nines back, or the zeros after a no could be
    // left from the first prompt.
    SetUp();
    hold({"Y"});
    prompt_restart_stage();
    EXPECT_EQ(cadets_saved, 0);
    EXPECT_EQ(start_score, 0);
    for (int w : start_inventory) EXPECT_EQ(w, 0);
}

// One answer to try: the inputs held together, the value for joystick_input, and whether the
// prompt should take them as a yes.
struct AnswerCase {
    const char* what;
    int joystick;
    std::initializer_list<const char*> held;
    bool yes;
};

class RestartAnswers : public RestartPrompt {
protected:
    void expect_answers(std::initializer_list<AnswerCase> cases) {
        for (const AnswerCase& c : cases) {
            SetUp();
            // This must follow SetUp, which sets joystick_input to 1 and releases what the last
            // case held.
            joystick_input = c.joystick;
            hold(c.held);
            prompt_restart_stage();
            EXPECT_EQ(restart_stage, c.yes ? 4 : 0) << c.what;
        }
    }
};

TEST_F(RestartAnswers, NoBySpaceNOrButtonY) {
    expect_answers({{"space", 1, {"KEY_SPACE"}, false}, {"key N", 1, {"KEY_N"}, false}, {"button Y", 1, {"Y"}, false}});
}

TEST_F(RestartAnswers, YesByKeyYOrButtonBEvenWithANo) {
    // When a yes and a no are held at once the yes wins, also across keyboard and pad.
    expect_answers({{"key Y", 1, {"KEY_Y"}, true},
                    {"B and Y together", 1, {"B", "Y"}, true},
                    {"key N and button B", 1, {"KEY_N", "B"}, true}});
}

TEST_F(RestartAnswers, KeyboardModeReadsNoButtons) {
    // With joystick_input at 0 the held B is passed over, so key N decides, although B would win
    // in the other mode.
    expect_answers({{"button B with key N", 0, {"B", "KEY_N"}, false}, {"key Y", 0, {"KEY_Y"}, true}});
}

}  // namespace
