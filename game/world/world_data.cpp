/*
 * Owns the record table and the tile map and does the lookups on both. A slot is free when its
 * `active` is 0, and spawning takes the lowest such slot. Tile functions take column then row,
 * while the array is indexed row first.
 */
#include "game/world/world_data.h"

NPC npc[NPC_COUNT];
unsigned char tile_map[MAP_ROWS][MAP_COLS];

namespace {

// The lowest free record, or nullptr; four records to a test, since a full
// table is scanned to its end by every spawn that finds no room.
NPC* first_free_record() {
    // The group test reads up to `npc[i + 3]`, which would run past the table's end if the count
    // left a remainder.
    static_assert(NPC_COUNT % 4 == 0, "whole groups of four");
    // The inner scan needs no bound: a free record in the group stops it by `i + 3`.
    for (int i = 0; i < NPC_COUNT; i += 4)
        if (npc[i].active == 0 || npc[i + 1].active == 0 || npc[i + 2].active == 0 || npc[i + 3].active == 0)
            for (int k = i;; ++k)
                if (npc[k].active == 0) return &npc[k];
    return nullptr;
}

}  // namespace

bool spawn_npc(int type, int active, int health, int x, int y, int vx, int vy, int height,
               int width, int ammo0, int ammo1, int ammo2) {
    if (NPC* free_record = first_free_record()) {
        NPC& n = *free_record;
        n = NPC{};
        n.type = type;
        // With 0 here the slot still counts as free, and the next spawn can overwrite it.
        n.active = active;
        n.health = health;
        n.x = x;
        n.y = y;
        n.vx = vx;
        n.vy = vy;
        n.height = height;
        n.width = width;
        n.facing = FACING_RIGHT;
        n.ammo[0] = ammo0;
        n.ammo[1] = ammo1;
        n.ammo[2] = ammo2;
        n.cam_x = x - 110;
        n.cam_y = y - 50;
        n.parked_tile = '.';
        return true;
    }
    return false;
}

void reset_npcs() {
    for (NPC& n : npc) {
        NPC fresh{};
        fresh.crouch = n.crouch;
        fresh.aim_up = n.aim_up;
        fresh.aim_diag = n.aim_diag;
        fresh.aim_down = n.aim_down;
        fresh.facing = FACING_RIGHT;
        fresh.cooldown = 6;
        fresh.parked_tile = '.';
        n = fresh;
    }
}

int is_solid_tile(int col, int row) {
    // Outside the map this answers 1, though `tile_get` reads TILE_EMPTY there.
    if (col < FIRST_INNER_COL || col > LAST_INNER_COL || row < FIRST_INNER_ROW ||
        row > LAST_INNER_ROW)
        return 1;
    return is_solid_code(tile_map[row][col]) ? 1 : 0;
}

unsigned char tile_get(int col, int row) {
    return is_map_cell(col, row) ? tile_map[row][col] : TILE_EMPTY;
}

void tile_put(int col, int row, unsigned char code) {
    if (is_map_cell(col, row)) tile_map[row][col] = code;
}
