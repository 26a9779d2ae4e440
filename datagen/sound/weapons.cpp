// Guns, blasts and charges. The shots are played over each other in fights
// and several at 800 to 1300, so each has a sharp attack and a short tail;
// the explosion is also looped in one cut-scene, so it starts and ends quiet.
#include "datagen/core/draw.h"
#include "datagen/sound/instruments.h"
#include "datagen/sound/sound_modules.h"
#include "datagen/sound/sound_tools.h"

namespace datagen {
namespace {

Wave finished(Wave w, double peak, double tail = 0.02) {
    fade(w, 0.0005, tail);
    normalise(w, peak);
    return w;
}

// A gun: a crack of bright noise, a body thump and a short room tail.
Wave gunshot(double crack_hz, double body_hz, double seconds, double tail, std::uint32_t seed) {
    Wave w = noise_burst(seconds, 400, crack_hz, 0.012, seed);
    Wave body = tone(Shape::Sine, body_hz * 2.5, body_hz, 0.12);
    decay_exp(body, 0.03);
    mix(w, body, 0, 0.8);
    Wave room = noise_burst(seconds, 150, 2500, tail, seed + 1);
    mix(w, room, 0.004, 0.35);
    drive(w, 2.0);
    return w;
}

// 2: the cadet's small pistol, snappy and light.
Wave cadet_gunshot() { return finished(gunshot(7000, 170, 0.28, 0.05, 201), 0.85); }

// 41: the police revolver: deeper, with more boom.
Wave police_gunshot() { return finished(gunshot(5000, 110, 0.4, 0.09, 4101), 0.85); }

// 76: the soldiers' rifle: a hard crack and a long outdoor tail.
Wave rifle_shot() {
    Wave w = gunshot(9000, 130, 0.5, 0.12, 7601);
    Wave crack = noise_burst(0.02, 3000, 0, 0.003, 7602);
    mix(w, crack, 0, 0.9);
    return finished(w, 0.85, 0.05);
}

// 22: the X-gun, an alien blaster: a falling electric zap over a punch.
Wave xgun_shot() {
    Wave zap = tone(Shape::Square, 2400, 300, 0.22, 0.3);
    Wave sub = tone(Shape::Saw, 1210, 160, 0.22);
    mix(zap, sub, 0, 0.6);
    low_pass(zap, 6000);
    decay_exp(zap, 0.07);
    Wave punch = gunshot(6000, 150, 0.18, 0.03, 2201);
    mix(zap, punch, 0, 0.7);
    return finished(zap, 0.85, 0.03);
}

// 21: end of an X-gun burst: the coils wind down with a hiss and a click.
Wave xgun_burst_end() {
    Wave whine = tone(Shape::Sine, 1800, 500, 0.35);
    mix(whine, tone(Shape::Sine, 3600, 1000, 0.35), 0, 0.3);
    adsr(whine, 0.01, 0.05, 0.6, 0.2);
    Wave hiss = noise_burst(0.35, 3000, 9000, 0.12, 2101);
    mix(whine, hiss, 0.02, 0.5);
    Wave click = struck({{2900, 1.0, 0.01}, {4700, 0.6, 0.008}}, 0.05, 2102);
    mix(whine, click, 0.3, 0.6);
    return finished(whine, 0.7);
}

// 31: rocket launch (played at 800): an ignition pop and a roaring whoosh.
Wave rocket_launch() {
    Wave roar = noise(0.9, 3101);
    low_pass(roar, 2500);
    Wave sweep = roar;
    band_pass(sweep, 900, 1.5);
    mix(roar, sweep, 0, 1.0);
    adsr(roar, 0.02, 0.15, 0.7, 0.55);
    Wave pop = gunshot(4000, 90, 0.2, 0.04, 3102);
    mix(roar, pop, 0, 0.9);
    Wave hiss = tone(Shape::Saw, 300, 900, 0.9);
    low_pass(hiss, 1500);
    adsr(hiss, 0.05, 0.2, 0.5, 0.5);
    mix(roar, hiss, 0, 0.15);
    return finished(roar, 0.85, 0.2);
}

// 49: the explosion: a boom, crackling debris and a long rumbling tail.
Wave explosion() {
    Wave boom = tone(Shape::Sine, 110, 32, 1.6);
    decay_exp(boom, 0.35);
    Wave body = stepped_noise(1.6, 2, 4901);
    low_pass(body, 1200);
    low_pass(body, 900);
    decay_exp(body, 0.4);
    mix(boom, body, 0, 1.2);
    Wave crack = noise_burst(0.15, 800, 8000, 0.04, 4902);
    mix(boom, crack, 0, 0.6);
    Rng rng(4903);
    for (int i = 0; i < 14; ++i) {
        Wave bit = noise_burst(0.03, 1500, 7000, 0.006, 4910 + static_cast<std::uint32_t>(i));
        mix(boom, bit, 0.1 + 0.8 * rng.unit(), 0.25 * (1.0 - i / 16.0));
    }
    drive(boom, 2.5);
    // A few milliseconds of attack: loud, yet no click when looped.
    adsr(boom, 0.003, 0.2, 0.75, 0.9);
    return finished(boom, 0.9, 0.2);
}

// 65: a boss destroyed: a chain of blasts, metal torn apart, a final boom.
Wave boss_destroyed() {
    const Wave blast = explosion();
    Wave w = silence(3.0);
    const double at[] = {0.0, 0.35, 0.6, 1.05};
    const double level[] = {0.6, 0.5, 0.65, 1.0};
    for (int i = 0; i < 4; ++i) mix(w, blast, at[i], level[i]);
    Wave screech = tone(Shape::Saw, 900, 140, 1.2);
    band_pass(screech, 1200, 4);
    adsr(screech, 0.05, 0.2, 0.6, 0.6);
    mix(w, screech, 0.2, 0.3);
    for (int i = 0; i < 5; ++i) {
        Wave clang = struck({{430.0 + 97 * i, 1.0, 0.25}, {1130.0 + 211 * i, 0.5, 0.15}, {2710.0 + 150 * i, 0.3, 0.08}}, 0.6,
                            6500 + static_cast<std::uint32_t>(i));
        mix(w, clang, 1.4 + 0.22 * i, 0.25);
    }
    w.resize(static_cast<std::size_t>(frames_for(3.0)));
    return finished(w, 0.9, 0.5);
}

// 69: electric charge: a buzzing arc that crackles and snaps.
Wave electric_charge() {
    Wave buzz = tone(Shape::Saw, 120, 120, 0.7);
    mix(buzz, tone(Shape::Square, 240.7, 241, 0.7, 0.2), 0, 0.5);
    Wave crackle = stepped_noise(0.7, 3, 6901);
    Rng rng(6902);
    for (std::size_t i = 0; i < crackle.size(); i += 160)
        if (rng.unit() < 0.55)
            for (std::size_t k = i; k < std::min(crackle.size(), i + 160); ++k) crackle[k] = 0;
    high_pass(crackle, 1500);
    mix(buzz, crackle, 0, 0.7);
    ring(buzz, 60);
    drive(buzz, 2.0);
    adsr(buzz, 0.005, 0.1, 0.8, 0.25);
    Wave snap = noise_burst(0.05, 2000, 0, 0.01, 6903);
    mix(buzz, snap, 0, 0.8);
    return finished(buzz, 0.85);
}

// 70: a bullet striking: a short thwack with a little grit.
Wave bullet_impact() {
    Wave w = noise_burst(0.14, 300, 5000, 0.02, 7001);
    Wave thud = tone(Shape::Sine, 400, 120, 0.08);
    decay_exp(thud, 0.02);
    mix(w, thud, 0, 0.7);
    Wave grit = stepped_noise(0.1, 4, 7002);
    high_pass(grit, 2000);
    decay_exp(grit, 0.03);
    mix(w, grit, 0.01, 0.3);
    return finished(w, 0.8);
}

// 66: metal struck, with the whine of a ricochet.
Wave ricochet() {
    Wave ping = struck({{1850, 1.0, 0.12}, {3120, 0.6, 0.08}, {4470, 0.35, 0.05}, {920, 0.4, 0.15}}, 0.45, 6601);
    Wave whine = tone(Shape::Sine, 3400, 1500, 0.4);
    adsr(whine, 0.02, 0.05, 0.7, 0.3);
    mix(ping, whine, 0.02, 0.25);
    Wave hit = noise_burst(0.02, 1000, 8000, 0.005, 6602);
    mix(ping, hit, 0, 0.6);
    return finished(ping, 0.8);
}

// 73: iron bars snapping: a heavy clang with a bent-metal groan.
Wave bars_broken() {
    Wave clang = struck({{310, 1.0, 0.35}, {770, 0.7, 0.25}, {1420, 0.5, 0.15}, {2390, 0.3, 0.1}}, 0.8, 7301);
    Wave snap = noise_burst(0.06, 800, 7000, 0.015, 7302);
    mix(clang, snap, 0, 0.8);
    Wave groan = tone(Shape::Saw, 240, 180, 0.5);
    band_pass(groan, 700, 6);
    adsr(groan, 0.04, 0.1, 0.6, 0.3);
    mix(clang, groan, 0.05, 0.35);
    Wave second = struck({{420, 1.0, 0.2}, {1030, 0.6, 0.12}}, 0.4, 7303);
    mix(clang, second, 0.16, 0.5);
    return finished(clang, 0.85, 0.1);
}

}  // namespace

void add_weapon_sounds(SfxTable& t) {
    t.put(SFX_CADET_GUNSHOT, cadet_gunshot());
    t.put(SFX_BURST_END, xgun_burst_end());
    t.put(SFX_XGUN_SHOT, xgun_shot());
    t.put(SFX_ROCKET_LAUNCH, rocket_launch());
    t.put(SFX_POLICE_GUNSHOT, police_gunshot());
    t.put(SFX_EXPLOSION, explosion());
    t.put(SFX_BOSS_DESTROYED, boss_destroyed());
    t.put(SFX_RICOCHET, ricochet());
    t.put(SFX_ELECTRIC_CHARGE, electric_charge());
    t.put(SFX_BULLET_IMPACT, bullet_impact());
    t.put(SFX_BARS_BROKEN, bars_broken());
    t.put(SFX_ENEMY_GUNSHOT, rifle_shot());
}

}  // namespace datagen
