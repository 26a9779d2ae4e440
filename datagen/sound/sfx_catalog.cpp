// What each sound-effect entry is for, as the game triggers it.
#include <stdexcept>

#include "datagen/sound/sfx_table.h"
#include "game/world/sound_fx.h"

namespace datagen {
namespace {

using K = SoundKind;

// A row's position alone is its entry number; nothing checks the numbers in the trailing comments,
// so inserting or removing a row in the middle moves every later sound to a different entry. One
// row too many fails to compile, but one too few does not: the last slot is then zeroed, which
// reads as kind Blip (the first enumerator) with a null role. The kind picks the recipe in
// stand_in_sound and, when it is Silent, also the loudness role.
constexpr SfxSlot SLOTS[SFX_COUNT] = {
    {K::Jingle, "bonus fanfare"},       // 0
    {K::Loop, "music loop"},            // 1
    {K::Shot, "cadet gunshot"},         // 2
    {K::Voice, "cadet voice"},          // 3
    {K::Voice, "cadet voice"},          // 4
    {K::Voice, "cadet voice, dead"},    // 5
    {K::Voice, "cadet thrown"},         // 6
    {K::Thud, "skippy attack ends"},    // 7
    {K::Voice, "skippy announces"},     // 8
    {K::Scream, "skippy dies"},         // 9
    {K::Voice, "skippy hit"},           // 10
    {K::Voice, "skippy schedule"},      // 11
    {K::Voice, "hero idle"},            // 12
    {K::Voice, "search cadet"},         // 13
    {K::Voice, "search civilian"},      // 14
    {K::Voice, "search police"},        // 15
    {K::Voice, "search custodian"},     // 16
    {K::Voice, "search martian"},       // 17
    {K::Voice, "search scientist"},     // 18
    {K::Voice, "search soldier"},       // 19
    {K::Voice, "hero idle"},            // 20
    {K::Clank, "burst end"},            // 21
    {K::Shot, "x-gun shot"},            // 22
    {K::Thud, "jump, landing"},         // 23
    {K::Blip, "confirmation"},          // 24
    {K::Voice, "hero idle"},            // 25
    {K::Voice, "hero idle"},            // 26
    {K::Voice, "hero idle"},            // 27
    {K::Voice, "hero idle"},            // 28
    {K::Voice, "player hurt"},          // 29
    {K::Thud, "punch swing"},           // 30
    {K::Blast, "rocket launch"},        // 31
    {K::Voice, "cadet greeting"},       // 32
    {K::Engine, "vehicle idle"},        // 33
    {K::Engine, "vehicle idle"},        // 34
    {K::Chime, "transformation"},       // 35
    {K::Scream, "scream"},              // 36
    {K::Voice, "yelp"},                 // 37
    {K::Scream, "civilian panics"},     // 38
    {K::Voice, "civilian voice"},       // 39
    {K::Loop, "music loop"},            // 40
    {K::Shot, "police gunshot"},        // 41
    {K::Voice, "police voice"},         // 42
    {K::Voice, "police voice"},         // 43
    {K::Voice, "police voice"},         // 44
    {K::Voice, "police voice"},         // 45
    {K::Voice, "police voice"},         // 46
    {K::Voice, "custodian voice"},      // 47
    {K::Loop, "ambience loop"},         // 48
    {K::Blast, "explosion"},            // 49
    {K::Voice, "civilian 2 voice"},     // 50
    {K::Blip, "blip"},                  // 51
    {K::Engine, "helicopter engine"},   // 52
    {K::Clank, "door"},                 // 53
    {K::Clank, "clank"},                // 54
    {K::Jingle, "stage jingle"},        // 55
    {K::Scream, "bite"},                // 56
    {K::Scream, "gore"},                // 57
    {K::Thud, "head stomp"},            // 58
    {K::Voice, "hurt"},                 // 59
    {K::Voice, "martian greeting"},     // 60
    {K::Scream, "martian panics"},      // 61
    {K::Blip, "pick-up"},               // 62
    {K::Scream, "burning"},             // 63
    {K::Thud, "thump"},                 // 64
    {K::Blast, "boss destroyed"},       // 65
    {K::Clank, "ricochet"},             // 66
    {K::Silent, "unused"},              // 67
    {K::Voice, "security robot"},       // 68
    {K::Rumble, "electric charge"},     // 69
    {K::Shot, "bullet impact"},         // 70
    {K::Voice, "scientist voice"},      // 71
    {K::Chime, "prompt chime"},         // 72
    {K::Clank, "bars broken"},          // 73
    {K::Scream, "death cry"},           // 74
    {K::Voice, "grunt"},                // 75
    {K::Shot, "enemy gunshot"},         // 76
    {K::Voice, "soldier voice"},        // 77
    {K::Thud, "death splat"},           // 78
    {K::Rumble, "crunch"},              // 79
    {K::Engine, "tank engine"},         // 80
    {K::Jingle, "title jingle"},        // 81
    {K::Loop, "menu music"},            // 82
    {K::Rumble, "rumble"},              // 83
    {K::Chime, "horn"},                 // 84
    {K::Engine, "car engine"},          // 85
    {K::Rumble, "car ignition"},        // 86
    {K::Splash, "tyre skid"},           // 87
    {K::Voice, "gasp"},                 // 88
    {K::Splash, "splash"},              // 89
    {K::Loop, "underwater loop"},       // 90
    {K::Splash, "small splash"},        // 91
    {K::Chime, "alarm"},                // 92
};

}  // namespace

// Hands back a copy of the row. Its role points at a string literal, so the pointer stays valid
// for the whole run.
SfxSlot sfx_slot(int n) {
    // n is signed, so both ends are tested before it becomes an index: 0 and 92 pass, -1 and 93
    // throw.
    if (n < 0 || n >= SFX_COUNT) throw std::out_of_range("no sound entry " + std::to_string(n));
    return SLOTS[n];
}

// The kind alone cannot settle the role: the ambience loop and the underwater loop are both Loop,
// yet one is levelled as Ambience and the other as EffectLoop. The exceptions are therefore listed
// by number, and a new looped or musical entry has to be added here too, or it is measured by its
// loudest block as a one-shot Effect.
LoudnessRole sfx_loudness_role(int n) {
    switch (n) {
        // These are levelled to -20 LUFS by integrated loudness. The title jingle is listed
        // although its kind is Jingle, because a Jingle left to the default, such as the bonus
        // fanfare at entry 0, becomes an Effect at -17 LUFS.
        case SFX_MUSIC_LOOP:
        case SFX_MUSIC_LOOP_2:
        case SFX_TITLE_JINGLE:
        case SFX_MENU_MUSIC: return LoudnessRole::Music;
        case SFX_AMBIENCE_LOOP: return LoudnessRole::Ambience;
        // Steady loops are measured over their whole length, and their target of -22 LUFS keeps
        // them 5 dB under the one-shot effects.
        case SFX_HELI_ENGINE:
        case SFX_TANK_ENGINE:
        case SFX_CAR_ENGINE:
        case SFX_WATER_LOOP: return LoudnessRole::EffectLoop;
        // The range check for the whole function happens here: a number outside the table matches
        // no case above, so sfx_slot throws. Entry 67 is the only row of kind Silent, and its role
        // makes level_to_role return without scaling it.
        default: return sfx_slot(n).kind == SoundKind::Silent ? LoudnessRole::Silent : LoudnessRole::Effect;
    }
}

}  // namespace datagen
