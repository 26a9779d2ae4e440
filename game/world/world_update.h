#pragma once
// One frame of the world in one-view play (the story and the one-player user
// map): every active record moves by its speed, meets the tiles under it and
// the rules of the stage, in slot order; then the camera follows. This is the
// only place where speeds become positions.

// May wait for the player inside (the stage exit, a bookmark point, the
// capture of stage 7 on plot path B), then returns normally.
void update_world();
