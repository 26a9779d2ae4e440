#pragma once
// What the code under test called, in order: the passes of a frame, the
// system controls and a few library calls (the pause, the copies to the
// screen, the fade, the joystick poll). Only calls made by the game itself,
// not from inside another recorded call, are listed.

#include <functional>
#include <string>
#include <vector>

struct PassRecorder {
    bool active = false;
    std::vector<std::string> calls;
    // Where the world update will act: the test plays the world's part here.
    std::function<void()> on_update_world;
    // Rests do not sleep unless asked to: nothing in these tests needs the time to pass.
    bool real_rests = false;
    // Fades that set their palette at once, for tests that go through many pages.
    bool instant_fades = false;
    int set_screen_mode_calls = 0;
    // Every pause, from whatever depth.
    std::vector<unsigned int> rests;
    // At any depth: after the back buffer was copied to the screen, before a
    // pause, and before the joystick is polled (where a test may change what
    // the pad holds, seen by that poll).
    std::function<void()> on_show;
    std::function<void(unsigned int ms)> on_rest;
    std::function<void()> before_poll;
};

extern PassRecorder recorder;

// The calls from the first `first` on to the next one (the calls of one frame
// when `first` is the frame's first pass); empty when there is none.
std::vector<std::string> calls_from(const std::string& first, int occurrence = 1);

// How often a call was made.
int count_calls(const std::string& call);
// How often the code paused for `ms`, at any depth.
int count_rests(unsigned int ms);
