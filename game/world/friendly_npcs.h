#pragma once
// The behaviour of the npcs that the player is meant to spare or save in
// one-view play: both kinds of civilian, the traffic, the cadets and the
// Martian King. It sets their speeds, facings, jumps and voices, their
// reactions to the player's vehicles and punches, the cadets' shots at
// enemies, the rescues and the cadet that the player carries; the world
// update moves them.

void update_friendly_npcs();
