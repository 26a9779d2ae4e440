/*
 * Composes one frame of the title menu in the back buffer from shared state: `menu_page` picks the
 * page, `menu_row` the selected row, and the settings and bookmark files supply the values. The
 * common background goes down first, then the page's label picture, the frame of the selected row
 * and the values, each layer over the last. No setting is changed on the way. A drawn menu stays
 * off the screen until the back buffer is shown, which `show_menu_text` does itself. The row
 * tables also tell how far the selection can move on a page.
 */
#include "game/flow/menu_pages.h"

#include <allegro.h>

#include <cstdio>

#include "game/flow/control_remap.h"
#include "game/flow/main_menu.h"
#include "game/flow/modal_pages.h"
#include "game/flow/saved_files.h"
#include "game/flow/startup.h"
#include "game/world/file_words.h"
#include "game/world/game_state.h"
#include "game/world/palette_colours.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"

namespace {

constexpr int LABELS_X = 90;
constexpr int LABELS_Y = 24;
constexpr char VERSION[] = "1.21GP";

constexpr int VALUE = colour::OPTION_VALUE;
constexpr int MODE_TEXT = colour::OPTION_BLUE;
constexpr int INSANE_TEXT = colour::WARNING;
constexpr int SWITCH_TEXT = colour::HIGHLIGHT;
constexpr int SLOT_QUESTION = colour::MENU_NOTICE;

struct Rect {
    int x1, y1, x2, y2;
};
// The right edge lies left of the left edge (-1 against 0), which `frame_row` takes as a row
// without a frame.
constexpr Rect NO_RECT = {0, 0, -1, -1};

constexpr Rect MAIN_ROWS[] = {
    {107, 47, 222, 65}, {107, 69, 222, 88}, {107, 92, 222, 110}, {107, 113, 222, 132}, {107, 134, 222, 152}};
// The entry at index 5 has no frame but still holds its place, so row 6 keeps its own rectangle
// and `last_of` counts all seven.
constexpr Rect OPTION_ROWS[] = {{132, 76, 168, 84},   {127, 86, 168, 94},   {135, 96, 168, 104}, {136, 111, 198, 119},
                                {112, 129, 160, 137}, NO_RECT,              {112, 147, 173, 156}};
constexpr Rect GAMEPAD_ROWS[] = {
    {125, 57, 153, 66}, {130, 69, 153, 78}, {120, 80, 153, 90}, {135, 93, 153, 104}, {152, 138, 181, 148}};
constexpr Rect BOOKMARK_ROWS[] = {{107, 67, 222, 82}, {107, 96, 222, 111}, {107, 125, 222, 140}};

// Taken from the length of the array, so a rectangle added to a table also moves the last row of
// its page: the five of `MAIN_ROWS` give 4.
template <size_t N>
constexpr int last_of(const Rect (&)[N]) {
    return static_cast<int>(N) - 1;
}
// The key page has no rectangle table, as its rows are evenly spaced; rows 0 to 7 are framed by
// arithmetic in `draw_page`.
constexpr int KEY_ROWS_LAST = 7;

void frame_row(const Rect* rows, int count) {
    // A negative row, or one past the end of this page's table, draws no frame instead of reading
    // outside the array.
    if (menu_row < 0 || menu_row >= count) return;
    const Rect& r = rows[menu_row];
    if (r.x2 >= r.x1) rect(back_buffer, r.x1, r.y1, r.x2, r.y2, colour::WHITE);
}

template <size_t N>
void frame_row(const Rect (&rows)[N]) {
    frame_row(rows, static_cast<int>(N));
}

void print(int x, int y, int colour, int bg, const char* text) { textout_ex(back_buffer, font, text, x, y, colour, bg); }

void print_volume(int volume, int y) {
    char text[16];
    // Zero is still shown as a number: OFF needs a negative volume, and 255 or more reads MAX, so
    // 254 is the highest number printed.
    if (volume < 0)
        std::snprintf(text, sizeof text, "OFF");
    else if (volume > 254)
        std::snprintf(text, sizeof text, "MAX");
    else
        std::snprintf(text, sizeof text, "%d", volume);
    print(172, y, VALUE, -1, text);
}

const char* hint_line(int page) {
    switch (page) {
        case PAGE_MAIN: return "Press UP, DOWN and B to select";
        case PAGE_OPTIONS: return "LEFT, RIGHT to change / Y to go back";
        case PAGE_CONTROLS: return "B to change / Y to go back";
        case PAGE_QUIT: return "B to quit / Y to cancel";
        case PAGE_BOOKMARKS: return "B to begin / Y to go back";
        default: return nullptr;
    }
}

void draw_options_values() {
    print_volume(effects_volume, 77);
    print_volume(ambience_volume, 87);
    print_volume(music_volume, 97);
    if (joystick_input == 1)
        print(120, 121, VALUE, -1, "GP2X GAMEPAD");
    else if (joystick_input == 0)
        print(107, 121, VALUE, -1, "USB JOYSTICK(S)");
    if (menu_row == OPTION_INPUT_DEVICE) centre_text("Press B to Re-map", 167, 161, VALUE, -1);
    if (menu_row == OPTION_APPLY) centre_text("Press B to Apply", 167, 161, VALUE, -1);
    if (menu_row == OPTION_RESOLUTION) print(100, 140, colour::WHITE, -1, "<              >");
    static constexpr const char* RESOLUTIONS[] = {"320x200", "320x240", "640x400 Def", "640x480", "800x600"};
    // The table starts at mode 1, hence the -1: mode 3 shows "640x400 Def". Values outside 1 to 5
    // print nothing and never index the table. This is the mode chosen on the page, which
    // `ask_save_options` later copies into `screen_mode`; the two lines below read `screen_mode`
    // itself.
    if (menu_screen_mode == 1 || menu_screen_mode == 2)
        print(165, 130, MODE_TEXT, -1, RESOLUTIONS[menu_screen_mode - 1]);
    else if (menu_screen_mode >= 3 && menu_screen_mode <= 5)
        print(177, 127, VALUE, 0, RESOLUTIONS[menu_screen_mode - 1]);
    if (screen_mode == 1) print(105, 140, MODE_TEXT, -1, "WINDOWED MODE");
    if (screen_mode == 2) print(105, 140, MODE_TEXT, -1, "FULLSCREEN MODE");
    if (difficulty == DIFFICULTY_NORMAL) print(176, 148, VALUE, -1, "NORMAL");
    if (difficulty == DIFFICULTY_INSANE) print(176, 148, INSANE_TEXT, -1, "INSANE");
}

void draw_gamepad_values() {
    // Listed one by one, as the gaps between the rows are uneven: 12, 12, then 13 pixels.
    constexpr int ys[BUTTON_BINDING_COUNT] = {59, 71, 83, 96};
    for (int k = 0; k < BUTTON_BINDING_COUNT; ++k) print(171, ys[k], VALUE, -1, button_name(button_bindings[k]));
    centre_text("Y-FLIPPED", 167, 112, colour::WHITE, -1);
    centre_text("CONTROLS", 167, 120, colour::WHITE, -1);
    centre_text("(FOR TV-OUT)", 167, 130, colour::WHITE, -1);
    centre_text(flipped_controls == 1 ? "ON" : "OFF", 167, 140, SWITCH_TEXT, -1);
}

void draw_key_values() {
    // Uses the same 12-pixel step as the frame in `draw_page`: binding 3 is printed at y 94, at
    // the top of the frame from 94 to 106.
    for (int i = 0; i < KEY_BINDING_COUNT; ++i) print(171, 58 + 12 * i, VALUE, 0, key_name(key_bindings[i]));
}

// The stage word at the head of a slot's file, read each frame as the page is
// drawn; false when the slot is free.
bool slot_stage(int slot, int& word) {
    const char* name = bookmark_file_name(slot);
    if (!name || !exists(name)) return false;
    // A file that exists but cannot be opened leaves these zeros to be decoded, and the slot still
    // counts as used.
    unsigned char bytes[FILE_WORD_SIZE] = {};
    if (std::FILE* f = std::fopen(name, "rb")) {
        // A short read may have filled some of the bytes, so all four are cleared rather than
        // decoding half a word.
        if (std::fread(bytes, 1, sizeof bytes, f) != sizeof bytes) bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0;
        std::fclose(f);
    }
    word = decode_file_word(bytes);
    return true;
}

void draw_bookmark_values() {
    constexpr int ys[BOOKMARK_SLOT_COUNT] = {84, 113, 142};
    // Slots count from 1 but the positions from 0, so slot 2 is drawn at `ys[1]`, which is 113.
    for (int slot = 1; slot <= BOOKMARK_SLOT_COUNT; ++slot) {
        int word = 0;
        char text[32];
        if (slot_stage(slot, word))
            std::snprintf(text, sizeof text, "Level %d Saved", word);
        else
            std::snprintf(text, sizeof text, "- Free -");
        textprintf_centre_ex(back_buffer, font, 165, ys[slot - 1], colour::SLOT_TEXT, 0, "%s", text);
    }
    // Row 0 is slot 1. The question tests the file just as `start_bookmark_game` does when it sets
    // `bookmark_pending`, so the text agrees with what B will start.
    const char* selected = bookmark_file_name(menu_row + 1);
    if (selected)
        centre_text(exists(selected) ? "Continue Game?" : "Start A New Game?", 167, 161, SLOT_QUESTION, -1);
}

void draw_page() {
    switch (menu_page) {
        case PAGE_MAIN:
            draw_gfx(GFX_MAIN_MENU_LABELS, LABELS_X, LABELS_Y);
            frame_row(MAIN_ROWS);
            break;
        case PAGE_OPTIONS:
            draw_gfx(GFX_OPTIONS_LABELS, LABELS_X, LABELS_Y);
            frame_row(OPTION_ROWS);
            draw_options_values();
            break;
        case PAGE_CONTROLS:
            // `last_menu_row` makes the same test; the two must agree, or the selection could move
            // to rows that this page does not draw.
            if (joystick_input == 1) {
                draw_gfx(GFX_CONTROLS_GAMEPAD, LABELS_X, LABELS_Y);
                frame_row(GAMEPAD_ROWS);
                draw_gamepad_values();
            } else {
                draw_gfx(GFX_CONTROLS_KEYS, LABELS_X, LABELS_Y);
                if (menu_row >= 0 && menu_row <= KEY_ROWS_LAST)
                    rect(back_buffer, 169, 58 + 12 * menu_row, 210, 70 + 12 * menu_row, colour::WHITE);
                draw_key_values();
            }
            break;
        case PAGE_QUIT: draw_gfx(GFX_QUIT_LABELS, LABELS_X, LABELS_Y); break;
        case PAGE_BOOKMARKS:
            draw_gfx(GFX_BOOKMARK_LABELS, LABELS_X, LABELS_Y);
            frame_row(BOOKMARK_ROWS);
            draw_bookmark_values();
            break;
        // The attract pages have no rows or values; their picture is laid over the menu background
        // already drawn.
        case PAGE_ATTRACT_PICTURE: draw_gfx(GFX_ATTRACT_PICTURE, 0, 0); break;
        case PAGE_ATTRACT_TITLE: draw_gfx(GFX_TITLE, 0, 0); break;
        default: break;
    }
}

}  // namespace

// The order matters, as each picture covers what is under it: the title first, the strip before
// the version printed on it, and the page last.
void draw_menu_screen() {
    draw_gfx(GFX_TITLE, 0, 0);
    draw_gfx(GFX_MENU_STRIP, 0, 175);
    if (const char* hint = hint_line(menu_page)) centre_text(hint, 164, 14, colour::WHITE, -1);
    textprintf_centre_ex(back_buffer, font, 160, 176, colour::WHITE, 0, "Full Release v%s", VERSION);
    draw_gfx(GFX_BADGE, 251, 167);
    draw_page();
}

// Colour 0 is painted behind the letters, so the text stays legible over whatever menu is in the
// buffer.
void show_menu_text(const char* text, int x, int y, int colour) {
    centre_text(text, x, y, colour, 0);
    show_back_buffer();
}

int last_menu_row(int page) {
    switch (page) {
        case PAGE_MAIN: return last_of(MAIN_ROWS);
        case PAGE_OPTIONS: return last_of(OPTION_ROWS);
        // The gamepad page has five rows and ends at 4, the key page ends at 7, so a change of
        // input device changes the range.
        case PAGE_CONTROLS: return joystick_input == 1 ? last_of(GAMEPAD_ROWS) : KEY_ROWS_LAST;
        case PAGE_BOOKMARKS: return last_of(BOOKMARK_ROWS);
        default: return -1;
    }
}
