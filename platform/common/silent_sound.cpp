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

std::thread mixer_thread;
std::atomic<bool> mixing{false};
int mix_rate = 22050;
VoiceStartHook voice_start_hook = nullptr;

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
            std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() * mix_rate / 1000000;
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
    silent_digi_driver.voices = voices;
    if (_mixer_init(MIX_FRAMES * MIX_CHANNELS, mix_rate, 1, 1, &silent_digi_driver.voices) != 0) return -1;
    mixing = true;
    mixer_thread = std::thread(mix_forever);
    return 0;
}

void silent_exit(int input) {
    if (input) return;
    mixing = false;
    if (mixer_thread.joinable()) mixer_thread.join();
    _mixer_exit();
}

int silent_buffer_size() { return MIX_FRAMES; }

void silent_init_voice(int voice, const SAMPLE* sample) {
    if (voice_start_hook) voice_start_hook(sample);
    _mixer_init_voice(voice, sample);
}

}  // namespace

void set_voice_start_hook(VoiceStartHook hook) { voice_start_hook = hook; }

int sounding_voices() {
    if (!digi_driver || !digi_driver->get_position) return 0;
    int n = 0;
    for (int v = 0; v < digi_driver->voices; ++v)
        if (_phys_voice[v].num >= 0 && (_phys_voice[v].playmode & PLAYMODE_LOOP) == 0 &&
            digi_driver->get_position(v) >= 0)
            ++n;
    return n;
}

DIGI_DRIVER silent_digi_driver = {
    DIGI_SILENT, "", "", "Silent mixer",
    0, 0, MIXER_MAX_SFX, MIXER_DEF_SFX,
    silent_detect, silent_init, silent_exit,
    nullptr, nullptr,
    nullptr, nullptr, silent_buffer_size,
    silent_init_voice, _mixer_release_voice, _mixer_start_voice, _mixer_stop_voice, _mixer_loop_voice,
    _mixer_get_position, _mixer_set_position,
    _mixer_get_volume, _mixer_set_volume, _mixer_ramp_volume, _mixer_stop_volume_ramp,
    _mixer_get_frequency, _mixer_set_frequency, _mixer_sweep_frequency, _mixer_stop_frequency_sweep,
    _mixer_get_pan, _mixer_set_pan, _mixer_sweep_pan, _mixer_stop_pan_sweep,
    _mixer_set_echo, _mixer_set_tremolo, _mixer_set_vibrato,
    0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};
