/*
 * Paints the tile map at one pixel a cell and then marks the live records on top. Both public
 * entry points run the same template, which draws the cells first and hands each live record to a
 * mark function; the two mark functions differ in which records they show and how. The cells are
 * blended with the picture underneath, and solid drawing is restored before the marks, so these
 * stay opaque.
 */
#include "game/draw/map_overview.h"

#include "game/world/palette_colours.h"
#include "game/world/resources.h"
#include "game/world/tile_codes.h"
#include "game/world/world_data.h"

namespace {

constexpr int WALL_COLOUR = colour::NEAR_BLACK;
constexpr int DEEP_WATER_COLOUR = colour::OPTION_BLUE;
constexpr int FIRE_COLOUR = colour::FIRE_DOT;
constexpr int FLOOR_COLOUR = colour::WHITE;

constexpr int PLAYER_1_COLOUR = colour::PLAYER1_CROSS;
constexpr int PLAYER_2_COLOUR = colour::HIGHLIGHT;
constexpr int ENEMY_COLOUR = colour::WARNING;
constexpr int PEOPLE_COLOUR = colour::HEALTH_MID;
constexpr int MARTIAN_COLOUR = colour::MARTIAN_DOT;

constexpr char OVERVIEW_WALLS[] = "!#$%&()*0123456789@^";

// The loop stops at the terminator, so code 0 is never a wall. The cast keeps the comparison right
// for list characters above 127 where char is signed.
bool is_overview_wall(unsigned char code) {
    for (const char* w = OVERVIEW_WALLS; *w; ++w)
        if (code == static_cast<unsigned char>(*w)) return true;
    return false;
}

// The blend needs its colour table selected before translucent mode is used. The mode is global to
// Allegro, so it has to go back to solid or the marks and later drawing would blend as well.
void draw_cells(BITMAP* bmp, int x, int y) {
    select_trans_map();
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) putpixel(bmp, x + c, y + r, overview_cell_colour(tile_get(c, r)));
    drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
}

// An X of five pixels in a 3 by 3 square, centred on the record's cell.
void cross(BITMAP* bmp, int px, int py, int colour) {
    putpixel(bmp, px - 1, py - 1, colour);
    putpixel(bmp, px - 1, py + 1, colour);
    putpixel(bmp, px, py, colour);
    putpixel(bmp, px + 1, py - 1, colour);
    putpixel(bmp, px + 1, py + 1, colour);
}

// A range test: it relies on the boss types being numbered without a gap, so a type inserted
// between the two ends becomes a boss here.
bool is_boss(int type) { return type >= NPC_SECURITY_ROBOT && type <= NPC_POWER_GENERATOR; }

// The mark of record i in one view.
void mark_one_view(BITMAP* bmp, int i, int px, int py) {
    // Slot 0 is tested before the type, so player 1 keeps the cross whatever type the record has.
    // A type that no branch names, such as a bullet, leaves no mark.
    const int type = npc[i].type;
    if (i == 0)
        cross(bmp, px, py, PLAYER_1_COLOUR);
    else if (is_boss(type))
        cross(bmp, px, py, ENEMY_COLOUR);
    else if (type == NPC_SOLDIER || type == NPC_POLICE || type == NPC_CUSTODIAN || type == NPC_WATER_CREATURE)
        putpixel(bmp, px, py, ENEMY_COLOUR);
    else if (type == NPC_CADET || (type >= NPC_CIVILIAN && type <= NPC_MARTIAN_KING))
        putpixel(bmp, px, py, PEOPLE_COLOUR);
    else if (type == NPC_MARTIAN)
        putpixel(bmp, px, py, MARTIAN_COLOUR);
}

// The mark of record i with two players: every record a dot at least.
void mark_two_players(BITMAP* bmp, int i, int px, int py) {
    const int type = npc[i].type;
    if (i == 0) {
        cross(bmp, px, py, PLAYER_1_COLOUR);
    } else if (i == 1) {
        cross(bmp, px, py, PLAYER_2_COLOUR);
    } else {
        // The enemy colour is the default, and the two tests that follow repaint the same pixel
        // for other kinds.
        putpixel(bmp, px, py, ENEMY_COLOUR);
        if (type == NPC_CADET || type == NPC_CIVILIAN) putpixel(bmp, px, py, PEOPLE_COLOUR);
        if (type == NPC_MARTIAN) putpixel(bmp, px, py, MARTIAN_COLOUR);
    }
}

// Marks go down in slot order, so where two share a pixel the higher slot shows; player 1's cross
// is drawn first and can be partly covered.
template <typename Mark>
void draw_overview(BITMAP* bmp, int x, int y, Mark mark) {
    if (!bmp) return;
    draw_cells(bmp, x, y);
    for (int i = 0; i < NPC_COUNT; ++i) {
        if (npc[i].active == 0) continue;
        // Toward zero, as the record's top left corner falls in its cell.
        mark(bmp, i, x + npc[i].x / TILE_SIZE, y + npc[i].y / TILE_SIZE);
    }
}

}  // namespace

// Walls are tested first, so a code in the wall list gets the wall colour whatever else it stands
// for; a code that matches nothing counts as floor.
int overview_cell_colour(unsigned char code) {
    if (is_overview_wall(code)) return WALL_COLOUR;
    if (code == TILE_WATER_SWIM) return DEEP_WATER_COLOUR;
    if (code == TILE_HAZARD) return FIRE_COLOUR;
    return FLOOR_COLOUR;
}

void draw_map_overview(int x, int y) { draw_overview(back_buffer, x, y, mark_one_view); }

void draw_map_overview_split(int x, int y, BITMAP* bmp) { draw_overview(bmp, x, y, mark_two_players); }
