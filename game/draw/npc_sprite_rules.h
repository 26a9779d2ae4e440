#pragma once
// Rule pieces that the npc renderers share: the record counters they
// advance, the screen point, the placement of each type, the bodies, burns
// and lifts, and the projectiles and particles that every view draws alike.
// Internal to game/draw.

#include <cstdint>
#include <limits>

#include "game/world/shared_files.h"
#include "game/world/world_data.h"

namespace npc_rules {

inline constexpr int NO_SPRITE = -1;

inline constexpr int DEATH_SOUND_SPEED = 1200;

inline constexpr int BODY_HALVED_ABOVE = 300;

// Counters come from records that a bookmark may have filled, so they move
// without ever overflowing.
constexpr int32_t saturated(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}
// Entry `base` + k of a counter k.
constexpr int sprite_at(int base, int64_t k) { return saturated(base + k); }
inline void add(int32_t& v, int64_t d) { v = saturated(int64_t{v} + d); }
inline void bump(int32_t& v) { add(v, 1); }
// `v` += 1, then 0 when it is above `last`.
inline void bump_wrap(int32_t& v, int last) {
    bump(v);
    if (v > last) v = 0;
}

// Screen coordinates are kept far inside int, whatever the record holds.
struct Point {
    int x, y;
};
Point screen_point(const NPC& n, int origin_x, int origin_y, int cam_x, int cam_y);
Point offset(Point p, int dx, int dy);

// Draws graphics entry `sprite` with its top left at p: as stored or
// mirrored. A missing entry or NO_SPRITE draws nothing.
void draw_entry(int sprite, Point p, bool as_stored);

// Where a type's sprite goes: which facing draws it as stored, and the
// offsets from the screen point as stored and mirrored.
struct Placement {
    int stored_facing;
    int stored_dx, stored_dy;
    int mirrored_dx, mirrored_dy;
};
// The placement of the npc types 2 to 16; nullptr for any other type.
const Placement* placement_of(int type);
// The first picture of a type's walk (its standing picture, where it has
// one) for the cadet and the types that fight the player; NO_SPRITE for any
// other type.
int walk_sprite_of(int type);
// Draws the sprite by the placement of the record's type.
void draw_placed(const NPC& n, int sprite, Point p);

// Dead body with sprite `body`: while `dead` is set and `carry_state` is 0
// the body shows, `dying` counts on (halved above `halve_above`) and it
// falls. Answers true on a frame on which `dying` was halved.
bool dead_body(NPC& n, int& sprite, int body, int halve_above = BODY_HALVED_ABOVE);

// The burning of soldiers, police, custodians and scientists.
void burning(NPC& n, int& sprite);

// A downed npc lifted while searched: up by `lift` on the first frame, down
// again on the 23rd.
void lift(NPC& n, int& sprite, int base, int lift);

// `dead` := 1 and the death sound.
void die(NPC& n);

// While `dying` counts up before the death, the frames below `frames` show
// `base` + `dying`; answers true on the frame on which the npc dies, and
// the caller applies the death.
bool dies_now(NPC& n, int& sprite, int base, int frames);

// A hit or a shot shows `hurt` for four frames of `anim_tick`, then clears.
void hurt_step(NPC& n, int& sprite, int hurt);

// A punch shows `pose` while `punch` counts up, and ends when it reaches `ends_at`.
void punch_step(NPC& n, int& sprite, int pose, int ends_at);

// The frame pass over the active records, with the debug box of each and
// the whole clip and no attenuation after it; `draw_record` applies the
// rules of record i and draws it.
using RecordRules = void (*)(int i, Point p);
void npc_pass(int origin_x, int origin_y, int cam_x, int cam_y, RecordRules draw_record);

// ---- types that every view draws with the same steps ----

// Soldiers, police and custodians.
struct Guard {
    int walk, shot, hit;
    int fire_base, fire_frames, fire_sound, fire_speed;
    int latch_last;
    int dying_base, body, lift_base;
    bool body_provokes;  // while a body lies unlifted, every guard of its type is provoked
};
inline constexpr Guard SOLDIER_RULES{GFX_SOLDIER_WALK, GFX_SOLDIER_SHOT, GFX_SOLDIER_HIT, GFX_SOLDIER_FIRING - 1, 3,
                                      SFX_ENEMY_GUNSHOT, 1000, 123, GFX_SOLDIER_HIT - 1, GFX_SOLDIER_DEAD,
                                      GFX_SOLDIER_LIFTED, false};
inline constexpr Guard POLICE_RULES{GFX_POLICE_WALK, GFX_POLICE_HURT, GFX_POLICE_HURT, GFX_POLICE_FIRING - 1, 3,
                                     SFX_POLICE_GUNSHOT, 1000, 123, GFX_POLICE_DYING - 1, GFX_POLICE_DEAD,
                                     GFX_POLICE_LIFTED, true};
inline constexpr Guard CUSTODIAN_RULES{GFX_CUSTODIAN_WALK, GFX_CUSTODIAN_HURT, GFX_CUSTODIAN_HURT,
                                        GFX_CUSTODIAN_FIRING - 1, 4, SFX_POLICE_GUNSHOT, 1300, 300,
                                        GFX_CUSTODIAN_DYING - 1, GFX_CUSTODIAN_DEAD, GFX_CUSTODIAN_LIFTED, true};
// The rules of a guard type; nullptr for any other type.
const Guard* guard_of(int type);

inline constexpr int GUARD_DYING_FRAMES = 3;

void guard_firing(NPC& n, const Guard& g, int& sprite);
// The body, which may provoke every guard of its type while it lies.
void guard_body(NPC& n, const Guard& g, int& sprite);

// Cadets: the shot (answers `firing` as it was) and the crawl or swim.
int cadet_firing(NPC& n, int& sprite);
void cadet_crawl(NPC& n, int& sprite);
inline constexpr int CADET_BODY_HALVED_ABOVE = 100;
inline constexpr int CADET_DYING_FRAMES = 3;

// Martians: how an npc martian walks, panics, gestures, is hurt, stomped
// and attacks; its shot and hit alone; its death (answers true on the
// frame it dies); its body, which twitches when hit.
void martian_moves(NPC& n, int& sprite);
void martian_shot_and_hit(NPC& n, int& sprite);
bool martian_dies_now(NPC& n, int& sprite);
void martian_body(NPC& n, int& sprite);

// The bullets, rockets, grenades, debris and droplets: their counters and
// their drawing, the same in every view. Answers false for other types.
bool draw_shot_or_particle(NPC& n, Point p);

}  // namespace npc_rules
