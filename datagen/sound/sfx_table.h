#pragma once
// The 93 samples of "qx_sfx.zor". Sound modules put their rendered waves
// into the table by number; the rest get a stand-in whose shape and length
// follow the catalog's kind of sound.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "datagen/core/datafile_writer.h"
#include "datagen/sound/loudness.h"
#include "datagen/sound/synth.h"

namespace datagen {

inline constexpr int SFX_COUNT = 93;

// Broad kinds of sound; each has a stand-in recipe of plausible length.
enum class SoundKind { Blip, Chime, Jingle, Shot, Blast, Thud, Clank, Voice, Scream, Splash, Engine, Loop, Rumble, Silent };

struct SfxSlot {
    SoundKind kind;
    const char* role;
};
SfxSlot sfx_slot(int n);
// The part sample n plays, as the game starts it: music and the title
// jingle at the music volume, the ambience loop at the ambience volume,
// the engines and the underwater bed looped at the effects volume, every
// other effect once.
LoudnessRole sfx_loudness_role(int n);

// "SFX_00" ... "SFX_92".
std::string sfx_name(int n);

class SfxTable {
public:
    // Throws if n is out of range, already filled or the wave is empty.
    void put(int n, Wave wave);
    bool has(int n) const { return waves_.at(static_cast<std::size_t>(n)).has_value(); }
    const Wave& get(int n) const { return *waves_.at(static_cast<std::size_t>(n)); }
    void fill_stand_ins();
    std::vector<DatafileObject> objects() const;

private:
    std::array<std::optional<Wave>, SFX_COUNT> waves_;
};

// The stand-in of sample n: a short sound of its kind, pitched by its number
// so that no two sound alike.
Wave stand_in_sound(int n, SoundKind kind);

}  // namespace datagen
