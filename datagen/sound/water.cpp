// Water: the plunge in or out, the small splash of wading, and the muffled
// loop heard while swimming under water.
#include "datagen/core/draw.h"
#include "datagen/sound/sound_modules.h"
#include "datagen/sound/sound_tools.h"

namespace datagen {
namespace {

Wave bubble_cloud(double seconds, int count, double low_hz, double high_hz, std::uint32_t seed) {
    Wave w = silence(seconds);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double hz = low_hz + (high_hz - low_hz) * rng.unit();
        const double len = 0.01 + 0.04 * rng.unit();
        Wave b = tone(Shape::Sine, hz, hz * 1.6, len);
        adsr(b, 0.002, 0.004, 0.7, len * 0.6);
        mix(w, b, (seconds - len) * rng.unit(), 0.3 + 0.7 * rng.unit());
    }
    w.resize(static_cast<std::size_t>(frames_for(seconds)));
    return w;
}

// 89: a splash: the slap on the surface, spray, and bubbles rising after.
Wave splash() {
    Wave slap = noise_burst(0.08, 200, 6000, 0.02, 8901);
    Wave spray = noise(0.7, 8902);
    band_pass(spray, 2200, 0.8);
    shape_by(spray, curve({{0, 0}, {0.03, 1}, {0.15, 0.6}, {0.7, 0}}, 0.7));
    Wave plunge = tone(Shape::Sine, 260, 90, 0.25);
    decay_exp(plunge, 0.07);
    Wave w = slap;
    mix(w, spray, 0.005, 0.7);
    mix(w, plunge, 0, 0.6);
    mix(w, bubble_cloud(0.6, 30, 400, 1400, 8903), 0.08, 0.4);
    fade(w, 0.001, 0.15);
    normalise(w, 0.85);
    return w;
}

// 91: a small splash: wading, a light slosh.
Wave small_splash() {
    Wave w = noise(0.3, 9101);
    band_pass(w, 1800, 1.0);
    shape_by(w, curve({{0, 0}, {0.02, 1}, {0.08, 0.5}, {0.3, 0}}, 0.3));
    mix(w, bubble_cloud(0.25, 8, 600, 1600, 9102), 0.03, 0.5);
    fade(w, 0.001, 0.05);
    normalise(w, 0.75);
    return w;
}

// 90: under water: a muffled rumble with bubbles drifting up, looped.
Wave underwater() {
    constexpr double SECONDS = 3.0, OVERLAP = 0.5;
    Wave w = stepped_noise(SECONDS + OVERLAP, 4, 9001);
    low_pass(w, 300);
    low_pass(w, 300);
    gain(w, 3.0);
    Wave swell = tone(Shape::Sine, 0.6667, 0.6667, SECONDS + OVERLAP);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] *= 0.75 + 0.25 * swell[i];
    Wave bubbles = bubble_cloud(SECONDS + OVERLAP, 40, 250, 900, 9002);
    low_pass(bubbles, 1500);
    mix(w, bubbles, 0, 0.5);
    Wave drone = tone(Shape::Sine, 55, 55, SECONDS + OVERLAP);
    mix(w, drone, 0, 0.15);
    crossfade_loop(w, SECONDS, OVERLAP);
    normalise(w, 0.7);
    return w;
}

}  // namespace

void add_water_sounds(SfxTable& t) {
    t.put(SFX_SPLASH, splash());
    t.put(SFX_WATER_LOOP, underwater());
    t.put(SFX_SMALL_SPLASH, small_splash());
}

}  // namespace datagen
