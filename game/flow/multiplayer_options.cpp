/*
 * Checks the system controls of a multiplayer game and runs the options menu that a button
 * combination opens over the halted game. The menu darkens the current picture once, keeps it as a
 * backdrop, and on each pass redraws the rows, reads the pad and changes the shared setting of the
 * selected row directly. The row texts are built from those same settings, so a change shows on
 * the next pass. The last row asks whether to end the session and reports a yes through
 * `stage_state`.
 */
#include "game/flow/multiplayer_options.h"

#include <allegro.h>

#include <cstdio>

#include "game/draw/message_line.h"
#include "game/flow/handheld_glue.h"
#include "game/flow/modal_pages.h"
#include "game/flow/pad_input.h"
#include "game/flow/startup.h"
#include "game/flow/system_controls.h"
#include "game/world/game_state.h"
#include "game/world/palette_colours.h"
#include "game/world/players_multiplayer.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

namespace {

constexpr int DARKENING_COATS = 4;
constexpr int DEBUG_KEY_PAUSE_MS = 52;

constexpr int MENU_OPEN_PAUSE_MS = 80;
constexpr int PASS_PAUSE_MS = 120;
constexpr int TITLE_X = 160;
constexpr int TITLE_Y = 34;
constexpr int SUBTITLE_Y = 44;
constexpr int FIRST_ROW_Y = 64;
constexpr int ROW_SPACING = 10;
constexpr int HINT_Y = 174;
constexpr int TITLE_COLOUR = colour::HIGHLIGHT;
constexpr int SELECTED_COLOUR = colour::WHITE;
constexpr int ROW_COLOUR = colour::UNSELECTED_ROW;
constexpr int HINT_COLOUR = colour::WHITE;

constexpr int SCREEN_TYPE_LAST = LAYOUT_TABLE_TOP;
// Last index of the six `CONTROL_TYPE_TEXTS`; a new type needs its text, this limit and the count
// given to `pick` changed together.
constexpr int CONTROL_TYPE_LAST = 5;
// Types are stepped by number between these two, so each value in the range needs its entry in
// `CHARACTER_NAMES`, in the same order.
constexpr int PLAYER_TYPE_FIRST = NPC_HERO;
constexpr int PLAYER_TYPE_LAST = NPC_MARTIAN;
constexpr int STATUS_BAR_LAST = SPLIT_BARS_HEALTH;

// The pause after a change, by row: quick for the counters, slow for toggles.
constexpr int ROW_PAUSE_MS[OPTIONS_ROWS] = {120, 120, 120, 120, 12, 12, 160, 160, 160, 0};

const char* const SCREEN_TYPE_TEXTS[] = {"Screen Type:  Standard Mode (+TV)", "Screen Type:  Upside-Down Mode",
                                         "Screen Type:  Twister Mode", "Screen Type:  Table-Top Mode"};
const char* const CONTROL_TYPE_TEXTS[] = {
    "Control Type:  Standard Mode (+TV)",    "Control Type:  Upside-Down Mode",
    "Control Type:  Upside-Down Mode (+TV)", "Control Type:  Table-Top Mode",
    "Control Type:  Twister Mode (Tangled)", "Control Type:  Twister Mode (Seperate)"};
const char* const CHARACTER_NAMES[] = {"Zurorod Stalwark", "Cadet", "Soldier", "Police", "Custodian", "Martian"};

bool held(int b) { return pad_button(b); }
bool deathmatch() { return game_mode == GAME_MODE_DEATHMATCH; }

// From `last` down past `first` to `last`, and up past `last` to `first`.
int wrap_step(int value, int step, int first, int last) {
    // With 0 to 5 as the range, a step up from 5 gives 6 and so 0; a step down from 0 gives -1 and
    // so 5.
    const int v = value + step;
    return v < first ? last : v > last ? first : v;
}

int clamp_step(int value, int step, int last) {
    // Counters stop at their ends instead of wrapping, so one more press at the maximum does not
    // jump to OFF.
    const int v = value + step;
    return v < 0 ? 0 : v > last ? last : v;
}

const char* pick(const char* const* texts, int count, int value) {
    // A value outside the table gives an empty text rather than a read past its end.
    return value >= 0 && value < count ? texts[value] : "";
}

// The R, L, Select and Start buttons with the stick pressed in (all four
// directions at once on the handheld).
bool menu_combination_held() {
    return held(PAD_BUTTON_R) && held(PAD_BUTTON_L) && held(PAD_BUTTON_SELECT) && held(PAD_BUTTON_START) &&
           pad_up() && pad_down() && pad_left() && pad_right();
}

void handle_debug_mode() {
    // The tests of `debug_mode` make a held key act once, and the else keeps one call from
    // switching the mode on and straight off again.
    if (key[KEY_ALT] && key[KEY_ALTGR] && key[KEY_P] && debug_mode == 0) {
        debug_mode = 1;
        post_message("Debug Mode ON.");
        rest(DEBUG_KEY_PAUSE_MS);
    } else if (key[KEY_SPACE] && debug_mode == 1) {
        debug_mode = 0;
        post_message("Debug Mode OFF.");
        rest(DEBUG_KEY_PAUSE_MS);
    }
}

void set_gamma(int on) {
    gamma_on = on;
    if (RGB* pal = pal_palette(on ? PAL_GAMMA : PAL_NORMAL)) set_palette(pal);
    // Takes the palette now in use as the game's own, so later code that sets `game_palette` keeps
    // the gamma choice.
    get_palette(game_palette);
    post_message(on ? "GAMMA CORRECTION Enabled." : "GAMMA CORRECTION Disabled.");
}

void change_player_type(int p, int step) {
    npc[p].type = wrap_step(npc[p].type, step, PLAYER_TYPE_FIRST, PLAYER_TYPE_LAST);
    // Comes after the new type is stored, so the reset already finds it in place.
    reset_player_multiplayer(p);
    post_message("Player(s) NPC TYPE changed...");
}

// Left (-1) or right (+1) on a row; false where the row has nothing to change.
bool change_row(int row, int step) {
    switch (row) {
        case OPTIONS_ROW_SCREEN_TYPE: screen_type = wrap_step(screen_type, step, 0, SCREEN_TYPE_LAST); break;
        case OPTIONS_ROW_CONTROL_TYPE: control_type = wrap_step(control_type, step, 0, CONTROL_TYPE_LAST); break;
        case OPTIONS_ROW_PLAYER_1_TYPE: change_player_type(0, step); break;
        case OPTIONS_ROW_PLAYER_2_TYPE: change_player_type(1, step); break;
        case OPTIONS_ROW_GAME_SPEED:
            game_speed_restriction = clamp_step(game_speed_restriction, step, GAME_SPEED_MAX);
            break;
        case OPTIONS_ROW_SOUND_VOLUME: master_volume = clamp_step(master_volume, step, VOLUME_MAX); break;
        // A toggle: left and right do the same here, as `step` is not used. The map view below
        // works likewise.
        case OPTIONS_ROW_GAMMA: set_gamma(gamma_on ? 0 : 1); break;
        case OPTIONS_ROW_MAP_VIEW:
            map_view = map_view ? 0 : 1;
            post_message(map_view ? "Map Display ON." : "Map Display OFF.");
            break;
        case OPTIONS_ROW_STATUS_BAR: status_bar_mode = wrap_step(status_bar_mode, step, 0, STATUS_BAR_LAST); break;
        default: return false;
    }
    // Adds to the pause of each menu pass, so a held direction repeats after at least 132 ms on a
    // counter (120 + 12) and 280 ms on a toggle (120 + 160). Rows without a setting have already
    // returned.
    rest(static_cast<unsigned int>(ROW_PAUSE_MS[row]));
    return true;
}

// The question on row 9; true when the players agreed to end the session.
bool ask_end_session() {
    prompt_flag = 1;
    post_message(deathmatch() ? "End fight to see who won?" : "End session and tally up?");
    rest(50);
    draw_message_line();
    show_back_buffer();
    play_sfx(SFX_PROMPT_CHIME, MENU_CHIME_SPEED);
    // The pad is not read until the chime is over, which leaves time to let go of the B that
    // opened the question.
    wait_while_sfx_playing(SFX_PROMPT_CHIME);
    rest(MENU_OPEN_PAUSE_MS);
    show_message_now(deathmatch() ? "End fight to see who won? (B)Yes,(Y)No?"
                                       : "End session and tally up? (B)Yes,(Y)No?");
    play_sfx(SFX_THUMP, QUESTION_SPEED);
    bool ended = false;
    while (prompt_flag != 0) {
        poll_joystick();
        if (held(PAD_BUTTON_Y)) {
            post_message(deathmatch() ? "Still some left-over aggression?" : "Right! You're both in the ZONE!");
            prompt_flag = 0;
        }
        // Tested after the Y button and without an else, so the session ends when both are held,
        // even though the text for going on has been posted.
        if (key[KEY_Y] || held(PAD_BUTTON_B)) {
            set_palette(black_palette);
            stop_looping_sounds();
            prompt_flag = 0;
            // The end is only signalled here; the menu closes on the returned true, and the code
            // that runs the stage has to act on the state.
            stage_state = STAGE_QUIT;
            ended = true;
        }
    }
    return ended;
}

void draw_menu(int selected) {
    // The darkened picture is copied back on each pass: the texts have transparent backgrounds and
    // would otherwise pile up on those of the pass before.
    blit(backdrop_buffer, back_buffer, 0, 0, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
    textprintf_centre_ex(back_buffer, font, TITLE_X, TITLE_Y, TITLE_COLOUR, -1, "Multi-Player");
    textprintf_centre_ex(back_buffer, font, TITLE_X, SUBTITLE_Y, TITLE_COLOUR, -1, "Options Menu");
    // One buffer serves all rows, as each text is drawn before the next is built.
    char text[64];
    for (int row = 0; row < OPTIONS_ROWS; ++row)
        textprintf_centre_ex(back_buffer, font, TITLE_X, FIRST_ROW_Y + ROW_SPACING * row,
                             row == selected ? SELECTED_COLOUR : ROW_COLOUR, -1, "%s",
                             multiplayer_options_row_text(row, text, sizeof text));
    textprintf_centre_ex(back_buffer, font, TITLE_X, HINT_Y, HINT_COLOUR, -1, "ARROW(s) and B to select / Y to resume");
}

}  // namespace

// Returns either a fixed text or `buffer` itself, so the result may be used only until the buffer
// is written again or goes away. A setting outside its known values gives an empty text.
const char* multiplayer_options_row_text(int row, char* buffer, int buffer_size) {
    // A negative size would become a huge one in the conversion; with zero, `snprintf` writes
    // nothing.
    const size_t size = buffer_size > 0 ? static_cast<size_t>(buffer_size) : 0;
    const auto number_or = [&](const char* label, int v, int max) {
        // The two ends read as words: a `master_volume` of 0 shows "Sound Volume:  OFF", and
        // `VOLUME_MAX` shows MAX in place of its number.
        if (v == 0)
            std::snprintf(buffer, size, "%s  OFF", label);
        else if (v == max)
            std::snprintf(buffer, size, "%s  MAX", label);
        else
            std::snprintf(buffer, size, "%s  %d", label, v);
        return buffer;
    };
    const auto player = [&](int p) {
        const int t = npc[p].type;
        if (t < PLAYER_TYPE_FIRST || t > PLAYER_TYPE_LAST) return "";
        // Players count from 0 in `npc` but from 1 on the screen; the name is found by the
        // distance from the first type.
        std::snprintf(buffer, size, "Player %d Type:  %s", p + 1, CHARACTER_NAMES[t - PLAYER_TYPE_FIRST]);
        // The cast gives both returns of the lambda the type `const char*`, without which its
        // return type could not be deduced.
        return static_cast<const char*>(buffer);
    };
    switch (row) {
        case OPTIONS_ROW_SCREEN_TYPE: return pick(SCREEN_TYPE_TEXTS, 4, screen_type);
        case OPTIONS_ROW_CONTROL_TYPE: return pick(CONTROL_TYPE_TEXTS, 6, control_type);
        case OPTIONS_ROW_PLAYER_1_TYPE: return player(0);
        case OPTIONS_ROW_PLAYER_2_TYPE: return player(1);
        case OPTIONS_ROW_GAME_SPEED:
            if (game_speed_restriction < 0 || game_speed_restriction > GAME_SPEED_MAX) return "";
            return number_or("Game Speed Restriction:", game_speed_restriction, GAME_SPEED_MAX);
        case OPTIONS_ROW_SOUND_VOLUME:
            if (master_volume < 0 || master_volume > VOLUME_MAX) return "";
            return number_or("Sound Volume:", master_volume, VOLUME_MAX);
        case OPTIONS_ROW_GAMMA: return gamma_on == 0 ? "Gamma Correction:  OFF" : gamma_on == 1 ? "Gamma Correction:  ON" : "";
        case OPTIONS_ROW_MAP_VIEW: return map_view == 0 ? "Map View:  OFF" : map_view == 1 ? "Map View:  ON" : "";
        case OPTIONS_ROW_STATUS_BAR:
            return status_bar_mode == 1   ? "Status Bar:  ON"
                   : status_bar_mode == 2 ? "Status Bar:  HEALTH"
                   : status_bar_mode == 0 ? "Status Bar:  OFF"
                                          : "";
        case OPTIONS_ROW_QUIT: return "Quit Current Game";
        default: return "";
    }
}

void run_multiplayer_options_menu() {
    // Muted until the menu closes, so a change on the volume row is first heard when the last line
    // restores the sound with the new `master_volume`.
    set_volume(0, 0);
    // In 256-colour modes `draw_trans_sprite` blends through the current colour map, so the map is
    // chosen first.
    select_trans_map();
    // Each coat darkens the result of the one before. Without the picture the menu opens over the
    // game view as it is.
    if (BITMAP* dark = gfx_bitmap(GFX_DARKENING))
        for (int coat = 0; coat < DARKENING_COATS; ++coat) draw_trans_sprite(back_buffer, dark, 0, 0);
    // Saved once, after the darkening, so `draw_menu` can restore it on each pass without making
    // it darker.
    blit(back_buffer, backdrop_buffer, 0, 0, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
    rest(MENU_OPEN_PAUSE_MS);
    int selected = 0;
    for (bool done = false; !done;) {
        draw_menu(selected);
        show_back_buffer();
        rest(PASS_PAUSE_MS);
        poll_joystick();
        // Up and down are separate tests, so both held cancel out: from row 0, up wraps to the
        // last row and down returns to 0. This matters on opening, as the button combination holds
        // all four directions.
        if (pad_up()) selected = wrap_step(selected, -1, 0, OPTIONS_ROWS - 1);
        if (pad_down()) selected = wrap_step(selected, 1, 0, OPTIONS_ROWS - 1);
        // In the other modes the rows can be looked through but not changed.
        if (game_mode > GAME_MODE_USER_MAP) {
            if (pad_left()) change_row(selected, -1);
            if (pad_right()) change_row(selected, 1);
        }
        bool ended = false;
        if (held(PAD_BUTTON_B) && selected == OPTIONS_ROW_QUIT) ended = ask_end_session();
        // Y goes back to the game; an agreed end also leaves the loop, with `stage_state` already
        // set.
        done = held(PAD_BUTTON_Y) || ended;
    }
    set_volume(master_volume, 0);
}

void handle_system_controls_multiplayer() {
    if (joystick_input != 0) poll_joystick();
    // The menu runs inside this call, so the controls below are not looked at until it has closed.
    if (menu_combination_held()) {
        play_sfx(SFX_PROMPT_CHIME, MENU_CHIME_SPEED);
        wait_while_sfx_playing(SFX_PROMPT_CHIME);
        run_multiplayer_options_menu();
    }
    clamp_option_volumes();
    if (key[KEY_F9]) {
        camera_focus = 0;
        post_message("Camera Focus Reset.");
    }
    handle_debug_mode();
    handle_cheat_keys(2);
}
