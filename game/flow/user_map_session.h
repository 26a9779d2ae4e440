#pragma once
// A session on "user.map" for one player or two.

// Plays until `stage_state` leaves 0.
void run_user_map_session();
