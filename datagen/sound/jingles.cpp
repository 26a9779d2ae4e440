// Short tunes and signals: the bonus fanfare, the stage jingle (the game
// waits for it), the pick-up sparkle, the transformation shimmer and the
// alarm. All in C major like the title jingle, so they sit well together.
#include "datagen/sound/instruments.h"
#include "datagen/sound/sound_modules.h"
#include "datagen/sound/sound_tools.h"

namespace datagen {
namespace {

Wave finished(Wave w, double seconds, double peak, double tail) {
    w.resize(static_cast<std::size_t>(frames_for(seconds)));
    fade(w, 0.002, tail);
    normalise(w, peak);
    return w;
}

// 0: the bonus fanfare: a quick rising arpeggio on bright chip and brass.
Wave bonus_fanfare() {
    constexpr double BPM = 200;
    const std::vector<Note> up = {{0, 0.5, 72}, {0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 1.5, 84}};
    Wave w = sequence(up, BPM, instrument::chip, 3.5);
    mix(w, sequence(up, BPM, instrument::brass, 3.5), 0, 0.8);
    mix(w, sequence({{1.5, 1.5, 76}, {1.5, 1.5, 79}}, BPM, instrument::brass, 3.5), 0, 0.6);
    return finished(w, 1.05, 0.85, 0.3);
}

// 55: the stage jingle: a short triumphant phrase ending on a held chord.
Wave stage_jingle() {
    constexpr double BPM = 150;
    const std::vector<Note> tune = {{0, 0.5, 67}, {0.5, 0.5, 72}, {1, 0.5, 74}, {1.5, 0.5, 76}, {2, 1, 74}, {3, 0.5, 76}, {3.5, 2.5, 79}};
    const std::vector<Note> chord = {{3.5, 2.5, 60}, {3.5, 2.5, 64}, {3.5, 2.5, 67}, {3.5, 2.5, 72}};
    Wave w = sequence(tune, BPM, instrument::brass, 7);
    mix(w, sequence(tune, BPM, instrument::chip, 7), 0, 0.4);
    mix(w, sequence(chord, BPM, instrument::brass, 7), 0, 0.5);
    mix(w, sequence({{0, 2, 48}, {2, 1.5, 43}, {3.5, 2.5, 36}}, BPM, instrument::bass, 7), 0, 0.8);
    mix(w, sequence({{0, 0.5, 36}, {2, 0.5, 36}, {3.5, 0.5, 36}}, BPM, instrument::kick, 7), 0, 0.6);
    mix(w, sequence({{3.5, 1, 46}}, BPM, instrument::open_hat, 7), 0, 0.4);
    return finished(w, 2.4, 0.85, 0.5);
}

// 62: a pick-up: a two-note sparkle.
Wave pick_up() {
    Wave w = instrument::bell(midi_hz(91), 0.1, 0.9);
    mix(w, instrument::bell(midi_hz(96), 0.2, 1.0), 0.06);
    mix(w, instrument::chip(midi_hz(84), 0.05, 0.7), 0.0, 0.5);
    return finished(w, 0.4, 0.75, 0.15);
}

// 35: the transformation: a shimmering sweep up over a deep swell.
Wave transformation() {
    Wave w = silence(1.4);
    const auto rise = curve({{0, 200}, {1.2, 1600}}, 1.4);
    Wave sweep = osc(Shape::Saw, rise);
    band_pass(sweep, 1200, 3);
    adsr(sweep, 0.2, 0.3, 0.7, 0.5);
    mix(w, sweep, 0, 0.4);
    for (int i = 0; i < 8; ++i) mix(w, instrument::bell(midi_hz(72 + 2.0 * i + (i % 2) * 3), 0.15, 0.6), 0.1 + 0.12 * i, 0.5);
    Wave swell = tone(Shape::Sine, 55, 110, 1.4);
    adsr(swell, 0.5, 0.3, 0.7, 0.5);
    mix(w, swell, 0, 0.5);
    Wave air = noise(1.4, 3501);
    high_pass(air, 5000);
    adsr(air, 0.6, 0.2, 0.5, 0.5);
    mix(w, air, 0, 0.15);
    return finished(w, 1.4, 0.85, 0.3);
}

// 92: the alarm: two urgent high-low beeps.
Wave alarm() {
    Wave w;
    for (int i = 0; i < 2; ++i) {
        Wave hi = tone(Shape::Square, 1480, 1480, 0.11, 0.5);
        Wave lo = tone(Shape::Square, 1109, 1109, 0.11, 0.5);
        low_pass(hi, 5000);
        low_pass(lo, 5000);
        fade(hi, 0.003, 0.01);
        fade(lo, 0.003, 0.01);
        mix(w, hi, 0.24 * i);
        mix(w, lo, 0.24 * i + 0.11);
    }
    return finished(w, 0.5, 0.45, 0.01);
}

// 67: never played; a faint tick keeps the numbering.
Wave placeholder() {
    Wave w = struck({{2000, 1.0, 0.01}}, 0.05, 6701);
    return finished(w, 0.05, 0.2, 0.01);
}

}  // namespace

void add_jingles(SfxTable& t) {
    t.put(SFX_BONUS_FANFARE, bonus_fanfare());
    t.put(SFX_TRANSFORMATION, transformation());
    t.put(SFX_JINGLE, stage_jingle());
    t.put(SFX_PICK_UP, pick_up());
    t.put(SFX_UNUSED, placeholder());
    t.put(SFX_ALARM, alarm());
}

}  // namespace datagen
