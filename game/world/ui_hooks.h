#pragma once
// The seam between the world and what lies above it. A few rules of the
// world wait for the player (the stage exit, a bookmark point, the peace
// talks) or read a demo; they reach drawing and game flow only through these
// hooks, which game flow sets at start-up. Until then they do nothing: the
// message line is not drawn, B counts as pressed, nothing is saved and a
// demo gives no input, so the world also runs on its own in tests.

struct UiHooks {
    void (*draw_message_line)();
    int (*poll_skip_button)();
    int (*save_bookmark)(const char* name);
    int (*read_demo_frame)();
};

extern UiHooks ui_hooks;

// Posts a text and shows it at once: the message line is drawn into the back
// buffer and the back buffer stretched over the screen.
void show_message_at_once(const char* text);
