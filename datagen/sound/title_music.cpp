// The title jingle (81), the menu music loop (82) and the studio jingle of
// "zor_logo.wav". All in A minor / C major, so they follow each other well.
#include <vector>

#include "datagen/sound/instruments.h"
#include "datagen/sound/sound_modules.h"

namespace datagen {
namespace {

constexpr double MENU_BPM = 128.0;
constexpr double MENU_BEATS = 32.0;  // 8 bars of 4

// Chords of the menu loop, two bars each: Am, F, C, G.
struct Chord {
    int root;           // bass note
    int tones[3];       // middle voicing
};
constexpr Chord MENU_CHORDS[] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};

// The tune over the chords, in beats.
const std::vector<Note> MENU_TUNE = {
    {0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 72}, {3, 1, 71},    {4, 3, 69},
    {8, 1, 72},   {9, 1, 74},     {10, 1.5, 76}, {11.5, 0.5, 77}, {12, 2, 76}, {14, 2, 72},
    {16, 1.5, 79}, {17.5, 0.5, 76}, {18, 1, 72}, {19, 1, 76}, {20, 2, 74}, {22, 2, 72},
    {24, 1, 71},  {25, 1, 74},    {26, 1.5, 79}, {27.5, 0.5, 77}, {28, 2, 76}, {30, 1, 74}, {31, 1, 71},
};

Wave menu_music() {
    std::vector<Note> bass, pad, arp, kick, snare, hat;
    for (int c = 0; c < 4; ++c) {
        const Chord& ch = MENU_CHORDS[c];
        const double start = c * 8.0;
        for (int e = 0; e < 16; ++e) {
            const bool up = e % 4 == 2;
            bass.push_back({start + e * 0.5, 0.45, double(ch.root + (up ? 12 : 0)), e % 2 ? 0.7 : 1.0});
        }
        for (int tone : ch.tones) pad.push_back({start, 7.8, double(tone), 0.8});
        constexpr int pattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int s = 0; s < 32; ++s)
            arp.push_back({start + s * 0.25, 0.2, double(ch.tones[pattern[s % 8]] + 12), s % 4 == 0 ? 0.8 : 0.5});
    }
    for (int beat = 0; beat < 32; ++beat) {
        if (beat % 2 == 0) kick.push_back({double(beat), 0.5, 36});
        else snare.push_back({double(beat), 0.5, 38, 0.8});
        hat.push_back({beat + 0.0, 0.1, 42, 0.5});
        hat.push_back({beat + 0.5, 0.1, 42, 0.3});
    }
    Wave w = silence(MENU_BEATS * 60.0 / MENU_BPM);
    mix(w, sequence(bass, MENU_BPM, instrument::bass, MENU_BEATS), 0, 0.9);
    mix(w, sequence(pad, MENU_BPM, instrument::pad, MENU_BEATS), 0, 0.55);
    mix(w, sequence(arp, MENU_BPM, instrument::pluck, MENU_BEATS), 0, 0.35);
    mix(w, sequence(MENU_TUNE, MENU_BPM, instrument::lead, MENU_BEATS), 0, 0.7);
    mix(w, sequence(kick, MENU_BPM, instrument::kick, MENU_BEATS), 0, 0.7);
    mix(w, sequence(snare, MENU_BPM, instrument::snare, MENU_BEATS), 0, 0.45);
    mix(w, sequence(hat, MENU_BPM, instrument::hat, MENU_BEATS), 0, 0.35);
    // Tails that ring past the end sound again at the start: a seamless loop.
    fold_loop(w, MENU_BEATS * 60.0 / MENU_BPM);
    normalise(w, 0.85);
    return w;
}

// A short brass fanfare on C, landing on a held chord with a drum and cymbal.
Wave title_jingle() {
    constexpr double BPM = 132.0;
    const std::vector<Note> horns = {
        {0, 0.5, 67}, {0.5, 0.5, 72}, {1.0, 0.5, 76}, {1.5, 0.9, 79}, {1.5, 0.9, 72},
        {2.5, 2.0, 84, 1.0}, {2.5, 2.0, 76, 0.8}, {2.5, 2.0, 79, 0.8}, {2.5, 2.0, 72, 0.8},
    };
    const std::vector<Note> low = {{0, 1.5, 48}, {2.5, 2.0, 36}};
    Wave w = sequence(horns, BPM, instrument::brass, 5.0);
    mix(w, sequence(low, BPM, instrument::bass, 5.0), 0, 0.9);
    mix(w, sequence({{0, 0.5, 36}, {2.5, 0.5, 36}}, BPM, instrument::kick, 5.0), 0, 0.8);
    Wave cymbal = noise(1.4, 8101);
    high_pass(cymbal, 5000);
    decay_exp(cymbal, 0.4);
    mix(w, cymbal, 2.5 * 60.0 / BPM, 0.25);
    w.resize(static_cast<std::size_t>(frames_for(3.0)));
    fade(w, 0.002, 0.6);
    normalise(w, 0.85);
    return w;
}

}  // namespace

void add_title_music(SfxTable& t) {
    t.put(SFX_TITLE_JINGLE, title_jingle());
    t.put(SFX_MENU_MUSIC, menu_music());
}

// Bells climbing an A major arpeggio over a swelling pad.
Wave logo_jingle() {
    Wave w = silence(3.2);
    const int bells[] = {76, 81, 83, 88, 93};
    for (int i = 0; i < 5; ++i) mix(w, instrument::bell(midi_hz(bells[i]), 0.5, 0.8), 0.13 * i);
    for (int tone : {45, 57, 64, 69, 73}) mix(w, instrument::pad(midi_hz(tone), 2.2, 0.8), 0.35, 0.6);
    Wave shimmer = noise(2.0, 5740);
    band_pass(shimmer, 6000, 3);
    adsr(shimmer, 0.8, 0.4, 0.5, 0.8);
    mix(w, shimmer, 0.5, 0.15);
    w.resize(static_cast<std::size_t>(frames_for(3.2)));
    fade(w, 0.002, 0.8);
    normalise(w, 0.85);
    return w;
}

}  // namespace datagen
