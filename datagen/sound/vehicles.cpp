// Engines, horn, ignition and tyres. The engine loops (52 helicopter, 80
// tank and roller, 85 car) are whole numbers of cycles long, so they loop
// without a seam. The car loop is restarted every third frame at a speed
// set by the car's speed, so it is at full, steady level from its first
// sample: only its first 60 ms are heard most of the time.
#include <cmath>

#include "datagen/sound/sound_modules.h"
#include "datagen/sound/sound_tools.h"

namespace datagen {
namespace {

constexpr double TAU = 6.283185307179586;

Wave finished(Wave w, double peak, double tail = 0.03) {
    fade(w, 0.002, tail);
    normalise(w, peak);
    return w;
}

// 85: the car engine, a sporty 50 firings a second (40 at the idle speed
// 800): 0.4 s holds 20 firings and 10 turns of the crank.
Wave car_engine() {
    constexpr double SECONDS = 0.4;
    Wave w = silence(SECONDS);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double v = 0.25 * std::sin(TAU * 25 * t);
        for (int h = 1; h <= 10; ++h) v += std::sin(TAU * 50 * h * t) * (h % 2 ? 1.0 : 0.6) / h;
        w[i] = v;
    }
    drive(w, 1.8);
    Wave grit = noise(SECONDS + 0.1, 8501);
    band_pass(grit, 1200, 1.0);
    for (std::size_t i = 0; i < grit.size(); ++i) grit[i] *= 0.5 + 0.5 * std::sin(TAU * 50 * static_cast<double>(i) / SAMPLE_RATE);
    crossfade_loop(grit, SECONDS, 0.1);
    mix(w, grit, 0, 0.12);
    // It runs all the time under everything else: kept below the effects.
    normalise(w, 0.55);
    return w;
}

// 80: the tank and the roller (played at 600): a heavy diesel at 30 firings a
// second with the clatter of tracks, one second.
Wave diesel_engine() {
    Wave w = silence(1.0);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double v = 0.0;
        for (int h = 1; h <= 12; ++h) v += std::sin(TAU * 30 * h * t + h) / h;
        v *= 0.7 + 0.3 * std::sin(TAU * 15 * t);
        w[i] = v;
    }
    drive(w, 2.2);
    // Track links: metal ticks eight times a second.
    Wave clatter = silence(1.0);
    for (int k = 0; k < 8; ++k) {
        Wave tick = struck({{1900, 1.0, 0.015}, {3100, 0.6, 0.01}, {900, 0.5, 0.02}}, 0.06, 8001 + static_cast<std::uint32_t>(k));
        mix(clatter, tick, k * 0.125, 0.5);
    }
    clatter.resize(w.size());
    mix(w, clatter, 0, 0.35);
    // Gear whine and exhaust rasp in the middle range, where a handheld's
    // small speaker can play what the low firing cannot.
    Wave rasp = noise(1.2, 8002);
    band_pass(rasp, 900, 1.5);
    for (std::size_t i = 0; i < rasp.size(); ++i)
        rasp[i] *= 0.4 + 0.6 * std::pow(0.5 + 0.5 * std::sin(TAU * 30 * static_cast<double>(i) / SAMPLE_RATE), 3.0);
    crossfade_loop(rasp, 1.0, 0.2);
    mix(w, rasp, 0, 0.5);
    // The filter's start-up would leave a seam: render twice and keep the second.
    Wave twice = w;
    twice.insert(twice.end(), w.begin(), w.end());
    low_pass(twice, 2500);
    Wave out(twice.begin() + static_cast<long>(w.size()), twice.end());
    normalise(out, 0.6);
    return out;
}

// 52: the helicopter (played at 800): rotor chops 15 times a second over a
// turbine whine, one second.
Wave helicopter() {
    const double seconds = 1.0;
    Wave air = noise(seconds + 0.3, 5201);
    low_pass(air, 900);
    low_pass(air, 900);
    Wave whine = tone(Shape::Sine, 1300, 1300, seconds + 0.3);
    mix(whine, tone(Shape::Sine, 2600, 2600, seconds + 0.3), 0, 0.3);
    Wave w = silence(seconds + 0.3);
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double phase = std::fmod(t * 15.0, 1.0);
        const double chop = std::exp(-phase * 9.0);
        const double thump = std::sin(TAU * 60 * t) * chop;
        w[i] = air[i] * (0.25 + 1.6 * chop) + 0.9 * thump + 0.05 * whine[i];
    }
    crossfade_loop(w, seconds, 0.3);
    normalise(w, 0.8);
    return w;
}

// 33: a vehicle revving once while idling.
Wave engine_rev() {
    const auto hz = curve({{0, 40}, {0.15, 95}, {0.35, 80}, {0.7, 40}}, 0.7);
    Wave w = silence(0.7);
    double phase = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        double v = 0.0;
        for (int h = 1; h <= 8; ++h) v += std::sin(TAU * phase * h) / h;
        w[i] = v;
        phase += hz[i] / SAMPLE_RATE;
    }
    drive(w, 2.0);
    mix(w, noise_burst(0.7, 200, 1500, 0.2, 3301), 0, 0.15);
    adsr(w, 0.02, 0.1, 0.8, 0.25);
    return finished(w, 0.65);
}

// 34: an idling engine coughing and sputtering.
Wave engine_sputter() {
    Wave w = silence(0.75);
    const double at[] = {0.0, 0.11, 0.2, 0.34, 0.43, 0.52, 0.62};
    for (int k = 0; k < 7; ++k) {
        Wave putt = tone(Shape::Sine, 110, 55, 0.09);
        decay_exp(putt, 0.03);
        Wave blow = noise_burst(0.08, 150, 1200, 0.02, 3401 + static_cast<std::uint32_t>(k));
        mix(putt, blow, 0, 0.6);
        mix(w, putt, at[k], k == 3 ? 0.5 : 1.0);
    }
    drive(w, 1.8);
    return finished(w, 0.8);
}

// 84: a car horn: two flat tones a third apart.
Wave horn() {
    Wave w = tone(Shape::Square, 415, 415, 0.5, 0.4);
    mix(w, tone(Shape::Square, 523, 523, 0.5, 0.4), 0, 0.8);
    low_pass(w, 2500);
    band_pass(w, 900, 1.2);
    adsr(w, 0.01, 0.05, 0.9, 0.05);
    return finished(w, 0.75);
}

// 86: car ignition: the starter grinds three times, then the engine catches.
Wave ignition() {
    Wave w = silence(1.4);
    const Wave grind_pulse = [] {
        Wave g = tone(Shape::Saw, 180, 150, 0.16);
        band_pass(g, 600, 2);
        mix(g, noise_burst(0.16, 300, 3000, 0.1, 8601), 0, 0.4);
        adsr(g, 0.01, 0.03, 0.8, 0.05);
        return g;
    }();
    for (int k = 0; k < 3; ++k) mix(w, grind_pulse, 0.18 * k, 0.7);
    Wave rev = engine_rev();
    mix(w, rev, 0.55, 1.0);
    w.resize(static_cast<std::size_t>(frames_for(1.4)));
    return finished(w, 0.8, 0.2);
}

// 87: tyres: a screeching squeal over the rush of rubber on the road.
Wave skid() {
    Wave rub = noise(0.7, 8701);
    band_pass(rub, 1600, 2);
    const auto pitch = curve({{0, 1250}, {0.3, 1150}, {0.7, 1000}}, 0.7);
    std::vector<double> wobble = pitch;
    for (std::size_t i = 0; i < wobble.size(); ++i) wobble[i] *= 1.0 + 0.02 * std::sin(TAU * 13.0 * double(i) / SAMPLE_RATE);
    Wave squeal = osc(Shape::Triangle, wobble);
    mix(rub, squeal, 0, 0.5);
    adsr(rub, 0.02, 0.1, 0.8, 0.3);
    return finished(rub, 0.75);
}

}  // namespace

void add_vehicle_sounds(SfxTable& t) {
    t.put(SFX_VEHICLE_IDLE, engine_rev());
    t.put(SFX_VEHICLE_IDLE_2, engine_sputter());
    t.put(SFX_HELI_ENGINE, helicopter());
    t.put(SFX_TANK_ENGINE, diesel_engine());
    t.put(SFX_HORN, horn());
    t.put(SFX_CAR_ENGINE, car_engine());
    t.put(SFX_CAR_IGNITION, ignition());
    t.put(SFX_SKID, skid());
}

}  // namespace datagen
