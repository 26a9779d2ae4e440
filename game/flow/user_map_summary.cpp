#include "game/flow/user_map_summary.h"

// No summary yet.
void show_user_map_summary() {}
