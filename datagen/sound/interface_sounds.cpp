// Menu and prompt sounds. Each is also played at other speeds elsewhere
// (sample 51 up to 11 times faster as a dry-fire click, 24 as a landing
// knock, 72 lower for the quit question), so they are short and clean.
#include "datagen/sound/instruments.h"
#include "datagen/sound/sound_modules.h"

namespace datagen {
namespace {

// 24: a short wooden knock with a soft click on top.
Wave confirmation() {
    Wave w = tone(Shape::Sine, 560, 170, 0.12);
    decay_exp(w, 0.035);
    Wave click = noise(0.012, 2401);
    band_pass(click, 3200, 1.2);
    mix(w, click, 0, 0.35);
    fade(w, 0.001, 0.02);
    normalise(w, 0.8);
    return w;
}

// 51: a tiny rising square blip.
Wave blip() {
    Wave w = tone(Shape::Square, 1250, 1500, 0.045, 0.35);
    low_pass(w, 6000);
    decay_exp(w, 0.02);
    fade(w, 0.001, 0.008);
    normalise(w, 0.6);
    return w;
}

// 72: two bell notes, a fourth apart, ringing out.
Wave prompt_chime() {
    Wave w;
    mix(w, instrument::bell(midi_hz(83), 0.25, 1.0), 0.0);
    mix(w, instrument::bell(midi_hz(88), 0.4, 0.9), 0.09);
    w.resize(static_cast<std::size_t>(frames_for(0.75)));
    fade(w, 0.001, 0.2);
    normalise(w, 0.8);
    return w;
}

}  // namespace

void add_interface_sounds(SfxTable& t) {
    t.put(SFX_CONFIRMATION, confirmation());
    t.put(SFX_CLICK, blip());
    t.put(SFX_PROMPT_CHIME, prompt_chime());
}

}  // namespace datagen
