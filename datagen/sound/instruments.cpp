/*
 * Renders single notes by stacking oscillator or noise layers into one buffer, then filtering it,
 * shaping its envelope in place and scaling it by velocity as the last step. Pitched voices render
 * longer than the requested length, so the release has samples to fade through. The functions keep
 * no state between calls, and noise takes explicit seeds. Drums keep the full signature despite
 * unused parameters, because sequence() and the song styles take an instrument as a function
 * value.
 */
#include "datagen/sound/instruments.h"

#include <cmath>

#include "datagen/sound/sound_tools.h"

namespace datagen::instrument {
namespace {

constexpr double TAU = 6.283185307179586;

// A wave of `seconds` plus a release tail.
Wave body(double seconds, double tail) { return silence(seconds + tail); }

}  // namespace

Wave pluck(double hz, double seconds, double velocity) {
    Wave w = tone(Shape::Triangle, hz, hz, seconds + 0.3);
    mix(w, tone(Shape::Square, hz * 2.0, hz * 2.0, seconds + 0.3, 0.25), 0, 0.25);
    // The decay grows with the note: 0.12 + 0.1 * 0.5 gives 0.17 for half a second.
    decay_exp(w, 0.12 + 0.1 * seconds);
    low_pass(w, 5000);
    fade(w, 0.002, 0.05);
    gain(w, 0.5 * velocity);
    return w;
}

Wave bell(double hz, double seconds, double velocity) {
    const double len = seconds + 1.2;
    Wave w = body(len, 0);
    // Each row holds a frequency ratio, a mix level and a decay factor. At 440 Hz the second row
    // sounds at 1214.4 Hz. Higher partials are quieter and die sooner, so the ring grows purer as
    // it fades.
    const double partials[][3] = {{1.0, 1.0, 0.9}, {2.76, 0.45, 0.45}, {5.4, 0.25, 0.2}, {8.93, 0.12, 0.1}};
    for (const auto& p : partials) {
        Wave t = tone(Shape::Sine, hz * p[0], hz * p[0], len);
        decay_exp(t, p[2] * (0.6 + 0.4 * seconds));
        mix(w, t, 0, p[1]);
    }
    fade(w, 0.001, 0.05);
    gain(w, 0.4 * velocity);
    return w;
}

Wave brass(double hz, double seconds, double velocity) {
    Wave w = tone(Shape::Saw, hz, hz, seconds + 0.25);
    // The second saw is 0.4% sharp: at 440 Hz it runs at 441.76 Hz, beating about 1.8 times a
    // second.
    mix(w, tone(Shape::Saw, hz * 1.004, hz * 1.004, seconds + 0.25), 0, 0.8);
    // Louder notes are also brighter: velocity 0.5 puts the cutoff at 1800, velocity 1 at 2700,
    // where the fixed 2400 filter below becomes the lower of the two.
    low_pass(w, 900 + 1800 * velocity);
    low_pass(w, 2400);
    adsr(w, 0.03, 0.12, 0.75, 0.25);
    gain(w, 0.35 * velocity);
    return w;
}

Wave bass(double hz, double seconds, double velocity) {
    Wave w = tone(Shape::Saw, hz, hz, seconds + 0.08);
    mix(w, tone(Shape::Sine, hz * 0.5, hz * 0.5, seconds + 0.08), 0, 0.6);
    low_pass(w, 500);
    adsr(w, 0.005, 0.15, 0.6, 0.08);
    gain(w, 0.5 * velocity);
    return w;
}

Wave pad(double hz, double seconds, double velocity) {
    // The extra 0.6 s equals the release passed to adsr below; change the two together, or the
    // held part of the note changes length.
    const double len = seconds + 0.6;
    Wave w = body(len, 0);
    for (double detune : {0.996, 1.0, 1.005}) mix(w, tone(Shape::Saw, hz * detune, hz * detune, len), 0, 0.33);
    low_pass(w, 1200);
    low_pass(w, 1800);
    adsr(w, 0.35, 0.3, 0.8, 0.6);
    gain(w, 0.3 * velocity);
    return w;
}

Wave lead(double hz, double seconds, double velocity) {
    Wave w = body(seconds, 0.1);
    double phase = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        // Vibrato swings the pitch by 0.6%, 5.5 times a second, and fades in over the first 0.25 s
        // so the attack starts on pitch.
        const double vib = 1.0 + 0.006 * std::sin(TAU * 5.5 * t) * std::fmin(1.0, t / 0.25);
        // Phase accumulates in cycles, so the changing frequency bends the wave without jumps.
        // Dropping whole cycles keeps it in 0..1 for the 0.4 test, which holds the pulse high for
        // 40% of each cycle.
        phase += hz * vib / SAMPLE_RATE;
        phase -= std::floor(phase);
        w[i] = phase < 0.4 ? 1.0 : -1.0;
    }
    low_pass(w, 2600);
    adsr(w, 0.01, 0.1, 0.7, 0.1);
    gain(w, 0.25 * velocity);
    return w;
}

Wave kick(double, double, double velocity) {
    // The pitch falls from 150 to 42 Hz whatever note is asked for; the noise click adds the
    // attack.
    Wave w = tone(Shape::Sine, 150, 42, 0.32);
    decay_exp(w, 0.09);
    Wave click = noise(0.01, 11);
    low_pass(click, 2000);
    mix(w, click, 0, 0.3);
    gain(w, 0.9 * velocity);
    return w;
}

Wave snare(double, double, double velocity) {
    Wave w = noise(0.22, 23);
    band_pass(w, 2200, 0.9);
    decay_exp(w, 0.06);
    // A short falling tone gives the noise a drum body; its smaller decay value lets the noise
    // outlast it.
    Wave t = tone(Shape::Triangle, 220, 160, 0.12);
    decay_exp(t, 0.04);
    mix(w, t, 0, 0.5);
    gain(w, 0.7 * velocity);
    return w;
}

Wave hat(double, double, double velocity) {
    Wave w = noise(0.06, 37);
    high_pass(w, 7000);
    decay_exp(w, 0.015);
    gain(w, 0.5 * velocity);
    return w;
}

Wave organ(double hz, double seconds, double velocity) {
    const double len = seconds + 0.08;
    Wave w = tone(Shape::Sine, hz, hz, len);
    mix(w, tone(Shape::Sine, hz * 2.0, hz * 2.0, len), 0, 0.5);
    mix(w, tone(Shape::Sine, hz * 3.0, hz * 3.0, len), 0, 0.3);
    mix(w, tone(Shape::Sine, hz * 4.0, hz * 4.0, len), 0, 0.15);
    adsr(w, 0.01, 0.05, 0.85, 0.08);
    gain(w, 0.3 * velocity);
    return w;
}

Wave strings(double hz, double seconds, double velocity) {
    const double len = seconds + 0.4;
    std::vector<double> f = curve({{0, hz}, {len, hz}}, len);
    for (std::size_t i = 0; i < f.size(); ++i) f[i] *= 1.0 + 0.005 * std::sin(TAU * 5.0 * double(i) / SAMPLE_RATE);
    Wave w = osc(Shape::Saw, f);
    // Scaling the curve after the first oscillator has used it makes the second layer 0.6% sharp
    // with the same vibrato, so the two swing together.
    for (double& v : f) v *= 1.006;
    mix(w, osc(Shape::Saw, f), 0, 0.7);
    low_pass(w, 2200);
    low_pass(w, 3000);
    adsr(w, 0.18, 0.2, 0.85, 0.4);
    gain(w, 0.28 * velocity);
    return w;
}

Wave flute(double hz, double seconds, double velocity) {
    const double len = seconds + 0.12;
    std::vector<double> f = curve({{0, hz}, {len, hz}}, len);
    for (std::size_t i = 0; i < f.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        f[i] *= 1.0 + 0.004 * std::sin(TAU * 5.0 * t) * std::fmin(1.0, t / 0.3);
    }
    Wave w = osc(Shape::Sine, f);
    mix(w, osc(Shape::Triangle, f), 0, 0.15);
    // The seed is the pitch cut to a whole number, so repeating a note repeats its breath noise
    // exactly.
    Wave air = noise(len, static_cast<std::uint32_t>(hz));
    band_pass(air, hz * 2.0, 3.0);
    mix(w, air, 0, 0.12);
    adsr(w, 0.05, 0.1, 0.8, 0.12);
    gain(w, 0.4 * velocity);
    return w;
}

Wave marimba(double hz, double seconds, double velocity) {
    Wave w = struck({{hz, 1.0, 0.25 + 0.1 * seconds}, {hz * 4.0, 0.3, 0.05}, {hz * 9.9, 0.08, 0.02}}, seconds + 0.5,
                    static_cast<std::uint32_t>(hz * 10));
    gain(w, 0.5 * velocity);
    return w;
}

Wave guitar(double hz, double seconds, double velocity) {
    const double len = seconds + 0.1;
    Wave w = tone(Shape::Saw, hz, hz, len);
    // 1.4983 is the equal-tempered fifth, 2^(7/12). The octave below is slightly sharp at 2.003.
    mix(w, tone(Shape::Saw, hz * 1.4983, hz * 1.4983, len), 0, 0.8);
    mix(w, tone(Shape::Saw, hz * 2.003, hz * 2.003, len), 0, 0.4);
    // Boosted before the drive stage, with all three saws already summed, so they distort together
    // as one chord.
    gain(w, 2.0);
    drive(w, 3.0);
    low_pass(w, 2600);
    low_pass(w, 3400);
    adsr(w, 0.004, 0.2, 0.6, 0.08);
    gain(w, 0.22 * velocity);
    return w;
}

Wave chip(double hz, double seconds, double velocity) {
    Wave w = tone(Shape::Square, hz, hz, seconds + 0.04, 0.25);
    low_pass(w, 7000);
    adsr(w, 0.003, 0.08, 0.6, 0.04);
    gain(w, 0.2 * velocity);
    return w;
}

Wave sub_bass(double hz, double seconds, double velocity) {
    Wave w = tone(Shape::Sine, hz, hz, seconds + 0.06);
    mix(w, tone(Shape::Triangle, hz * 2.0, hz * 2.0, seconds + 0.06), 0, 0.2);
    adsr(w, 0.004, 0.1, 0.8, 0.06);
    gain(w, 0.6 * velocity);
    return w;
}

Wave open_hat(double, double, double velocity) {
    Wave w = noise(0.3, 41);
    high_pass(w, 6500);
    decay_exp(w, 0.09);
    fade(w, 0.001, 0.05);
    gain(w, 0.4 * velocity);
    return w;
}

Wave tom(double hz, double, double velocity) {
    // Starts 1.6 times above the note and falls to it: a 100 Hz tom glides from 160 to 100. The
    // length argument is ignored.
    Wave w = tone(Shape::Sine, hz * 1.6, hz, 0.35);
    decay_exp(w, 0.1);
    Wave skin = noise(0.05, 53);
    low_pass(skin, 1500);
    decay_exp(skin, 0.01);
    mix(w, skin, 0, 0.3);
    fade(w, 0.001, 0.05);
    gain(w, 0.8 * velocity);
    return w;
}

Wave clap(double, double, double velocity) {
    Wave w;
    // Three bursts start at 0, 11 and 22 ms. Each lasts 20 ms, so they overlap slightly, and
    // separate seeds keep them from being copies. The longer tail enters at 30 ms.
    for (int k = 0; k < 3; ++k) {
        Wave burst = noise(0.02, 61 + static_cast<std::uint32_t>(k));
        band_pass(burst, 1500, 1.5);
        decay_exp(burst, 0.006);
        mix(w, burst, 0.011 * k);
    }
    Wave tail = noise(0.2, 67);
    band_pass(tail, 1300, 1.2);
    decay_exp(tail, 0.05);
    mix(w, tail, 0.03);
    fade(w, 0.0005, 0.05);
    gain(w, 0.8 * velocity);
    return w;
}

Wave shaker(double, double, double velocity) {
    Wave w = noise(0.08, 71);
    high_pass(w, 4500);
    // Attack, decay and release add up to 0.08 s, the whole buffer, so the level swells and falls
    // without a hold.
    adsr(w, 0.02, 0.02, 0.5, 0.04);
    gain(w, 0.35 * velocity);
    return w;
}

}  // namespace datagen::instrument
