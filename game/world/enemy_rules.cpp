/*
 * Supplies the steps from which the enemy passes build an npc's frame, all working on records of
 * the shared npc table. In the two-player pass fall comes first, then the tests for vehicles,
 * punches and targets, and the walk last, so that the facing left by flee or a leap decides the
 * speed. Steps talk to each other through record fields such as hit, panic, provoked and
 * sound_latch. The field cooldown has two uses: shoot_at waits for the caller to count it down to
 * 0, while a fleeing martian counts it up to its next turn.
 */
#include "game/world/enemy_rules.h"

#include <cstdint>

#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/proximity.h"
#include "game/world/sound_fx.h"
#include "game/world/world_pass.h"

namespace {

constexpr int WATER_SINK = 3;
constexpr int FLEE_MARGIN = 25;
constexpr int STRIKE_REACH = 28;
constexpr int STRIKE_RIGHT = 9;
// The two limits are not mirror images: a speed of 9 to the right strikes, but to the left it
// takes 10.
constexpr int STRIKE_LEFT = -10;

constexpr int SHOT_RANGE = 2;
constexpr int SHOT_OFFSET_X = 24;
constexpr int SHOT_OFFSET_Y = 2;
constexpr int SHOT_SPEED = 30;
constexpr int LAST_CLICK = 9;     // dry fires that still click
constexpr int FLIGHT_AFTER = 10;  // dry fires past this make the npc flee
constexpr int FLED_COUNT = 12;
constexpr int CLICK_PAUSE = 5;

constexpr int CAR_KILL_SPEED = 28;
constexpr int CAR_DAMAGE = 16;
constexpr int MARTIAN_WALK_SPEED = 2;
constexpr int MARTIAN_FLEE_WALK = 3;
constexpr int MARTIAN_FLEE_TURN = 100;
constexpr int MARTIAN_VOICE_LAST = 50;

constexpr int DEBRIS_DX = 16;
constexpr int DEBRIS_DY = 8;
constexpr int DEBRIS_VX = 14;
constexpr int DEBRIS_VY = -8;

bool is_alive(const NPC& n) { return n.dying == 0 && n.dead == 0; }

void turn_around(NPC& n) {
    if (n.facing == FACING_RIGHT)
        n.facing = FACING_LEFT;
    else if (n.facing == FACING_LEFT)
        n.facing = FACING_RIGHT;
}

// Panic sets in even when sound_latch keeps the npc silent; only the sound depends on the latch.
void cry_out(NPC& m, int sound, int speed) {
    m.panic = 1;
    if (m.sound_latch != 0) return;
    play_sfx(sound, speed);
    m.sound_latch = 1;
}

int64_t distance_x(const NPC& a, const NPC& b) {
    // Widened before subtracting, since the difference of two 32-bit positions can overflow 32
    // bits.
    const int64_t d = int64_t{a.x} - b.x;
    return d < 0 ? -d : d;
}

void spawn_shot(const NPC& n) {
    const bool right = n.facing == FACING_RIGHT;
    const int64_t x = int64_t{n.x} + (right ? SHOT_OFFSET_X : -SHOT_OFFSET_X);
    spawn_npc(NPC_ENEMY_BULLET, ACTIVE_PARTICLE, 0, clamp_position(x), clamp_position(int64_t{n.y} + SHOT_OFFSET_Y),
              right ? SHOT_SPEED : -SHOT_SPEED, 0, SHOT_HEIGHT, SHOT_WIDTH, 0, 0, 0);
}

bool is_in_shot_range(int i, int t) {
    const NPC& n = npc[i];
    const NPC& target = npc[t];
    if (!is_npc_near_left(i, t, SHOT_RANGE) && !is_npc_near_right(i, t, SHOT_RANGE)) return false;
    const int64_t dy = int64_t{n.y} - target.y;
    // The target's height is the vertical tolerance, and it is strict: for a height of 32 a
    // difference of 31 is in range and 32 is not.
    return (dy < 0 ? -dy : dy) < target.height;
}

}  // namespace

bool is_on_same_level(int i, int p) {
    return (is_npc_near_left(i, p, 1) || is_npc_near_right(i, p, 1)) && is_npc_near_above(i, p, 1) &&
           is_npc_near_below(i, p, 1);
}

void fall(NPC& n) {
    if (n.in_water != 0)
        n.vy = WATER_SINK;
    else
        n.vy += GRAVITY;
}

void walk(NPC& n, int limit) {
    if (n.idle != 0) return;
    // Only a speed at or below the limit grows, so with limit 4 the walk settles at 5, and an npc
    // flung along at 12 is not slowed here.
    if (n.facing == FACING_RIGHT && n.vx <= limit) n.vx += 1;
    if (n.facing == FACING_LEFT && n.vx >= -limit) n.vx -= 1;
}

void flee(NPC& n, const NPC& p) {
    if (n.panic == 0 || p.dead != 0) return;
    // Within 25 pixels on either side the old facing stays, so a fleeing npc does not flip each
    // time it crosses the player.
    if (n.x > int64_t{p.x} + FLEE_MARGIN) n.facing = FACING_RIGHT;
    if (n.x < int64_t{p.x} - FLEE_MARGIN) n.facing = FACING_LEFT;
}

// Takes no health; the caller decides on the damage.
void hurt_player(NPC& p) {
    play_sfx(SFX_PLAYER_HURT, 1000);
    p.weapon_draw = 0;
    p.weapon_stow = 0;
    p.hit = 1;
}

bool is_striking_speed(const NPC& p) { return p.vx >= STRIKE_RIGHT || p.vx <= STRIKE_LEFT; }

bool is_struck_close(const NPC& n, const NPC& p) {
    return distance_x(n, p) < STRIKE_REACH && n.y == p.y && is_striking_speed(p);
}

bool is_struck_beside(int i, int p) {
    return is_npc_near_left(i, p, 1) && npc[i].y == npc[p].y && is_striking_speed(npc[p]);
}

void spawn_debris_pair(const NPC& p) {
    const bool right = p.facing == FACING_RIGHT;
    // The wreckage starts on the side the player faces, and the sum is made in 64 bits so that
    // clamp_position sees the true value.
    const int64_t x = int64_t{p.x} + (right ? DEBRIS_DX : -DEBRIS_DX);
    for (int k = 0; k < 2; ++k)
        spawn_npc(NPC_DEBRIS, ACTIVE_PARTICLE, 0, clamp_position(x), clamp_position(int64_t{p.y} + DEBRIS_DY),
                  right ? DEBRIS_VX : -DEBRIS_VX, DEBRIS_VY, 1, 1, 0, 0, 0);
}

void crush_under_roller(NPC& n, const NPC& p) {
    n.hit = 1;
    spawn_debris_pair(p);
    // Sets dead itself, where the car and the tank only bring health down. The passes skip a dead
    // record, so the npc gets no further turn.
    n.dead = 1;
    n.health = 0;
    n.vx = 0;
    play_sfx(SFX_DEATH_SPLAT, 1000);
    play_sfx(SFX_CRUNCH, 1100);
    play_sfx(SFX_THUMP, 1200);
    play_sfx(SFX_SCREAM, 1000);
}

void chop_by_rotor(int i, int p) {
    NPC& n = npc[i];
    const NPC& heli = npc[p];
    if (heli.heli == 0) return;
    // Since y grows downwards, the npc must be 17 to 31 pixels above the helicopter's y: with
    // heli.y at 200, from 169 to 183.
    if (!(int64_t{heli.y} - 32 < n.y && n.y < int64_t{heli.y} - 16) || !is_npc_near_left(i, p, 2)) return;
    n.hit = 1;
    n.health = 0;
    play_sfx(SFX_RICOCHET, 1400);
    play_sfx(SFX_DEATH_SPLAT, 1000);
}

bool throw_by_punch(NPC& n, const NPC& p, const PunchThrow& how, bool one_view) {
    const bool free_to_punch = one_view ? is_on_foot(p) : p.tank == 0 && p.car == 0;
    // Only a punch value of exactly 1 throws, and an npc already hit or shot is passed over. The
    // 18 pixels are inclusive, but the level must match exactly.
    if (distance_x(n, p) > 18 || p.punch != 1 || n.y != p.y || n.hit != 0 || n.shot != 0 || !free_to_punch)
        return false;
    n.vy = -how.lift;
    n.airborne = 1;
    n.facing = p.facing;
    n.vx = p.facing == FACING_LEFT ? -how.speed : how.speed;
    play_sfx(how.sound, how.sound_speed);
    return true;
}

int32_t& current_ammo(NPC& n) { return n.ammo[n.weapon >= 0 && n.weapon < 3 ? n.weapon : 0]; }

void shoot_at(int i, int t, int reload) {
    NPC& n = npc[i];
    const NPC& target = npc[t];
    // The cooldown must be exactly 0. Nothing here counts it down, so a caller that leaves that
    // out gets a single shot from each npc.
    if (n.cooldown != 0 || !is_in_shot_range(i, t) || target.dying != 0 || target.dead != 0 || n.hit != 0) return;
    int32_t& ammo = current_ammo(n);
    // Ammunition is tested before panic, so a panicking npc with bullets still fires; with an
    // empty gun it does nothing more.
    if (ammo != 0) {
        spawn_shot(n);
        ammo -= 1;
        n.cooldown = reload;
        n.firing = 1;
        return;
    }
    if (n.panic != 0) return;
    // Counts 1 to 9 click, 10 passes in silence, and 11 starts the flight and is stored as 12.
    // From then on the panic test above returns before the count can grow.
    n.dry_fire_count += 1;
    if (n.dry_fire_count <= LAST_CLICK) {
        n.vx = 0;
        n.cooldown = CLICK_PAUSE;
        play_sfx(SFX_CLICK, 11000);
    } else if (n.dry_fire_count > FLIGHT_AFTER) {
        n.dry_fire_count = FLED_COUNT;
        n.provoked = 0;
        n.panic = 1;
    }
}

void push_away(NPC& target, const NPC& from) {
    // At equal x the target goes right.
    if (target.x < from.x) {
        target.vx = -5;
        target.facing = FACING_LEFT;
    } else {
        target.vx = 5;
        target.facing = FACING_RIGHT;
    }
}

void strike_by_car(NPC& n, const NPC& p) {
    n.health -= CAR_DAMAGE;
    n.hit = 1;
    // Comes after the ordinary damage and overrides it: at a speed of 28 the npc loses 16, at 29
    // it has no health left whatever it had before.
    if (p.vx > CAR_KILL_SPEED || p.vx < -CAR_KILL_SPEED) n.health = 0;
    n.vx = p.vx / 2;
    play_sfx(SFX_THUMP, 1000);
}

void strike_by_tank(NPC& n, const char* remark) {
    n.hit = 1;
    n.health = 0;
    play_sfx(SFX_DEATH_SPLAT, 1000);
    play_sfx(SFX_THUMP, 1000);
    // The crunch, the scream and the remark are held back unless strobe is 0 or 1; the strike
    // itself has already been applied by then.
    if (remark == nullptr || strobe > 1) return;
    play_sfx(SFX_CRUNCH, 1000);
    play_sfx(SFX_SCREAM, 1100);
    post_message(remark);
}

void strike_shooter(NPC& n, const NPC& p, bool one_view) {
    // Only one branch acts, the car before the tank before the roller.
    if (p.car != 0) {
        strike_by_car(n, p);
        n.provoked = 1;
        n.vy = -12;
        if (one_view && strobe <= 1) {
            play_sfx(SFX_SCREAM, 1100);
            post_message("I believe that's called road RAGE.");
        }
    } else if (p.tank != 0) {
        strike_by_tank(n, one_view ? "Comin' throo!" : nullptr);
    } else if (one_view && p.roller != 0) {
        crush_under_roller(n, p);
    }
}

int police_voice(const NPC& n, const NPC& p, bool one_view) {
    // The order of the tests ranks the remarks: a dead player outweighs the npc's own panic, and
    // panic outweighs whatever the player rides or carries.
    if (p.dead != 0) return one_view ? SFX_POLICE_GLOAT : 0;
    if (n.panic == 1) return SFX_POLICE_FLEEING;
    if (is_on_foot(p)) return p.has_xgun != 0 ? SFX_POLICE_XGUN : SFX_POLICE_HALT;
    if (one_view || p.car != 0 || p.tank != 0) return SFX_POLICE_VEHICLE;
    // With two players the helicopter and the roller draw no remark of their
    // own: only a player without the X-gun is told to halt.
    return p.has_xgun != 0 ? 0 : SFX_POLICE_HALT;
}

void strike_custodian(NPC& c, const NPC& p) {
    c.hit = 1;
    spawn_debris_pair(p);
    c.health = 0;
    c.vx = 0;
    play_sfx(SFX_DEATH_SPLAT, 1000);
    play_sfx(SFX_THUMP, 1000);
}

// ---- martians ----

void strike_martian(NPC& m, const NPC& p) {
    // Takes no health: the martian is tossed up at half the vehicle's speed, 10 for a speed of 20,
    // and starts to panic.
    m.vy = -12;
    m.vx = p.vx / 2;
    m.hit = 1;
    m.airborne = 1;
    play_sfx(SFX_THUMP, 1000);
    play_sfx(SFX_HEAD_STOMP, 1000);
    m.panic = 1;
}

void count_martian_voice(NPC& m) {
    // A latch of 1 rises by one a call up to 51, and the next call drops it to 0, which lets
    // cry_out be heard again.
    if (m.sound_latch != 0) m.sound_latch = m.sound_latch <= MARTIAN_VOICE_LAST ? m.sound_latch + 1 : 0;
}

bool can_bite(int i, int p, bool one_view) {
    const NPC& m = npc[i];
    const NPC& t = npc[p];
    const bool protected_by_vehicle = one_view ? !is_on_foot(t) : t.tank != 0 || t.car != 0;
    return is_on_same_level(i, p) && !is_crouching_idly(t) && is_alive(t) && m.stomped == 0 && !protected_by_vehicle;
}

void attack_shooters(int i, int first) {
    NPC& m = npc[i];
    // There is no pause between bites: each call takes 2 health from every living soldier or
    // police npc on the martian's level.
    for (int j = first; j < NPC_COUNT; ++j) {
        NPC& s = npc[j];
        // A free record is no one, whatever it last held.
        if (s.active == 0 || (s.type != NPC_SOLDIER && s.type != NPC_POLICE) || !is_alive(s)) continue;
        if (!is_on_same_level(i, j) || m.stomped != 0) continue;
        play_sfx(SFX_BITE, 1000);
        m.firing = 1;
        s.health -= 2;
        push_away(s, m);
        play_sfx(SFX_GRUNT, 1000);
        s.hit = 1;
    }
}

bool leap_at_player_above(int i, int p) {
    NPC& m = npc[i];
    const NPC& t = npc[p];
    // The player must be more than 10 pixels higher and not rising.
    if (m.panic != 0 || int64_t{t.y} >= int64_t{m.y} - 10 || m.airborne != 0 || t.vy < 0) return false;
    // At equal x neither branch runs, so the leap keeps the speed and facing the martian had.
    if (m.x > t.x) {
        m.vx = -MARTIAN_WALK_SPEED;
        m.facing = FACING_LEFT;
    }
    if (m.x < t.x) {
        m.vx = MARTIAN_WALK_SPEED;
        m.facing = FACING_RIGHT;
    }
    m.vy = -18;
    m.airborne = 1;
    return true;
}

void suffer_wounds(NPC& m) {
    // A martian at 12 health or less hops whenever it is on the ground. The hop sets airborne,
    // which shuts out the panic leaps below, so those are left to martians with 13 or more.
    if (m.health <= 12 && m.airborne == 0) {
        m.vy = -10;
        m.airborne = 1;
        if (m.panic != 0 || m.shot != 0 || m.hit != 0) turn_around(m);
    }
    // The two ranges overlap from 13 to 16, where either frame of fx_cycles can bring on the
    // panic.
    if (m.health >= 13 && m.health <= 30 && fx_cycles == 8) cry_out(m, SFX_MARTIAN_PANICS, 1000);
    if (m.health >= 7 && m.health <= 16 && fx_cycles == 80) cry_out(m, SFX_GORE, 1100);
    if (m.panic == 1 && m.airborne == 0) {
        const int leap = fx_cycles == 12 ? -12 : fx_cycles == 30 ? -20 : fx_cycles == 50 ? -24 : 0;
        if (leap != 0) {
            m.vy = leap;
            m.airborne = 1;
        }
    }
}

bool is_martian_fleeing(const NPC& m) { return m.panic != 0 && m.rescued == 0 && npc[0].dead == 0; }

void keep_fleeing(NPC& m) {
    if (!is_martian_fleeing(m)) return;
    flee(m, npc[0]);
    m.cooldown += 1;
    // At 4 health or less the flight ends for good as far as wounds go, since suffer_wounds needs
    // at least 7 to start a panic. move_martian then uses the ordinary walk.
    if (m.health <= 4) {
        m.provoked = 0;
        m.cooldown = 0;
        m.panic = 0;
    }
}

void move_martian(NPC& m) {
    if (is_martian_fleeing(m)) {
        // keep_fleeing also adds 1, so a frame that runs both steps counts 2: from 0, the turn
        // comes in the 51st such frame.
        m.cooldown += 1;
        if (m.cooldown > MARTIAN_FLEE_TURN) {
            m.cooldown = 0;
            turn_around(m);
        }
        walk(m, MARTIAN_FLEE_WALK);
    } else if (m.idle == 0) {
        if (m.facing == FACING_RIGHT && m.vx != MARTIAN_WALK_SPEED) m.vx += 1;
        if (m.facing == FACING_LEFT && m.vx != -MARTIAN_WALK_SPEED) m.vx -= 1;
    }
}
