#pragma once
// Wordless voices: a glottal pulse through three moving formant resonators,
// with breath noise, jitter and vibrato. A voice is a list of syllables; each
// glides in pitch and vowel and has its own loudness. Grunts, yelps, gasps,
// screams, hums and murmurs are all made of these.

#include <cstdint>
#include <vector>

#include "datagen/sound/synth.h"

namespace datagen {

struct Vowel {
    double f1, f2, f3;
};

namespace vowel {
inline constexpr Vowel AH{760, 1250, 2500};  // "ah"
inline constexpr Vowel EH{540, 1800, 2500};  // "eh"
inline constexpr Vowel EE{300, 2250, 2950};  // "ee"
inline constexpr Vowel OH{500, 880, 2450};   // "oh"
inline constexpr Vowel OO{330, 820, 2350};   // "oo"
inline constexpr Vowel UH{620, 1180, 2400};  // "uh"
inline constexpr Vowel AE{690, 1660, 2450};  // "a" as in "hat"
inline constexpr Vowel MM{260, 1050, 2300};  // a closed-mouth hum
}  // namespace vowel

struct Syllable {
    double seconds;
    double pitch0, pitch1;  // Hz at the start and the end
    Vowel from, to;
    double loudness = 1.0;  // 0 makes a pause
    double breath = 0.08;   // aspiration mixed into the voicing
};

struct VoiceTraits {
    double size = 1.0;         // formant scale: 1 an adult man, 1.15 a woman, 1.25 a youth
    double jitter = 0.01;      // random pitch wobble, as a fraction
    double rasp = 0.0;         // rough, noisy voicing (screams, growls)
    double vibrato = 0.0;      // vibrato depth, as a fraction
    double vibrato_hz = 5.5;
    double attack = 0.015;     // seconds to reach each syllable's loudness
};

Wave voice(const std::vector<Syllable>& syllables, const VoiceTraits& traits, std::uint32_t seed);

// Unvoiced breath through a vowel's formants: gasps, sighs, hisses.
Wave breath(double seconds, Vowel v, double size, std::uint32_t seed);

}  // namespace datagen
