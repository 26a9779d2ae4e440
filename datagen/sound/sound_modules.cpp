#include "datagen/sound/sound_modules.h"

namespace datagen {
namespace {

using SoundModule = void (*)(SfxTable&);

// One line per module. Modules own disjoint entries: filling an entry twice
// stops the generator.
constexpr SoundModule SOUND_MODULES[] = {
    add_interface_sounds,
    add_title_music,
    add_weapon_sounds,
    add_impact_sounds,
    add_voices,
    add_creature_voices,
    add_search_sounds,
    add_vehicle_sounds,
    add_water_sounds,
    add_jingles,
    add_music_loops,
};

}  // namespace

void add_all_sounds(SfxTable& t) {
    for (SoundModule m : SOUND_MODULES) m(t);
    t.fill_stand_ins();
}

}  // namespace datagen
