/*
 * Turns the pad and keyboard state polled before the call into changes to the map, the cursor, the
 * camera and the chosen settings. The entry point runs once a frame, and its steps work in order
 * on the same globals, so a later step sees what an earlier one changed. Buttons are read as held,
 * not as newly pressed: the pauses slow the repeats, and they block the whole frame while they
 * last. SELECT takes the directions away from the cursor and gives them to menu commands.
 */
#include "editor/editor_controls.h"

#include <allegro.h>

#include <cstring>

#include "editor/editor_data.h"
#include "editor/editor_export.h"
#include "editor/editor_map.h"
#include "editor/editor_view.h"
#include "game/world/shared_files.h"
#include "platform/common/pad.h"

int cursor_col = 1;
int cursor_row = 1;
int cursor_speed = 1;
int camera_x = 0;
int camera_y = 0;
int tile_setting = TILE_SETTING_FIRST;
char current_tile_code = '0';
int npc_setting = 0;
int cursor_rate = 50;
char code_under_cursor = 0;
// Scratch copy for mirror_map, indexed row first like tile_map.
int mirror_buffer[75][150];

namespace {

constexpr PreviewSource T = PreviewSource::Tile;
constexpr PreviewSource G = PreviewSource::Graphics;
constexpr PreviewSource N = PreviewSource::None;

// Indexed by setting minus TILE_SETTING_FIRST, so setting 10 is "Tile 0" and setting 54 the last
// row. The order is the order in which the R menu steps through them. The picture number counts
// within the source named beside it and is not used with N.
constexpr EditorSetting TILE_SETTINGS[TILE_SETTING_LAST - TILE_SETTING_FIRST + 1] = {
    {"Tile 0", '0', T, LVL_WALL_0 + 0},
    {"Tile 1", '1', T, LVL_WALL_0 + 1},
    {"Tile 2", '2', T, LVL_WALL_0 + 2},
    {"Tile 3", '3', T, LVL_WALL_0 + 3},
    {"Tile 4", '4', T, LVL_WALL_0 + 4},
    {"Tile 5", '5', T, LVL_WALL_0 + 5},
    {"Tile 6", '6', T, LVL_WALL_0 + 6},
    {"Tile 7", '7', T, LVL_WALL_0 + 7},
    {"Tile 8", '8', T, LVL_WALL_0 + 8},
    {"Tile 9", '9', T, LVL_WALL_0 + 9},
    {"Tile A0", ')', T, LVL_WALL_A0 + 0},
    {"Tile A1", '!', T, LVL_WALL_A0 + 1},
    {"Tile A2", '@', T, LVL_WALL_A0 + 2},
    {"Tile A3", '#', T, LVL_WALL_A0 + 3},
    {"Tile A4", '$', T, LVL_WALL_A0 + 4},
    {"Tile A5", '%', T, LVL_WALL_A0 + 5},
    {"Tile A6", '^', T, LVL_WALL_A0 + 6},
    {"Tile A7", '&', T, LVL_WALL_A0 + 7},
    {"Tile A8", '*', T, LVL_WALL_A0 + 8},
    {"Tile A9", '(', T, LVL_WALL_A0 + 9},
    // The names and the codes of these two cross over; saved maps rely on the codes.
    {"Angled Ground Tile", '|', T, LVL_SLOPE},
    {"Reverse Angled Ground Tile", '/', T, LVL_SLOPE_REVERSE},
    {"Unknown Tile", '.', N, 0},
    {"Unknown Tile", '.', N, 0},
    {"Level End Tile", 'Z', T, LVL_EXIT},
    {"Fill Tile 1", 'F', T, LVL_FILL_1},
    {"Fill Tile 2", 'f', T, LVL_FILL_2},
    {"Fill Tile 3", '-', T, LVL_WATER},
    {"Fill Tile 4", '_', T, LVL_SHALLOW_WATER},
    {"Special Tile", '?', T, LVL_SPECIAL_TILE},
    {"Water 'Swim' Tile", 'W', T, LVL_SWIM_WATER},
    {"Water 'Wade' Tile", 'w', T, LVL_WADE_WATER},
    {"Tank Vehicle Object", 'T', G, GFX_PARKED_TANK},
    {"Sports Car Vehicle Object", 'v', G, GFX_PARKED_CAR},
    {"Helicopter Vehicle Object", 'h', G, GFX_PARKED_HELI},
    {"Springboard Tile", 'j', N, 0},
    {"Image Scanner Object", 'L', G, GFX_SCANNER},
    {"X-Gun Weapon Object", 'G', G, GFX_XGUN_ON_MAP},
    {"Plastic Explosive Bomb Object", 'X', G, GFX_EXPLOSIVE},
    {"X-Gun Ammo Object", 'U', G, GFX_ITEM_XGUN_CLIPS},
    {"Rocket(s) Ammo Object", 'I', G, GFX_ITEM_ROCKETS},
    {"Hand Grenade(s) Object", 'g', G, GFX_ITEM_GRENADES},
    {"Tank Ammo Object", 'Y', G, GFX_ITEM_TANK_SHELLS},
    {"Helicopter Ammo Object", 'y', G, GFX_ITEM_HELI_AMMO},
    {"Unknown Tile", '`', N, 0},
};

// Indexed directly by npc_setting, so the unknown rows must stay to keep the later numbers in
// place: the robot is 13. Their code 0 makes edit_at_cursor leave the cell alone.
constexpr EditorSetting NPC_SETTINGS[NPC_SETTING_LAST + 1] = {
    {"Player NPC", 'P', G, GFX_HERO_WALK},
    {"Cadet NPC", 'V', G, GFX_CADET_WALK},
    {"Soldier NPC", 'A', G, GFX_SOLDIER_WALK},
    {"Police NPC", 'Q', G, GFX_POLICE_WALK},
    {"Custodian NPC", 'c', G, GFX_CUSTODIAN_WALK},
    {"Martian NPC", 'M', G, GFX_MARTIAN_WALK},
    {"Unknown NPC", 0, N, 0},
    {"Civilian NPC", 'C', G, GFX_CIVILIAN_WALK},
    {"Civilian (2) NPC", 'R', G, GFX_CIVILIAN_2_WALK},
    {"Unknown NPC", 0, N, 0},
    {"Scientist NPC", 'S', G, GFX_SCIENTIST_WALK},
    {"Unknown NPC", 0, N, 0},
    {"Unknown NPC", 0, N, 0},
    {"Robo Boss NPC", 'r', G, GFX_ROBOT_WALK},
    {"Unknown NPC", 0, N, 0},
    {"Unknown NPC", 0, N, 0},
    {"Unknown NPC", 0, N, 0},
};

constexpr int GAMMA_PAUSE_MS = 600;
constexpr int MIRROR_PAUSE_MS = 600;
constexpr int SPEED_PAUSE_MS = 350;
constexpr int SETTING_PAUSE_MS = 80;

bool held(int button) { return joy[0].button[button].b != 0; }
bool up() { return joy[0].stick[0].axis[1].d1 != 0; }
bool down() { return joy[0].stick[0].axis[1].d2 != 0; }
bool left() { return joy[0].stick[0].axis[0].d1 != 0; }
bool right() { return joy[0].stick[0].axis[0].d2 != 0; }

// The test keeps a negative value from turning into a huge unsigned wait.
void pause_ms(int ms) {
    if (ms > 0) rest(static_cast<unsigned int>(ms));
}

// Cells off the map are ignored, which lets put_block work at the edges without tests of its own.
void put_cell(int col, int row, char code) {
    if (col >= 0 && col < MAP_COLS && row >= 0 && row < MAP_ROWS) tile_map[row][col] = static_cast<unsigned char>(code);
}

// Centred on the cursor. At column 0, row 0 only four of the nine cells lie on the map and are
// written.
void put_block(char code) {
    for (int r = cursor_row - 1; r <= cursor_row + 1; ++r)
        for (int c = cursor_col - 1; c <= cursor_col + 1; ++c) put_cell(c, r, code);
}

// Entry 0 is the gamma-corrected palette and entry 1 the normal one. The palette is read back into
// editor_palette because the export saves the picture with that copy.
void toggle_gamma() {
    gamma_on = !gamma_on;
    if (RGB* pal = palette_entry(gamma_on ? 0 : 1)) set_palette(pal);
    get_palette(editor_palette);
    post_editor_message(gamma_on ? "GAMMA CORRECTION Enabled." : "GAMMA CORRECTION Disabled.");
    pause_ms(GAMMA_PAUSE_MS);
}

// A code that leans or faces one way becomes its partner, so '4' gives '$' and '$' gives '4'. Each
// swap undoes itself, so mirroring the map twice restores it. Codes without a partner come back
// unchanged.
unsigned char mirrored_code(unsigned char code) {
    static constexpr const char* pairs[] = {"4$", "5%", "6^", "/|"};
    for (const char* p : pairs) {
        if (code == static_cast<unsigned char>(p[0])) return static_cast<unsigned char>(p[1]);
        if (code == static_cast<unsigned char>(p[1])) return static_cast<unsigned char>(p[0]);
    }
    // These two are partners in tile set 1 alone; in the other sets they stay as they are.
    if (tile_set == 1 && code == '2') return '#';
    if (tile_set == 1 && code == '#') return '2';
    return code;
}

// Works in two passes: the first stores the swapped codes in place, the second reads each row
// backwards.
void mirror_map() {
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) mirror_buffer[r][c] = mirrored_code(tile_map[r][c]);
    // Reading from the buffer matters: in place, column 0 would take the code of column 149 and
    // column 149 would then read back its own.
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) tile_map[r][c] = static_cast<unsigned char>(mirror_buffer[r][MAP_COLS - 1 - c]);
    post_editor_message("Entire Map Horizontally Flipped.");
    pause_ms(MIRROR_PAUSE_MS);
}

// One direction counts per frame, with up tested first, so there are no diagonal steps. A step
// that would leave the map is dropped, not shortened: at row 2 with speed 4, up does nothing. This
// keeps the cursor a valid index into tile_map.
void step_cursor() {
    if (up()) {
        if (cursor_row - cursor_speed >= 0) cursor_row -= cursor_speed;
    } else if (down()) {
        if (cursor_row + cursor_speed <= MAP_ROWS - 1) cursor_row += cursor_speed;
    } else if (left()) {
        if (cursor_col - cursor_speed >= 0) cursor_col -= cursor_speed;
    } else if (right()) {
        if (cursor_col + cursor_speed <= MAP_COLS - 1) cursor_col += cursor_speed;
    }
}

// Moves the camera towards a target derived from the cursor, in steps of 32, or 128 when the
// cursor is fast. The target is negative near the left and top edges, so the camera may be too.
void follow_cursor() {
    const int s = cursor_speed > 1 ? 128 : 32;
    const int tx = TILE_SIZE * cursor_col - 319;
    // Both tests run in turn, so a step past the target is taken back in the same frame: from 0
    // with target 10 and step 32, the camera goes to 32 and returns to 0. It thus rests at the
    // target or less than one step below it.
    if (tx > camera_x) camera_x += s;
    if (tx < camera_x) camera_x -= s;
    const int ty = TILE_SIZE * cursor_row - 199;
    if (ty > camera_y) camera_y += s;
    if (ty < camera_y) camera_y -= s;
}

// The cursor moves before the buttons are looked at, so an edit lands on the new cell and holding
// a button while moving paints a trail. Clearing comes first, then the tile, then the npc; with
// several buttons held the last one written stays.
void edit_at_cursor() {
    step_cursor();
    follow_cursor();
    if (held(PAD_BUTTON_X)) {
        put_cell(cursor_col, cursor_row, TILE_EMPTY);
        post_editor_message("Tile Cleared.");
        if (held(PAD_BUTTON_R)) {
            put_block(TILE_EMPTY);
            post_editor_message("3x3 Tile(s) Cleared.");
        }
    }
    if (held(PAD_BUTTON_B)) {
        put_cell(cursor_col, cursor_row, current_tile_code);
        post_editor_message("Tile Placement.");
        if (held(PAD_BUTTON_R)) {
            put_block(current_tile_code);
            post_editor_message("3x3 Tile(s) Placement.");
        }
    }
    if (held(PAD_BUTTON_A)) {
        const char code = npc_setting_entry(npc_setting).code;
        if (code) put_cell(cursor_col, cursor_row, code);
        post_editor_message("NPC Placement.");
    }
    // Read after the edits, so it holds the code just placed.
    code_under_cursor = static_cast<char>(tile_map[cursor_row][cursor_col]);
}

// L with the volume buttons steps the npc setting, R with them the tile setting. Both stop at
// their ends and do not wrap round.
void step_settings() {
    if (held(PAD_BUTTON_L) && held(PAD_BUTTON_VOLUME_UP)) {
        pause_ms(SETTING_PAUSE_MS);
        if (npc_setting < NPC_SETTING_LAST) ++npc_setting;
        post_editor_message(npc_setting_entry(npc_setting).message);
    }
    if (held(PAD_BUTTON_L) && held(PAD_BUTTON_VOLUME_DOWN)) {
        pause_ms(SETTING_PAUSE_MS);
        if (npc_setting > 0) --npc_setting;
        post_editor_message(npc_setting_entry(npc_setting).message);
    }
    if (held(PAD_BUTTON_R) && held(PAD_BUTTON_VOLUME_UP)) {
        pause_ms(SETTING_PAUSE_MS);
        if (tile_setting < TILE_SETTING_LAST) ++tile_setting;
        // B paints current_tile_code, not the setting, so the two must change together.
        current_tile_code = tile_setting_entry(tile_setting).code;
        post_editor_message(tile_setting_entry(tile_setting).message);
    }
    if (held(PAD_BUTTON_R) && held(PAD_BUTTON_VOLUME_DOWN)) {
        pause_ms(SETTING_PAUSE_MS);
        if (tile_setting > TILE_SETTING_FIRST) --tile_setting;
        current_tile_code = tile_setting_entry(tile_setting).code;
        post_editor_message(tile_setting_entry(tile_setting).message);
    }
}

// The "SAVING..." notice goes into the back buffer before the frame's
// backgrounds are drawn over it.
void show_saving_notice() { textout_ex(back_buffer, font, "SAVING...", 16, 64, 255, 0); }

// Volume down lengthens the pause per frame and so slows the cursor; volume up shortens it. The
// waits around saving and loading grow with the same rate: at 50 they are 100 ms before and 150 ms
// after.
void select_menu() {
    if (held(PAD_BUTTON_VOLUME_DOWN) && cursor_rate < 255) ++cursor_rate;
    if (held(PAD_BUTTON_VOLUME_UP) && cursor_rate > 0) --cursor_rate;
    if (right()) {
        pause_ms(2 * cursor_rate);
        const int saved = save_editor_user_map(USER_MAP_FILE);
        show_saving_notice();
        post_editor_message(saved ? "USER MAP Saved." : "USER MAP Save FAILED.");
        pause_ms(3 * cursor_rate);
    }
    if (left()) {
        pause_ms(2 * cursor_rate);
        const int loaded = load_editor_user_map(USER_MAP_FILE);
        show_saving_notice();
        post_editor_message(loaded ? "USER MAP Loaded." : "USER MAP Load FAILED.");
        pause_ms(3 * cursor_rate);
    }
}

}  // namespace

// Clamps before indexing: 10 gives row 0, 54 and above give row 44, and below 10 gives row 0
// again. The reference points into a constant table and stays valid for the whole run.
const EditorSetting& tile_setting_entry(int setting) {
    const int i = setting < TILE_SETTING_FIRST ? 0 : setting > TILE_SETTING_LAST ? TILE_SETTING_LAST - TILE_SETTING_FIRST
                                                                                  : setting - TILE_SETTING_FIRST;
    return TILE_SETTINGS[i];
}

const EditorSetting& npc_setting_entry(int setting) {
    return NPC_SETTINGS[setting < 0 ? 0 : setting > NPC_SETTING_LAST ? NPC_SETTING_LAST : setting];
}

void handle_editor_controls() {
    const bool select = held(PAD_BUTTON_SELECT);
    if (select && up()) toggle_gamma();
    if (key[KEY_PRTSCR]) export_editor_whole_map();
    // Holding both shoulder buttons adds three times the cursor rate to the frame, 150 ms at a
    // rate of 50.
    if (held(PAD_BUTTON_R) && held(PAD_BUTTON_L)) {
        pause_ms(2 * cursor_rate);
        pause_ms(cursor_rate);
    }
    // The jumps come before the edit step, so a button held with them acts on the corner cell.
    if (key[KEY_HOME]) cursor_col = cursor_row = 0;
    if (key[KEY_END]) {
        cursor_col = MAP_COLS - 1;
        cursor_row = MAP_ROWS - 1;
    }
    if (select && down()) mirror_map();
    if (!select) edit_at_cursor();
    // The pause gives time to let go of Y; still held in the next frame, it would switch the speed
    // back.
    if (held(PAD_BUTTON_Y)) {
        pause_ms(SPEED_PAUSE_MS);
        cursor_speed = cursor_speed == 1 ? 4 : 1;
    }
    step_settings();
    if (select) select_menu();
    // X and B alone already edit the cell under the cursor. These whole-map commands run after
    // that step, so they have the last word in the frame.
    if (held(PAD_BUTTON_L) && held(PAD_BUTTON_X)) {
        clear_editor_map();
        post_editor_message("Entire Map Cleared.");
    }
    if (held(PAD_BUTTON_L) && held(PAD_BUTTON_B)) {
        fill_editor_map();
        post_editor_message("Entire Map Filled.");
    }
}
