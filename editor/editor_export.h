#pragma once
// The whole map as one picture, "lvl_out.bmp": 4800 x 2400 pixels, every cell
// over the tile set's two backgrounds, with a caption naming the tile set.

inline constexpr char WHOLE_MAP_FILE[] = "lvl_out.bmp";
inline constexpr const char* TILE_SET_NAMES[5] = {"", "City", "Cave", "Lab", "Beach"};

// Draws into whole_map_bitmap; cells shift by (x0 - cx, y0 - cy).
void draw_editor_whole_map(int x0, int y0, int cx, int cy);

// Draws the picture and saves it with the palette on screen, replacing an
// older file only once the new one is complete. Answers 1 when it was saved.
int export_editor_whole_map();
