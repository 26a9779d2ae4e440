#pragma once
// The handheld's own system driver. Its start-up maps the chip's register
// windows (and fails with the reason when it cannot); it offers the
// handheld's graphics driver alone and its joystick driver first, the
// library's sound drivers with the silent mixer after them, and the pthread
// timer; it holds the console's switching while the screen is acquired.
//
// A handheld build starts on it. In any other build it runs over the
// simulated chip when QX_SIMULATED_HANDHELD is set: the program then runs
// as on the handheld with a scripted run's input and record (see
// scripted_run.h): the script's buttons and stick reach the program as
// levels of the simulated GPIO pins, and the pictures are what the display
// shows of the simulated video memory with the palette loaded into the
// chip. It keeps the run's own clock (run_clock.h), and a wait for the
// retrace waits on it. Its log adds the display's setting and the blitter's
// operations:
//   display format F row BYTES start ADDRESS
//   blit control C dest ADDRESS+BYTE stride S source ADDRESS+BYTE stride S size WxH colour K
//   left with display format F row BYTES start ADDRESS, console given back (or held)
//                                         at the end: what the program leaves the handheld with

#include <allegro.h>

inline constexpr int SYSTEM_GP2X = AL_ID('G', 'P', '2', 'X');

extern SYSTEM_DRIVER handheld_system_driver;
