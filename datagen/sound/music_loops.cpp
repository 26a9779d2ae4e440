// The looped music and ambience of the sound-effect file: the boss music
// (1, started by the 'D' event doors), the escape music (40, after the
// self-destruct and the generator's death) and the alarm ambience under it
// (48). Each is a whole number of bars or siren cycles: no seam.
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/sound/instruments.h"
#include "datagen/sound/song.h"
#include "datagen/sound/sound_modules.h"
#include "datagen/sound/sound_tools.h"

namespace datagen {
namespace {

constexpr double TAU = 6.283185307179586;

// 1: a driving minor riff with a heavy beat for the bosses.
Wave boss_music() {
    Song s;
    s.bpm = 160;
    s.bars = 8;
    s.key = 64;  // E
    s.scale = scale::HARMONIC;
    s.chords = {0, 0, 5, 4, 0, 0, 3, 4};
    s.seed = 101;
    s.lead = {instrument::lead, 0.55};
    s.density = 0.55;
    s.harmony = {instrument::strings, 0.4};
    s.bass = {instrument::bass, 0.9};
    s.bass_steps = "r.rr.rr.r.rr.ror";
    s.arp = {instrument::chip, 0.18};
    s.arp_steps = "0102010201020102";
    s.drums.gain = 0.8;
    s.kick = "x.x...x.x.x...x.";
    s.snare = "....x.......x...";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.open_hat = "..............x.";
    Wave w = render_song(s);
    return w;
}

// 40: the escape: fast, urgent, a siren-like lead over pumping organ.
Wave escape_music() {
    Song s;
    s.bpm = 168;
    s.bars = 8;
    s.key = 62;  // D
    s.scale = scale::MINOR;
    s.chords = {0, 6, 5, 6, 0, 6, 5, 4};
    s.seed = 4001;
    s.lead = {instrument::chip, 0.7};
    s.density = 0.6;
    s.lead_shift = 12;
    s.harmony = {instrument::organ, 0.35};
    s.harmony_steps = "..x...x...x...x.";
    s.bass = {instrument::bass, 0.9};
    s.bass_steps = "r.r.r.r.o.r.r.r.";
    s.drums.gain = 0.8;
    s.kick = "x...x...x...x...";
    s.snare = "....x.......x.x.";
    s.hat = "xoxoxoxoxoxoxoxo";
    s.tom = "..............xx";
    return render_song(s);
}

// 48: alarm ambience: a rising and falling klaxon every 1.5 s, a deep
// structural rumble and far-off blasts, 6 s.
Wave alarm_ambience() {
    constexpr double SECONDS = 6.0, OVERLAP = 0.5;
    const double total = SECONDS + OVERLAP;
    std::vector<double> hz(static_cast<std::size_t>(frames_for(total)));
    for (std::size_t i = 0; i < hz.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        hz[i] = 520 + 180 * std::sin(TAU * t / 1.5);
    }
    Wave siren = osc(Shape::Square, hz, 0.5);
    low_pass(siren, 1800);
    band_pass(siren, 900, 1.5);
    // Heard from down the corridor: a slap-back echo.
    echo(siren, 0.11, 0.35, 2);
    Wave w = stepped_noise(total, 10, 4801);
    low_pass(w, 180);
    low_pass(w, 180);
    gain(w, 4.0);
    mix(w, siren, 0, 0.5);
    const double booms[] = {1.1, 3.9, 5.2};
    for (int i = 0; i < 3; ++i) {
        Wave b = stepped_noise(1.2, 3, 4810 + static_cast<std::uint32_t>(i));
        low_pass(b, 400);
        low_pass(b, 300);
        decay_exp(b, 0.3);
        fade(b, 0.01, 0.2);
        mix(w, b, booms[i], 1.5);
    }
    crossfade_loop(w, SECONDS, OVERLAP);
    normalise(w, 0.75);
    return w;
}

}  // namespace

void add_music_loops(SfxTable& t) {
    t.put(SFX_MUSIC_LOOP, boss_music());
    t.put(SFX_MUSIC_LOOP_2, escape_music());
    t.put(SFX_AMBIENCE_LOOP, alarm_ambience());
}

}  // namespace datagen
