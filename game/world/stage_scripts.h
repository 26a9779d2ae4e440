#pragma once
// The scripts of the story stages: triggers, switches, event doors,
// obstacles and the events of single stages, each a step of the world
// update's pass for one record; and the stage-wide state they keep: the
// stage event, the one state word of each switch code, the firewood carried
// to the camp. Stage start clears them; bookmarks keep all but the firewood.

#include "game/world/world_pass.h"

extern int stage_event;          // 0 or 1
extern int switch_state_l;       // lever 'l', 0 or 1
extern int switch_state_lbrace;  // switch '{', 0 or 1
extern int switch_state_rbrace;  // switch '}', 0 or 1
extern int firewood_count;       // 0 to 3, stage 8 on plot path C
// Which state the covers of stages 6 and 7 follow, 0 or 1; kept from stage to stage.
extern int stage_overlay;

// The camera given back to the player in stage 8 on plot path A.
void apply_camera_handover(RecordPass& pass);
// Triggers '<' '>' and the switches 'l', '{' and '}'.
void apply_trigger_tiles(RecordPass& pass);
// The capture cells of stage 6 and the foreground overlay of stages 6 and 7.
void apply_stage_cells(RecordPass& pass);
// Inside the water step: the messages of stage 10 on plot path B ...
void apply_stage_water_messages(RecordPass& pass);
// ... and the falls of stage 9 on plot path C.
void apply_stage_falls(RecordPass& pass);
// Event doors 'D'.
void apply_event_doors(RecordPass& pass);
// The opening of stage 1: the zoom and the hints until the player is a hero.
void apply_stage_opening(RecordPass& pass);
// The obstacle cells a hero punches away.
void apply_obstacle_cells(RecordPass& pass);
// The acid drool of stage 10 on plot path C.
void apply_acid_drool(RecordPass& pass);
