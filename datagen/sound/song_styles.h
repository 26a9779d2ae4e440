#pragma once
// Bands for the composer: each style sets the instruments, the grooves and
// the levels; a stage or scene then picks tempo, key, chords and seed.

#include <cstdint>
#include <vector>

#include "datagen/sound/song.h"

namespace datagen::style {

struct Basics {
    double bpm;
    int bars;
    int key;
    const std::vector<int>& scale;
    std::vector<int> chords;
    std::uint32_t seed;
};

Song electro(const Basics& b);    // chip lead, pad, arpeggio, four to the floor
Song rock(const Basics& b);       // overdriven chords, eighth bass, backbeat
Song ambient(const Basics& b);    // pad, bells, a sparse flute, no drums
Song funk(const Basics& b);       // organ stabs, syncopated bass, claps
Song march(const Basics& b);      // brass, snare rolls, toms
Song shuffle(const Basics& b);    // a blues shuffle on organ and bass
Song mambo(const Basics& b);      // marimba, tom and clap figures
Song tribal(const Basics& b);     // toms, shaker, marimba, flute
Song orchestral(const Basics& b); // strings, brass tune, timpani
Song chase(const Basics& b);      // fast, driving, sixteenth bass

// The same song thinned out: no drums, a sparser tune; the quiet second
// track of a stage that never switches tracks.
Song calm(Song s);

}  // namespace datagen::style
