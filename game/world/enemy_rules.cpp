#include "game/world/enemy_rules.h"

#include <cstdint>

#include "game/world/proximity.h"
#include "game/world/sound_fx.h"
#include "game/world/world_pass.h"

namespace {

constexpr int GRAVITY = 2;
constexpr int WATER_SINK = 3;
constexpr int FLEE_MARGIN = 25;
constexpr int STRIKE_REACH = 28;
constexpr int STRIKE_RIGHT = 9;
constexpr int STRIKE_LEFT = -10;

constexpr int SHOT_RANGE = 2;
constexpr int SHOT_OFFSET_X = 24;
constexpr int SHOT_OFFSET_Y = 2;
constexpr int SHOT_SPEED = 30;
constexpr int SHOT_HEIGHT = 8;
constexpr int SHOT_WIDTH = 14;
constexpr int LAST_CLICK = 9;     // dry fires that still click
constexpr int FLIGHT_AFTER = 10;  // dry fires past this make the npc flee
constexpr int FLED_COUNT = 12;
constexpr int CLICK_PAUSE = 5;

constexpr int SFX_HURT = 29;
constexpr int SFX_PUNCH_THROW = 37;
constexpr int SFX_CLICK = 51;
constexpr int SFX_THUMP = 64;
constexpr int SFX_ROTOR = 66;
constexpr int SFX_SPLAT = 78;
constexpr int SFX_CRUNCH = 79;
constexpr int SFX_SCREAM = 36;

constexpr int DEBRIS_DX = 16;
constexpr int DEBRIS_DY = 8;
constexpr int DEBRIS_VX = 14;
constexpr int DEBRIS_VY = -8;

int64_t distance_x(const NPC& a, const NPC& b) {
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
    return (dy < 0 ? -dy : dy) < target.height;
}

}  // namespace

bool is_on_foot(const NPC& p) { return p.tank == 0 && p.car == 0 && p.roller == 0 && p.heli == 0; }

bool is_crouching_idly(const NPC& p) { return p.crouch != 0 && p.punch == 0 && p.firing == 0; }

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
    if (n.facing == FACING_RIGHT && n.vx <= limit) n.vx += 1;
    if (n.facing == FACING_LEFT && n.vx >= -limit) n.vx -= 1;
}

void flee(NPC& n, const NPC& p) {
    if (n.panic == 0 || p.dead != 0) return;
    if (n.x > int64_t{p.x} + FLEE_MARGIN) n.facing = FACING_RIGHT;
    if (n.x < int64_t{p.x} - FLEE_MARGIN) n.facing = FACING_LEFT;
}

void hurt_player(NPC& p) {
    play_sfx(SFX_HURT, 1000);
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
    const int64_t x = int64_t{p.x} + (right ? DEBRIS_DX : -DEBRIS_DX);
    for (int k = 0; k < 2; ++k)
        spawn_npc(NPC_DEBRIS, ACTIVE_PARTICLE, 0, clamp_position(x), clamp_position(int64_t{p.y} + DEBRIS_DY),
                  right ? DEBRIS_VX : -DEBRIS_VX, DEBRIS_VY, 1, 1, 0, 0, 0);
}

void crush_under_roller(NPC& n, const NPC& p) {
    n.hit = 1;
    spawn_debris_pair(p);
    n.dead = 1;
    n.health = 0;
    n.vx = 0;
    play_sfx(SFX_SPLAT, 1000);
    play_sfx(SFX_CRUNCH, 1100);
    play_sfx(SFX_THUMP, 1200);
    play_sfx(SFX_SCREAM, 1000);
}

void chop_by_rotor(int i, int p) {
    NPC& n = npc[i];
    const NPC& heli = npc[p];
    if (heli.heli == 0) return;
    if (!(int64_t{heli.y} - 32 < n.y && n.y < int64_t{heli.y} - 16) || !is_npc_near_left(i, p, 2)) return;
    n.hit = 1;
    n.health = 0;
    play_sfx(SFX_ROTOR, 1400);
    play_sfx(SFX_SPLAT, 1000);
}

bool throw_by_punch(NPC& n, const NPC& p, const PunchThrow& how) {
    if (distance_x(n, p) > 18 || p.punch != 1 || n.y != p.y || n.hit != 0 || n.shot != 0 || !is_on_foot(p))
        return false;
    n.vy = -how.lift;
    n.airborne = 1;
    n.facing = p.facing;
    n.vx = p.facing == FACING_LEFT ? -how.speed : how.speed;
    play_sfx(SFX_PUNCH_THROW, how.sound_speed);
    return true;
}

int32_t& current_ammo(NPC& n) { return n.ammo[n.weapon >= 0 && n.weapon < 3 ? n.weapon : 0]; }

void shoot_at(int i, int t, int reload) {
    NPC& n = npc[i];
    const NPC& target = npc[t];
    if (n.cooldown != 0 || !is_in_shot_range(i, t) || target.dying != 0 || target.dead != 0 || n.hit != 0) return;
    int32_t& ammo = current_ammo(n);
    if (ammo != 0) {
        spawn_shot(n);
        ammo -= 1;
        n.cooldown = reload;
        n.firing = 1;
        return;
    }
    if (n.panic != 0) return;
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
