#pragma once
// A sound driver that mixes every voice in real time and throws the result
// away. Where no sound device answers it keeps the game's sound-timed waits
// as long as they are with sound, and the headless platform learns which
// samples were started.

#include <allegro.h>

inline constexpr int DIGI_SILENT = AL_ID('S', 'I', 'L', 'E');

extern DIGI_DRIVER silent_digi_driver;

// Called on the thread that starts a voice, with the sample about to play.
using VoiceStartHook = void (*)(const SAMPLE* sample);
void set_voice_start_hook(VoiceStartHook hook);

// Voices of the installed driver playing now, those that loop aside.
int sounding_voices();
