#pragma once
// Rule pieces that the npc renderers share: the record counters they
// advance, the screen point, the placement of each type, the bodies, burns
// and lifts, and the projectiles and particles that every view draws alike.
// Internal to game/draw.

#include <cstdint>
#include <limits>

#include "game/world/world_data.h"

namespace npc_rules {

inline constexpr int NO_SPRITE = -1;

inline constexpr int DEATH_SOUND = 78;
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

// The bullets, rockets, grenades, debris and droplets: their counters and
// their drawing, the same in every view. Answers false for other types.
bool draw_shot_or_particle(NPC& n, Point p);

}  // namespace npc_rules
