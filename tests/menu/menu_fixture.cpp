/*
 * Gives each menu test a known start and drives the menu from it. Setting up brings back the game
 * screen, a fresh folder and fixed values for the menu's globals, since those outlive a test. A
 * test then picks a page and row and runs frames with named inputs held, which are let go
 * afterwards. Bookmarks are written through the game's own save code.
 */
#include "menu_fixture.h"

#include <cstring>

#include "game/flow/main_menu.h"
#include "game/flow/restart_prompt.h"
#include "game/flow/saved_files.h"
#include "game/flow/startup.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// release_all lets go of these names only: an input passed to hold() has to be listed here, or it
// stays down into later frames.
const char* const ALL_INPUTS[] = {"B",     "X",     "Y",     "A",     "R",         "L",        "SELECT",
                                  "START", "UP",    "DOWN",  "LEFT",  "RIGHT",     "KEY_Y",    "KEY_N",
                                  "KEY_J", "KEY_K", "KEY_ESC", "KEY_LEFT", "KEY_RIGHT", "KEY_M", "KEY_ENTER"};

}  // namespace

void MenuTest::SetUp() {
    start_game_screen();
    // A fatal failure in the call above returns only from that function, so it has to be asked for
    // here.
    if (HasFatalFailure()) return;
    if (!back_buffer) back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    if (!zoom_buffer) zoom_buffer = create_bitmap(3 * SCREEN_W, 3 * SCREEN_H);

    folder.reset();  // before the next: each restores the folder it was made in
    folder = std::make_unique<TempFolder>();
    release_all();
    menu_page = PAGE_MAIN;
    menu_row = 0;
    menu_delay = 0;
    quit_requested = 0;
    menu_screen_mode = screen_mode = DEFAULT_SCREEN_MODE;
    cycles = 0;
    restart_stage = 0;
    stage_state = STAGE_RUNNING;
    bookmark_slot = 1;
    bookmark_pending = 0;
    demo_state = 0;
    score = cadets_saved = civilians_lost = mars_distance = restart_reason = 0;
    plot_path = PLOT_PATH_A;
    joystick_input = 1;
    flipped_controls = 0;
    difficulty = DIFFICULTY_NORMAL;
    gamma_on = 0;
    game_speed_restriction = DEFAULT_GAME_SPEED;
    effects_volume = ambience_volume = music_volume = DEFAULT_VOLUME;
    for (int k = 0; k < BUTTON_BINDING_COUNT; ++k) button_bindings[k] = DEFAULT_BUTTON_BINDINGS[k];
    for (int k = 0; k < KEY_BINDING_COUNT; ++k) key_bindings[k] = DEFAULT_KEY_BINDINGS[k];
}

void MenuTest::TearDown() {
    release_all();
    stop_looping_sounds();
    folder.reset();
}

void MenuTest::hold(std::initializer_list<const char*> inputs) {
    for (const char* in : inputs) ASSERT_TRUE(set_named_input(in, true)) << in;
}

void MenuTest::release_all() {
    for (const char* in : ALL_INPUTS) set_named_input(in, false);
    // Polled after the release, so that the pad state the menu reads shows it too.
    poll_joystick();
}

void MenuTest::run_frames(int n, std::initializer_list<const char*> inputs) {
    hold(inputs);
    // The menu polls in the middle of its frame; the first frame sees the inputs too.
    poll_joystick();
    for (int i = 0; i < n; ++i) run_menu_frame();
    release_all();
}

void MenuTest::on_page(int page, int row) {
    menu_page = page;
    menu_row = row;
    // One past the wait for a choice, so that an input acts on the very next frame.
    menu_delay = MENU_DELAY_CHOICE + 1;
}

void MenuTest::write_bookmark(int slot, int stage_number) {
    NPC saved[NPC_COUNT];
    // The save takes its data from the game's globals, so they are filled with one live hero and
    // the wanted stage, saved, and then put back for the test.
    std::memcpy(saved, npc, sizeof npc);
    const int saved_stage = stage;
    std::memset(npc, 0, sizeof npc);
    npc[0].type = NPC_HERO;
    npc[0].active = 1;
    npc[0].health = 40;
    npc[0].x = 400;
    npc[0].y = 1900;
    const int saved_path = plot_path;
    stage = stage_number;
    plot_path = PLOT_PATH_A;
    ASSERT_EQ(save_bookmark(bookmark_file_name(slot)), 1);
    stage = saved_stage;
    plot_path = saved_path;
    std::memcpy(npc, saved, sizeof npc);
}
