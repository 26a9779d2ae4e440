#pragma once
// One frame of input turned into edits: the cursor and the camera that
// follows it, placing and clearing codes, the tile and npc settings of the R
// and L menus, the cursor rate, mirroring, filling and clearing the whole
// map, saving and reloading "user.map", gamma and the whole-map export.

extern int cursor_col;  // 0 to 149
extern int cursor_row;  // 0 to 74
extern int cursor_speed;  // cells per step: 1 or 4
extern int camera_x;
extern int camera_y;
extern int tile_setting;  // 10 to 54
extern char current_tile_code;
extern int npc_setting;  // 0 to 16
extern int cursor_rate;  // pause per frame, 0 to 255 ms
extern char code_under_cursor;
extern int mirror_buffer[75][150];

inline constexpr int TILE_SETTING_FIRST = 10;
inline constexpr int TILE_SETTING_LAST = 54;
inline constexpr int NPC_SETTING_LAST = 16;

enum class PreviewSource { None, Tile, Graphics };

struct EditorSetting {
    const char* message;
    char code;  // 0 for an npc setting that places nothing
    PreviewSource preview;
    int picture;
};

const EditorSetting& tile_setting_entry(int setting);
const EditorSetting& npc_setting_entry(int setting);

void handle_editor_controls();
