#include "game/world/enemy_npcs_multiplayer.h"

#include <cstdint>

#include "game/world/enemy_rules.h"
#include "game/world/game_state.h"
#include "game/world/players_multiplayer.h"
#include "game/world/proximity.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

namespace {

constexpr int FIRST_NPC = PLAYER_RECORDS;

constexpr int TURN_RANGE = 5;
constexpr int CADET_RELOAD = 8;
constexpr int BITE_DAMAGE = 2;
constexpr int BLOW_DAMAGE = 4;
constexpr int BLOWS_WHILE_STROBE = 3;  // hero-type npcs strike on strobe 0 to 3
constexpr int LOOK_AROUND_AFTER = 80;
constexpr int CADET_RUN = 6;
constexpr int CADET_FACING_MARGIN = 32;
constexpr int HERO_TOP_SPEED = 6;

constexpr PunchThrow CADET_THROW{20, 18, SFX_CADET_THROWN, 1000};

constexpr int BOTH_PLAYERS[] = {PLAYER_1, PLAYER_2};

bool is_alive(const NPC& n) { return n.dying == 0 && n.dead == 0; }

bool is_beside(int i, int p, int n) { return is_npc_near_left(i, p, n) || is_npc_near_right(i, p, n); }

void turn_around(NPC& n) {
    if (n.facing == FACING_RIGHT)
        n.facing = FACING_LEFT;
    else if (n.facing == FACING_LEFT)
        n.facing = FACING_RIGHT;
}

// ---- the rules every block shares ----

// Player 1's punch first; player 2's only when player 1's missed.
void take_punches(int i) {
    if (check_punch_hit_multiplayer(i, PLAYER_1) == 0) check_punch_hit_multiplayer(i, PLAYER_2);
}

// Toward player 1 when within reach, else toward player 2.
void turn_toward_players(int i) {
    if (is_npc_near(i, PLAYER_1, TURN_RANGE))
        turn_npc_toward(i, PLAYER_1);
    else if (is_npc_near(i, PLAYER_2, TURN_RANGE))
        turn_npc_toward(i, PLAYER_2);
}

// Up at a player who stands wholly above; player 2 only when player 1 does not.
void jump_at_players_above(int i, int lift) {
    NPC& n = npc[i];
    for (int p : BOTH_PLAYERS) {
        const NPC& t = npc[p];
        if (is_beside(i, p, 2) && int64_t{t.y} + t.height < n.y && n.airborne == 0) {
            n.vy = -lift;
            n.airborne = 1;
            return;
        }
    }
}

// Player 1 first, player 2 while the gun is still ready.
void shoot_at_players(int i, int reload) {
    shoot_at(i, PLAYER_1, reload);
    if (npc[i].cooldown == 0) shoot_at(i, PLAYER_2, reload);
}

bool can_strike(const NPC& p) { return p.tank != 0 || p.car != 0; }

// Player 1 sees the npc coming: beside it and not far below.
bool sees_player_1(int i) { return is_beside(i, PLAYER_1, 2) && is_npc_near_above(i, PLAYER_1, 1); }

// ---- martians ----

void bite(int i, int p) {
    NPC& m = npc[i];
    NPC& t = npc[p];
    play_sfx(SFX_BITE, 1000);
    t.health -= BITE_DAMAGE;
    m.firing = 1;
    push_away(t, m);
    m.frame_count = 0;
    t.frame_count = 0;
    if (t.type == NPC_HERO) play_sfx(SFX_PLAYER_HURT, 1000);
    t.hit = 1;
    t.weapon_draw = 0;
    t.weapon_stow = 0;
}

void update_martian(int i) {
    NPC& m = npc[i];
    fall(m);
    for (int p : BOTH_PLAYERS)
        if (can_strike(npc[p]) && is_struck_close(m, npc[p])) strike_martian(m, npc[p]);
    count_martian_voice(m);
    for (int p : BOTH_PLAYERS)
        if (can_bite(i, p, false)) bite(i, p);
    attack_shooters(i, FIRST_NPC);
    take_punches(i);
    if (!leap_at_player_above(i, PLAYER_1)) leap_at_player_above(i, PLAYER_2);
    suffer_wounds(m);
    turn_toward_players(i);
    keep_fleeing(m);
    move_martian(m);
}

// ---- cadets ----

// Toward player 1 while alive, else player 2; -1 when both are dead.
int watched_player() {
    if (npc[PLAYER_1].dead == 0) return PLAYER_1;
    if (npc[PLAYER_2].dead == 0) return PLAYER_2;
    return -1;
}

void update_cadet(int i) {
    NPC& c = npc[i];
    fall(c);
    // Its gun reloads like a custodian's: without the countdown a cadet
    // would fire once in a whole session.
    c.cooldown = c.cooldown > 0 ? c.cooldown - 1 : 0;
    if (c.idle != 0 && c.frame_count != 0) {
        c.step_timer += 1;
        if (c.step_timer > LOOK_AROUND_AFTER) {
            c.step_timer = 0;
            turn_around(c);
        }
    }
    for (int p : BOTH_PLAYERS) throw_by_punch(c, npc[p], CADET_THROW, false);
    shoot_at_players(i, CADET_RELOAD);
    c.crouch = 0;
    take_punches(i);
    jump_at_players_above(i, 16);

    const int w = watched_player();
    if (w >= 0) {
        const NPC& p = npc[w];
        if (int64_t{c.x} > int64_t{p.x} + CADET_FACING_MARGIN && c.firing == 0) c.facing = FACING_LEFT;
        if (int64_t{c.x} < int64_t{p.x} - CADET_FACING_MARGIN && c.firing == 0) c.facing = FACING_RIGHT;
        // Ducks when the player fires, or crouches close beside it.
        if (p.firing != 0)
            c.crouch = 1;
        else if (p.crouch != 0 && is_npc_near(i, w, 2))
            c.crouch = 1;
    }
    if (c.idle == 0) {
        if (c.facing == FACING_RIGHT && c.vx != CADET_RUN) c.vx += 1;
        if (c.facing == FACING_LEFT && c.vx != -CADET_RUN) c.vx -= 1;
    }
}

// ---- soldiers, police and custodians ----

// Hops up at the players, turns toward them and walks, keeping clear of
// player 1 while fleeing.
void close_in(int i, const PunchThrow& how, bool any_vehicle_stops_the_punch) {
    NPC& n = npc[i];
    const NPC& p = npc[PLAYER_1];
    jump_at_players_above(i, 18);
    turn_toward_players(i);
    flee(n, p);
    throw_by_punch(n, p, how, any_vehicle_stops_the_punch);
    walk(n, SHOOTER_WALK);
}

void update_shooter(int i) {
    NPC& n = npc[i];
    const NPC& p = npc[PLAYER_1];
    const bool police = n.type == NPC_POLICE;
    fall(n);
    n.cooldown = n.cooldown < 0 ? 0 : n.cooldown - 1;
    for (int k : BOTH_PLAYERS)
        if (is_struck_beside(i, k)) strike_shooter(n, npc[k], false);
    if (sees_player_1(i) && p.dying == 0 && n.sound_latch == 0) {
        const int voice = police ? police_voice(n, p, false) : p.dead == 0 ? SFX_SOLDIER_VOICE : 0;
        if (voice != 0) {
            play_sfx(voice, voice == SFX_SOLDIER_VOICE ? 1100 : 1000);
            n.sound_latch = 1;
        }
    }
    shoot_at_players(i, SHOOTER_RELOAD);
    take_punches(i);
    close_in(i, SHOOTER_THROW, false);
}

void update_custodian(int i) {
    NPC& c = npc[i];
    fall(c);
    c.cooldown = c.cooldown > 0 ? c.cooldown - 1 : 0;
    for (int k : BOTH_PLAYERS)
        if (can_strike(npc[k]) && is_struck_beside(i, k)) strike_custodian(c, npc[k]);
    // Provoked anyway, it keeps its voice to itself.
    if (sees_player_1(i) && is_alive(npc[PLAYER_1]) && c.sound_latch == 0) c.sound_latch = 1;
    shoot_at_players(i, CUSTODIAN_RELOAD);
    take_punches(i);
    close_in(i, CUSTODIAN_THROW, true);
}

// ---- hero-type npcs ----

// Whatever weapon the last story stage ended with, these npcs fight
// bare-handed: their blows never wait on it.
void strike_blows(int i) {
    NPC& h = npc[i];
    if (strobe > BLOWS_WHILE_STROBE) return;
    for (int p : BOTH_PLAYERS) {
        if (is_npc_near(i, p, 2) && h.punch == 0) {
            h.frame_count = 0;
            h.punch = 1;
            play_sfx(SFX_PUNCH_SWING, 1000);
        }
        if (is_npc_near(i, p, 1) && h.punch != 0) {
            NPC& t = npc[p];
            t.health -= BLOW_DAMAGE;
            t.frame_count = 0;
            t.hit = 1;
            play_sfx(SFX_THUMP, 1000);
        }
    }
}

void update_hero_npc(int i) {
    NPC& h = npc[i];
    const NPC& p = npc[PLAYER_1];
    fall(h);
    h.cooldown = h.cooldown < 0 ? 0 : h.cooldown - 1;
    // These fight bare-handed.
    h.has_xgun = 0;
    h.weapon = WEAPON_HAND;
    if (sees_player_1(i) && p.dying == 0 && h.sound_latch == 0) {
        play_sfx(SFX_SEARCH_SOLDIER, 1100);
        h.sound_latch = 1;
    }
    strike_blows(i);
    take_punches(i);
    jump_at_players_above(i, 18);
    turn_toward_players(i);
    flee(h, p);
    if (h.facing == FACING_LEFT && h.vx > -HERO_TOP_SPEED) {
        h.vx -= 1;
        h.frame_count = 0;
    }
    if (h.facing == FACING_RIGHT && h.vx <= HERO_TOP_SPEED - 1) {
        h.vx += 1;
        h.frame_count = 0;
    }
}

}  // namespace

void update_enemy_npcs_multiplayer() {
    for (int i = FIRST_NPC; i < NPC_COUNT; ++i) {
        NPC& n = npc[i];
        n.provoked = 1;
        set_sfx_attenuation(i);
        // A free record is no one, whatever it last held.
        if (n.active == 0 || !is_alive(n)) continue;
        switch (n.type) {
            case NPC_MARTIAN: update_martian(i); break;
            case NPC_CADET: update_cadet(i); break;
            case NPC_SOLDIER:
            case NPC_POLICE: update_shooter(i); break;
            case NPC_CUSTODIAN: update_custodian(i); break;
            case NPC_HERO: update_hero_npc(i); break;
            default: break;
        }
    }
    sfx_attenuation = 0;
}
