#include "game/flow/stage_complete.h"

// No tally or scene yet: the menu goes straight on to the next stage.
void run_stage_complete() {}
