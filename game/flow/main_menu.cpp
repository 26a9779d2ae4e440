#include "game/flow/main_menu.h"

int menu_page = 0;
int menu_row = 0;
