#pragma once
// The intro video "intro_vid.fli" and its sound "intro_snd.wav".

#include <cstdint>
#include <vector>

#include "datagen/sound/synth.h"

namespace datagen {

inline constexpr int INTRO_JIFFIES = 5;  // 14 frames a second
inline constexpr int INTRO_FRAMES = 112;  // 8 seconds

std::vector<std::uint8_t> intro_video_fli();
// No longer than the video, so it ends with it.
Wave intro_sound();

}  // namespace datagen
