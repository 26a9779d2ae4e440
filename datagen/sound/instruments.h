#pragma once
// Instruments and drums for the sequencer, built from the synth parts. Each
// renders one note: frequency, length in seconds, velocity 0..1. The note
// may ring on past its length (a tail); the sequencer mixes it in.

#include "datagen/sound/synth.h"

namespace datagen::instrument {

Wave pluck(double hz, double seconds, double velocity);  // bright, fast decay
Wave bell(double hz, double seconds, double velocity);   // inharmonic partials, long ring
Wave brass(double hz, double seconds, double velocity);  // filtered saws, swelling
Wave bass(double hz, double seconds, double velocity);   // round, punchy
Wave pad(double hz, double seconds, double velocity);    // detuned, slow attack
Wave lead(double hz, double seconds, double velocity);   // square with vibrato

Wave organ(double hz, double seconds, double velocity);    // drawbar sines, steady
Wave strings(double hz, double seconds, double velocity);  // slow bowed saws with vibrato
Wave flute(double hz, double seconds, double velocity);    // breathy sine
Wave marimba(double hz, double seconds, double velocity);  // wooden bar, short ring
Wave guitar(double hz, double seconds, double velocity);   // overdriven power chord of root and fifth
Wave chip(double hz, double seconds, double velocity);     // narrow pulse, no filter: an 8-bit lead
Wave sub_bass(double hz, double seconds, double velocity); // plain sine bass with a soft knock

// Drums ignore the pitch.
Wave kick(double hz, double seconds, double velocity);
Wave snare(double hz, double seconds, double velocity);
Wave hat(double hz, double seconds, double velocity);
Wave open_hat(double hz, double seconds, double velocity);
Wave tom(double hz, double seconds, double velocity);  // this one follows the pitch
Wave clap(double hz, double seconds, double velocity);
Wave shaker(double hz, double seconds, double velocity);

}  // namespace datagen::instrument
