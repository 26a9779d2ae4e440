#pragma once
// The title menu's position, which the prompts that hand back to it reset.

extern int menu_page;  // 0 main, 1 options, 2 controls, 3 quit, 4 bookmarks, 5 and 7 attract
extern int menu_row;
