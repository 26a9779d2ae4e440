/*
 * Resolves player 1's punches against one npc at a time, and starts the search of a downed one.
 * For a punch, the fist's side is found first from positions and facing, then the npc's type picks
 * the blow, and the npc is thrown, sounded and hurt in that order. A search shares only the punch
 * input with this: it needs the first punch state, uses it up, and marks both records as busy.
 */
#include "game/world/punch_search.h"

#include <cstdint>

#include "game/world/game_state.h"
#include "game/world/projectiles.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"

namespace {


// The restricted area of stage 9 on plot path A, where a custodian carries
// the pass.
constexpr int PASS_STAGE = 9;
constexpr int PASS_SCORE = 1000;

// The right and left values follow the side that punch_landing_side returns, so a civilian loses
// 12 to the right fist and 14 to the left.
struct Blow {
    int sound;  // 0: none
    int freq_right, freq_left;
    int damage_right, damage_left;
    int knock_back;
};

// How each kind of npc takes a punch; a damage of 0 marks the kinds a punch
// never hurts, so that not even a rampage kills them.
Blow blow_for(int type) {
    switch (type) {
        case NPC_SOLDIER:
        case NPC_POLICE:
        case NPC_CUSTODIAN: return {SFX_GRUNT, 1400, 1400, 10, 10, 8};
        case NPC_CIVILIAN: return {SFX_YELP, 1500, 1500, 12, 14, 12};
        case NPC_SCIENTIST: return {SFX_GRUNT, 1500, 1500, 12, 14, 12};
        case NPC_SECURITY_ROBOT: return {SFX_RICOCHET, 650, 700, 6, 6, 6};
        case NPC_SKIPPY: return {0, 0, 0, 6, 6, 6};
        default: return {0, 0, 0, 0, 0, PUNCH_KNOCK_BACK};
    }
}

// The edge of npc n that the player's fist meets, by the way the player
// faces; 0 when either of them faces neither way.
int64_t contact_edge(const NPC& n, const NPC& p) {
    if (n.facing != FACING_RIGHT && n.facing != FACING_LEFT) return 0;
    // A fist going left comes from the npc's right, so it meets the far edge.
    if (p.facing == FACING_LEFT) return int64_t{n.x} + n.width;
    if (p.facing == FACING_RIGHT) return n.x;
    return 0;
}

bool is_searchable(int type) {
    switch (type) {
        case NPC_CADET:
        case NPC_SOLDIER:
        case NPC_POLICE:
        case NPC_CUSTODIAN:
        case NPC_MARTIAN:
        case NPC_CIVILIAN:
        case NPC_SCIENTIST: return true;
        default: return false;
    }
}

// What rummaging through each kind of body sounds like; the custodian has
// its own rules.
int search_sound(int type) {
    switch (type) {
        case NPC_CADET: return 13;
        case NPC_SOLDIER: return 19;
        case NPC_POLICE: return 15;
        case NPC_MARTIAN: return 17;
        case NPC_CIVILIAN: return 14;
        case NPC_SCIENTIST: return 18;
        // Only the custodian gets here, because pick_up_npc turns away unsearchable kinds first.
        default: return 16;
    }
}

void search_custodian(NPC& n, NPC& p) {
    const bool pass_area = stage == PASS_STAGE && plot_path == PLOT_PATH_A;
    if (n.rescued != 0 && pass_area) {
        post_message("You search to find AUTHORIZATION PASS!");
        // Clearing the flag on the body makes the pass and its score a single award; the player's
        // own flag then records the find.
        n.rescued = 0;
        score += PASS_SCORE;
        p.rescued = 1;
        play_sfx(SFX_JINGLE, 1300);
    } else if (pass_area && stage_event == 1) {
        post_message("You search the body but find nothing...");
    } else {
        play_sfx(search_sound(NPC_CUSTODIAN), SPEED_AS_RECORDED);
    }
}

}  // namespace

int punch_landing_side(const NPC& n, const NPC& p) {
    const int64_t d = contact_edge(n, p);
    const int64_t bottom = int64_t{n.y} + n.height;
    // The npc's feet decide the height: with the player at y 100 they must lie from 97 to 148. A
    // set hit flag keeps one swing from landing again on an npc still reeling.
    const bool can_land = (p.punch == 1 || p.punch == 2) && bottom > int64_t{p.y} - 4 &&
                          bottom <= int64_t{p.y} + 48 && n.hit == 0 && n.shot == 0 && p.tank == 0;
    if (!can_land) return 0;
    // With the player at x 100, the right fist reaches edges from 103 to 151, the left one from 66
    // to 97.
    if (p.facing == FACING_RIGHT && int64_t{p.x} + 2 < d && d < int64_t{p.x} + 52) return 1;
    if (p.facing == FACING_LEFT && int64_t{p.x} - 35 < d && d < int64_t{p.x} - 2) return -1;
    return 0;
}

int check_punch_hit(int i) {
    if (i < 0 || i >= NPC_COUNT) return 0;
    NPC& n = npc[i];
    const int side = punch_landing_side(n, npc[PLAYER_1]);
    if (side == 0) return 0;
    const bool right = side > 0;

    const Blow b = blow_for(n.type);
    n.vy = -PUNCH_LIFT;
    n.provoked = 1;
    n.airborne = 1;
    n.hit = 1;
    n.vx = right ? b.knock_back : -b.knock_back;
    play_sfx(SFX_THUMP, SPEED_AS_RECORDED);
    if (b.sound != 0) play_sfx(b.sound, right ? b.freq_right : b.freq_left);
    const int damage = right ? b.damage_right : b.damage_left;
    // Kinds that take no damage have already been thrown and still count as hit; leaving here
    // keeps the kill below from reaching them.
    if (damage == 0) return 1;
    n.health = bonus_level > PUNCHES_KILL_ABOVE ? 0 : lowered_by_punch(n.health, damage);
    return 1;
}

int pick_up_npc(int i) {
    if (i < 0 || i >= NPC_COUNT) return 0;
    NPC& n = npc[i];
    NPC& p = npc[PLAYER_1];
    const bool on_foot = p.tank == 0 && p.roller == 0 && p.airborne == 0;
    // For a body at (100, 200) the player must stand at x 99 to 117 and y 198 to 200.
    const bool over_body = int64_t{n.x} - 2 < p.x && p.x < int64_t{n.x} + 18 && int64_t{n.y} - 3 < p.y && p.y <= n.y;
    if (!is_searchable(n.type) || n.dead == 0 || !on_foot || p.punch != 1 || !over_body || p.carry_state != 0 ||
        n.carry_state != 0)
        return 0;

    sfx_attenuation = 0;
    // Both records must be at 0 to get here, so setting them now stops a second search from
    // starting while this one lasts.
    p.carry_state = 1;
    n.carry_state = 1;
    p.facing = FACING_RIGHT;
    p.punch = 0;
    p.vx = 0;
    if (n.type == NPC_CUSTODIAN)
        search_custodian(n, p);
    else
        play_sfx(search_sound(n.type), SPEED_AS_RECORDED);
    return 1;
}
