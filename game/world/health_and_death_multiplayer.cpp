// Health in a two-player session: the players' low health and regeneration,
// the deaths of the fighters, the frags of deathmatch and the kills, the
// deathmatch respawn and the co-operative loss.

#include <cstdint>

#include "game/world/damage_rules.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/players_multiplayer.h"
#include "game/world/projectiles_multiplayer.h"
#include "game/world/resources.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

namespace {

constexpr int RESTED_FRAMES = 41;
constexpr int FRAMES_A_DYING_STEP = 3;

constexpr const char* RECOVERING[] = {"Player 1 recovering wounds...", "Player 2 recovering wounds..."};
constexpr const char* TOAST[] = {"Player 1 is toast!", "Player 2 is toast!"};

bool is_fighter(int type) { return type >= NPC_HERO && type <= NPC_MARTIAN; }

// The sounds and effects of one frame of dying: a hero leaves its vehicle,
// the others stop fleeing.
void dying_effects(NPC& n) {
    if (n.type != NPC_HERO) {
        cry_when_dying(n);
        n.panic = 0;
        return;
    }
    if (n.dying == 1) play_sfx(SFX_PLAYER_HURT, 750);
    if (n.tank != 0) {
        n.tank = VEHICLE_GETTING_OUT;
        halt_sample(sfx_sample(SFX_TANK_ENGINE));
    }
    if (n.car != 0) n.car = VEHICLE_GETTING_OUT;
    n.frame_count = 0;
}

// Counted once, on the frame after the first step of dying.
void count_death(int i) {
    const NPC& n = npc[i];
    if (n.dying != 1 || n.death_phase != 1) return;
    if (i == 0 || i == 1) {
        if (game_mode == GAME_MODE_DEATHMATCH) npc[1 - i].frags += 1;
    } else {
        npc[0].kills += 1;
    }
}

void update_dying(int i) {
    NPC& n = npc[i];
    if (n.health >= 1 || n.dead != 0 || !is_fighter(n.type)) return;
    n.health = 0;
    n.vx = 0;
    n.vy += 1;
    advance_dying(n, FRAMES_A_DYING_STEP);
    dying_effects(n);
    if ((i == 0 || i == 1) && n.dying == 1) post_message(TOAST[i]);
    count_death(i);
}

bool is_gone(const NPC& p) { return p.dead != 0 && p.dying > FINAL_DYING; }

// A dead deathmatch player comes back fresh where the item pool last
// landed; a co-operative session ends once both players are gone.
void after_death(int i) {
    NPC& p = npc[i];
    if (p.dead == 0) return;
    p.frame_count = 0;
    if (game_mode == GAME_MODE_DEATHMATCH && p.dying > FINAL_DYING) {
        reset_player_multiplayer(i);
        p.x = player_start[0];
        p.y = player_start[1];
        play_sfx(SFX_BONUS_FANFARE, 1100);
    }
    if (game_mode == GAME_MODE_COOPERATIVE && is_gone(npc[0]) && is_gone(npc[1])) stage_state = STAGE_LOST;
}

}  // namespace

void update_health_and_death_multiplayer(RecordPass& pass) {
    const int i = pass.index;
    NPC& n = npc[i];
    const bool rested = n.frame_count >= RESTED_FRAMES;
    update_low_health_and_regeneration(n, pass.player, MULTIPLAYER_FULL_HEALTH, rested,
                                       pass.player ? RECOVERING[i] : "");
    if (n.dead != 0 || n.health < 0) {
        n.health = 0;
        n.burned = 0;
        n.car = 0;
        n.tank = 0;
    }
    update_dying(i);
    slow_dead_body(n, pass);
    if (pass.player) after_death(i);
}
