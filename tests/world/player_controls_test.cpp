/*
 * Runs the one-player controls a frame at a time and checks what they do to record 0. Keys, pad,
 * flipped pad or demo are read into one set of actions, which update_player_controls turns into
 * speeds, aims, weapon changes and shots placed from record 1 up. The input state and bindings are
 * globals, so tests that loop over cases call SetUp again for a new world. No world update runs
 * between frames: tests land the player and clear cooldowns or draw timers themselves where these
 * would get in the way.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/world/game_state.h"
#include "game/world/player_controls.h"
#include "game/world/settings.h"
#include "game/world/ui_hooks.h"
#include "game/world/world_data.h"
#include "world_fixture.h"

namespace {

// The order is shared with key_bindings and demo_input, which are indexed by these values. FIRE to
// RUN must also stay together in the order of button_bindings, because press_action_buttons
// reaches them by adding 0 to 3 to FIRE.
enum Input { UP, DOWN, LEFT, RIGHT, FIRE, JUMP, SWITCH, RUN, INPUTS };

using Frame = std::vector<Input>;

// The demo hook of these tests plays back a list of frames.
std::vector<Frame> demo_frames;
// Index of the frame to be played next. It has to go back to 0 whenever demo_frames is replaced by
// a new script.
size_t demo_next = 0;
// The word written for a held input. Tests vary it to show that any value other than zero counts
// as held.
int demo_value = 1;

// Plays one frame per call and returns 1, or returns 0 and writes nothing once the list is used
// up. Released inputs are not written either, so demo_input has to be clear before the call.
int read_test_demo_frame() {
    if (demo_next >= demo_frames.size()) return 0;
    for (Input in : demo_frames[demo_next]) demo_input[in] = demo_value;
    ++demo_next;
    return 1;
}

class PlayerControls : public SmallWorld {
protected:
    void SetUp() override {
        SmallWorld::SetUp();
        saved_hooks = ui_hooks;
        ui_hooks.read_demo_frame = read_test_demo_frame;
        demo_frames.clear();
        demo_next = 0;
        demo_value = 1;
        player();
    }
    void TearDown() override {
        ui_hooks = saved_hooks;
        SmallWorld::TearDown();
    }

    // A hero standing on the ground, ready for anything.
    static NPC& player() {
        NPC& p = place(0, NPC_HERO, 2000, 1000);
        p.health = 47;
        // With no cooldown left, a shot or a weapon switch can happen on the very first frame.
        p.cooldown = 0;
        return p;
    }

    UiHooks saved_hooks{};
};

// ---- every source of input gives the same actions ----

// Presses the inputs of one frame by one source of input.
using Source = void (*)(const Frame&);

bool has(const Frame& f, Input in) {
    for (Input x : f)
        if (x == in) return true;
    return false;
}

void keyboard(const Frame& f) {
    joystick_input = 0;
    // Writes all the bound keys, released ones included, so nothing stays down from the frame
    // before.
    for (int in = 0; in < INPUTS; ++in) key[key_bindings[in]] = has(f, static_cast<Input>(in)) ? 1 : 0;
}

void keyboard_remapped(const Frame& f) {
    // Listed in the order of Input: W, S, A and D are the directions, then J fires, K jumps, L
    // switches and Space runs.
    const int keys[INPUTS] = {KEY_W, KEY_S, KEY_A, KEY_D, KEY_J, KEY_K, KEY_L, KEY_SPACE};
    for (int in = 0; in < INPUTS; ++in) key_bindings[in] = keys[in];
    keyboard(f);
}

// The actions' buttons by the button bindings (fire, jump, switch, run).
void press_action_buttons(const Frame& f) {
    // Walks the four bindings and the four actions side by side: a = 2, for example, sets the
    // button in button_bindings[2] to whether the frame holds SWITCH.
    for (int a = 0; a < 4; ++a) set_button(button_bindings[a], has(f, static_cast<Input>(FIRE + a)));
}

void gamepad(const Frame& f) {
    joystick_input = 1;
    set_stick(PAD_UP, has(f, UP));
    set_stick(PAD_DOWN, has(f, DOWN));
    set_stick(PAD_LEFT, has(f, LEFT));
    set_stick(PAD_RIGHT, has(f, RIGHT));
    press_action_buttons(f);
}

void gamepad_remapped(const Frame& f) {
    // Fire goes to B, jump to A, switch to X and run to Y.
    const int bindings[4] = {PAD_BUTTON_B, PAD_BUTTON_A, PAD_BUTTON_X, PAD_BUTTON_Y};
    for (int a = 0; a < 4; ++a) button_bindings[a] = bindings[a];
    gamepad(f);
}

// Flipped: the face buttons are the directions (X up, Y down, B left, A
// right) and each action is the stick direction standing for its button.
void flipped(const Frame& f, int mode) {
    // The mode is the value of joystick_input, because the flipped layout has to work both in
    // gamepad play (1) and in keyboard play (0).
    joystick_input = mode;
    flipped_controls = 1;
    // Each face button is bound to an action and also stands for a direction. Pressing X for up
    // must therefore not be taken for the weapon switch, which is bound to the same button.
    const int bindings[4] = {PAD_BUTTON_Y, PAD_BUTTON_B, PAD_BUTTON_X, PAD_BUTTON_A};
    for (int a = 0; a < 4; ++a) button_bindings[a] = bindings[a];
    set_button(PAD_BUTTON_X, has(f, UP));
    set_button(PAD_BUTTON_Y, has(f, DOWN));
    set_button(PAD_BUTTON_B, has(f, LEFT));
    set_button(PAD_BUTTON_A, has(f, RIGHT));
    // Fire is bound to Y, and Y stands for down, so the stick pushed down has to fire. The three
    // lines below follow the same path for B, X and A.
    set_stick(PAD_DOWN, has(f, FIRE));   // Y
    set_stick(PAD_LEFT, has(f, JUMP));   // B
    set_stick(PAD_UP, has(f, SWITCH));   // X
    set_stick(PAD_RIGHT, has(f, RUN));   // A
    // Releases the whole keyboard, so that in keyboard play the actions can come from the pad
    // alone.
    for (int k = 0; k < KEY_MAX; ++k) key[k] = 0;
}
void gamepad_flipped(const Frame& f) { flipped(f, 1); }
void keyboard_flipped(const Frame& f) { flipped(f, 0); }

// A demo overrides whatever the keys and the pad hold.
void demo(const Frame& f) {
    demo_state = 1;
    // Adds one frame per call, and the update that follows plays it, so the list and demo_next
    // stay in step.
    demo_frames.push_back(f);
    // Odd frames are written with -3 and even ones with 77, so a reader that tested for 1 or for
    // positive values would fail within two frames.
    demo_value = static_cast<int>(demo_frames.size()) % 2 ? -3 : 77;
    joystick_input = 1;
    // Left, a face button and the right arrow key stay held all the time. If any of them got
    // through, the snapshots would differ from those of the keyboard.
    set_stick(PAD_LEFT, true);
    set_button(PAD_BUTTON_A, true);
    key[KEY_RIGHT] = 1;
}

struct Snapshot {
    int x, vx, vy, facing, airborne, weapon, weapon_draw, weapon_stow, cooldown, firing, punch, crouch;
    int aim_up, aim_diag, aim_down, anim_frame, anim_tick, ammo1, ammo2, grenades, use_action, action_request;
    int cycles, spawned;
    // Comparing raw bytes works because every member is an int, so the struct has no padding. A
    // member of another type could add padding bytes with arbitrary contents and make equal
    // snapshots differ.
    bool operator==(const Snapshot& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

Snapshot snapshot() {
    const NPC& p = npc[0];
    int spawned = 0;
    for (int i = 1; i < NPC_COUNT; ++i) spawned += npc[i].active != 0;
    // The values are matched to the members by position alone. All of them are ints, so the
    // compiler would not notice two that were swapped.
    return {p.x, p.vx, p.vy, p.facing, p.airborne, p.weapon, p.weapon_draw, p.weapon_stow, p.cooldown, p.firing,
            p.punch, p.crouch, p.aim_up, p.aim_diag, p.aim_down, p.anim_frame, p.anim_tick, p.ammo[1], p.ammo[2],
            p.grenades, p.use_action, p.action_request, cycles, spawned};
}

std::string describe(const Snapshot& s) {
    // Prints a part of the snapshot. If both lines of a failure look alike, the difference is in a
    // field left out here, such as an aim or the ammunition.
    return "x " + std::to_string(s.x) + " vx " + std::to_string(s.vx) + " vy " + std::to_string(s.vy) + " facing " +
           std::to_string(s.facing) + " weapon " + std::to_string(s.weapon) + " cooldown " +
           std::to_string(s.cooldown) + " crouch " + std::to_string(s.crouch) + " spawned " +
           std::to_string(s.spawned) + " anim " + std::to_string(s.anim_frame) + "/" + std::to_string(s.anim_tick);
}

TEST_F(PlayerControls, EverySourceOfInputGivesTheSameActions) {
    // A little of everything: walk, run, turn, jump, draw and fire the
    // X-gun aimed three ways, switch to rockets and fire, stow, duck.
    std::vector<Frame> script;
    for (int f = 0; f < 6; ++f) script.push_back({RIGHT});
    for (int f = 0; f < 3; ++f) script.push_back({RIGHT, RUN});
    script.push_back({LEFT, RUN});
    script.push_back({JUMP, LEFT});
    // A frame with nothing held, which also checks that every source lets go of its inputs.
    script.push_back({});
    script.push_back({SWITCH});
    // The switch set a cooldown of 6, so the sixth of these frames fires the first clip. That shot
    // sets 4, which puts the next one in the run below.
    for (int f = 0; f < 8; ++f) script.push_back({FIRE});
    // The second clip leaves diagonally on the second of these frames.
    for (int f = 0; f < 5; ++f) script.push_back({UP, FIRE, LEFT});
    // The first frame fires the third and last clip. The fifth finds the gun empty and sets the
    // cooldown of 5 for a click.
    for (int f = 0; f < 5; ++f) script.push_back({DOWN, FIRE});
    // The click's cooldown runs out on the fifth frame, which takes up the rockets. Two frames
    // remain, too few for the new cooldown of 6 to allow another switch.
    for (int f = 0; f < 7; ++f) script.push_back({SWITCH});
    // The rocket goes on the fourth frame and sets 12, so the run ends before fire could act
    // again.
    for (int f = 0; f < 14; ++f) script.push_back({FIRE, RIGHT});
    // The second frame is the first one free of the rocket's cooldown. With no rockets left it
    // puts the weapon away, and the other five are too few to draw again.
    for (int f = 0; f < 7; ++f) script.push_back({SWITCH});
    for (int f = 0; f < 4; ++f) script.push_back({DOWN, LEFT});

    struct Named {
        const char* name;
        Source press;
    };
    const Named sources[] = {{"keyboard", keyboard},
                             {"keyboard, other keys", keyboard_remapped},
                             {"gamepad", gamepad},
                             {"gamepad, other buttons", gamepad_remapped},
                             {"gamepad, flipped", gamepad_flipped},
                             {"keyboard play, flipped", keyboard_flipped},
                             {"demo", demo}};
    std::vector<Snapshot> reference;
    for (const Named& s : sources) {
        // Gives each source the same starting world, since the previous one has moved the player,
        // used up the ammunition and left shots behind.
        SetUp();
        NPC& p = player();
        p.has_xgun = 1;
        p.ammo[1] = 3;
        p.ammo[2] = 1;
        std::vector<Snapshot> seen;
        for (const Frame& f : script) {
            s.press(f);
            // This has to come before the update. Otherwise the player would stay in the air after
            // the jump and the rest of the script would test something else.
            p.airborne = 0;  // the world update lands it every frame
            p.vy = 0;
            p.weapon_draw = p.weapon_stow = 0;  // and the renderer plays the draw out
            update_player_controls(0);
            seen.push_back(snapshot());
        }
        // The keyboard comes first in the list, so its run becomes the standard that the other
        // sources are held to.
        if (reference.empty()) {
            reference = seen;
            continue;
        }
        for (size_t f = 0; f < seen.size(); ++f)
            ASSERT_TRUE(seen[f] == reference[f]) << s.name << ", frame " << f << ": " << describe(seen[f])
                                                 << "\n  keyboard: " << describe(reference[f]);
    }
    // The script did what it says.
    const Snapshot& last = reference.back();
    EXPECT_EQ(last.crouch, 1);
    EXPECT_EQ(last.facing, FACING_LEFT);
    EXPECT_EQ(last.weapon, 0);
    EXPECT_EQ(last.ammo1, 0) << "three clips fired";
    EXPECT_EQ(last.ammo2, 0) << "one rocket fired";
    // Three bullets and one rocket.
    EXPECT_EQ(last.spawned, 4);
    EXPECT_EQ(reference[8].x - reference[5].x, 0) << "the controls only set speeds";
    // Frames 0 to 5 walk right, 6 to 8 run right and 9 runs left, so index 8 is the last frame at
    // full speed to the right and index 9 is the turn.
    EXPECT_EQ(reference[8].vx, 9);
    EXPECT_EQ(reference[9].vx, -10);
}

TEST_F(PlayerControls, BindingsOutsideTheirRangesReadAsReleased) {
    // Far above the range of key numbers, while the -7 on the next line is below it, so both ends
    // are covered.
    for (int& k : key_bindings) k = 5000;
    key_bindings[3] = -7;
    for (int& b : button_bindings) b = 9;  // volume up: not a face button
    joystick_input = 0;
    // Everything is held down, so a binding that was read without a range check would be likely to
    // show up as a pressed input.
    for (int k = 0; k < KEY_MAX; ++k) key[k] = 1;
    for (int b = 0; b < PAD_BUTTON_COUNT; ++b) set_button(b, true);
    const PlayerInput keys = read_player_input();
    EXPECT_FALSE(keys.up || keys.down || keys.left || keys.right || keys.fire || keys.jump || keys.weapon_switch || keys.run);
    joystick_input = 1;
    const PlayerInput pad = read_player_input();
    EXPECT_FALSE(pad.fire || pad.jump || pad.weapon_switch || pad.run);
    // Flipped, an action whose binding stands for no direction keeps its own reading.
    flipped_controls = 1;
    // Fire is now bound to B, whose flipped direction is left, so the stick held left fires. Jump
    // keeps the binding 9, which stands for no direction, and stays released.
    button_bindings[0] = PAD_BUTTON_B;
    set_stick(PAD_LEFT, true);
    const PlayerInput flip = read_player_input();
    EXPECT_TRUE(flip.fire);
    EXPECT_FALSE(flip.jump);
}

TEST_F(PlayerControls, ADemoReplacesKeysAndPadAndAnyWordCounts) {
    joystick_input = 0;
    key[KEY_LEFT] = 1;
    key[KEY_Z] = 1;
    demo_state = 1;
    demo_frames = {{RIGHT, RUN}};
    demo_value = -1;
    const PlayerInput in = read_player_input();
    EXPECT_TRUE(in.right);
    EXPECT_TRUE(in.run);
    EXPECT_FALSE(in.left);
    EXPECT_FALSE(in.jump);
    // An exhausted demo gives nothing at all.
    const PlayerInput none = read_player_input();
    // The hook returns 0 on this second read. The inputs of the last frame are not carried over,
    // and the keys held since the start still do not count.
    EXPECT_FALSE(none.right || none.run || none.left || none.jump);
}

// ---- single rules ----

void hold(std::initializer_list<Input> inputs) {
    joystick_input = 0;
    // Releases every bound key first, so the list is the complete state. It stays held until the
    // next call, and a test can run several updates on it.
    for (int in = 0; in < INPUTS; ++in) key[key_bindings[in]] = 0;
    for (Input in : inputs) key[key_bindings[in]] = 1;
}

TEST_F(PlayerControls, AHeldJumpJumpsOnceAndSwimsOrLeavesVehiclesOtherwise) {
    NPC& p = npc[0];
    hold({JUMP});
    update_player_controls(0);
    EXPECT_EQ(p.vy, -20);
    EXPECT_EQ(p.airborne, 1);
    // The player stays airborne and starts to fall. If the held button jumped again, vy would go
    // back to -20.
    p.vy = 4;  // still in the air
    update_player_controls(0);
    EXPECT_EQ(p.vy, 4) << "no second jump in the air";

    player().in_water = 1;
    update_player_controls(0);
    // In water a jump is a stroke of -6 that does not need the ground, and up adds another 8,
    // which makes -14.
    EXPECT_EQ(npc[0].vy, -6);
    hold({JUMP, UP});
    update_player_controls(0);
    EXPECT_EQ(npc[0].vy, -14);

    hold({JUMP});
    // Pointers to members let one loop test the three vehicles. Getting out moves the vehicle's
    // word from 2 to 10 and throws the player up at -10, half the speed of a jump from the ground.
    for (int32_t NPC::*vehicle : {&NPC::tank, &NPC::roller, &NPC::car}) {
        NPC& q = player();
        q.*vehicle = 2;
        update_player_controls(0);
        EXPECT_EQ(q.*vehicle, 10);
        EXPECT_EQ(q.vy, -10);
    }
    NPC& h = player();
    h.heli = 1;
    h.vx = 7;
    update_player_controls(0);
    EXPECT_EQ(h.heli, 10) << "any jump starts getting out";
    EXPECT_EQ(h.vy, 6) << "and it sinks while leaving";
    EXPECT_EQ(h.vx, 0);

    NPC& held = player();
    // While struggle is above zero the player is held, and jump has no effect even on the ground.
    held.struggle = 3;
    update_player_controls(0);
    EXPECT_EQ(held.vy, 0) << "held, the jump does nothing";
}

TEST_F(PlayerControls, TheParachuteOpensAtTheTopOfAJump) {
    has_parachute = 1;
    NPC& p = npc[0];
    // Airborne with a vy of 0 is how the top of a jump looks to the controls. Jump with up then
    // opens the parachute and jump with down closes it again.
    p.airborne = 1;
    hold({JUMP, UP});
    update_player_controls(0);
    EXPECT_EQ(p.parachute, 1);
    hold({JUMP, DOWN});
    update_player_controls(0);
    EXPECT_EQ(p.parachute, 0);
    has_parachute = 0;
    hold({JUMP, UP});
    update_player_controls(0);
    EXPECT_EQ(p.parachute, 0);
}

TEST_F(PlayerControls, HeldPlayersCountEachChangeOfDirection) {
    NPC& p = npc[0];
    p.struggle = 1;
    p.facing = FACING_RIGHT;
    // Starting from 1 and facing right, the count goes to 2 on the first left, 3 on the first
    // right, 4 on the next left and 5 on the last right. The repeated directions add nothing, so
    // holding one way does not help.
    for (Input in : {LEFT, LEFT, RIGHT, RIGHT, LEFT, RIGHT}) {
        hold({in});
        update_player_controls(0);
    }
    EXPECT_EQ(p.struggle, 5) << "four changes, both ways held do not count";
    hold({LEFT, RIGHT});
    update_player_controls(0);
    EXPECT_EQ(p.struggle, 5);
}

TEST_F(PlayerControls, DownDucksOnlyWithEmptyHandsAndAimsTheXGun) {
    NPC& p = npc[0];
    hold({DOWN});
    update_player_controls(0);
    EXPECT_EQ(p.crouch, 1);
    EXPECT_EQ(p.vy, 2);

    for (int weapon : {1, 2}) {
        NPC& q = player();
        q.weapon = weapon;
        // Down is still held from above. Aiming the X-gun stops the walk at once, while with
        // rockets down does nothing and the speed just drops by one, from 3 to 2.
        q.vx = 3;
        update_player_controls(0);
        EXPECT_EQ(q.crouch, 0) << weapon;
        EXPECT_EQ(q.aim_down, weapon == 1 ? 1 : 0) << weapon;
        EXPECT_EQ(q.vx, weapon == 1 ? 0 : 2) << weapon << ": aiming stops a walk on the ground";
    }
    NPC& q = player();
    q.weapon = WEAPON_XGUN;
    // With the X-gun, up and right set both the upward and the diagonal aim, and right no longer
    // walks.
    hold({UP, RIGHT});
    update_player_controls(0);
    EXPECT_EQ(q.aim_up, 1);
    EXPECT_EQ(q.aim_diag, 1);
    EXPECT_EQ(q.vx, 0);
    hold({});
    update_player_controls(0);
    EXPECT_EQ(q.aim_up + q.aim_diag + q.aim_down, 0) << "aims hold for the frame only";
}

TEST_F(PlayerControls, WeaponsSwitchInTurnAndOnlyWithTheXGun) {
    NPC& p = npc[0];
    hold({SWITCH});
    update_player_controls(0);
    EXPECT_EQ(p.weapon, 0) << "no X-gun";
    EXPECT_EQ(p.cooldown, 0);

    struct Step {
        int rockets;
        int weapon_after;
    };
    // Each step gives the number of rockets and the weapon expected after one press. With a rocket
    // the turn is hand, X-gun, rockets, hand; without one it goes from the X-gun straight back to
    // the hand.
    const Step with_rockets[] = {{1, 1}, {1, 2}, {1, 0}};
    const Step without[] = {{0, 1}, {0, 0}};
    for (const auto& steps : {std::vector<Step>(std::begin(with_rockets), std::end(with_rockets)),
                              std::vector<Step>(std::begin(without), std::end(without))}) {
        NPC& q = player();
        q.has_xgun = 1;
        for (const Step& s : steps) {
            q.ammo[2] = s.rockets;
            // Lets the next press count at once instead of after six frames. The draw and stow
            // timers are cleared for the same reason, as nothing here plays them out.
            q.cooldown = 0;
            q.weapon_draw = q.weapon_stow = 0;
            update_player_controls(0);
            EXPECT_EQ(q.weapon, s.weapon_after);
            EXPECT_EQ(q.cooldown, 6);
        }
    }
    // Crouched, the same button puts the X-gun down instead.
    NPC& c = player();
    c.has_xgun = 1;
    c.crouch = 1;
    hold({SWITCH, DOWN});
    update_player_controls(0);
    EXPECT_EQ(c.use_action, 1);
    EXPECT_EQ(c.cooldown, 12);
    EXPECT_EQ(c.weapon, 0);

    // A weapon word no game writes is left as it is.
    NPC& odd = player();
    odd.has_xgun = 1;
    odd.weapon = 7;
    hold({SWITCH});
    update_player_controls(0);
    EXPECT_EQ(odd.weapon, 7);
}

TEST_F(PlayerControls, WeaponsFireAtTheirPaceAndClickWhenEmpty) {
    struct Case {
        const char* name;
        int weapon, vehicle;  // vehicle: 0 none, 1 tank, 2 helicopter
        int ammo;
        // Sets the number of shots in 13 frames: a gun that fires every 4 does so on frames 0, 4,
        // 8 and 12, every 6 gives 0, 6 and 12, and every 12 gives 0 and 12.
        int every;    // frames between shots or clicks while fire is held
        int spawned;  // over 13 frames
    };
    const Case cases[] = {
        {"X-gun", 1, 0, 99, 4, 4},     {"empty X-gun", 1, 0, 0, 5, 0}, {"rockets", 2, 0, 99, 12, 2},
        {"no rockets", 2, 0, 0, 5, 0}, {"tank gun", 0, 1, 99, 6, 3},   {"empty tank gun", 0, 1, 0, 6, 0},
        {"helicopter gun", 0, 2, 99, 6, 3}, {"empty helicopter gun", 0, 2, 0, 6, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = npc[0];
        p.weapon = c.weapon;
        // Fills every store with the same count. The weapon or the vehicle decides which one is
        // used.
        p.ammo[1] = p.ammo[2] = p.tank_shells = p.heli_ammo = c.ammo;
        if (c.vehicle == 1) p.tank = 1;
        if (c.vehicle == 2) p.heli = 1;
        hold({FIRE});
        std::vector<int> fired_at;
        for (int f = 0; f < 13; ++f) {
            const int before = p.cooldown;
            update_player_controls(0);
            // The cooldown falls while nothing happens, so a rise marks a shot or a click. This
            // also catches the clicks of an empty gun, which place no record.
            if (p.cooldown > before) fired_at.push_back(f);
        }
        ASSERT_GE(fired_at.size(), 2u) << c.name;
        EXPECT_EQ(fired_at[0], 0) << c.name;
        EXPECT_EQ(fired_at[1] - fired_at[0], c.every) << c.name;
        // The tank gun fires rockets like the launcher, and the helicopter gun fires bullets like
        // the X-gun.
        const int type = c.weapon == WEAPON_ROCKETS || c.vehicle == 1 ? NPC_ROCKET : NPC_BULLET;
        EXPECT_EQ(count_active(type, 1), c.spawned) << c.name;
    }
}

TEST_F(PlayerControls, ShotsLeaveFromWhereTheyAreAimed) {
    // dx and dy are measured from the player at 2000, 1000, and the rest is the shot's own speed
    // and size. A recoil of 0 means that the player's speed is not checked. The rocket fired with
    // up held still flies level, as up aims only the X-gun.
    struct Case {
        int weapon, vehicle;  // as above
        int facing;
        std::vector<Input> inputs;
        int type, dx, dy, vx, vy, height, width;
        int recoil;  // the player's vx after the shot
    };
    const Case cases[] = {
        {1, 0, FACING_RIGHT, {FIRE, DOWN}, NPC_BULLET, 19, 6, 30, 15, 8, 14, 0},
        {1, 0, FACING_RIGHT, {FIRE, UP, RIGHT}, NPC_BULLET, 16, 4, 30, -28, 8, 14, 0},
        {1, 0, FACING_RIGHT, {FIRE, UP}, NPC_BULLET, 18, -15, 0, -30, 8, 14, 0},
        {1, 0, FACING_RIGHT, {FIRE}, NPC_BULLET, 16, 2, 30, 0, 8, 14, 0},
        {1, 0, FACING_LEFT, {FIRE, DOWN}, NPC_BULLET, -19, 10, -30, 15, 8, 14, 0},
        {1, 0, FACING_LEFT, {FIRE, UP, LEFT}, NPC_BULLET, -16, -6, -30, -28, 8, 14, 0},
        {1, 0, FACING_LEFT, {FIRE, UP}, NPC_BULLET, -4, -20, 0, -30, 8, 14, 0},
        {1, 0, FACING_LEFT, {FIRE}, NPC_BULLET, -17, 2, -30, 0, 8, 14, 0},
        {2, 0, FACING_RIGHT, {FIRE, UP}, NPC_ROCKET, 24, 2, 24, 0, 8, 14, -5},
        {2, 0, FACING_LEFT, {FIRE}, NPC_ROCKET, -24, 2, -24, 0, 8, 14, 5},
        {0, 1, FACING_RIGHT, {FIRE}, NPC_ROCKET, 24, 2, 24, 0, 8, 14, -5},
        {0, 2, FACING_RIGHT, {FIRE}, NPC_BULLET, 25, 10, 32, 0, 8, 14, -5},
        {0, 2, FACING_LEFT, {FIRE}, NPC_BULLET, -25, 10, -32, 0, 8, 14, 5},
        {0, 0, FACING_RIGHT, {FIRE, UP}, NPC_GRENADE, 18, -2, 17, -12, 5, 5, 0},
        {0, 0, FACING_LEFT, {FIRE, UP}, NPC_GRENADE, -18, -2, -17, -12, 5, 5, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = npc[0];
        p.weapon = c.weapon;
        p.facing = c.facing;
        p.ammo[1] = p.ammo[2] = p.tank_shells = p.heli_ammo = p.grenades = 1;
        if (c.vehicle == 1) p.tank = 1;
        if (c.vehicle == 2) p.heli = 1;
        joystick_input = 0;
        for (Input in : c.inputs) key[key_bindings[in]] = 1;
        update_player_controls(0);
        // Record 0 is the player, so a shot takes the first free record, 1. Record 2 must then
        // stay free, or the weapon would have fired twice.
        const NPC& s = npc[1];
        const ::testing::Message what = ::testing::Message() << "type " << c.type << " facing " << c.facing << " dx " << c.dx;
        ASSERT_EQ(s.active, ACTIVE_PARTICLE) << what;
        EXPECT_EQ(s.type, c.type) << what;
        EXPECT_EQ(s.x - 2000, c.dx) << what;
        EXPECT_EQ(s.y - 1000, c.dy) << what;
        EXPECT_EQ(s.vx, c.vx) << what;
        EXPECT_EQ(s.vy, c.vy) << what;
        EXPECT_EQ(s.height, c.height) << what;
        EXPECT_EQ(s.width, c.width) << what;
        // In one-player play a bullet carries no owner's tag in its health, unlike the hero's
        // bullets with two players.
        EXPECT_EQ(s.health, 0) << what;
        if (c.recoil != 0) {
            EXPECT_EQ(p.vx, c.recoil) << what;
        }
        EXPECT_EQ(npc[2].active, 0) << what << ": one shot";
    }
}

TEST_F(PlayerControls, ACadetHasNoFistsNoChargesAndNoRunningStartInTheCar) {
    NPC& p = npc[0];
    p.type = NPC_CADET;
    p.grenades = 3;
    p.ammo[0] = 2;
    hold({FIRE, UP});
    update_player_controls(0);
    EXPECT_EQ(p.punch, 0);
    EXPECT_EQ(p.grenades, 3);
    p.crouch = 1;
    hold({FIRE, DOWN});
    update_player_controls(0);
    EXPECT_EQ(p.plant_action, 0);
    EXPECT_EQ(p.action_request, 0);
    p.crouch = 0;
    // In a car already at 20, right and run leave the cadet's speed as it is. The hero's car below
    // goes from 20 to 21 on the same input.
    p.car = 1;
    p.vx = 20;
    hold({RIGHT, RUN});
    update_player_controls(0);
    EXPECT_EQ(p.vx, 20);

    // The hero does all of that.
    NPC& h = player();
    h.grenades = 3;
    hold({FIRE, UP});
    update_player_controls(0);
    EXPECT_EQ(h.punch, 1);
    EXPECT_EQ(h.grenades, 2);
    EXPECT_EQ(h.cooldown, 3);
    // Crouched with charges, down and fire start the planting and raise a request. The next frame
    // without input takes the request back.
    NPC& c = player();
    c.crouch = 1;
    c.ammo[0] = 2;
    hold({FIRE, DOWN});
    update_player_controls(0);
    EXPECT_EQ(c.plant_action, 1);
    EXPECT_EQ(c.action_request, 1);
    hold({});
    update_player_controls(0);
    EXPECT_EQ(c.action_request, 0) << "a request lasts one frame";
    NPC& car = player();
    car.car = 1;
    car.vx = 20;
    hold({RIGHT, RUN});
    update_player_controls(0);
    EXPECT_EQ(car.vx, 21) << "running speeds the car up";
}

TEST_F(PlayerControls, WalkingSpeedsAndTheWalkCycle) {
    // Running left is one faster than running right on land, -10 against 9, while in water the two
    // are equal at 5. Crouching limits the speed to 2 whether or not run is held.
    struct Case {
        std::vector<Input> inputs;
        int crouch, in_water;
        int vx, facing;
    };
    const Case cases[] = {
        {{RIGHT}, 0, 0, 4, FACING_RIGHT},      {{LEFT}, 0, 0, -4, FACING_LEFT},
        {{RIGHT, RUN}, 0, 0, 9, FACING_RIGHT}, {{LEFT, RUN}, 0, 0, -10, FACING_LEFT},
        {{RIGHT}, 0, 1, 3, FACING_RIGHT},      {{LEFT, RUN}, 0, 1, -5, FACING_LEFT},
        {{RIGHT, RUN}, 0, 1, 5, FACING_RIGHT}, {{RIGHT, RUN}, 1, 0, 2, FACING_RIGHT},
        {{LEFT}, 1, 0, -2, FACING_LEFT},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = npc[0];
        p.crouch = c.crouch;
        p.in_water = c.in_water;
        joystick_input = 0;
        for (Input in : c.inputs) key[key_bindings[in]] = 1;
        update_player_controls(0);
        EXPECT_EQ(p.vx, c.vx) << c.inputs.size() << " crouch " << c.crouch << " water " << c.in_water;
        EXPECT_EQ(p.facing, c.facing);
    }
    // The picture steps every second frame through 1 to 6, or 1 to 4 with rockets.
    for (int weapon : {0, 2}) {
        NPC& p = player();
        p.weapon = weapon;
        hold({RIGHT});
        std::vector<int> frames;
        for (int f = 0; f < 16; ++f) {
            update_player_controls(0);
            frames.push_back(p.anim_frame);
        }
        // The picture is 0 for three updates and then steps on every second one. After 6 it goes
        // back to 1 rather than 0, so the standing picture does not return during a walk. With
        // rockets the same happens after 4.
        const std::vector<int> hand = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1};
        const std::vector<int> rockets = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 1, 1, 2, 2, 3};
        EXPECT_EQ(frames, weapon == 0 ? hand : rockets) << weapon;
    }
}

TEST_F(PlayerControls, TheHelicopterHoversAndClimbs) {
    NPC& p = npc[0];
    p.heli = 1;
    p.vx = 5;
    p.vy = 9;
    hold({});
    update_player_controls(0);
    // The speeds are set anew each frame, not added to: the 9 from before is gone, and hovering
    // gives -4 with no drift. Up then gives -12 and down gives 6, whatever the last frame left.
    EXPECT_EQ(p.vy, -4);
    EXPECT_EQ(p.vx, 0);
    hold({UP});
    update_player_controls(0);
    EXPECT_EQ(p.vy, -12);
    hold({DOWN});
    update_player_controls(0);
    EXPECT_EQ(p.vy, 6);
}

TEST_F(PlayerControls, FireDropsCarriedFirewood) {
    NPC& p = npc[0];
    p.carry_state = CARRYING_FIREWOOD;
    hold({FIRE});
    update_player_controls(0);
    // The carry state goes on to 98 and not straight to 0, so code that tests it for zero will not
    // see empty hands yet.
    EXPECT_EQ(p.carry_state, 98);
}

TEST_F(PlayerControls, CheatsRefillPlayerOneEveryFrame) {
    NPC& p = npc[0];
    p.health = 3;
    cheat_mode = CHEAT_GOD_MODE;
    apply_cheats();
    EXPECT_EQ(p.health, 47);
    cheat_mode = CHEAT_INFINITE_AMMO;
    apply_cheats();
    EXPECT_EQ(p.has_scanner, 1);
    for (int v : {p.grenades, p.heli_ammo, p.tank_shells, p.ammo[0], p.ammo[1], p.ammo[2]}) EXPECT_EQ(v, 10);
    for (int mode : {CHEAT_CLIPPING, CHEAT_LEVEL_SKIP, CHEAT_NONE}) {
        // Fills the record again, so that an ammunition of 0 after the call shows that these modes
        // refill nothing.
        NPC& q = player();
        q.health = 3;
        cheat_mode = mode;
        apply_cheats();
        EXPECT_EQ(q.health, 3);
        EXPECT_EQ(q.ammo[1], 0);
    }
}

}  // namespace
