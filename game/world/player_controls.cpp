/*
 * Turns the keys, the pad or a demo frame into one PlayerInput and lets it act on a player's
 * record for one frame. HeroSteps carries this out as a fixed chain of steps that share the
 * record, so each step sees what the earlier ones wrote: walking sets a speed that running, aiming
 * or firing may replace, and ducking decides which fire actions are open. The cooldown field links
 * weapon switches and shots across frames, and shots leave through spawn_npc as separate records.
 * HeroRules selects between one-view and two-player play; several steps work only in the first.
 */
#include "game/world/player_controls.h"

#include <allegro.h>

#include <cstdint>
#include <initializer_list>

#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/tile_triggers.h"
#include "game/world/ui_hooks.h"
#include "game/world/world_data.h"
#include "game/world/player_moves.h"
#include "game/world/world_pass.h"
#include "platform/common/pad.h"

namespace {

// Indices of the bindings: the key bindings start with the four directions,
// then the four actions in the order of the button bindings.
constexpr int ACTION_FIRE = 0;
constexpr int ACTION_JUMP = 1;
constexpr int ACTION_SWITCH = 2;
constexpr int ACTION_RUN = 3;
constexpr int KEY_ACTIONS = 4;

// The idle voices a step cuts short.
constexpr int IDLE_SOUNDS[] = {SFX_CADET_GREETING, SFX_IDLE_UNARMED, SFX_IDLE_UNARMED_LATE,
                                SFX_IDLE_HAND,      SFX_IDLE_HAND_LATE, SFX_IDLE_XGUN,
                                SFX_IDLE_XGUN_LATE, SFX_VEHICLE_IDLE, SFX_VEHICLE_IDLE_2};

bool key_down(int code) { return code > 0 && code < KEY_MAX && key[code] != 0; }

bool button_down(int b) { return b >= 0 && b < PAD_BUTTON_COUNT && joy[0].button[b].b != 0; }

bool stick_up() { return joy[0].stick[0].axis[1].d1 != 0; }
bool stick_down() { return joy[0].stick[0].axis[1].d2 != 0; }
bool stick_left() { return joy[0].stick[0].axis[0].d1 != 0; }
bool stick_right() { return joy[0].stick[0].axis[0].d2 != 0; }

// Only the four face buttons can be bound to an action.
bool is_face_binding(int b) { return b >= PAD_BUTTON_B && b <= PAD_BUTTON_A; }

bool bound_button_down(int action) {
    const int b = button_bindings[action];
    return is_face_binding(b) && button_down(b);
}

// With the controls flipped, the stick stands in for the face buttons:
// B is left, X up, Y down and A right.
bool stick_for_button(int b, bool unchanged) {
    switch (b) {
        case PAD_BUTTON_B: return stick_left();
        case PAD_BUTTON_X: return stick_up();
        case PAD_BUTTON_Y: return stick_down();
        case PAD_BUTTON_A: return stick_right();
        default: return unchanged;
    }
}

int toward_zero(int v) { return v > 0 ? v - 1 : v < 0 ? v + 1 : 0; }

constexpr int BULLET_H = 8;
constexpr int BULLET_W = 14;
constexpr int GRENADE_SIZE = 5;

constexpr Shot XGUN_RIGHT_DOWN = {NPC_BULLET, 19, 6, 30, 15, BULLET_H, BULLET_W};
constexpr Shot XGUN_RIGHT_DIAGONAL = {NPC_BULLET, 16, 4, 30, -28, BULLET_H, BULLET_W};
constexpr Shot XGUN_RIGHT_UP = {NPC_BULLET, 18, -15, 0, -30, BULLET_H, BULLET_W};
constexpr Shot XGUN_LEFT_DOWN = {NPC_BULLET, -19, 10, -30, 15, BULLET_H, BULLET_W};
constexpr Shot XGUN_LEFT_DIAGONAL = {NPC_BULLET, -16, -6, -30, -28, BULLET_H, BULLET_W};
constexpr Shot XGUN_LEFT_UP = {NPC_BULLET, -4, -20, 0, -30, BULLET_H, BULLET_W};
constexpr Shot ROCKET_RIGHT = {NPC_ROCKET, 24, 2, 24, 0, BULLET_H, BULLET_W};
constexpr Shot ROCKET_LEFT = {NPC_ROCKET, -24, 2, -24, 0, BULLET_H, BULLET_W};
constexpr Shot HELI_RIGHT = {NPC_BULLET, 25, 10, 32, 0, BULLET_H, BULLET_W};
constexpr Shot HELI_LEFT = {NPC_BULLET, -25, 10, -32, 0, BULLET_H, BULLET_W};
constexpr Shot GRENADE_RIGHT = {NPC_GRENADE, 18, -2, 17, -12, GRENADE_SIZE, GRENADE_SIZE};
constexpr Shot GRENADE_LEFT = {NPC_GRENADE, -18, -2, -17, -12, GRENADE_SIZE, GRENADE_SIZE};

// The start is relative to the shooter, but the speed is the shot's own: the shooter's movement is
// not added. The tag goes where the map placing passes an npc's health.
void fire(const NPC& p, const Shot& s, int tag = 0) {
    spawn_npc(s.type, ACTIVE_PARTICLE, tag, p.x + s.dx, p.y + s.dy, s.vx, s.vy, s.height, s.width, 0, 0, 0);
}

bool faces_right(const NPC& p) { return p.facing == FACING_RIGHT; }

const Shot& xgun_shot(const NPC& p, const PlayerInput& in, const LevelShots& level) {
    const bool right = faces_right(p);
    // Down wins over up, and up gives a diagonal only with the key of the side the hero faces. In
    // HeroSteps, walk() has already turned the hero by now, so a single held direction counts as
    // ahead.
    const bool ahead = right ? in.right : in.left;
    if (in.down) return right ? XGUN_RIGHT_DOWN : XGUN_LEFT_DOWN;
    if (in.up && ahead) return right ? XGUN_RIGHT_DIAGONAL : XGUN_LEFT_DIAGONAL;
    if (in.up) return right ? XGUN_RIGHT_UP : XGUN_LEFT_UP;
    return right ? level.right : level.left;
}

// Replaces the speed instead of adding to it; drift() then takes it back to 0 by one a frame, five
// frames if nothing else moves the hero.
void recoil(NPC& p) { p.vx = faces_right(p) ? -5 : 5; }

// The frame steps of the walk: every second frame the next picture, through
// 1 to 6, or 1 to 4 with rockets drawn.
void step_walk(NPC& p, bool rocket_rule) {
    // Past 3 the counter goes back to 2, so the next call only reaches 3 and the one after it
    // changes the picture again. Picture 6 is set to 0 and raised to 1 at once, so 0 is never left
    // standing.
    p.anim_tick += 1;
    if (p.anim_tick <= 3) return;
    if (p.anim_frame >= 6 || (rocket_rule && p.weapon == WEAPON_ROCKETS && p.anim_frame >= 4)) p.anim_frame = 0;
    p.anim_frame += 1;
    p.anim_tick = 2;
}

void stop_idle_sounds(NPC& p) {
    if (p.sound_latch == 0) return;
    p.sound_latch = 0;
    for (int n : IDLE_SOUNDS) halt_sample(sfx_sample(n));
}

// ---- the hero's steps, in their order ----

// Each step reads the rules of its form of play.
class HeroSteps {
public:
    HeroSteps(NPC& player, const PlayerInput& input, const HeroRules& form) : p(player), in(input), rules(form) {}

    void run() {
        // hover() goes first because it sets a basic speed that steer_vertically() may replace
        // later in the same frame.
        if (rules.one_view) hover();
        jump();
        drift();
        steer_vertically();
        if (in.left) walk(-1, in.right);
        // With both directions held on foot, walking right comes last and wins; with run held as
        // well, run_left() comes last of all.
        if (in.right) walk(1, in.left);
        run_right();
        run_left();
        // Counted down before the switch and the shots test it: a cooldown of 4 set in one frame
        // reads 3, 2, 1 and 0 in the next four, so the X-gun fires every fourth frame.
        if (p.cooldown > 0) p.cooldown -= 1;
        switch_weapon();
        if (rules.one_view) drop_firewood();
        duck();
        vehicle_sounds();
        aim();
        const bool requested = use_fire();
        if (!requested) p.action_request = 0;  // a request holds for one frame
        // Cleared after the steps that read it, so it holds for a further frame only if other code
        // sets it again before the next run.
        p.in_duct = 0;
    }

private:
    void idle_reset() { *rules.idle_timer = 0; }

    // The vehicles that stop a jump or a weapon switch: in two-player play
    // only the tank and the car count.
    bool in_any_vehicle() const { return rules.one_view ? is_in_vehicle(p) : p.tank != 0 || p.car != 0; }

    void hover() {
        if (p.heli == 0) return;
        p.vy = -4;
        p.vx = 0;
    }

    void jump() {
        // The crouch read here is that of the frame before, because duck() works it out later in
        // the chain.
        if (!in.jump || p.crouch != 0 || p.struggle != 0) return;
        if (p.in_water != 0 && !in_any_vehicle()) {
            p.vy = -6;  // a stroke upward
        } else if (p.airborne == 0 && !in_any_vehicle()) {
            play_sfx(SFX_JUMP, 1000);
            p.vy = -20;
            p.airborne = 1;
        }
        // Jumping out of a vehicle: the world update lets the player out.
        for (int32_t* vehicle : {&p.tank, &p.roller, &p.car}) {
            if (vehicle == &p.roller && !rules.one_view) continue;
            // Needs a vehicle on the ground without vertical speed. The -10 written here makes the
            // test fail for the vehicles after it in the list, so one press leaves one vehicle.
            if (*vehicle != 0 && p.airborne == 0 && p.vy == 0) {
                p.vy = -10;
                *vehicle = VEHICLE_GETTING_OUT;
            }
        }
        // A jump begun above has set vy to -20, so the parachute can open only in a later frame,
        // when vy is back at 0 with jump and up held.
        if (rules.one_view) {
            if (p.heli != 0 && p.vx == 0) p.heli = VEHICLE_GETTING_OUT;
            // The parachute opens at the top of a jump.
            if (in.up && p.vy == 0 && has_parachute == 1) p.parachute = 1;
            if (in.down && p.parachute != 0) p.parachute = 0;
        }
        idle_reset();
    }

    void drift() {
        // The car is left out: it keeps its speed here, and holding fire brakes it in use_fire().
        if (p.vx != 0 && p.car == 0) p.vx = toward_zero(p.vx);
    }

    void steer_vertically() {
        const bool swimming = p.in_water != 0;
        // The last test that fits decides: up alone gives -4, up with jump -14, and down replaces
        // both with 3, or with 4 when jump is held. A struggle blocks only the way up.
        if (in.up && swimming && p.struggle == 0) p.vy = -4;
        if (in.up && in.jump && swimming && p.struggle == 0) p.vy = -14;
        if (in.down && swimming) p.vy = 3;
        if (in.down && in.jump && swimming) p.vy = 4;
        if (!rules.one_view) return;
        if (in.up && p.heli != 0 && p.heli != VEHICLE_GETTING_OUT) p.vy = -12;
        if (p.heli != 0 && (in.down || p.heli == VEHICLE_GETTING_OUT)) p.vy = 6;
    }

    // One direction held: `way` is -1 for left, 1 for right.
    void walk(int way, bool other_way_held) {
        const int facing = way < 0 ? FACING_LEFT : FACING_RIGHT;
        const int turned_from = way < 0 ? FACING_RIGHT : FACING_LEFT;
        if (rules.one_view) {
            // Held by an enemy, each change of direction counts as one try to get free.
            if (!other_way_held && p.struggle != 0 && p.facing == turned_from) {
                // The facing compared above is still the old one, since it is set further down;
                // turned earlier, no change of direction would count.
                p.struggle += 1;
                play_sfx(SFX_SMALL_SPLASH, 1000);
                play_sfx(SFX_PLAYER_HURT, 1000);
            }
            if (p.in_duct != 0 && p.anim_frame == 3) play_sfx(SFX_CLANK, way < 0 ? 1050 : 1000);
        }
        if (p.crouch == 0) {
            // The car gains or loses 1 a frame up to a speed of 12, while on foot the speed is set
            // outright to 4, or to 3 in water.
            if (p.car != 0) {
                if (way < 0 && p.vx > -12) p.vx -= 1;
                if (way > 0 && p.vx < 12) p.vx += 1;
            } else {
                p.vx = 4 * way;
            }
            p.facing = facing;
            if (p.in_water == 0)
                step_walk(p, true);
            else
                p.vx = 3 * way;
        } else {
            p.vx = 2 * way;
            p.facing = facing;
            if (p.in_water == 0) step_walk(p, false);
        }
        stop_idle_sounds(p);
        idle_reset();
    }

    void run_right() {
        if (!in.right || !in.run || p.crouch != 0) return;
        if (p.in_water == 0) {
            if (!is_in_vehicle(p)) {
                p.vx = 9;
            } else if (p.car != 0 && p.vx <= 37) {
                if (p.vx <= 2 && p.car == 2) play_sfx(SFX_SKID, 1200);
                // Together with walk() the car gains 2 a frame up to 12 and then 1 a frame; the
                // test admits 37, so it ends at 38. The cadet gets no extra speed from running.
                if (p.type != NPC_CADET) p.vx += 1;
            }
            // After a picture change the counter stands at 2 and this makes it 4, so the next
            // step_walk() call changes the picture again: running animates every frame, walking
            // every second.
            p.anim_tick += 2;
        } else {
            p.anim_tick += 3;
            p.vx = 5;
        }
        idle_reset();
        p.facing = FACING_RIGHT;
    }

    // Running left is a pixel faster than running right, and the car starts
    // without the engine's start-up sound.
    void run_left() {
        if (!in.left || !in.run || p.crouch != 0) return;
        if (p.in_water == 0) {
            if (!is_in_vehicle(p)) {
                p.vx = -10;
            } else if (p.car != 0 && p.vx >= -37) {
                if (p.type != NPC_CADET) p.vx -= 1;
            }
        } else {
            p.vx = -5;
        }
        p.anim_tick += 2;
        idle_reset();
        p.facing = FACING_LEFT;
    }

    void switch_weapon() {
        if (!in.weapon_switch) return;
        if (rules.one_view && p.heli != 0) return;
        const bool ready = p.has_xgun != 0 && p.cooldown == 0;
        const bool may_switch = rules.one_view ? p.tank == 0 && p.roller == 0 && p.car == 0 && p.in_duct == 0
                                               : p.tank == 0 && p.car == 0;
        if (ready && may_switch && p.weapon_draw == 0 && p.weapon_stow == 0 && p.crouch == 0) {
            idle_reset();
            p.cooldown = 6;
            play_sfx(SFX_CLICK, 850);
            switch (p.weapon) {
                case WEAPON_HAND:
                    p.weapon_draw = 1;
                    p.weapon = WEAPON_XGUN;
                    break;
                case WEAPON_XGUN:
                    p.weapon_stow = 1;
                    // Rockets are passed over when there are none, so the round is hand, X-gun,
                    // rockets, hand or just hand and X-gun.
                    p.weapon = p.ammo[2] != 0 ? WEAPON_ROCKETS : WEAPON_HAND;
                    break;
                case WEAPON_ROCKETS:
                    p.weapon_stow = 1;
                    p.weapon = WEAPON_HAND;
                    break;
                default: break;  // a weapon no one carries is left alone
            }
        }
        // Crouched, the same button puts the X-gun down.
        if (ready && !is_in_vehicle(p) && p.step_timer == 0 && p.in_water == 0 && p.punch == 0 && p.hit == 0 &&
            p.carry_state == 0 && p.crouch != 0 && (!rules.one_view || p.in_duct == 0)) {
            idle_reset();
            p.use_action = 1;
            p.cooldown = 12;
        }
    }

    void drop_firewood() {
        if (!in.fire || p.carry_state != CARRYING_FIREWOOD) return;
        p.carry_state = DROPPING_FIREWOOD;
        idle_reset();
    }

    void duck() {
        // Worked out anew each frame, so letting go of down stands the hero up. Crouching needs
        // WEAPON_HAND; with the X-gun drawn, down aims instead.
        p.crouch = 0;
        if (in.down && !is_in_vehicle(p) && p.in_water == 0 && p.airborne == 0 && p.vy == 0 &&
            p.weapon == WEAPON_HAND) {
            p.crouch = 1;
            if (rules.one_view && stage == 1) {
                halt_sample(sfx_sample(SFX_CADET_GREETING));
                p.sound_latch = 0;
            }
        }
        if (p.crouch != 0) {
            idle_reset();
            p.vy = 2;
        }
    }

    void vehicle_sounds() const {
        if (in.weapon_switch) {
            if (rules.one_view && p.roller == 2) play_sfx(SFX_HORN, 600);
            if (rules.one_view && p.heli == 2) play_sfx(SFX_BARS_BROKEN, 1300);
            if (p.car == 2) play_sfx(SFX_HORN, 1000);
        }
        if (in.run && p.car == 2 && p.vx == 0) play_sfx(SFX_CAR_ENGINE, 2600);
    }

    void aim() {
        p.aim_up = p.aim_diag = p.aim_down = 0;
        if (p.weapon != WEAPON_XGUN || p.in_water != 0 || is_in_vehicle(p)) return;
        if (in.up) {
            p.aim_up = 1;
            idle_reset();
        }
        if (in.up && (in.left || in.right)) {
            p.aim_diag = 1;
            // On the ground the aiming hero stands still, undoing the speed that walk() has just
            // set; while rising or falling the movement goes on.
            if (p.vy == 0) p.vx = 0;
            idle_reset();
        }
        if (in.down) {
            p.aim_down = 1;
            if (p.vy == 0) p.vx = 0;
            idle_reset();
        }
    }

    // A vehicle's gun: a shot with its recoil, or with none left a click.
    // Answers whether it fired.
    bool fire_vehicle_gun(int32_t& ammo, const Shot& right, const Shot& left, int click_speed) {
        // ammo refers to the field of the vehicle in use, so one routine serves tank and
        // helicopter. An empty gun also sets the cooldown, which spaces out the clicks while fire
        // is held.
        idle_reset();
        if (ammo == 0) {
            p.cooldown = 6;
            play_sfx(SFX_CLICK, click_speed);
            return false;
        }
        fire(p, faces_right(p) ? right : left);
        recoil(p);
        p.firing = 1;
        ammo -= 1;
        p.cooldown = 6;
        return true;
    }

    // Fire held. Answers whether the crouched action request was made.
    bool use_fire() {
        if (!in.fire) return false;
        const bool on_foot = !is_in_vehicle(p);
        const bool free_hands = p.hit == 0 && p.shot == 0 && p.parachute == 0;
        const bool standing_dry = p.crouch == 0 && p.in_water == 0;

        // Each shot below sets the cooldown, so the tests after it fail and at most one weapon
        // fires in a frame.
        if (on_foot && p.cooldown == 0 && standing_dry && p.weapon == WEAPON_XGUN && free_hands)
            fire_xgun(p, in, HERO_LEVEL_SHOTS, rules.bullet_tag, *rules.idle_timer);
        if (on_foot && p.cooldown == 0 && standing_dry && p.weapon == WEAPON_ROCKETS && free_hands)
            fire_rocket(p, *rules.idle_timer);
        if (p.cooldown == 0 && p.tank != 0 && fire_vehicle_gun(p.tank_shells, ROCKET_RIGHT, ROCKET_LEFT, 650))
            play_sfx(SFX_CONFIRMATION, 650);
        if (rules.one_view && p.cooldown == 0 && p.heli != 0 &&
            fire_vehicle_gun(p.heli_ammo, HELI_RIGHT, HELI_LEFT, 700)) {
            play_sfx(SFX_XGUN_SHOT, 1000);
            play_sfx(SFX_CADET_GUNSHOT, 800);
            play_sfx(SFX_ENEMY_GUNSHOT, 800);
        }
        if (p.car != 0) {
            if (p.vx != 0 && p.car == 1) play_sfx(SFX_SKID, 1100);
            p.vx = toward_zero(p.vx);  // the brake
        }
        // The hand's actions are the hero's alone: a cadet cannot fight.
        if (p.type != NPC_HERO) return false;
        const bool idle_hands = p.weapon == WEAPON_HAND && p.punch == 0 && p.hit == 0 && p.carry_state == 0;
        if (p.cooldown == 0 && p.in_water == 0 && idle_hands && p.shot == 0 && p.crouch == 0 && on_foot &&
            p.parachute == 0) {
            idle_reset();
            p.cooldown = 3;
            p.punch = 1;
            // Up with fire throws a grenade as part of the punch, in a duct too; the count is
            // tested here because throw_grenade() lowers it without looking.
            if (in.up && p.grenades != 0) throw_grenade(p, 1200, 2400);
            if (p.in_duct != 0)
                p.punch = 0;  // no room to swing
            else
                play_sfx(SFX_PUNCH_SWING, 1000);
        }
        if (rules.one_view && on_foot && p.cooldown == 0 && p.step_timer == 0 && p.in_water == 0 && idle_hands &&
            p.ammo[0] != 0 && p.crouch != 0) {
            idle_reset();
            p.plant_action = 1;
            p.cooldown = 12;
        }
        // Has no cooldown test, so the request is made in each frame that fire is held while
        // crouched with idle hands, also in the frame that sets plant_action. Answering true keeps
        // run() from clearing it.
        if (on_foot && p.in_water == 0 && idle_hands && p.crouch != 0) {
            p.action_request = 1;
            idle_reset();
            return true;
        }
        return false;
    }

    NPC& p;
    const PlayerInput& in;
    const HeroRules& rules;
};

}  // namespace

PlayerInput read_player_input() {
    PlayerInput in{};
    if (joystick_input == 0) {
        in.up = key_down(key_bindings[0]);
        in.down = key_down(key_bindings[1]);
        in.left = key_down(key_bindings[2]);
        in.right = key_down(key_bindings[3]);
        in.fire = key_down(key_bindings[KEY_ACTIONS + ACTION_FIRE]);
        in.jump = key_down(key_bindings[KEY_ACTIONS + ACTION_JUMP]);
        in.weapon_switch = key_down(key_bindings[KEY_ACTIONS + ACTION_SWITCH]);
        in.run = key_down(key_bindings[KEY_ACTIONS + ACTION_RUN]);
    } else {
        in.up = stick_up();
        in.down = stick_down();
        in.left = stick_left();
        in.right = stick_right();
        in.fire = bound_button_down(ACTION_FIRE);
        in.jump = bound_button_down(ACTION_JUMP);
        in.weapon_switch = bound_button_down(ACTION_SWITCH);
        in.run = bound_button_down(ACTION_RUN);
    }
    // Applied to either device: the directions now come from the pad's face buttons even when the
    // keys were read above.
    if (flipped_controls == 1) {
        in.up = button_down(PAD_BUTTON_X);
        in.down = button_down(PAD_BUTTON_Y);
        in.left = button_down(PAD_BUTTON_B);
        in.right = button_down(PAD_BUTTON_A);
        in.fire = stick_for_button(button_bindings[ACTION_FIRE], in.fire);
        in.jump = stick_for_button(button_bindings[ACTION_JUMP], in.jump);
        in.weapon_switch = stick_for_button(button_bindings[ACTION_SWITCH], in.weapon_switch);
        in.run = stick_for_button(button_bindings[ACTION_RUN], in.run);
    }
    if (demo_state == 1) {
        // Cleared before the hook runs, so a word it does not write counts as released. The demo
        // then replaces all eight inputs, whatever device was read.
        for (int& word : demo_input) word = 0;
        ui_hooks.read_demo_frame();
        in.up = demo_input[0] != 0;
        in.down = demo_input[1] != 0;
        in.left = demo_input[2] != 0;
        in.right = demo_input[3] != 0;
        in.fire = demo_input[4] != 0;
        in.jump = demo_input[5] != 0;
        in.weapon_switch = demo_input[6] != 0;
        in.run = demo_input[7] != 0;
    }
    return in;
}

const LevelShots HERO_LEVEL_SHOTS = {{NPC_BULLET, 16, 2, 30, 0, BULLET_H, BULLET_W},
                                     {NPC_BULLET, -17, 2, -30, 0, BULLET_H, BULLET_W}};

// Looks only at the ammo: the caller must have tested the cooldown and the drawn weapon before. An
// empty gun still resets the idle timer.
void fire_xgun(NPC& p, const PlayerInput& in, const LevelShots& level, int tag, int32_t& idle_timer) {
    idle_timer = 0;
    if (p.ammo[1] == 0) {
        p.cooldown = 5;
        play_sfx(SFX_CLICK, 11000);  // dry click
        return;
    }
    fire(p, xgun_shot(p, in, level), tag);
    p.ammo[1] -= 1;
    p.cooldown = 4;
    p.firing = 1;
}

void fire_rocket(NPC& p, int32_t& idle_timer) {
    idle_timer = 0;
    if (p.ammo[2] == 0) {
        p.cooldown = 5;
        play_sfx(SFX_CLICK, 11000);
        return;
    }
    fire(p, faces_right(p) ? ROCKET_RIGHT : ROCKET_LEFT);
    recoil(p);
    p.ammo[2] -= 1;
    p.cooldown = 12;
    p.firing = 1;
    play_sfx(SFX_ROCKET_LAUNCH, 800);
}

void throw_grenade(NPC& p, int throw_speed, int fuse_speed) {
    play_sfx(SFX_PUNCH_SWING, throw_speed);
    play_sfx(SFX_THUMP, fuse_speed);
    fire(p, faces_right(p) ? GRENADE_RIGHT : GRENADE_LEFT);
    // The caller has to make sure there is a grenade: from 0 this would go to -1.
    p.grenades -= 1;
}

void update_hero_controls(NPC& p, const PlayerInput& in, const HeroRules& rules) { HeroSteps(p, in, rules).run(); }

void update_player_controls(int pi) {
    if (pi < 0 || pi >= NPC_COUNT) return;
    // One-view play with bullet tag 0; the global cycles serves as the idle timer, so each idle
    // reset sets it to 0.
    const HeroRules one_view{true, 0, &cycles};
    update_hero_controls(npc[pi], read_player_input(), one_view);
}

void apply_cheats() {
    NPC& p = npc[0];
    switch (cheat_mode) {
        case CHEAT_GOD_MODE: p.health = 47; break;
        case CHEAT_INFINITE_AMMO:
            p.has_scanner = 1;
            // Assigned, not added: a stock above 10 is lowered to 10, and the function must be
            // called again after each use to keep it full.
            p.grenades = p.heli_ammo = p.tank_shells = 10;
            p.ammo[0] = p.ammo[1] = p.ammo[2] = 10;
            break;
        default: break;  // clipping and level skip act elsewhere
    }
}
