#pragma once
// What the editor draws every frame over its backgrounds: the map view with
// the cursor box and hint lines, the cursor panel with the mini-map, and the
// message line at the bottom.

#include <allegro.h>

inline constexpr int EDITOR_MESSAGE_LENGTH = 59;

extern char message_line[EDITOR_MESSAGE_LENGTH + 1];
extern char last_message[EDITOR_MESSAGE_LENGTH + 1];
extern int message_timer;

// Posts a text on the message line, cut to its 59 characters.
void post_editor_message(const char* text);

// The picture a cell's code shows and where, relative to the cell's corner.
enum class PictureSource { None, Tile, Graphics };
struct CellPicture {
    PictureSource source;
    int number;
    int dx, dy;
};
CellPicture view_picture_of(unsigned char code);
BITMAP* picture_bitmap(const CellPicture& p);

// The name of a code in the cursor panel, and its colour in the mini-map.
const char* cell_name_of(unsigned char code);
int overview_colour_of(unsigned char code);

// World point (cx, cy) is drawn at screen point (x0, y0).
void draw_editor_map_view(int x0, int y0, int cx, int cy);
void draw_editor_cursor_panel();
void draw_editor_map_overview(int x0, int y0);
void draw_editor_message_line();
