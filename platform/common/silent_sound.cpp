#include "platform/common/silent_sound.h"

#include <allegro/internal/aintern.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int MIX_FRAMES = 256;  // about 12 ms at 22050 Hz
// The library's mono mixing reads and writes past its own buffer, so mix in
// stereo as the sound card drivers do.
constexpr int MIX_CHANNELS = 2;
constexpr long long MAX_BACKLOG_FRAMES = 4 * MIX_FRAMES;
constexpr long long US_PER_SECOND = 1000000;

std::thread mixer_thread;
std::atomic<bool> mixing{false};
int mix_rate = 22050;
VoiceStartHook voice_start_hook = nullptr;
VoicePollHook voice_poll_hook = nullptr;

// A driving clock mixes one frame at a time, so that the frames mixed are
// exactly those of the time passed.
MixerClock driving_clock = nullptr;
bool driven = false;  // this installation mixes by the driving clock
long long driven_start_us = 0;
long long driven_frames = 0;
uint16_t driven_frame[MIX_CHANNELS] = {};

int mix_frames() { return driven ? 1 : MIX_FRAMES; }

// Mixes as real time passes, so voices end when they would end on a sound
// card. A thread that was kept waiting does not catch up by mixing the time it
// lost in a burst: that would hurry whatever started meanwhile. Like a card
// that ran dry, it goes on from now.
void mix_forever() {
    std::vector<uint16_t> buffer(MIX_FRAMES * MIX_CHANNELS);
    const auto start = std::chrono::steady_clock::now();
    long long frames_mixed = 0;
    while (mixing.load()) {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        const long long due =
            std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * mix_rate / US_PER_SECOND;
        if (due - frames_mixed > MAX_BACKLOG_FRAMES) frames_mixed = due - MIX_FRAMES;
        while (frames_mixed + MIX_FRAMES <= due && mixing.load()) {
            _mix_some_samples(reinterpret_cast<uintptr_t>(buffer.data()), 0, 1);
            frames_mixed += MIX_FRAMES;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int silent_detect(int input) { return input ? 0 : 1; }

int silent_init(int input, int voices) {
    if (input) return -1;
    mix_rate = _sound_freq > 0 ? _sound_freq : 22050;
    driven = driving_clock != nullptr;
    silent_digi_driver.voices = voices;
    if (_mixer_init(mix_frames() * MIX_CHANNELS, mix_rate, 1, 1, &silent_digi_driver.voices) != 0) return -1;
    if (driven) {
        driven_start_us = driving_clock();
        driven_frames = 0;
    } else {
        mixing = true;
        mixer_thread = std::thread(mix_forever);
    }
    return 0;
}

void silent_exit(int input) {
    if (input) return;
    mixing = false;
    if (mixer_thread.joinable()) mixer_thread.join();
    driven = false;
    _mixer_exit();
}

int silent_buffer_size() { return mix_frames(); }

void silent_init_voice(int voice, const SAMPLE* sample) {
    if (voice_start_hook) voice_start_hook(sample);
    _mixer_init_voice(voice, sample);
}

int silent_get_position(int voice) {
    if (voice_poll_hook) voice_poll_hook();
    return _mixer_get_position(voice);
}

}  // namespace

void set_voice_start_hook(VoiceStartHook hook) { voice_start_hook = hook; }
void set_voice_poll_hook(VoicePollHook hook) { voice_poll_hook = hook; }
void drive_silent_mixer_by(MixerClock clock) { driving_clock = clock; }

void mix_silent_sound_due() {
    if (!driven || !driving_clock) return;
    const long long due = (driving_clock() - driven_start_us) * mix_rate / US_PER_SECOND;
    for (; driven_frames < due; ++driven_frames) _mix_some_samples(reinterpret_cast<uintptr_t>(driven_frame), 0, 1);
}

int sounding_voices() {
    if (!digi_driver || !digi_driver->get_position) return 0;
    // The silent mixer is asked directly: this look is the platform's, not a
    // poll of the program's.
    const auto position = digi_driver == &silent_digi_driver ? _mixer_get_position : digi_driver->get_position;
    int n = 0;
    for (int v = 0; v < digi_driver->voices; ++v)
        if (_phys_voice[v].num >= 0 && (_phys_voice[v].playmode & PLAYMODE_LOOP) == 0 && position(v) >= 0) ++n;
    return n;
}

DIGI_DRIVER silent_digi_driver = {
    DIGI_SILENT, "", "", "Silent mixer",
    0, 0, MIXER_MAX_SFX, MIXER_DEF_SFX,
    silent_detect, silent_init, silent_exit,
    nullptr, nullptr,
    nullptr, nullptr, silent_buffer_size,
    silent_init_voice, _mixer_release_voice, _mixer_start_voice, _mixer_stop_voice, _mixer_loop_voice,
    silent_get_position, _mixer_set_position,
    _mixer_get_volume, _mixer_set_volume, _mixer_ramp_volume, _mixer_stop_volume_ramp,
    _mixer_get_frequency, _mixer_set_frequency, _mixer_sweep_frequency, _mixer_stop_frequency_sweep,
    _mixer_get_pan, _mixer_set_pan, _mixer_sweep_pan, _mixer_stop_pan_sweep,
    _mixer_set_echo, _mixer_set_tremolo, _mixer_set_vibrato,
    0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};
