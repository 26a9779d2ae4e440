#include "menu_fixture.h"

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
#include "support/fresh_world.h"
#include "support/headless_allegro.h"
#include "support/hero_bookmark.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

}  // namespace

void MenuTest::SetUp() {
    start_game_screen();
    if (HasFatalFailure()) return;
    if (!back_buffer) back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    if (!zoom_buffer) zoom_buffer = create_bitmap(3 * SCREEN_W, 3 * SCREEN_H);

    folder.reset();  // before the next: each restores the folder it was made in
    folder = std::make_unique<TempFolder>();
    release_all();
    reset_world();
    reset_settings();
    menu_page = PAGE_MAIN;
    menu_row = 0;
    menu_delay = 0;
    quit_requested = 0;
    menu_screen_mode = screen_mode;
    restart_stage = 0;
}

void MenuTest::TearDown() {
    release_all();
    stop_looping_sounds();
    folder.reset();
}

void MenuTest::hold(std::initializer_list<const char*> inputs) {
    for (const char* in : inputs) ASSERT_TRUE(set_named_input(in, true)) << in;
}

void MenuTest::release_all() { release_every_test_input(); }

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
    menu_delay = MENU_DELAY_CHOICE + 1;
}

void MenuTest::write_bookmark(int slot, int stage_number) {
    ASSERT_TRUE(write_hero_bookmark(bookmark_file_name(slot), stage_number));
}
