#pragma once
// Every sample the game plays, stops or asks about goes through here: a
// missing sample is never played, and a volume reaches the library only
// within 0 to 255.

#include <allegro.h>

inline constexpr int VOICE_COUNT = 32;
inline constexpr int PAN_CENTRE = 128;
inline constexpr int SPEED_AS_RECORDED = 1000;

// Effect numbers that several parts of the game name.
inline constexpr int SFX_MUSIC_LOOP = 1;
inline constexpr int SFX_MUSIC_LOOP_2 = 40;
inline constexpr int SFX_AMBIENCE_LOOP = 48;
inline constexpr int SFX_EXPLOSION = 49;
inline constexpr int SFX_HELI_ENGINE = 52;
inline constexpr int SFX_JINGLE = 55;
inline constexpr int SFX_PROMPT_CHIME = 72;
inline constexpr int SFX_TANK_ENGINE = 80;
inline constexpr int SFX_TITLE_JINGLE = 81;
inline constexpr int SFX_MENU_MUSIC = 82;
inline constexpr int SFX_CAR_ENGINE = 85;
inline constexpr int SFX_WATER_LOOP = 90;
inline constexpr int SFX_ALARM = 92;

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
void stop_looping_sounds();
void stop_stage_music();
