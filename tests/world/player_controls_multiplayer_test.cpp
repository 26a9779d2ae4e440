// Both players on one pad: which buttons belong to whom in each way of
// holding the handheld, what each kind of character can do with them, and
// the cheats of two-player play.

#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include "enemy_fixture.h"
#include "game/world/game_state.h"
#include "game/world/player_controls_multiplayer.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"
#include "world_fixture.h"

namespace {

// These values index ControlCase::sources, so their order must stay that of the columns in
// CONTROL_CASES. INPUTS comes last and so gives the number of inputs.
enum Input { UP, DOWN, LEFT, RIGHT, JUMP, SWITCH, FIRE, INPUTS };

// A source of input on the pad: a button by its number or a stick direction.
constexpr int SU = -1, SD = -2, SL = -3, SR = -4;
constexpr int B = PAD_BUTTON_B, X = PAD_BUTTON_X, Y = PAD_BUTTON_Y, A = PAD_BUTTON_A;
constexpr int R = PAD_BUTTON_R, L = PAD_BUTTON_L, SEL = PAD_BUTTON_SELECT, START = PAD_BUTTON_START;
constexpr int VD = PAD_BUTTON_VOLUME_DOWN, VU = PAD_BUTTON_VOLUME_UP;

// Changes one source and leaves the rest of the pad as it was, so several calls build up a chord.
// Stick directions are negative to keep them apart from button numbers, which go straight to
// set_button.
void press(int source, bool held) {
    switch (source) {
        case SU: set_stick(PAD_UP, held); break;
        case SD: set_stick(PAD_DOWN, held); break;
        case SL: set_stick(PAD_LEFT, held); break;
        case SR: set_stick(PAD_RIGHT, held); break;
        default: set_button(source, held); break;
    }
}

// Turns an Input index back into the field of the record read from the pad, so that a test can
// loop over the inputs. Run has no index of its own because it shares a button with up; FIRE is
// handled by the default branch.
bool held(const PlayerInput& in, int input) {
    switch (input) {
        case UP: return in.up;
        case DOWN: return in.down;
        case LEFT: return in.left;
        case RIGHT: return in.right;
        case JUMP: return in.jump;
        case SWITCH: return in.weapon_switch;
        default: return in.fire;
    }
}

// One player's buttons under one control type. The player counts from 0 here, while the failure
// messages print it from 1. In the row {0, 0, ...}, sources[JUMP] is VD, so volume down makes the
// first player jump.
struct ControlCase {
    int control_type;
    int player;
    int sources[INPUTS];  // up, down, left, right, jump, weapon switch, fire
};

// Each way of holding the handheld, for each player.
constexpr ControlCase CONTROL_CASES[] = {
    {0, 0, {SU, SD, SL, SR, VD, L, VU}},    {0, 1, {Y, X, A, B, START, R, SEL}},
    {1, 0, {SD, SU, SR, SL, VD, L, VU}},    {1, 1, {X, Y, B, A, SEL, R, START}},
    {2, 0, {X, Y, B, A, START, R, SEL}},    {2, 1, {SD, SU, SR, SL, VD, L, VU}},
    {3, 0, {SR, SL, SU, SD, VU, L, VD}},    {3, 1, {A, B, X, Y, START, R, SEL}},
    {4, 0, {SU, SD, SL, SR, R, START, SEL}}, {4, 1, {X, Y, B, A, VU, L, VD}},
    {5, 0, {SU, SD, SL, SR, VD, L, VU}},    {5, 1, {X, Y, B, A, SEL, R, START}},
};

// Records 0 and 1 hold the two players, so the tests look for shots and grenades from record 2
// upwards. The tests set up a record, run single frames of one player's controls and read the
// result from the same record.
class TwoPlayerControls : public SmallWorld {
protected:
    void SetUp() override {
        SmallWorld::SetUp();
        game_mode = GAME_MODE_DEATHMATCH;
        // The tests that name buttons directly rely on type 0. Player 1 then has the stick, volume
        // down to jump, L to switch and volume up to fire; player 2 has Y, X, A and B as up, down,
        // left and right, Start to jump, R to switch and Select to fire.
        control_type = 0;
        joystick_input = 1;
        player(0, NPC_HERO, 2000);
        player(1, NPC_HERO, 3000);
    }

    // A player standing on the ground, ready for anything.
    static NPC& player(int i, int type, int x) {
        NPC& p = place(i, type, x, 1000);
        p.health = 80;
        // A count other than zero, so that a test can see the controls reset this timer to 0.
        p.frame_count = 30;
        return p;
    }

    // The list is the whole state of the pad for this frame, because everything is released first.
    // One player's controls run and no world update follows, so speeds, cooldowns and the airborne
    // flag carry over to the next call unless a test resets them.
    static void frame(int p, std::initializer_list<int> sources) {
        release_all_input();
        for (int s : sources) press(s, true);
        update_player_controls_multiplayer(p);
    }

    // Returns the lowest matching record, or null if there is none, which is why callers assert
    // before they read it. A test that fires more than once has to clear the records from 2 up in
    // between, or it would find the earlier shot again.
    static const NPC* first_spawned(int type) {
        for (int i = 2; i < NPC_COUNT; ++i)
            if (npc[i].active != 0 && npc[i].type == type) return &npc[i];
        return nullptr;
    }
};

// ---- the pad, shared ----

TEST_F(TwoPlayerControls, EachWayOfHoldingThePadGivesEachPlayerItsOwnButtons) {
    for (const ControlCase& c : CONTROL_CASES) {
        control_type = c.control_type;
        for (int input = 0; input < INPUTS; ++input) {
            SCOPED_TRACE(::testing::Message() << "control type " << c.control_type << ", player " << c.player + 1
                                              << ", input " << input);
            release_all_input();
            press(c.sources[input], true);
            const PlayerInput in = read_player_pad_input(c.player);
            // Exactly one action may be on. With control type 1 and player 0, for example, pushing
            // the stick down must read as up and as nothing else.
            for (int other = 0; other < INPUTS; ++other) EXPECT_EQ(held(in, other), other == input) << other;
            // Up is also the run.
            EXPECT_EQ(in.run, input == UP);
            // The two players never share a button or a direction.
            const PlayerInput theirs = read_player_pad_input(1 - c.player);
            for (int other = 0; other < INPUTS; ++other) EXPECT_FALSE(held(theirs, other)) << other;
        }
        // The jump reaches its player's record and no other.
        player(0, NPC_HERO, 2000);
        player(1, NPC_HERO, 3000);
        frame(c.player, {c.sources[JUMP]});
        // The pad is not released between the two updates, so the partner's controls run while the
        // jump button is still held. A button shared by mistake would show up as a vy of -20 on
        // the partner too.
        update_player_controls_multiplayer(1 - c.player);
        EXPECT_EQ(npc[c.player].vy, -20) << c.control_type;
        EXPECT_EQ(npc[1 - c.player].vy, 0) << c.control_type;
    }
}

TEST_F(TwoPlayerControls, AnUnknownControlTypeReadsAsTheStandardOne) {
    // 17 lies outside the types 0 to 5 of the table. The two sources below tell which type is used
    // instead, since type 0 is the one row pair where stick left is player 1's left and Start is
    // player 2's jump.
    control_type = 17;
    press(SL, true);
    press(START, true);
    EXPECT_TRUE(read_player_pad_input(0).left);
    EXPECT_TRUE(read_player_pad_input(1).jump);
}

TEST_F(TwoPlayerControls, BusyPlayersAndRecordsThatAreNoCharacterGetNoInput) {
    // Puts player 1 into a given state, then holds right and jump for a frame. True means that
    // neither speed changed, so the input was ignored. The lambdas passed in capture nothing and
    // so convert to plain function pointers.
    const auto busy = [](void (*make)(NPC&)) {
        NPC& p = player(0, NPC_HERO, 2000);
        make(p);
        frame(0, {SR, VD});
        return npc[0].vx == 0 && npc[0].vy == 0;
    };
    EXPECT_TRUE(busy([](NPC& p) { p.dead = 1; }));
    EXPECT_TRUE(busy([](NPC& p) { p.dying = 1; }));
    EXPECT_TRUE(busy([](NPC& p) { p.carry_state = 3; }));
    EXPECT_TRUE(busy([](NPC& p) { p.use_action = 1; }));
    EXPECT_TRUE(busy([](NPC& p) { p.plant_action = 1; }));
    EXPECT_TRUE(busy([](NPC& p) { p.type = NPC_CIVILIAN; }));
    EXPECT_TRUE(busy([](NPC& p) { p.type = 0; }));
    // These two states still accept input. They also show that the probe can fail: right and jump
    // do move a player who is free to act.
    EXPECT_FALSE(busy([](NPC& p) { p.carry_state = CARRYING_FIREWOOD; }));
    EXPECT_FALSE(busy([](NPC& p) { p.panic = 1; }));
}

// ---- the hero ----

TEST_F(TwoPlayerControls, TheHerosBulletsCarryTheirOwnersTagInBothModes) {
    for (int mode : {GAME_MODE_DEATHMATCH, GAME_MODE_COOPERATIVE}) {
        game_mode = mode;
        for (int p : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << ", player " << p + 1);
            // Clears what the previous round fired, so that first_spawned finds this round's
            // bullet and its tag.
            for (int i = 2; i < NPC_COUNT; ++i) npc[i] = NPC{};
            NPC& h = player(p, NPC_HERO, 2000);
            h.has_xgun = 1;
            h.weapon = WEAPON_XGUN;
            h.ammo[1] = 3;
            // Player 1 fires with volume up, player 2 with Select.
            frame(p, {p == 0 ? VU : SEL});
            const NPC* b = first_spawned(NPC_BULLET);
            ASSERT_NE(b, nullptr);
            // A bullet carries its owner in its health field: 10 for player 1 and 20 for player 2.
            EXPECT_EQ(b->health, p == 0 ? 10 : 20);
            EXPECT_EQ(b->x, 2000 + 16);
            EXPECT_EQ(h.ammo[1], 2);
            EXPECT_EQ(h.frame_count, 0);  // the record's own idle timer
        }
    }
}

TEST_F(TwoPlayerControls, TheHeroRunsWithUpAndCannotRunWithTheXGunDrawn) {
    NPC& h = npc[0];
    frame(0, {SU, SR});
    EXPECT_EQ(h.vx, 9);
    frame(0, {SU, SL});
    EXPECT_EQ(h.vx, -10);
    // Clears the -10 left by the run, so that a vx of 0 after the next frame means that no walk
    // was started.
    h.vx = 0;
    h.weapon = WEAPON_XGUN;
    h.has_xgun = 1;
    frame(0, {SU, SR});
    EXPECT_EQ(h.vx, 0);
    // With the X-gun drawn, up and right aim diagonally instead of running.
    EXPECT_EQ(h.aim_diag, 1);
    EXPECT_EQ(cycles, 1);  // the one-view idle timer is left alone
}

TEST_F(TwoPlayerControls, TheHeroHasNoHelicopterNoChargesNoParachuteAndSwitchesInDucts) {
    NPC& h = npc[0];
    h.heli = 2;
    h.vx = 3;
    frame(0, {VD});  // jump: no hover, no getting out
    EXPECT_EQ(h.heli, 2);
    // The speed drops by a single step, from 3 to 2, as for a player on foot who is not walking.
    // Hovering would have stopped it at once.
    EXPECT_EQ(h.vx, 2);
    EXPECT_EQ(h.vy, -20);  // the helicopter does not count as a vehicle for the jump

    player(0, NPC_HERO, 2000);
    has_parachute = 1;
    h.vy = 0;
    // Airborne with a vy of 0, with up and jump held, is what opens the parachute in the one-view
    // controls. Here it stays shut although the player owns one.
    h.airborne = 1;
    frame(0, {SU, VD});
    EXPECT_EQ(h.parachute, 0);

    player(0, NPC_HERO, 2000);
    // Crouched with charges in ammo[0], down and fire raise the action request, but the planting
    // itself is not started.
    h.crouch = 1;
    h.ammo[0] = 2;
    frame(0, {SD, VU});
    EXPECT_EQ(h.plant_action, 0);
    EXPECT_EQ(h.action_request, 1);

    player(0, NPC_HERO, 2000);
    h.has_xgun = 1;
    // Switching weapons inside a duct is allowed here, and it clears the duct flag as well.
    h.in_duct = 1;
    frame(0, {L});
    EXPECT_EQ(h.weapon, 1);
    EXPECT_EQ(h.in_duct, 0);

    // The steam roller is left only by the one-view controls.
    player(0, NPC_HERO, 2000);
    h.roller = 2;
    frame(0, {VD});
    EXPECT_EQ(h.roller, 2);
    // The roller is cleared so that the tank is the one vehicle left, and vy and airborne are
    // reset so that the second jump starts from the ground. The tank then goes from 2 to 10, the
    // value that marks getting out.
    h.roller = 0;
    h.tank = 2;
    h.vy = 0;
    h.airborne = 0;
    frame(0, {VD});
    EXPECT_EQ(h.tank, 10);
}

TEST_F(TwoPlayerControls, TheCarStartsWithItsEngineSoundOnlyRunningRight) {
    SoundBoard sounds;
    for (bool right : {true, false}) {
        // Silences the previous case, whose skid would otherwise still count as playing when the
        // run to the left is checked.
        sounds.hush();
        NPC& h = player(1, NPC_HERO, 2000);
        h.car = 2;
        frame(1, {Y, right ? B : A});  // player 2's up with right or left
        EXPECT_EQ(h.vx, right ? 2 : -2);
        EXPECT_EQ(is_sfx_playing(SFX_SKID) != 0, right);
    }
    // Up alone at a standstill revs the engine.
    sounds.hush();
    NPC& h = player(1, NPC_HERO, 2000);
    h.car = 2;
    frame(1, {Y});
    EXPECT_TRUE(is_sfx_playing(SFX_CAR_ENGINE));
}

// ---- walkers ----

TEST_F(TwoPlayerControls, OnlyACadetWithEmptyHandsCrouches) {
    for (int type : {NPC_CADET, NPC_SOLDIER, NPC_POLICE, NPC_CUSTODIAN, NPC_MARTIAN}) {
        NPC& w = player(1, type, 2000);
        frame(1, {X});  // player 2's down
        EXPECT_EQ(w.crouch, type == NPC_CADET ? 1 : 0) << type;
        // Crouching also pushes the cadet down with a vy of 2. The other types keep 0, so down has
        // no effect on them at all.
        EXPECT_EQ(w.vy, type == NPC_CADET ? 2 : 0) << type;
    }
    NPC& c = player(1, NPC_CADET, 2000);
    c.weapon = WEAPON_XGUN;
    frame(1, {X});
    EXPECT_EQ(c.crouch, 0);
}

TEST_F(TwoPlayerControls, WalkersWalkRunAndSwimFasterToTheLeft) {
    // The sources are player 2's: B is right, A is left, and Y is up and therefore also the run.
    // Walking gives 4 both ways, but a run gives 9 to the right and -10 to the left, and in water
    // 4 and -5.
    struct Case {
        bool water;
        std::initializer_list<int> sources;
        int vx, facing;
    };
    const Case cases[] = {
        {false, {B}, 4, FACING_RIGHT},      {false, {A}, -4, FACING_LEFT},
        {false, {B, Y}, 9, FACING_RIGHT},   {false, {A, Y}, -10, FACING_LEFT},
        {true, {B, Y}, 4, FACING_RIGHT},    {true, {A, Y}, -5, FACING_LEFT},
    };
    for (const Case& c : cases) {
        for (int type : {NPC_SOLDIER, NPC_MARTIAN}) {
            NPC& w = player(1, type, 2000);
            w.in_water = c.water ? 1 : 0;
            // These start above zero so that the checks below can see a walk reset them.
            w.anim_tick = 5;
            w.sound_latch = 4;
            frame(1, c.sources);
            EXPECT_EQ(w.vx, c.vx) << type;
            EXPECT_EQ(w.facing, c.facing) << type;
            EXPECT_EQ(w.anim_tick, 0) << type;
            EXPECT_EQ(w.sound_latch, 0) << type;
            EXPECT_EQ(w.frame_count, 0) << type;
            if (c.water) {
                EXPECT_EQ(w.vy, -4) << type;  // up swims up
            }
        }
    }
}

TEST_F(TwoPlayerControls, WalkersBulletsTellTheirOwnerOnlyInDeathmatch) {
    struct Case {
        // The tag is looked for in the bullet's health, as with the hero. In cooperative play it
        // is 0 for both players, so a walker's bullet does not tell who fired it.
        int mode, player, tag;
    };
    for (const Case& c : {Case{GAME_MODE_DEATHMATCH, 0, 10}, Case{GAME_MODE_DEATHMATCH, 1, 20},
                          Case{GAME_MODE_COOPERATIVE, 0, 0}, Case{GAME_MODE_COOPERATIVE, 1, 0}}) {
        game_mode = c.mode;
        for (int i = 2; i < NPC_COUNT; ++i) npc[i] = NPC{};
        NPC& w = player(c.player, NPC_POLICE, 2000);
        w.has_xgun = 1;
        w.weapon = WEAPON_XGUN;
        w.ammo[1] = 5;
        frame(c.player, {c.player == 0 ? VU : SEL});
        const NPC* b = first_spawned(NPC_BULLET);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->health, c.tag);
        EXPECT_EQ(w.cooldown, 4);
    }
}

TEST_F(TwoPlayerControls, WalkersLevelShotsLeaveCloserThanTheHeros) {
    NPC& w = player(0, NPC_SOLDIER, 2000);
    w.has_xgun = 1;
    w.weapon = WEAPON_XGUN;
    w.ammo[1] = 5;
    frame(0, {VU});
    ASSERT_NE(first_spawned(NPC_BULLET), nullptr);
    // The bullet starts 8 ahead of the player, where the hero's starts 16 ahead. Facing left it
    // starts just 2 ahead, at 1998.
    EXPECT_EQ(first_spawned(NPC_BULLET)->x, 2008);
    EXPECT_EQ(first_spawned(NPC_BULLET)->vx, 30);
    for (int i = 2; i < NPC_COUNT; ++i) npc[i] = NPC{};
    w.cooldown = 0;
    w.facing = FACING_LEFT;
    frame(0, {VU});
    ASSERT_NE(first_spawned(NPC_BULLET), nullptr);
    EXPECT_EQ(first_spawned(NPC_BULLET)->x, 1998);
    // Aimed up they leave as the hero's do.
    for (int i = 2; i < NPC_COUNT; ++i) npc[i] = NPC{};
    // Without this the next shot would have to wait for the cooldown of the last one. The walker
    // still faces left, which gives the offset of -4.
    w.cooldown = 0;
    frame(0, {VU, SU});
    ASSERT_NE(first_spawned(NPC_BULLET), nullptr);
    EXPECT_EQ(first_spawned(NPC_BULLET)->x, 2000 - 4);
    EXPECT_EQ(first_spawned(NPC_BULLET)->vy, -30);
}

TEST_F(TwoPlayerControls, WalkersSwitchWithoutDrawingAndThrowGrenadesWithAPunch) {
    NPC& w = player(0, NPC_CUSTODIAN, 2000);
    w.has_xgun = 1;
    frame(0, {L});
    EXPECT_EQ(w.weapon, 1);
    EXPECT_EQ(w.weapon_draw, 0);
    EXPECT_EQ(w.cooldown, 6);
    // The switch set the cooldown to 6 and the controls take one off per frame before they test
    // it. Holding L for six more frames therefore switches again on the sixth.
    for (int k = 0; k < 6; ++k) frame(0, {L});
    EXPECT_EQ(w.weapon, 0);  // no rockets: straight back to the hand

    // The second switch left a new cooldown behind, which would hold back the throw.
    w.cooldown = 0;
    w.grenades = 2;
    frame(0, {VU, SU});
    EXPECT_EQ(w.punch, 1);
    EXPECT_EQ(w.cooldown, 3);
    EXPECT_EQ(w.grenades, 1);
    const NPC* g = first_spawned(NPC_GRENADE);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->x, 2018);
    EXPECT_EQ(g->vx, 17);
    EXPECT_EQ(g->vy, -12);

    // Rockets, with their recoil.
    NPC& c = player(1, NPC_CADET, 3000);
    c.weapon = WEAPON_ROCKETS;
    c.ammo[2] = 1;
    frame(1, {SEL});
    EXPECT_EQ(c.ammo[2], 0);
    EXPECT_EQ(c.vx, -5);
    EXPECT_EQ(c.cooldown, 12);
}

// ---- the martian ----

TEST_F(TwoPlayerControls, MartianClawsWoundTheRivalButSpareThePartner) {
    for (int mode : {GAME_MODE_DEATHMATCH, GAME_MODE_COOPERATIVE}) {
        game_mode = mode;
        NPC& m = player(0, NPC_MARTIAN, 2000);
        NPC& rival = player(1, NPC_HERO, 2010);
        // The soldier stands 10 to the left and the rival 10 to the right, so one swipe must reach
        // both and push each away from the martian. A new soldier has 36 health, so 34 means a
        // wound of 2.
        NPC& soldier = place(5, NPC_SOLDIER, 1990, 1000);
        frame(0, {VU});
        EXPECT_EQ(m.firing, 1);
        EXPECT_EQ(m.cooldown, 10);
        EXPECT_EQ(rival.health, mode == GAME_MODE_DEATHMATCH ? 78 : 80) << mode;
        // The partner in cooperative play loses no health but is still marked as hit, pushed and
        // turned.
        EXPECT_EQ(rival.hit, 2);
        EXPECT_EQ(rival.vx, 5);
        EXPECT_EQ(rival.facing, FACING_RIGHT);
        EXPECT_EQ(soldier.health, 34);
        EXPECT_EQ(soldier.vx, -5);
        EXPECT_EQ(soldier.facing, FACING_LEFT);
    }
}

TEST_F(TwoPlayerControls, MartianClawsTouchNoShotsNoBodiesAndNoFreeRecords) {
    NPC& m = player(0, NPC_MARTIAN, 2000);
    npc[1] = NPC{};
    int slot = 2;
    for (int type : {NPC_BULLET, NPC_ENEMY_BULLET, NPC_GRENADE}) place(slot++, type, 2005, 1000);
    NPC& dying = place(10, NPC_SOLDIER, 2005, 1000);
    dying.dying = 2;
    NPC& dead = place(11, NPC_POLICE, 2005, 1000);
    dead.dead = 1;
    // A record freed with a body's words still in it.
    NPC& freed = place(12, NPC_SOLDIER, 2005, 1000);
    freed.active = 0;
    NPC& high = place(13, NPC_SOLDIER, 2005, 990);  // not level with the claws
    // Copies taken by value, since the references and the npc records change in place. Both arrays
    // must list the same records in the same order for the comparison by index to work.
    const NPC before[] = {npc[2], npc[3], npc[4], dying, dead, freed, high};
    // Starts the claws directly, so the frame needs no fire button.
    m.firing = 1;
    frame(0, {});
    const NPC after[] = {npc[2], npc[3], npc[4], dying, dead, freed, high};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(after[k].health, before[k].health) << k;
        EXPECT_EQ(after[k].hit, before[k].hit) << k;
        EXPECT_EQ(after[k].vx, before[k].vx) << k;
    }
    // A stomped martian cannot claw.
    NPC& s = place(14, NPC_SOLDIER, 2005, 1000);
    m.stomped = 1;
    frame(0, {});
    EXPECT_EQ(s.health, 36);
}

TEST_F(TwoPlayerControls, TheMartianThrowsGrenadesAndNeverCrouches) {
    NPC& m = player(0, NPC_MARTIAN, 2000);
    m.grenades = 1;
    m.crouch = 1;
    m.idle = 3;
    frame(0, {VU, SU, VD});
    EXPECT_EQ(m.vy, -20);  // it jumps from a crouch
    EXPECT_EQ(m.crouch, 0);
    EXPECT_EQ(m.idle, 0);
    EXPECT_EQ(m.punch, 1);
    // With a grenade in stock, up and fire throw it with a punch, and the claws stay in.
    EXPECT_EQ(m.firing, 0);
    EXPECT_EQ(m.grenades, 0);
    EXPECT_EQ(count_active(NPC_GRENADE, 2), 1);
}

// ---- cheats ----

TEST_F(TwoPlayerControls, CheatsKeepBothPlayersAtGodHealthOrFullOfAmmunition) {
    cheat_mode = CHEAT_GOD_MODE;
    // One value below and one above the god health of 47, to show that the cheat sets the health
    // rather than only raising it.
    npc[0].health = 3;
    npc[1].health = 80;
    apply_cheats_multiplayer();
    EXPECT_EQ(npc[0].health, 47);
    EXPECT_EQ(npc[1].health, 47);

    cheat_mode = CHEAT_INFINITE_AMMO;
    for (NPC* p : {&npc[0], &npc[1]}) {
        // None of these three is at its refilled value, so a refill would show. The two-player
        // cheat leaves them alone, while the one-player cheat fills them as well.
        p->ammo[0] = 1;
        p->heli_ammo = 2;
        p->has_scanner = 0;
    }
    apply_cheats_multiplayer();
    for (const NPC* p : {&npc[0], &npc[1]}) {
        EXPECT_EQ(p->tank_shells, 10);
        EXPECT_EQ(p->ammo[1], 10);
        EXPECT_EQ(p->ammo[2], 10);
        EXPECT_EQ(p->grenades, 10);
        EXPECT_EQ(p->ammo[0], 1);
        EXPECT_EQ(p->heli_ammo, 2);
        EXPECT_EQ(p->has_scanner, 0);
    }
    for (int mode : {CHEAT_NONE, CHEAT_CLIPPING}) {
        cheat_mode = mode;
        npc[0].health = 5;
        apply_cheats_multiplayer();
        EXPECT_EQ(npc[0].health, 5);
    }
}

}  // namespace
