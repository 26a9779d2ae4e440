#pragma once
// The kinds of play the title menu starts, each ending back at the title:
// a new story game or a restart, a game from a bookmark slot, a user-map
// session, and the attract mode's demo and intro.

// From stage 1, or the restart of the stage that `restart_stage` names.
void start_new_game();

// From the bookmark slot of `menu_row` (a free slot starts a new game in it).
void start_bookmark_game();

// A session on "user.map", its summary, then the title again.
void launch_user_map_session();

// Plays the demo that belongs to the first bookmark slot in use, else
// "qx.dem"; a demo that cannot be played is skipped.
void play_attract_demo();

// The logo and the intro video again.
void replay_intro();

// The demo file the attract mode plays: "qx_00N.dem" for the first bookmark
// slot N in use, else "qx.dem".
const char* attract_demo_file();
