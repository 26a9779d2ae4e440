// Health of every record: player 1's low health and regeneration, the death
// sequences, dead bodies, the score cap and packs, and the lost stage. The
// low health, regeneration, dying timer and dead bodies are shared with
// the two-player pass.

#include <allegro.h>

#include <cstdint>
#include <initializer_list>

#include "game/world/damage_rules.h"
#include "game/world/game_state.h"
#include "game/world/projectiles.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"

// Number of score packs already earned, 0 to 4. It keeps a pack from being awarded again while the
// score stays above its mark.
int bonus_level = 0;

namespace {

constexpr int FULL_HEALTH = 47;
constexpr int LOW_HEALTH_MAX = 17;
// `cycles` must be above this, so healing starts at 41. Dying, being held and being in water all
// put `cycles` back to 0 and so delay it.
constexpr int IDLE_BEFORE_REGENERATION = 40;

// The generator's dark room: the panel that opens when it blows.
constexpr int GENERATOR_PANEL_COL = 23;
constexpr int GENERATOR_PANEL_ROW = 60;

// Zero is left out: a record without health is dying, not low.
bool has_low_health(const NPC& n) { return n.health >= 1 && n.health <= LOW_HEALTH_MAX; }

}  // namespace

// Sets the warning flag for a living player only, but clears it on any record whose health is
// outside 1 to 17. The caller chooses `full` and decides through `rested` whether the wait is
// over, so each mode can have its own rule.
void update_low_health_and_regeneration(NPC& n, bool player, int full, bool rested, const char* message) {
    if (player && n.dead == 0 && has_low_health(n)) n.low_health = 1;
    if (!has_low_health(n)) n.low_health = 0;
    if (!player || n.dead != 0) return;

    // Health below 1 already counts as dying, before the timer shows it.
    const bool resting = n.anim_frame == 0 || n.vx == 0 || n.heli != 0;
    // Heals one point a call and stops at `full`: with 47, a health of 46 still rises and 47 does
    // not. Needing at least 1 keeps regeneration from reviving a dying player.
    if (n.health >= 1 && n.health <= full - 1 && n.dying == 0 && rested && resting && n.hit == 0 && n.shot == 0) {
        n.health += 1;
        post_message(message);
    }
    // A living player's negative health becomes 0 here, before `update_deaths` tests for it, so
    // its vehicles are left through the dying sequence and not cleared at once.
    if (n.health < 0) n.health = 0;
}

void cry_when_dying(const NPC& n) {
    if (n.dying != 1) return;
    switch (n.type) {
        case NPC_MARTIAN:
        case NPC_MARTIAN_KING: play_sfx(SFX_HURT, 800); break;
        case NPC_CIVILIAN: play_sfx(SFX_SCREAM, 1000); break;
        case NPC_SOLDIER:
        case NPC_POLICE: play_sfx(SFX_DEATH_CRY, 1500); break;
        case NPC_CUSTODIAN: play_sfx(SFX_DEATH_CRY, 1400); break;
        case NPC_CADET:
        case NPC_SCIENTIST: play_sfx(SFX_HURT, 1000); break;
        default: break;
    }
}

// `death_phase` counts the frames inside a step and `dying` counts the steps. With 3 frames a step
// the phase reads 1, 2, then 0 as `dying` goes up, so a given phase below `frames` comes once in
// each step.
void advance_dying(NPC& n, int frames) {
    n.death_phase += 1;
    if (n.death_phase >= frames) {
        n.death_phase = 0;
        n.dying += 1;
    }
}

void slow_dead_body(NPC& n, const RecordPass& pass) {
    if (n.dead == 0 || !pass.blocked) return;
    // The speed moves by 1 toward zero and cannot overshoot: 1 becomes 0, which the second test
    // then leaves alone.
    if (n.vx > 0) n.vx -= 1;
    if (n.vx < 0) n.vx += 1;
}

namespace {

void loop_sample(const SAMPLE* s, int volume) { start_sample(s, volume, PAN_CENTRE, SPEED_AS_RECORDED, 1); }

// ---- dying ----

// Records without a death sequence here (projectiles, particles, the
// second civilian) are left to the renderer.
bool has_death_sequence(int type) {
    switch (type) {
        case NPC_CADET:
        case NPC_SOLDIER:
        case NPC_POLICE:
        case NPC_CUSTODIAN:
        case NPC_MARTIAN:
        case NPC_CIVILIAN:
        case NPC_TRAFFIC:
        case NPC_SCIENTIST:
        case NPC_MARTIAN_KING:
        case NPC_WATER_CREATURE:
        case NPC_SECURITY_ROBOT:
        case NPC_ENEMY_HELI:
        case NPC_SKIPPY:
        case NPC_POWER_GENERATOR:
            return true;
        default:
            return false;
    }
}

int frames_a_step(const NPC& n, bool player) {
    if (player) return 3;
    switch (n.type) {
        case NPC_SECURITY_ROBOT:
        case NPC_SKIPPY:
            return 5;
        case NPC_ENEMY_HELI:
        case NPC_POWER_GENERATOR:
            return 6;
        default:
            return 3;
    }
}

void leave_vehicles(NPC& p) {
    // Only vehicles in use are changed; a zero must stay zero, or the player would be getting out
    // of something it never entered.
    for (int32_t* v : {&p.heli, &p.car, &p.tank, &p.roller})
        if (*v != 0) *v = VEHICLE_GETTING_OUT;
}

// Traffic skips the timed sequence and is dead in one frame. Setting `dead` also stops
// `update_dying` from coming back, so the loss is counted once and one fire cell is placed.
void wreck_traffic(NPC& n) {
    play_sfx(SFX_BURNING, 1000);
    play_sfx(SFX_EXPLOSION, 1000);
    n.active = 0;
    tile_put(centre_col(n), centre_row(n), TILE_FIRE);
    civilians_lost += 1;
    n.dead = 1;
}

// A martian killed in stage 4 is an act of war: the story turns to plot path B.
void martian_dies() {
    if (stage != 4) return;
    // This runs on every frame of the martian's dying, but the path is B after the first, so the
    // message and the change of music come once. A story on path C turns to B without them.
    if (plot_path == PLOT_PATH_A) {
        post_message("You've declared war on the alien race!");
        play_sfx(SFX_PROMPT_CHIME, 1250);
        stop_stage_music();
        loop_sample(level_sample(LVL_TRACK_8), music_volume);
        cycles = 0;
        npc[0].frame_count = 0;
    }
    plot_path = PLOT_PATH_B;
}

void generator_dies(const NPC& n) {
    stage_event = 1;
    cycles = 0;
    // Phase 2 comes once in each six-frame step, so each blast below happens on a single frame:
    // counting from the first frame of dying, steps 1, 3 and 5 reach it on frames 8, 20 and 32.
    if (n.death_phase != 2) return;
    if (n.dying == 1) {
        play_sfx(SFX_EXPLOSION, 800);
    } else if (n.dying == 3) {
        for (int s : {LVL_AMBIENCE, LVL_STAGE_MUSIC}) halt_sample(level_sample(s));
        // The two loops started below are halted here too, so they begin afresh.
        for (int s : {SFX_MUSIC_LOOP, SFX_AMBIENCE_LOOP, SFX_MUSIC_LOOP_2}) halt_sample(sfx_sample(s));
        loop_sample(sfx_sample(SFX_AMBIENCE_LOOP), ambience_volume);
        loop_sample(sfx_sample(SFX_MUSIC_LOOP_2), music_volume);
        play_sfx(SFX_EXPLOSION, 800);
        play_sfx(SFX_BOSS_DESTROYED, 800);
    } else if (n.dying == 5) {
        play_sfx(SFX_EXPLOSION, 800);
        // `update_tile_effects` treats this cell as fire and spreads it to empty neighbours.
        tile_put(GENERATOR_PANEL_COL, GENERATOR_PANEL_ROW, TILE_HAZARD);
    }
}

// The sounds and effects of one frame of dying, by who dies.
void dying_effects(NPC& n, bool player) {
    // True on every frame of step 1, not just on its first.
    const bool first_step = n.dying == 1;
    if (player) {
        if (first_step) play_sfx(SFX_PLAYER_HURT, 750);
        leave_vehicles(n);
        cycles = 0;
        // The player never reaches the switch on types, so its death raises no stage event here.
        return;
    }
    cry_when_dying(n);
    switch (n.type) {
        case NPC_MARTIAN:
            martian_dies();
            break;
        case NPC_SECURITY_ROBOT:
            if (first_step) {
                if (stage == 1) {
                    stop_stage_music();
                    loop_sample(level_sample(LVL_TRACK_8), music_volume);
                }
                play_sfx(SFX_BOSS_DESTROYED, 800);
            }
            // Raised from the first frame of dying, before step 1 is reached, and only in this
            // stage.
            if (stage == 1) stage_event = 1;
            cycles = 0;
            break;
        case NPC_ENEMY_HELI:
            if (first_step) {
                halt_sample(level_sample(LVL_STAGE_MUSIC));
                halt_sample(sfx_sample(SFX_MUSIC_LOOP));
                loop_sample(level_sample(LVL_STAGE_MUSIC), music_volume);
                play_sfx(SFX_BOSS_DESTROYED, 800);
                play_sfx(SFX_EXPLOSION, 800);
            }
            stage_event = 1;
            cycles = 0;
            break;
        case NPC_POWER_GENERATOR:
            generator_dies(n);
            break;
        case NPC_SKIPPY:
            // Step 4 with phase 2 is one single frame, the 22nd at five frames a step, so the
            // music restarts once.
            if (n.dying == 4 && n.death_phase == 2) {
                halt_sample(sfx_sample(SFX_MUSIC_LOOP));
                halt_sample(level_sample(LVL_STAGE_MUSIC));
                loop_sample(level_sample(LVL_STAGE_MUSIC), music_volume);
                play_sfx(SFX_SKIPPY_DIES, 1000);
            }
            if (stage == 10) stage_event = 1;
            cycles = 0;
            break;
        default:
            break;
    }
}

void update_dying(NPC& n, bool player) {
    // Runs each frame from the moment health is gone until `dead` is set.
    if (n.health >= 1 || n.dead != 0 || !(player || has_death_sequence(n.type))) return;
    n.vx = 0;
    n.health = 0;
    if (!player && n.type != NPC_WATER_CREATURE) n.panic = 0;
    if (!player && n.type == NPC_TRAFFIC) {
        wreck_traffic(n);
        return;
    }
    // A steady extra pull downward while dying; the water creature is spared it.
    if (player || n.type != NPC_WATER_CREATURE) n.vy += 1;
    // The timer goes first, so the effects see the step and phase just reached.
    advance_dying(n, frames_a_step(n, player));
    dying_effects(n, player);
}

void update_deaths(NPC& n, const RecordPass& pass) {
    // Negative health clears the vehicles at once, while a health of exactly 0 leaves them to the
    // dying sequence.
    if (n.dead != 0 || n.health < 0) {
        n.health = 0;
        n.heli = n.car = n.tank = n.roller = 0;
        if (n.dead != 0) n.burned = 0;
        if (pass.player)
            for (int s : {SFX_TANK_ENGINE, SFX_HELI_ENGINE, SFX_CAR_ENGINE}) halt_sample(sfx_sample(s));
    }
    update_dying(n, pass.player);
    slow_dead_body(n, pass);
}

// ---- score ----

struct ScorePack {
    int score;
    const char* message;
    // Amounts added to what the player already holds, with no upper limit applied here.
    int ammo0, ammo1, ammo2, grenades, tank_shells, heli_ammo;
    bool scanner;
};

// Pack n is earned at `bonus_level` n - 1 and raises it to n.
constexpr ScorePack SCORE_PACKS[] = {
    {10000, "HI-SCORE BONUS! Awarded 'Survival Pack'.", 5, 25, 0, 0, 0, 0, false},
    {30000, "HI-SCORE BONUS! Awarded 'Booster Pack'.", 5, 50, 5, 0, 10, 0, false},
    {60000, "HI-SCORE BONUS! Awarded 'Killer Pack'.", 5, 100, 10, 10, 15, 20, false},
    {90000, "HI-SCORE BONUS! Awarded 'RAMPAGE PACK'.", 5, 100, 20, 20, 25, 25, true},
};

// Tried in order, so a score that passed several marks since the last check
// earns all their packs at once.
void award_score_packs(NPC& p) {
    int level = 1;
    for (const ScorePack& pack : SCORE_PACKS) {
        // With 35000 points at level 0, the first pack raises the level to 1, the second then
        // passes and raises it to 2, and the third fails at 60000. Each message replaces the one
        // before, so the last pack's text remains.
        if (bonus_level == level - 1 && score >= pack.score) {
            post_message(pack.message);
            p.ammo[0] += pack.ammo0;
            p.ammo[1] += pack.ammo1;
            p.ammo[2] += pack.ammo2;
            p.grenades += pack.grenades;
            p.tank_shells += pack.tank_shells;
            p.heli_ammo += pack.heli_ammo;
            if (pack.scanner) p.has_scanner = 1;
            play_sfx(SFX_ALARM, 1200);
            p.health = FULL_HEALTH;
            bonus_level = level;
        }
        ++level;
    }
}

}  // namespace

// Works on one record a call. Regeneration comes before the deaths, and the score checks come
// last, so points changed earlier in the frame are already counted.
void update_health_and_death(RecordPass& pass) {
    NPC& n = npc[pass.index];
    update_low_health_and_regeneration(n, pass.player, FULL_HEALTH, cycles > IDLE_BEFORE_REGENERATION,
                                       "Tissue regenerating, Body recovering...");
    update_deaths(n, pass);

    if (score > SCORE_CAP) score = SCORE_CAP;
    // Checked on two frames of each `fx_cycles` round. The cap above lies over the highest mark of
    // 90000, so it never costs a pack.
    if (pass.player && (fx_cycles == 75 || fx_cycles == 150)) award_score_packs(n);
    if (score < 0) {
        score = 0;
        // A score that fell below zero starts over, and all four packs can be earned again.
        bonus_level = 0;
    }
    if (pass.player && n.dead != 0) {
        cycles = 0;
        // Being dead is not enough: the stage is lost only once `dying` has passed its final step.
        if (n.dying > FINAL_DYING) stage_state = STAGE_LOST;
    }
}
