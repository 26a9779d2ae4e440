#include "datagen/sound/instruments.h"

#include <cmath>

namespace datagen::instrument {
namespace {

constexpr double TAU = 6.283185307179586;

// A wave of `seconds` plus a release tail.
Wave body(double seconds, double tail) { return silence(seconds + tail); }

}  // namespace

Wave pluck(double hz, double seconds, double velocity) {
    Wave w = tone(Shape::Triangle, hz, hz, seconds + 0.3);
    mix(w, tone(Shape::Square, hz * 2.0, hz * 2.0, seconds + 0.3, 0.25), 0, 0.25);
    decay_exp(w, 0.12 + 0.1 * seconds);
    low_pass(w, 5000);
    fade(w, 0.002, 0.05);
    gain(w, 0.5 * velocity);
    return w;
}

Wave bell(double hz, double seconds, double velocity) {
    const double len = seconds + 1.2;
    Wave w = body(len, 0);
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
    mix(w, tone(Shape::Saw, hz * 1.004, hz * 1.004, seconds + 0.25), 0, 0.8);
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
        const double vib = 1.0 + 0.006 * std::sin(TAU * 5.5 * t) * std::fmin(1.0, t / 0.25);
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

}  // namespace datagen::instrument
