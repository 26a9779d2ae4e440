#pragma once
// Keeps a fuzzed input short: the program's pauses take no time, fades set
// their palette at once, and a stage (or session) is ended as a quit after a
// few frames. A wait that no frame ends (a question, a page that waits for a
// button) is answered by pressing the pad's and the keyboard's answers in
// turn once it has paused for long enough.
//
// The programs that use it link with --wrap for rest, fade_in, fade_out and
// poll_volume_buttons_and_show, which every frame of play calls once.

void start_frame_limits(int frames);
// Frames played since start_frame_limits.
int frames_played();
void release_every_input();
