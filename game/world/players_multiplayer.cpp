/*
 * Lands a hero's punch on another record and puts a player's record back to a fresh state. A punch
 * goes through three stages: checks that leave both records untouched, then a push and marks
 * common to every victim, then take_blow for what depends on the victim's type. That order
 * matters, because take_blow may replace the common push.
 */
#include "game/world/players_multiplayer.h"

#include <cstdint>

#include "game/world/projectiles.h"
#include "game/world/punch_search.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

namespace {

constexpr int HERO_KNOCK_BACK = 10;
constexpr int HERO_DAMAGE = 4;
constexpr int FIGHTER_DAMAGE = 10;
constexpr int FRESH_COOLDOWN = 6;

bool is_player_index(int i) { return i == 0 || i == 1; }

// How each kind of victim takes the blow. A fighter's punch kills outright
// once the story's rampage pack was earned; a hero only ever loses 4.
void take_blow(NPC& v, bool right) {
    int sound = 0, freq = 0;
    switch (v.type) {
        case NPC_HERO:
            play_sfx(SFX_PLAYER_HURT, 1200);
            // Replaces the PUNCH_KNOCK_BACK speed that check_punch_hit_multiplayer has just set;
            // the other types keep that one.
            v.vx = right ? HERO_KNOCK_BACK : -HERO_KNOCK_BACK;
            v.health = lowered_by_punch(v.health, HERO_DAMAGE);
            return;
        case NPC_CADET: sound = 59, freq = 1400; break;
        case NPC_SOLDIER:
        case NPC_POLICE:
        case NPC_CUSTODIAN: sound = 75, freq = 1400; break;
        case NPC_MARTIAN: sound = 59, freq = 1200; break;
        // A type not listed loses no health and adds no sound, yet it has already been pushed and
        // marked, and the punch still counts as landed.
        default: return;
    }
    play_sfx(sound, freq);
    v.health = bonus_level > PUNCHES_KILL_ABOVE ? 0 : lowered_by_punch(v.health, FIGHTER_DAMAGE);
}

}  // namespace

int check_punch_hit_multiplayer(int victim, int attacker) {
    if (victim < 0 || victim >= NPC_COUNT || attacker < 0 || attacker >= NPC_COUNT) return 0;
    const NPC& a = npc[attacker];
    NPC& v = npc[victim];
    if (a.type != NPC_HERO) return 0;
    // The sign gives the way the victim flies: above 0 to the right, below 0 to the left. Zero is
    // a miss and must return before the first write to v.
    const int side = punch_landing_side(v, a);
    if (side == 0) return 0;
    const bool right = side > 0;
    v.vy = -PUNCH_LIFT;
    v.vx = right ? PUNCH_KNOCK_BACK : -PUNCH_KNOCK_BACK;
    v.provoked = 1;
    v.airborne = 1;
    v.hit = 1;
    play_sfx(SFX_THUMP, 1000);
    take_blow(v, right);
    return 1;
}

void reset_player_multiplayer(int p) {
    if (!is_player_index(p)) return;
    const NPC& old = npc[p];
    NPC fresh{};
    // What a fresh start keeps: where and how big the player is, its views,
    // its stance and aim, and its tallies.
    fresh.type = old.type;
    fresh.active = old.active;
    fresh.x = old.x;
    fresh.y = old.y;
    fresh.height = old.height;
    fresh.width = old.width;
    fresh.cam_x = old.cam_x;
    fresh.cam_y = old.cam_y;
    fresh.wet = old.wet;
    fresh.crouch = old.crouch;
    fresh.aim_up = old.aim_up;
    fresh.aim_diag = old.aim_diag;
    fresh.aim_down = old.aim_down;
    fresh.items_found = old.items_found;
    fresh.kills = old.kills;
    fresh.frags = old.frags;

    fresh.health = MULTIPLAYER_FULL_HEALTH;
    fresh.facing = FACING_RIGHT;
    fresh.cooldown = FRESH_COOLDOWN;
    fresh.parked_tile = static_cast<char>(TILE_EMPTY);
    // `old` refers to this same slot, so everything to be kept must be copied out before this
    // assignment.
    npc[p] = fresh;
}
