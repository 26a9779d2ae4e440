#pragma once
// Keeps a fuzzed input short: the program's pauses and its waits for a
// sound to end take no time, fades set their palette at once, and a stage (or session) is ended as a quit after a
// few frames. A wait that no frame ends (a question, a page that waits for a
// button, a refusal that polls without pausing) is answered by pressing the
// pad's and the keyboard's answers in turn once it has paused or polled for
// long enough.
//
// The programs that use it link with --wrap for rest, poll_joystick,
// fade_in, fade_out, wait_while_sfx_playing and pause_for_game_speed, which
// every frame of play (a story stage's, and one and two players' on a user
// map) calls once.

void start_frame_limits(int frames);
// Frames played since start_frame_limits.
int frames_played();
void release_every_input();
