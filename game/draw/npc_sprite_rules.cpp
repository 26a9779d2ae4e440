#include "game/draw/npc_sprite_rules.h"

#include <allegro.h>

#include "game/draw/pixel_copies.h"
#include "game/world/resources.h"
#include "game/world/sound_fx.h"

namespace npc_rules {

namespace {

// Far beyond any bitmap, near enough that an offset or a box never overflows.
constexpr int64_t SCREEN_LIMIT = 1 << 24;

constexpr int screen_clamp(int64_t v) {
    return static_cast<int>(v < -SCREEN_LIMIT ? -SCREEN_LIMIT : v > SCREEN_LIMIT ? SCREEN_LIMIT : v);
}

constexpr int BULLET_COLOUR = 200;

constexpr int ROCKET_SPRITE = 473;
constexpr int GRENADE_FIRST = 350;
constexpr int GRENADE_STILL = 353;
constexpr int DEBRIS_FIRST = 12;
constexpr int DEBRIS_SETTLED = 15;
constexpr int DROPLET_FIRST = 368;
constexpr int DROPLET_SETTLED = 371;

constexpr int LIFT_LAST_FRAME = 23;
constexpr int LIFT_SIDESTEP = 7;

constexpr Placement CADET{FACING_LEFT, -8, 7, 8, 7};
constexpr Placement SOLDIER{FACING_LEFT, -8, 3, 8, 3};  // also police, custodian, scientist
constexpr Placement MARTIAN{FACING_RIGHT, -12, -33, -5, -33};  // also the King
constexpr Placement TRAFFIC{FACING_LEFT, -12, -33, -5, -33};
constexpr Placement CREATURE{FACING_LEFT, 0, 0, 0, 0};
constexpr Placement BOSS{FACING_RIGHT, -22, -58, -22, -58};  // robot, Skippy, generator
constexpr Placement HELI{FACING_RIGHT, -22, -39, -22, -39};

// A settled particle ages and falls until it frees itself.
void settle(NPC& n, int& sprite, int settled, int lasts) {
    if (n.dead == 0) return;
    sprite = settled;
    bump(n.dying);
    if (n.dying > lasts) n.active = 0;  // still drawn on this frame
    bump(n.vy);
}

// Particles are drawn as stored while they move right.
void draw_by_direction(const NPC& n, int sprite, Point p, int dy) { draw_entry(sprite, offset(p, 0, dy), n.vx > 0); }

}  // namespace

Point screen_point(const NPC& n, int origin_x, int origin_y, int cam_x, int cam_y) {
    return {screen_clamp(int64_t{n.x} - cam_x + origin_x), screen_clamp(int64_t{n.y} - cam_y + origin_y)};
}

Point offset(Point p, int dx, int dy) { return {screen_clamp(int64_t{p.x} + dx), screen_clamp(int64_t{p.y} + dy)}; }

void draw_entry(int sprite, Point p, bool as_stored) {
    if (sprite == NO_SPRITE) return;
    BITMAP* b = gfx_bitmap(sprite);
    if (!b) return;
    draw_masked(back_buffer, b, p.x, p.y, !as_stored);
}

const Placement* placement_of(int type) {
    switch (type) {
        case NPC_CADET:
        case NPC_CIVILIAN:
        case NPC_CIVILIAN_2: return &CADET;
        case NPC_SOLDIER:
        case NPC_POLICE:
        case NPC_CUSTODIAN:
        case NPC_SCIENTIST: return &SOLDIER;
        case NPC_MARTIAN:
        case NPC_MARTIAN_KING: return &MARTIAN;
        case NPC_TRAFFIC: return &TRAFFIC;
        case NPC_WATER_CREATURE: return &CREATURE;
        case NPC_SECURITY_ROBOT:
        case NPC_SKIPPY:
        case NPC_POWER_GENERATOR: return &BOSS;
        case NPC_ENEMY_HELI: return &HELI;
        default: return nullptr;
    }
}

void draw_placed(const NPC& n, int sprite, Point p) {
    const Placement* at = placement_of(n.type);
    if (!at) return;
    if (n.facing == at->stored_facing)
        draw_entry(sprite, offset(p, at->stored_dx, at->stored_dy), true);
    else
        draw_entry(sprite, offset(p, at->mirrored_dx, at->mirrored_dy), false);
}

bool dead_body(NPC& n, int& sprite, int body, int halve_above) {
    if (n.dead == 0 || n.carry_state != 0) return false;
    sprite = body;
    bump(n.dying);
    const bool halved = n.dying > halve_above;
    if (halved) n.dying /= 2;
    bump(n.vy);
    return halved;
}

void burning(NPC& n, int& sprite) {
    if (n.burned == 0) return;
    if (n.burned < 6) {
        sprite = sprite_at(444, n.burned);
        bump(n.anim_tick);
        if (n.anim_tick > 2) {
            bump(n.burned);
            n.anim_tick = 0;
        }
    } else {
        sprite = 445;
        add(n.health, -12);
        n.burned = 1;
    }
}

void lift(NPC& n, int& sprite, int base, int lift) {
    const int s = n.carry_state;
    if (s == 0) return;
    if (s == 1) {
        add(n.y, -lift);
        add(n.x, -LIFT_SIDESTEP);
    }
    // (s + 1) mod 3 of a negative count stays within -2 to 2.
    sprite = s == 1 ? base + 1 : base + static_cast<int>((int64_t{s} + 1) % 3);
    n.facing = FACING_RIGHT;
    bump(n.carry_state);
    if (n.carry_state > LIFT_LAST_FRAME) {
        sprite = base;
        add(n.y, lift);
        add(n.x, LIFT_SIDESTEP);
        n.carry_state = 0;
    }
}

void die(NPC& n) {
    n.dead = 1;
    play_sfx(DEATH_SOUND, DEATH_SOUND_SPEED);
}

bool draw_shot_or_particle(NPC& n, Point p) {
    int sprite = NO_SPRITE;
    switch (n.type) {
        case NPC_BULLET:
        case NPC_ENEMY_BULLET:
            putpixel(back_buffer, p.x, p.y, BULLET_COLOUR);
            putpixel(back_buffer, p.x - 3, p.y + 2, BULLET_COLOUR);
            putpixel(back_buffer, p.x + 1, p.y + 1, BULLET_COLOUR);
            return true;
        case NPC_ROCKET: draw_by_direction(n, ROCKET_SPRITE, p, -18); return true;
        case NPC_GRENADE:
            sprite = sprite_at(GRENADE_FIRST, n.anim_frame);
            bump_wrap(n.anim_frame, 3);
            if (n.vx == 0) sprite = GRENADE_STILL;
            draw_by_direction(n, sprite, p, 18);
            return true;
        case NPC_DEBRIS:
            sprite = sprite_at(DEBRIS_FIRST, n.anim_frame);
            bump_wrap(n.anim_frame, 2);
            settle(n, sprite, DEBRIS_SETTLED, 32);
            draw_by_direction(n, sprite, p, 18);
            return true;
        case NPC_DROPLET:
            sprite = sprite_at(DROPLET_FIRST, n.anim_frame);
            bump_wrap(n.anim_frame, 2);
            settle(n, sprite, DROPLET_SETTLED, 12);
            draw_by_direction(n, sprite, p, 18);
            return true;
        default: return false;
    }
}

}  // namespace npc_rules
