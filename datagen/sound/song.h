#pragma once
// A small composer for the game's music loops: chords per bar, a bass line,
// an arpeggio and drums from step patterns, and a tune made from a seeded
// motif that follows the chords. Every song renders as a seamless loop.

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/sound/synth.h"

namespace datagen {

namespace scale {
inline const std::vector<int> MAJOR{0, 2, 4, 5, 7, 9, 11};
inline const std::vector<int> MINOR{0, 2, 3, 5, 7, 8, 10};
inline const std::vector<int> DORIAN{0, 2, 3, 5, 7, 9, 10};
inline const std::vector<int> PHRYGIAN{0, 1, 3, 5, 7, 8, 10};
inline const std::vector<int> HARMONIC{0, 2, 3, 5, 7, 8, 11};
inline const std::vector<int> MIXOLYDIAN{0, 2, 4, 5, 7, 9, 10};
}  // namespace scale

struct Voice {
    Instrument play;  // empty: the part is silent
    double gain = 0.5;
};

struct Song {
    double bpm = 120;
    int bars = 8;                 // of four beats
    int key = 57;                 // MIDI note of the tonic in the tune's octave
    std::vector<int> scale = scale::MINOR;
    std::vector<int> chords{0};   // scale degree (0 = tonic) of each bar's chord, cycled
    std::uint32_t seed = 1;       // picks the tune

    Voice lead;
    double density = 0.5;         // share of eighths that start a tune note
    int lead_shift = 0;           // semitones added to the tune
    Voice harmony;                // the chord, held for the bar or struck by `harmony_steps`
    std::string harmony_steps;    // 16 steps a bar, 'x' strikes; empty holds the bar
    Voice bass;
    std::string bass_steps = "r...r...r...r...";  // 16 steps: r root, o octave, f fifth, '.' rest
    Voice arp;
    std::string arp_steps;        // 16 steps: 0 1 2 chord tones, 3 the octave, '.' rest
    Voice drums;                  // gain of the kit; patterns below (16 or 32 steps)
    std::string kick, snare, hat, open_hat, tom, clap, shaker;
};

// The whole loop at 22050 Hz, exactly bars * 4 beats long, tails folded in.
Wave render_song(const Song& song);

// Length of the loop in seconds.
double song_seconds(const Song& song);

}  // namespace datagen
