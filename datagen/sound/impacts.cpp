// Bodies and things hitting each other: footfalls, punches, stomps, bites,
// doors and metal. Many are played fast (up to 2500) as light knocks, so
// their weight sits in a short, low body that still reads when raised.
#include <algorithm>

#include "datagen/core/draw.h"
#include "datagen/sound/sound_modules.h"
#include "datagen/sound/sound_tools.h"

namespace datagen {
namespace {

Wave finished(Wave w, double peak, double tail = 0.02) {
    fade(w, 0.0005, tail);
    normalise(w, peak);
    return w;
}

// A dull body blow: a falling low sine with a smack of filtered noise.
Wave thud(double hz, double seconds, double smack_hz, double smack, std::uint32_t seed) {
    Wave w = tone(Shape::Sine, hz * 2.2, hz, seconds);
    decay_exp(w, seconds * 0.3);
    Wave n = noise_burst(seconds * 0.6, 80, smack_hz, seconds * 0.12, seed);
    mix(w, n, 0, smack);
    return w;
}

// A wet squelch: noise through a band that sweeps, with bubbly wobble.
Wave squelch(double seconds, double from_hz, double to_hz, std::uint32_t seed) {
    Wave n = noise(seconds, seed);
    Wave w = silence(seconds);
    const auto sweep = curve({{0, from_hz}, {seconds, to_hz}}, seconds);
    // A moving band in short pieces (the state-variable filter keeps its
    // state only per piece, which adds to the wet crackle).
    const auto piece = static_cast<std::size_t>(frames_for(0.01));
    for (std::size_t i = 0; i < n.size(); i += piece) {
        Wave part(n.begin() + static_cast<long>(i), n.begin() + static_cast<long>(std::min(n.size(), i + piece)));
        band_pass(part, sweep[i], 5);
        std::copy(part.begin(), part.end(), w.begin() + static_cast<long>(i));
    }
    low_pass(w, 3000);
    adsr(w, 0.005, 0.05, 0.7, seconds * 0.5);
    return w;
}

// 7: Skippy's attack ends: a heavy, slimy slap onto the floor.
Wave slime_slap() {
    Wave w = thud(70, 0.35, 1500, 0.6, 701);
    mix(w, squelch(0.3, 900, 300, 702), 0.01, 0.8);
    return finished(w, 0.85);
}

// 23: a jump or landing: a soft boot thud with a scuff.
Wave landing() {
    Wave w = thud(75, 0.16, 1800, 0.5, 2301);
    Wave scuff = noise_burst(0.06, 1500, 6000, 0.015, 2302);
    mix(w, scuff, 0.005, 0.25);
    return finished(w, 0.8);
}

// 30: a punch swing or a throw: a quick whoosh of air.
Wave swing() {
    Wave w = noise(0.22, 3001);
    const auto centre = curve({{0, 500}, {0.12, 1400}, {0.22, 700}}, 0.22);
    Wave out = silence(0.22);
    const auto piece = static_cast<std::size_t>(frames_for(0.005));
    for (std::size_t i = 0; i < w.size(); i += piece) {
        Wave part(w.begin() + static_cast<long>(i), w.begin() + static_cast<long>(std::min(w.size(), i + piece)));
        low_pass(part, centre[i]);
        std::copy(part.begin(), part.end(), out.begin() + static_cast<long>(i));
    }
    high_pass(out, 200);
    shape_by(out, curve({{0, 0}, {0.1, 1}, {0.22, 0}}, 0.22));
    return finished(out, 0.7);
}

// 53: a door: the latch clacks, the slab slides and lands with a thunk.
Wave door() {
    Wave latch = struck({{1400, 1.0, 0.03}, {2600, 0.6, 0.02}}, 0.08, 5301);
    Wave slide = noise(0.4, 5302);
    band_pass(slide, 500, 2);
    low_pass(slide, 1200);
    adsr(slide, 0.05, 0.1, 0.8, 0.1);
    Wave w = latch;
    mix(w, slide, 0.05, 0.6);
    mix(w, thud(60, 0.25, 900, 0.4, 5303), 0.43, 1.0);
    return finished(w, 0.85, 0.05);
}

// 54: a hollow sheet-metal clank (ducts, robots, traffic).
Wave clank() {
    Wave w = struck({{240, 1.0, 0.12}, {515, 0.8, 0.09}, {880, 0.5, 0.06}, {1710, 0.3, 0.04}}, 0.4, 5401);
    mix(w, noise_burst(0.04, 200, 4000, 0.01, 5402), 0, 0.7);
    return finished(w, 0.85);
}

// 56: a bite or claw: a snap of teeth and a tearing rip.
Wave bite() {
    Wave snap = struck({{1900, 1.0, 0.015}, {3300, 0.5, 0.01}}, 0.05, 5601);
    Wave rip = stepped_noise(0.25, 3, 5602);
    band_pass(rip, 1800, 1.5);
    adsr(rip, 0.01, 0.05, 0.8, 0.12);
    Wave growl = tone(Shape::Saw, 110, 90, 0.25);
    low_pass(growl, 700);
    adsr(growl, 0.02, 0.05, 0.7, 0.1);
    Wave w = snap;
    mix(w, rip, 0.03, 0.6);
    mix(w, growl, 0.02, 0.4);
    return finished(w, 0.85);
}

// 57: gore: a wet tear with splatter.
Wave gore() {
    Wave w = squelch(0.5, 1500, 250, 5701);
    mix(w, thud(60, 0.3, 1200, 0.5, 5702), 0, 0.7);
    Rng rng(5703);
    for (int i = 0; i < 8; ++i) mix(w, squelch(0.06, 2500, 900, 5710 + static_cast<std::uint32_t>(i)), 0.1 + 0.4 * rng.unit(), 0.35);
    return finished(w, 0.85, 0.1);
}

// 58: a head stomp: a springy bonk with a squish.
Wave stomp() {
    Wave bonk = tone(Shape::Sine, 500, 180, 0.18);
    decay_exp(bonk, 0.05);
    mix(bonk, tone(Shape::Triangle, 1000, 360, 0.12), 0, 0.3);
    mix(bonk, squelch(0.15, 700, 250, 5801), 0.01, 0.5);
    mix(bonk, thud(70, 0.15, 1500, 0.3, 5802), 0, 0.6);
    return finished(bonk, 0.85);
}

// 64: a meaty punch or knock; raised to 2500 it is the question prompt's tap.
Wave thump() {
    Wave w = thud(85, 0.2, 2500, 0.7, 6401);
    Wave slap = noise_burst(0.03, 1000, 6000, 0.006, 6402);
    mix(w, slap, 0, 0.5);
    drive(w, 1.5);
    return finished(w, 0.85);
}

// 78: the death sound: a body falls with a wet splat.
Wave death_splat() {
    Wave w = thud(55, 0.35, 1000, 0.5, 7801);
    mix(w, squelch(0.25, 1200, 300, 7802), 0.005, 0.7);
    mix(w, thud(90, 0.12, 1500, 0.3, 7803), 0.11, 0.4);
    return finished(w, 0.85, 0.05);
}

// 79: a crunch under heavy wheels: cracking bone and grinding grit.
Wave crunch() {
    Wave w = thud(50, 0.4, 800, 0.5, 7901);
    Rng rng(7902);
    for (int i = 0; i < 12; ++i) {
        Wave crack = noise_burst(0.025, 600, 5000, 0.006, 7910 + static_cast<std::uint32_t>(i));
        mix(w, crack, 0.3 * rng.unit(), 0.5 + 0.4 * rng.unit());
    }
    Wave grind = stepped_noise(0.45, 6, 7903);
    low_pass(grind, 1500);
    adsr(grind, 0.01, 0.1, 0.6, 0.2);
    mix(w, grind, 0, 0.4);
    return finished(w, 0.85, 0.05);
}

// 83: a rumble: stone grinding and machinery shifting, about a second.
Wave rumble() {
    Wave w = stepped_noise(1.3, 12, 8301);
    low_pass(w, 260);
    low_pass(w, 300);
    Wave grind = stepped_noise(1.3, 3, 8302);
    band_pass(grind, 600, 2);
    mix(w, grind, 0, 0.2);
    Wave hum = tone(Shape::Saw, 48, 52, 1.3);
    low_pass(hum, 200);
    mix(w, hum, 0, 0.3);
    adsr(w, 0.12, 0.2, 0.8, 0.5);
    return finished(w, 0.85, 0.1);
}

}  // namespace

void add_impact_sounds(SfxTable& t) {
    t.put(SFX_SKIPPY_ATTACK_ENDS, slime_slap());
    t.put(SFX_JUMP, landing());
    t.put(SFX_PUNCH_SWING, swing());
    t.put(SFX_DOOR, door());
    t.put(SFX_CLANK, clank());
    t.put(SFX_BITE, bite());
    t.put(SFX_GORE, gore());
    t.put(SFX_HEAD_STOMP, stomp());
    t.put(SFX_THUMP, thump());
    t.put(SFX_DEATH_SPLAT, death_splat());
    t.put(SFX_CRUNCH, crunch());
    t.put(SFX_RUMBLE, rumble());
}

}  // namespace datagen
