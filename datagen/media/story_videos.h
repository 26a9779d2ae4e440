#pragma once
// The story's other videos and their sounds: the prologue ("prologue_vid.fli",
// "prologue_snd.wav"), shown when a new game's player asks for the full
// intro, and the end-game outro ("outro_vid.fli", "outro_snd.wav") after
// stage 10.

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/sound/synth.h"

namespace datagen {

inline constexpr int STORY_JIFFIES = 7;    // 10 frames a second
inline constexpr int PROLOGUE_FRAMES = 140;  // 14 seconds
inline constexpr int OUTRO_FRAMES = 140;

std::vector<std::uint8_t> prologue_video_fli();
std::vector<std::uint8_t> outro_video_fli();
// Each no longer than its video, so it ends with it.
Wave prologue_sound();
Wave outro_sound();

std::vector<std::string> story_video_files();
void write_story_videos(const std::string& dir);

}  // namespace datagen
