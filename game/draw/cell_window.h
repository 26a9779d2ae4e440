#pragma once
// The window of map cells that the layers draw round a camera, and the limit
// that keeps every camera's screen arithmetic exact.

#include "game/world/world_data.h"

inline constexpr int WINDOW_CELLS = 18;
inline constexpr int WINDOW_MARGIN = 3;  // cells drawn beyond the view's top left

// Cameras stay far inside the range where the screen arithmetic is exact.
inline constexpr int CAMERA_LIMIT = 1 << 22;
constexpr int clamp_camera(int v) { return v < -CAMERA_LIMIT ? -CAMERA_LIMIT : v > CAMERA_LIMIT ? CAMERA_LIMIT : v; }

// Visits the window of cells round the camera, row by row from the top, cells
// outside the map included; `cell` gets the map cell and its screen corner.
template <typename CellFn>
void for_each_window_cell(int ox, int oy, int cam_x, int cam_y, CellFn cell) {
    cam_x = clamp_camera(cam_x);
    cam_y = clamp_camera(cam_y);
    const int c0 = cam_x / TILE_SIZE - WINDOW_MARGIN;
    const int r0 = cam_y / TILE_SIZE - WINDOW_MARGIN;
    for (int row = r0; row < r0 + WINDOW_CELLS; ++row)
        for (int col = c0; col < c0 + WINDOW_CELLS; ++col)
            cell(col, row, ox + TILE_SIZE * col - cam_x, oy + TILE_SIZE * row - cam_y);
}
