/*
 * Draws the editor's map window, cursor panel, mini-map and message line into the back buffer,
 * over what is already there. Cell codes become a picture, a name or a colour through constant
 * tables; a picture is first described by a CellPicture and only then looked up as a bitmap. A
 * posted text waits in message_line until draw_editor_message_line copies it to last_message, the
 * buffer that is drawn. That function also advances message_timer, so the pace of a message
 * depends on how often it is called.
 */
#include "editor/editor_view.h"

#include <cstring>

#include "editor/editor_controls.h"
#include "editor/editor_data.h"
#include "editor/editor_map.h"
#include "game/world/shared_files.h"

char message_line[EDITOR_MESSAGE_LENGTH + 1] = "";
char last_message[EDITOR_MESSAGE_LENGTH + 1] = "";
int message_timer = 0;

namespace {

constexpr int CURSOR_COLOUR = 125;
constexpr int HINT_COLOUR = 125;
constexpr int SPEED_COLOUR = 166;
constexpr int TEXT_COLOUR = 255;
constexpr int FRAME_COLOUR = 1;
constexpr int MESSAGE_COLOUR = 149;
constexpr int MESSAGE_BAR_Y = 228;
constexpr int MESSAGE_TEXT_Y = 231;
constexpr int VIEW_ROWS = 25;
constexpr int VIEW_COLS = 50;

struct CodeName {
    unsigned char code;
    const char* name;
};

constexpr CodeName CELL_NAMES[] = {
    {')', "TIL: Wall Tile A0"},        {'!', "TIL: Wall Tile A1"},       {'@', "TIL: Wall Tile A2"},
    {'#', "TIL: Wall Tile A3"},        {'$', "TIL: Wall Tile A4"},       {'%', "TIL: Wall Tile A5"},
    {'^', "TIL: Wall Tile A6"},        {'&', "TIL: Wall Tile A7"},       {'*', "TIL: Wall Tile A8"},
    {'(', "TIL: Wall Tile A9"},        {'=', "TIL: Wall Tile ="},        {'/', "TIL: Wall Angled Tile Up"},
    {'|', "TIL: Wall Angled Tile Down"}, {'F', "TIL: Fill Tile 1"},      {'f', "TIL: Fill Tile 2"},
    {'-', "TIL: Fill Tile 3"},         {'_', "TIL: Fill Tile 4"},        {'?', "TIL: 'Special' Level Tile"},
    {'Z', "TIL: 'End Of Level' Tile"}, {'W', "TIL: Water Swim Tile"},    {'w', "TIL: Water Wade Tile"},
    {'P', "NPC: Player Start"},        {'V', "NPC: Cadet"},              {'A', "NPC: Soldier"},
    {'Q', "NPC: Cop"},                 {'c', "NPC: Custodian"},          {'M', "NPC: Martian"},
    {'C', "NPC: Civilian"},            {'R', "NPC: Civilian 2"},         {'S', "NPC: Scientist"},
    {'r', "NPC: Boss 1"},              {'G', "OBJ: QX's Gun"},           {'U', "OBJ: Gun Ammo"},
    {'I', "OBJ: Rocket Ammo"},         {'X', "OBJ: Bomb"},               {'g', "OBJ: Grenades"},
    {'Y', "OBJ: Tank Ammo"},           {'y', "OBJ: Heli Ammo"},          {'L', "OBJ: Scanner"},
    {'T', "OBJ: Tank Vehicle"},        {'v', "OBJ: Viper Vehicle"},      {'h', "OBJ: Heli Vehicle"},
    {'j', "TIL: Springboard Tile"},
};

// Indexed by code - '0', so the entries must stay in digit order.
constexpr const char* WALL_DIGIT_NAMES[10] = {
    "TIL: Wall Tile 0", "TIL: Wall Tile 1", "TIL: Wall Tile 2", "TIL: Wall Tile 3", "TIL: Wall Tile 4",
    "TIL: Wall Tile 5", "TIL: Wall Tile 6", "TIL: Wall Tile 7", "TIL: Wall Tile 8", "TIL: Wall Tile 9"};

// Pairs a cell code with its picture; the last two numbers of the picture shift it from the cell's
// corner, so -20, -30 moves it left and up.
struct CodePicture {
    unsigned char code;
    CellPicture picture;
};

constexpr CodePicture GRAPHICS_PICTURES[] = {
    {'U', {PictureSource::Graphics, GFX_ITEM_XGUN_CLIPS, 0, 0}},
    {'g', {PictureSource::Graphics, GFX_ITEM_GRENADES, 0, 0}},
    {'y', {PictureSource::Graphics, GFX_ITEM_HELI_AMMO, 0, 0}},
    {'I', {PictureSource::Graphics, GFX_ITEM_ROCKETS, 0, 0}},
    {'Y', {PictureSource::Graphics, GFX_ITEM_TANK_SHELLS, 0, 0}},
    {'X', {PictureSource::Graphics, GFX_EXPLOSIVE, 0, 0}},
    {'V', {PictureSource::Graphics, GFX_CADET_WALK, 0, 0}},
    {'R', {PictureSource::Graphics, GFX_CIVILIAN_2_WALK, 0, 0}},
    {'C', {PictureSource::Graphics, GFX_CIVILIAN_WALK, 0, 0}},
    {'Q', {PictureSource::Graphics, GFX_POLICE_WALK, 0, 0}},
    {'c', {PictureSource::Graphics, GFX_CUSTODIAN_WALK, 0, 0}},
    {'G', {PictureSource::Graphics, GFX_XGUN_ON_MAP, 0, -5}},
    {'L', {PictureSource::Graphics, GFX_SCANNER, 0, 0}},
    {'S', {PictureSource::Graphics, GFX_SCIENTIST_WALK, 0, 0}},
    {'A', {PictureSource::Graphics, GFX_SOLDIER_WALK, 0, 0}},
    {'P', {PictureSource::Graphics, GFX_HERO_WALK_XGUN_OWNED, -20, -30}},
    {'h', {PictureSource::Graphics, GFX_PARKED_HELI, -20, -30}},
    {'M', {PictureSource::Graphics, GFX_MARTIAN_WALK, -20, -30}},
    {'r', {PictureSource::Graphics, GFX_ROBOT_WALK, -20, -30}},
    {'T', {PictureSource::Graphics, GFX_PARKED_TANK, -20, -30}},
    {'v', {PictureSource::Graphics, GFX_PARKED_CAR, -20, -30}},
};

constexpr CodePicture TILE_PICTURES[] = {
    {')', {PictureSource::Tile, 20, 0, 0}}, {'=', {PictureSource::Tile, 20, 0, 0}},
    {'/', {PictureSource::Tile, 30, 0, 0}}, {'|', {PictureSource::Tile, 31, 0, 0}},
    {'Z', {PictureSource::Tile, 34, 0, 0}}, {'F', {PictureSource::Tile, 35, 0, 0}},
    {'f', {PictureSource::Tile, 36, 0, 0}}, {'?', {PictureSource::Tile, 39, 0, 0}},
    {'W', {PictureSource::Tile, 40, 0, 0}}, {'w', {PictureSource::Tile, 41, 0, 0}},
};

// One mini-map colour and the string of cell codes that share it.
struct ColourCodes {
    int colour;
    const char* codes;
};

constexpr ColourCodes OVERVIEW_COLOURS[] = {
    {45, "0"}, {230, "1234"}, {13, "89"}, {63, "*-[]_"}, {200, "$CHLQRSUVXYchvy"}, {237, "M"}, {255, "P"}, {241, "W"},
};
constexpr int OVERVIEW_DEFAULT_COLOUR = 1;
constexpr int OVERVIEW_CURSOR_COLOUR = 207;

}  // namespace

// strncpy writes no terminator when the text fills all 59 characters, so the last byte is set by
// hand. The timer is left alone: the next draw notices the changed text and restarts it.
void post_editor_message(const char* text) {
    std::strncpy(message_line, text, EDITOR_MESSAGE_LENGTH);
    message_line[EDITOR_MESSAGE_LENGTH] = '\0';
}

// Tries the computed wall numbers first, then the two tables. Digit '3' gives tile 10 + 3 = 13,
// and the code at index 2 of WALL_CODES_A gives tile 22. A code found nowhere gets
// PictureSource::None, which draws nothing.
CellPicture view_picture_of(unsigned char code) {
    if (is_wall_digit(code)) return {PictureSource::Tile, 10 + (code - '0'), 0, 0};
    for (int i = 1; WALL_CODES_A[i]; ++i)  // ')' is in the tile table with '='
        if (static_cast<unsigned char>(WALL_CODES_A[i]) == code) return {PictureSource::Tile, 20 + i, 0, 0};
    for (const CodePicture& p : TILE_PICTURES)
        if (p.code == code) return p.picture;
    for (const CodePicture& p : GRAPHICS_PICTURES)
        if (p.code == code) return p.picture;
    return {PictureSource::None, 0, 0, 0};
}

// Gives null for a code without a picture, so callers must test the result before drawing.
BITMAP* picture_bitmap(const CellPicture& p) {
    switch (p.source) {
        case PictureSource::Tile: return tile_picture(p.number);
        case PictureSource::Graphics: return gfx_picture(p.number);
        case PictureSource::None: break;
    }
    return nullptr;
}

const char* cell_name_of(unsigned char code) {
    if (is_wall_digit(code)) return WALL_DIGIT_NAMES[code - '0'];
    for (const CodeName& n : CELL_NAMES)
        if (n.code == code) return n.name;
    // Any unlisted code ends here, including the 0xFF that a short map file leaves in the grid.
    return "TIL: Empty Space";
}

// The first string holding the code decides. 'P' gives 255, while '5' is in no string and gets the
// default 1. The scan stops at the terminator, so code 0 also falls through to the default.
int overview_colour_of(unsigned char code) {
    for (const ColourCodes& c : OVERVIEW_COLOURS)
        for (const char* p = c.codes; *p; ++p)
            if (static_cast<unsigned char>(*p) == code) return c.colour;
    return OVERVIEW_DEFAULT_COLOUR;
}

void draw_editor_map_view(int x0, int y0, int cx, int cy) {
    // The window starts three cells left of and above the cell holding (cx, cy). With cx at 10 *
    // TILE_SIZE it starts at column 7, whose left edge lands at x0 - 3 * TILE_SIZE.
    const int c0 = cx / TILE_SIZE - 3;
    const int r0 = cy / TILE_SIZE - 3;
    for (int r = r0; r < r0 + VIEW_ROWS; ++r)
        for (int c = c0; c < c0 + VIEW_COLS; ++c) {
            const int x = TILE_SIZE * c - cx + x0;
            const int y = TILE_SIZE * r - cy + y0;
            // The window can reach past the map's edges, so this test must come before tile_map is
            // read.
            if (r < 0 || r >= MAP_ROWS || c < 0 || c >= MAP_COLS) continue;
            const CellPicture p = view_picture_of(tile_map[r][c]);
            // Only the picture takes the dx, dy shift; the cursor box below keeps to the cell's
            // own corner.
            if (BITMAP* b = picture_bitmap(p)) draw_sprite(back_buffer, b, x + p.dx, y + p.dy);
            if (r == cursor_row && c == cursor_col) rect(back_buffer, x, y, x + 32, y + 32, CURSOR_COLOUR);
        }
    // A background of -1 makes the text transparent, so the map stays visible between the letters.
    textout_ex(back_buffer, font, "HOLD (L), (R) OR (SELECT)", 6, 6, HINT_COLOUR, -1);
    textout_ex(back_buffer, font, "  FOR MENU FUNCTIONS", 6, 14, HINT_COLOUR, -1);
    textout_ex(back_buffer, font, "PRESS (HOME) TO EXIT", 6, 24, HINT_COLOUR, -1);
    textout_ex(back_buffer, font, "(A), (B), (X) TILES", 6, 32, HINT_COLOUR, -1);
    textout_ex(back_buffer, font, cursor_speed > 1 ? "SPEED EDIT (Y) ON" : "SPEED EDIT (Y) OFF", 6, 44, SPEED_COLOUR,
               -1);
}

void draw_editor_cursor_panel() {
    // The percentage runs against cursor_rate: 0 shows as 100 %, 51 as 80 % and 255 as 0 %.
    const float percent = static_cast<float>(255 - cursor_rate) / 255.0f * 100.0f;
    rect(back_buffer, 0, 0, 320, 240, FRAME_COLOUR);
    draw_editor_map_overview(168, 14);
    textout_ex(back_buffer, font, "Current Cursor Tile", 8, 55, TEXT_COLOUR, -1);
    textprintf_ex(back_buffer, font, 8, 63, TEXT_COLOUR, -1, "  -> x = %d, y = %d", cursor_col, cursor_row);
    textout_ex(back_buffer, font, cell_name_of(static_cast<unsigned char>(code_under_cursor)), 16, 72, TEXT_COLOUR,
               -1);
    textprintf_ex(back_buffer, font, 8, 84, TEXT_COLOUR, -1, "Cursor Rate = %3.0f %%", static_cast<double>(percent));
}

// One pixel stands for one cell. The cursor's pixel is written after the loop, since the cell's
// own colour would otherwise cover it.
void draw_editor_map_overview(int x0, int y0) {
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) putpixel(back_buffer, x0 + c, y0 + r, overview_colour_of(tile_map[r][c]));
    putpixel(back_buffer, x0 + cursor_col, y0 + cursor_row, OVERVIEW_CURSOR_COLOUR);
}

// A new text stands at x = 5 for 100 calls, while the timer runs from 0 to 99. Then it slides
// right by 5 pixels a call, from x = 10 at timer 105 to x = 320 at 415. At 420 it is no longer
// drawn and the timer rests.
void draw_editor_message_line() {
    if (BITMAP* bar = gfx_picture(GFX_STATUS_STRIP)) draw_sprite(back_buffer, bar, 0, MESSAGE_BAR_Y);
    if (message_timer <= 99) ++message_timer;
    // Not an else branch: the call that raises the timer from 99 to 100 also adds the first 5, so
    // the slide begins at 105.
    if (message_timer >= 100 && message_timer <= 419) message_timer += 5;
    int x = -1;
    // Only a changed text restarts the timer; posting the text already on show lets it run on.
    if (std::strcmp(message_line, last_message) != 0) {
        message_timer = 0;
        std::strcpy(last_message, message_line);
        x = 5;
    } else if (message_timer <= 99) {
        x = 5;
    } else if (message_timer <= 419) {
        x = message_timer - 95;
    } else {
        // Emptying the line makes it differ from last_message, so the next call copies the empty
        // text over the old one. After that, the same message can be posted and shown again.
        message_line[0] = '\0';
    }
    if (x >= 0) textout_ex(back_buffer, font, last_message, x, MESSAGE_TEXT_Y, MESSAGE_COLOUR, -1);
}
