#pragma once
// Every sample the game plays, stops or asks about goes through here: a
// missing sample is never played, and a volume reaches the library only
// within 0 to 255.

#include <allegro.h>

#include "game/world/shared_files.h"  // the samples' names

inline constexpr int VOICE_COUNT = 32;
inline constexpr int PAN_CENTRE = 128;
inline constexpr int SPEED_AS_RECORDED = 1000;

extern int sfx_attenuation;

constexpr int clamp_volume(int volume) { return volume < 0 ? 0 : volume > 255 ? 255 : volume; }

// play_sample with the volume clamped; nothing for a missing sample. Answers
// the voice, or -1 when nothing plays.
int start_sample(const SAMPLE* sample, int volume, int pan, int freq, int loop);
void halt_sample(const SAMPLE* sample);
void change_sample(const SAMPLE* sample, int volume, int pan, int freq, int loop);
// 1 while the sample sounds on any of the reserved voices.
int is_sample_playing(const SAMPLE* sample);

void play_sfx(int n, int freq);
void set_sfx_attenuation(int i);
int is_sfx_playing(int n);
int is_level_sample_playing(int n);
// Waits while effect n plays (at once when it does not).
void wait_while_sfx_playing(int n);
void stop_looping_sounds();
void stop_stage_music();
