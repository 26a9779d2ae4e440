#include "datagen/sound/level_sounds.h"

#include "datagen/sound/synth.h"

namespace datagen {
namespace {

StoredSample stored(Wave w, std::uint32_t seed) {
    normalise(w, 0.5);
    return {to_pcm8(w, seed), SAMPLE_RATE};
}

StoredSample hum(double hz, double seconds, std::uint32_t seed) {
    Wave w = tone(Shape::Sine, hz, hz, seconds);
    fade(w, 0.05, 0.05);
    return stored(std::move(w), seed);
}

}  // namespace

// Short tones until the real level sounds arrive.
LevelSoundSet level_sound_set(int level_index) {
    const double base = 110.0 + 10.0 * level_index;
    const auto seed = static_cast<std::uint32_t>(level_index + 1);
    return {hum(base * 4, 0.3, seed), hum(base, 1.0, seed), hum(base * 2, 1.0, seed), hum(base * 3, 1.0, seed),
            stored(silence(0.1), seed)};
}

LevelSoundSet user_tile_set_sound_set(int tile_set) { return level_sound_set(18 + tile_set); }

StoredSample prologue_ambience() { return hum(90.0, 1.0, 99); }

}  // namespace datagen
