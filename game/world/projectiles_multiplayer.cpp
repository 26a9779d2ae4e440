#include "game/world/projectiles_multiplayer.h"

#include <cstdint>

#include "game/world/damage_rules.h"
#include "game/world/game_state.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

namespace {

constexpr int PLAYER_1_TAG = 10;  // a bullet's `health`: which player fired it
constexpr int PLAYER_2_TAG = 20;

bool is_fighter(int type) { return type >= NPC_HERO && type <= NPC_MARTIAN; }
bool is_player(int k) { return k == 0 || k == 1; }
bool is_cooperative() { return game_mode == GAME_MODE_COOPERATIVE; }

// A record a projectile can meet: a live record (a free one is no one,
// whatever it last held), not the projectile itself.
bool is_in_play(int k, const RecordPass& pass) { return k != pass.index && npc[k].active != 0; }

// Rockets and grenades pass through co-operative partners.
bool is_blast_target(int k, const RecordPass& pass) {
    const NPC& t = npc[k];
    return is_in_play(k, pass) && is_fighter(t.type) && !(is_player(k) && is_cooperative()) && t.dead == 0 &&
           t.dying == 0;
}

// ---- bullets ----

void spawn_bullet_debris(const NPC& b, const NPC& k) {
    spawn_npc(NPC_DEBRIS, ACTIVE_PARTICLE, 1, b.x - 8, b.y, -10, k.vx + 8, -12, 1, 0, 0, 0);
    spawn_npc(NPC_DEBRIS, ACTIVE_PARTICLE, 1, b.x + 6, b.y, -10, k.vx + 12, -18, 1, 0, 0, 0);
}

// A player's own bullet pushes him but does no harm, and in co-operative
// play no bullet hurts a player.
bool wounds_player(int k, int tag) {
    if (is_cooperative()) return false;
    return (k == 1 && tag == PLAYER_1_TAG) || (k == 0 && tag == PLAYER_2_TAG);
}

void bullet_hits(const NPC& b, int k) {
    NPC& t = npc[k];
    t.vx = b.vx / 3;
    t.vy = -4;
    t.shot = 1;
    t.frame_count = 0;
    t.provoked = 1;
    if (!is_player(k)) {
        switch (t.type) {
            case NPC_CADET:
            case NPC_SOLDIER:
            case NPC_POLICE:
            case NPC_CUSTODIAN:
                t.health -= 8;
                play_sfx(59, 1000);
                if (t.type != NPC_CADET) spawn_bullet_debris(b, t);
                break;
            case NPC_MARTIAN:
                t.burned = 0;
                play_sfx(59, 1000);
                t.health -= 10;
                break;
            default:  // a hero
                t.health -= 6;
                play_sfx(29, 1000);
                break;
        }
        if (t.type != NPC_HERO) {
            play_sfx(59, 1000);
            return;
        }
    } else if (wounds_player(k, b.health)) {
        t.health -= 6;
    }
    play_sfx(t.type == NPC_HERO ? 29 : 59, t.type == NPC_HERO ? 1200 : 1000);
}

// Spent once its step is over: the debris it throws must not take its slot
// while the step still reads it.
void update_bullet(NPC& b, const RecordPass& pass) {
    bool spent = false;
    for (int k = 0; k < NPC_COUNT; ++k) {
        NPC& t = npc[k];
        if (!is_in_play(k, pass) || !is_fighter(t.type) || !overlaps(t, b)) continue;
        if (t.dead != 0) {
            if (t.type != NPC_SOLDIER && t.type != NPC_POLICE) {
                hit_corpse(t);
            }
        } else if (t.dying == 0) {
            spent = true;
            bullet_hits(b, k);
        }
    }
    if (is_stopped_with_a_thud(pass)) spent = true;
    if (spent) b.active = 0;
}

// ---- enemy bullets ----

bool is_enemy_bullet_target(int k) {
    const int type = npc[k].type;
    return is_player(k) || type == NPC_HERO || type == NPC_MARTIAN || type == NPC_CADET;
}

void update_enemy_bullet(NPC& b, const RecordPass& pass) {
    bool spent = false;
    if (is_stopped_with_a_thud(pass)) spent = true;
    for (int k = 0; k < NPC_COUNT; ++k) {
        NPC& t = npc[k];
        if (!is_in_play(k, pass) || !is_enemy_bullet_target(k) || !overlaps(t, b)) continue;
        if (t.dead != 0) {
            if (t.type != NPC_CADET) {
                hit_corpse(t);
            }
            continue;
        }
        if (t.dying != 0) continue;
        if (t.tank == 0 && t.car == 0) {
            t.health -= 2;
            t.vy = -8;
            spent = true;
            t.vx = b.vx / 2;
            t.shot = 1;
            if (k == 0) {
                play_sfx(29, 1000);
            } else {
                play_sfx(59, 1000);
                if (k == 1 && t.type != NPC_HERO) play_sfx(59, 1000);
            }
        } else if (is_player(k) && t.car != 0) {
            t.health -= 1;
            t.vx = 1;
            spent = true;
            play_sfx(66, 980);
            play_sfx(29, 1000);
        } else if (is_player(k)) {
            spent = true;  // the tank's armour
            play_sfx(66, 1200);
            play_sfx(70, 1200);
        }
    }
    if (spent) b.active = 0;
}

// ---- rockets and tank shells ----

void rocket_hits(const NPC& r, NPC& t) {
    const bool martian = t.type == NPC_MARTIAN;
    if (martian) {
        t.burned = 1;
        t.health -= 20;
        play_sfx(59, 1000);
    }
    t.health -= 58;
    t.provoked = 1;
    t.frame_count = 0;
    t.hit = 1;
    t.vx = -(r.vx / 2);
    if (!martian) Gore(r, GoreSpread::TWO_PLAYERS).throw_pieces(12, 2);
    const int c = centre_col(r);
    const int row = centre_row(r);
    burn_if_empty(c - 1, row);
    burn_if_empty(c, row);
    burn_if_empty(c + 1, row);
    burn_if_empty(c, row - 1);
    play_sfx(SFX_EXPLOSION, 1200);
}

void update_rocket(NPC& r, const RecordPass& pass) {
    bool spent = false;
    if (is_stopped(pass)) {
        spent = true;
        // Whoever fired it, it bursts as a tank shell while either player drives the tank.
        burst_rocket(r, npc[0].tank != 0 || npc[1].tank != 0);
    }
    for (int k = 0; k < NPC_COUNT; ++k) {
        if (!is_blast_target(k, pass) || !overlaps(npc[k], r)) continue;
        spent = true;
        rocket_hits(r, npc[k]);
    }
    if (spent) r.active = 0;
}

// ---- grenades ----

// The splash of each water cell the blast reaches, by the cell's offset
// from the grenade's centre cell, and where its droplet appears.
struct WaterSplash {
    int dc, dr;    // the cell
    int dx, dy;    // the droplet, from the centre cell's corner
};
constexpr WaterSplash GRENADE_WATER[] = {{0, 0, 0, 0},     {-1, 0, -32, 0}, {1, 0, 32, 0},  {-2, 0, -64, 0},
                                         {2, 0, 64, 0},    {0, -1, 0, -32}, {-1, -1, 0, 32}, {1, -1, 0, -64}};

void explode_grenade(NPC& g, const RecordPass& pass) {
    play_sfx(SFX_EXPLOSION, 900);
    if (tile_get(pass.probe_col, pass.probe_row) == TILE_WATER_SWIM) play_sfx(89, 850);
    const int c = centre_col(g);
    const int r = centre_row(g);
    burn_grenade_cells(c, r);
    const int64_t x = int64_t{c} * TILE_SIZE;
    const int64_t y = int64_t{r} * TILE_SIZE;
    for (const WaterSplash& w : GRENADE_WATER)
        if (tile_get(c + w.dc, r + w.dr) == TILE_WATER_SWIM)
            spawn_npc(NPC_DROPLET, ACTIVE_PARTICLE, 0, clamp_position(x + w.dx), clamp_position(y + w.dy), 0, 0, 1, 1,
                      0, 0, 0);
}

bool is_torn_apart(int type) {
    return type == NPC_CADET || type == NPC_SOLDIER || type == NPC_POLICE || type == NPC_CUSTODIAN;
}

void grenade_hits(NPC& g, NPC& t) {
    t.health -= 12;
    g.dead = 1;  // goes off on the next frame
    t.burned = 1;
    if (is_torn_apart(t.type)) {
        t.vx *= 2;
        t.vy = -20;
        t.dead = 1;
        Gore(g, GoreSpread::TWO_PLAYERS).throw_pieces(17, 3);
    }
    t.vx /= 2;
    t.vy = -10;
    t.hit = 1;
    play_sfx(59, 1000);
}

}  // namespace

void update_shots_multiplayer(RecordPass& pass) {
    NPC& n = npc[pass.index];
    switch (n.type) {
        case NPC_BULLET: update_bullet(n, pass); break;
        case NPC_ENEMY_BULLET: update_enemy_bullet(n, pass); break;
        case NPC_ROCKET: update_rocket(n, pass); break;
        default: break;
    }
}

void update_grenade_multiplayer(RecordPass& pass) {
    NPC& g = npc[pass.index];
    if (g.type != NPC_GRENADE) return;
    fall_and_burn_fuse(g);
    if (g.vx > 0) {
        g.facing = FACING_RIGHT;
        g.vx -= 1;
    }
    if (g.vx < 0) {
        g.facing = FACING_LEFT;
        g.vx += 1;
    }
    const bool exploded = g.dead != 0;
    if (exploded) explode_grenade(g, pass);
    for (int k = 0; k < NPC_COUNT; ++k)
        if (is_blast_target(k, pass) && overlaps(npc[k], g)) grenade_hits(g, npc[k]);
    // Freed last, so that the gore of its blast cannot take its slot mid-step.
    if (exploded) g.active = 0;
}
