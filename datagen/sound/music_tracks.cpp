// "qx_mus.zor": the music under the end-of-stage scenes and the closing
// pages. Each is a loop (the scenes play it looped until the pages are read)
// of 12 to 16 seconds, stored at 11025 Hz to keep the file near 2 MB.
#include "datagen/sound/music_tracks.h"

#include <vector>

#include "datagen/core/datafile_writer.h"
#include "datagen/sound/instruments.h"
#include "datagen/sound/loudness.h"
#include "datagen/sound/song_styles.h"
#include "datagen/sound/sound_tools.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

using style::Basics;

// The scene each track plays under sets its mood.
Song track(int n) {
    using namespace style;
    switch (n) {
        case 0: {  // END_L1: out of the lab, free at last but changed.
            Song s = ambient({92, 6, 60, scale::DORIAN, {0, 3, 0, 4, 5, 4}, 301});
            s.density = 0.4;
            s.lead = {instrument::lead, 0.4};
            s.drums.gain = 0.5;
            s.kick = "x.......x.......";
            s.shaker = "..x...x...x...x.";
            return s;
        }
        case 1:  // END_L3: the escape succeeded (also after every stage 9).
            return orchestral({118, 8, 60, scale::MAJOR, {0, 3, 4, 0, 5, 3, 4, 4}, 302});
        case 2: {  // END_L4: first contact, wonder at the aliens.
            Song s = ambient({80, 4, 64, scale::MIXOLYDIAN, {0, 6, 3, 0}, 303});
            s.arp = {instrument::bell, 0.3};
            s.arp_steps = "0.2.1.3.0.2.1.3.";
            return s;
        }
        case 3:  // END_L6: the cadets are home: warm and bright.
            return funk({108, 8, 62, scale::MAJOR, {0, 5, 3, 4}, 304});
        case 4:  // END_L7A: down in the sewer, a weary blues.
            return shuffle({92, 6, 55, scale::MIXOLYDIAN, {0, 3, 0, 4, 3, 0}, 305});
        case 5: {  // END_L7B: captured, and a question of loyalty.
            Song s = orchestral({84, 4, 57, scale::HARMONIC, {0, 5, 3, 4}, 306});
            s.lead = {instrument::strings, 0.5};
            return s;
        }
        case 6:  // END_L8A: taken to the martians' leader, an alien welcome.
            return tribal({104, 8, 62, scale::MIXOLYDIAN, {0, 6, 0, 3}, 307});
        case 7: {  // END_L8C: a rest by the campfire.
            Song s = ambient({76, 4, 55, scale::MAJOR, {0, 3, 4, 0}, 308});
            s.arp = {instrument::pluck, 0.45};
            s.arp_steps = "0.1.2.1.3.1.2.1.";
            s.lead = {instrument::flute, 0.4};
            return s;
        }
        case 8:  // END_L10A: the ship is stopped, the world is saved.
            return march({124, 8, 60, scale::MAJOR, {0, 4, 5, 3, 0, 4, 3, 4}, 309});
        case 9: {  // END_MUSIC: the closing pages, an anthem.
            Song s = orchestral({100, 6, 62, scale::MAJOR, {0, 5, 3, 4, 3, 4}, 310});
            s.bass_steps = "r...r...f...o...";
            s.drums.gain = 0.7;
            s.kick = "x.......x.......";
            s.snare = "....x.......x...";
            return s;
        }
        default: return {};
    }
}

std::vector<std::uint8_t> stored(const Wave& loop, std::uint32_t seed) {
    Wave half = half_rate_loop(loop);
    level_to_role(half, HALF_SAMPLE_RATE, LoudnessRole::Music);
    return to_pcm8(half, seed);
}

}  // namespace

void write_music_datafile(const std::string& dir) {
    std::vector<DatafileObject> objects;
    int n = 0;
    for (const char* name : MUSIC_TRACK_NAMES) {
        objects.push_back(sample_object(name, stored(render_song(track(n)), 3000u + static_cast<std::uint32_t>(n)), HALF_SAMPLE_RATE));
        ++n;
    }
    write_datafile(dir + "/" + MUSIC_DATAFILE, objects, datafile_passwords::COMMON);
}

}  // namespace datagen
