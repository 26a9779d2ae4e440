#pragma once
// Parts of the sound toolkit beyond synth.h: seamless cross-faded loops,
// storing at a lower rate, curves that move pitch and loudness over time,
// ring modulation and resonant filter banks.

#include <cstdint>
#include <utility>
#include <vector>

#include "datagen/sound/synth.h"

namespace datagen {

// Cuts w to exactly `length` seconds that loop without a seam: the part
// past `length` (at least `overlap` seconds of it must be there) is faded
// out over the start while the start fades in, at equal power.
void crossfade_loop(Wave& w, double length, double overlap);

// The wave at half the rate, filtered first so nothing folds.
inline constexpr int HALF_SAMPLE_RATE = SAMPLE_RATE / 2;
Wave half_rate(const Wave& w);
// A loop at half the rate, filtered as if it went round twice, so the
// filter's start leaves no seam.
Wave half_rate_loop(const Wave& loop);

// A piecewise-linear curve through (seconds, value) points, one value per
// sample for `seconds`; before the first and after the last point it holds.
std::vector<double> curve(const std::vector<std::pair<double, double>>& points, double seconds);

// An oscillator following a frequency curve (Hz, one value per sample).
Wave osc(Shape shape, const std::vector<double>& hz, double duty = 0.5);

// Multiplies w by an envelope (missing envelope values count as 0).
void shape_by(Wave& w, const std::vector<double>& envelope);

// Multiplies w by a sine of `hz`: metallic, inhuman sidebands.
void ring(Wave& w, double hz);

// A two-pole resonator at `hz` with a bandwidth of `width` Hz, gain-matched
// so its peak stays near the input's level.
void resonate(Wave& w, double hz, double width);

// Sum of resonators at the given frequencies (the modes of a struck metal
// or wooden body), each ringing for its own time.
struct Mode {
    double hz;
    double level;
    double ring_seconds;
};
Wave struck(const std::vector<Mode>& modes, double seconds, std::uint32_t seed);

// A short burst of filtered noise: the body of shots, impacts and splashes.
Wave noise_burst(double seconds, double low_hz, double high_hz, double time_constant, std::uint32_t seed);

// The largest magnitude in w.
double peak_of(const Wave& w);

// Reverses w in place (breaths drawn in, swells).
void reverse(Wave& w);

}  // namespace datagen
