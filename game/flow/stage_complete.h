#pragma once
// What follows a completed story stage: the tally, the stage's end scene
// and, after stage 10, the ending.

void run_stage_complete();
