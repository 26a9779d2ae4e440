#pragma once
// The story's other videos and their sounds: the prologue ("prologue_vid.fli",
// "prologue_snd.wav") and the end-game outro ("outro_vid.fli", "outro_snd.wav").

#include <string>
#include <vector>

namespace datagen {

std::vector<std::string> story_video_files();
void write_story_videos(const std::string& dir);

}  // namespace datagen
