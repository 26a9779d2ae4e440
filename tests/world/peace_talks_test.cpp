/*
 * Checks the stage 8 scene in which a martian asks the player for peace talks, from the conditions
 * for asking to the effects of yes and no. The fixture places a player and a martian within reach
 * of each other, sets the frame counter inside the asking window and hooks the message drawing so
 * it can be counted. A test then sets its inputs and calls update_enemy_npcs, which asks and waits
 * for the answer within that one call. An answer must therefore be held or scripted before the
 * call, and the results are read from the globals after it.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/world/enemy_npcs.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/stage_scripts.h"
#include "game/world/ui_hooks.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "support/headless_allegro.h"
#include "world_fixture.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int PX = 1000;
constexpr int PY = 800;
// Not 0, so camera_focus can tell the martian from the player in record 0.
constexpr int MARTIAN = 3;

int draws = 0;
// Each drawing of the message line paints the back buffer in a colour of its own.
void count_draw() {
    ++draws;
    // The colour is the number of the drawing, so a pixel of the screen tells which drawing was
    // copied there last.
    if (back_buffer) clear_to_color(back_buffer, draws);
}

// The stage 8 martian that asks for peace talks, on the headless screen with
// the scripted keyboard and pad.
class PeaceTalks : public SmallWorld {
protected:
    void SetUp() override {
        SmallWorld::SetUp();
        // The graphics mode is set once and kept between tests, since TearDown does not leave it;
        // keyboard and joystick are removed there and installed again here.
        if (!screen) {
            ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT, 320, 240, 0, 0), 0);
        }
        ASSERT_EQ(install_keyboard(), 0);
        ASSERT_EQ(install_joystick(JOY_TYPE_AUTODETECT), 0);
        release_inputs();
        if (!back_buffer) back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        clear_bitmap(back_buffer);
        clear_bitmap(screen);
        // Saved before the drawing hook is replaced, so TearDown can restore the whole set.
        saved_hooks_ = ui_hooks;
        ui_hooks.draw_message_line = count_draw;
        draws = 0;

        game_mode = GAME_MODE_STORY;
        stage = 8;
        // Inside the window in which the question may come, frames 81 to 132.
        fx_cycles = 100;
        // This and the player's vx below start non-zero, so the zeros expected after an answer
        // show that the scene reset them.
        cycles = 50;
        NPC& p = place(0, NPC_HERO, PX, PY);
        p.health = 47;
        p.vx = 3;
        // Ten pixels away on the same height, within the 32 pixels that count as reach.
        NPC& m = place(MARTIAN, NPC_MARTIAN, PX + 10, PY);
        m.sound_latch = 1;
    }
    void TearDown() override {
        release_inputs();
        headless_run_script("");
        remove_joystick();
        remove_keyboard();
        ui_hooks = saved_hooks_;
        if (back_buffer) destroy_bitmap(back_buffer);
        // SetUp creates the buffer only when the pointer is null, so it must not keep pointing at
        // the destroyed bitmap.
        back_buffer = nullptr;
        stage_event = 0;
        SmallWorld::TearDown();
    }
    static void release_inputs() { release_every_test_input(); }
    static void hold(std::initializer_list<const char*> inputs) {
        for (const char* in : inputs) ASSERT_TRUE(headless_set_input(in, true)) << in;
    }
    UiHooks saved_hooks_{};
};

TEST_F(PeaceTalks, EachAnswerFromTheKeyboardOrThePad) {
    struct Case {
        int joystick_input;
        std::initializer_list<const char*> held;
        int plot_path;
        // Kept apart because pressing both buttons runs both answers: the player steps back for
        // the no, and the yes still decides the outcome.
        bool yes, stepped_back;
    };
    const Case cases[] = {
        {1, {"B"}, PLOT_PATH_A, true, false},
        {1, {"Y"}, PLOT_PATH_A, false, true},
        {0, {"KEY_Y"}, PLOT_PATH_C, true, false},
        {0, {"KEY_N"}, PLOT_PATH_A, false, true},
        {0, {"KEY_SPACE"}, PLOT_PATH_B, false, true},
        // In keyboard play the pad is still read while the question waits.
        {0, {"B"}, PLOT_PATH_A, true, false},
        {0, {"Y"}, PLOT_PATH_A, false, true},
        // Both at once: no, then yes.
        {1, {"B", "Y"}, PLOT_PATH_A, true, true},
    };
    for (const Case& c : cases) {
        // Googletest has already run SetUp once, so each case first closes the previous world and
        // then opens a new one.
        TearDown();
        SetUp();
        joystick_input = c.joystick_input;
        plot_path = c.plot_path;
        // Held before the update, because the call does not return until it has an answer.
        hold(c.held);
        update_enemy_npcs();
        const NPC& p = npc[0];
        const NPC& m = npc[MARTIAN];
        const auto where = [&] { return ::testing::Message() << "joystick " << c.joystick_input << " " << *c.held.begin(); };
        EXPECT_EQ(prompt_flag, 0) << where();
        // Past the end of the window, so the question is not repeated in the next frame.
        EXPECT_EQ(fx_cycles, 134) << where();
        EXPECT_EQ(p.vx, 0) << where();
        EXPECT_EQ(cycles, 0) << where();
        // A no moves the player one cell to the left, 1000 to 968, which puts the martian 42
        // pixels away.
        EXPECT_EQ(p.x, c.stepped_back ? PX - 32 : PX) << where();
        EXPECT_EQ(p.health, 47) << where() << ": stepped back out of reach";
        EXPECT_EQ(m.provoked, c.yes ? 0 : 1) << where();
        EXPECT_EQ(m.rescued, c.yes ? 1 : 0) << where();
        EXPECT_EQ(stage_event, c.yes ? 1 : 0) << where();
        // A yes puts the story on path A whatever path it was on; a no leaves the path alone.
        EXPECT_EQ(plot_path, c.yes ? PLOT_PATH_A : c.plot_path) << where();
        EXPECT_EQ(camera_focus, c.yes ? MARTIAN : 0) << where();
        EXPECT_EQ(message(), c.yes ? "A giddy Martian takes you to its leader..." : "What a bunch of nerf-heads!")
            << where();
        // The request and the question were shown at once; after yes the line is
        // drawn once more but not copied to the screen.
        EXPECT_EQ(draws, c.yes ? 3 : 2) << where();
        // Colour 2 is the question, the second drawing. After a yes a third drawing exists, but in
        // the back buffer alone.
        EXPECT_EQ(getpixel(screen, 0, 0), 2) << where();
        if (c.yes) {
            EXPECT_EQ(m.facing, FACING_LEFT) << where() << ": off to its leader";
        }
    }
}

TEST_F(PeaceTalks, TheQuestionWaitsForAKeyboardAnswer) {
    joystick_input = 0;
    // No key is down when the update starts; the script presses one later, while the question is
    // waiting.
    ASSERT_TRUE(headless_run_script("wait 60\npress KEY_N\n"));
    update_enemy_npcs();
    EXPECT_EQ(message(), "What a bunch of nerf-heads!");
    EXPECT_EQ(npc[MARTIAN].provoked, 1);
}

TEST_F(PeaceTalks, OnlyALevelReadyPlayerInTheWindowIsAsked) {
    struct Case {
        const char* what;
        // Runs after SetUp, so each case changes one condition of a world that would otherwise be
        // asked.
        void (*arrange)();
        bool asked;
    };
    // The cases sit on both sides of each limit: frames 80 and 81, 132 and 133, distances 31 and
    // 32. Crouching prevents the question unless the player is also firing.
    const Case cases[] = {
        {"window opens", [] { fx_cycles = 81; }, true},
        {"window closes", [] { fx_cycles = 132; }, true},
        {"before the window", [] { fx_cycles = 80; }, false},
        {"after the window", [] { fx_cycles = 133; }, false},
        {"another stage", [] { stage = 7; }, false},
        {"just within a cell", [] { npc[MARTIAN].x = PX + 31; }, true},
        {"a cell away", [] { npc[MARTIAN].x = PX + 32; }, false},
        {"a pixel higher", [] { npc[MARTIAN].y = PY - 1; }, false},
        {"crouching", [] { npc[0].crouch = 1; }, false},
        {"crouching and firing", [] { npc[0].crouch = npc[0].firing = 1; }, true},
        {"in the car", [] { npc[0].car = 1; }, false},
        {"player dying", [] { npc[0].dying = 3; }, false},
        {"stomped", [] { npc[MARTIAN].stomped = 1; }, false},
        {"provoked", [] { npc[MARTIAN].provoked = 1; }, false},
        {"already rescued", [] { npc[MARTIAN].rescued = 1; }, false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        hold({"KEY_N"});  // answers no at once, should the question come
        c.arrange();
        // Taken after arrange, since some cases move the counter themselves and an unasked player
        // must leave it as it was.
        const int fx = fx_cycles;
        update_enemy_npcs();
        EXPECT_EQ(message(), c.asked ? "What a bunch of nerf-heads!" : "") << c.what;
        EXPECT_EQ(fx_cycles, c.asked ? 134 : fx) << c.what;
        EXPECT_EQ(draws, c.asked ? 2 : 0) << c.what;
    }
}

TEST_F(PeaceTalks, AfterNoTheWindowCalmsTheMartianAndItAsksAgain) {
    hold({"KEY_N"});
    update_enemy_npcs();
    ASSERT_EQ(npc[MARTIAN].provoked, 1);
    // The held N would otherwise answer the later question as well.
    release_inputs();

    // Back within reach outside the window, the provoked martian bites.
    npc[0].x = PX;
    // The test moves the counter by hand, as it stands in for the frames between the updates.
    fx_cycles = 10;
    update_enemy_npcs();
    EXPECT_EQ(npc[0].health, 46);

    // In the next window path A calms it, after the talks' turn of this
    // frame; the question comes in the frame after.
    npc[0].x = PX;
    npc[0].vx = 0;
    fx_cycles = 90;
    // Held through both updates: the first only calms the martian, and the second asks and finds
    // the yes waiting.
    hold({"KEY_Y"});
    update_enemy_npcs();
    EXPECT_EQ(npc[MARTIAN].provoked, 0);
    EXPECT_EQ(npc[MARTIAN].rescued, 0);
    EXPECT_EQ(npc[0].health, 46) << "calmed before it could bite";
    fx_cycles = 91;
    update_enemy_npcs();
    EXPECT_EQ(npc[MARTIAN].rescued, 1);
    EXPECT_EQ(stage_event, 1);
}

}  // namespace
