// The game: start-up, the menu, shut-down, then the handheld's menu in its
// place. The arguments are ignored.
#include <allegro.h>

#include "game/flow/main_menu.h"
#include "game/flow/startup.h"

int main() {
    start_game();
    run_main_menu();
    shut_down_game();
    // Only reached when the handheld's menu could not be started.
    return 0;
}
END_OF_MAIN()
