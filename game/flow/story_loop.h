#pragma once
// One stage of the story, frame by frame, from its start to its outcome in
// `stage_state` (1 quit, 2 complete, 3 lost) and `restart_reason`.

#include "game/flow/zoom_present.h"

inline constexpr int SCORE_CAP = 99999;

void run_story_stage();
