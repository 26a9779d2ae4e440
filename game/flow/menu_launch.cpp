#include "game/flow/menu_launch.h"

#include <allegro.h>

#include "game/flow/main_menu.h"
#include "game/flow/modal_pages.h"
#include "game/flow/restart_prompt.h"
#include "game/flow/saved_files.h"
#include "game/flow/stage_complete.h"
#include "game/flow/startup.h"
#include "game/flow/story_loop.h"
#include "game/flow/user_map_session.h"
#include "game/flow/user_map_summary.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

namespace {

constexpr char DEFAULT_DEMO_FILE[] = "qx.dem";

// The stages of one game, one after another, until it is quit, lost or won.
void run_story_dispatch() {
    for (;;) {
        switch (stage_state) {
            case STAGE_RUNNING: run_story_stage(); break;
            case STAGE_COMPLETE:
                run_stage_complete();
                ++stage;
                stage_state = STAGE_RUNNING;
                if (stage > LAST_STAGE) return;
                break;
            case STAGE_LOST: prompt_restart_stage(); return;
            default: return;
        }
    }
}

void stop_menu_music() { halt_sample(sfx_sample(SFX_MENU_MUSIC)); }

// The title over the whole screen, its jingle to the end, then the menu music.
void show_title_screen(int fade_speed) {
    if (BITMAP* title = gfx_bitmap(GFX_TITLE))
        stretch_blit(title, screen, 0, 0, title->w, title->h, 0, 0, SCREEN_W, SCREEN_H);
    fade_in(game_palette, fade_speed);
    start_sample(sfx_sample(SFX_TITLE_JINGLE), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 0);
    wait_while_sfx_playing(SFX_TITLE_JINGLE);
}

void start_menu_music() {
    start_sample(sfx_sample(SFX_MENU_MUSIC), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
}

// After a story game; a pending restart goes on at the next menu frame
// without showing the title.
void return_to_title() {
    stop_looping_sounds();
    prompt_flag = 0;
    stage_state = STAGE_RUNNING;
    if (restart_stage != 0) return;
    show_title_screen(1);
    cycles = 0;
    start_menu_music();
}

// The lowest slot whose file is not there; when all are used the slot stays.
void pick_free_bookmark_slot() {
    for (int slot = BOOKMARK_SLOT_COUNT; slot >= 1; --slot)
        if (!exists(bookmark_file_name(slot))) bookmark_slot = slot;
}

// Player 1 as the lost stage began.
void restore_restart_snapshot() {
    cadets_saved = start_cadets;
    score = restart_stage == 1 ? 0 : start_score;
    NPC& p = npc[0];
    p.ammo[0] = start_inventory[0];
    p.ammo[1] = start_inventory[1];
    p.ammo[2] = start_inventory[2];
    p.grenades = start_inventory[3];
    p.tank_shells = start_inventory[4];
    p.heli_ammo = start_inventory[5];
    stage = restart_stage;
}

}  // namespace

void start_new_game() {
    const bool restarting = restart_stage != 0;
    if (!restarting) play_sfx(SFX_CONFIRMATION, SELECT_SPEED);
    stop_menu_music();
    pick_free_bookmark_slot();
    status_bar_mode = STATUS_BAR_RIGHT;
    stage = 1;
    if (restarting) {
        restore_restart_snapshot();
    } else {
        score = 0;
        plot_path = PLOT_PATH_A;
    }
    if (score < 0) score = 0;
    fade_out(2);
    run_story_dispatch();
    return_to_title();
}

void start_bookmark_game() {
    play_sfx(SFX_CONFIRMATION, SELECT_SPEED);
    bookmark_slot = menu_row >= 0 && menu_row < BOOKMARK_SLOT_COUNT ? menu_row + 1 : 1;
    bookmark_pending = exists(bookmark_file_name(bookmark_slot)) ? 1 : 0;
    stop_menu_music();
    score = 0;
    cadets_saved = 0;
    status_bar_mode = STATUS_BAR_RIGHT;
    stage = 1;
    fade_out(2);
    run_story_dispatch();
    return_to_title();
}

void launch_user_map_session() {
    play_sfx(SFX_CONFIRMATION, SELECT_SPEED);
    menu_delay = 0;
    stop_menu_music();
    stage = 0;
    map_view = 0;
    score = 0;
    fade_out(2);
    // A session always returns with its result; one summary follows it.
    run_user_map_session();
    show_user_map_summary();
    stop_looping_sounds();
    fade_out(1);
    stage_state = STAGE_RUNNING;
    prompt_flag = 0;
    show_title_screen(1);
    cycles = 0;
    start_menu_music();
}

const char* attract_demo_file() {
    static constexpr const char* SLOT_DEMOS[BOOKMARK_SLOT_COUNT] = {"qx_001.dem", "qx_002.dem", "qx_003.dem"};
    for (int slot = 1; slot <= BOOKMARK_SLOT_COUNT; ++slot)
        if (exists(bookmark_file_name(slot))) return SLOT_DEMOS[slot - 1];
    return DEFAULT_DEMO_FILE;
}

void play_attract_demo() {
    cycles = 0;
    score = 0;
    demo_state = 1;
    stop_menu_music();
    fade_out(2);
    // A demo that names no stage is not played, like one that is missing.
    if (open_demo_file(attract_demo_file(), &demo_stage)) {
        stage = demo_stage;
        stage_state = STAGE_RUNNING;
        // A plot path left by the last game may have no level for this stage.
        if (!stage_path_valid(stage == 0 ? 1 : stage, plot_path)) plot_path = PLOT_PATH_A;
        run_story_stage();
    }
    demo_state = 0;
    close_demo_file();
    plot_path = PLOT_PATH_A;
    cycles = ATTRACT_DEMO_AT;
    menu_page = PAGE_MAIN;
    stage_state = STAGE_RUNNING;
    prompt_flag = 0;
    show_title_screen(2);
    start_menu_music();
}

void replay_intro() {
    stop_menu_music();
    cycles = 0;
    // The logo fades the menu out itself.
    show_logo();
    play_intro_video();
    set_palette(black_palette);
    clear_screen_and_back_buffer();
    show_title_screen(1);
    cycles = 0;
    menu_page = PAGE_MAIN;
    start_menu_music();
}
