/*
 * Turns one shared pad into actions on the first two npc records. The update skips busy records
 * and unsuitable types, reads the player's half of the pad through a table, then branches on type:
 * a hero goes to the shared hero moves, while walkers and martians get a short-lived WalkerSteps
 * that moves first and attacks second. Results go straight into the record, which also carries
 * cooldowns, crouch and animation counters from frame to frame. The cheats stand apart and
 * overwrite health or ammunition in both records.
 */
#include "game/world/player_controls_multiplayer.h"

#include <allegro.h>

#include <cstdint>

#include "game/world/enemy_rules.h"
#include "game/world/game_state.h"
#include "game/world/player_moves.h"
#include "game/world/projectiles_multiplayer.h"
#include "game/world/proximity.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "platform/common/pad.h"

namespace {

// Where each input comes from: a button of the pad by its number, or one of
// the stick's directions.
constexpr int STICK_UP = -1;
constexpr int STICK_DOWN = -2;
constexpr int STICK_LEFT = -3;
constexpr int STICK_RIGHT = -4;

// The rows of CONTROL_TABLE fill these fields by position, so reordering them silently remaps
// every control type.
struct PadMapping {
    int up, down, left, right, jump, weapon_switch, fire;
};

constexpr int CONTROL_TYPES = 6;

constexpr int B = PAD_BUTTON_B, X = PAD_BUTTON_X, Y = PAD_BUTTON_Y, A = PAD_BUTTON_A;
constexpr int R = PAD_BUTTON_R, L = PAD_BUTTON_L, SELECT = PAD_BUTTON_SELECT, START = PAD_BUTTON_START;
constexpr int VOL_DOWN = PAD_BUTTON_VOLUME_DOWN, VOL_UP = PAD_BUTTON_VOLUME_UP;

// By `control_type`, then player: how the two hold the handheld between
// them (standard, upside down, upside down on a TV, table-top, and the two
// twisted grips).
constexpr PadMapping CONTROL_TABLE[CONTROL_TYPES][PLAYER_RECORDS] = {
    {{STICK_UP, STICK_DOWN, STICK_LEFT, STICK_RIGHT, VOL_DOWN, L, VOL_UP}, {Y, X, A, B, START, R, SELECT}},
    {{STICK_DOWN, STICK_UP, STICK_RIGHT, STICK_LEFT, VOL_DOWN, L, VOL_UP}, {X, Y, B, A, SELECT, R, START}},
    {{X, Y, B, A, START, R, SELECT}, {STICK_DOWN, STICK_UP, STICK_RIGHT, STICK_LEFT, VOL_DOWN, L, VOL_UP}},
    {{STICK_RIGHT, STICK_LEFT, STICK_UP, STICK_DOWN, VOL_UP, L, VOL_DOWN}, {A, B, X, Y, START, R, SELECT}},
    {{STICK_UP, STICK_DOWN, STICK_LEFT, STICK_RIGHT, R, START, SELECT}, {X, Y, B, A, VOL_UP, L, VOL_DOWN}},
    {{STICK_UP, STICK_DOWN, STICK_LEFT, STICK_RIGHT, VOL_DOWN, L, VOL_UP}, {X, Y, B, A, SELECT, R, START}},
};


constexpr int CHEAT_HEALTH = 47;
constexpr int CHEAT_AMMO = 10;

constexpr int CLAW_DAMAGE = 2;
constexpr int CLAW_REACTION = 2;  // the `hit` of a clawed record

// Stick directions are negative so that they can't collide with button numbers. Any other value
// outside the button range reads as released.
bool is_held(int source) {
    const JOYSTICK_INFO& j = joy[0];
    switch (source) {
        case STICK_UP: return j.stick[0].axis[1].d1 != 0;
        case STICK_DOWN: return j.stick[0].axis[1].d2 != 0;
        case STICK_LEFT: return j.stick[0].axis[0].d1 != 0;
        case STICK_RIGHT: return j.stick[0].axis[0].d2 != 0;
        default: return source >= 0 && source < PAD_BUTTON_COUNT && j.button[source].b != 0;
    }
}

int tag_of(int p) { return p == 0 ? PLAYER_1_TAG : PLAYER_2_TAG; }

// Carrying or dropping firewood still counts as hands free; other nonzero carry states block
// input. Being hit doesn't make a player busy, so a hurt walker can still move.
bool is_busy(const NPC& n) {
    const bool hands_free = n.carry_state == 0 || n.carry_state == DROPPING_FIREWOOD || n.carry_state == CARRYING_FIREWOOD;
    return n.transform_step != 0 || n.plant_action != 0 || n.use_action != 0 || !hands_free || n.dead != 0 ||
           n.dying != 0;
}

int toward_zero(int v) { return v > 0 ? v - 1 : v < 0 ? v + 1 : 0; }

// ---- the walkers: cadet, soldier, police and custodian ----

// A walker's straight X-gun shots start closer to its body than the hero's.
const LevelShots WALKER_LEVEL_SHOTS = {{NPC_BULLET, 8, 2, 30, 0, 8, 14}, {NPC_BULLET, -2, 2, -30, 0, 8, 14}};

class WalkerSteps {
public:
    WalkerSteps(int record, NPC& player, const PlayerInput& input) : index(record), p(player), in(input) {}

    // The jump, drift, swimming, walking and running that walkers and
    // martians share; a martian jumps even from a crouch.
    void move(bool jump_from_crouch) {
        // On land the jump needs airborne to be 0, so holding the button can't restart it in
        // mid-air. In water each held frame sets an upward speed of 6 instead.
        if (in.jump && (jump_from_crouch || p.crouch == 0)) {
            if (p.in_water == 0) {
                if (p.airborne == 0) {
                    play_sfx(SFX_JUMP, 1000);
                    p.vy = -20;
                    p.airborne = 1;
                }
            } else {
                p.vy = -6;
            }
            idle_reset();
        }
        // The drift comes before the walk: a held direction restores the full 4, while after
        // release vx goes 4, 3, 2, 1, 0.
        p.vx = toward_zero(p.vx);
        if (p.in_water != 0) {
            // Later tests override earlier ones and the swimming jump above: up with jump ends at
            // -14, down with jump at 4, and up with down at 3.
            if (in.up) p.vy = -4;
            if (in.up && in.jump) p.vy = -14;
            if (in.down) p.vy = 3;
            if (in.down && in.jump) p.vy = 4;
        }
        if (in.left) walk(-4, FACING_LEFT);
        if (in.right) walk(4, FACING_RIGHT);
        // Running: a walker swims faster to the left than to the right.
        if (in.right && in.up) run(p.in_water == 0 ? 9 : 4, FACING_RIGHT);
        // A run replaces the speed the walk has just set. With left, right and up all held this
        // test comes last, so the walker runs left.
        if (in.left && in.up) run(p.in_water == 0 ? -10 : -5, FACING_LEFT);
    }

    void act() {
        // Counting down before the tests means a cooldown of 3 set now allows the next attack
        // three frames later. A weapon switch sets 6, which also blocks firing in the same frame.
        if (p.cooldown > 0) p.cooldown -= 1;
        switch_weapon();
        duck();
        if (!in.fire || p.cooldown != 0) return;
        const bool ready = p.in_water == 0 && p.hit == 0 && p.shot == 0;
        if (ready && p.crouch == 0 && p.weapon == WEAPON_XGUN) fire_xgun(p, in, WALKER_LEVEL_SHOTS, bullet_tag(), p.frame_count);
        if (ready && p.cooldown == 0 && p.weapon == WEAPON_ROCKETS) fire_rocket(p, p.frame_count);
        if (ready && p.cooldown == 0 && p.weapon == WEAPON_HAND && p.punch == 0 && p.crouch == 0 && p.tank == 0 &&
            p.car == 0) {
            p.cooldown = 3;
            p.punch = 1;
            idle_reset();
            if (in.up && p.grenades != 0) throw_grenade(p, 1350, 2500);
        }
    }

    // The martian's claws and its grenade.
    void claw() {
        // A martian never ducks. Its claws strike on each frame that firing stays set, with or
        // without the button; here only a grenade throw clears it, after that frame's strike.
        p.idle = 0;
        p.crouch = 0;
        const bool free_hands = p.in_water == 0 && p.weapon == WEAPON_HAND && p.hit == 0 && p.shot == 0;
        if (in.fire && p.firing == 0 && free_hands) {
            p.firing = 1;
            idle_reset();
            p.cooldown = 10;
        }
        if (p.firing != 0) strike_with_claws();
        if (in.fire && free_hands && p.punch == 0) {
            idle_reset();
            if (in.up && p.grenades != 0) {
                p.punch = 1;
                p.firing = 0;
                throw_grenade(p, 1350, 2500);
            }
        }
    }

private:
    void idle_reset() { p.frame_count = 0; }

    // Walkers' bullets tell their owner only in deathmatch.
    int bullet_tag() const { return game_mode == GAME_MODE_DEATHMATCH ? tag_of(index) : 0; }

    // anim_tick is only wrapped here, not advanced: walking keeps it within 0 to 3, running within
    // 0 to 1.
    void walk(int vx, int facing) {
        p.vx = vx;
        if (p.anim_tick > 3) p.anim_tick = 0;
        p.facing = facing;
        idle_reset();
        p.sound_latch = 0;
    }

    void run(int vx, int facing) {
        p.vx = vx;
        p.facing = facing;
        if (p.anim_tick > 1) p.anim_tick = 0;
        idle_reset();
        p.sound_latch = 0;
    }

    // Cycles hand, X-gun, rockets, hand, leaving out rockets when ammo[2] is 0. A held button
    // switches again only every sixth frame.
    void switch_weapon() {
        if (!in.weapon_switch || p.has_xgun == 0 || p.cooldown != 0) return;
        p.cooldown = 6;
        idle_reset();
        play_sfx(SFX_CLICK, 850);
        switch (p.weapon) {
            case WEAPON_HAND: p.weapon = WEAPON_XGUN; break;
            case WEAPON_XGUN: p.weapon = p.ammo[2] != 0 ? WEAPON_ROCKETS : WEAPON_HAND; break;
            case WEAPON_ROCKETS: p.weapon = WEAPON_HAND; break;
            default: break;
        }
    }

    // Only a cadet is small enough to crouch.
    void duck() {
        // Crouch is decided afresh each frame, so releasing down ends it. As crouching sets vy to
        // 2 but requires 0, it continues only if vy is back at 0 by the next frame.
        p.crouch = 0;
        if (in.down && p.tank == 0 && p.car == 0 && p.in_water == 0 && p.airborne == 0 && p.vy == 0 &&
            p.weapon == WEAPON_HAND && p.type == NPC_CADET)
            p.crouch = 1;
        if (p.crouch != 0) {
            idle_reset();
            p.vy = 2;
        }
    }

    bool is_clawed(int j) const {
        const NPC& t = npc[j];
        // A free record is no one, whatever it last held.
        if (j == index || t.active == 0 || t.dying != 0 || t.dead != 0) return false;
        if (t.type == NPC_BULLET || t.type == NPC_ENEMY_BULLET || t.type == NPC_GRENADE) return false;
        const bool beside = is_npc_near_left(index, j, 1) || is_npc_near_right(index, j, 1);
        return beside && is_npc_near_above(index, j, 1) && is_npc_near_below(index, j, 1);
    }

    void strike_with_claws() {
        for (int j = 0; j < NPC_COUNT && p.stomped == 0; ++j) {
            if (!is_clawed(j)) continue;
            NPC& t = npc[j];
            play_sfx(SFX_BITE, 1000);
            // Co-operative partners are spared the wound.
            const bool partner = game_mode == GAME_MODE_COOPERATIVE && (j == 0 || j == 1);
            // A spared partner is still pushed away and given the hit reaction.
            if (!partner) t.health -= CLAW_DAMAGE;
            push_away(t, p);
            t.frame_count = 0;
            t.hit = CLAW_REACTION;
        }
    }

    int index;
    NPC& p;
    const PlayerInput& in;
};

// The rockets' count is ammo[2], so refilling it keeps them in the weapon cycle. has_xgun is left
// alone, so a player without the X-gun still can't switch.
void give_cheat_ammunition(NPC& p) {
    p.tank_shells = CHEAT_AMMO;
    p.ammo[1] = CHEAT_AMMO;
    p.ammo[2] = CHEAT_AMMO;
    p.grenades = CHEAT_AMMO;
}

}  // namespace

PlayerInput read_player_pad_input(int p) {
    // An unknown control type falls back to row 0, which keeps the table index in range.
    const int type = control_type >= 0 && control_type < CONTROL_TYPES ? control_type : 0;
    const PadMapping& m = CONTROL_TABLE[type][p == 1 ? 1 : 0];
    PlayerInput in{};
    in.up = is_held(m.up);
    in.down = is_held(m.down);
    in.left = is_held(m.left);
    in.right = is_held(m.right);
    in.jump = is_held(m.jump);
    in.weapon_switch = is_held(m.weapon_switch);
    in.fire = is_held(m.fire);
    in.run = in.up;
    return in;
}

void update_player_controls_multiplayer(int p) {
    if (p != 0 && p != 1) return;
    NPC& n = npc[p];
    // The range test relies on the walker types being numbered between hero and martian. For a
    // busy walker, neither the drift nor the cooldown advances here.
    if (is_busy(n) || n.type < NPC_HERO || n.type > NPC_MARTIAN) return;
    const PlayerInput in = read_player_pad_input(p);
    if (n.type == NPC_HERO) {
        // Unlike a walker's bullets, a hero's carry the player's tag in every game mode.
        const HeroRules two_player{false, tag_of(p), &n.frame_count};
        update_hero_controls(n, in, two_player);
        return;
    }
    WalkerSteps steps(p, n, in);
    if (n.type == NPC_MARTIAN) {
        steps.move(true);
        steps.claw();
    } else {
        // The jump sees the crouch left from the previous frame, because duck() runs later in
        // act(). A jump started here sets airborne, which then rules out crouching.
        steps.move(false);
        steps.act();
    }
}

void apply_cheats_multiplayer() {
    switch (cheat_mode) {
        case CHEAT_GOD_MODE:
            npc[1].health = CHEAT_HEALTH;
            npc[0].health = CHEAT_HEALTH;
            break;
        case CHEAT_INFINITE_AMMO:
            give_cheat_ammunition(npc[0]);
            give_cheat_ammunition(npc[1]);
            break;
        default: break;  // clipping acts in the world update
    }
}
