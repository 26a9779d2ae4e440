#pragma once
// One stage of the story, frame by frame, from its start to its outcome in
// `stage_state` (1 quit, 2 complete, 3 lost) and `restart_reason`.

#include "game/flow/zoom_present.h"
#include "game/world/game_state.h"


void run_story_stage();

// One frame of the stage: the counters, the system controls and the input,
// the world's passes, the pause, the drawing, the zoom, the status bar and
// the copy to the screen.
void run_story_frame();
