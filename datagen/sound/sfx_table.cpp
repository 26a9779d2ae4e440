/*
 * Gathers one wave per entry number and turns the complete set into datafile objects. Modules call
 * put first; fill_stand_ins then synthesises a sound for each slot still empty, and it has to come
 * after them because a filled slot refuses a second put. objects needs every slot filled, and
 * levels and converts copies, so the table keeps its waves as they were put.
 */
#include "datagen/sound/sfx_table.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace datagen {

std::string sfx_name(int n) {
    // Sixteen bytes hold even the longest int: "SFX_", eleven characters and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "SFX_%02d", n);
    return buf;
}

void SfxTable::put(int n, Wave wave) {
    if (n < 0 || n >= SFX_COUNT) throw std::out_of_range("sound entry " + std::to_string(n) + " does not exist");
    if (wave.empty()) throw std::invalid_argument("sound entry " + std::to_string(n) + " is empty");
    auto& slot = waves_[static_cast<std::size_t>(n)];
    // Two modules claiming one number is an error, so the result never depends on the order they
    // run in.
    if (slot) throw std::logic_error("sound entry " + std::to_string(n) + " is filled twice");
    slot = std::move(wave);
}

void SfxTable::fill_stand_ins() {
    for (int n = 0; n < SFX_COUNT; ++n)
        if (!has(n)) put(n, stand_in_sound(n, sfx_slot(n).kind));
}

std::vector<DatafileObject> SfxTable::objects() const {
    std::vector<DatafileObject> out;
    out.reserve(SFX_COUNT);
    for (int n = 0; n < SFX_COUNT; ++n) {
        if (!has(n)) throw std::logic_error("sound entry " + std::to_string(n) + " is empty");
        // A copy, because level_to_role scales in place and get returns a reference into the
        // table.
        Wave w = get(n);
        level_to_role(w, SAMPLE_RATE, sfx_loudness_role(n));
        out.push_back(sample_object(sfx_name(n), to_pcm8(w, static_cast<std::uint32_t>(n) + 1000u), SAMPLE_RATE));
    }
    return out;
}

Wave stand_in_sound(int n, SoundKind kind) {
    // The factor runs from 1.00 to 1.54 and repeats every seven entries: 12 % 7 is 5, giving 1.45.
    const double lift = 1.0 + (n % 7) * 0.09;  // neighbours differ in pitch
    const auto seed = static_cast<std::uint32_t>(n) * 7919u + 17u;
    Wave w;
    switch (kind) {
        case SoundKind::Blip:
            w = tone(Shape::Square, 900 * lift, 1200 * lift, 0.06, 0.3);
            fade(w, 0.002, 0.03);
            gain(w, 0.4);
            break;
        case SoundKind::Chime:
            w = tone(Shape::Sine, 880 * lift, 880 * lift, 0.5);
            decay_exp(w, 0.15);
            break;
        case SoundKind::Jingle:
            // The notes start at 0, 0.12 and 0.24 s with pitch ratios 1, 1.25 and 1.5, a major
            // triad whose notes overlap.
            for (int i = 0; i < 3; ++i) {
                Wave t = tone(Shape::Triangle, 523.25 * lift * (1.0 + 0.25 * i), 523.25 * lift * (1.0 + 0.25 * i), 0.3);
                decay_exp(t, 0.12);
                mix(w, t, 0.12 * i, 0.6);
            }
            break;
        case SoundKind::Shot:
            w = noise(0.25, seed);
            decay_exp(w, 0.04);
            low_pass(w, 3000 * lift);
            break;
        case SoundKind::Blast:
            w = stepped_noise(1.2, 3, seed);
            low_pass(w, 900 * lift);
            decay_exp(w, 0.35);
            drive(w, 2.0);
            break;
        case SoundKind::Thud:
            w = tone(Shape::Sine, 160 * lift, 50, 0.2);
            decay_exp(w, 0.06);
            break;
        case SoundKind::Clank:
            w = tone(Shape::Square, 420 * lift, 380 * lift, 0.25, 0.2);
            mix(w, tone(Shape::Square, 1130 * lift, 1100 * lift, 0.25, 0.4), 0, 0.5);
            decay_exp(w, 0.06);
            gain(w, 0.5);
            break;
        case SoundKind::Voice:
            w = tone(Shape::Saw, 180 * lift, 140 * lift, 0.45);
            band_pass(w, 700 * lift, 4);
            adsr(w, 0.03, 0.1, 0.7, 0.12);
            break;
        case SoundKind::Scream:
            w = tone(Shape::Saw, 520 * lift, 330 * lift, 0.7);
            band_pass(w, 1200, 3);
            adsr(w, 0.02, 0.1, 0.8, 0.25);
            break;
        case SoundKind::Splash:
            w = noise(0.5, seed);
            band_pass(w, 1400 * lift, 1.5);
            adsr(w, 0.01, 0.1, 0.5, 0.3);
            break;
        case SoundKind::Engine:
        case SoundKind::Loop: {
            // A steady hum with a pulse on it, whole cycles per second, cut
            // from the second second once the filter has settled: it loops
            // without a click.
            const double f = std::round((kind == SoundKind::Engine ? 55.0 : 110.0) * lift);
            // For entry 33 the lift is 1.45, so 55 Hz becomes 79.75 and rounds to 80. The second
            // that is kept then holds exactly 80 cycles of hum and 4 of the pulse.
            w = tone(Shape::Saw, f, f, 2.0);
            low_pass(w, 600);
            const Wave pulse = tone(Shape::Sine, 4.0, 4.0, 2.0);
            for (std::size_t i = 0; i < w.size(); ++i) w[i] *= (0.7 + 0.3 * pulse[i]);
            w.erase(w.begin(), w.begin() + SAMPLE_RATE);
            break;
        }
        case SoundKind::Rumble:
            w = stepped_noise(0.9, 8, seed);
            low_pass(w, 200 * lift);
            adsr(w, 0.1, 0.2, 0.7, 0.4);
            break;
        case SoundKind::Silent:
            // Silence still needs some length, since put rejects an empty wave. It returns early
            // because there is no peak to normalise.
            w = silence(0.1);
            return w;
    }
    normalise(w, 0.8);
    return w;
}

}  // namespace datagen
