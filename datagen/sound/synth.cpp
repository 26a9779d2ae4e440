/*
 * Generates, shapes, mixes and converts waves at SAMPLE_RATE. Generators return a new wave sized
 * by frames_for, envelopes and filters rewrite it in place, and mix adds it into another. sequence
 * does this for a list of notes, calling the instrument for each and letting late tails lengthen
 * the result, which fold_loop can then wrap. Levels may pass 1 along the way, since clipping waits
 * for the to_pcm functions. No state outlives a call: random values come from the caller's seed.
 */
#include "datagen/sound/synth.h"

#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"

namespace datagen {
namespace {

constexpr double TAU = 6.283185307179586;

double wrap01(double p) { return p - std::floor(p); }

double oscillate(Shape shape, double phase, double duty) {
    switch (shape) {
        case Shape::Sine: return std::sin(TAU * phase);
        case Shape::Square: return phase < duty ? 1.0 : -1.0;
        case Shape::Saw: return 2.0 * phase - 1.0;
        case Shape::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    }
    return 0.0;
}

}  // namespace

// At least one sample, even for zero or negative seconds, so a length used as a divisor is not
// zero. Half a second is 11025 samples.
int frames_for(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds * SAMPLE_RATE))); }

Wave silence(double seconds) { return Wave(static_cast<std::size_t>(frames_for(seconds)), 0.0); }

Wave tone(Shape shape, double f0, double f1, double seconds, double duty) {
    Wave w = silence(seconds);
    // The glide covers equal musical intervals in equal times: from 440 to 880 Hz the middle is
    // about 622 Hz. It works by the ratio of the two, so a glide needs both above zero.
    const double n = static_cast<double>(w.size());
    double phase = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        // A steady tone skips the glide (pow(1, x) is exactly 1: the same samples).
        const double f = f0 == f1 ? f0 : f0 * std::pow(f1 / f0, static_cast<double>(i) / n);
        w[i] = (oscillate(shape, phase, duty));
        phase = wrap01(phase + f / SAMPLE_RATE);
    }
    return w;
}

Wave noise(double seconds, std::uint32_t seed) { return stepped_noise(seconds, 1, seed); }

Wave stepped_noise(double seconds, int hold, std::uint32_t seed) {
    Rng rng(seed);
    Wave w = silence(seconds);
    double v = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (i % static_cast<std::size_t>(std::max(1, hold)) == 0) v = (rng.unit() * 2.0 - 1.0);
        w[i] = v;
    }
    return w;
}

void adsr(Wave& w, double attack, double decay, double sustain_level, double release) {
    const double n = static_cast<double>(w.size());
    // The release counts back from the end of the wave and multiplies whichever stage is running,
    // so it adds no length. A stage of zero length is not entered, which avoids a division by
    // zero.
    const double a = attack * SAMPLE_RATE, d = decay * SAMPLE_RATE, r = release * SAMPLE_RATE;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i);
        double e = sustain_level;
        if (t < a) e = t / a;
        else if (t < a + d) e = 1.0 - (1.0 - sustain_level) * (t - a) / d;
        if (t > n - r) e *= std::max(0.0, (n - t) / r);
        w[i] = (w[i] * e);
    }
}

void decay_exp(Wave& w, double time_constant) {
    const double k = std::exp(-1.0 / (time_constant * SAMPLE_RATE));
    double e = 1.0;
    for (double& s : w) {
        s = (s * e);
        e *= k;
    }
}

void fade(Wave& w, double in_seconds, double out_seconds) {
    const double n = static_cast<double>(w.size());
    const double a = std::max(1.0, in_seconds * SAMPLE_RATE), r = std::max(1.0, out_seconds * SAMPLE_RATE);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i);
        // The smallest ramp wins, so overlapping fades in a short wave meet below full level. The
        // first and last samples become 0 even when both fade times are 0.
        const double e = std::min({1.0, t / a, (n - 1.0 - t) / r});
        w[i] = (w[i] * std::max(0.0, e));
    }
}

void low_pass(Wave& w, double cutoff_hz) {
    const double a = 1.0 - std::exp(-TAU * cutoff_hz / SAMPLE_RATE);
    double y = 0.0;
    for (double& s : w) {
        y += a * (s - y);
        s = (y);
    }
}

void high_pass(Wave& w, double cutoff_hz) {
    const double a = 1.0 - std::exp(-TAU * cutoff_hz / SAMPLE_RATE);
    double low = 0.0;
    for (double& s : w) {
        low += a * (s - low);
        s = (s - low);
    }
}

void band_pass(Wave& w, double centre_hz, double q) {
    const double f = 2.0 * std::sin(TAU * 0.5 * centre_hz / SAMPLE_RATE);
    const double damp = 1.0 / q;
    double low = 0.0, band = 0.0;
    for (double& s : w) {
        // The order matters: band is updated first, and low then takes the new value. A higher q
        // lowers damp and narrows the band; q must not be zero.
        const double high = s - low - damp * band;
        band += f * high;
        low += f * band;
        s = (band);
    }
}

void gain(Wave& w, double g) {
    for (double& s : w) s = (s * g);
}

void normalise(Wave& w, double peak) {
    double m = 0.0;
    for (double s : w) m = std::max(m, std::fabs(s));
    if (m > 0.0) gain(w, peak / m);
}

void mix(Wave& dst, const Wave& src, double at, double g) {
    const auto start = static_cast<std::size_t>(std::max(0L, std::lround(at * SAMPLE_RATE)));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] = (dst[start + i] + src[i] * g);
}

void echo(Wave& w, double delay_seconds, double feedback, int repeats) {
    const auto d = static_cast<std::size_t>(frames_for(delay_seconds));
    // Each repeat is a scaled copy of the dry sound, so echoes do not feed on each other: a
    // feedback of 0.5 gives levels 0.5, 0.25, 0.125.
    const Wave dry = w;
    double g = 1.0;
    for (int r = 1; r <= repeats; ++r) {
        g *= feedback;
        const std::size_t off = d * static_cast<std::size_t>(r);
        if (w.size() < off + dry.size()) w.resize(off + dry.size(), 0.0);
        for (std::size_t i = 0; i < dry.size(); ++i) w[off + i] = (w[off + i] + dry[i] * g);
    }
}

void drive(Wave& w, double amount) {
    // Dividing by tanh(amount) brings an input of 1 back to exactly 1; amount must not be zero.
    for (double& s : w) s = (std::tanh(s * amount) / std::tanh(amount));
}

void fold_loop(Wave& w, double length) {
    const auto n = static_cast<std::size_t>(frames_for(length));
    if (w.size() < n) w.resize(n, 0.0);
    // The remainder handles tails longer than the loop itself: with n = 4, sample 9 is added to
    // sample 1. Targets lie below n, so no sample still to be read is changed.
    for (std::size_t i = n; i < w.size(); ++i) w[i % n] += w[i];
    w.resize(n);
}

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Wave sequence(const std::vector<Note>& notes, double bpm, const Instrument& instrument, double total_beats) {
    const double beat = 60.0 / bpm;
    Wave out = silence(total_beats * beat);
    for (const Note& n : notes) mix(out, instrument(midi_hz(n.midi), n.beats * beat, n.velocity), n.beat * beat);
    return out;
}

std::vector<std::uint8_t> to_pcm8(const Wave& w, std::uint32_t seed) {
    Rng rng(seed);
    std::vector<std::uint8_t> out(w.size());
    // Under 1/512 a sample is less than a quarter of an 8-bit step, so without dither it rounds to
    // 128.
    for (std::size_t i = 0; i < w.size(); ++i) {
        // No dither on true silence, so gaps stay clean.
        const double tpdf = std::fabs(w[i]) < 1.0 / 512 ? 0.0 : (rng.unit() - rng.unit()) * 0.5;
        const double v = 128.0 + std::clamp(w[i], -1.0, 1.0) * 127.0 + tpdf;
        // Full scale plus dither can reach 128 + 127 + 0.5 and round to 256, which would wrap to 0
        // without this clamp.
        out[i] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
    return out;
}

// Scaling by 32767 treats both signs alike: -1 becomes -32767, and -32768 does not occur.
std::vector<std::int16_t> to_pcm16(const Wave& w) {
    std::vector<std::int16_t> out(w.size());
    for (std::size_t i = 0; i < w.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(w[i], -1.0, 1.0) * 32767.0));
    return out;
}

}  // namespace datagen
