#pragma once
// The plain forms of the frame's fast paths: the library's routines for the
// copies, and the tile effects as one visit of every cell and a second scan
// for the marks. While `plain_forms` is set, every call the game makes to a
// fast path goes to its plain form instead.

extern bool plain_forms;

void plain_tile_effects();
