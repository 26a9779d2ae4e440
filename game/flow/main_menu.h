#pragma once
// The title menu: its pages over the title picture, the options and control
// bindings it edits, the bookmark slots, and every kind of play it starts,
// the attract mode's demo and intro among them.

// The confirmation of a choice of the menu, and of the play it starts.
inline constexpr int SELECT_SPEED = 1000;

inline constexpr int PAGE_MAIN = 0;
inline constexpr int PAGE_OPTIONS = 1;
inline constexpr int PAGE_CONTROLS = 2;
inline constexpr int PAGE_QUIT = 3;
inline constexpr int PAGE_BOOKMARKS = 4;
inline constexpr int PAGE_ATTRACT_PICTURE = 5;
inline constexpr int PAGE_ATTRACT_TITLE = 7;

// Rows of the main page and of the options page.
inline constexpr int MAIN_NEW_GAME = 0;
inline constexpr int MAIN_BOOKMARKS = 1;
inline constexpr int MAIN_USER_MAP = 2;
inline constexpr int MAIN_OPTIONS = 3;
inline constexpr int MAIN_QUIT = 4;
inline constexpr int OPTION_EFFECTS_VOLUME = 0;
inline constexpr int OPTION_AMBIENCE_VOLUME = 1;
inline constexpr int OPTION_MUSIC_VOLUME = 2;
inline constexpr int OPTION_INPUT_DEVICE = 3;
inline constexpr int OPTION_APPLY = 4;
inline constexpr int OPTION_RESOLUTION = 5;
inline constexpr int OPTION_DIFFICULTY = 6;
inline constexpr int CONTROLS_FLIPPED = 4;

// Frames a choice waits for after the last one; right repeats sooner.
inline constexpr int MENU_DELAY_CHOICE = 12;
inline constexpr int MENU_DELAY_RIGHT = 4;

// The attract timer in `cycles`: the pictures, the demo, the intro.
inline constexpr int ATTRACT_PICTURE_AT = 500;
inline constexpr int ATTRACT_TITLE_AT = 1200;
inline constexpr int ATTRACT_DEMO_AT = 1800;
inline constexpr int ATTRACT_INTRO_AT = 2000;

extern int menu_page;
extern int menu_row;
extern int menu_delay;
extern int quit_requested;
extern int demo_stage;        // the header word of the demo played last
extern int menu_screen_mode;  // `screen_mode` when the menu started: what the options page shows and applies

// The menu until the quit page is answered with yes.
void run_main_menu();

// One frame of the menu: drawing, input, and whatever the input starts.
void run_menu_frame();
