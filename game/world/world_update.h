#pragma once
// One frame of the world in one-view play: where speeds become positions,
// and where what the npcs touch takes effect.

void update_world();
