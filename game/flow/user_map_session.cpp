#include "game/flow/user_map_session.h"

#include "game/world/game_state.h"

// No session can be played yet: it ends at once, back to the menu.
void run_user_map_session() { stage_state = STAGE_QUIT; }
