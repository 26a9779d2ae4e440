/*
 * Puts a two-player session into a known state before each test and scripts the inputs it will
 * see. Set-up and tear-down wrap those of the story fixture, and the work bitmaps live in the
 * game's globals, so they are reused from one set-up to the next. Scripted inputs are handed out
 * by a hook that the recorder holds until tear-down clears it.
 */
#include "two_player_fixture.h"

#include <memory>

#include "game/flow/handheld_glue.h"
#include "game/flow/startup.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"

namespace {

// hold_only releases just these, so an input used in a script but absent here would stay held
// through the later polls.
const char* const PAD_INPUTS[] = {"B",     "X",    "Y",    "A",     "R",         "L",         "SELECT", "START",
                                  "UP",    "DOWN", "LEFT", "RIGHT", "KEY_Y",     "KEY_SPACE", "KEY_F9", "KEY_LSHIFT",
                                  "KEY_B", "KEY_R", "KEY_T", "KEY_ALT", "KEY_ALTGR", "KEY_P", "KEY_EQUALS", "KEY_MINUS"};

void hold_only(const std::vector<const char*>& inputs) {
    for (const char* in : PAD_INPUTS) headless_set_input(in, false);
    for (const char* in : inputs) headless_set_input(in, true);
}

// Takes the pointer by reference so that the game's global receives the new bitmap. An existing
// one is kept and only cleared.
BITMAP* ensure(BITMAP*& b, int w, int h) {
    if (!b) b = create_bitmap(w, h);
    clear_bitmap(b);
    return b;
}

}  // namespace

void TwoPlayerTest::SetUp() {
    StoryTest::SetUp();
    ensure(backdrop_buffer, 320, 200);
    ensure(split_scratch, 320, 200);
    ensure(split_frame, 320, 240);
    ensure(split_view_p1, 320, 240);
    ensure(split_view_p2, 320, 240);
    stage = 0;
    game_mode = GAME_MODE_DEATHMATCH;
    for (int p = 0; p < 2; ++p) {
        npc[p].active = 1;
        npc[p].type = NPC_HERO;
        npc[p].health = 80;
    }
    npc[0].cam_x = CAM_P1_X;
    npc[0].cam_y = CAM_P1_Y;
    npc[1].cam_x = CAM_P2_X;
    npc[1].cam_y = CAM_P2_Y;
    screen_type = 0;
    control_type = 0;
    master_volume = 16;
    status_bar_mode = 1;
    two_player_recorder = TwoPlayerRecorder{};
}

void TwoPlayerTest::TearDown() {
    recorder.before_poll = nullptr;
    screen_type = 0;
    control_type = 0;
    StoryTest::TearDown();
}

// The queue and the position are shared, so copies of the hook advance together. With {{"UP"},
// {"B"}} and then {"Y"}, the first poll holds UP, the second B, and the third and later ones Y.
void TwoPlayerTest::inputs_per_poll(std::vector<std::vector<const char*>> polls, std::vector<const char*> then) {
    auto queue = std::make_shared<std::vector<std::vector<const char*>>>(std::move(polls));
    auto index = std::make_shared<size_t>(0);
    recorder.before_poll = [queue, index, then] {
        hold_only(*index < queue->size() ? (*queue)[*index] : then);
        ++*index;
    };
}
