// Voices that are not human: Skippy, the mutated blob (low, gurgling, wet),
// the martians (chirping, warbling, ring-modulated) and the security robot
// (a buzzing electronic babble that also serves as the device hum in 10B).
#include "datagen/core/draw.h"
#include "datagen/sound/sound_modules.h"
#include "datagen/sound/sound_tools.h"
#include "datagen/sound/voice.h"

namespace datagen {
namespace {

using namespace vowel;

Wave finished(Wave w, double peak) {
    fade(w, 0.002, 0.04);
    normalise(w, peak);
    return w;
}

// Bubbles: short rising sine chirps scattered over `seconds`.
Wave bubbles(double seconds, int count, double low_hz, double high_hz, std::uint32_t seed) {
    Wave w = silence(seconds);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double hz = low_hz + (high_hz - low_hz) * rng.unit();
        const double len = 0.015 + 0.03 * rng.unit();
        Wave b = tone(Shape::Sine, hz, hz * 1.8, len);
        adsr(b, 0.002, 0.005, 0.7, len * 0.5);
        mix(w, b, (seconds - len) * rng.unit(), 0.4 + 0.6 * rng.unit());
    }
    return w;
}

constexpr VoiceTraits BLOB{0.75, 0.03, 0.55, 0.04, 4.0, 0.03};

Wave skippy(std::vector<Syllable> s, double bubble_seconds, int bubble_count, std::uint32_t seed) {
    Wave w = voice(s, BLOB, seed);
    mix(w, bubbles(bubble_seconds, bubble_count, 250, 700, seed + 1), 0, 0.35);
    return w;
}

// 8: Skippy wakes: a gargling roar that rises and sputters.
Wave skippy_announces() {
    return finished(skippy({{0.25, 60, 85, OO, UH, 0.8, 0.2}, {0.6, 85, 70, UH, AH, 1.0, 0.2}, {0.35, 70, 50, AH, OO, 0.7, 0.3}}, 1.2, 40,
                           801),
                    0.85);
}
// 9: Skippy dies: a long, sinking gurgle that breaks up into bubbles.
Wave skippy_dies() {
    Wave w = skippy({{0.3, 95, 110, AH, AH, 1.0, 0.2}, {0.9, 110, 40, AH, OO, 0.9, 0.3}, {0.5, 40, 30, OO, MM, 0.4, 0.4}}, 2.0, 90, 901);
    return finished(w, 0.85);
}
// 10: Skippy hit: a short wet squeal.
Wave skippy_hit() { return finished(skippy({{0.05, 110, 160, UH, EH, 0.8, 0.2}, {0.25, 160, 80, EH, UH, 1.0, 0.2}}, 0.3, 10, 1001), 0.85); }
// 11: Skippy's spray (played at 950): a snorting slurp and dribbling drool.
Wave skippy_slurp() {
    Wave w = skippy({{0.15, 55, 60, MM, OO, 0.7, 0.5}, {0.3, 60, 75, OO, UH, 0.8, 0.3}}, 0.45, 12, 1101);
    Wave drool = bubbles(0.45, 25, 500, 1300, 1102);
    mix(w, drool, 0.2, 0.5);
    return finished(w, 0.85);
}

// Martians: bright, bird-like, with a fast warble and ring-modulated edge.
Wave martian(std::vector<Syllable> s, double ring_hz, std::uint32_t seed) {
    const VoiceTraits traits{1.5, 0.02, 0.0, 0.06, 22.0, 0.01};
    Wave v = voice(s, traits, seed);
    Wave edge = v;
    ring(edge, ring_hz);
    mix(v, edge, 0, 0.6);
    return v;
}
// 60: a martian greeting (played at 900): "bee-doo-bee?" a friendly trill.
Wave martian_greeting() {
    return finished(martian({{0.12, 420, 520, EE, EE}, {0.04, 500, 500, EE, EE, 0.0}, {0.16, 360, 300, OO, OO}, {0.04, 300, 300, OO, OO, 0.0},
                             {0.22, 480, 640, EE, EH}},
                            175, 6001),
                    0.85);
}
// 61: a wounded martian panics: a fast, high, shrieking warble.
Wave martian_panics() {
    return finished(martian({{0.12, 600, 820, EE, AH}, {0.12, 760, 600, AH, EE}, {0.12, 820, 700, EE, AH}, {0.35, 780, 420, AH, OO}}, 240, 6101),
                    0.85);
}

// 68: the security robot: a buzzing three-tone electronic babble.
Wave security_robot() {
    const auto pitch = curve({{0, 220}, {0.14, 220}, {0.15, 330}, {0.3, 330}, {0.31, 165}, {0.6, 165}, {0.7, 150}}, 0.7);
    Wave w = osc(Shape::Square, pitch, 0.3);
    Wave formant = w;
    band_pass(formant, 1100, 4);
    mix(w, formant, 0, 1.5);
    low_pass(w, 4000);
    ring(w, 55);
    Wave hum = tone(Shape::Saw, 60, 60, 0.7);
    low_pass(hum, 400);
    mix(w, hum, 0, 0.4);
    shape_by(w, curve({{0, 0}, {0.01, 1}, {0.14, 1}, {0.145, 0.4}, {0.155, 1}, {0.3, 1}, {0.305, 0.4}, {0.315, 1}, {0.6, 1}, {0.7, 0}}, 0.7));
    return finished(w, 0.8);
}

}  // namespace

void add_creature_voices(SfxTable& t) {
    t.put(SFX_SKIPPY_ANNOUNCES, skippy_announces());
    t.put(SFX_SKIPPY_DIES, skippy_dies());
    t.put(SFX_SKIPPY_HIT, skippy_hit());
    t.put(SFX_SKIPPY_SCHEDULE, skippy_slurp());
    t.put(SFX_MARTIAN_GREETING, martian_greeting());
    t.put(SFX_MARTIAN_PANICS, martian_panics());
    t.put(SFX_SECURITY_ROBOT, security_robot());
}

}  // namespace datagen
