/*
 * Holds the shared building blocks from which each kind of record is animated and drawn. npc_pass
 * walks the table, works out a screen point and calls the given rules; these pass a sprite number
 * through steps that each may replace it, so a later step wins over an earlier one. The steps also
 * advance the counters in the record, which ties animation speed, burn damage and the end of a
 * death to the number of times a record is drawn. Several steps share `anim_tick`, so running two
 * of them in one frame shortens both.
 */
#include "game/draw/npc_sprite_rules.h"

#include <allegro.h>

#include "game/draw/pixel_copies.h"
#include "game/world/game_state.h"
#include "game/world/palette_colours.h"
#include "game/world/resources.h"
#include "game/world/sound_fx.h"

namespace npc_rules {

namespace {

// Far beyond any bitmap, near enough that an offset or a box never overflows.
constexpr int64_t SCREEN_LIMIT = 1 << 24;

// Limits to 16777216 either way, which leaves room for plain int sums such as the pixel offsets of
// a bullet.
constexpr int screen_clamp(int64_t v) {
    return static_cast<int>(v < -SCREEN_LIMIT ? -SCREEN_LIMIT : v > SCREEN_LIMIT ? SCREEN_LIMIT : v);
}

constexpr int BULLET_COLOUR = colour::BULLET;
constexpr int DEBUG_BOX_COLOUR = 165;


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
    // A particle still in flight keeps its flying sprite and its age.
    if (n.dead == 0) return;
    sprite = settled;
    bump(n.dying);
    if (n.dying > lasts) n.active = 0;  // still drawn on this frame
    bump(n.vy);
}

// Particles are drawn as stored while they move right.
void draw_by_direction(const NPC& n, int sprite, Point p, int dy) { draw_entry(sprite, offset(p, 0, dy), n.vx > 0); }

}  // namespace

// World position less camera plus view origin: x 500 with the camera at 300 and the origin at 80
// gives 280. The sum is made in 64 bits and limited before it is narrowed.
Point screen_point(const NPC& n, int origin_x, int origin_y, int cam_x, int cam_y) {
    return {screen_clamp(int64_t{n.x} - cam_x + origin_x), screen_clamp(int64_t{n.y} - cam_y + origin_y)};
}

Point offset(Point p, int dx, int dy) { return {screen_clamp(int64_t{p.x} + dx), screen_clamp(int64_t{p.y} + dy)}; }

// A missing sprite number or bitmap draws nothing, so callers may pass on NO_SPRITE unchecked.
void draw_entry(int sprite, Point p, bool as_stored) {
    if (sprite == NO_SPRITE) return;
    BITMAP* b = gfx_bitmap(sprite);
    if (!b) return;
    draw_masked(back_buffer, b, p.x, p.y, !as_stored);
}

// The pointer refers to a constant table and needs no freeing; null means that the type has no
// placement, and draw_placed then draws nothing.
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

// Guards are looked up first, as their walk sprite is kept with their other rules. Types such as
// the scientist get NO_SPRITE.
int walk_sprite_of(int type) {
    if (const Guard* g = guard_of(type)) return g->walk;
    switch (type) {
        case NPC_CADET: return GFX_CADET_WALK;
        case NPC_MARTIAN: return GFX_MARTIAN_WALK;
        case NPC_WATER_CREATURE: return GFX_CREATURE_SWIM;
        case NPC_SECURITY_ROBOT: return GFX_ROBOT_WALK;
        case NPC_ENEMY_HELI: return GFX_HELI_FLIGHT;
        case NPC_SKIPPY: return GFX_SKIPPY_WALK;
        case NPC_POWER_GENERATOR: return GFX_GENERATOR_HUM;
        default: return NO_SPRITE;
    }
}

// Sprites are stored facing one way only, and the offset is chosen along with the mirroring
// because the two images may need different shifts. A boss uses the same shift both ways: at (100,
// 200) it is drawn at (78, 142).
void draw_placed(const NPC& n, int sprite, Point p) {
    const Placement* at = placement_of(n.type);
    if (!at) return;
    if (n.facing == at->stored_facing)
        draw_entry(sprite, offset(p, at->stored_dx, at->stored_dy), true);
    else
        draw_entry(sprite, offset(p, at->mirrored_dx, at->mirrored_dy), false);
}

// A carried body is left alone. Halving keeps the counter from growing without end: with a limit
// of 10 it climbs to 11 and drops back to 5. The result is true only on a frame that halves, which
// gives the caller a recurring beat.
bool dead_body(NPC& n, int& sprite, int body, int halve_above) {
    if (n.dead == 0 || n.carry_state != 0) return false;
    sprite = body;
    bump(n.dying);
    const bool halved = n.dying > halve_above;
    if (halved) n.dying /= 2;
    bump(n.vy);
    return halved;
}

// Stages 1 to 5 last three calls each while nothing else moves `anim_tick`; the sixteenth call
// costs 12 health and goes back to stage 1, so the fire burns on until `burned` is cleared
// elsewhere.
void burning(NPC& n, int& sprite) {
    if (n.burned == 0) return;
    if (n.burned < 6) {
        sprite = sprite_at(GFX_BURNING - 1, n.burned);
        bump(n.anim_tick);
        if (n.anim_tick > 2) {
            bump(n.burned);
            n.anim_tick = 0;
        }
    } else {
        sprite = GFX_BURNING;
        add(n.health, -12);
        n.burned = 1;
    }
}

// The count has to start at 1, since only that step applies the shift that the last step takes
// back. Both need the same `lift` value, or the record ends at another height. The sequence takes
// 23 calls.
void lift(NPC& n, int& sprite, int base, int lift) {
    const int s = n.carry_state;
    if (s == 0) return;
    if (s == 1) {
        add(n.y, -lift);
        add(n.x, -LIFT_SIDESTEP);
    }
    // (s + 1) mod 3 of a negative count stays within -2 to 2.
    sprite = s == 1 ? base + 1 : base + static_cast<int>((int64_t{s} + 1) % 3);
    // Set again on each step, so a turn made elsewhere does not last during the lift.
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
    play_sfx(SFX_DEATH_SPLAT, DEATH_SOUND_SPEED);
}

// Picks the frame but does not advance `dying`; the caller must do that. It returns true once the
// count reaches `frames` and goes on doing so until `dead` is set, as die does.
bool dies_now(NPC& n, int& sprite, int base, int frames) {
    if (n.dying == 0 || n.dead != 0) return false;
    if (n.dying < frames) {
        sprite = sprite_at(base, n.dying);
        return false;
    }
    return true;
}

// From a tick of 0 the hurt sprite shows for four calls; the fourth clears the tick and both
// causes together.
void hurt_step(NPC& n, int& sprite, int hurt) {
    if (n.hit == 0 && n.shot == 0) return;
    bump(n.anim_tick);
    sprite = hurt;
    if (n.anim_tick > 3) n.anim_tick = n.hit = n.shot = 0;
}

// The count moves before the test: with an end of 5, a punch that starts at 1 shows its pose at 2,
// 3 and 4, and the next call ends it with the sprite unchanged.
void punch_step(NPC& n, int& sprite, int pose, int ends_at) {
    if (n.punch == 0) return;
    bump(n.punch);
    if (n.punch >= ends_at)
        n.punch = 0;
    else
        sprite = pose;
}

void npc_pass(int origin_x, int origin_y, int cam_x, int cam_y, RecordRules draw_record) {
    for (int i = 0; i < NPC_COUNT; ++i) {
        if (npc[i].active == 0) continue;
        // Taken before the rules run, so a move they make to the record, such as the shift in
        // lift, changes this point only on the next frame.
        const Point p = screen_point(npc[i], origin_x, origin_y, cam_x, cam_y);
        // Must come before the rules, because they can play sounds that should be heard at this
        // record's distance.
        set_sfx_attenuation(i);
        draw_record(i, p);
        if (debug_mode == 1) {
            const Point corner = offset(p, npc[i].width, npc[i].height);
            rect(back_buffer, p.x, p.y, corner.x, corner.y, DEBUG_BOX_COLOUR);
        }
    }
    // Restores the full drawing area and clears the attenuation, so that neither carries over into
    // what is drawn or played after the pass.
    set_clip_rect(back_buffer, 0, 0, BACK_BUFFER_W - 1, BACK_BUFFER_H - 1);
    sfx_attenuation = 0;
}

const Guard* guard_of(int type) {
    switch (type) {
        case NPC_SOLDIER: return &SOLDIER_RULES;
        case NPC_POLICE: return &POLICE_RULES;
        case NPC_CUSTODIAN: return &CUSTODIAN_RULES;
        default: return nullptr;
    }
}

// The shot is heard at the end of the animation: with 4 frames, counts 1 to 3 show sprites and
// count 4 resets and plays the sound.
void guard_firing(NPC& n, const Guard& g, int& sprite) {
    if (n.firing == 0) return;
    if (n.firing < g.fire_frames) {
        sprite = sprite_at(g.fire_base, n.firing);
        bump(n.firing);
    } else {
        n.firing = 0;
        play_sfx(g.fire_sound, g.fire_speed);
    }
}

// While the body lies uncarried, each call provokes all records of its type again, so clearing
// `provoked` elsewhere does not last.
void guard_body(NPC& n, const Guard& g, int& sprite) {
    const bool lies = n.dead != 0 && n.carry_state == 0;
    dead_body(n, sprite, g.body);
    if (!lies || !g.body_provokes) return;
    for (NPC& other : npc)
        if (other.type == n.type) other.provoked = 1;
}

// Returns the count from before the step, the one the sprite was chosen by, so a caller can time
// the shot to the picture; 0 means not firing.
int cadet_firing(NPC& n, int& sprite) {
    const int f = n.firing;
    if (f == 0) return f;
    bump_wrap(n.firing, 14);
    if (f == 2 || f == 3) sprite = GFX_CADET_FIRING;
    return f;
}

void cadet_crawl(NPC& n, int& sprite) {
    if ((n.crouch == 0 && n.in_water == 0) || n.airborne != 0) return;
    // A count left over from a longer cycle would point past the two crawl frames.
    if (n.anim_frame > 1) n.anim_frame = 0;
    bump(n.anim_tick);
    if (n.anim_tick > 2) {
        n.anim_tick = 0;
        bump(n.anim_frame);
        if (n.anim_frame > 1 || n.use_action != 0) n.anim_frame = 0;
    }
    // Standing still or using something holds the first frame.
    sprite = n.vx == 0 || n.use_action != 0 ? GFX_CADET_CRAWL : sprite_at(GFX_CADET_CRAWL, n.anim_frame);
}

// A shot shows stages 1 to 4, and stage 5 clears it. A hit has no count: it lasts while the record
// moves vertically and ends when `vy` is 0. Being tested second, it hides the shot.
void martian_shot_and_hit(NPC& n, int& sprite) {
    if (n.shot != 0) {
        const int s = n.shot;
        bump(n.shot);
        if (n.shot < 6)
            sprite = sprite_at(GFX_MARTIAN_SHOT - 1, s);
        else
            n.shot = 0;
    }
    if (n.hit != 0) {
        if (n.vy != 0)
            sprite = GFX_MARTIAN_HIT;
        else
            n.hit = 0;
    }
}

// The sprite is overwritten in rising priority: walk or panic, airborne, gesture, shot and hit,
// stomp, attack. Moving a block changes which pose wins.
void martian_moves(NPC& n, int& sprite) {
    if (n.panic == 0) {
        bump_wrap(n.anim_frame, 8);
        sprite = sprite_at(GFX_MARTIAN_WALK, n.anim_frame);
    } else {
        bump_wrap(n.anim_frame, 3);
        sprite = sprite_at(GFX_MARTIAN_PANIC, n.anim_frame);
    }
    if (n.sound_latch != 0) bump_wrap(n.sound_latch, 300);
    if (n.airborne != 0) sprite = GFX_MARTIAN_AIRBORNE;
    // The idle gesture runs through its seven frames, two frames each, and ends by itself.
    if (n.idle != 0) {
        sprite = sprite_at(GFX_MARTIAN_GESTURE - 1, n.idle);
        if (n.anim_tick > 1) {
            bump(n.idle);
            n.anim_tick = 0;
        }
        if (n.idle > 7) {
            n.idle = 0;
            n.anim_tick = 0;
        }
        bump(n.anim_tick);
    }
    martian_shot_and_hit(n, sprite);
    // A stomp shows for one frame and clears on the next: 1, 2, then 0.
    if (n.stomped == 1) {
        sprite = GFX_MARTIAN_STOMPED;
        n.stomped = 2;
    } else if (n.stomped >= 2) {
        n.stomped = 0;
    }
    if (n.firing != 0) {
        // Kept from before the step, so the frame that ends the attack still shows its second
        // picture instead of an index of 0 or 3.
        const int f = n.firing;
        if (n.anim_tick > 4) {
            bump(n.firing);
            n.anim_tick = 0;
        }
        if (n.firing > 2) {
            n.firing = 0;
            n.anim_tick = 0;
        }
        sprite = sprite_at(GFX_MARTIAN_ATTACK - 1, f);
        bump(n.anim_tick);
    }
}

// With `burned` at 0, a count of 1 jumps to 5, so only stages 5 to 8 are shown before the ninth
// reports death; a burning one shows all eight.
bool martian_dies_now(NPC& n, int& sprite) {
    // One that does not burn skips the first death frames.
    if (n.dying != 0 && n.dying < 5 && n.dead == 0 && n.burned == 0) n.dying = 5;
    return dies_now(n, sprite, GFX_MARTIAN_DYING - 1, 9);
}

// A body that is hit twitches for two frames.
void martian_body(NPC& n, int& sprite) {
    const bool lies = n.dead != 0 && n.carry_state == 0;
    dead_body(n, sprite, GFX_MARTIAN_DEAD);
    if (!lies) return;
    // Hits 1 and 2 replace the body sprite that dead_body has just set; at 3 the count clears and
    // the plain body shows again.
    const int c = n.corpse_hit;
    if (c == 1 || c == 2) {
        sprite = GFX_MARTIAN_CORPSE_HIT - 1 + c;
        bump(n.corpse_hit);
    } else if (c >= 3) {
        n.corpse_hit = 0;
    }
}

// Returns true when the type was handled here, so that the caller can skip its other rules.
// Sprites are chosen before the frame counter moves, so the current frame is the one drawn.
bool draw_shot_or_particle(NPC& n, Point p) {
    int sprite = NO_SPRITE;
    switch (n.type) {
        case NPC_BULLET:
        case NPC_ENEMY_BULLET:
            putpixel(back_buffer, p.x, p.y, BULLET_COLOUR);
            putpixel(back_buffer, p.x - 3, p.y + 2, BULLET_COLOUR);
            putpixel(back_buffer, p.x + 1, p.y + 1, BULLET_COLOUR);
            return true;
        case NPC_ROCKET: draw_by_direction(n, GFX_ROCKET, p, -18); return true;
        case NPC_GRENADE:
            sprite = sprite_at(GFX_GRENADE, n.anim_frame);
            bump_wrap(n.anim_frame, 3);
            if (n.vx == 0) sprite = GFX_GRENADE_STILL;
            draw_by_direction(n, sprite, p, 18);
            return true;
        case NPC_DEBRIS:
            sprite = sprite_at(GFX_DEBRIS, n.anim_frame);
            bump_wrap(n.anim_frame, 2);
            // Overrides the flying sprite chosen above, so it must follow that choice. With an age
            // starting at 0, the 33rd settled frame frees the debris; a droplet goes on its 13th.
            settle(n, sprite, GFX_DEBRIS_SETTLED, 32);
            draw_by_direction(n, sprite, p, 18);
            return true;
        case NPC_DROPLET:
            sprite = sprite_at(GFX_DROPLET, n.anim_frame);
            bump_wrap(n.anim_frame, 2);
            settle(n, sprite, GFX_DROPLET_SETTLED, 12);
            draw_by_direction(n, sprite, p, 18);
            return true;
        default: return false;
    }
}

}  // namespace npc_rules
