#include "game/world/boss_npcs.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "game/world/enemy_rules.h"
#include "game/world/game_state.h"
#include "game/world/projectiles.h"
#include "game/world/proximity.h"
#include "game/world/punch_search.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "game/world/world_pass.h"

namespace {


constexpr int LATCH_LAST = 50;  // a latch counts 1 to 51, then clears

// The box round the player in which a boss wakes.
constexpr int WAKE_REACH_X = 225;
constexpr int WAKE_REACH_Y = 100;
// The two wounded bosses wake once worn down this far.
constexpr int WOUNDED_HEALTH = 290;

// The player touches a boss inside this box.
constexpr int CONTACT_LEFT = 25;
constexpr int CONTACT_RIGHT = 24;
constexpr int CONTACT_ABOVE = 40;
constexpr int PUSH_SPEED = 4;

constexpr int BOUND_REACH = 2;  // cells
constexpr int BOUND_CLEARANCE = 24;
constexpr int BOUND_SPEED = -12;

constexpr int ROBOT_SPEED = 8;
constexpr int ROBOT_STAGE = 1;
constexpr int ROBOT_LOCKED_HEALTH = 300;
constexpr int ROBOT_SLOW_AT = 70;
constexpr int ROBOT_SLOW_BY = 2;
constexpr int ROBOT_LUNGE_AT = 110;
constexpr int ROBOT_LUNGE_BY = 3;
constexpr int ROBOT_HALTS[] = {5, 15, 25, 30, 35, 45, 55, 60, 75, 80, 90, 100, 115, 120, 125, 130, 140, 150, 155, 160, 175};

constexpr int HELI_WAKE_REACH = 6;    // cells
constexpr int HELI_CHASE_REACH = 10;  // cells
constexpr int HELI_COLLISION_REACH = 1;
constexpr int HELI_LEVEL_ABOVE = 30;  // the player counts as level with it from 30 above to 20 below
constexpr int HELI_LEVEL_BELOW = 20;
constexpr int HELI_LAST_SHOT_STROBE = 3;
constexpr int HELI_GLIDE_STROBE = 4;  // above this the helicopter loses half its speed each frame
constexpr int HELI_THRUST = 3;
constexpr int HELI_CLIMB_LIMIT = -6;
constexpr int HELI_DIVE_LIMIT = 5;
constexpr int HELI_CLIMB_MARGIN = 8;
constexpr int HELI_DIVE_MARGIN = 24;
constexpr int HELI_HOVERS[] = {5, 25, 35, 55, 60, 70, 80, 90, 100, 120, 125, 130, 140, 150, 160, 175};

constexpr int SKIPPY_SPEED = 6;
constexpr int SKIPPY_BITE_NORMAL = 3;
constexpr int SKIPPY_BITE_INSANE = 12;

constexpr int GENERATOR_DISCHARGE_STROBE = 1;
constexpr int GENERATOR_SHOCK = 4;

// What leaves the bosses.
struct Launch {
    int dx, dy, vx, vy;
};
constexpr Launch HELI_SHOT_RIGHT{24, 2, 30, 0};
constexpr Launch HELI_SHOT_LEFT{-2, 2, -30, 0};
constexpr Launch CHARGE_UP{22, -12, 10, -8};
constexpr Launch CHARGE_DOWN{32, -12, 10, 2};

constexpr int DROOL_DX = 12;
constexpr int DROOL_DY = -40;
struct Drop {
    int vx, vy;
};
constexpr Drop SMALL_SPRAY[] = {{14, -18}, {22, -22}, {-14, -18}, {-22, -22}};
constexpr Drop LARGE_SPRAY[] = {{8, -14}, {14, -18}, {22, -22}, {30, -26}, {-8, -14}, {-14, -18}, {-22, -22}, {-30, -26}};

// Skippy's routine by `fx_cycles`, on both difficulties.
enum SkippyAct : unsigned {
    HALT = 1u << 0,
    OPEN_MOUTH = 1u << 1,  // `firing` 1
    SMALL = 1u << 2,
    LARGE = 1u << 3,
    SLOW = 1u << 4,
    LUNGE = 1u << 5,
    GURGLE = 1u << 6,
    CALL = 1u << 7,
};
struct SkippyStep {
    int at;
    unsigned acts;
};
constexpr SkippyStep SKIPPY_ROUTINE[] = {
    {5, GURGLE | HALT},       {15, HALT},         {25, HALT | OPEN_MOUTH}, {30, HALT | LARGE},
    {35, HALT},               {45, HALT | SMALL}, {55, GURGLE | HALT},     {60, HALT},
    {70, OPEN_MOUTH | SLOW},  {75, HALT | LARGE}, {80, HALT},              {90, HALT | SMALL},
    {100, GURGLE | HALT},     {110, LUNGE},       {115, HALT | OPEN_MOUTH}, {120, HALT | LARGE},
    {125, HALT},              {130, HALT},        {140, HALT | OPEN_MOUTH | SMALL},
    {150, GURGLE | HALT},     {155, HALT},        {160, HALT},             {175, CALL | HALT},
    {185, OPEN_MOUTH | LARGE},
};

NPC& player() { return npc[PLAYER_1]; }

bool is_alive(const NPC& n) { return n.dying == 0 && n.dead == 0; }

template <typename Table>
bool is_due(const Table& at) {
    return std::find(std::begin(at), std::end(at), fx_cycles) != std::end(at);
}

// Sums are taken wide: a position may lie anywhere an int holds.
bool is_in_wake_box(const NPC& b) {
    const NPC& p = player();
    return int64_t{p.x} - WAKE_REACH_X <= b.x && b.x <= int64_t{p.x} + WAKE_REACH_X &&
           int64_t{p.y} - WAKE_REACH_Y <= b.y && b.y <= int64_t{p.y} + WAKE_REACH_Y;
}

bool is_touching_player(const NPC& b) {
    const NPC& p = player();
    return int64_t{b.x} - CONTACT_LEFT < p.x && p.x < int64_t{b.x} + CONTACT_RIGHT &&
           int64_t{b.y} - CONTACT_ABOVE <= p.y && p.y <= b.y && !is_crouching_idly(p) && is_alive(p) &&
           b.stomped == 0 && is_on_foot(p);
}

// Level with the helicopter for its gun and for a collision.
bool is_at_heli_height(const NPC& h) {
    const int64_t py = player().y;
    return int64_t{h.y} - HELI_LEVEL_ABOVE <= py && py <= int64_t{h.y} + HELI_LEVEL_BELOW;
}

bool is_beside(int i, int cells) { return is_player_near_left(i, cells) || is_player_near_right(i, cells); }

// The player is thrown back from the boss and drops the weapon change.
void push_player(const NPC& b) {
    NPC& p = player();
    if (p.x < b.x) {
        p.facing = FACING_LEFT;
        p.vx = -PUSH_SPEED;
    } else {
        p.facing = FACING_RIGHT;
        p.vx = PUSH_SPEED;
    }
    p.weapon_draw = 0;
    p.weapon_stow = 0;
}

void count_latch(NPC& b) {
    if (b.sound_latch != 0) b.sound_latch = b.sound_latch <= LATCH_LAST ? b.sound_latch + 1 : 0;
}

// A boss with the player on its head keeps springing up, airborne or not.
void bound_at_player_above(int i) {
    NPC& b = npc[i];
    if (is_beside(i, BOUND_REACH) && int64_t{player().y} + BOUND_CLEARANCE < b.y) b.vy = BOUND_SPEED;
}

// The walk aims at exactly the top speed: a boss thrown faster than that
// the way it faces keeps gaining until something stops it.
void walk_to(NPC& b, int speed) {
    if (b.idle != 0) return;
    if (b.facing == FACING_RIGHT && b.vx != speed) b.vx += 1;
    if (b.facing == FACING_LEFT && b.vx != -speed) b.vx -= 1;
}

// Asleep until woken; with nothing to wake it a boss stands.
void wake_or_sleep(NPC& b, bool woken) {
    if (woken) {
        b.idle = 0;
    } else {
        b.vx = 0;
        b.idle = 1;
    }
}

// The gun's phase: the first shot opens it, the renderer counts it on, and
// past 1 nothing more leaves until it is back to 0.
bool takes_aim(NPC& b) {
    if (b.firing == 0) b.firing = 1;
    return b.firing == 1;
}

void launch(int type, int health, const NPC& b, const Launch& l, int height, int width) {
    spawn_npc(type, ACTIVE_PARTICLE, health, clamp_position(int64_t{b.x} + l.dx), clamp_position(int64_t{b.y} + l.dy),
              l.vx, l.vy, height, width, 0, 0, 0);
}

template <typename Spray>
void spray(const NPC& s, const Spray& drops) {
    for (const Drop& d : drops) launch(NPC_DROPLET, ACID_DROOL_TAG, s, {DROOL_DX, DROOL_DY, d.vx, d.vy}, 1, 1);
}

// ---- the security robot ---------------------------------------------------------

void update_robot(int i) {
    NPC& r = npc[i];
    NPC& p = player();
    fall(r);
    count_latch(r);
    if (is_touching_player(r)) {
        play_sfx(SFX_CLANK, 1600);
        play_sfx(SFX_THUMP, 800);
        cycles = 0;
        p.health -= 1;
        push_player(r);
        play_sfx(SFX_SECURITY_ROBOT, 1000);
        p.hit = 1;
    }
    bound_at_player_above(i);
    check_punch_hit(i);
    turn_npc_toward(i, PLAYER_1);

    // The stage's music loop calls the robot out wherever the player is.
    const bool called = is_sfx_playing(SFX_MUSIC_LOOP) != 0;
    if (r.idle != 0 && (is_in_wake_box(r) || called)) {
        play_sfx(SFX_SECURITY_ROBOT, 1100);
        post_message("A Security Robot has been activated!");
        if (stage == ROBOT_STAGE && difficulty == DIFFICULTY_NORMAL) zoom_state = ZOOM_IN;
    }
    wake_or_sleep(r, is_in_wake_box(r) || r.airborne != 0 || called);
    // The first robot cannot be worn down before its music starts.
    if (stage == ROBOT_STAGE && !called) r.health = ROBOT_LOCKED_HEALTH;

    walk_to(r, ROBOT_SPEED);
    if (difficulty != DIFFICULTY_NORMAL) return;
    if (is_due(ROBOT_HALTS)) r.vx = 0;
    if (fx_cycles == ROBOT_SLOW_AT) r.vx -= ROBOT_SLOW_BY;
    if (fx_cycles == ROBOT_LUNGE_AT) r.vx += ROBOT_LUNGE_BY;
}

// ---- the enemy helicopter -------------------------------------------------------

void update_heli(int i) {
    NPC& h = npc[i];
    NPC& p = player();
    const bool in_range = is_player_near(i, HELI_WAKE_REACH) != 0;

    if (h.idle == 0 && strobe <= HELI_LAST_SHOT_STROBE && in_range && is_at_heli_height(h) && is_alive(p)) {
        if (takes_aim(h))
            launch(NPC_ENEMY_BULLET, 0, h, h.facing == FACING_RIGHT ? HELI_SHOT_RIGHT : HELI_SHOT_LEFT, SHOT_HEIGHT,
                   SHOT_WIDTH);
        play_sfx(SFX_ENEMY_GUNSHOT, 1200);
    }
    if (in_range) {
        h.idle = 0;
    } else {
        h.vy = 0;
        h.idle = 1;
    }
    if (p.heli != 0 && is_at_heli_height(h) && is_beside(i, HELI_COLLISION_REACH)) {
        h.health = 0;
        p.health = 0;
        play_sfx(SFX_RICOCHET, 1200);
        play_sfx(SFX_EXPLOSION, 900);
    }

    const bool left = is_player_near_left(i, HELI_CHASE_REACH) != 0;
    const bool right = !left && is_player_near_right(i, HELI_CHASE_REACH) != 0;
    if (left) h.facing = FACING_LEFT;
    if (right) h.facing = FACING_RIGHT;
    if (strobe > HELI_GLIDE_STROBE) h.vx /= 2;
    if (strobe == 0) {
        if (left) h.vx -= HELI_THRUST;
        if (right) h.vx += HELI_THRUST;
    }

    if (h.idle == 0) {
        if (h.vy > HELI_CLIMB_LIMIT && int64_t{p.y} < int64_t{h.y} - HELI_CLIMB_MARGIN)
            h.vy -= 1;
        else if (h.vy <= HELI_DIVE_LIMIT && int64_t{p.y} > int64_t{h.y} + HELI_DIVE_MARGIN)
            h.vy += 1;
    }
    if (difficulty == DIFFICULTY_NORMAL && is_due(HELI_HOVERS)) h.vy = 0;
}

// ---- the power generator --------------------------------------------------------

void update_generator(int i) {
    NPC& g = npc[i];
    NPC& p = player();
    fall(g);
    if (g.idle == 0 && strobe == GENERATOR_DISCHARGE_STROBE) {
        // Level with the player the charge has nowhere to go, but it still crackles.
        if (takes_aim(g) && p.y != g.y)
            launch(NPC_CHARGE, 0, g, p.y < g.y ? CHARGE_UP : CHARGE_DOWN, SHOT_HEIGHT, SHOT_WIDTH);
        play_sfx(SFX_ELECTRIC_CHARGE, 1300);
    }
    if (is_touching_player(g)) {
        play_sfx(SFX_ELECTRIC_CHARGE, 1200);
        cycles = 0;
        p.health -= GENERATOR_SHOCK;
        push_player(g);
        play_sfx(SFX_PLAYER_HURT, 1000);
        p.hit = 1;
    }
    const bool woken = is_in_wake_box(g) || g.health <= WOUNDED_HEALTH;
    if (g.idle != 0 && woken) {
        play_sfx(SFX_ELECTRIC_CHARGE, 1000);
        post_message("You located the ship's POWER GENERATOR!");
    }
    wake_or_sleep(g, woken || g.airborne != 0);
}

// ---- Skippy ---------------------------------------------------------------------

void follow_routine(NPC& s) {
    for (const SkippyStep& step : SKIPPY_ROUTINE) {
        if (step.at != fx_cycles) continue;
        const unsigned a = step.acts;
        if ((a & GURGLE) != 0 && is_sfx_playing(SFX_SKIPPY_SCHEDULE) == 0) play_sfx(SFX_SKIPPY_SCHEDULE, 950);
        if ((a & CALL) != 0 && is_sfx_playing(SFX_SKIPPY_ANNOUNCES) == 0) play_sfx(SFX_SKIPPY_ANNOUNCES, 1050);
        if ((a & HALT) != 0) s.vx = 0;
        if ((a & SLOW) != 0) s.vx -= 2;
        if ((a & LUNGE) != 0) s.vx += 3;
        if ((a & OPEN_MOUTH) != 0) s.firing = 1;
        if ((a & SMALL) != 0) spray(s, SMALL_SPRAY);
        if ((a & LARGE) != 0) spray(s, LARGE_SPRAY);
    }
}

void update_skippy(int i) {
    NPC& s = npc[i];
    NPC& p = player();
    fall(s);
    count_latch(s);
    if (is_touching_player(s)) {
        cycles = 0;
        // The touch burns only once in each strobe cycle; the shove is constant.
        if (strobe == 0) {
            p.health -= difficulty == DIFFICULTY_INSANE ? SKIPPY_BITE_INSANE : SKIPPY_BITE_NORMAL;
            play_sfx(SFX_PLAYER_HURT, 1100);
            p.hit = 1;
        }
        push_player(s);
    }
    bound_at_player_above(i);
    check_punch_hit(i);
    turn_npc_toward(i, PLAYER_1);

    const bool woken = is_in_wake_box(s) || s.health <= WOUNDED_HEALTH;
    if (s.idle != 0 && woken) {
        play_sfx(SFX_SKIPPY_ANNOUNCES, 1000);
        post_message("Yuck! What is THIS horrible mess?!");
    }
    wake_or_sleep(s, woken || s.airborne != 0);
    if (s.idle != 0) return;
    walk_to(s, SKIPPY_SPEED);
    follow_routine(s);
}

}  // namespace

void update_boss_npcs() {
    for (int i = 1; i < NPC_COUNT; ++i) {
        set_sfx_attenuation(i);
        const NPC& n = npc[i];
        if (n.active == 0 || !is_alive(n)) continue;
        switch (n.type) {
            case NPC_SECURITY_ROBOT: update_robot(i); break;
            case NPC_ENEMY_HELI: update_heli(i); break;
            case NPC_POWER_GENERATOR: update_generator(i); break;
            case NPC_SKIPPY: update_skippy(i); break;
            default: break;
        }
    }
    sfx_attenuation = 0;
}
