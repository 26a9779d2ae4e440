#pragma once
// The question after a lost story stage: a picture and a yes/no question by
// `restart_reason`. Yes arms a restart of the same stage for the main menu;
// no throws the restart snapshot away.

#include "game/world/shared_files.h"

extern int restart_stage;  // the stage to start again, 0 for none

// Leaves `restart_stage` = `stage` for yes, 0 for no.
void prompt_restart_stage();
