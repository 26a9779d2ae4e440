#include "game/world/stage_scripts.h"

int stage_event = 0;
int switch_state_l = 0;
int switch_state_lbrace = 0;
int switch_state_rbrace = 0;
int firewood_count = 0;
int stage_overlay = 0;

// The stages' scripts come with their own rules; until then a stage plays
// without them.
void apply_camera_handover(RecordPass& /*pass*/) {}
void apply_trigger_tiles(RecordPass& /*pass*/) {}
void apply_stage_cells(RecordPass& /*pass*/) {}
void apply_stage_water_messages(RecordPass& /*pass*/) {}
void apply_stage_falls(RecordPass& /*pass*/) {}
void apply_event_doors(RecordPass& /*pass*/) {}
void apply_stage_opening(RecordPass& /*pass*/) {}
void apply_obstacle_cells(RecordPass& /*pass*/) {}
void apply_acid_drool(RecordPass& /*pass*/) {}
