#pragma once
// The opening of a user-map session: the title card, the questions of how
// many play and, for two, of the game mode, the loading of "user.map" and of
// the tile set it names, and the reset of the session's state.

// Opens a session: on return `game_mode` is 1, 2 or 3, the map is in
// `tile_map` and `npc`, the tile set in `level_data` (when it could be
// opened), the palette faded out and the greeting on the message line.
void start_user_map_session();

// The per-session state: counters, cheats and views off, the view origins,
// the opening zoom-out and the greeting of the game mode.
void reset_user_map_session();

// Why the map or its tile set cannot be played, as the first line of the
// refusal screen; nullptr when both were read. Set by the last session start.
const char* user_map_load_fault();
