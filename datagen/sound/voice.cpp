/*
 * Builds voices by feeding a source signal through three parallel resonators and summing them. For
 * voiced sound, syllables are first spread into per-sample tracks, which then steer a running
 * glottal phase, the loudness and the resonators' tuning. Breath skips the tracks and sends noise
 * through fixed tunings.
 */
#include "datagen/sound/voice.h"

#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/sound/sound_tools.h"

namespace datagen {
namespace {

constexpr double TAU = 6.283185307179586;
constexpr double PI = 3.141592653589793;

// A formant resonator whose centre may move every sample.
class Formant {
public:
    explicit Formant(double width) : width_(width) {}
    // The last two outputs feed back, so call this once per sample, in order. A positive width
    // keeps r below 1, which makes the ringing die out. The centre is held to 0.45 of the sample
    // rate, short of the half where it would fold back.
    double step(double x, double hz) {
        const double r = std::exp(-PI * width_ / SAMPLE_RATE);
        const double b1 = 2.0 * r * std::cos(TAU * std::min(hz, 0.45 * SAMPLE_RATE) / SAMPLE_RATE);
        const double y = (1.0 - r) * x + b1 * y1_ - r * r * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double width_;
    double y1_ = 0.0, y2_ = 0.0;
};

// Rosenberg's glottal pulse, differentiated later: open 40 %, closing 16 %.
double glottal(double phase) {
    // The pieces meet at 1 for phase 0.4 and at 0 for 0.56, so the pulse has no steps: 0.2 gives
    // 0.5, 0.48 about 0.71.
    if (phase < 0.4) return 0.5 * (1.0 - std::cos(PI * phase / 0.4));
    if (phase < 0.56) return std::cos(0.5 * PI * (phase - 0.4) / 0.16);
    return 0.0;
}

struct Track {
    std::vector<double> pitch, loud, breath, f1, f2, f3;
};

Track track_of(const std::vector<Syllable>& syllables, const VoiceTraits& traits) {
    Track t;
    for (const Syllable& s : syllables) {
        const auto n = static_cast<std::size_t>(frames_for(s.seconds));
        // Rise and fall in samples: an attack of 0.015 s gives a fall of 0.02525 s. The floor of 1
        // prevents division by zero.
        const double a = std::max(1.0, traits.attack * SAMPLE_RATE), r = std::max(1.0, 0.35 * traits.attack * SAMPLE_RATE + 0.02 * SAMPLE_RATE);
        for (std::size_t i = 0; i < n; ++i) {
            const double u = static_cast<double>(i) / static_cast<double>(n);
            const double k = static_cast<double>(i), left = static_cast<double>(n - i);
            // Glides by equal ratios, as pitch is heard: 100 to 400 Hz passes 200 halfway. Both
            // ends must be above zero, even in a pause.
            t.pitch.push_back(s.pitch0 * std::pow(s.pitch1 / s.pitch0, u));
            t.loud.push_back(s.loudness * std::min({1.0, k / a, left / r}));
            t.breath.push_back(s.breath);
            t.f1.push_back((s.from.f1 + (s.to.f1 - s.from.f1) * u) * traits.size);
            t.f2.push_back((s.from.f2 + (s.to.f2 - s.from.f2) * u) * traits.size);
            t.f3.push_back((s.from.f3 + (s.to.f3 - s.from.f3) * u) * traits.size);
        }
    }
    // Smooth every track so syllables join instead of clicking: a jump in a
    // resonator's tuning while it rings is heard as a tick.
    auto smooth = [](std::vector<double>& v, double k) {
        if (v.empty()) return;
        double y = v.front();
        for (double& x : v) {
            y += k * (x - y);
            x = y;
        }
    };
    smooth(t.loud, 0.004);
    smooth(t.pitch, 0.01);
    smooth(t.f1, 0.006);
    smooth(t.f2, 0.006);
    smooth(t.f3, 0.006);
    return t;
}

}  // namespace

Wave voice(const std::vector<Syllable>& syllables, const VoiceTraits& traits, std::uint32_t seed) {
    const Track t = track_of(syllables, traits);
    Rng rng(seed);
    // The extra 0.05 s has no source signal and lets the resonators ring out. The track's last
    // sample is held there, so the syllables must yield at least one.
    Wave w(t.pitch.size() + static_cast<std::size_t>(frames_for(0.05)), 0.0);
    Formant a(90), b(110), c(160);
    double phase = 0.0, prev = 0.0, wobble = 0.0, rough = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const std::size_t k = std::min(i, t.pitch.size() - 1);
        const double loud = i < t.pitch.size() ? t.loud[i] : 0.0;
        const double time = static_cast<double>(i) / SAMPLE_RATE;
        // Slow random wobble and, for rough voices, fast random roughness.
        if (i % 220 == 0) wobble = (rng.unit() * 2.0 - 1.0) * traits.jitter;
        if (i % 40 == 0) rough = (rng.unit() * 2.0 - 1.0) * traits.rasp * 0.25;
        const double vib = traits.vibrato * std::sin(TAU * traits.vibrato_hz * time) * std::min(1.0, time / 0.15);
        const double hz = t.pitch[k] * (1.0 + wobble + vib + rough);
        // Summing phase, rather than multiplying pitch by time, keeps the wave unbroken while the
        // pitch moves.
        phase += hz / SAMPLE_RATE;
        if (phase >= 1.0) phase -= std::floor(phase);
        const double g = glottal(phase);
        const double voiced = (g - prev) * 6.0;  // the lips radiate the derivative
        prev = g;
        const double hiss = (rng.unit() * 2.0 - 1.0) * (t.breath[k] + traits.rasp * 0.5);
        const double src = (voiced * (1.0 - 0.5 * traits.rasp) + hiss) * loud;
        w[i] = a.step(src, t.f1[k]) + 0.6 * b.step(src, t.f2[k]) + 0.3 * c.step(src, t.f3[k]);
    }
    high_pass(w, 80);
    fade(w, 0.002, 0.03);
    normalise(w, 0.85);
    return w;
}

Wave breath(double seconds, Vowel v, double size, std::uint32_t seed) {
    const Wave n = noise(seconds, seed);
    Wave w = silence(seconds);
    // Wider than the resonators in voice, so the noise takes on the vowel's colour with less
    // ringing.
    Formant a(200), b(250), c(300);
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = a.step(n[i], v.f1 * size) + 0.8 * b.step(n[i], v.f2 * size) + 0.5 * c.step(n[i], v.f3 * size);
    high_pass(w, 300);
    normalise(w, 0.85);
    return w;
}

}  // namespace datagen
