/*
 * Lets tests play stages of the real game without a display. SetUp brings up the screen, the
 * drawing buffers and a fresh folder with the game's data, then gives the game's globals known
 * values, since they would otherwise carry over from the test before. The helpers hold inputs
 * while story frames run, script the answers to prompts and write a small user map. TearDown stops
 * script, inputs and sounds before it gives up the folder.
 */
#include "readable_play.h"

#include <cstring>
#include <fstream>

#include "game/flow/restart_prompt.h"
#include "game/flow/startup.h"
#include "game/flow/story_loop.h"
#include "game/flow/system_controls.h"
#include "game/world/file_words.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/tile_codes.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "support/game_screen.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();


// Takes the pointer by reference so that a missing buffer is created in the game's own global. An
// existing one is kept and just cleared; w and h count only on creation.
void ensure(BITMAP*& b, int w, int h) {
    if (!b) b = create_bitmap(w, h);
    clear_bitmap(b);
}

}  // namespace

void ReadablePlay::SetUp() {
    start_game_screen();
    // A fatal assertion inside a called function returns from that function alone, so SetUp has to
    // check for it and stop here itself.
    if (HasFatalFailure()) return;
    set_palette(game_palette);
    ensure(back_buffer, BACK_BUFFER_W, BACK_BUFFER_H);
    ensure(zoom_buffer, 3 * SCREEN_W, 3 * SCREEN_H);
    ensure(backdrop_buffer, 320, 200);
    ensure(split_scratch, 320, 200);
    ensure(split_frame, 320, 240);
    ensure(split_view_p1, 320, 240);
    ensure(split_view_p2, 320, 240);

    // An assignment by itself would build the new folder first and destroy the old one afterwards.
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
    restart_reason = restart_stage = 0;
    score = cadets_saved = civilians_lost = 0;
    demo_state = bookmark_pending = 0;
    bookmark_slot = 1;
    cheat_mode = debug_mode = 0;
    joystick_input = 1;
    game_speed_restriction = 0;
    screen_jitter = 0;
    effects_volume = ambience_volume = music_volume = DEFAULT_VOLUME;
    status_bar_mode = STATUS_BAR_RIGHT;
    strobe = cycles = fx_cycles = 0;
    camera_focus = 0;
    scanner_view = zoom_state = 0;
    for (int& r : zoom_rect) r = 0;
    prompt_flag = gamma_on = ammo_tracking = map_view = 0;
    screen_type = control_type = 0;
    message_line[0] = '\0';
    texts = std::make_unique<ReadableTexts>(pal_palette(PAL_NORMAL), pal_palette(PAL_GAMMA));
}

void ReadablePlay::TearDown() {
    texts.reset();
    headless_run_script("");
    // Comes after the script has been replaced by an empty one, as an answer cut off half way may
    // have left its key pressed.
    release_all();
    stop_looping_sounds();
    release_datafile(level_data);
    folder.reset();
}

void ReadablePlay::hold(std::initializer_list<const char*> inputs) { hold_inputs(inputs); }

void ReadablePlay::release_all() {
    // An input passed to hold() has to be listed here as well, or it stays down after the release.
    release_inputs({"B", "X", "Y", "A", "R", "L", "SELECT", "START", "UP", "DOWN", "LEFT", "RIGHT", "KEY_Y", "KEY_N"});
}

void ReadablePlay::play_frames(int n, std::initializer_list<const char*> inputs) {
    release_all();
    hold(inputs);
    // Ends early once the stage is no longer running, so fewer than n frames may be played.
    for (int i = 0; i < n && stage_state == STAGE_RUNNING; ++i) run_story_frame();
    release_all();
}

void ReadablePlay::answer(std::initializer_list<const char*> answers, bool after_chime) {
    std::string script;
    // For "KEY_Y" this gives "press KEY_Y", "voices 1", "release KEY_Y": the key stays down until
    // a sample starts. With after_chime, each answer first waits for a sample to start and then
    // for quiet, so that it is not sent while the chime still plays.
    for (const char* a : answers)
        script += std::string(after_chime ? "voices 1\nquiet\n" : "") + "press " + a + "\nvoices 1\nrelease " + a + "\n";
    ASSERT_TRUE(headless_run_script(script.c_str()));
}

void ReadablePlay::write_user_map(int tile_set, bool two) {
    std::vector<unsigned char> file(static_cast<size_t>(USER_MAP_FILE_SIZE), static_cast<unsigned char>('.'));
    encode_file_word(tile_set, file.data());
    auto cell = [&](int col, int row) -> unsigned char& {
        // The map follows the leading tile set word row by row, so column 8 of row 11 lies at
        // FILE_WORD_SIZE + 11 * MAP_COLS + 8. Nothing checks the range: a column past the end of a
        // row lands in the next one.
        return file[static_cast<size_t>(FILE_WORD_SIZE + row * MAP_COLS + col)];
    };
    // Fills 59 cells of row 12; the letters below go in row 11, directly above it.
    for (int col = 2; col <= 60; ++col) cell(col, 12) = '0';
    cell(8, 11) = 'P';
    if (two) cell(14, 11) = 'P';
    cell(11, 11) = 'L';
    // The unnamed stream closes at the end of the statement, so the file is complete when the
    // method returns.
    std::ofstream(USER_MAP_FILE, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}
