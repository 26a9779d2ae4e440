#pragma once
// The headless platform: an Allegro system driver for machines without a
// display (tests, CI, benchmarks). The screen lives in memory, the keyboard
// and pad follow a script, Allegro's pthread timer keeps time and the silent
// mixer plays the sound. It runs the real program's code.
//
// It is chosen at start-up when QX_HEADLESS is set. QX_HEADLESS_SCRIPT names
// an input script (see headless_script.h); with QX_HEADLESS_OUT set it writes
// there a log of what the screen showed and which samples started
// (headless.log) and one picture per screen content (frame_NNNN.bmp, unless
// QX_HEADLESS_IMAGES is 0).

#include <allegro.h>

inline constexpr int SYSTEM_HEADLESS = AL_ID('H', 'D', 'L', 'S');

extern SYSTEM_DRIVER headless_system_driver;
