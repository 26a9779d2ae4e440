// The level editor: the tile-set question, then one loop that reads the pad,
// edits the map and draws it, until Start. The arguments are ignored.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "editor/editor_controls.h"
#include "editor/editor_data.h"
#include "editor/editor_export.h"
#include "editor/editor_map.h"
#include "editor/editor_view.h"
#include "game/world/shared_files.h"
#include "platform/common/pad.h"
#include "platform/common/stop_signals.h"
#include "platform/common/system_services.h"

namespace {

// Set by Start during a frame, or by L or R at the tile-set question.
int exit_requested = 0;
char tile_set_file_name[26] = "";

constexpr int TEXT_COLOUR = 255;

// Adds the library's own error text when there is one. It never returns, so callers may use a
// pointer straight after the check that leads here.
[[noreturn]] void fail_start_up(const char* what) {
    std::fprintf(stderr, "editor: cannot start: %s%s%s\n", what, allegro_error[0] ? ": " : "", allegro_error);
    std::exit(1);
}

// The order counts: stop signals are held back first, the hardware is prepared next, and the
// library must be initialised before its timer, keyboard and joystick can be installed.
void start_hardware_and_library() {
    hold_stop_signals_until_started();
    if (const char* failure = prepare_system_hardware()) fail_start_up(failure);
    if (allegro_init() != 0)
        fail_start_up(allegro_error[0] ? "the system did not start" : "no display (is DISPLAY set?)");
    install_timer();
    install_keyboard();
    install_joystick(JOY_TYPE_AUTODETECT);
}

void load_palette_and_graphics() {
    pal_data = load_datafile_with_password(PALETTE_DATAFILE, datafile_passwords::PALETTE);
    if (!pal_data) fail_start_up(PALETTE_DATAFILE);
    // The graphics load before the mode is set, so they stay 8-bit.
    gfx_data = load_datafile_with_password(GRAPHICS_DATAFILE, datafile_passwords::COMMON);
    if (!gfx_data) fail_start_up(GRAPHICS_DATAFILE);
    // The counts start at 0, so without this call the palette check below would fail even with a
    // good file.
    count_editor_datafiles();
    // Both palettes are checked here once, because set_mode_and_make_bitmaps uses them without a
    // test.
    if (!palette_entry(0) || !palette_entry(1)) fail_start_up(PALETTE_DATAFILE);
}

// Needs the palettes loaded. The attempts run left to right and stop at the first that answers 0;
// the last one gives up the larger virtual size as well as the full screen.
void set_mode_and_make_bitmaps() {
    // A window where a full screen cannot be had.
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 320, 240, 632, 512) != 0 &&
        set_gfx_mode(GFX_AUTODETECT_WINDOWED, 320, 240, 632, 512) != 0 &&
        set_gfx_mode(GFX_AUTODETECT_WINDOWED, 320, 240, 0, 0) != 0)
        fail_start_up("no graphics mode can be set");
    // The normal palette matches gamma_on starting at 0. The copy read back serves the blend
    // table, the export and later palette changes.
    set_palette(palette_entry(1));
    get_palette(editor_palette);
    back_buffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (!back_buffer) fail_start_up("not enough memory for the back buffer");
    // A blend table holds palette indices, so it fits just the palette it was built for; hence one
    // for each gamma state. 128 of 255 mixes about half of each colour.
    create_trans_table(&trans_map_normal, editor_palette, 128, 128, 128, nullptr);
    create_trans_table(&trans_map_gamma, palette_entry(0), 128, 128, 128, nullptr);
    // Without it only the export is lost; it says so when asked.
    whole_map_bitmap = create_bitmap(WHOLE_MAP_W, WHOLE_MAP_H);
}

bool held(int b) { return joy[0].button[b].b != 0; }

// R and L are left out, since they quit and main does not wait then.
void wait_until_answer_released() {
    for (;;) {
        poll_joystick();
        if (!held(PAD_BUTTON_B) && !held(PAD_BUTTON_Y) && !held(PAD_BUTTON_X) && !held(PAD_BUTTON_A)) return;
        rest(2);
    }
}

// Draws straight to the screen, as no frame loop runs yet, and returns once tile_set is no longer
// 0.
void ask_for_tile_set() {
    if (BITMAP* title = gfx_picture(GFX_SCENE_1)) stretch_blit(title, screen, 0, 0, 320, 200, 0, 0, SCREEN_W, SCREEN_H);
    struct Line {
        int y, colour;
        const char* text;
    };
    const Line lines[] = {{52, 255, "Press the appropriate button"}, {60, 255, "to select a tile set to use:"},
                          {86, 255, "(B)  City Landscape"},           {94, 255, "(Y)  A Cave Beneath"},
                          {102, 255, "(X)  Underwater Lab"},          {110, 255, "(A)  A Beach Sunset"},
                          {160, 166, "ZUROROD STALWARK"},             {168, 166, "AND THE MARTIAN KESSERAL"},
                          {200, 144, "Custom Level Generator"}};
    for (const Line& l : lines) textout_centre_ex(screen, font, l.text, 160, l.y, l.colour, 0);
    // The button state changes only through the poll. If several buttons go down together the
    // later test wins, so A beats B, and R or L beats all four.
    while (tile_set == 0) {
        poll_joystick();
        if (held(PAD_BUTTON_B)) tile_set = 1;
        if (held(PAD_BUTTON_Y)) tile_set = 2;
        if (held(PAD_BUTTON_X)) tile_set = 3;
        if (held(PAD_BUTTON_A)) tile_set = 4;
        if (held(PAD_BUTTON_R) || held(PAD_BUTTON_L)) {
            tile_set = TILE_SET_QUIT;
            exit_requested = 1;
        }
    }
}

// Needs the answer from ask_for_tile_set, which picks the datafile to load. The palette is black
// while the title is wiped, then comes back for the loading text.
void load_tile_set_and_map() {
    set_palette(black_palette);
    clear_bitmap(screen);
    clear_bitmap(back_buffer);
    set_palette(editor_palette);
    textout_ex(screen, font, "Loading 'USER.MAP'...", 10, 10, TEXT_COLOUR, 0);
    // Quitting chose no tile set, so there is no file name to look up and nothing to load.
    if (tile_set == TILE_SET_QUIT) return;
    std::snprintf(tile_set_file_name, sizeof tile_set_file_name, "%s", USER_TILE_SET_FILES[tile_set]);
    tile_set_data = load_datafile_with_password(tile_set_file_name, datafile_passwords::COMMON);
    if (!tile_set_data) fail_start_up(tile_set_file_name);
    // The first count ran before this datafile existed and left its entry count at 0; without a
    // new one tile_picture would find nothing.
    count_editor_datafiles();
    load_editor_user_map(USER_MAP_FILE);
}

// Draws the picture half transparent into the back buffer. A setting without a picture, or one the
// datafile lacks, draws nothing.
void draw_preview(const EditorSetting& s, int x, int y) {
    BITMAP* b = s.preview == PreviewSource::Tile       ? tile_picture(s.picture)
                : s.preview == PreviewSource::Graphics ? gfx_picture(s.picture)
                                                       : nullptr;
    if (!b) return;
    // draw_trans_sprite blends through this global table in 8-bit modes, so it must match the
    // palette now on screen.
    color_map = gamma_on ? &trans_map_gamma : &trans_map_normal;
    draw_trans_sprite(back_buffer, b, x, y);
}

// Shows help and previews only; the commands are carried out in handle_editor_controls. The tests
// are separate, so holding R and L shows both menus at once.
void draw_menus() {
    if (held(PAD_BUTTON_R)) {
        textout_right_ex(back_buffer, font, "(R Menu)", 310, 120, TEXT_COLOUR, 0);
        textout_right_ex(back_buffer, font, "(VOLDN), (VOLUP) cycles through tiles", 310, 140, TEXT_COLOUR, 0);
        // Shown from 0: setting 10 reads as 0 and setting 54 as 44.
        textprintf_right_ex(back_buffer, font, 310, 148, TEXT_COLOUR, 0, "Tile Setting = %d",
                            tile_setting - TILE_SETTING_FIRST);
        textout_right_ex(back_buffer, font, "(B) Fills 3x3 Tile Area", 310, 170, TEXT_COLOUR, 0);
        textout_right_ex(back_buffer, font, "(X) Clears 3x3 Tile Area", 310, 180, TEXT_COLOUR, 0);
        draw_preview(tile_setting_entry(tile_setting), 50, 156);
    }
    if (held(PAD_BUTTON_L)) {
        textout_ex(back_buffer, font, "(L Menu)", 10, 120, TEXT_COLOUR, 0);
        textout_ex(back_buffer, font, "(VOLDN), (VOLUP) cycles through NPCs", 10, 140, TEXT_COLOUR, 0);
        textprintf_ex(back_buffer, font, 10, 148, TEXT_COLOUR, 0, "NPC Setting = %d", npc_setting);
        textout_ex(back_buffer, font, "(B) Fill Entire Map", 10, 170, TEXT_COLOUR, 0);
        textout_ex(back_buffer, font, "(X) Clear Entire Map", 10, 180, TEXT_COLOUR, 0);
        draw_preview(npc_setting_entry(npc_setting), 210, 156);
    }
    if (held(PAD_BUTTON_SELECT)) {
        textout_right_ex(back_buffer, font, "(SELECT Menu)", 310, 120, TEXT_COLOUR, 0);
        textout_right_ex(back_buffer, font, "(<) Load Previous 'USER.MAP' (Undo)", 310, 140, TEXT_COLOUR, 0);
        textout_right_ex(back_buffer, font, "(>) Save Current Map As: 'USER.MAP'", 310, 148, TEXT_COLOUR, 0);
        textout_right_ex(back_buffer, font, "(VOLDN), (VOLUP) Adjust Cursor Rate", 310, 170, TEXT_COLOUR, 0);
        textout_right_ex(back_buffer, font, "(UP) Gamma Brightness Correction", 310, 180, TEXT_COLOUR, 0);
        textout_right_ex(back_buffer, font, "(DN) Reverse Tiles On Map", 310, 190, TEXT_COLOUR, 0);
    }
}

// Input comes first so that the picture shows this frame's edits. Drawing then goes from back to
// front in the back buffer, and one blit brings the finished frame to the screen.
void run_frame() {
    clear_bitmap(back_buffer);
    poll_joystick();
    // The flag is tested between frames, so this frame is still carried out and drawn to its end.
    if (joy[0].button[PAD_BUTTON_START].b) exit_requested = 1;
    handle_editor_controls();
    for (int layer : {2, 3})
        if (BITMAP* b = tile_picture(layer)) stretch_sprite(back_buffer, b, 0, 0, SCREEN_W, SCREEN_H);
    // The camera's target is TILE_SIZE * col - 319, so adding 160 gives TILE_SIZE * col - 159; for
    // rows, -199 + 100 gives -99. These are about half of a 320 by 200 view.
    draw_editor_map_view(0, 0, camera_x + 160, camera_y + 100);
    draw_editor_cursor_panel();
    draw_editor_message_line();
    draw_menus();
    blit(back_buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    // The cursor takes at most one step a frame, so this pause sets its pace: at 50 ms, no more
    // than 20 steps a second.
    rest(static_cast<unsigned int>(cursor_rate));
}

}  // namespace

// Each start-up step relies on the ones before it. A quit at the tile-set question skips both the
// wait and the frame loop and goes straight to the shutdown. Nothing here saves the map on the way
// out.
int main() {
    start_hardware_and_library();
    load_palette_and_graphics();
    set_mode_and_make_bitmaps();
    // The library has started and set its mode: from here on a stop signal
    // ends the editor.
    take_stop_signals();
    ask_for_tile_set();
    load_tile_set_and_map();
    // The button that answered the question is an edit command too (B
    // paints, Y sets the fast steps): the first frame must not take it as one.
    if (!exit_requested) wait_until_answer_released();
    while (!exit_requested) run_frame();
    allegro_exit();
    leave_to_system_menu();
    return 0;
}
// Allegro needs this macro after main on platforms where the library supplies the real entry
// point.
END_OF_MAIN()
