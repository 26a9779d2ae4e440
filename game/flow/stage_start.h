#pragma once
// The start of a story stage: the prologue of a new game, the pending
// bookmark or the level map, the level datafile, the title card, the stage's
// starting conditions and its ambience and music.

#include <allegro.h>

// The prologue's ambience while it plays; nullptr otherwise.
extern DATAFILE* object_data;

inline constexpr char LEVEL_AMBIENCE_OBJECT[] = "LEVEL_AMB";

// The title of a stage on a plot path; nullptr where the pair has no level.
const char* stage_title(int stage_number, int path);

// Ready for the first frame: `tile_map`, `npc`, `level_data` and the state of
// the stage. A stage whose level datafile or map cannot be read says so on
// its title card and ends at once with `stage_state` 1 (back to the menu).
void start_story_stage();
