#include "datagen/media/story_videos.h"

#include "datagen/core/datafile_writer.h"
#include "datagen/media/intro_video.h"
#include "datagen/media/wav_writer.h"
#include "game/world/shared_files.h"

namespace datagen {

std::vector<std::string> story_video_files() {
    return {PROLOGUE_VIDEO_FILE, PROLOGUE_SOUND_FILE, OUTRO_VIDEO_FILE, OUTRO_SOUND_FILE};
}

// The intro stands in for both until their own videos arrive.
void write_story_videos(const std::string& dir) {
    const std::vector<std::uint8_t> video = intro_video_fli();
    const std::vector<std::uint8_t> sound = wav_bytes(to_pcm16(intro_sound()), SAMPLE_RATE);
    write_file(dir + "/" + PROLOGUE_VIDEO_FILE, video);
    write_file(dir + "/" + PROLOGUE_SOUND_FILE, sound);
    write_file(dir + "/" + OUTRO_VIDEO_FILE, video);
    write_file(dir + "/" + OUTRO_SOUND_FILE, sound);
}

}  // namespace datagen
