#pragma once
// Steps of the headless platform's input scripts that the runs of the real
// game and editor share, paced by what the program does, never by the clock.

#include <initializer_list>
#include <string>

namespace script_steps {

// A press held until the game answers it with `sounds` sounds, then let go.
inline std::string tap(const char* input, int sounds = 1) {
    return std::string("press ") + input + "\nvoices " + std::to_string(sounds) + "\nrelease " + input + "\n";
}

// Inputs held together for exactly `frames` frames the program presents,
// then let go for one.
inline std::string hold(std::initializer_list<const char*> inputs, int frames) {
    std::string s;
    for (const char* in : inputs) s += std::string("press ") + in + "\n";
    s += "presents " + std::to_string(frames) + "\n";
    for (const char* in : inputs) s += std::string("release ") + in + "\n";
    return s + "presents 1\n";
}

// The editor from its start: B held through the tile-set question (City)
// into the editor, then L + X: the whole map cleared.
inline std::string editor_city_cleared() {
    return "press B\nframes 3\nrelease B\npresents 3\n"
           "press L\npress X\npresents 2\nrelease X\nrelease L\npresents 2\n";
}

// SELECT + RIGHT: the map saved as "user.map"; then START: the editor left.
inline std::string editor_save_and_leave() {
    return "press SELECT\npress RIGHT\npresents 2\nrelease RIGHT\nrelease SELECT\npresents 2\n"
           "press START\n";
}

// The editor painting one row: City and a cleared map, a walk right holding B
// for 8 frames (a wall in each frame that steps right), A added so that the
// last cell becomes the player's start, then saved and left.
inline std::string editor_paint_row() {
    return editor_city_cleared() + "press RIGHT\npress B\npresents 8\nrelease RIGHT\npresents 2\n" +
           "press A\npresents 2\nrelease B\npresents 2\nrelease A\npresents 2\n" + editor_save_and_leave();
}

// City; the map cleared; from the cursor's start at (1, 1) down to row 12
// and right to column 6; a floor of walls to column 46; up a row; player
// starts at columns 9 and 13, an X-gun clip (R menu 49) at 18, the exit (R
// menu 34) at 40; saved; leave.
inline std::string editor_two_player_floor() {
    std::string s = editor_city_cleared();
    s += hold({"DOWN"}, 11) + hold({"RIGHT"}, 5);
    s += hold({"B", "RIGHT"}, 40) + hold({"UP"}, 1);
    s += hold({"LEFT"}, 37) + hold({"A"}, 1);
    s += hold({"RIGHT"}, 4) + hold({"A"}, 1);
    s += hold({"R", "VOLUP"}, 39) + hold({"RIGHT"}, 5) + hold({"B"}, 1);
    s += hold({"R", "VOLDOWN"}, 15) + hold({"RIGHT"}, 22) + hold({"B"}, 1);
    return s + editor_save_and_leave();
}

// The game from its start to the first frames of a two-player session on
// "user.map": to the menu, down to the user-map row, B; the title card and
// the first question: yes, two players; the second: `mode` (B co-op, Y
// deathmatch). Marks "question", "game mode" and "playing" on the way.
inline std::string into_two_player_session(const char* mode) {
    std::string s = "voices 1\n" + tap("B", 3) + tap("DOWN") + tap("DOWN") + tap("B");
    s += "voices 1\nmark question\n" + tap("B") + "voices 1\nmark game mode\n" + tap(mode);
    return s + "voices 1\nmark playing\nwait 1500\n";
}

}  // namespace script_steps
