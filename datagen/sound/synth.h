#pragma once
// The sound toolkit: every sound of the game is a recipe built from these
// parts (oscillators, noise, envelopes, filters, mixing, a note sequencer),
// rendered at the mixer's rate into floating-point samples in -1..1 (doubles) and only
// at the end turned into 8-bit datafile samples or 16-bit WAV files.

#include <cstdint>
#include <functional>
#include <vector>

namespace datagen {

inline constexpr int SAMPLE_RATE = 22050;

using Wave = std::vector<double>;

int frames_for(double seconds);
Wave silence(double seconds);

enum class Shape { Sine, Square, Saw, Triangle };

// A tone whose frequency glides exponentially from f0 to f1 Hz. `duty` is the
// pulse width of the square.
Wave tone(Shape shape, double f0, double f1, double seconds, double duty = 0.5);
// White noise from a seed (the same seed, the same noise).
Wave noise(double seconds, std::uint32_t seed);
// Noise held for `hold` samples at a time: a coarse, crunchy texture.
Wave stepped_noise(double seconds, int hold, std::uint32_t seed);

// Envelopes, applied in place.
void adsr(Wave& w, double attack, double decay, double sustain_level, double release);
void decay_exp(Wave& w, double time_constant);  // seconds to fall to 1/e
void fade(Wave& w, double in_seconds, double out_seconds);

// One-pole filters, applied in place.
void low_pass(Wave& w, double cutoff_hz);
void high_pass(Wave& w, double cutoff_hz);
// A resonant band-pass (state-variable) for vowel-ish and whistling sounds.
void band_pass(Wave& w, double centre_hz, double q);

void gain(Wave& w, double g);
// Scales to the given peak (no change for silence).
void normalise(Wave& w, double peak = 0.9);
// Adds src into dst starting at `at` seconds, growing dst as needed.
void mix(Wave& dst, const Wave& src, double at, double g = 1.0);
// Feedback echo.
void echo(Wave& w, double delay_seconds, double feedback, int repeats);
// Soft saturation for grit.
void drive(Wave& w, double amount);
// Makes a wave that loops without a click: the part past `length` seconds is
// folded back over the start and the result cut to exactly `length`.
void fold_loop(Wave& w, double length);

double midi_hz(double note);

// A note of a sequence: start and length in beats, MIDI note number.
struct Note {
    double beat;
    double beats;
    double midi;
    double velocity = 1.0;
};
// Renders one note of an instrument: frequency, length in seconds, velocity.
using Instrument = std::function<Wave(double hz, double seconds, double velocity)>;
// Renders notes at `bpm` into a wave of `total_beats`, tails included.
Wave sequence(const std::vector<Note>& notes, double bpm, const Instrument& instrument, double total_beats);

// Output forms. 8-bit is unsigned with a centre of 128, dithered with a
// seeded triangular noise so quiet tails fade instead of buzzing.
std::vector<std::uint8_t> to_pcm8(const Wave& w, std::uint32_t seed);
std::vector<std::int16_t> to_pcm16(const Wave& w);

}  // namespace datagen
