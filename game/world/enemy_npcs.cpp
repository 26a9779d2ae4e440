/*
 * Runs one frame of the martians, water creatures, scientists, soldiers, police and custodians
 * against player 1. One pass over the records hands the living ones to the update for their type.
 * The walkers' updates go from falling and vehicle contact through voices, attacks and punches to
 * facing and walking, so the movement at the end uses what the earlier steps decided. Updates also
 * write to the player's record, so a later npc sees the health and position an earlier one left in
 * the same frame. The peace talks break this flow: they hold the whole game in a loop until the
 * question is answered.
 */
#include "game/world/enemy_npcs.h"

#include <allegro.h>

#include <cstdint>

#include "game/world/enemy_rules.h"
#include "game/world/game_state.h"
#include "game/world/proximity.h"
#include "game/world/punch_search.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/ui_hooks.h"
#include "game/world/world_data.h"
#include "game/world/world_pass.h"
#include "platform/common/pad.h"

namespace {


constexpr int PEACE_STAGE = 8;
constexpr int PEACE_WINDOW_FIRST = 81;  // fx_cycles of the talks and of path A's calm
constexpr int PEACE_WINDOW_LAST = 132;
// Lies past the window's last frame, 132, so an answer also closes the window and the question is
// not asked again at once.
constexpr int AFTER_TALKS = 134;
constexpr int STEP_BACK = 32;

constexpr int VOICE_BEFORE_SHOT = 25;  // police and custodians shoot once their voice has run this long

constexpr PunchThrow SCIENTIST_THROW{20, 18, SFX_YELP, 1100};

constexpr int SCIENTIST_WALK = 2;

NPC& player() { return npc[PLAYER_1]; }

// A dying record already counts as not alive, before its dead flag is set.
bool is_alive(const NPC& n) { return n.dying == 0 && n.dead == 0; }

bool is_beside(int i, int n) { return is_player_near_left(i, n) || is_player_near_right(i, n); }

// The general idle test of the walkers: standing still without interest.
// Shooters also calm down on one frame of the cycle.
void apply_idle(NPC& n, bool idle, bool calms) {
    if (idle) {
        n.vx = 0;
        n.idle = 1;
        if (calms && fx_cycles == 100) n.provoked = 0;
    } else {
        n.idle = 0;
    }
}

// ---- the peace talks ---------------------------------------------------------

bool is_in_peace_window() { return fx_cycles >= PEACE_WINDOW_FIRST && fx_cycles <= PEACE_WINDOW_LAST; }

bool is_down(int k) { return key[k] != 0; }
bool is_button_down(int b) { return joy[0].button[b].b != 0; }

// The question waits for an answer without a pause. The pad is read on every
// pass, in keyboard play too: otherwise a keyboard player's buttons would
// never change inside this loop and the question could not be answered.
void read_answer_input() {
    poll_joystick();
    if (keyboard_needs_poll()) poll_keyboard();
}

// Blocks until answered: nothing else in the world moves while the loop runs. The caller has
// checked that the martian is calm, not yet rescued and within reach. No leaves it provoked; yes
// switches the plot to path A and marks it rescued, which makes update_martian send it off to the
// left.
void hold_peace_talks(int i) {
    NPC& m = npc[i];
    NPC& p = player();
    prompt_flag = 1;
    show_message_at_once("Martian requests peace talks...");
    play_sfx(SFX_JINGLE, 1500);
    while (is_sfx_playing(SFX_JINGLE)) rest(1);
    show_message_at_once("Accept peace talks? (B)Yes or (Y)No?");
    play_sfx(SFX_THUMP, 1000);
    cycles = 0;
    while (prompt_flag != 0) {
        read_answer_input();
        if (is_down(KEY_SPACE) || is_down(KEY_N) || is_button_down(PAD_BUTTON_Y)) {
            // The step goes backwards: a player facing left at 500 lands on 532, one facing right
            // on 468.
            p.x = clamp_position(int64_t{p.x} + (p.facing == FACING_LEFT ? STEP_BACK : -STEP_BACK));
            fx_cycles = AFTER_TALKS;
            m.provoked = 1;
            p.vx = 0;
            post_message("What a bunch of nerf-heads!");
            prompt_flag = 0;
        }
        // Tested after no, so both at once end as yes.
        if (is_down(KEY_Y) || is_button_down(PAD_BUTTON_B)) {
            play_sfx(SFX_JINGLE, 1000);
            post_message("A giddy Martian takes you to its leader...");
            ui_hooks.draw_message_line();
            stage_event = 1;
            fx_cycles = AFTER_TALKS;
            plot_path = PLOT_PATH_A;
            // With path A now set on stage 8, follow_focus in camera.cpp eases a view after this
            // martian.
            camera_focus = i;
            p.vx = 0;
            // Needed even for a calm martian, as the no branch may have provoked it in this same
            // pass.
            m.provoked = 0;
            m.rescued = 1;
            prompt_flag = 0;
        }
    }
}

// ---- martians ----------------------------------------------------------------

// Close and level with a player on foot who is ready for it.
bool can_reach_player(int i) { return can_bite(i, PLAYER_1, true); }

// The box is uneven: 150 to either side of the player, 75 above and 50 below, bounds included. The
// sums are made in 64 bits so that positions near the ends of the int range cannot overflow.
bool is_near_martian_box(const NPC& m) {
    const NPC& p = player();
    return int64_t{p.x} - 150 <= m.x && m.x <= int64_t{p.x} + 150 && int64_t{p.y} - 75 <= m.y &&
           m.y <= int64_t{p.y} + 50;
}

// A bite costs one health, except in the stage 8 talks on path A, where 7 or less is set to 8.
// There repeated bites swing the health between 8 and 7, and a player who arrives with 3 is lifted
// to 8.
void bite_player(int i) {
    NPC& m = npc[i];
    NPC& p = player();
    play_sfx(SFX_BITE, 1000);
    cycles = 0;
    // The martians of the talks only threaten: they never take the player below 7.
    if (stage == PEACE_STAGE && plot_path == PLOT_PATH_A && p.health <= 7)
        p.health = 8;
    else
        p.health -= 1;
    m.firing = 1;
    push_away(p, m);
    hurt_player(p);
}

// The martian's mood is settled before its bite. The order matters: the talks can change both
// provoked and plot_path, and the lines after them apply the path's rules to the new values.
void update_martian(int i) {
    NPC& m = npc[i];
    NPC& p = player();
    fall(m);
    if ((p.tank != 0 || p.car != 0 || p.roller != 0) && is_struck_close(m, p)) strike_martian(m, p);
    count_martian_voice(m);

    if (plot_path == PLOT_PATH_A && is_player_near(i, 6)) {
        if (fx_cycles == 40 && m.provoked == 0) play_sfx(SFX_MARTIAN_GREETING, 900);
        if (fx_cycles == 120) {
            m.provoked = 0;
            play_sfx(SFX_MARTIAN_GREETING, 900);
        }
    }
    if (stage == PEACE_STAGE && m.rescued == 0 && m.provoked == 0 && is_in_peace_window() && can_reach_player(i))
        hold_peace_talks(i);

    // The window calms martians on path A; paths B and C provoke them again each frame, whatever
    // reset the flag earlier.
    if (plot_path == PLOT_PATH_A && stage == PEACE_STAGE && is_in_peace_window()) m.provoked = 0;
    if (plot_path == PLOT_PATH_B || plot_path == PLOT_PATH_C) m.provoked = 1;

    if (can_reach_player(i) && (m.provoked == 1 || plot_path == PLOT_PATH_B)) bite_player(i);
    attack_shooters(i, 1);
    check_punch_hit(i);
    leap_at_player_above(i, PLAYER_1);
    suffer_wounds(m);

    if (m.rescued != 0)
        m.facing = FACING_LEFT;  // off to its leader
    else
        turn_npc_toward(i, PLAYER_1);

    keep_fleeing(m);
    // A martian in the air or fleeing keeps moving even outside the box; otherwise it stops dead
    // there.
    if (is_near_martian_box(m) || m.airborne != 0 || is_martian_fleeing(m)) {
        m.idle = 0;
        if (stage == PEACE_STAGE && plot_path == PLOT_PATH_C) post_message("With no X-GUN, you're at their mercy!");
    } else {
        m.vx = 0;
        m.idle = 1;
    }
    move_martian(m);
}

// ---- water creatures -----------------------------------------------------------

void update_water_creature(int i) {
    NPC& w = npc[i];
    NPC& p = player();
    // The player must be in the water, on foot and alive, with its y strictly between 12 above and
    // 33 below the creature's.
    if (is_beside(i, 1) && int64_t{w.y} - 12 < p.y && p.y < int64_t{w.y} + 33 && p.in_water != 0 && is_alive(p) &&
        is_on_foot(p)) {
        play_sfx(SFX_BITE, 800);
        p.health -= 1;
        // The bite costs the creature one health as well, so one that keeps biting wears itself
        // down.
        w.health -= 1;
        cycles = 0;
        w.firing = 1;
        // Turns the player's back to the creature.
        p.facing = p.x < w.x ? FACING_LEFT : FACING_RIGHT;
        p.vy = 2;  // pulled down
        hurt_player(p);
    }
    if (is_player_near_above(i, 1) || is_player_near_below(i, 1)) {
        // Within 33 to either side the facing is kept, so the creature swims on past the player
        // instead of flipping at every small crossing.
        if (int64_t{p.x} < int64_t{w.x} - 33) w.facing = FACING_LEFT;
        if (int64_t{p.x} > int64_t{w.x} + 33) w.facing = FACING_RIGHT;
        w.idle = 0;
    } else {
        // Stopped once, on the change to idle. Clearing the speed on every idle frame would hold
        // it at 1, short of the cruising speed.
        if (w.idle == 0) w.vx = 0;
        w.idle = 1;
    }
    // An idle creature cruises at 2, an alert one reaches 7.
    if (w.facing == FACING_LEFT) {
        if (w.vx > -2)
            w.vx -= 1;
        else if (w.vx > -7 && w.idle == 0)
            w.vx -= 1;
    }
    // Mirrors the left side with the same ends: the test for 1 or less lets the speed reach 2, the
    // one for 6 or less lets it reach 7.
    if (w.facing == FACING_RIGHT) {
        if (w.vx <= 1)
            w.vx += 1;
        else if (w.vx <= 6 && w.idle == 0)
            w.vx += 1;
    }
}

// ---- scientists ----------------------------------------------------------------

void update_scientist(int i) {
    NPC& s = npc[i];
    NPC& p = player();
    fall(s);
    if (is_struck_close(s, p)) {
        if (p.car != 0) {
            strike_by_car(s, p);
            s.vy = -10;
            s.airborne = 1;
        } else if (p.tank != 0) {
            strike_by_tank(s, "Did you hear something?");
        } else if (p.roller != 0) {
            crush_under_roller(s, p);
        }
    }
    // This compares heights, not facing: it holds for a player near above, or at most 40 higher
    // than the scientist and no lower.
    const bool facing_player = is_player_near_above(i, 1) || (int64_t{s.y} - 40 <= p.y && p.y <= s.y);
    if (is_beside(i, 2) && facing_player && !is_crouching_idly(p) && is_alive(p)) {
        if (is_player_near(i, 1) && strobe == 0 && !is_sfx_playing(SFX_SCIENTIST_VOICE))
            play_sfx(SFX_SCIENTIST_VOICE, 1000);
        if (is_sfx_playing(SFX_SCIENTIST_VOICE)) s.sound_latch = 1;
    }
    // Quiet while the stage's opening speech plays.
    if (is_level_sample_playing(LVL_SOUND) && score == 0) s.sound_latch = 1;
    check_punch_hit(i);
    // Hops when the player is more than 10 higher and not itself on the way up. Panic rules the
    // hop out.
    if (s.panic == 0 && int64_t{p.y} < int64_t{s.y} - 10 && s.airborne == 0 && p.vy >= 0) {
        s.vy = -12;
        s.airborne = 1;
    }
    apply_idle(s, !is_player_near(i, 5) && s.airborne == 0 && s.panic == 0, false);
    // Tested on a single frame of the cycle, so panic can set in some time after the wound. The
    // latch keeps the cry from sounding twice, or over the opening speech.
    if (s.health <= 11 && fx_cycles == 8) {
        s.panic = 1;
        if (s.sound_latch == 0) {
            s.sound_latch = 1;
            play_sfx(SFX_GORE, 1000);
        }
    }
    if (s.idle == 0) turn_npc_toward(i, PLAYER_1);
    flee(s, p);
    if (throw_by_punch(s, p, SCIENTIST_THROW)) s.provoked = 1;
    walk(s, SCIENTIST_WALK);
}

// ---- soldiers, police and custodians ----------------------------------------------

// A shooter leaps up at a player who stands wholly above it.
void jump_at_player_above(int i) {
    // y grows downwards, so the test asks that the player's lower edge be above the shooter's y.
    NPC& n = npc[i];
    const NPC& p = player();
    if (is_beside(i, 2) && n.y > int64_t{p.y} + p.height && n.airborne == 0) {
        n.vy = -18;
        n.airborne = 1;
    }
}

// The closing steps shared by soldiers, police and custodians. Facing is held while the npc fires
// and once the player is dead; unlike a scientist, an idle one still turns.
void close_in(int i, const PunchThrow& how, int limit) {
    NPC& n = npc[i];
    NPC& p = player();
    apply_idle(n, !is_player_near(i, 5) && n.airborne == 0, true);
    if (p.dead == 0 && n.firing == 0) turn_npc_toward(i, PLAYER_1);
    flee(n, p);
    throw_by_punch(n, p, how);
    walk(n, limit);
}

// The stages and paths on which soldiers and police fire at martians as well as at the player.
bool is_martian_hunt() {
    return ((stage == 6 || stage == 7) && plot_path == PLOT_PATH_B) || (stage == 8 && plot_path == PLOT_PATH_A);
}

void update_shooter(int i) {
    NPC& n = npc[i];
    NPC& p = player();
    const bool police = n.type == NPC_POLICE;
    fall(n);
    // A resting shooter alternates between 0 and -1: it can fire every second frame.
    n.cooldown = n.cooldown < 0 ? 0 : n.cooldown - 1;
    if (is_struck_beside(i, PLAYER_1)) strike_shooter(n, p, true);
    chop_by_rotor(i, PLAYER_1);
    if (is_beside(i, 2) && is_player_near_above(i, 1) && p.dying == 0 && n.sound_latch == 0) {
        // A result of 0 means nothing to say: the latch stays at 0 and the choice is made afresh
        // next frame.
        const int voice = police ? police_voice(n, p, true) : p.dead == 0 ? SFX_SOLDIER_VOICE : 0;
        if (voice != 0) {
            play_sfx(voice, voice == SFX_SOLDIER_VOICE ? 1100 : 1000);
            n.sound_latch = 1;
        }
    }
    // The latch is set to 1 as the voice starts, so it must have grown first: at 25 the npc still
    // holds fire, at 26 it may shoot.
    const bool voice_done = n.sound_latch > VOICE_BEFORE_SHOT;
    // Soldiers need no reason to shoot. Police need the voice finished and a cause: the player's
    // X-gun, the car, or having been provoked.
    if (!police || ((p.has_xgun != 0 || p.car != 0 || n.provoked != 0) && voice_done))
        shoot_at(i, PLAYER_1, SHOOTER_RELOAD);
    // Against martians police need no cause, just the finished voice.
    if (is_martian_hunt() && (!police || voice_done))
        for (int j = 1; j < NPC_COUNT; ++j)
            if (npc[j].type == NPC_MARTIAN) shoot_at(i, j, SHOOTER_RELOAD);
    check_punch_hit(i);
    jump_at_player_above(i);
    close_in(i, SHOOTER_THROW, SHOOTER_WALK);
}

void update_custodian(int i) {
    NPC& c = npc[i];
    NPC& p = player();
    fall(c);
    // Stops at 0, unlike the soldiers' counter, which goes on alternating.
    c.cooldown = c.cooldown > 0 ? c.cooldown - 1 : 0;
    if ((p.roller != 0 || p.tank != 0 || p.car != 0) && is_struck_beside(i, PLAYER_1)) {
        score += 8;
        if (p.roller != 0)
            crush_under_roller(c, p);
        else
            strike_custodian(c, p);
    }
    chop_by_rotor(i, PLAYER_1);
    // A custodian that has spoken is hostile.
    if (is_beside(i, 2) && is_player_near_above(i, 1) && is_alive(p) && c.sound_latch == 0) {
        play_sfx(SFX_CUSTODIAN_VOICE, 1050);
        c.sound_latch = 1;
        c.provoked = 1;
    }
    // Being provoked is not enough: a custodian that has not spoken yet still holds its fire.
    if (c.provoked == 1 && c.sound_latch > VOICE_BEFORE_SHOT) shoot_at(i, PLAYER_1, CUSTODIAN_RELOAD);
    check_punch_hit(i);
    jump_at_player_above(i);
    close_in(i, CUSTODIAN_THROW, SHOOTER_WALK);
}

}  // namespace

// Starts at 1 because record 0 is player 1. The attenuation is set before anything can sound for
// the record, and cleared after the loop so that later sounds do not inherit the last record's
// value.
void update_enemy_npcs() {
    for (int i = 1; i < NPC_COUNT; ++i) {
        set_sfx_attenuation(i);
        // Comes before the test for life, so dying and dead records pass through it too.
        pick_up_npc(i);
        if (!is_alive(npc[i])) continue;
        switch (npc[i].type) {
            case NPC_MARTIAN: update_martian(i); break;
            case NPC_WATER_CREATURE: update_water_creature(i); break;
            case NPC_SCIENTIST: update_scientist(i); break;
            case NPC_SOLDIER:
            case NPC_POLICE: update_shooter(i); break;
            case NPC_CUSTODIAN: update_custodian(i); break;
            default: break;
        }
    }
    sfx_attenuation = 0;
}
