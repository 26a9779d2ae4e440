#include "game/draw/hero_sprite.h"

#include <cstdint>
#include <initializer_list>

#include "game/draw/npc_sprite_rules.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"

using namespace npc_rules;

int firing_frame_toggle = 0;

namespace {

constexpr int SEARCH_LAST_FRAME = 23;

constexpr int IDLE_POSE_AFTER = 24;  // `cycles` above this: the first frame of the pose

constexpr int SEARCH_HELD_FRAME = 2;  // the frame of a search that stage 9A holds

constexpr int GUST_PUSH = 9;
constexpr int GUST_LAST_STROBE = 10;

// What tells the half-screen form of these rules from the one-view form.
// Two-player sessions know only the tank and the car, leave out planting,
// crouching with rockets, searching, the storm, the parachute, the struggle
// and the firewood, have voices of their own, and count each record's idle
// time in its `frame_count` in place of `cycles`.
struct HeroForm {
    bool two_player;
    int& idle;  // the idle timer
};

bool on_foot(const NPC& n, const HeroForm& form) {
    if (form.two_player) return n.tank == 0 && n.car == 0;
    return n.tank == 0 && n.roller == 0 && n.car == 0 && n.heli == 0;
}

// A vehicle phase field names a sprite while the hero sits in it.
bool in_seat(int phase) { return phase != 0 && phase != VEHICLE_GETTING_OUT; }

// Vehicle phases run 1, 2, 3, 1, ...
void next_phase(int32_t& phase) { phase = phase == 1 || phase == 2 ? phase + 1 : 1; }

// Frame 0 shows for four frames, frames 1 to 3 for one each.
void swim_step(NPC& n) {
    if (n.anim_frame > 3) {
        n.anim_frame = 0;
        return;
    }
    bump(n.anim_tick);
    if (n.anim_tick > 3) {
        bump(n.anim_frame);
        if (n.anim_frame > 3) {
            n.anim_frame = 0;
            n.anim_tick = 0;
        }
    }
}

void crouch_step(NPC& n, int& sprite, int base) {
    if (n.anim_frame > 4) n.anim_frame = 0;
    sprite = sprite_at(base, n.anim_frame);
}

// Planting a charge or using something: two steps of five frames.
void action_step(int32_t& action, NPC& n, int& sprite, int base, bool stops) {
    const int a = action;
    if (a == 0) return;
    if (a < 3) {
        sprite = sprite_at(base, a);
        bump(n.step_timer);
        if (stops) n.vx = 0;
        if (n.step_timer > 4) {
            action = a + 1;
            n.step_timer = 0;
        }
    } else {
        action = 0;
    }
}

void hero_punch_step(NPC& n, int& sprite, int base) {
    const int k = n.punch;
    if (k == 0) return;
    bump(n.punch);
    if (n.punch >= 6)
        n.punch = 0;
    else
        sprite = sprite_at(base, k);
}

// A blow or a shot drops what is being searched (not the firewood) and stops the voice.
void hurt_step(NPC& n, int& sprite, int hurt) {
    if (n.carry_state != CARRYING_FIREWOOD) n.carry_state = 0;
    n.sound_latch = 0;
    sprite = hurt;
}

void start_voice(NPC& n, int sample, int speed) {
    play_sfx(sample, speed);
    bump(n.sound_latch);
}

// A gesture of `frames` pictures from `first`, played in loops while c counts on from `from`.
int gesture(int first, int c, int from, int frames) { return first + (c - from) % frames; }

// The picture of the pose by weapon, then by vehicle; NO_SPRITE for a
// weapon number outside the table and no vehicle.
int pose_sprite(const NPC& n, bool two_player) {
    int sprite = NO_SPRITE;
    if (n.weapon >= WEAPON_HAND && n.weapon <= WEAPON_ROCKETS) {
        static constexpr int WITH_XGUN[3] = {GFX_HERO_WALK_XGUN_OWNED, GFX_HERO_WALK_XGUN, GFX_HERO_WALK_ROCKETS};
        sprite = sprite_at(n.has_xgun != 0 ? WITH_XGUN[n.weapon] : GFX_HERO_WALK, n.anim_frame);
    }
    if (in_seat(n.tank)) sprite = sprite_at(GFX_HERO_TANK - 1, n.tank);
    if (!two_player && in_seat(n.roller)) sprite = sprite_at(GFX_HERO_ROLLER - 1, n.roller);
    if (!two_player && in_seat(n.heli)) sprite = sprite_at(GFX_HERO_HELI - 1, n.heli);
    if (in_seat(n.car) && n.car != VEHICLE_WRECKED)
        sprite = n.vx != 0 ? sprite_at(GFX_HERO_CAR_MOVING - 1, n.car) : GFX_HERO_CAR;
    return sprite;
}

// A: the pose by weapon, then by vehicle. With two players a hero that no
// player drives walks on its own.
void pose(NPC& n, int& sprite, const HeroForm& form, bool player) {
    if (!form.two_player || player) {
        if (form.idle > IDLE_POSE_AFTER) n.anim_frame = 0;
    } else {
        bump_wrap(n.anim_frame, 5);
        if (n.vx == 0) n.anim_frame = 0;
    }
    const int by_kit = pose_sprite(n, form.two_player);
    if (by_kit != NO_SPRITE) sprite = by_kit;
}

// B: rockets on foot.
void rockets_on_foot(NPC& n, int& sprite, const HeroForm& form) {
    if (n.airborne != 0) {
        if (n.vy < 0) sprite = GFX_HERO_ROCKETS_RISING;
        if (n.vy > 2) sprite = GFX_HERO_ROCKETS_FALLING;
    }
    if (!form.two_player && (n.crouch != 0 || n.in_duct != 0) && n.in_water == 0)
        crouch_step(n, sprite, GFX_HERO_CROUCH_ARMED);
    if (n.hit != 0) {
        bump(n.hit);
        if (n.hit < 4) sprite = GFX_HERO_HURT_ARMED;
        n.carry_state = 0;
        if (n.hit > 3) n.hit = 0;
    }
    if (n.firing != 0) {
        const int f = n.firing;
        if (f < 3) {
            sprite = sprite_at(GFX_HERO_ROCKETS_FIRE - 1, f);
            bump(n.anim_tick);
            if (n.anim_tick > 3) {
                n.firing = f + 1;
                n.anim_tick = 0;
            }
        } else {
            n.firing = 0;
        }
    }
    if (n.in_water != 0) {
        swim_step(n);
        sprite = sprite_at(GFX_HERO_SWIM_ARMED, n.anim_frame);
    }
    if (n.weapon_stow != 0 && n.weapon_draw == 0) {
        const int s = n.weapon_stow;
        bump(n.weapon_stow);
        if (n.weapon_stow < 4) sprite = sprite_at(GFX_HERO_WEAPON_SWAP, s);
        if (n.weapon_stow > 3) n.weapon_stow = 0;
    }
}

// C: on foot without the X-gun.
void without_xgun(NPC& n, int& sprite, const HeroForm& form) {
    if (n.airborne != 0 && n.carry_state != CARRYING_FIREWOOD) {
        if (n.vy < 0) sprite = GFX_HERO_RISING;
        if (n.vy > 2) sprite = GFX_HERO_FALLING;
    }
    if (n.in_water != 0) {
        swim_step(n);
        sprite = sprite_at(GFX_HERO_SWIM, n.anim_frame);
    }
    if (n.crouch != 0 && n.in_water == 0 && sprite != GFX_HERO_FALLING) crouch_step(n, sprite, GFX_HERO_CROUCH);
    if (!form.two_player) action_step(n.plant_action, n, sprite, GFX_HERO_PLANT - 1, true);
    action_step(n.use_action, n, sprite, GFX_HERO_PLANT - 1, false);
    hero_punch_step(n, sprite, GFX_HERO_PUNCH - 1);
    if (n.weapon_stow != 0) {
        sprite = sprite_at(GFX_HERO_WEAPON_SWAP - 1, n.weapon_stow);
        bump_wrap(n.weapon_stow, 5);
    }
    if (n.hit != 0) hurt_step(n, sprite, GFX_HERO_HURT);
    if (n.shot != 0) hurt_step(n, sprite, GFX_HERO_HURT);

    if (form.two_player) return;  // its voices come after
    const int c = form.idle;
    if (c >= 120 && c <= 149) {
        if (c == 120) start_voice(n, 27, 950);
        sprite = gesture(GFX_HERO_GESTURE, c, 120, 9);
    } else if (c >= 200 && c <= 231) {
        if (c == 200) start_voice(n, 28, 950);
        sprite = gesture(GFX_HERO_GESTURE, c, 200, 9);
    }
}

// E: on foot as an owner of the X-gun, with the hand or the X-gun chosen.
void xgun_owner(NPC& n, int& sprite, const HeroForm& form) {
    const bool hand = n.weapon == WEAPON_HAND;
    if (n.airborne != 0 && n.carry_state != CARRYING_FIREWOOD) {
        if (n.vy < 0) sprite = hand ? GFX_HERO_HAND_RISING : GFX_HERO_XGUN_RISING;
        if (n.vy > 2) sprite = hand ? GFX_HERO_HAND_FALLING : GFX_HERO_XGUN_FALLING;
    }
    if (n.in_water != 0) {
        swim_step(n);
        sprite = sprite_at(GFX_HERO_SWIM_ARMED, n.anim_frame);
    }
    if (n.aim_up != 0) sprite = GFX_HERO_AIM_UP;
    if (n.aim_diag != 0) sprite = GFX_HERO_AIM_DIAG;
    if (n.aim_down != 0) sprite = GFX_HERO_AIM_DOWN;
    if (n.aim_diag != 0 && n.vy < 0) sprite = GFX_HERO_AIM_DIAG_RISING;
    if (n.aim_down != 0 && n.vy < 0) sprite = GFX_HERO_AIM_DOWN_RISING;
    if ((n.aim_diag != 0 || n.aim_down != 0) && n.vy > 0) sprite = GFX_HERO_XGUN_FALLING;
    if (n.crouch != 0 && n.in_water == 0) crouch_step(n, sprite, GFX_HERO_CROUCH_ARMED);
    if (!form.two_player) action_step(n.plant_action, n, sprite, GFX_HERO_PLANT_XGUN_OWNED - 1, true);
    action_step(n.use_action, n, sprite, GFX_HERO_PLANT_XGUN_OWNED - 1, true);

    if (n.firing != 0) {
        const int f = n.firing;
        bump(n.firing);
        if (n.firing < 4) {
            if (n.aim_up == 0 && n.aim_down == 0 && n.aim_diag == 0) {
                sprite = sprite_at(GFX_HERO_XGUN_FIRE - 1, f);
                if (n.vy < 0) sprite = sprite_at(GFX_HERO_XGUN_FIRE_RISING - 1, f);
            }
            // The aimed muzzle flash on every second frame; the aim pose between.
            if (firing_frame_toggle == 0) {
                firing_frame_toggle = 1;
                if (n.aim_up != 0) sprite = GFX_HERO_FLASH_UP;
                if (n.aim_down != 0) sprite = GFX_HERO_FLASH_DOWN;
                if (n.aim_diag != 0) sprite = GFX_HERO_FLASH_DIAG;
                if (n.aim_down != 0 && n.vy < 0) sprite = GFX_HERO_FLASH_DOWN_RISING;
                if (n.aim_diag != 0 && n.vy < 0) sprite = GFX_HERO_FLASH_DIAG_RISING;
            } else {
                firing_frame_toggle = 0;
            }
        } else {
            if (n.weapon == WEAPON_XGUN) {
                play_sfx(SFX_BURST_END, 1000);
                play_sfx(SFX_XGUN_SHOT, 1000);
            }
            n.firing = 0;
        }
    }
    hero_punch_step(n, sprite, GFX_HERO_PUNCH_XGUN_OWNED - 1);
    if (n.weapon_draw != 0 && n.weapon_stow == 0) {
        bump(n.weapon_draw);
        if (n.weapon_draw < 6)
            sprite = sprite_at(GFX_HERO_WEAPON_SWAP + GFX_HERO_WEAPON_SWAP_FRAMES, -int64_t{n.weapon_draw});
        else
            n.weapon_draw = 0;
    }
    if (n.weapon_stow != 0 && n.weapon_draw == 0) {
        const int s = n.weapon_stow;
        bump(n.weapon_stow);
        if (n.weapon_stow < 6) sprite = sprite_at(GFX_HERO_WEAPON_SWAP, s);
        if (n.weapon_stow > 5) n.weapon_stow = 0;
    }
    if (n.hit != 0) hurt_step(n, sprite, hand ? GFX_HERO_HURT_HAND : GFX_HERO_HURT_ARMED);
    if (n.shot != 0) hurt_step(n, sprite, hand ? GFX_HERO_HURT_HAND : GFX_HERO_HURT_ARMED);

    if (form.two_player) return;  // its voices come after
    const int c = form.idle;
    if (hand) {
        if (c >= 120 && c <= 149) {
            if (c == 120) start_voice(n, 26, 950);
            sprite = gesture(GFX_HERO_HAND_GESTURE, c, 120, 9);
        }
        if (c == 200) start_voice(n, 25, 1100);
        if (c >= 250 && c <= 265) sprite = gesture(GFX_HERO_HAND_GESTURE_LATE, c, 250, 8);
    } else if (n.weapon == WEAPON_XGUN) {
        if (c >= 120 && c <= 147) {
            if (c == 120) start_voice(n, 20, 950);
            sprite = gesture(GFX_HERO_XGUN_GESTURE, c, 120, 8);
        } else if (c >= 250 && c <= 257) {
            if (c == 250) start_voice(n, 12, 1400);
            sprite = GFX_HERO_XGUN_GESTURE_LATE + (c - 250);
        }
    }
}

// The sports car's engine loop runs faster with the speed; flat out it is left alone.
int engine_speed(int vx) {
    struct Band {
        int64_t up_to;
        int speed;
    };
    static constexpr Band BANDS[] = {{0, 800},   {7, 1000},  {15, 1200}, {21, 1500},
                                     {29, 1800}, {32, 2200}, {38, 2600}};
    const int64_t magnitude = vx < 0 ? -int64_t{vx} : int64_t{vx};
    for (const Band& b : BANDS)
        if (magnitude <= b.up_to) return b.speed;
    return 0;
}

// The idle sounds of the tank and the steam roller and their latch frames.
void engine_idle(NPC& n, int start_sound, int c) {
    if (c < 31 || c > 98) {
        n.sound_latch = 0;
        return;
    }
    if (c == 32) play_sfx(start_sound, 1000);
    if (c == 82) play_sfx(SFX_VEHICLE_IDLE, 1000);
    if (c <= 38)
        bump(n.sound_latch);
    else if (c <= 80)
        n.sound_latch = 0;
    else if (c <= 97)
        bump(n.sound_latch);
}

void latch_frames(NPC& n, int& sprite, int base) {
    const int l = n.sound_latch;
    if (l == 0) return;
    if (l < 4)
        sprite = sprite_at(base, l);
    else
        n.sound_latch = 0;
}

void tank(NPC& n, int& sprite, const HeroForm& form) {
    if (n.firing != 0) {
        if (n.firing < 3) {
            sprite = sprite_at(GFX_HERO_TANK_FIRE - 1, n.firing);
            bump(n.firing);
        } else {
            n.firing = 0;
        }
    }
    latch_frames(n, sprite, GFX_HERO_TANK_LATCH - 1);
    next_phase(n.tank);
    engine_idle(n, form.two_player || (stage >= 1 && stage <= 6) ? SFX_VEHICLE_IDLE_2 : SFX_IDLE_HAND, form.idle);
}

void roller(NPC& n, int& sprite) {
    latch_frames(n, sprite, GFX_HERO_ROLLER_LATCH - 1);
    next_phase(n.roller);
    engine_idle(n, 26, cycles);
}

void heli(NPC& n, int& sprite) {
    if (n.firing != 0) {
        if (n.firing < 4) {
            sprite = sprite_at(GFX_HERO_HELI_FIRE - 1, n.firing);
            bump(n.firing);
        } else {
            n.firing = 0;
        }
    }
    next_phase(n.heli);
}

void car(NPC& n, int& sprite, const HeroForm& form) {
    if (n.car == 3) {
        if (const int speed = engine_speed(n.vx)) {
            const SAMPLE* engine = sfx_sample(SFX_CAR_ENGINE);
            halt_sample(engine);
            start_sample(engine, effects_volume, PAN_CENTRE, speed, 1);
        }
    }
    next_phase(n.car);
    latch_frames(n, sprite, GFX_HERO_CAR_LATCH - 1);
    const int c = form.idle;
    if (c < 61 || c > 118) {
        n.sound_latch = 0;
        return;
    }
    if (c == 62) play_sfx(SFX_VEHICLE_IDLE_2, 1000);
    if (c == 102) play_sfx(SFX_VEHICLE_IDLE, 1000);
    if (c <= 71) bump(n.sound_latch);
    if (c >= 69 && c <= 100) n.sound_latch = 0;
    if (c >= 101 && c <= 117) bump(n.sound_latch);
}

// Searching a downed npc: 23 frames that bend down and up again.
void search(NPC& n, int& sprite) {
    const int s = n.carry_state;
    if (s == 0 || s == CARRYING_FIREWOOD || n.weapon == WEAPON_ROCKETS) return;
    const int64_t next = int64_t{s} + 1;
    n.carry_state = next > SEARCH_LAST_FRAME ? 0 : static_cast<int32_t>(next);
    cycles = 0;
    const bool xgun = n.has_xgun != 0;
    int shift;
    const int first = xgun ? GFX_HERO_SEARCH_XGUN_OWNED : GFX_HERO_SEARCH;
    if (next <= 6)
        shift = first - 1;
    else if (next <= 12)
        shift = first - 6;
    else if (next <= 18)
        shift = first - 12;
    else
        shift = first - 18;
    sprite = sprite_at(shift, s);
    if (stage == 9 && plot_path == PLOT_PATH_A && stage_event == 1) sprite = first + SEARCH_HELD_FRAME;
}

// In the storm the wind pushes the hero along with the waves.
void storm_gust(NPC& n, int& sprite) {
    if (n.panic == 0) return;
    if (n.crouch != 0 || n.plant_action != 0 || n.use_action != 0 || n.carry_state != 0 || n.dead != 0) {
        n.panic = 0;
        return;
    }
    if (wave_phase == WAVE_PHASE_RIGHT) {
        n.vx = GUST_PUSH;
        n.facing = FACING_LEFT;
    } else if (wave_phase == WAVE_PHASE_LEFT) {
        n.vx = -GUST_PUSH;
        n.facing = FACING_RIGHT;
    }
    if (n.weapon == WEAPON_HAND) sprite = n.has_xgun != 0 ? GFX_HERO_HURT_HAND : GFX_HERO_HURT;
    if (n.weapon == WEAPON_XGUN && n.has_xgun != 0) sprite = GFX_HERO_HURT_ARMED;
    if (n.weapon == WEAPON_ROCKETS) sprite = GFX_HERO_HURT_ARMED;
    if (strobe == GUST_LAST_STROBE) n.panic = 0;
}

// With two players in co-operation the view follows a living player,
// player 2 when both live.
void follow_a_living_player() {
    if (game_mode != GAME_MODE_COOPERATIVE) return;
    if (npc[0].dead == 0) camera_focus = 0;
    if (npc[1].dead == 0) camera_focus = 1;
}

void dying(NPC& n, int& sprite, const HeroForm& form) {
    if (n.dying != 0 && n.dead == 0) {
        if (n.dying < 9) {
            sprite = sprite_at(GFX_HERO_DYING - 1, n.dying);
        } else {
            die(n);
            if (form.two_player) follow_a_living_player();
        }
    }
    if (n.dead != 0) {
        if (form.two_player) n.frame_count = 0;
        sprite = GFX_HERO_DEAD;
        bump(n.dying);
        if (n.dying > BODY_HALVED_ABOVE) n.dying /= 2;
        bump(n.vy);
    }
}

// A blow or a shot marks the hero for eight frames.
void count_up_to_8(int32_t& v) {
    if (v == 0) return;
    if (v < 8)
        bump(v);
    else
        v = 0;
}

// The voices of a standing hero with two players, by its own idle time,
// and the gesture that goes with the voice while it sounds.
void voices_two_player(NPC& n, int& sprite) {
    const bool hand = n.weapon == WEAPON_HAND;
    const bool xgun = n.has_xgun != 0;
    if (n.vx == 0 && n.sound_latch == 0) {
        struct Voice {
            int at;
            int weapon;
            int xgun;  // 1 owned, 0 not, -1 either
            int sample, speed;
        };
        static constexpr Voice VOICES[] = {
            {90, WEAPON_HAND, 0, SFX_IDLE_UNARMED, 950},    {160, WEAPON_HAND, 0, SFX_IDLE_UNARMED_LATE, 950},
            {90, WEAPON_HAND, 1, SFX_IDLE_HAND, 950},       {160, WEAPON_HAND, 1, SFX_IDLE_HAND_LATE, 1100},
            {90, WEAPON_XGUN, -1, SFX_IDLE_XGUN, 950},      {160, WEAPON_XGUN, -1, SFX_IDLE_XGUN_LATE, 1400},
        };
        for (const Voice& v : VOICES)
            if (n.frame_count == v.at && n.weapon == v.weapon && (v.xgun < 0 || v.xgun == (xgun ? 1 : 0))) {
                play_sfx(v.sample, v.speed);
                n.sound_latch = 1;
            }
    }
    if (n.sound_latch == 0) return;
    const int l = n.sound_latch;
    if (hand && !xgun && (is_sfx_playing(SFX_IDLE_UNARMED) || is_sfx_playing(SFX_IDLE_UNARMED_LATE)))
        sprite = sprite_at(GFX_HERO_GESTURE, l);
    if (hand && xgun) {
        if (is_sfx_playing(SFX_IDLE_HAND)) sprite = sprite_at(GFX_HERO_HAND_GESTURE, l);
        if (is_sfx_playing(SFX_IDLE_HAND_LATE)) sprite = sprite_at(GFX_HERO_HAND_GESTURE_LATE, l);
    }
    if (n.weapon == WEAPON_XGUN) {
        if (is_sfx_playing(SFX_IDLE_XGUN)) sprite = sprite_at(GFX_HERO_XGUN_GESTURE, l);
        if (is_sfx_playing(SFX_IDLE_XGUN_LATE)) sprite = sprite_at(GFX_HERO_XGUN_GESTURE_LATE, l);
    }
    const bool odd_strobe = strobe == 1 || strobe == 3 || strobe == 5 || strobe == 7 || strobe == 9;
    if (odd_strobe) bump(n.sound_latch);
    if (n.sound_latch > 8) n.sound_latch = 1;
    bool voiced = false;
    for (int sample : {SFX_IDLE_UNARMED, SFX_IDLE_UNARMED_LATE, SFX_IDLE_HAND, SFX_IDLE_XGUN, SFX_IDLE_XGUN_LATE,
                       SFX_IDLE_HAND_LATE}) voiced = voiced || is_sfx_playing(sample) != 0;
    if (!voiced) n.sound_latch = 0;
}

// F: every hero record.
void common_tail(NPC& n, int& sprite, const HeroForm& form) {
    if (!form.two_player) search(n, sprite);
    if (n.tank != 0) tank(n, sprite, form);
    if (!form.two_player && n.roller != 0) roller(n, sprite);
    if (!form.two_player && n.heli != 0) heli(n, sprite);
    if (n.car != 0 && n.car != VEHICLE_GETTING_OUT && n.car != VEHICLE_WRECKED) car(n, sprite, form);
    if (!form.two_player) storm_gust(n, sprite);
    dying(n, sprite, form);
    count_up_to_8(n.hit);
    count_up_to_8(n.shot);
    if (!form.two_player) n.transform_step = 0;
}

// G: the body, or the parachute or the struggle in its place, and the
// firewood; with two players the body alone.
// Where the body goes from the screen point, as stored facing right and
// mirrored facing left; the held figure and the parachute likewise.
Point body_corner(const NPC& n, Point p) {
    return n.facing == FACING_RIGHT ? offset(p, -10, -39) : offset(p, n.weapon == WEAPON_HAND ? -18 : -25, -39);
}
Point held_corner(const NPC& n, Point p) { return n.facing == FACING_RIGHT ? offset(p, -10, -39) : offset(p, -18, -39); }
Point parachute_corner(const NPC& n, Point p) {
    return n.facing == FACING_RIGHT ? offset(p, -10, -73) : offset(p, -18, -73);
}

void draw_hero(const NPC& n, int sprite, Point p, const HeroForm& form) {
    const bool right = n.facing == FACING_RIGHT;
    if (!right && n.facing != FACING_LEFT) return;
    const Point body = body_corner(n, p);
    if (form.two_player) {
        draw_entry(sprite, body, right);
        return;
    }
    const Point held = held_corner(n, p);
    if (n.parachute == 0 && n.struggle == 0) draw_entry(sprite, body, right);
    if (n.parachute != 0) draw_entry(GFX_HERO_PARACHUTE, parachute_corner(n, p), right);
    if (n.struggle != 0) {
        draw_entry(GFX_HERO_HELD, held, right);
        if (n.dead != 0 || n.dying != 0) draw_entry(GFX_HERO_HELD_HURT, held, right);
    }
    // The firewood is stored facing left.
    if (n.carry_state == DROPPING_FIREWOOD || n.carry_state == CARRYING_FIREWOOD) {
        const Point wood = n.crouch != 0 ? (right ? offset(p, 10, 16) : offset(p, -33, 16))
                                         : (right ? offset(p, -10, -5) : offset(p, -23, -5));
        draw_entry(GFX_FIREWOOD, wood, !right);
    }
}

}  // namespace

namespace {

void hero_rules(int i, Point p, const HeroForm& form) {
    NPC& n = npc[i];
    int sprite = NO_SPRITE;
    pose(n, sprite, form, i == 0 || i == 1);
    if (on_foot(n, form)) {
        if (n.weapon == WEAPON_ROCKETS) rockets_on_foot(n, sprite, form);
        if (n.has_xgun == 0 && n.dead == 0 && n.weapon != WEAPON_ROCKETS)
            without_xgun(n, sprite, form);
        else if (n.has_xgun != 0 && (n.weapon == WEAPON_HAND || n.weapon == WEAPON_XGUN))
            xgun_owner(n, sprite, form);
    }
    if (form.two_player) voices_two_player(n, sprite);
    common_tail(n, sprite, form);
    draw_hero(n, sprite, p, form);
}

}  // namespace

void draw_hero_npc(int i, int sx, int sy) {
    if (i < 0 || i >= NPC_COUNT) return;
    hero_rules(i, {sx, sy}, HeroForm{false, cycles});
}

HeroPicture hero_picture(const NPC& n, int sx, int sy) {
    const bool right = n.facing == FACING_RIGHT;
    if (!right && n.facing != FACING_LEFT) return {NO_SPRITE, sx, sy, true};
    const Point p{sx, sy};
    Point at = body_corner(n, p);
    int sprite = pose_sprite(n, false);
    if (n.parachute != 0) {
        sprite = GFX_HERO_PARACHUTE;
        at = parachute_corner(n, p);
    } else if (n.struggle != 0) {
        sprite = GFX_HERO_HELD;
        at = held_corner(n, p);
    }
    return {sprite, at.x, at.y, right};
}

void draw_hero_npc_split(int i, int sx, int sy) {
    if (i < 0 || i >= NPC_COUNT) return;
    hero_rules(i, {sx, sy}, HeroForm{true, npc[i].frame_count});
}
