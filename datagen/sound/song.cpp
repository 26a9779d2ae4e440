/*
 * Turns a Song into one looping wave. render_song first lists each part's notes in beats, with
 * chord_of_bar giving the bar's chord and degree_note turning scale degrees into MIDI notes;
 * sequence then renders each list and the results are mixed from time zero. Tails may run past the
 * last bar until fold_loop wraps them to the start. The tune draws from one generator seeded by
 * the song, so the order of its draws is part of the result. Both scale and chords need at least
 * one entry, as their sizes are divisors.
 */
#include "datagen/sound/song.h"

#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/sound/instruments.h"

namespace datagen {
namespace {

// The division rounds down, also below zero, so the index stays inside the scale. With seven
// notes, degree 9 is index 2 an octave up, and degree -1 is octave -1 with index 6: key - 2 in
// MINOR.
int degree_note(const Song& s, int degree) {
    const int n = static_cast<int>(s.scale.size());
    const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    return s.key + 12 * octave + s.scale[static_cast<std::size_t>(degree - octave * n)];
}

int chord_of_bar(const Song& s, int bar) { return s.chords[static_cast<std::size_t>(bar) % s.chords.size()]; }

// Steps of a pattern at 16 a bar; a pattern of 32 steps spans two bars.
std::vector<Note> pattern_notes(const std::string& steps, int bars, double midi) {
    std::vector<Note> out;
    if (steps.empty()) return out;
    const int total = bars * 16;
    for (int i = 0; i < total; ++i) {
        const char c = steps[static_cast<std::size_t>(i) % steps.size()];
        if (c == 'x' || c == 'o') out.push_back({i * 0.25, 0.25, midi, c == 'x' ? 1.0 : 0.55});
    }
    return out;
}

// A tune: a two-bar rhythm motif (kept for every odd phrase, varied for the
// even ones) and a walk over the scale that lands on a chord tone at each
// bar's first beat; the last note comes home to the tonic.
std::vector<Note> tune(const Song& s) {
    std::vector<Note> out;
    if (!s.lead.play || s.density <= 0.0) return out;
    Rng rng(s.seed);
    auto rhythm = [&](double density) {
        std::vector<bool> on(16, false);
        for (int i = 0; i < 16; ++i) {
            // A step is an eighth, so the weights favour each half bar, then the other beats, then
            // the offbeats: at density 0.5 the chances are 0.65, 0.5 and 0.225.
            const double weight = i % 4 == 0 ? 1.3 : i % 2 == 0 ? 1.0 : 0.45;
            on[static_cast<std::size_t>(i)] = rng.unit() < density * weight;
        }
        // The first step is forced on, so `starts` is not empty and the final phrase has a last
        // note to bring home.
        on[0] = true;
        return on;
    };
    const std::vector<bool> motif = rhythm(s.density);
    const std::vector<bool> answer = rhythm(s.density * 0.8);
    const int n = static_cast<int>(s.scale.size());
    int pos = 2;  // scale index relative to the tonic
    const int phrases = std::max(1, s.bars / 2);
    for (int p = 0; p < phrases; ++p) {
        const std::vector<bool>& on = p % 2 == 0 ? motif : answer;
        std::vector<int> starts;
        for (int i = 0; i < 16; ++i)
            if (on[static_cast<std::size_t>(i)]) starts.push_back(i);
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const int step = starts[k];
            const int next = k + 1 < starts.size() ? starts[k + 1] : 16;
            const int bar = 2 * p + step / 8;
            const int chord = chord_of_bar(s, bar);
            const bool last = p == phrases - 1 && k + 1 == starts.size();
            if (last) {
                // From position 4 up the tune ends on the upper tonic, otherwise on the lower one,
                // which keeps the final leap short in a seven-note scale.
                pos = pos > 3 ? n : 0;
            } else if (step % 8 == 0) {
                // Nearest chord tone at the bar's start.
                int best = pos, dist = 99;
                // Offsets 0, 2 and 4 from the chord's degree are its root, third and fifth, in any
                // octave. The strict < keeps the lower of two equally near tones: over chord 0,
                // position 3 goes to 2 rather than 4.
                for (int c = -n; c <= 2 * n; ++c) {
                    const int rel = ((c - chord) % n + n) % n;
                    if (rel != 0 && rel != 2 && rel != 4) continue;
                    if (std::abs(c - pos) < dist) dist = std::abs(c - pos), best = c;
                }
                pos = best;
            } else {
                const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
                pos += moves[rng.range(0, 8)];
            }
            pos = std::clamp(pos, -2, n + 4);
            const double beat = p * 8.0 + step * 0.5;
            // A note lasts until the next one starts, but at most four steps: a gap of six gives 4
            // * 0.5 * 0.9 = 1.8 beats.
            const double len = std::min(4, next - step) * 0.5 * (last ? 1.0 : 0.9);
            out.push_back({beat, len, double(degree_note(s, pos) + s.lead_shift), step % 4 == 0 ? 1.0 : 0.8});
        }
    }
    return out;
}

}  // namespace

double song_seconds(const Song& song) { return song.bars * 4.0 * 60.0 / song.bpm; }

Wave render_song(const Song& s) {
    const double beats = s.bars * 4.0;
    std::vector<Note> harmony, bass, arp;
    for (int bar = 0; bar < s.bars; ++bar) {
        const int d = chord_of_bar(s, bar);
        const int tones[4] = {degree_note(s, d) - 12, degree_note(s, d + 2) - 12, degree_note(s, d + 4) - 12,
                              degree_note(s, d) };
        const double start = bar * 4.0;
        if (s.harmony.play) {
            if (s.harmony_steps.empty()) {
                for (int t = 0; t < 3; ++t) harmony.push_back({start, 3.9, double(tones[t]), 0.8});
            } else {
                for (int i = 0; i < 16; ++i)
                    if (s.harmony_steps[static_cast<std::size_t>(i) % s.harmony_steps.size()] == 'x')
                        for (int t = 0; t < 3; ++t) harmony.push_back({start + i * 0.25, 0.22, double(tones[t]), 0.7});
            }
        }
        const int root = degree_note(s, d) - 24;
        for (int i = 0; i < 16 && s.bass.play; ++i) {
            const char c = s.bass_steps[static_cast<std::size_t>(i) % s.bass_steps.size()];
            int note = root;
            if (c == 'o') note = root + 12;
            else if (c == 'f') note = degree_note(s, d + 4) - 24;
            else if (c != 'r') continue;
            // Each '-' after a note lengthens it, up to the bar line; the outer loop then passes
            // over the dashes as rests. A note with fifteen dashes lasts 16 * 0.25 * 0.9 = 3.6
            // beats.
            int len = 1;
            while (i + len < 16 && s.bass_steps[static_cast<std::size_t>(i + len) % s.bass_steps.size()] == '-') ++len;
            bass.push_back({start + i * 0.25, len * 0.25 * 0.9, double(note), i % 4 == 0 ? 1.0 : 0.8});
        }
        for (int i = 0; i < 16 && s.arp.play && !s.arp_steps.empty(); ++i) {
            const char c = s.arp_steps[static_cast<std::size_t>(i) % s.arp_steps.size()];
            if (c < '0' || c > '3') continue;
            arp.push_back({start + i * 0.25, 0.22, double(tones[c - '0'] + 12), i % 4 == 0 ? 0.9 : 0.6});
        }
    }
    Wave w = silence(beats * 60.0 / s.bpm);
    if (s.harmony.play) mix(w, sequence(harmony, s.bpm, s.harmony.play, beats), 0, s.harmony.gain);
    if (s.bass.play) mix(w, sequence(bass, s.bpm, s.bass.play, beats), 0, s.bass.gain);
    if (s.arp.play) mix(w, sequence(arp, s.bpm, s.arp.play, beats), 0, s.arp.gain);
    if (s.lead.play) mix(w, sequence(tune(s), s.bpm, s.lead.play, beats), 0, s.lead.gain);
    // The kit brings its own instruments, so drums.play is not consulted: a non-empty pattern is
    // enough to render a part.
    const double g = s.drums.gain;
    const struct {
        const std::string& steps;
        Instrument play;
        double midi, level;
    } kit[] = {
        {s.kick, instrument::kick, 36, 0.9},      {s.snare, instrument::snare, 38, 0.6},
        {s.hat, instrument::hat, 42, 0.45},       {s.open_hat, instrument::open_hat, 46, 0.4},
        {s.tom, instrument::tom, 45, 0.6},        {s.clap, instrument::clap, 39, 0.5},
        {s.shaker, instrument::shaker, 70, 0.5},
    };
    for (const auto& part : kit)
        if (!part.steps.empty()) mix(w, sequence(pattern_notes(part.steps, s.bars, part.midi), s.bpm, part.play, beats), 0, g * part.level);
    // Folding adds the tails onto the opening and can raise the peak, so the level is set after
    // it.
    fold_loop(w, beats * 60.0 / s.bpm);
    normalise(w, 0.85);
    return w;
}

}  // namespace datagen
