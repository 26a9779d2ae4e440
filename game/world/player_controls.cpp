#include "game/world/player_controls.h"

#include "game/world/game_state.h"
#include "game/world/ui_hooks.h"

// For now only the demo's input is read, so that a demo's frames pass and
// its end flag ends it; the actions come with the player's rules.
void update_player_controls(int /*p*/) {
    if (demo_state != 1) return;
    for (int& word : demo_input) word = 0;
    ui_hooks.read_demo_frame();
}
