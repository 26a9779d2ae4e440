#include "game/draw/npc_sprites_split.h"

#include <allegro.h>

#include "game/draw/half_view.h"
#include "game/draw/hero_sprite.h"
#include "game/draw/npc_sprite_rules.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"

using namespace npc_rules;

namespace {

bool is_player(int i) { return i == 0 || i == 1; }

// Players' cadets walk on `anim_tick`, punch and make a sound as they shoot;
// they neither greet, talk nor change.
void cadet(NPC& n, Point p) {
    if (n.anim_frame > 2) n.anim_frame = 0;
    int sprite = sprite_at(GFX_CADET_WALK, n.anim_frame);
    if (n.vx != 0 && n.anim_tick == 0) bump(n.anim_frame);
    if (n.idle != 0 || n.vx == 0) sprite = GFX_CADET_WALK;
    if (n.vy != 0) sprite = GFX_CADET_JUMP;
    if (n.firing == 1) play_sfx(SFX_CADET_GUNSHOT, 1050);
    cadet_firing(n, sprite);
    punch_step(n, sprite, GFX_CADET_JUMP, 5);
    cadet_crawl(n, sprite);
    hurt_step(n, sprite, GFX_CADET_HURT);
    if (dies_now(n, sprite, GFX_CADET_DYING - 1, CADET_DYING_FRAMES)) die(n);
    dead_body(n, sprite, GFX_CADET_DEAD, CADET_BODY_HALVED_ABOVE);
    draw_placed(n, sprite, p);
}

// Soldiers, police and custodians as players or npcs: they jump and punch
// and stay hurt a moment; no one searches them.
void guard(NPC& n, const Guard& g, Point p) {
    const bool custodian = n.type == NPC_CUSTODIAN;
    const int jump = g.walk + 2;
    bump_wrap(n.anim_frame, 5);
    int sprite = sprite_at(g.walk, n.anim_frame);
    if (n.vx != 0 && n.anim_tick == 1) bump(n.anim_frame);
    if (!custodian && n.sound_latch != 0) bump_wrap(n.sound_latch, g.latch_last);
    if (n.idle != 0 || n.vx == 0) sprite = g.walk;
    if (n.airborne != 0 || n.vy != 0) sprite = jump;
    hurt_step(n, sprite, g.hit);
    // The custodian's punch shows over its shot, the others' shot over their punch.
    if (custodian) {
        guard_firing(n, g, sprite);
        punch_step(n, sprite, jump, 5);
    } else {
        punch_step(n, sprite, jump, 6);
        guard_firing(n, g, sprite);
    }
    if (dies_now(n, sprite, g.dying_base, GUARD_DYING_FRAMES)) die(n);
    burning(n, sprite);
    guard_body(n, g, sprite);
    draw_placed(n, sprite, p);
}

// A player's martian walks on `anim_tick`, is stomped, claws and punches.
void player_martian(NPC& n, int& sprite) {
    if (n.anim_frame > 8) n.anim_frame = 0;
    const int f = n.anim_frame;
    if (n.vx != 0 && n.anim_tick == 0) bump(n.anim_frame);
    sprite = n.vx == 0 ? GFX_MARTIAN_WALK : sprite_at(GFX_MARTIAN_WALK, f);
    bump_wrap(n.anim_tick, 16);
    if (n.airborne != 0 || n.vy != 0) sprite = GFX_MARTIAN_AIRBORNE;
    martian_shot_and_hit(n, sprite);
    if (n.stomped != 0) {
        const int s = n.stomped;
        if (s < 2) {
            sprite = sprite_at(GFX_MARTIAN_STOMPED - 1, s);
            if (n.anim_tick < 4) bump(n.stomped);
        } else {
            n.stomped = 0;
        }
    }
    if (n.firing == 0 || n.punch != 0) {
        n.firing = 0;
    } else {
        sprite = n.firing == 2 ? GFX_MARTIAN_ATTACK + 1 : GFX_MARTIAN_ATTACK;
        if (n.cooldown == 0) {
            bump(n.firing);
            n.cooldown = 5;
        }
        if (n.firing > 2) {
            n.firing = 0;
            n.cooldown = 0;
        }
        add(n.cooldown, -1);
    }
    punch_step(n, sprite, GFX_MARTIAN_ATTACK + 1, 11);
}

void martian(int i, Point p) {
    NPC& n = npc[i];
    int sprite = NO_SPRITE;
    if (is_player(i))
        player_martian(n, sprite);
    else
        martian_moves(n, sprite);
    if (martian_dies_now(n, sprite)) die(n);
    martian_body(n, sprite);
    draw_placed(n, sprite, p);
}

// What two-player sessions hold: players of types 1 to 6, their shots and
// the particles; every other type is neither drawn nor aged here.
void draw_record(int i, Point p) {
    NPC& n = npc[i];
    switch (n.type) {
        case NPC_HERO: draw_hero_npc_split(i, p.x, p.y); break;
        case NPC_CADET: cadet(n, p); break;
        case NPC_SOLDIER:
        case NPC_POLICE:
        case NPC_CUSTODIAN: guard(n, *guard_of(n.type), p); break;
        case NPC_MARTIAN: martian(i, p); break;
        case NPC_BULLET:
        case NPC_ENEMY_BULLET:
        case NPC_ROCKET:
        case NPC_GRENADE:
        case NPC_DEBRIS:
        case NPC_DROPLET: draw_shot_or_particle(n, p); break;
        default: break;
    }
}

}  // namespace

void draw_npcs_split(int origin_x, int origin_y, int cam_x, int cam_y) {
    clip_to_half_view(origin_x, origin_y);
    npc_pass(origin_x, origin_y, cam_x, cam_y, draw_record);
}
