// What each sound-effect entry is for, as the game triggers it.
#include <stdexcept>

#include "datagen/sound/sfx_table.h"
#include "game/world/sound_fx.h"

namespace datagen {
namespace {

using K = SoundKind;

// In entry order, each beside the entry's name.
constexpr SfxSlot SLOTS[SFX_COUNT] = {
    {K::Jingle, "bonus fanfare"},       // SFX_BONUS_FANFARE
    {K::Loop, "music loop"},            // SFX_MUSIC_LOOP
    {K::Shot, "cadet gunshot"},         // SFX_CADET_GUNSHOT
    {K::Voice, "cadet voice"},          // SFX_CADET_VOICE
    {K::Voice, "cadet voice"},          // SFX_CADET_VOICE_2
    {K::Voice, "cadet voice, dead"},    // SFX_CADET_VOICE_DEAD
    {K::Voice, "cadet thrown"},         // SFX_CADET_THROWN
    {K::Thud, "skippy attack ends"},    // SFX_SKIPPY_ATTACK_ENDS
    {K::Voice, "skippy announces"},     // SFX_SKIPPY_ANNOUNCES
    {K::Scream, "skippy dies"},         // SFX_SKIPPY_DIES
    {K::Voice, "skippy hit"},           // SFX_SKIPPY_HIT
    {K::Voice, "skippy schedule"},      // SFX_SKIPPY_SCHEDULE
    {K::Voice, "hero idle"},            // SFX_IDLE_XGUN_LATE
    {K::Voice, "search cadet"},         // SFX_SEARCH_CADET
    {K::Voice, "search civilian"},      // SFX_SEARCH_CIVILIAN
    {K::Voice, "search police"},        // SFX_SEARCH_POLICE
    {K::Voice, "search custodian"},     // SFX_SEARCH_CUSTODIAN
    {K::Voice, "search martian"},       // SFX_SEARCH_MARTIAN
    {K::Voice, "search scientist"},     // SFX_SEARCH_SCIENTIST
    {K::Voice, "search soldier"},       // SFX_SEARCH_SOLDIER
    {K::Voice, "hero idle"},            // SFX_IDLE_XGUN
    {K::Clank, "burst end"},            // SFX_BURST_END
    {K::Shot, "x-gun shot"},            // SFX_XGUN_SHOT
    {K::Thud, "jump, landing"},         // SFX_JUMP
    {K::Blip, "confirmation"},          // SFX_CONFIRMATION
    {K::Voice, "hero idle"},            // SFX_IDLE_HAND_LATE
    {K::Voice, "hero idle"},            // SFX_IDLE_HAND
    {K::Voice, "hero idle"},            // SFX_IDLE_UNARMED
    {K::Voice, "hero idle"},            // SFX_IDLE_UNARMED_LATE
    {K::Voice, "player hurt"},          // SFX_PLAYER_HURT
    {K::Thud, "punch swing"},           // SFX_PUNCH_SWING
    {K::Blast, "rocket launch"},        // SFX_ROCKET_LAUNCH
    {K::Voice, "cadet greeting"},       // SFX_CADET_GREETING
    {K::Engine, "vehicle idle"},        // SFX_VEHICLE_IDLE
    {K::Engine, "vehicle idle"},        // SFX_VEHICLE_IDLE_2
    {K::Chime, "transformation"},       // SFX_TRANSFORMATION
    {K::Scream, "scream"},              // SFX_SCREAM
    {K::Voice, "yelp"},                 // SFX_YELP
    {K::Scream, "civilian panics"},     // SFX_CIVILIAN_PANICS
    {K::Voice, "civilian voice"},       // SFX_CIVILIAN_VOICE
    {K::Loop, "music loop"},            // SFX_MUSIC_LOOP_2
    {K::Shot, "police gunshot"},        // SFX_POLICE_GUNSHOT
    {K::Voice, "police voice"},         // SFX_POLICE_HALT
    {K::Voice, "police voice"},         // SFX_POLICE_XGUN
    {K::Voice, "police voice"},         // SFX_POLICE_VEHICLE
    {K::Voice, "police voice"},         // SFX_POLICE_FLEEING
    {K::Voice, "police voice"},         // SFX_POLICE_GLOAT
    {K::Voice, "custodian voice"},      // SFX_CUSTODIAN_VOICE
    {K::Loop, "ambience loop"},         // SFX_AMBIENCE_LOOP
    {K::Blast, "explosion"},            // SFX_EXPLOSION
    {K::Voice, "civilian 2 voice"},     // SFX_CIVILIAN_2_VOICE
    {K::Blip, "blip"},                  // SFX_CLICK
    {K::Engine, "helicopter engine"},   // SFX_HELI_ENGINE
    {K::Clank, "door"},                 // SFX_DOOR
    {K::Clank, "clank"},                // SFX_CLANK
    {K::Jingle, "stage jingle"},        // SFX_JINGLE
    {K::Scream, "bite"},                // SFX_BITE
    {K::Scream, "gore"},                // SFX_GORE
    {K::Thud, "head stomp"},            // SFX_HEAD_STOMP
    {K::Voice, "hurt"},                 // SFX_HURT
    {K::Voice, "martian greeting"},     // SFX_MARTIAN_GREETING
    {K::Scream, "martian panics"},      // SFX_MARTIAN_PANICS
    {K::Blip, "pick-up"},               // SFX_PICK_UP
    {K::Scream, "burning"},             // SFX_BURNING
    {K::Thud, "thump"},                 // SFX_THUMP
    {K::Blast, "boss destroyed"},       // SFX_BOSS_DESTROYED
    {K::Clank, "ricochet"},             // SFX_RICOCHET
    {K::Silent, "unused"},              // SFX_UNUSED
    {K::Voice, "security robot"},       // SFX_SECURITY_ROBOT
    {K::Rumble, "electric charge"},     // SFX_ELECTRIC_CHARGE
    {K::Shot, "bullet impact"},         // SFX_BULLET_IMPACT
    {K::Voice, "scientist voice"},      // SFX_SCIENTIST_VOICE
    {K::Chime, "prompt chime"},         // SFX_PROMPT_CHIME
    {K::Clank, "bars broken"},          // SFX_BARS_BROKEN
    {K::Scream, "death cry"},           // SFX_DEATH_CRY
    {K::Voice, "grunt"},                // SFX_GRUNT
    {K::Shot, "enemy gunshot"},         // SFX_ENEMY_GUNSHOT
    {K::Voice, "soldier voice"},        // SFX_SOLDIER_VOICE
    {K::Thud, "death splat"},           // SFX_DEATH_SPLAT
    {K::Rumble, "crunch"},              // SFX_CRUNCH
    {K::Engine, "tank engine"},         // SFX_TANK_ENGINE
    {K::Jingle, "title jingle"},        // SFX_TITLE_JINGLE
    {K::Loop, "menu music"},            // SFX_MENU_MUSIC
    {K::Rumble, "rumble"},              // SFX_RUMBLE
    {K::Chime, "horn"},                 // SFX_HORN
    {K::Engine, "car engine"},          // SFX_CAR_ENGINE
    {K::Rumble, "car ignition"},        // SFX_CAR_IGNITION
    {K::Splash, "tyre skid"},           // SFX_SKID
    {K::Voice, "gasp"},                 // SFX_GASP
    {K::Splash, "splash"},              // SFX_SPLASH
    {K::Loop, "underwater loop"},       // SFX_WATER_LOOP
    {K::Splash, "small splash"},        // SFX_SMALL_SPLASH
    {K::Chime, "alarm"},                // SFX_ALARM
};

}  // namespace

SfxSlot sfx_slot(int n) {
    if (n < 0 || n >= SFX_COUNT) throw std::out_of_range("no sound entry " + std::to_string(n));
    return SLOTS[n];
}

LoudnessRole sfx_loudness_role(int n) {
    switch (n) {
        case SFX_MUSIC_LOOP:
        case SFX_MUSIC_LOOP_2:
        case SFX_TITLE_JINGLE:
        case SFX_MENU_MUSIC: return LoudnessRole::Music;
        case SFX_AMBIENCE_LOOP: return LoudnessRole::Ambience;
        case SFX_HELI_ENGINE:
        case SFX_TANK_ENGINE:
        case SFX_CAR_ENGINE:
        case SFX_WATER_LOOP: return LoudnessRole::EffectLoop;
        default: return sfx_slot(n).kind == SoundKind::Silent ? LoudnessRole::Silent : LoudnessRole::Effect;
    }
}

}  // namespace datagen
