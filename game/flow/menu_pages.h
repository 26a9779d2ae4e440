#pragma once
// What a menu frame draws into the back buffer: the title picture, the
// strip, the version and the badge, then the page's labels, the frame of the
// selected row and the values the page shows.

// The menu screen of `menu_page` and `menu_row`.
void draw_menu_screen();

// A text of the menu centred on (x, y) over black, shown at once.
void show_menu_text(const char* text, int x, int y, int colour);

// The last row of a page that has rows, -1 for the others.
int last_menu_row(int page);
