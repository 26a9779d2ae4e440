/*
 * Runs one frame for the civilians, the traffic, the cadets and the King, who all react to the
 * player in record 0. Each update starts with fall, goes on to the meetings with the player, which
 * set speed, facing and flags, and ends by stepping the speed toward the facing. The idle flag
 * links these parts: an update decides it from the player's position, and the walking steps obey
 * it, except for traffic. The field sound_latch keeps a voice from repeating, and cooldown times
 * both wandering and flight. Falling, walking and the roller's crush come from the rules shared
 * with the enemies.
 */
#include "game/world/friendly_npcs.h"

#include <cstdint>

#include "game/world/enemy_rules.h"
#include "game/world/game_state.h"
#include "game/world/projectiles.h"
#include "game/world/proximity.h"
#include "game/world/punch_search.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "game/world/world_pass.h"

namespace {

constexpr int WANDER_TURN = 100;  // a wandering civilian turns after this many frames
constexpr int FLIGHT_FRAMES = 500;
constexpr int LOOK_AROUND_TURN = 80;
constexpr int CADET_TOP_SPEED = 6;
constexpr int KING_TOP_SPEED = 7;
constexpr int CADET_RANGE = 160;  // how far a cadet sees an enemy on its level
constexpr int HORN_LATCH = 17;
constexpr int LAST_DRY_CLICK = 9;
constexpr int DRY_FIRE_GIVEN_UP = 12;

NPC& player() { return npc[0]; }

// Positive when a lies to the right of b or, for y, below it. Widened to 64 bits because two
// 32-bit positions can differ by more than 32 bits hold.
int64_t gap(int32_t a, int32_t b) { return int64_t{a} - b; }
bool within(int32_t a, int32_t b, int r) { return gap(a, b) >= -r && gap(a, b) <= r; }
bool strictly_within(int32_t a, int32_t b, int r) { return gap(a, b) > -r && gap(a, b) < r; }

bool is_down(const NPC& n) { return n.dying != 0 || n.dead != 0; }

// Level with the player: the range tests of one cell, which together ask
// for the very same `y`.
bool is_on_same_level(int i) {
    return (is_player_near_left(i, 1) || is_player_near_right(i, 1)) && is_player_near_above(i, 1) &&
           is_player_near_below(i, 1);
}

void turn_around(NPC& n) { n.facing = n.facing == FACING_LEFT ? FACING_RIGHT : FACING_LEFT; }

int towards(int facing, int speed) { return facing == FACING_LEFT ? -speed : speed; }

// ---- shared rules ----

// Civilians stroll at 3 at most.
constexpr int STROLL_LIMIT = 2;

// Cadets and the King keep up with the player at exactly their top speed.
void run_at(NPC& n, int top) {
    if (n.idle != 0) return;
    if (n.facing == FACING_RIGHT && n.vx != top) n.vx += 1;
    if (n.facing == FACING_LEFT && n.vx != -top) n.vx -= 1;
}

// The first reach frame of a punch throws a bystander the way it goes.
void punch_throw(NPC& n, int sound, int speed) {
    const NPC& p = player();
    // An npc already hit or shot is not thrown, and neither is one a single pixel off the player's
    // level.
    if (!within(n.x, p.x, 18) || p.punch != 1 || n.y != p.y || n.hit != 0 || n.shot != 0 || !is_on_foot(p)) return;
    n.vy = -20;
    n.airborne = 1;
    n.facing = p.facing;
    n.vx = towards(p.facing, 18);
    play_sfx(sound, speed);
}

// A fleeing npc keeps its back to the player for a while.
void flee(NPC& n) {
    const NPC& p = player();
    // While the player is dead the flight is frozen: neither the facing nor the count changes.
    if (n.panic == 0 || p.dead != 0) return;
    if (gap(n.x, p.x) > 25) n.facing = FACING_RIGHT;
    if (gap(n.x, p.x) < -25) n.facing = FACING_LEFT;
    // The count starts from whatever wander left in cooldown, so a civilian that had wandered for
    // 90 frames flees for about 90 fewer.
    n.cooldown += 1;
    if (n.cooldown > FLIGHT_FRAMES) {
        n.panic = 0;
        n.cooldown = 0;
    }
}

void wander(NPC& n) {
    n.cooldown += 1;
    // The turn comes on the 101st call, when the count passes 100.
    if (n.cooldown <= WANDER_TURN) return;
    n.cooldown = 0;
    turn_around(n);
}

// Standing beside the player while it acts, a cadet or the King now and
// then looks the other way.
void look_around(NPC& n) {
    // The timer stands still, without being reset, while the npc is on the move or cycles is 0.
    if (n.idle == 0 || cycles == 0) return;
    n.step_timer += 1;
    if (n.step_timer <= LOOK_AROUND_TURN) return;
    n.step_timer = 0;
    turn_around(n);
}

void duck_and_face(int i, bool king) {
    NPC& n = npc[i];
    const NPC& p = player();
    // Within 32 pixels the facing is left alone, and so it is while the npc fires, which keeps its
    // aim. The crouch is only ever set here; a caller that wants the npc to stand up again must
    // clear it first.
    if (gap(n.x, p.x) > 32 && n.firing == 0) n.facing = FACING_LEFT;
    if (gap(n.x, p.x) < -32 && n.firing == 0) n.facing = FACING_RIGHT;
    // The King ducks with a crouching player at any distance, a cadet only when near. A firing
    // player makes both duck.
    if (p.firing != 0 || (p.crouch != 0 && (king || is_player_near(i, 2) != 0))) n.crouch = 1;
}

// The voice of a bystander that the player walks up to.
bool is_greeted(const NPC& n) {
    const NPC& p = player();
    // The player may stand up to 40 pixels higher but no lower than the npc. The caller must set
    // sound_latch, or the greeting would repeat every frame.
    return strictly_within(p.x, n.x, 25) && gap(p.y, n.y) >= -40 && p.y <= n.y && !is_crouching_idly(p) &&
           p.dying == 0 && p.dead == 0 && n.stomped == 0 && n.sound_latch == 0;
}

// Above the npc and not rising: it hops up after the player.
bool sees_player_above(const NPC& n) {
    const NPC& p = player();
    return gap(p.y, n.y) < -10 && n.airborne == 0 && p.vy >= 0;
}

// ---- civilians ----

bool is_struck_by_vehicle(const NPC& n) {
    const NPC& p = player();
    // Tests position and speed only, not whether there is a vehicle; strike_civilian looks for one
    // and does nothing to a civilian when it finds none.
    return strictly_within(n.x, p.x, 28) && n.y == p.y && (p.vx >= 9 || p.vx <= -10);
}

bool is_at_crushing_speed(const NPC& p) { return p.vx > 28 || p.vx < -28; }

void strike_civilian(NPC& n) {
    const NPC& p = player();
    if (p.car != 0) {
        n.vx = p.vx / 2;
        n.health -= 16;
        // Must follow the subtraction, so that a car faster than 28 kills whatever the civilian's
        // health was.
        if (is_at_crushing_speed(p)) n.health = 0;
        n.vy = -12;
        n.hit = 1;
        n.airborne = 1;
        play_sfx(SFX_THUMP, 1000);
        play_sfx(SFX_YELP, 1000);
        if (strobe <= 1) {
            play_sfx(SFX_SCREAM, 1100);
            post_message("Keep your eyes on the road!");
        }
    }
    if (p.tank != 0) {
        n.hit = 1;
        n.health = 0;
        play_sfx(SFX_DEATH_SPLAT, 1000);
        play_sfx(SFX_THUMP, 1000);
    }
    if (p.roller != 0) crush_under_roller(n, p);
}

void chop_under_rotor(int i) {
    NPC& n = npc[i];
    const NPC& p = player();
    // The civilian must be 17 to 31 pixels above the helicopter's y, both ends of the band being
    // excluded.
    if (p.heli == 0 || !(gap(p.y, n.y) < 32 && gap(p.y, n.y) > 16) || is_player_near_left(i, 2) == 0) return;
    n.hit = 1;
    n.health = 0;
    play_sfx(SFX_RICOCHET, 1400);
    play_sfx(SFX_DEATH_SPLAT, 1000);
}

bool is_in_civilian_box(const NPC& n) {
    const NPC& p = player();
    // The box is lopsided: the civilian may be 75 pixels above the player but only 50 below.
    return within(n.x, p.x, 150) && gap(n.y, p.y) >= -75 && gap(n.y, p.y) <= 50;
}

void update_civilian(int i) {
    NPC& n = npc[i];
    fall(n);
    if (is_struck_by_vehicle(n)) strike_civilian(n);
    chop_under_rotor(i);
    if (is_greeted(n)) {
        n.sound_latch = 1;
        play_sfx(SFX_CIVILIAN_VOICE, 1000);
    }
    check_punch_hit(i);
    if (n.panic == 0 && sees_player_above(n)) {
        n.vy = -12;
        n.airborne = 1;
    }
    // A civilian in the air or in flight stays awake outside the box too; otherwise its speed
    // would be cut to 0 in mid-leap or mid-flight.
    if (is_in_civilian_box(n) || n.airborne != 0 || n.panic != 0) {
        n.idle = 0;
    } else {
        n.vx = 0;
        n.idle = 1;
    }
    // Wandering stops during panic because flee counts in the same cooldown, and the turns would
    // also fight with the facing flee chooses.
    if (n.panic == 0) wander(n);
    // A badly hurt civilian runs for it, screaming.
    if (n.health <= 7 && cycles == 8) {
        n.panic = 1;
        if (n.sound_latch == 0) {
            n.sound_latch = 1;
            play_sfx(SFX_CIVILIAN_PANICS, 1000);
        }
    }
    flee(n);
    // After flee, so that the throw's facing is the one that stays. Its speed of 18 is beyond the
    // limit of walk, which leaves it as it is.
    punch_throw(n, 37, 1000);
    walk(n, STROLL_LIMIT);
}

// A second civilian wakes at any shot in the stage or a martian close by.
bool is_alarmed(const NPC& n) {
    // The scan includes record 0, so the player's own shot wakes the civilian as well. A martian
    // counts by horizontal distance alone, whatever its height.
    for (const NPC& j : npc) {
        if (j.type == NPC_MARTIAN && strictly_within(j.x, n.x, 50)) return true;
        if (j.firing != 0) return true;
    }
    return false;
}

void update_civilian_2(int i) {
    NPC& n = npc[i];
    const NPC& p = player();
    fall(n);
    // Reads the idle flag as the previous frame left it, since this frame's value is only worked
    // out below.
    if (n.idle == 0 && is_greeted(n)) {
        n.sound_latch = 1;
        play_sfx(SFX_CIVILIAN_2_VOICE, 1200);
    }
    if (sees_player_above(n)) {
        n.vy = -12;
        n.airborne = 1;
    }
    const bool near = is_player_near(i, 2) != 0;
    if (near || n.airborne != 0) {
        n.idle = 0;
    } else {
        n.vx = 0;
        n.idle = 1;
    }
    wander(n);
    // After wander, so that near the player a turn just made is overruled and the civilian faces
    // away.
    if (gap(n.x, p.x) > 25 && near) n.facing = FACING_RIGHT;
    if (gap(n.x, p.x) < -25 && near) n.facing = FACING_LEFT;
    // Must come after the choice above, which it overrules. A civilian far from the player has
    // just had its speed set to 0, so alarm alone moves it at 1, not at the full stroll of 3.
    if (is_alarmed(n)) n.idle = 0;
    punch_throw(n, 50, 1400);
    walk(n, STROLL_LIMIT);
}

// ---- traffic ----

void collide_with_players_car(NPC& n) {
    NPC& p = player();
    // The car needs 11 to the right or 12 to the left, a little more than the 9 and 10 that strike
    // a civilian.
    if (!strictly_within(n.x, p.x, 28) || n.y != p.y || p.car == 0 || !(p.vx >= 11 || p.vx <= -12)) return;
    n.vx = p.vx / 2;
    if (n.health != 0) n.health -= 16;
    n.vy = -8;
    // Above a speed of 28 both sides are lost: the player's car is wrecked, and clearing active
    // frees the record, which the pass skips from the next frame on.
    if (is_at_crushing_speed(p)) {
        play_sfx(SFX_CLANK, 1100);
        play_sfx(SFX_BURNING, 1100);
        p.car = VEHICLE_WRECKED;
        civilians_lost += 1;
        n.active = 0;
    }
    // With sound_latch still set, run_engine does not start the engine again until the player has
    // been out of range and come back.
    halt_sample(sfx_sample(SFX_TANK_ENGINE));
    halt_sample(sfx_sample(SFX_TITLE_JINGLE));
    play_sfx(SFX_CLANK, 1100);
    play_sfx(SFX_RICOCHET, 1000);
    play_sfx(SFX_YELP, 1000);
}

void run_engine(int i) {
    NPC& n = npc[i];
    if (is_player_near(i, 4) != 0) {
        // The latch makes the engine start once on coming into range instead of anew in every
        // frame; leaving the range clears it.
        if (n.sound_latch == 0) {
            n.sound_latch = 1;
            start_sample(sfx_sample(SFX_TANK_ENGINE), ambience_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
        }
        if (n.panic != 0 && n.sound_latch == HORN_LATCH) play_sfx(SFX_HORN, 1300);
    } else {
        n.sound_latch = 0;
        halt_sample(sfx_sample(SFX_TANK_ENGINE));
    }
}

void update_traffic(int i) {
    NPC& n = npc[i];
    fall(n);
    collide_with_players_car(n);
    run_engine(i);
    if (n.health <= 15 && cycles == 8) n.panic = 1;
    flee(n);
    // Traffic drives on regardless: it has no idle state.
    if (n.facing == FACING_RIGHT && n.vx <= 2) n.vx += 2;
    // The speed moves in steps of 2: from 0 to -2 and then -4, where the test fails and it stays.
    if (n.facing == FACING_LEFT && n.vx >= -2) n.vx -= 2;
}

// ---- cadets and the King ----

void open_parachute_pack(NPC& n) {
    // The pack opens once the fall is faster than 20 and stays open until carry_cadet closes it.
    // Runs after fall, so that the steady sinking speed of 2 replaces what gravity has just added.
    if (n.has_xgun == 1 && n.vy > 20) n.parachute = 1;
    if (n.parachute == 0) return;
    n.airborne = 1;
    n.vy = 2;
}

// A follower jumps after a player above it, or toward one that stands far
// off on its level.
void jump_after_player(int i, int vy) {
    NPC& n = npc[i];
    const NPC& p = player();
    if (n.airborne != 0) return;
    const bool above = gap(p.y, n.y) < -20;
    // The second reason to jump needs a player standing still, exactly level and out of near
    // range, and a follower that is not idle. The idle flag is still the previous frame's here.
    const bool waiting = is_player_near(i, 2) == 0 && p.vx == 0 && n.idle == 0 && n.y == p.y;
    if (!above && !waiting) return;
    n.vy = vy;
    n.airborne = 1;
}

bool is_at_players_side(const NPC& n) {
    const NPC& p = player();
    return strictly_within(p.x, n.x, 42) && p.y == n.y;
}

// Two single values of fx_cycles, so that mourning does not begin the moment the player dies.
bool is_mourning_frame() { return player().dead != 0 && (fx_cycles == 123 || fx_cycles == 13); }

void pick_up_cadet(NPC& n) {
    NPC& p = player();
    if (!within(n.x, p.x, 18) || n.y != p.y || p.action_request == 0 || p.in_duct != 0) return;
    play_sfx(SFX_CADET_THROWN, 1200);
    play_sfx(SFX_PUNCH_SWING, 1100);
    // Uses up the request, so with two cadets in reach only the one in the lower record is picked
    // up.
    p.action_request = 0;
    n.use_action = 1;
    p.plant_action = 0;
    p.step_timer = 0;
}

bool is_cadet_target(int type, int firing) {
    // A police npc becomes a target only while its firing is exactly 3, and a martian only on plot
    // path B.
    return type == NPC_SOLDIER || type == NPC_SECURITY_ROBOT || (type == NPC_POLICE && firing == 3) ||
           (type == NPC_MARTIAN && plot_path == PLOT_PATH_B);
}

// Beside the enemy on its level, within 160 pixels past its box.
bool is_in_cadet_range(const NPC& cadet, const NPC& j) {
    const int64_t x = cadet.x;
    // Both ends are open and the enemy's own box is left out: for j.x 500 and width 16, x may run
    // from 341 to 483 or from 517 to 659.
    const bool left_of = int64_t{j.x} - CADET_RANGE < x && x < int64_t{j.x} - j.width;
    const bool right_of = int64_t{j.x} + j.width < x && x < int64_t{j.x} + CADET_RANGE;
    return left_of || right_of;
}

void fire_cadet_shot(const NPC& n) {
    if (n.facing == FACING_RIGHT)
        spawn_npc(NPC_BULLET, ACTIVE_PARTICLE, CADET_BULLET_TAG, n.x + 24, n.y + 8, 30, 0, 8, 14, 0, 0, 0);
    else
        spawn_npc(NPC_BULLET, ACTIVE_PARTICLE, CADET_BULLET_TAG, n.x - 24, n.y + 8, -30, 0, 8, 14, 0, 0, 0);
}

// A cadet shoots at the enemies on its level: any cadet from stage 2 on,
// in stage 1 only the rescued.
void shoot_at_enemies(int i) {
    NPC& n = npc[i];
    // A weapon word no game writes (a damaged bookmark) is the first gun.
    int32_t& bullets = n.ammo[n.weapon >= 0 && n.weapon < 3 ? n.weapon : 0];
    for (int k = 0; k < NPC_COUNT; ++k) {
        const NPC& j = npc[k];
        if (k == i || k == 0 || !is_cadet_target(j.type, j.firing)) continue;
        if (j.y != n.y || !is_in_cadet_range(n, j) || is_down(j) || n.hit != 0 || n.crouch != 0) continue;
        // Done for each enemy in range, so with enemies on both sides the last one in record order
        // decides the facing.
        if (n.x > j.x) n.facing = FACING_LEFT;
        if (n.x < j.x) n.facing = FACING_RIGHT;
        // Placed after the turn: an unrescued cadet in stage 1 faces its enemies but does not
        // shoot.
        if (n.rescued == 0 && stage < 2) continue;
        if (bullets != 0) {
            // Allows one bullet a frame however many enemies are in range, because the first shot
            // sets firing for the rest of the loop.
            if (n.firing != 0) continue;
            fire_cadet_shot(n);
            n.firing = 1;
            n.vx = 0;
            play_sfx(SFX_CADET_GUNSHOT, 1000);
            bullets -= 1;
        } else {
            // Goes up once for each enemy in range, not once a frame. Counts 1 to 9 click, 10 is
            // silent, and from 11 on the count is put back to 12, so it cannot grow without end.
            n.dry_fire_count += 1;
            if (n.dry_fire_count <= LAST_DRY_CLICK) {
                n.vx = 0;
                n.firing = 0;
                play_sfx(SFX_CLICK, 1800);
            } else if (n.dry_fire_count > 10) {
                n.dry_fire_count = DRY_FIRE_GIVEN_UP;
            }
        }
    }
}

void rescue_cadet(int i) {
    NPC& n = npc[i];
    // The rescued flag is tested and then set, so the bonus is paid once for each cadet.
    if (stage != 1 || n.rescued != 0 || !is_on_same_level(i)) return;
    score += 50;
    n.rescued = 1;
    post_message("Good work! Cadet rescued. (50 Bonus)");
    play_sfx(SFX_BONUS_FANFARE, 1800);
}

// A carried cadet rides on the player's shoulders, lower while the player
// crouches or swims.
void carry_cadet(NPC& n) {
    const NPC& p = player();
    const bool low = p.crouch != 0 || p.in_water != 0;
    // Two player heights up, or one when low: with y 300 and height 32 the cadet is at 236 or 268.
    // Clamped, because near the top edge the result could leave the range of positions.
    n.y = clamp_position(int64_t{p.y} - (low ? 1 : 2) * int64_t{p.height});
    if (p.facing == FACING_RIGHT)
        n.x = low ? p.x : p.x - 16;
    else
        n.x = low ? p.x + 8 : p.x + 16;
    // Takes the player's speed as well, replacing the one that falling and following gave the
    // cadet earlier in the frame.
    n.vy = p.vy;
    n.vx = p.vx;
    n.facing = p.facing;
    n.anim_frame = 0;
    n.parachute = 0;
}

bool makes_player_drop_cadet(const NPC& p) {
    return p.in_duct != 0 || p.punch != 0 || p.firing != 0 || p.weapon_stow != 0 || p.low_health != 0 ||
           p.hit != 0 || p.shot != 0 || p.dead != 0;
}

void drop_cadet(NPC& n) {
    const NPC& p = player();
    // Put down exactly where the player is, so the next update finds the cadet at the player's
    // side. The latch is set to keep it from speaking again there.
    n.x = p.x;
    n.y = p.y;
    n.use_action = 0;
    n.sound_latch = 1;
    play_sfx(SFX_CADET_VOICE, 1050);
}

void update_cadet(int i) {
    NPC& n = npc[i];
    const NPC& p = player();
    fall(n);
    open_parachute_pack(n);
    jump_after_player(i, -16);
    if (is_at_players_side(n)) {
        if (n.sound_latch == 0) {
            if (stage == 1 && cycles == 8) {
                n.sound_latch = 1;
                play_sfx(n.facing == FACING_RIGHT ? 4 : 3, 1000);
            }
            if (is_mourning_frame()) {
                n.sound_latch = 1;
                play_sfx(SFX_CADET_VOICE_DEAD, 1000);
            }
        }
        // Stops the cadet beside the player; without this it would run on past and turn back again
        // and again.
        n.idle = 1;
        n.vx = 0;
    } else {
        n.idle = 0;
    }
    look_around(n);
    if (p.carry_state != 0) n.vx = 0;
    punch_throw(n, 6, 1000);
    pick_up_cadet(n);
    shoot_at_enemies(i);
    rescue_cadet(i);
    // Cleared in every frame, so the cadet stands up as soon as duck_and_face finds no reason to
    // duck.
    n.crouch = 0;
    if (p.dead == 0) duck_and_face(i, false);
    // Follows the steps that move the cadet by itself, so that the carried position wins. The drop
    // is tested straight after, so a cadet picked up while the player is punching or firing is put
    // down in the same frame.
    if (n.use_action != 0) carry_cadet(n);
    if (n.use_action != 0 && makes_player_drop_cadet(p)) drop_cadet(n);
    run_at(n, CADET_TOP_SPEED);
}

void update_king(int i) {
    NPC& n = npc[i];
    const NPC& p = player();
    fall(n);
    jump_after_player(i, -16);
    if (is_at_players_side(n)) {
        // The King keeps his thoughts to himself.
        if (n.sound_latch == 0 &&
            ((cycles == 8 && n.facing == FACING_RIGHT && stage == 10) || is_mourning_frame()))
            n.sound_latch = 1;
        n.idle = 1;
        // Until he is rescued, nothing in this update clears his idle flag, so a King who has once
        // become idle waits where he is.
        n.vx = 0;
    } else if (n.rescued != 0) {
        n.idle = 0;
    }
    look_around(n);
    if (stage == 10 && n.rescued == 0 && is_on_same_level(i)) {
        n.rescued = 1;
        post_message("The king is free! Now find a way out...");
        score += 5000;
    }
    if (p.dead == 0 && n.rescued == 1) duck_and_face(i, true);
    // Overrules the choice above: out of range 12 even a rescued King stops running after the
    // player until the player comes back.
    if (is_player_near(i, 12) == 0) n.idle = 1;
    run_at(n, KING_TOP_SPEED);
}

}  // namespace

void update_friendly_npcs() {
    // Starts at 1 because record 0 is the player.
    for (int i = 1; i < NPC_COUNT; ++i) {
        set_sfx_attenuation(i);
        const NPC& n = npc[i];
        if (n.active == 0 || is_down(n)) continue;
        switch (n.type) {
            case NPC_CIVILIAN: update_civilian(i); break;
            case NPC_CIVILIAN_2: update_civilian_2(i); break;
            case NPC_TRAFFIC: update_traffic(i); break;
            case NPC_CADET: update_cadet(i); break;
            case NPC_MARTIAN_KING: update_king(i); break;
            default: break;
        }
    }
    // Each record set its own attenuation before its sounds; without this reset the last record's
    // value would also apply to sounds played after the pass.
    sfx_attenuation = 0;
}
