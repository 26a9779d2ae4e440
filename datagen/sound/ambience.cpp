/*
 * Synthesises stage ambience in two forms: loops built up layer by layer in a Bed, and one-shot
 * accents returned as separate waves. Noise layers are rendered half a second too long, and the
 * surplus goes into a crossfade that hides the seam. Tonal layers need no crossfade because their
 * frequencies fit whole cycles into the loop. Short sounds are added with wrapping indices, so
 * they may cross the seam. Layers accumulate in one buffer whose length must stay fixed, and
 * done() scales a copy of the sum. The random parts are driven by the caller's seed.
 */
#include "datagen/sound/ambience.h"

#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/sound/instruments.h"
#include "datagen/sound/sound_tools.h"

namespace datagen::ambience {
namespace {

constexpr double TAU = 6.283185307179586;
// Seconds of extra material that each crossfaded layer must render beyond the loop length.
constexpr double OVERLAP = 0.5;

// A slow swell of `count` whole cycles over `seconds`, between lo and 1.
std::vector<double> swell(double seconds_total, double loop_seconds, int count, double lo) {
    std::vector<double> e(static_cast<std::size_t>(frames_for(seconds_total)));
    for (std::size_t i = 0; i < e.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Starts at lo and reaches 1 half a cycle later: with an 8 s loop, count 2 and lo 0.35, it
        // is 0.35 at 0 s, 1 at 2 s and 0.35 again at 4 s. The period divides the loop, not the
        // longer buffer, so the overlap tail has the same gain as the loop's start. A count of 0
        // would leave it flat at lo.
        e[i] = lo + (1.0 - lo) * (0.5 - 0.5 * std::cos(TAU * count * t / loop_seconds));
    }
    return e;
}

}  // namespace

Bed::Bed(double seconds) : seconds_(seconds), w_(silence(seconds)) {}

// Expects w to last seconds_ + OVERLAP. The final resize holds the bed at exactly one loop, the
// length event() wraps by.
void Bed::add_looped(Wave w, double level) {
    crossfade_loop(w, seconds_, OVERLAP);
    mix(w_, w, 0, level);
    w_.resize(static_cast<std::size_t>(frames_for(seconds_)));
}

Bed& Bed::wind(double centre_hz, double q, double level, int gusts, std::uint32_t seed) {
    Wave n = noise(seconds_ + OVERLAP, seed);
    band_pass(n, centre_hz, q);
    Wave low = noise(seconds_ + OVERLAP, seed + 1);
    low_pass(low, centre_hz * 0.4);
    mix(n, low, 0, 1.5);
    shape_by(n, swell(seconds_ + OVERLAP, seconds_, std::max(1, gusts), 0.35));
    // Normalising before the mix makes level mean the same for each layer, whatever the filters
    // and the swell took away.
    normalise(n, 1.0);
    add_looped(std::move(n), level);
    return *this;
}

Bed& Bed::rain(double level, std::uint32_t seed) {
    Wave hiss = noise(seconds_ + OVERLAP, seed);
    high_pass(hiss, 3000);
    low_pass(hiss, 9000);
    Wave patter = stepped_noise(seconds_ + OVERLAP, 2, seed + 1);
    band_pass(patter, 1200, 0.8);
    mix(hiss, patter, 0, 0.6);
    normalise(hiss, 1.0);
    add_looped(std::move(hiss), level);
    // Heavier single drops.
    return drips(static_cast<int>(seconds_ * 10), 2500, 5000, level * 0.25, seed + 2);
}

Bed& Bed::surf(double level, int waves, std::uint32_t seed) {
    Wave n = noise(seconds_ + OVERLAP, seed);
    low_pass(n, 700);
    Wave hiss = noise(seconds_ + OVERLAP, seed + 1);
    band_pass(hiss, 2500, 0.7);
    std::vector<double> e = swell(seconds_ + OVERLAP, seconds_, std::max(1, waves), 0.15);
    Wave wash = hiss;
    std::vector<double> late = e;
    // Cubing keeps the hiss near the crest of each wave: a gain of 0.5 falls to 0.125, while 1
    // stays 1. The low noise keeps the plain swell.
    for (std::size_t i = 0; i < late.size(); ++i) late[i] = e[i] * e[i] * e[i];
    shape_by(wash, late);
    shape_by(n, e);
    mix(n, wash, 0, 0.6);
    normalise(n, 1.0);
    add_looped(std::move(n), level);
    return *this;
}

Bed& Bed::torrent(double level, std::uint32_t seed) {
    Wave n = noise(seconds_ + OVERLAP, seed);
    low_pass(n, 2500);
    Wave low = stepped_noise(seconds_ + OVERLAP, 6, seed + 1);
    low_pass(low, 250);
    mix(n, low, 0, 2.0);
    normalise(n, 1.0);
    add_looped(std::move(n), level);
    return *this;
}

// Mixed without a crossfade, since the fundamental and its multiples all complete whole cycles:
// 50.3 Hz in a 4 s loop is 201.2 cycles, rounded to 201, or 50.25 Hz. If hz * seconds_ is below
// 0.5, the frequency rounds to 0 and the layer is silent.
Bed& Bed::hum(double hz, double level) {
    // Whole cycles: round the frequency to the loop.
    const double f = std::round(hz * seconds_) / seconds_;
    Wave w = silence(seconds_);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        w[i] = std::sin(TAU * f * t) + 0.5 * std::sin(TAU * 2 * f * t) + 0.25 * std::sin(TAU * 3 * f * t) +
               0.12 * std::sin(TAU * 5 * f * t);
    }
    normalise(w, 1.0);
    mix(w_, w, 0, level);
    return *this;
}

Bed& Bed::rumble(double cutoff_hz, double level, std::uint32_t seed) {
    Wave n = stepped_noise(seconds_ + OVERLAP, 4, seed);
    low_pass(n, cutoff_hz);
    // The second pass steepens the roll-off above the cutoff.
    low_pass(n, cutoff_hz);
    shape_by(n, swell(seconds_ + OVERLAP, seconds_, 2, 0.6));
    normalise(n, 1.0);
    add_looped(std::move(n), level);
    return *this;
}

Bed& Bed::drone(double hz, double level) {
    // Partials a little apart beat slowly against each other; each is
    // rounded to whole cycles of the loop.
    const auto whole = [this](double f) { return std::round(f * seconds_) / seconds_; };
    // One extra cycle per loop, so offsets in multiples of it keep the partials seamless. For 55
    // Hz over 10 s the partials are 55, 55.1, 82.7 and 109.9 Hz, and the first two drift through
    // one full beat per loop.
    const double beat = 1.0 / seconds_;
    const double partials[][2] = {{whole(hz), 1.0}, {whole(hz) + beat, 1.0}, {whole(1.5 * hz) + 2 * beat, 0.6}, {whole(2.0 * hz) - beat, 0.3}};
    Wave w = silence(seconds_);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        for (const auto& p : partials) w[i] += p[1] * std::sin(TAU * p[0] * t);
    }
    normalise(w, 1.0);
    mix(w_, w, 0, level);
    return *this;
}

Bed& Bed::crickets(double hz, double level, std::uint32_t seed) {
    Rng rng(seed);
    for (double at = 0.0; at < seconds_; at += 0.35 + 0.5 * rng.unit()) {
        Wave trill = silence(0.25);
        const double f = hz * (0.95 + 0.1 * rng.unit());
        // Six 18 ms chirps start 35 ms apart, so the last ends at 0.193 s, inside the 0.25 s
        // trill.
        for (int k = 0; k < 6; ++k) {
            Wave c = tone(Shape::Sine, f, f, 0.018);
            fade(c, 0.003, 0.006);
            mix(trill, c, k * 0.035);
        }
        event(trill, at, level * (0.5 + 0.5 * rng.unit()));
    }
    return *this;
}

// Adds w frame by frame, with both the start and each index taken modulo the loop. In a 4 s loop
// of 88200 frames, a sound at 3.9 s starts at frame 85995, and its frame 2205 lands on frame 0.
// The time must not be negative, because it becomes unsigned before the modulo, and the bed must
// hold at least one frame.
Bed& Bed::event(const Wave& w, double at, double level) {
    const std::size_t n = w_.size();
    const auto start = static_cast<std::size_t>(std::lround(at * SAMPLE_RATE)) % n;
    for (std::size_t i = 0; i < w.size(); ++i) w_[(start + i) % n] += w[i] * level;
    return *this;
}

Bed& Bed::drips(int count, double low_hz, double high_hz, double level, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double hz = low_hz + (high_hz - low_hz) * rng.unit();
        // The pitch glides up through hz, from 0.7 to 1.3 times it, within 40 ms.
        Wave d = tone(Shape::Sine, hz * 0.7, hz * 1.3, 0.04);
        decay_exp(d, 0.012);
        fade(d, 0.001, 0.01);
        event(d, seconds_ * rng.unit(), level * (0.4 + 0.6 * rng.unit()));
    }
    return *this;
}

Bed& Bed::beeps(int count, double level, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Pitches lie on a 200 Hz grid, so a draw of 3 gives 1400 Hz.
        const double hz = 800.0 + 200.0 * rng.range(0, 8);
        Wave b = tone(Shape::Sine, hz, hz, 0.06 + 0.06 * rng.unit());
        fade(b, 0.004, 0.01);
        event(b, seconds_ * rng.unit(), level);
    }
    return *this;
}

Bed& Bed::bubbles(int count, double level, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double hz = 300 + 600 * rng.unit();
        const double len = 0.02 + 0.03 * rng.unit();
        Wave b = tone(Shape::Sine, hz, hz * 1.7, len);
        // The release scales with the bubble's random length, so the shortest ones still get a
        // proportionate envelope.
        adsr(b, 0.002, 0.005, 0.7, len * 0.5);
        event(b, seconds_ * rng.unit(), level * (0.4 + 0.6 * rng.unit()));
    }
    return *this;
}

Wave Bed::done(double peak) const {
    // Working on a copy leaves the bed unscaled, so more layers can be added or another peak asked
    // for afterwards.
    Wave w = w_;
    normalise(w, peak);
    return w;
}

// --- one-shot accents ---

Wave thunder(std::uint32_t seed) {
    Wave crack = noise_burst(0.3, 300, 5000, 0.08, seed);
    Wave roll = stepped_noise(2.5, 6, seed + 1);
    low_pass(roll, 300);
    low_pass(roll, 250);
    shape_by(roll, curve({{0, 0}, {0.1, 1}, {0.6, 0.7}, {1.2, 0.9}, {2.5, 0}}, 2.5));
    // The crack joins after the roll is shaped, because the roll's envelope starts at 0 and would
    // swallow the attack.
    mix(roll, crack, 0, 0.5);
    fade(roll, 0.002, 0.3);
    normalise(roll, 0.8);
    return roll;
}

Wave bird_call(double hz, int notes, std::uint32_t seed) {
    // Starts empty and is lengthened by mix() as notes arrive. Notes of 80 ms every 110 ms leave
    // 30 ms gaps.
    Wave w;
    Rng rng(seed);
    for (int i = 0; i < notes; ++i) {
        const double f = hz * (0.9 + 0.3 * rng.unit());
        Wave n = tone(Shape::Sine, f, f * (rng.unit() < 0.5 ? 1.3 : 0.75), 0.08);
        adsr(n, 0.005, 0.02, 0.7, 0.03);
        mix(w, n, i * 0.11);
    }
    fade(w, 0.002, 0.02);
    normalise(w, 0.7);
    return w;
}

Wave gull(std::uint32_t seed) {
    Wave w;
    for (int i = 0; i < 3; ++i) {
        const auto f = curve({{0, 1300}, {0.08, 1900}, {0.25, 1100}}, 0.25);
        Wave c = osc(Shape::Saw, f);
        band_pass(c, 2000, 3);
        adsr(c, 0.01, 0.05, 0.7, 0.1);
        mix(w, c, i * 0.3, 1.0 - 0.2 * i);
    }
    // The last cry ends at 0.85 s, so 0.9 s of breath noise covers all three.
    Wave n = noise(0.9, seed);
    band_pass(n, 2500, 4);
    mix(w, n, 0, 0.05);
    fade(w, 0.002, 0.05);
    normalise(w, 0.7);
    return w;
}

Wave owl() {
    Wave w;
    const double at[] = {0.0, 0.45, 0.65};
    const double len[] = {0.35, 0.15, 0.45};
    for (int i = 0; i < 3; ++i) {
        Wave h = tone(Shape::Sine, 390, 360, len[i]);
        mix(h, tone(Shape::Sine, 780, 720, len[i]), 0, 0.1);
        adsr(h, 0.05, 0.05, 0.8, 0.1);
        mix(w, h, at[i]);
    }
    normalise(w, 0.7);
    return w;
}

Wave siren() {
    const auto f = curve({{0, 700}, {0.6, 1100}, {1.2, 700}, {1.8, 1100}, {2.4, 700}}, 2.4);
    Wave w = osc(Shape::Triangle, f);
    band_pass(w, 1000, 1.2);
    echo(w, 0.09, 0.3, 2);
    // Runs past the 2.4 s pitch curve to take in the echoes, whose two 0.09 s delays reach 2.58 s.
    shape_by(w, curve({{0, 0}, {0.3, 1}, {2.0, 1}, {2.6, 0}}, 2.6));
    normalise(w, 0.6);
    return w;
}

Wave car_pass(std::uint32_t seed) {
    Wave w = noise(1.6, seed);
    band_pass(w, 600, 1.0);
    low_pass(w, 2000);
    Wave engine = tone(Shape::Saw, 120, 85, 1.6);
    low_pass(engine, 600);
    mix(w, engine, 0, 0.4);
    shape_by(w, curve({{0, 0}, {0.7, 1}, {0.85, 1}, {1.6, 0}}, 1.6));
    normalise(w, 0.7);
    return w;
}

Wave ship_horn() {
    Wave w = tone(Shape::Saw, 98, 98, 1.8);
    // 147.9 Hz is slightly sharp of a true fifth above 98 Hz (147), so the shared harmonics at 294
    // and 295.8 Hz beat slowly.
    mix(w, tone(Shape::Saw, 98.6 * 1.5, 98.6 * 1.5, 1.8), 0, 0.6);
    low_pass(w, 800);
    adsr(w, 0.15, 0.1, 0.9, 0.5);
    echo(w, 0.3, 0.3, 2);
    normalise(w, 0.7);
    return w;
}

Wave sonar_ping() {
    Wave w = tone(Shape::Sine, 1480, 1460, 1.2);
    // Decaying before the echo keeps the repeats audible; the other way round, the decay would
    // damp them too.
    decay_exp(w, 0.25);
    echo(w, 0.35, 0.4, 3);
    fade(w, 0.003, 0.3);
    normalise(w, 0.6);
    return w;
}

Wave metal_groan(std::uint32_t seed) {
    const auto f = curve({{0, 70}, {0.6, 95}, {1.4, 60}}, 1.4);
    Wave w = osc(Shape::Saw, f);
    // The band lies well above the 60 to 95 Hz fundamental, so the slide is heard as harmonics
    // moving through it.
    band_pass(w, 450, 5);
    Wave creak = stepped_noise(1.4, 30, seed);
    band_pass(creak, 900, 4);
    mix(w, creak, 0, 0.3);
    adsr(w, 0.2, 0.2, 0.8, 0.5);
    normalise(w, 0.7);
    return w;
}

Wave pebbles(std::uint32_t seed) {
    Wave w = silence(1.2);
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        const double hz = 1500 + 2500 * rng.unit();
        Wave p = struck({{hz, 1.0, 0.015}, {hz * 1.7, 0.5, 0.01}}, 0.05, seed + 1 + static_cast<std::uint32_t>(i));
        // Onsets drift later with i, with some jitter. The last pebble starts by about 1.02 s and
        // lasts 0.05 s, which fits the 1.2 s buffer.
        mix(w, p, 1.1 * (i / 14.0) * (0.7 + 0.3 * rng.unit()), 0.3 + 0.6 * rng.unit());
    }
    echo(w, 0.13, 0.35, 3);
    normalise(w, 0.6);
    return w;
}

Wave hawk() {
    const auto f = curve({{0, 2600}, {0.15, 3100}, {1.0, 2200}}, 1.0);
    Wave w = osc(Shape::Sine, f);
    Wave rough = osc(Shape::Saw, f);
    band_pass(rough, 2800, 3);
    mix(w, rough, 0, 0.3);
    shape_by(w, curve({{0, 0}, {0.05, 1}, {0.6, 0.7}, {1.0, 0}}, 1.0));
    echo(w, 0.25, 0.3, 2);
    normalise(w, 0.6);
    return w;
}

Wave train(std::uint32_t seed) {
    Wave w = stepped_noise(2.4, 3, seed);
    low_pass(w, 900);
    Wave clack = silence(2.4);
    for (int k = 0; k < 10; ++k) {
        Wave c = struck({{600, 1.0, 0.03}, {1350, 0.5, 0.02}}, 0.08, seed + 2 + static_cast<std::uint32_t>(k));
        // Each pass lays a pair of clacks 80 ms apart, the second softer, and pairs repeat every
        // 0.2 s. The last ends at 2.16 s, within the 2.4 s noise.
        mix(clack, c, 0.2 + k * 0.2, 1.0);
        mix(clack, c, 0.28 + k * 0.2, 0.7);
    }
    clack.resize(w.size());
    mix(w, clack, 0, 0.5);
    shape_by(w, curve({{0, 0}, {1.0, 1}, {1.4, 1}, {2.4, 0}}, 2.4));
    normalise(w, 0.7);
    return w;
}

Wave energy_pulse() {
    Wave w = tone(Shape::Sine, 80, 240, 1.0);
    Wave buzz = tone(Shape::Saw, 160, 480, 1.0);
    band_pass(buzz, 900, 3);
    mix(w, buzz, 0, 0.4);
    // At 7 Hz the modulation is heard as a throb, not as a pitch of its own.
    ring(w, 7);
    shape_by(w, curve({{0, 0}, {0.6, 1}, {1.0, 0}}, 1.0));
    normalise(w, 0.7);
    return w;
}

Wave computer_beeps(std::uint32_t seed) {
    Wave w;
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        const double hz = 900.0 + 300.0 * rng.range(0, 5);
        Wave b = tone(Shape::Square, hz, hz, 0.07, 0.5);
        low_pass(b, 4000);
        fade(b, 0.003, 0.01);
        mix(w, b, i * 0.11, 0.5);
    }
    normalise(w, 0.55);
    return w;
}

Wave drip_echo(std::uint32_t seed) {
    Wave w = silence(1.4);
    Rng rng(seed);
    for (int i = 0; i < 2; ++i) {
        const double hz = 1100 + 700 * rng.unit();
        Wave d = tone(Shape::Sine, hz * 0.7, hz * 1.4, 0.05);
        decay_exp(d, 0.015);
        fade(d, 0.001, 0.01);
        mix(w, d, 0.4 * i);
    }
    echo(w, 0.17, 0.45, 5);
    // Cuts the echo tail back to 1.4 s before fading, so the 0.2 s fade falls on the real end.
    w.resize(static_cast<std::size_t>(frames_for(1.4)));
    fade(w, 0.001, 0.2);
    normalise(w, 0.6);
    return w;
}

Wave frog(double hz) {
    Wave w;
    for (int i = 0; i < 3; ++i) {
        Wave c = tone(Shape::Square, hz, hz * 0.9, 0.09, 0.3);
        // The band follows the pitch at four times hz, so a 150 Hz frog is filtered round 600 Hz
        // and the croak keeps its character at other pitches.
        band_pass(c, hz * 4, 3);
        ring(c, 28);
        adsr(c, 0.01, 0.02, 0.8, 0.03);
        mix(w, c, i * 0.16);
    }
    normalise(w, 0.6);
    return w;
}

}  // namespace datagen::ambience
