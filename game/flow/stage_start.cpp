#include "game/flow/stage_start.h"

#include <cstdio>

#include "game/draw/backgrounds.h"
#include "game/draw/message_line.h"
#include "game/draw/water_overlays.h"
#include "game/flow/handheld_glue.h"
#include "game/flow/modal_pages.h"
#include "game/flow/pad_input.h"
#include "game/flow/restart_prompt.h"
#include "game/flow/saved_files.h"
#include "game/flow/startup.h"
#include "game/world/datafile_reader.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/palette_colours.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

DATAFILE* object_data = nullptr;

namespace {

constexpr int OPENING_WAIT_STEPS = 101;
constexpr int OPENING_WAIT_MS = 5;
constexpr int TITLE_CARD_WAIT_STEPS = 600;
constexpr int TITLE_CARD_WAIT_MS = 5;

constexpr int TITLE_LINE_Y = 110;
constexpr int MISSING_LINE_Y = 122;
constexpr int COLOUR_BOOKMARK_SLOT = colour::NOTICE_TEXT;
constexpr int COLOUR_LOADING_BOOKMARK = colour::HIGHLIGHT;
constexpr int COLOUR_DEMO = colour::NOTICE_TEXT;
constexpr int COLOUR_MISSING = colour::ORANGE_TEXT;

// By stage and plot path; nullptr where the pair has no level.
constexpr const char* TITLES[10][3] = {
    {"Stage 1: Escape From The Lab", "Stage 1: Escape From The Lab", "Stage 1: Escape From The Lab"},
    {"Stage 2: Desert Cavern", "Stage 2: Desert Cavern", "Stage 2: Desert Cavern"},
    {"Stage 3: The Big Chase", "Stage 3: The Big Chase", "Stage 3: The Big Chase"},
    {"Stage 4: First Contact", "Stage 4: First Contact", "Stage 4: First Contact"},
    {"Stage 5: Freeway Frisking", "Stage 5: Highway Hell", nullptr},
    {"Stage 6: New Kid On The Block", "Stage 6: City Fever", nullptr},
    {"Stage 7: The Rooftop Blues", "Stage 7: Metro Mamba", nullptr},
    {"Stage 8: Exiled In Eden", "Stage 8: Martian Poaching", "Stage 8: Forsaken To Sink"},
    {"Stage 9: Freighter Dump Site", "Stage 9: Lock And Load", "Stage 9: Regrettable Rendezvous"},
    {"Stage 10: Taking Out The Garbage", "Stage 10: The Kiss Goodbye", "Stage 10: A Royal Emergency"},
};

void release_cur_sample() {
    if (!cur_sample) return;
    halt_sample(cur_sample);
    destroy_sample(cur_sample);
    cur_sample = nullptr;
}

void to_black() {
    set_palette(black_palette);
    clear_screen_and_back_buffer();
}

// A prologue picture over the whole screen, faded in from black.
void fade_in_page(int n) {
    show_full_page(n);
    fade_in(game_palette, 1);
}

// "View Full Intro Sequence": true for yes.
bool ask_for_full_intro() {
    return ask_yes_or_no("View Full Intro Sequence: (B)Yes,(Y)No?", "View Full Intro Sequence");
}

void play_prologue_video() {
    set_palette(game_palette);
    centre_text("Loading Prologue...", CARD_X, CARD_Y, colour::WHITE, -1);
    show_back_buffer();
    if (exists(PROLOGUE_VIDEO_FILE)) {
        cur_sample = load_wav(PROLOGUE_SOUND_FILE);
        start_sample(cur_sample, music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 0);
        play_fli(PROLOGUE_VIDEO_FILE, screen, 0, poll_fli_skip);
        fade_out(1);
        release_cur_sample();
    } else {
        textout_ex(screen, font, "prologue_vid.fli - FILE NOT FOUND", 10, 220, colour::WHITE, 0);
        rest(1200);
        fade_out(1);
    }
    to_black();
}

// The prologue's ambience, an object of stage 1's datafile, which a new
// game has loaded before its prologue.
SAMPLE* prologue_ambience() {
    const DATAFILE* object = level_data ? find_datafile_object(level_data, LEVEL_AMBIENCE_OBJECT) : nullptr;
    if (!object || object->type != DAT_SAMPLE) return nullptr;
    return static_cast<SAMPLE*>(object->dat);
}

// A picture that waits for B with the button prompt, then fades to black.
void show_waiting_page(int n) {
    fade_in_page(n);
    wait_for_page_button();
    fade_out(1);
}

void play_prologue() {
    clear_screen_and_back_buffer();
    clear_keybuf();
    prompt_flag = 0;
    fade_in_page(GFX_PROLOGUE_OPENING);
    for (int i = 0; i < OPENING_WAIT_STEPS && !poll_skip_button(); ++i) rest(OPENING_WAIT_MS);

    fade_out(1);
    clear_screen_and_back_buffer();
    clear_keybuf();
    prompt_flag = 0;
    fade_in_page(GFX_PROLOGUE_QUESTION);
    const bool full_intro = ask_for_full_intro();
    play_sfx(SFX_PROMPT_CHIME, ANSWER_CHIME_SPEED);
    wait_while_sfx_playing(SFX_PROMPT_CHIME);
    fade_out(1);
    to_black();

    if (full_intro) play_prologue_video();
    if (full_intro) {
        show_waiting_page(GFX_PROLOGUE_AFTER_VIDEO);
        to_black();
    }
    start_sample(prologue_ambience(), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
    show_waiting_page(GFX_PROLOGUE_LAST);
    halt_sample(prologue_ambience());
    to_black();
    prompt_flag = 0;
}

// A pair without a level opens nothing: the name left from another stage
// would open the wrong datafile. A damaged file is refused whole: the
// library would trust its size words.
void load_stage_datafile() {
    release_datafile(level_data);
    if (const char* level = level_datafile_name(stage, plot_path))
        level_data = read_datafile(level, level_datafile_password(stage, plot_path));
}

bool is_new_game() {
    return stage == 1 && bookmark_pending == 0 && demo_state == 0 && restart_stage == 0;
}

// The pending bookmark, if its file is there; false when it is there but
// refused, and the stage then starts fresh.
bool load_pending_bookmark() {
    if (bookmark_pending != 1) return true;
    const char* name = bookmark_file_name(bookmark_slot);
    if (!name || !exists(name)) {
        bookmark_pending = 0;
        return true;
    }
    if (load_bookmark(name)) return true;
    bookmark_pending = 0;
    return false;
}

void draw_title_card() {
    if (const char* title = stage_title(stage, plot_path)) centre_text(title, CARD_X, CARD_Y, colour::WHITE, 0);
    if (bookmark_pending == 0 && demo_state == 0 && stage == 1) {
        textprintf_centre_ex(back_buffer, font, CARD_X, TITLE_LINE_Y, COLOUR_BOOKMARK_SLOT, 0,
                             "Using Bookmark Slot %d...", bookmark_slot);
    } else if (bookmark_pending == 1) {
        centre_text("Loading Bookmark...", CARD_X, TITLE_LINE_Y, COLOUR_LOADING_BOOKMARK, 0);
    } else if (demo_state == 1) {
        centre_text("Loading Demonstration...", CARD_X, TITLE_LINE_Y, COLOUR_DEMO, 0);
    }
}

// About three seconds; no input is read.
void wait_on_title_card() {
    while (prompt_flag < TITLE_CARD_WAIT_STEPS) {
        rest(TITLE_CARD_WAIT_MS);
        ++prompt_flag;
    }
    prompt_flag = 0;
}

void show_missing_stage_data(const char* level) {
    char text[64];
    // Either fits the width of the screen.
    if (level)
        std::snprintf(text, sizeof text, "Stage data missing: %s", level);
    else
        std::snprintf(text, sizeof text, "Stage data missing: stage %d path %d", stage, plot_path);
    centre_text(text, CARD_X, MISSING_LINE_Y, COLOUR_MISSING, 0);
    show_back_buffer();
    wait_on_title_card();
    stage_state = STAGE_QUIT;
    // Nothing may try this stage again by itself.
    bookmark_pending = 0;
    restart_stage = 0;
}

void start_stage_sounds() {
    if (ambience_volume > 0)
        start_sample(level_sample(LVL_AMBIENCE), ambience_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
    if (music_volume <= 0) return;
    if (stage == 1) {
        if (npc[0].type == NPC_CADET)
            start_sample(level_sample(LVL_TRACK_8), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
    } else if (stage >= 2 && stage <= 10) {
        start_sample(level_sample(LVL_STAGE_MUSIC), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
    }
}

}  // namespace

const char* stage_title(int stage_number, int path) {
    if (!stage_path_valid(stage_number, path)) return nullptr;
    return TITLES[stage_number - 1][path - 1];
}

void start_story_stage() {
    // The stage's datafile is read once: a new game's prologue plays its
    // ambience from it, so it is read first then; otherwise after the
    // bookmark, which names the stage.
    const bool new_game = is_new_game();
    if (new_game) load_stage_datafile();
    if (new_game) play_prologue();
    reset_npcs();
    const bool bookmark_readable = load_pending_bookmark();

    select_level_datafile();
    const char* level = level_datafile_name(stage, plot_path);
    if (!new_game) load_stage_datafile();
    // The map object comes from the datafile just loaded: the same bytes,
    // without opening and unpacking the file a second time.
    const bool map_read = level_data && (bookmark_pending == 1 || load_level_map_from(level_data));

    set_palette(black_palette);
    clear_screen_and_back_buffer();
    set_palette(game_palette);
    draw_title_card();
    show_back_buffer();
    if (!level_data || !map_read) {
        show_missing_stage_data(level);
        return;
    }
    wait_on_title_card();

    init_stage();
    prepare_backgrounds();
    prepare_foreground_overlays();
    if (!bookmark_readable) post_message("Bookmark damaged.");
    bookmark_pending = 0;
    restart_stage = 0;
    start_stage_sounds();
}
