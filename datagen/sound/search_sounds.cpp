// Searching a downed body: hands rummaging through clothes, then what each
// kind of body carries: dog tags, coins, handcuffs, keys, martian slime,
// papers and pens, ammunition clips. The soldier's, with an effort grunt,
// also serves as a hero's voice in two-player play.
#include "datagen/core/draw.h"
#include "datagen/sound/sound_modules.h"
#include "datagen/sound/sound_tools.h"
#include "datagen/sound/voice.h"

namespace datagen {
namespace {

// Cloth rustling: bursts of soft, band-limited noise.
Wave rustle(double seconds, std::uint32_t seed) {
    Wave w = silence(seconds);
    Rng rng(seed);
    for (double at = 0.0; at < seconds - 0.12; at += 0.07 + 0.08 * rng.unit()) {
        Wave r = noise(0.1, seed + static_cast<std::uint32_t>(at * 1000));
        band_pass(r, 2500 + 2500 * rng.unit(), 1.2);
        adsr(r, 0.02, 0.02, 0.7, 0.05);
        mix(w, r, at, 0.5 + 0.5 * rng.unit());
    }
    return w;
}

// Small metal things jingling: bright struck modes at random times.
Wave jingle(double seconds, int count, double base_hz, std::uint32_t seed) {
    Wave w = silence(seconds);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double hz = base_hz * (1.0 + 0.6 * rng.unit());
        Wave j = struck({{hz, 1.0, 0.08}, {hz * 2.76, 0.5, 0.05}, {hz * 5.4, 0.3, 0.03}}, 0.25, seed + 10 + static_cast<std::uint32_t>(i));
        mix(w, j, (seconds - 0.25) * rng.unit(), 0.3 + 0.4 * rng.unit());
    }
    return w;
}

Wave finished(Wave w) {
    w.resize(static_cast<std::size_t>(frames_for(0.8)));
    fade(w, 0.005, 0.1);
    normalise(w, 0.85);
    return w;
}

Wave search(std::uint32_t seed, const Wave& find, double find_at, double find_gain) {
    Wave w = rustle(0.8, seed);
    mix(w, find, find_at, find_gain);
    return finished(w);
}

// 13: a cadet: the rattle of dog tags on their chain.
Wave search_cadet() { return search(1301, jingle(0.4, 6, 2600, 1302), 0.3, 0.9); }
// 14: a civilian: a few coins.
Wave search_civilian() { return search(1401, jingle(0.4, 4, 3300, 1402), 0.35, 0.8); }
// 15: police: handcuffs clinking, heavier.
Wave search_police() { return search(1501, jingle(0.45, 5, 1500, 1502), 0.25, 1.0); }
// 16: a custodian without the pass: a ring of keys.
Wave search_custodian() { return search(1601, jingle(0.5, 10, 2100, 1602), 0.2, 0.9); }
// 17: a martian: a slimy squish in place of pockets.
Wave search_martian() {
    Wave slime = noise(0.4, 1702);
    band_pass(slime, 700, 6);
    low_pass(slime, 1500);
    adsr(slime, 0.03, 0.1, 0.6, 0.2);
    Wave w = rustle(0.8, 1701);
    gain(w, 0.4);
    mix(w, slime, 0.15, 1.2);
    mix(w, tone(Shape::Sine, 300, 900, 0.05), 0.5, 0.3);
    return finished(w);
}
// 18: a scientist: papers crinkling and pens clicking.
Wave search_scientist() {
    Wave paper = stepped_noise(0.5, 2, 1802);
    high_pass(paper, 3000);
    Rng rng(1803);
    for (std::size_t i = 0; i < paper.size(); i += 300)
        if (rng.unit() < 0.5)
            for (std::size_t k = i; k < std::min(paper.size(), i + 300); ++k) paper[k] *= 0.2;
    adsr(paper, 0.02, 0.1, 0.8, 0.15);
    Wave click = struck({{3800, 1.0, 0.01}, {6100, 0.5, 0.006}}, 0.04, 1804);
    Wave w = search(1801, paper, 0.1, 0.7);
    mix(w, click, 0.6, 0.5);
    mix(w, click, 0.68, 0.4);
    return finished(w);
}
// 19: a soldier: ammunition clips clacking, and a small effort grunt.
Wave search_soldier() {
    Wave clips = struck({{1250, 1.0, 0.04}, {2900, 0.5, 0.03}}, 0.15, 1902);
    Wave w = rustle(0.8, 1901);
    mix(w, clips, 0.3, 0.7);
    mix(w, clips, 0.45, 0.6);
    const Wave grunt = voice({{0.05, 120, 135, vowel::UH, vowel::UH, 0.7, 0.3}, {0.14, 135, 105, vowel::UH, vowel::MM, 0.9, 0.2}}, {1.0, 0.01, 0.15},
                             1903);
    mix(w, grunt, 0.05, 0.5);
    return finished(w);
}

}  // namespace

void add_search_sounds(SfxTable& t) {
    t.put(SFX_SEARCH_CADET, search_cadet());
    t.put(SFX_SEARCH_CIVILIAN, search_civilian());
    t.put(SFX_SEARCH_POLICE, search_police());
    t.put(SFX_SEARCH_CUSTODIAN, search_custodian());
    t.put(SFX_SEARCH_MARTIAN, search_martian());
    t.put(SFX_SEARCH_SCIENTIST, search_scientist());
    t.put(SFX_SEARCH_SOLDIER, search_soldier());
}

}  // namespace datagen
