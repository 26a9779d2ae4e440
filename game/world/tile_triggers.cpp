#include "game/world/tile_triggers.h"

int has_parachute = 0;

// The tiles' own rules come with the pick-ups and vehicles; until then these
// cells are only scenery to the world update.
void apply_exit_tiles(RecordPass& /*pass*/) {}
void apply_force_field_and_firewood(RecordPass& /*pass*/) {}
void apply_transform_tile(RecordPass& /*pass*/) {}
void apply_item_tiles(RecordPass& /*pass*/) {}
void apply_vehicle_rules(RecordPass& /*pass*/) {}
void apply_door_tiles(RecordPass& /*pass*/) {}
void wreck_vehicle_at_low_health(RecordPass& /*pass*/) {}
