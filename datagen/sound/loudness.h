#pragma once
// How loud the game's sounds are, and levelling them to the loudness of
// their role. Loudness is K-weighted as EBU R128 measures it (ITU-R BS.1770:
// a high shelf and a low cut, the mean square over 400 ms blocks that step
// by 100 ms, -0.691 + 10 log10, in LUFS), two ways:
// - steady sounds (loops, music, the videos' soundtracks): the gated
//   integrated loudness, blocks under -70 LUFS and more than 10 LU under
//   the mean left out, as ffmpeg's ebur128 reports "I";
// - one-shots: the loudest block, which is ffmpeg's largest momentary "M"
//   for a sample of 400 ms or more at 22050 Hz; a shorter one is a single
//   block of its own length (it is shorter than one gating block).
// Both scale exactly with a gain, so a level is one gain, and the stored
// sound keeps its length, its pitch and its shape.

#include "datagen/sound/synth.h"

namespace datagen {

// What a silent sound measures.
inline constexpr double SILENT_LUFS = -120.0;

// The loudest sample of a levelled sound, of full scale: about -1 dBFS,
// so a gain never takes a sound into clipping, 8-bit dither included.
inline constexpr double PEAK_CEILING = 0.89;

double integrated_loudness(const Wave& w, int rate);
double loudest_block_loudness(const Wave& w, int rate);

// The parts a sound plays in, as the game plays them: effects through the
// effects volume (their loops are the engines and the underwater bed),
// the level accents and beds through the ambience volume, music, jingles
// and the videos' soundtracks through the music volume.
enum class LoudnessRole { Effect, EffectLoop, Accent, Ambience, Music, Silent };

struct LoudnessTarget {
    const char* name;
    double lufs;       // the target
    double tolerance;  // dB either side that the stored sound may stray
    bool one_shot;     // measured by its loudest block, else integrated
};
const LoudnessTarget& loudness_target(LoudnessRole role);

// The loudness of w by its role's measure.
double loudness(const Wave& w, int rate, LoudnessRole role);

// Scales w to its role's target, less where the peak ceiling stops it.
// Silent sounds and the Silent role stay as they are.
void level_to_role(Wave& w, int rate, LoudnessRole role);

}  // namespace datagen
