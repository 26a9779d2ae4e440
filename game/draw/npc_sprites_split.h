#pragma once
// The npcs of one player's view in a two-player session, drawn into that
// player's half of the back buffer (the whole of it in the table-top
// layout), with the steps of death, hits and animation that drawing them
// applies. Only the types a user map can hold for two players are drawn;
// a death here scores nothing.

// origin is the screen position of the camera point; cam the camera's world position.
void draw_npcs_split(int origin_x, int origin_y, int cam_x, int cam_y);
