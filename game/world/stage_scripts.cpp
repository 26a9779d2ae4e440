#include "game/world/stage_scripts.h"

int stage_event = 0;
int switch_state_l = 0;
int switch_state_lbrace = 0;
int switch_state_rbrace = 0;
int firewood_count = 0;
