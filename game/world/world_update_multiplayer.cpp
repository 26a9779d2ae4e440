#include "game/world/world_update_multiplayer.h"

#include <cstdint>

#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/projectiles.h"
#include "game/world/projectiles_multiplayer.h"
#include "game/world/record_physics.h"
#include "game/world/sound_fx.h"
#include "game/world/tile_triggers.h"
#include "game/world/vehicles.h"
#include "game/world/world_data.h"
#include "game/world/world_pass.h"

namespace {


// The deathmatch item pool: the words of `carried_items` that count each
// kind of ammunition the players have picked up.
constexpr int POOL_GRENADES = 0;
constexpr int POOL_ROCKETS = 1;
constexpr int POOL_CLIPS = 2;
constexpr int POOL_SHELLS = 5;
constexpr int POOL_DROP_FRAME_1 = 25;  // `fx_cycles` of the two drops in each cycle
constexpr int POOL_DROP_FRAME_2 = 175;
constexpr int POOL_COUNTER_WRAP = 100;

constexpr int CAMERA_ABOVE = 127;
constexpr int CAMERA_LOOK_DOWN = 80;
constexpr int CAMERA_STEP = 8;
constexpr int CAMERA_LEFT[PLAYER_RECORDS] = {70, 71};

struct PoolItem {
    unsigned char code;
    int word;
    const char* message[PLAYER_RECORDS];
};

// In the order a player's cell is tested, each on the cell as the one
// before left it.
constexpr PoolItem PICK_UPS[] = {
    {TILE_XGUN_CLIPS, POOL_CLIPS, {"Player 1 picks up AMMO!", "Player 2 picks up AMMO!"}},
    {TILE_TANK_SHELLS, POOL_SHELLS, {"Player 1 picks up SHELLS!", "Player 2 picks up SHELLS!"}},
    {TILE_ROCKETS, POOL_ROCKETS, {"Player 1 picks up ROCKETS!", "Player 2 picks up ROCKETS!"}},
    {TILE_GRENADES, POOL_GRENADES, {"Player 1 picks up GRENADES!", "Player 2 picks up GRENADES!"}},
};

// The order in which the pool gives its items back.
constexpr PoolItem DROPS[] = {PICK_UPS[0], PICK_UPS[2], PICK_UPS[3], PICK_UPS[1]};

constexpr const char* XGUN_TAKEN[PLAYER_RECORDS] = {"Player 1 picks up X-GUN!", "Player 2 picks up X-GUN!"};

// ---- the exit, doors and items ----

// Both players reaching the exit in one frame end the session once.
void apply_exit(const RecordPass& pass) {
    if (!pass.player || centre_code(pass) != TILE_LEVEL_END || stage_state == STAGE_COMPLETE) return;
    complete_stage_at_exit("= Stage Complete! = Press (B) to continue...",
                           {SFX_ALARM, SFX_TANK_ENGINE, SFX_HELI_ENGINE, SFX_CAR_ENGINE});
}

// Event doors only sound off: two-player maps have no doors to open.
void apply_security_doors(const RecordPass& pass) {
    if (!pass.player || centre_code(pass) != TILE_EVENT_DOOR) return;
    post_message("Security doors triggered!");
    tile_put(pass.col, pass.row, TILE_EMPTY);
    play_sfx(SFX_PROMPT_CHIME, 1300);
}

void pick_up_items(const RecordPass& pass) {
    if (!pass.player) return;
    NPC& p = npc[pass.index];
    for (const PoolItem& item : PICK_UPS) {
        if (centre_code(pass) != item.code) continue;
        take_ammunition(p, item.code);
        tile_put(pass.col, pass.row, TILE_EMPTY);
        p.items_found += 1;
        carried_items[item.word] += 1;
        post_message(item.message[pass.index]);
    }
}

// Twice a cycle in deathmatch the pool lays its items back on top of the
// ground, each a fixed count of candidate cells after the last; the place
// a count lands on also becomes where dead players come back.
void drop_item_pool() {
    const int target = npc[0].frame_count + strobe / 2 - 2 * strobe;
    int count = strobe;
    for (int row = 0; row < MAP_ROWS; ++row) {
        for (int col = 0; col < MAP_COLS; ++col) {
            const bool candidate = is_solid_tile(col, row) == 1 && row >= 1 && tile_get(col, row - 1) == TILE_EMPTY;
            if (candidate && count == target) {
                player_start[0] = col * TILE_SIZE;
                player_start[1] = row * TILE_SIZE;
                bool dropped = false;
                for (const PoolItem& item : DROPS) {
                    if (target == 0 || carried_items[item.word] <= 0) continue;
                    tile_put(col, row - 1, item.code);
                    carried_items[item.word] -= 1;
                    play_sfx(SFX_BONUS_FANFARE, 1400);
                    dropped = true;
                    break;
                }
                count = dropped ? 1 : target + 1;
            } else {
                count += 1;
            }
            if (count > POOL_COUNTER_WRAP) count = 0;
        }
    }
}

void apply_pool_drop() {
    if (game_mode != GAME_MODE_DEATHMATCH) return;
    if (fx_cycles == POOL_DROP_FRAME_1 || fx_cycles == POOL_DROP_FRAME_2) drop_item_pool();
}

void apply_xgun(const RecordPass& pass) {
    if (!pass.player) return;
    if (pick_up_xgun(pass, XGUN_TAKEN[pass.index])) return;
    if (npc[pass.index].type != NPC_HERO) return;
    drop_xgun(pass);
    put_down_xgun(pass);
}

// Two-player maps have neither force fields nor charges: fire is all there
// is to burn.
void apply_fire(const RecordPass& pass) {
    if (pass.player) step_into_fire(pass);
    catch_fire(pass);
}

// ---- between the pass and the drawing ----

// After the pass: each player's view eases after it, player 2's first.
void update_cameras() {
    for (int p = PLAYER_RECORDS - 1; p >= 0; --p) {
        NPC& n = npc[p];
        const int64_t t = int64_t{n.y} - CAMERA_ABOVE;
        if (n.crouch == 0) {
            if (n.cam_y < t) n.cam_y += CAMERA_STEP;
            if (n.cam_y > t) n.cam_y -= CAMERA_STEP;
        } else if (n.vx == 0 && n.vy == 0 && n.cam_y < int64_t{n.y} - CAMERA_LOOK_DOWN) {
            n.cam_y += CAMERA_STEP;  // looking down
        }
        n.cam_x = clamp_position(int64_t{n.x} - CAMERA_LEFT[p]);
    }
}

// The players' idle timers run only while the ground holds them.
void reset_idle_after_shots(const RecordPass& pass) {
    NPC& n = npc[pass.index];
    if (pass.player && (!pass.blocked || n.airborne != 0)) n.frame_count = 0;
}

// Every rule that a record meets in a frame, in their fixed order.
void update_record(int i) {
    RecordPass pass;
    pass.index = i;
    pass.player = i < PLAYER_RECORDS;
    pass.two_player = true;

    move_record(pass);
    set_sfx_attenuation(i);
    find_centre_cell(pass);
    apply_exit(pass);
    update_water(pass);
    apply_springboard(pass);
    apply_security_doors(pass);
    pick_up_items(pass);
    apply_pool_drop();
    apply_xgun(pass);
    apply_fire(pass);
    apply_vehicle_rules_multiplayer(pass);
    resolve_tile_collisions(pass);
    separate_same_type(pass);
    apply_head_stomp(pass);
    update_shots_multiplayer(pass);
    reset_idle_after_shots(pass);
    update_grenade_multiplayer(pass);
    update_particles(pass);
    update_health_and_death_multiplayer(pass);
}

}  // namespace

void update_world_multiplayer() {
    for (int i = 0; i < NPC_COUNT; ++i)
        if (npc[i].active != 0) update_record(i);
    update_cameras();
    sfx_attenuation = 0;
}
