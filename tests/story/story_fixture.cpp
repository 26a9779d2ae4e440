/*
 * Gives each story test the same starting state and clears it away afterwards. SetUp starts the
 * screen, makes a fresh data folder, lets go of the inputs and writes the game's globals. Test
 * steps reach the game through the recorder's world-update hook, which counts frames from 1 and
 * holds one step at a time. Installing a step therefore replaces the previous one, including the
 * default that quits in the first frame.
 */
#include "story_fixture.h"

#include <cstring>

#include "game/flow/main_menu.h"
#include "game/flow/restart_prompt.h"
#include "game/flow/startup.h"
#include "game/flow/system_controls.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// release_all lets go of just these names. KEY_ESC is absent, so a test that holds it must release
// it itself.
const char* const ALL_INPUTS[] = {"B",     "X",      "Y",      "A",     "R",     "L",     "SELECT", "START",
                                  "UP",    "DOWN",   "LEFT",   "RIGHT", "KEY_Y", "KEY_N", "KEY_F2", "KEY_SPACE",
                                  "KEY_LSHIFT", "KEY_RSHIFT", "KEY_H", "KEY_Q", "KEY_B", "KEY_R", "KEY_T",
                                  "KEY_P", "KEY_W", "KEY_F", "KEY_M", "KEY_EQUALS", "KEY_MINUS", "KEY_RIGHT",
                                  "KEY_LEFT", "KEY_COMMA", "KEY_ALT", "KEY_ALTGR", "KEY_OPENBRACE"};

}  // namespace

void StoryTest::SetUp() {
    start_game_screen();
    // A fatal assertion leaves only the function it stands in, so a failed screen start has to be
    // checked for here.
    if (HasFatalFailure()) return;
    if (!back_buffer) back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    if (!zoom_buffer) zoom_buffer = create_bitmap(3 * SCREEN_W, 3 * SCREEN_H);
    clear_bitmap(back_buffer);

    folder.reset();  // before the next: each restores the folder it was made in
    folder = std::make_unique<TempFolder>();
    link_game_data(folder->path().string());

    release_all();
    std::memset(npc, 0, sizeof npc);
    stage = 3;
    plot_path = PLOT_PATH_A;
    difficulty = DIFFICULTY_NORMAL;
    game_mode = GAME_MODE_STORY;
    stage_state = STAGE_RUNNING;
    restart_reason = 0;
    restart_stage = 0;
    score = 0;
    cadets_saved = 0;
    demo_state = 0;
    bookmark_pending = 0;
    bookmark_slot = 1;
    cheat_mode = 0;
    debug_mode = 0;
    joystick_input = 1;
    game_speed_restriction = 20;
    screen_jitter = 1;
    screen_reset_armed = 1;
    effects_volume = ambience_volume = music_volume = DEFAULT_VOLUME;
    status_bar_mode = STATUS_BAR_RIGHT;
    strobe = cycles = fx_cycles = 0;
    camera_focus = 0;
    scanner_view = 0;
    zoom_state = 0;
    for (int& r : zoom_rect) r = 0;
    door_pair[DOOR_FADE_PENDING] = 0;
    prompt_flag = 0;
    gamma_on = 0;
    ammo_tracking = 0;
    map_view = 0;
    message_line[0] = '\0';
    recorder = PassRecorder{};
    recorder.active = true;
    // Must follow the recorder's reset, which would wipe the hook. Without this default, a stage
    // run by a test with no step of its own would have nothing here to end it.
    end_stage_after(1, STAGE_QUIT);
}

void StoryTest::TearDown() {
    // Dropped first, because release_all polls and the hooks may refer to locals of a finished
    // test.
    recorder = PassRecorder{};
    release_all();
    stop_looping_sounds();
    release_datafile(level_data);
    folder.reset();
}

void StoryTest::hold(std::initializer_list<const char*> inputs) {
    for (const char* in : inputs) ASSERT_TRUE(set_named_input(in, true)) << in;
}

void StoryTest::release_all() {
    for (const char* in : ALL_INPUTS) set_named_input(in, false);
    poll_joystick();
}

void StoryTest::on_world_update(std::function<void(int frame)> step) {
    static int frame = 0;
    // The counter is static and shared, so each newly installed step starts again at frame 1.
    frame = 0;
    recorder.on_update_world = [step] { step(++frame); };
}

void StoryTest::end_stage_after(int frames, int state) {
    on_world_update([frames, state](int frame) {
        if (frame >= frames) stage_state = state;
    });
}
