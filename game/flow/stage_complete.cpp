/*
 * Takes a finished stage from its last frame to the way out: it counts the stage, adds the bonus
 * to the score, shows the tally and plays the pictures and music of the stage and plot path. The
 * last stage goes on to an optional video and the closing pages. The count has to come first,
 * because the tally reads cadets_saved and score from globals. Scenes hold one music object at a
 * time in object_data and end on a black palette, so what follows must set or fade in a palette.
 */
#include "game/flow/stage_complete.h"

#include <allegro.h>

#include <cstdio>

#include "game/draw/message_line.h"
#include "game/flow/handheld_glue.h"
#include "game/flow/main_menu.h"
#include "game/flow/modal_pages.h"
#include "game/flow/pad_input.h"
#include "game/flow/stage_start.h"
#include "game/flow/startup.h"
#include "game/flow/story_loop.h"
#include "game/world/game_state.h"
#include "game/world/palette_colours.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

namespace {

constexpr int FANFARE_SPEED = 1350;
constexpr int RUMBLE_LOW_SPEED = 850;
constexpr int RUMBLE_HIGH_SPEED = 1200;

constexpr int BONUS_PER_CADET_HOME = 2000;  // stage 6
constexpr int CADETS_HOME_STAGE = 6;
constexpr int MISSION_STAGE = 7;

// Tally screen.
constexpr int BLINK_PERIOD = 100;
constexpr int BLINK_LIT_UNTIL = 50;
constexpr int BLINK_LIT = 166;
constexpr int BLINK_DIM = 149;

// Closing pages.
constexpr int CLOSING_X = 160;
constexpr int CLOSING_PAUSE_MS = 300;

// Item cells left lying in the map ('G' and 'p' are not counted).
constexpr unsigned char ITEM_CODES[] = {'U', 'Y', 'y', 'I', 'X', 'L', 'g'};

bool is_item_cell(unsigned char c) {
    for (unsigned char code : ITEM_CODES)
        if (c == code) return true;
    return false;
}

bool counts_as_enemy(int type) {
    return type == NPC_SOLDIER || type == NPC_POLICE || type == NPC_MARTIAN || type == NPC_WATER_CREATURE;
}

// A share in per cent; nothing to share is 0, not 0 / 0.
double percent(int part, int other) {
    // Adding as doubles keeps two large counts from overflowing an int. 3 found and 1 missed give
    // 3 / 4 * 100 = 75.0.
    const double whole = static_cast<double>(part) + static_cast<double>(other);
    if (whole == 0.0) return 0.0;
    const double p = static_cast<double>(part) / whole * 100.0;
    // A negative count shows as 0: -1 against 5 would be -1 / 4, or -25 per cent.
    return p < 0.0 ? 0.0 : p;
}

bool cheating() { return cheat_mode != CHEAT_NONE; }

void to_black() {
    set_palette(black_palette);
    clear_screen_and_back_buffer();
}

void answer_chime() {
    play_sfx(SFX_PROMPT_CHIME, ANSWER_CHIME_SPEED);
    wait_while_sfx_playing(SFX_PROMPT_CHIME);
}

// ---- music of a scene: one object of the music datafile at a time

SAMPLE* scene_music() {
    // The type is tested before the cast, since dat points to a sample only in an object of type
    // DAT_SAMPLE.
    if (!object_data || object_data->type != DAT_SAMPLE) return nullptr;
    return static_cast<SAMPLE*>(object_data->dat);
}

void unload_music() {
    // Stopped first, because unloading the object frees the sample that may still be playing.
    halt_sample(scene_music());
    if (object_data) unload_datafile_object(object_data);
    object_data = nullptr;
}

// A music object that cannot be read leaves the scene silent.
void load_music(const char* name) {
    // object_data is the only pointer to the old object, so that is released before the pointer is
    // overwritten.
    unload_music();
    PackfilePasswordScope password(datafile_passwords::COMMON);
    object_data = load_datafile_object(MUSIC_DATAFILE, name);
}

void start_music() { start_sample(scene_music(), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1); }

// ---- the tally

void carry_inventory() {
    // The slots do not follow the order of ammo: ammo[2] goes to slot 1 and ammo[0] to slot 3.
    // Whatever reads carried_items must use the same order.
    const NPC& p = npc[0];
    carried_items[0] = p.grenades;
    carried_items[1] = p.ammo[2];
    carried_items[2] = p.ammo[1];
    carried_items[3] = p.ammo[0];
    carried_items[4] = p.heli_ammo;
    carried_items[5] = p.tank_shells;
    carried_items[6] = p.weapon;
    carried_items[7] = p.has_xgun;
}

// Both award tests read globals, so they hold only once run_stage_complete has stored the cadet
// count and added the bonus. draw_tally uses them for the fanfare and wait_on_tally for the
// blinking line.
bool cadets_home() { return stage == CADETS_HOME_STAGE && !cheating() && cadets_saved != 0; }
bool perfect_score() { return stage == LAST_STAGE && !cheating() && score >= SCORE_CAP; }

void print(int y, int colour, const char* text) { textout_ex(back_buffer, font, text, TALLY_TEXT_X, y, colour, -1); }

void draw_tally(const StageTally& t) {
    char line[64];
    print(50, colour::WHITE, "STAGE COMPLETE!");
    if (cheating()) print(59, CHEATER_COLOUR, "CHEATER ALERT!");
    if (cadets_home() || perfect_score()) play_sfx(SFX_BONUS_FANFARE, FANFARE_SPEED);
    std::snprintf(line, sizeof line, "Items Found: %d", t.found);
    print(74, FIGURE_COLOUR, line);
    std::snprintf(line, sizeof line, "Items Missed: %d", t.missed);
    print(88, FIGURE_COLOUR, line);
    std::snprintf(line, sizeof line, "+ Items Percentage: %3.1f%%", t.items_percent);
    print(100, FIGURE_COLOUR, line);
    std::snprintf(line, sizeof line, "Enemy Body Count: %d", t.kills);
    print(112, FIGURE_COLOUR, line);
    std::snprintf(line, sizeof line, "+ Kills Percentage: %3.1f%%", t.kills_percent);
    print(124, FIGURE_COLOUR, line);
    std::snprintf(line, sizeof line, "+ Cadets Saved: %d", cadets_saved);
    print(136, FIGURE_COLOUR, line);
    std::snprintf(line, sizeof line, "- Civilians Lost: %d", civilians_lost);
    print(148, FIGURE_COLOUR, line);
    hline(back_buffer, TALLY_TEXT_X, TALLY_RULE_Y, 210, RULE_COLOUR);
    std::snprintf(line, sizeof line, "Bonus: %d", t.bonus);
    print(162, BONUS_COLOUR, line);
    // The cap is applied to the global itself, so the closing pages also see the capped score. The
    // award test above is unaffected, because it accepts a score at or over the cap.
    if (score > SCORE_CAP) score = SCORE_CAP;
    std::snprintf(line, sizeof line, "Final Score: %d", score);
    print(174, colour::WHITE, line);
    print(190, CONTINUE_COLOUR, "Press (B) to continue...");
}

// Until B, with the line of an award blinking while it waits.
void wait_on_tally() {
    // The award shares its row, y 59, with the cheater line; the two cannot meet, since both
    // awards require that no cheat is on.
    const char* award = cadets_home()      ? "Cadets back home! (Bonus 2,000 each)"
                        : perfect_score() ? "Perfect Score Reached! (Bonus)"
                                          : nullptr;
    // blink runs from 0 to 100 and starts over: 0 to 50 are lit and 51 to 100 dim. With no award
    // the loop only polls for the button.
    for (int blink = 0; !poll_skip_button(); blink = blink >= BLINK_PERIOD ? 0 : blink + 1) {
        if (!award) continue;
        textout_ex(back_buffer, font, award, TALLY_TEXT_X, 59, blink <= BLINK_LIT_UNTIL ? BLINK_LIT : BLINK_DIM, 0);
        show_back_buffer();
    }
}

void show_tally(const StageTally& t) {
    fade_out(1);
    to_black();
    BITMAP* picture = gfx_bitmap(GFX_TALLY);
    // The picture is stretched over the whole screen for the fade in, then copied at its own size
    // to the back buffer, where the panel and text have fixed positions. Without the picture the
    // tally stands on black.
    if (picture) stretch_blit(picture, screen, 0, 0, picture->w, picture->h, 0, 0, SCREEN_W, SCREEN_H);
    fade_in(game_palette, 2);

    if (picture) blit(picture, back_buffer, 0, 0, 0, 0, picture->w, picture->h);
    // In a palette mode translucent drawing looks its colours up in a map, so the map is selected
    // before the panel is filled. Solid mode has to return before the text, or later shapes would
    // be blended too.
    select_trans_map();
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(back_buffer, 4, 70, 228, 186, PANEL_SHADE);
    solid_mode();

    draw_tally(t);
    show_button_prompt();
    wait_on_tally();
    show_button_pressed();
    fade_out(1);
}

// ---- the scene

// The start of a page: the picture alone on a black screen, shown.
void open_page(int picture) {
    to_black();
    clear_keybuf();
    draw_gfx(picture, 0, 0);
    show_back_buffer();
}

// The rest of a page that waits for B: faded in, the prompt, the answer.
void finish_page() {
    fade_in(game_palette, 1);
    wait_for_page_button();
    fade_out(1);
}

// The scene's last page then its end: the music unloaded, black.
void end_scene_pages() {
    unload_music();
    to_black();
}

// Stage 7 on path B: accepting keeps plot path B, declining turns to C.
// Both answers in one poll accept.
void ask_mission(int picture) {
    open_page(picture);
    // An empty-looking message stands under the picture during the fade; the question and its
    // chime come when the picture is fully visible.
    show_message(" ");
    fade_in(game_palette, 1);
    show_message("Do you accept mission? (B)Yes or (Y)No?");
    play_sfx(SFX_PROMPT_CHIME, PROMPT_CHIME_SPEED);
    for (;;) {
        // In keyboard mode too: the pad's answer would never be seen otherwise.
        poll_joystick();
        if (key[KEY_Y] || pad_button(PAD_BUTTON_B)) {
            plot_path = PLOT_PATH_B;
            break;
        }
        if (key[KEY_N] || pad_button(PAD_BUTTON_Y)) {
            plot_path = PLOT_PATH_C;
            break;
        }
    }
    show_message(plot_path == PLOT_PATH_B ? "Do you accept mission?  Yes" : "Do you accept mission?  No");
    answer_chime();
    fade_out(1);
    to_black();
    clear_keybuf();
    // The new plot_path picks the picture here and stays set after the scene, so later lookups by
    // path follow the answer: stage 8 has a scene for path C but none for B.
    draw_gfx(plot_path == PLOT_PATH_B ? GFX_MISSION_ACCEPTED : GFX_MISSION_DECLINED, 0, 0);
    show_back_buffer();
    finish_page();
}

// "Full End-Game Sequence": true for yes.
bool ask_full_ending() {
    clear_keybuf();
    prompt_flag = 0;
    return ask_yes_or_no("Full End-Game Sequence: (B)Yes, (Y)No?", "Full End-Game Sequence");
}

// Stage 10: its first picture under a rumble, then the second with the
// question about the ending.
bool run_last_stage_scene(const EndScene& scene) {
    // The rumble is one sample started at two speeds, and it runs on through the wait and the fade
    // until the second picture is in. The music starts on the first page and lasts until the
    // question is answered. The result is passed on to run_ending.
    stop_looping_sounds();
    open_page(scene.pictures[0]);
    load_music(scene.music);
    start_music();
    fade_in(game_palette, 1);
    show_button_prompt();
    SAMPLE* rumble = sfx_sample(SFX_EXPLOSION);
    start_sample(rumble, effects_volume, PAN_CENTRE, RUMBLE_LOW_SPEED, 1);
    start_sample(rumble, effects_volume, PAN_CENTRE, RUMBLE_HIGH_SPEED, 1);
    wait_for_button_b();
    show_button_pressed();
    fade_out(1);

    open_page(scene.pictures[1]);
    fade_in(game_palette, 1);
    halt_sample(rumble);
    play_sfx(SFX_PROMPT_CHIME, PROMPT_CHIME_SPEED);
    const bool full = ask_full_ending();
    answer_chime();
    fade_out(1);
    end_scene_pages();
    return full;
}

void run_scene(const EndScene& scene) {
    if (scene.count == 0) return;
    stop_looping_sounds();
    load_music(scene.music);
    // Only this stage and path end in a question. Its row has three pictures, so k = 0 and 1 are
    // ordinary pages and k = 2 goes to ask_mission, which shows the answer's page itself.
    const bool mission = stage == MISSION_STAGE && plot_path == PLOT_PATH_B;
    for (int k = 0; k < scene.count; ++k) {
        const int picture = scene.pictures[k];
        if (mission && k == scene.count - 1) {
            ask_mission(picture);
            break;
        }
        // A layered scene draws its second picture over what the back buffer still holds from the
        // first. open_page would clear that away.
        if (scene.layered && k == 1) {
            draw_gfx(picture, 0, 0);
            show_back_buffer();
        } else {
            open_page(picture);
        }
        // Started once, after the first picture is up, so the music plays on across the page
        // changes until end_scene_pages unloads it.
        if (k == 0) start_music();
        finish_page();
    }
    end_scene_pages();
}

// ---- the ending

void play_outro() {
    // The scene before this ended on a black palette; without the game's own the loading text
    // could not be seen.
    set_palette(game_palette);
    centre_text("Loading Conclusion...", 160, 98, colour::WHITE, -1);
    show_back_buffer();
    // Only the video file decides: when it is missing, a notice stands for 1.2 seconds and no
    // sound is loaded.
    const bool video = exists(OUTRO_VIDEO_FILE) != 0;
    if (video) {
        cur_sample = load_wav(OUTRO_SOUND_FILE);
    } else {
        textout_ex(screen, font, "outro_vid.fli - FILE NOT FOUND", 10, 220, colour::WHITE, 0);
        rest(1200);
    }
    fade_out(1);
    to_black();
    if (video) {
        // Without its sound the video plays silently.
        start_sample(cur_sample, music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 0);
        // The video plays straight to the screen, once and without looping, and poll_fli_skip is
        // called between frames so that it can be cut short.
        play_fli(OUTRO_VIDEO_FILE, screen, 0, poll_fli_skip);
        if (cur_sample) {
            halt_sample(cur_sample);
            destroy_sample(cur_sample);
            // Cleared after the sample is destroyed, so that nothing reaches the freed sample
            // through the global.
            cur_sample = nullptr;
        }
    }
    fade_out(3);
    to_black();
}

// The text goes through "%s", so a per cent sign in it prints as itself. A background of -1 leaves
// the picture visible behind the letters.
void centred(const char* text, int y, int colour, int bg = -1) {
    textprintf_centre_ex(back_buffer, font, CLOSING_X, y, colour, bg, "%s", text);
}

void draw_closing_title() {
    if (cheating())
        centred("CHEATER ALERT!", 10, 108, 0);
    else
        centred("CONGRATULATIONS!", 10, 166, 0);
}

// The prompt, a moment, and the wait for B.
void wait_on_closing_page(bool chime) {
    // The prompt is shown before the pause, and B is not read here until the 300 ms are over.
    draw_gfx(GFX_BUTTON_PROMPT, PROMPT_X, PROMPT_Y);
    show_back_buffer();
    if (chime) play_sfx(SFX_PROMPT_CHIME, PROMPT_CHIME_SPEED);
    rest(CLOSING_PAUSE_MS);
    wait_for_button_b();
}

void show_pressed_icon() {
    draw_gfx(GFX_BUTTON_PRESSED, PROMPT_X, PROMPT_Y);
    show_back_buffer();
}

// Pages 1 and 2 fade in from black; pages 3 and 4 are drawn with the palette still up and replace
// the page before them directly. The music loaded by run_ending starts on page 2 and runs to the
// end of page 4, after which run_ending unloads it.
void run_closing_pages() {
    // 1: the farewell.
    draw_gfx(GFX_CLOSING_PAGE, 0, 0);
    show_back_buffer();
    fade_in(game_palette, 1);
    centred("Perhaps you will never find a way", 90, colour::WHITE);
    centred("back to a solely human existence,", 102, colour::WHITE);
    centred("but for now you know that this is", 114, colour::WHITE);
    centred("your new home and family.", 126, colour::WHITE);
    centred("A new journey is beginning for you!", 150, colour::WHITE);
    wait_on_closing_page(true);
    draw_gfx(GFX_CLOSING_PAGE, 0, 0);
    show_pressed_icon();
    answer_chime();
    fade_out(2);
    to_black();

    // 2: the final score, with the closing music.
    char line[16];
    draw_gfx(GFX_CLOSING_PAGE, 0, 0);
    draw_closing_title();
    centred("Final Score:", 85, colour::WHITE);
    // An int takes at most 11 characters and the closing zero, so 16 are enough.
    std::snprintf(line, sizeof line, "%d", score);
    centred(line, 108, 144);
    centred("out of", 120, 144);
    centred("99999", 132, 144);
    if (score >= SCORE_CAP) {
        centred("MAXIMUM SCORE AWARDED!", 162, 151);
        centred("Start a new game now", 174, 151);
        centred("for a surprise ability!", 186, 151);
    } else {
        centred("Reach the maximum score to", 162, 224);
        centred("unlock a surprise ability!", 174, 224);
    }
    // The prompt is drawn while the palette is black, so it fades in together with the page.
    // wait_on_closing_page cannot be used here, since the fade and the start of the music come
    // between showing the prompt and waiting.
    draw_gfx(GFX_BUTTON_PROMPT, PROMPT_X, PROMPT_Y);
    show_back_buffer();
    fade_in(game_palette, 1);
    start_music();
    rest(CLOSING_PAUSE_MS);
    wait_for_button_b();
    show_pressed_icon();
    play_sfx(SFX_PROMPT_CHIME, ANSWER_CHIME_SPEED);
    answer_chime();

    // 3: the plot path, over page 2.
    static constexpr const char* PATH_LETTERS[] = {"(A)", "(B)", "(C)"};
    static constexpr const char* PATH_NAMES[] = {"Cautious, Purist Strategy", "Aggressive, Pre-emptive Strategy",
                                                 "Redemptive, Artful Strategy"};
    draw_gfx(GFX_CLOSING_PAGE, 0, 0);
    draw_closing_title();
    centred("Plot Path Used:", 85, colour::WHITE);
    // The range test guards the index plot_path - 1 into the two tables; a path outside A to C
    // leaves both lines out.
    if (plot_path >= PLOT_PATH_A && plot_path <= PLOT_PATH_C) {
        centred(PATH_LETTERS[plot_path - 1], 108, 145);
        centred(PATH_NAMES[plot_path - 1], 120, 145);
    }
    centred("Try different strategies", 162, 224);
    centred("to experience all three", 174, 224);
    centred("game endings!", 186, 224);
    wait_on_closing_page(true);
    show_pressed_icon();
    answer_chime();

    // 4: goodbye, over page 3.
    draw_gfx(GFX_CLOSING_PAGE, 0, 0);
    centred("See you next installment.", 105, 126);
    centred("Thanks for playing!", 117, 126);
    wait_on_closing_page(true);
    draw_gfx(GFX_CLOSING_PAGE, 0, 0);
    show_button_pressed();
    fade_out(1);
}

void run_ending(bool full) {
    // The answer only decides about the video; the closing pages follow either way.
    if (full) play_outro();
    set_palette(game_palette);
    textout_ex(screen, font, "Loading, Please Wait...", 10, 10, colour::WHITE, 0);
    // Loaded while the loading text is on the screen, but not started until page 2 of the closing
    // pages.
    load_music(MUSIC_END_MUSIC);
    fade_out(1);
    to_black();
    run_closing_pages();
    unload_music();
    to_black();
    clear_keybuf();
    menu_page = PAGE_ATTRACT_PICTURE;
}

// Stage, plot path (0 for any), pictures, music.
struct SceneRow {
    int stage_number, path;
    EndScene scene;
};

// No two rows fit the same stage and path, so their order does not matter. Stages 2 and 5, stage 7
// on path C and stage 8 on path B have no row and go from the tally straight out. The rows of
// stage 10 must keep exactly two pictures, because run_stage_complete tests for that before it
// starts the ending.
constexpr SceneRow SCENES[] = {
    {1, 0, {{GFX_SCENE_1, GFX_SCENE_1 + 1, 0}, 2, MUSIC_END_L1}},
    {3, 0, {{GFX_SCENE_3, 0, 0}, 1, MUSIC_END_L3}},
    {4, 0, {{GFX_SCENE_4, 0, 0}, 1, MUSIC_END_L4}},
    {6, 0, {{GFX_SCENE_6, GFX_SCENE_6 + 1, 0}, 2, MUSIC_END_L6}},
    {7, PLOT_PATH_A, {{GFX_SCENE_7A, 0, 0}, 1, MUSIC_END_L7A}},
    // The last picture asks the mission question; the answer's picture follows.
    {7, PLOT_PATH_B, {{GFX_SCENE_7B, GFX_SCENE_7B + 1, GFX_SCENE_7B + 2}, 3, MUSIC_END_L7B}},
    {8, PLOT_PATH_A, {{GFX_SCENE_8A, GFX_SCENE_8A + 1, GFX_SCENE_8A + 2}, 3, MUSIC_END_L8A}},
    {8, PLOT_PATH_C, {{GFX_SCENE_8C, GFX_SCENE_8C + 1, GFX_SCENE_8C + 2}, 3, MUSIC_END_L8C}},
    {9, PLOT_PATH_A, {{GFX_SCENE_9A, 0, 0}, 1, MUSIC_END_L3}},
    {9, PLOT_PATH_B, {{GFX_SCENE_9B, GFX_SCENE_9B + 1, 0}, 2, MUSIC_END_L3}},
    {9, PLOT_PATH_C, {{GFX_SCENE_9C, GFX_SCENE_9C + 1, 0}, 2, MUSIC_END_L3, true}},
    {10, PLOT_PATH_A, {{GFX_SCENE_10A, GFX_SCENE_10A + 1, 0}, 2, MUSIC_END_L10A}},
    {10, PLOT_PATH_B, {{GFX_SCENE_10B, GFX_SCENE_10B + 1, 0}, 2, MUSIC_END_L10A}},
    {10, PLOT_PATH_C, {{GFX_SCENE_10C, GFX_SCENE_10C + 1, 0}, 2, MUSIC_END_L10A}},
};

}  // namespace

// Clamps to 2 to the power 30 either way, which fits an int: 3000000000 becomes 1073741824 instead
// of wrapping.
int tally_int(long long value) {
    constexpr long long LIMIT = 1LL << 30;
    return static_cast<int>(value > LIMIT ? LIMIT : value < -LIMIT ? -LIMIT : value);
}

StageTally count_stage_tally() {
    StageTally t;
    // The loop begins at 1 because record 0 is the player, whose own finds and kills are read
    // below. A dying enemy still counts as alive until its dead flag is set.
    for (int i = 1; i < NPC_COUNT; ++i) {
        const NPC& n = npc[i];
        if (n.type == NPC_CADET && n.rescued == 1 && n.dead == 0) ++t.cadets;
        if (counts_as_enemy(n.type) && n.dead == 0) ++t.alive;
    }
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < MAP_COLS; ++col)
            if (is_item_cell(tile_get(col, row))) ++t.missed;
    t.found = npc[0].items_found;
    t.kills = npc[0].kills;
    t.items_percent = percent(t.found, t.missed);
    t.kills_percent = percent(t.kills, t.alive);
    // The first cast makes the whole sum 64 bits wide. 10 items, 20 kills, 3 cadets and 5
    // civilians lost give 28 points; more losses than gains give a negative bonus, which lowers
    // the score.
    const long long points = static_cast<long long>(t.found) + t.kills + t.cadets - civilians_lost;
    t.bonus = tally_int(points * BONUS_PER_POINT);
    return t;
}

// Without a fitting row the answer has count 0 and no music, which run_scene takes as nothing to
// show.
EndScene end_scene(int stage_number, int path) {
    for (const SceneRow& row : SCENES)
        if (row.stage_number == stage_number && (row.path == 0 || row.path == path)) return row.scene;
    return {{0, 0, 0}, 0, nullptr, false};
}

void run_stage_complete() {
    stop_looping_sounds();
    const StageTally tally = count_stage_tally();
    // Stored before the tally is shown, as the award tests and the printed line read the global.
    cadets_saved = tally.cadets;
    // With a cheat on, the score stays as it was, though the tally still prints the bonus.
    if (!cheating()) {
        long long total = static_cast<long long>(score) + tally.bonus;
        // Comes on top of the printed bonus figure: 3 cadets on stage 6 add 6000 to the final
        // score alone.
        if (stage == CADETS_HOME_STAGE) total += static_cast<long long>(cadets_saved) * BONUS_PER_CADET_HOME;
        score = tally_int(total);
    }
    carry_inventory();
    show_tally(tally);

    const EndScene scene = end_scene(stage, plot_path);
    if (stage == LAST_STAGE && scene.count == 2) {
        // The argument is evaluated first, so both pictures and the question are over before the
        // ending begins.
        run_ending(run_last_stage_scene(scene));
        return;
    }
    run_scene(scene);
}
