#pragma once
// What the projectile and health steps of both world updates, one view and
// two players, share: the hit test, the spent test, the cells a blast sets
// on fire, the gore of a kill, and the players' low health, regeneration
// and dying.

#include "game/world/world_pass.h"

// Hit test of every projectile: the boxes overlap, all bounds strict.
bool overlaps(const NPC& k, const NPC& p);

// A shot is spent when a floor, ceiling or wall stopped it, or its probe
// cell lies outside the map.
bool is_stopped(const RecordPass& pass);

void burn_if_empty(int col, int row);

// A rocket bursting, with its sound: a tank shell also brings down the
// special walls around it.
void burst_rocket(const NPC& r, bool tank_shell);

// A thrown grenade falls, and goes off once its fuse of 50 frames has burnt.
void fall_and_burn_fuse(NPC& g);

// The cells a grenade's blast sets on fire round its centre cell (c, r).
void burn_grenade_cells(int c, int r);

// One piece of gore: offset from the projectile, speed when thrown to the right.
struct GorePiece {
    int dx, dy, vx, vy;
};

// How far the debris of a kill lands from the projectile: up to 18 px in one
// view, within 13 px in the narrower two-player views.
enum class GoreSpread { ONE_VIEW, TWO_PLAYERS };

// The pieces of one kill, thrown round the projectile's position the way it
// flew. The pieces come from fixed tables, so that demos and tests repeat;
// thrown to the left they are mirrored.
class Gore {
public:
    Gore(const NPC& projectile, GoreSpread spread);
    void throw_pieces(int debris, int drops);

private:
    void spawn(int type, const GorePiece& p) const;
    int x_, y_, toward_;
    const GorePiece* debris_;
    int debris_count_;
    int next_debris_ = 0;
    int next_drop_ = 0;
};

// A player's low-health flag, and its regeneration while it rests: `full`
// is its full health, `rested` whether it has been still and unhurt long
// enough, `message` what the regeneration posts.
void update_low_health_and_regeneration(NPC& n, bool player, int full, bool rested, const char* message);

// The cry of an npc on its first step of dying, by its type.
void cry_when_dying(const NPC& n);

// One frame of a dying record's timer: a step of `dying` every `frames` frames.
void advance_dying(NPC& n, int frames);

// A shot stopped by the map: answers true, with the sound of it.
bool is_stopped_with_a_thud(const RecordPass& pass);

// A shot passing through a body jolts it.
void hit_corpse(NPC& body);

// Dead bodies slide to a halt once something holds them.
void slow_dead_body(NPC& n, const RecordPass& pass);
