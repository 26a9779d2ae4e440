#include "datagen/sound/music_tracks.h"

#include <vector>

#include "datagen/core/datafile_writer.h"
#include "datagen/sound/synth.h"
#include "game/world/shared_files.h"

namespace datagen {

// A short tone per track until the real music arrives.
void write_music_datafile(const std::string& dir) {
    std::vector<DatafileObject> objects;
    std::uint32_t seed = 1;
    double hz = 220.0;
    for (const char* name : MUSIC_TRACK_NAMES) {
        Wave w = tone(Shape::Triangle, hz, hz, 1.0);
        fade(w, 0.05, 0.05);
        normalise(w, 0.5);
        objects.push_back(sample_object(name, to_pcm8(w, seed++), SAMPLE_RATE));
        hz *= 1.1;
    }
    write_datafile(dir + "/" + MUSIC_DATAFILE, objects, datafile_passwords::COMMON);
}

}  // namespace datagen
