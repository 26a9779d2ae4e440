#pragma once
// Starts the headless platform inside a test process: Allegro with the
// memory screen, the scripted pad, the run's own clock and the silent mixer
// driven by it, so that sample voices really play and end after exactly the
// time the test rests, at no cost in real time.

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "platform/headless/headless_system.h"
#include "support/game_screen.h"

class HeadlessAllegro : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QX_HEADLESS", "1", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(allegro_init(), 0);
        ASSERT_EQ(install_timer(), 0);
        set_config_data("[sound]\nsound_freq=22050", 24);
        reserve_voices(32, 0);
        ASSERT_EQ(install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr), 0);
    }
    void TearDown() override { allegro_exit(); }
};

// Registers the environment once per test binary, whichever test file asks
// first, so that several files of one binary can each say they need it.
inline ::testing::Environment* headless_allegro_environment() {
    static ::testing::Environment* const env = ::testing::AddGlobalTestEnvironment(new HeadlessAllegro);
    return env;
}

// A sample of the given length in frames, 8-bit mono at 22050 Hz.
inline SAMPLE* make_test_sample(int frames) {
    SAMPLE* s = create_sample(8, FALSE, 22050, frames);
    auto* data = static_cast<unsigned char*>(s->data);
    for (int i = 0; i < frames; ++i) data[i] = static_cast<unsigned char>(128 + ((i / 20) % 2 ? 40 : -40));
    return s;
}

// Holds or releases an input by its script name ("B", "SELECT", "KEY_ESC"...).
// A name the headless pad does not know ends the test process at once with
// the name: the game would otherwise wait on its question for ever.
inline bool set_named_input(const char* name, bool down) {
    if (headless_set_input(name, down)) return true;
    ADD_FAILURE() << "no input is named \"" << name << "\"";
    std::fprintf(stderr, "no input is named \"%s\"\n", name);
    std::abort();
}

// Holds each input named; the pad shows them at its next poll.
inline void hold_inputs(std::initializer_list<const char*> inputs) {
    for (const char* in : inputs) set_named_input(in, true);
}

// Lets go of each input named, and polls: the pad shows none of them held.
inline void release_inputs(std::initializer_list<const char*> inputs) {
    for (const char* in : inputs) set_named_input(in, false);
    poll_joystick();
}

// Every pad button and direction, and every key a test of play or of the
// menus holds.
inline constexpr const char* EVERY_TEST_INPUT[] = {
    "B",         "X",          "Y",         "A",         "R",         "L",          "SELECT",    "START",
    "VOLDOWN",   "VOLUP",      "CLICK",     "UP",        "DOWN",      "LEFT",       "RIGHT",     "KEY_Y",
    "KEY_N",     "KEY_J",      "KEY_K",     "KEY_M",     "KEY_H",     "KEY_Q",      "KEY_B",     "KEY_R",
    "KEY_T",     "KEY_P",      "KEY_W",     "KEY_F",     "KEY_F2",    "KEY_ESC",    "KEY_ENTER", "KEY_SPACE",
    "KEY_LSHIFT", "KEY_RSHIFT", "KEY_ALT",  "KEY_ALTGR", "KEY_EQUALS", "KEY_MINUS", "KEY_COMMA", "KEY_OPENBRACE",
    "KEY_LEFT",  "KEY_RIGHT"};

// Lets go of every one of them, and polls: the pad shows nothing held.
inline void release_every_test_input() {
    for (const char* in : EVERY_TEST_INPUT) set_named_input(in, false);
    poll_joystick();
}

// The headless screen of 320 x 240, the keyboard, the pad and the common
// datafiles, as start-up leaves them for the menus and play: started once a
// process, by whichever test asks first.
inline void start_game_screen() {
    if (!screen) {
        ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT, 320, 240, 0, 0), 0);
    }
    if (!keyboard_driver) {
        ASSERT_EQ(install_keyboard(), 0);
    }
    if (!joystick_driver) {
        ASSERT_EQ(install_joystick(JOY_TYPE_AUTODETECT), 0);
    }
    ASSERT_TRUE(load_game_datafiles()) << "the generated data in " << data_dir();
}
