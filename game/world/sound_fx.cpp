/*
 * Looks up samples by number and passes them to small wrappers round the library calls, which skip
 * a null sample and clamp the volume. Effects go through play_sfx, which takes sfx_attenuation off
 * the effects volume. That value is shared state: set_sfx_attenuation works it out for one record
 * and it stays in force for later effects until it is set again.
 */
#include "game/world/sound_fx.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"

int sfx_attenuation = 0;

int start_sample(const SAMPLE* sample, int volume, int pan, int freq, int loop) {
    if (!sample) return -1;
    return play_sample(sample, clamp_volume(volume), pan, freq, loop);
}

void halt_sample(const SAMPLE* sample) {
    if (sample) stop_sample(sample);
}

void change_sample(const SAMPLE* sample, int volume, int pan, int freq, int loop) {
    if (sample) adjust_sample(sample, clamp_volume(volume), pan, freq, loop);
}

int is_sample_playing(const SAMPLE* sample) {
    if (!sample) return 0;
    for (int voice = 0; voice < VOICE_COUNT; ++voice)
        if (voice_check(voice) == sample) return 1;
    return 0;
}

// Stops the effect on any voice that still sounds it, so a repeat starts afresh instead of piling
// up copies of itself.
void play_sfx(int n, int freq) {
    const SAMPLE* s = sfx_sample(n);
    if (!s) return;
    for (int voice = 0; voice < VOICE_COUNT; ++voice)
        if (voice_check(voice) == s) stop_sample(s);
    start_sample(s, effects_volume - sfx_attenuation, PAN_CENTRE, freq, 0);
}

void set_sfx_attenuation(int i) {
    // In other modes, or with an index outside the table, the last attenuation stays as it was.
    if (game_mode != GAME_MODE_STORY && game_mode != GAME_MODE_USER_MAP) return;
    if (i < 0 || i >= NPC_COUNT || camera_focus < 0 || camera_focus >= NPC_COUNT) return;
    // 64-bit so that no position, however far off, overflows the band test.
    const int64_t dx = int64_t{npc[i].x} - npc[camera_focus].cam_x;
    const int64_t dy = int64_t{npc[i].y} - npc[camera_focus].cam_y;
    // The bands are squares round the camera, each inside the one before:
    // the first the record lies outside of sets the attenuation. Every pass
    // calls this for every record, so only that band's is worked out.
    const int64_t off = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    // With an effects volume of 200 the attenuations from the farthest band inwards are 200, 175,
    // 150, 132, 50 and 0, so play_sfx plays at 0, 25, 50, 68, 150 and 200.
    const int v = effects_volume;
    if (off > 1600)
        sfx_attenuation = v;
    else if (off > 1000)
        sfx_attenuation = (v / 8) * 7;
    else if (off > 600)
        sfx_attenuation = (v / 4) * 3;
    else if (off > 320)
        sfx_attenuation = (v / 3) * 2;
    else if (off > 160)
        sfx_attenuation = v / 2 - v / 4;
    else
        sfx_attenuation = 0;
}

int is_sfx_playing(int n) { return is_sample_playing(sfx_sample(n)); }

int is_level_sample_playing(int n) { return is_sample_playing(level_sample(n)); }

void wait_while_sfx_playing(int n) {
    while (is_sfx_playing(n)) rest(1);
}

void stop_looping_sounds() {
    for (int n : {SFX_MENU_MUSIC, SFX_MUSIC_LOOP, SFX_MUSIC_LOOP_2, SFX_ALARM, SFX_TANK_ENGINE,
                  SFX_HELI_ENGINE, SFX_CAR_ENGINE})
        halt_sample(sfx_sample(n));
    for (int n : {LVL_AMBIENCE, LVL_STAGE_MUSIC, LVL_TRACK_8}) halt_sample(level_sample(n));
    for (int n : {SFX_WATER_LOOP, SFX_AMBIENCE_LOOP}) halt_sample(sfx_sample(n));
}

// Unlike stop_looping_sounds, this leaves the ambience, alarm and engines running.
void stop_stage_music() {
    for (int n : {SFX_MENU_MUSIC, SFX_MUSIC_LOOP, SFX_MUSIC_LOOP_2}) halt_sample(sfx_sample(n));
    for (int n : {LVL_STAGE_MUSIC, LVL_TRACK_8, LVL_FURTHER_MUSIC}) halt_sample(level_sample(n));
}
