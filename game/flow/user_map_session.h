#pragma once
// A session on "user.map", from its start to its result: the player check,
// the frames while `stage_state` is 0 and the end steps. The menu shows the
// summary afterwards.

// Plays one whole session; returns with `stage_state` 1 (quit or refused),
// 2 (complete) or 3 (lost), `game_mode` still set and the tile set unloaded.
void run_user_map_session();

// The steps of a session that every form of it shares.

// The counters of one frame: `cycles`, every record's `frame_count`,
// `fx_cycles` with the level's sample at 100, `strobe`.
void advance_session_counters();

// The session cannot start: the reason on the screen until (HOME); then
// `stage_state` is 1.
void refuse_session(const char* first_line, const char* second_line);

// After the last frame, also after a refusal: the pad as the input, the
// right-hand status bar, the loops stopped and the tile set unloaded.
void end_user_map_session();

// One frame of one player: as a story frame, with the cheats applied just
// before the world update, the water layer over the scene, no weather and
// a wait for the retrace before the present.
void run_one_player_frame();
