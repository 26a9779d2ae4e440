/*
 * Makes and treats waves sample by sample. curve gives one value per sample, which osc can follow
 * as frequency and shape_by as loudness; struck and noise_burst build whole sounds from a seed.
 * Filters start from rest and a cut can leave a jump, so loops get special care: crossfade_loop
 * blends the surplus after the end into the start, and half_rate_loop filters two rounds and keeps
 * the second.
 */
#include "datagen/sound/sound_tools.h"

#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"

namespace datagen {
namespace {

constexpr double TAU = 6.283185307179586;
constexpr double PI = 3.141592653589793;

}  // namespace

void crossfade_loop(Wave& w, double length, double overlap) {
    const auto n = static_cast<std::size_t>(frames_for(length));
    const auto x = static_cast<std::size_t>(frames_for(overlap));
    if (w.size() < n + x) w.resize(n + x, 0.0);
    for (std::size_t i = 0; i < x; ++i) {
        const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(x);
        // w[n + i] carries straight on from the last kept sample, so the loop opens as that
        // continuation and turns into its own start. The squares of the sine and cosine sum to 1,
        // which holds the power of unrelated material steady.
        w[i] = w[i] * std::sin(0.5 * PI * t) + w[n + i] * std::cos(0.5 * PI * t);
    }
    w.resize(n);
}

Wave half_rate(const Wave& w) {
    Wave f = w;
    // Two poles are enough: the music above 4 kHz is quiet already.
    low_pass(f, 4200);
    low_pass(f, 4800);
    Wave out(f.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.5 * (f[2 * i] + f[2 * i + 1]);
    return out;
}

Wave half_rate_loop(const Wave& loop) {
    Wave twice = loop;
    twice.insert(twice.end(), loop.begin(), loop.end());
    const Wave half = half_rate(twice);
    // The first round only settles the filters. For a loop of 1000 samples, `half` has 1000 and
    // the last 500 are kept.
    return Wave(half.begin() + static_cast<long>(half.size() / 2), half.end());
}

std::vector<double> curve(const std::vector<std::pair<double, double>>& points, double seconds) {
    std::vector<double> out(static_cast<std::size_t>(frames_for(seconds)), points.empty() ? 0.0 : points.front().second);
    if (points.empty()) return out;
    // k only moves forward, so the points must be in rising time. Of two points at the same time
    // the later one takes over, which makes a step.
    std::size_t k = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        while (k + 1 < points.size() && points[k + 1].first <= t) ++k;
        if (k + 1 >= points.size() || t <= points[k].first) {
            out[i] = t <= points.front().first ? points.front().second : points[k].second;
            continue;
        }
        const auto& [t0, v0] = points[k];
        const auto& [t1, v1] = points[k + 1];
        out[i] = v0 + (v1 - v0) * (t - t0) / std::max(1e-9, t1 - t0);
    }
    return out;
}

Wave osc(Shape shape, const std::vector<double>& hz, double duty) {
    Wave w(hz.size());
    double phase = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        switch (shape) {
            case Shape::Sine: w[i] = std::sin(TAU * phase); break;
            case Shape::Square: w[i] = phase < duty ? 1.0 : -1.0; break;
            case Shape::Saw: w[i] = 2.0 * phase - 1.0; break;
            case Shape::Triangle: w[i] = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
        }
        // Summing the phase keeps the wave continuous while hz changes; multiplying hz by the time
        // would make it jump. The floor keeps the phase in 0..1, as the shapes expect.
        phase += hz[i] / SAMPLE_RATE;
        phase -= std::floor(phase);
    }
    return w;
}

void shape_by(Wave& w, const std::vector<double>& envelope) {
    for (std::size_t i = 0; i < w.size(); ++i) w[i] *= i < envelope.size() ? envelope[i] : 0.0;
}

void ring(Wave& w, double hz) {
    for (std::size_t i = 0; i < w.size(); ++i) w[i] *= std::sin(TAU * hz * static_cast<double>(i) / SAMPLE_RATE);
}

void resonate(Wave& w, double hz, double width) {
    // r sets how much of the ringing survives each sample: a wider band gives a smaller r and a
    // shorter ring. It must stay below 1 for the ringing to die out, so width has to be above
    // zero.
    const double r = std::exp(-PI * width / SAMPLE_RATE);
    const double b1 = 2.0 * r * std::cos(TAU * hz / SAMPLE_RATE), b2 = -r * r;
    const double a0 = (1.0 - r * r) * 0.5;
    double y1 = 0.0, y2 = 0.0, x2 = 0.0, x1 = 0.0;
    for (double& s : w) {
        const double y = a0 * (s - x2) + b1 * y1 + b2 * y2;
        x2 = x1;
        x1 = s;
        y2 = y1;
        y1 = y;
        s = y;
    }
}

Wave struck(const std::vector<Mode>& modes, double seconds, std::uint32_t seed) {
    Wave out = silence(seconds);
    Rng rng(seed);
    for (const Mode& m : modes) {
        // Each mode starts at a random phase so the strike is not a pure click.
        const double phase = rng.unit();
        const double k = std::exp(-1.0 / (m.ring_seconds * SAMPLE_RATE));
        double e = m.level;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += e * std::sin(TAU * (m.hz * static_cast<double>(i) / SAMPLE_RATE + phase));
            e *= k;
        }
    }
    // A random phase can start away from zero; the short fade-in smooths that step, and the
    // fade-out closes modes still ringing at the cut.
    fade(out, 0.0008, 0.01);
    return out;
}

Wave noise_burst(double seconds, double low_hz, double high_hz, double time_constant, std::uint32_t seed) {
    Wave w = noise(seconds, seed);
    if (high_hz > 0) {
        low_pass(w, high_hz);
        low_pass(w, high_hz);
    }
    if (low_hz > 0) high_pass(w, low_hz);
    decay_exp(w, time_constant);
    // The closing fade takes at most 30% of the sound: a burst of 0.05 seconds gets 0.015 instead
    // of 0.02.
    fade(w, 0.0005, std::min(0.02, seconds * 0.3));
    return w;
}

double peak_of(const Wave& w) {
    double m = 0.0;
    for (double s : w) m = std::max(m, std::fabs(s));
    return m;
}

void reverse(Wave& w) { std::reverse(w.begin(), w.end()); }

}  // namespace datagen
