#pragma once
// A sound driver that mixes every voice and throws the result away. Where no
// sound device answers it mixes in real time, so that the game's sound-timed
// waits are as long as they are with sound; a run on a clock of its own (the
// headless platform, the simulated handheld) drives it by that clock
// instead, one sample frame at a time, so that a voice ends after the same
// time in every build. The headless platform learns which samples started.

#include <allegro.h>

inline constexpr int DIGI_SILENT = AL_ID('S', 'I', 'L', 'E');

extern DIGI_DRIVER silent_digi_driver;

// Called on the thread that starts a voice, with the sample about to play.
using VoiceStartHook = void (*)(const SAMPLE* sample);
void set_voice_start_hook(VoiceStartHook hook);

// The clock that drives the mixer, in microseconds; nullptr (the default)
// for the wall clock. Given before install_sound.
using MixerClock = long long (*)();
void drive_silent_mixer_by(MixerClock clock);
// Mixes the sample frames that the driving clock says are due.
void mix_silent_sound_due();

// Called whenever the program asks where a voice is (and so whether it
// still plays).
using VoicePollHook = void (*)();
void set_voice_poll_hook(VoicePollHook hook);

// Voices of the installed driver playing now, those that loop aside.
int sounding_voices();
