/*
 * Describes songs without rendering them: each style starts from base, which copies the caller's
 * choices, then sets voices, levels and step patterns for render_song to read. Whatever a style
 * leaves alone keeps Song's default, so a voice without an instrument and an empty drum pattern
 * stay silent, while empty harmony_steps holds the chord for the bar. calm works on a finished
 * Song instead and thins it.
 */
#include "datagen/sound/song_styles.h"

#include "datagen/sound/instruments.h"

namespace datagen::style {
namespace {

Song base(const Basics& b) {
    Song s;
    s.bpm = b.bpm;
    s.bars = b.bars;
    s.key = b.key;
    // b.scale is a reference, so its vector must still exist here; the Song then owns a copy.
    s.scale = b.scale;
    s.chords = b.chords;
    s.seed = b.seed;
    return s;
}

}  // namespace

Song electro(const Basics& b) {
    Song s = base(b);
    s.lead = {instrument::chip, 0.6};
    s.density = 0.6;
    s.lead_shift = 12;
    s.harmony = {instrument::pad, 0.45};
    s.bass = {instrument::bass, 0.85};
    s.bass_steps = "r.r.r.r.r.r.r.o.";
    s.arp = {instrument::pluck, 0.3};
    s.arp_steps = "0120012001200120";
    s.drums.gain = 0.7;
    s.kick = "x...x...x...x...";
    s.snare = "....x.......x...";
    s.hat = "..x...x...x...x.";
    return s;
}

Song rock(const Basics& b) {
    Song s = base(b);
    s.lead = {instrument::lead, 0.55};
    s.density = 0.6;
    s.harmony = {instrument::guitar, 0.5};
    // Strikes at steps 0, 6, 8 and 14: the first three fall with the kick, the last with the open
    // hat.
    s.harmony_steps = "x.....x.x.....x.";
    s.bass = {instrument::bass, 0.85};
    s.bass_steps = "r.r.r.r.r.r.r.r.";
    s.drums.gain = 0.8;
    s.kick = "x.....x.x.......";
    s.snare = "....x.......x...";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.open_hat = "..............x.";
    return s;
}

Song ambient(const Basics& b) {
    Song s = base(b);
    s.lead = {instrument::flute, 0.45};
    s.density = 0.25;
    s.lead_shift = 12;
    s.harmony = {instrument::pad, 0.6};
    s.bass = {instrument::sub_bass, 0.6};
    s.bass_steps = "r---------------";
    s.arp = {instrument::bell, 0.25};
    s.arp_steps = "0...2...1...3...";
    return s;
}

Song funk(const Basics& b) {
    Song s = base(b);
    s.lead = {instrument::brass, 0.5};
    s.density = 0.45;
    s.harmony = {instrument::organ, 0.35};
    // Steps 2, 5, 10 and 13: each stab falls between the beats, which are at 0, 4, 8 and 12.
    s.harmony_steps = "..x..x....x..x..";
    s.bass = {instrument::bass, 0.9};
    s.bass_steps = "r..o..r.r.f..o.r";
    s.drums.gain = 0.75;
    s.kick = "x..x....x.x.....";
    s.snare = "....x.......x...";
    s.clap = "....x.......x...";
    s.hat = "xoxoxoxoxoxoxoxo";
    return s;
}

Song march(const Basics& b) {
    Song s = base(b);
    s.lead = {instrument::brass, 0.6};
    s.density = 0.5;
    s.harmony = {instrument::strings, 0.35};
    s.bass = {instrument::bass, 0.8};
    s.bass_steps = "r...f...r...f...";
    s.drums.gain = 0.75;
    s.kick = "x.......x.......";
    s.snare = "....x.xo....x.xx";
    s.tom = "..............x.";
    return s;
}

Song shuffle(const Basics& b) {
    Song s = base(b);
    s.lead = {instrument::lead, 0.5};
    s.density = 0.4;
    s.harmony = {instrument::organ, 0.35};
    // A strike every three sixteenths, on the same steps as the bass and hat. Sixteen is not a
    // multiple of three, so the last gap is a single step and the figure starts afresh at the bar.
    s.harmony_steps = "x..x..x..x..x..x";
    s.bass = {instrument::bass, 0.85};
    s.bass_steps = "r..o..f..o..r..f";
    s.drums.gain = 0.7;
    s.kick = "x.....x.........";
    s.snare = "....x.......x...";
    s.hat = "x..x..x..x..x..x";
    return s;
}

Song mambo(const Basics& b) {
    Song s = base(b);
    s.lead = {instrument::brass, 0.55};
    s.density = 0.5;
    s.arp = {instrument::marimba, 0.45};
    s.arp_steps = "0.1.2.1.0.2.1.2.";
    s.harmony = {instrument::pad, 0.25};
    s.bass = {instrument::bass, 0.85};
    s.bass_steps = "r..f..r.r..f..o.";
    s.drums.gain = 0.7;
    s.kick = "x.......x.......";
    s.tom = "......x.....x.x.";
    s.clap = "..x....x..x.....";
    s.shaker = "xoxoxoxoxoxoxoxo";
    return s;
}

Song tribal(const Basics& b) {
    Song s = base(b);
    s.lead = {instrument::flute, 0.5};
    s.density = 0.35;
    s.lead_shift = 12;
    s.arp = {instrument::marimba, 0.4};
    // Notes at 0, 3, 6, 8, 11 and 14 make groups of 3 + 3 + 2 steps twice a bar; the tom shares
    // the first three.
    s.arp_steps = "0..2..1.3..2..1.";
    s.harmony = {instrument::pad, 0.3};
    s.bass = {instrument::sub_bass, 0.6};
    s.bass_steps = "r.......r.......";
    s.drums.gain = 0.7;
    s.tom = "x..x..x...x.x...";
    s.kick = "x.......x.......";
    s.shaker = "..x...x...x...x.";
    return s;
}

Song orchestral(const Basics& b) {
    Song s = base(b);
    s.lead = {instrument::brass, 0.55};
    s.density = 0.4;
    s.harmony = {instrument::strings, 0.55};
    s.bass = {instrument::bass, 0.6};
    s.bass_steps = "r.......f.......";
    s.arp = {instrument::bell, 0.15};
    s.arp_steps = "0.......2.......";
    s.drums.gain = 0.6;
    s.tom = "x.......x.....xx";
    return s;
}

Song chase(const Basics& b) {
    Song s = base(b);
    s.lead = {instrument::lead, 0.55};
    s.density = 0.7;
    s.harmony = {instrument::strings, 0.35};
    s.bass = {instrument::bass, 0.85};
    // A note on each sixteenth, with the octave at steps 2, 6, 10 and 14, midway between the
    // kicks.
    s.bass_steps = "rrorrrorrrorrror";
    s.arp = {instrument::chip, 0.15};
    s.arp_steps = "0123012301230123";
    s.drums.gain = 0.8;
    s.kick = "x...x...x...x...";
    s.snare = "....x.......x..x";
    s.hat = "xoxoxoxoxoxoxoxo";
    return s;
}

// Works on a copy, so the caller's song stays as it was. Tempo, bars, key and chords are kept,
// which gives both loops the same length and harmony.
Song calm(Song s) {
    s.drums.gain = 0.0;
    s.kick = s.snare = s.hat = s.open_hat = s.tom = s.clap = s.shaker = "";
    s.density *= 0.6;
    // Another seed draws another tune, not just the first one with notes left out.
    s.seed += 7;
    if (!s.harmony.play) s.harmony = {instrument::pad, 0.4};
    s.harmony_steps.clear();
    s.arp_steps.clear();
    // The bass pattern is replaced rather than cleared, because render_song divides by its length
    // while the bass plays.
    s.bass_steps = "r.......r.......";
    return s;
}

}  // namespace datagen::style
