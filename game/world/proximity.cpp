/*
 * Tells whether one npc lies near another on a given side, and turns an npc to face another. The
 * directional predicates all go through one shared function, which checks both indices before the
 * table is read; the combined and player forms build on its answers. These tests read only
 * position and height, so a dead target still counts as near.
 */
#include "game/world/proximity.h"

#include <cstdint>

#include "game/world/world_data.h"

namespace {

constexpr int TURN_DEAD_ZONE = 36;

bool is_record(int i) { return i >= 0 && i < NPC_COUNT; }

// Ranges in pixels, wide so that no position overflows the sums.
int64_t reach(int n) { return int64_t{TILE_SIZE} * n; }

// A target at the same x is both left and right; one exactly n cells away is neither.
bool near_left(const NPC& s, const NPC& t, int n) { return int64_t{s.x} - reach(n) < t.x && t.x <= s.x; }
bool near_right(const NPC& s, const NPC& t, int n) { return s.x <= t.x && t.x < int64_t{s.x} + reach(n); }
// Above counts from the target's feet, so a tall target is seen sooner.
bool near_above(const NPC& s, const NPC& t, int n) {
    return int64_t{t.y} + t.height > int64_t{s.y} - reach(n) && t.y <= s.y;
}
bool near_below(const NPC& s, const NPC& t, int n) { return s.y <= t.y && t.y < int64_t{s.y} + reach(n); }

using Test = bool (*)(const NPC&, const NPC&, int);

int test(Test t, int i, int j, int n) { return is_record(i) && is_record(j) && t(npc[i], npc[j], n) ? 1 : 0; }

}  // namespace

int is_npc_near_left(int i, int j, int n) { return test(near_left, i, j, n); }
int is_npc_near_right(int i, int j, int n) { return test(near_right, i, j, n); }
int is_npc_near_above(int i, int j, int n) { return test(near_above, i, j, n); }
int is_npc_near_below(int i, int j, int n) { return test(near_below, i, j, n); }

int is_npc_near(int i, int j, int n) {
    // The axes are tested apart, so the area is a box, not a circle.
    const bool across = is_npc_near_left(i, j, n) || is_npc_near_right(i, j, n);
    return across && (is_npc_near_above(i, j, n) || is_npc_near_below(i, j, n)) ? 1 : 0;
}

int is_player_near_left(int i, int n) { return is_npc_near_left(i, 0, n); }
int is_player_near_right(int i, int n) { return is_npc_near_right(i, 0, n); }
int is_player_near_above(int i, int n) { return is_npc_near_above(i, 0, n); }
int is_player_near_below(int i, int n) { return is_npc_near_below(i, 0, n); }
int is_player_near(int i, int n) { return is_npc_near(i, 0, n); }

void turn_npc_toward(int i, int j) {
    if (!is_record(i) || !is_record(j)) return;
    NPC& s = npc[i];
    const NPC& t = npc[j];
    if (s.panic != 0 || t.dead != 0) return;
    // With the target at x 200, an npc at 237 turns left, one at 163 turns right, and 164 to 236
    // change nothing.
    if (s.x > int64_t{t.x} + TURN_DEAD_ZONE) s.facing = FACING_LEFT;
    if (s.x < int64_t{t.x} - TURN_DEAD_ZONE) s.facing = FACING_RIGHT;
}
