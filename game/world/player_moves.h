#pragma once
// The moves that the player controls of one view and of two players share:
// the hero's whole move set, with the few rules in which the two forms of
// play differ, and the weapons that the other two-player characters fire
// the same way. Only the two control modules include this.

#include <cstdint>

#include "game/world/player_controls.h"
#include "game/world/world_data.h"

// How the hero's controls differ between the forms of play.
struct HeroRules {
    // One view has the helicopter, the steam roller, the parachutes, the
    // struggle, the ducts' sounds, firewood, charges and the stage rules;
    // two players have none of them, and vehicles mean the tank and the car.
    bool one_view;
    int bullet_tag;       // the `health` of the X-gun's bullets: whose they are
    int32_t* idle_timer;  // set to 0 by every action that takes effect
};

// The hero's steps of one frame for record p.
void update_hero_controls(NPC& p, const PlayerInput& in, const HeroRules& rules);

// A projectile fired by a player: its type, its offset from the player's
// position, its speed and its size.
struct Shot {
    int type, dx, dy, vx, vy, height, width;
};

// The level shots of the X-gun, to the right and to the left; the other
// aims are the same for every character.
struct LevelShots {
    Shot right, left;
};
extern const LevelShots HERO_LEVEL_SHOTS;

// The X-gun fired by the inputs' aim: a bullet carrying `tag`, or with no
// clips left a click.
void fire_xgun(NPC& p, const PlayerInput& in, const LevelShots& level, int tag, int32_t& idle_timer);

// A rocket with its recoil, or with none left a click.
void fire_rocket(NPC& p, int32_t& idle_timer);

// A grenade thrown the way p faces; the two sounds' speeds differ by who throws.
void throw_grenade(NPC& p, int throw_speed, int fuse_speed);
