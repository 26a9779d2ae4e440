#pragma once
// Player 1's input of one frame turned into the actions of its record in
// one-view play: from the keys, the gamepad (with the bindings and the
// flipped controls) or a demo. The controls only set speeds, flags, counters
// and cooldowns and spawn projectiles; the world update moves the record.

// The eight inputs of a frame, each held or released.
struct PlayerInput {
    bool up, down, left, right;
    bool fire, jump, weapon_switch, run;
};

// The frame's input: keys or gamepad by `joystick_input`, the face buttons
// and the stick swapped under `flipped_controls`, and during demo playback
// the demo's next record in place of both. Reads the joystick as last polled.
PlayerInput read_player_input();

// p is the index of the player's record; the one-view loops pass 0.
void update_player_controls(int p);

// The god-mode and infinite-ammunition cheats on player 1, every frame of a
// one-player user-map session.
void apply_cheats();
