/*
 * Puts the player or another record on or beside a trigger tile, runs frame(), and checks what
 * changed in the records, the map, the message line and the sounding effects. Tests draw a small
 * map with stand or draw_map and then set fields and globals by hand. Table tests call TearDown
 * and SetUp for each row, so a row does not inherit the world of the one before. Doors adds a
 * linked pair of door cells, and ModalTiles covers tiles that wait for an answer inside frame(),
 * observed through hook_record.
 */
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/settings.h"
#include "game/world/tile_triggers.h"
#include "game/world/world_data.h"
#include "platform/common/pad.h"
#include "trigger_fixture.h"

namespace {

// A room three cells wide: floor below, the player in the middle.
const std::initializer_list<const char*> ROOM = {"...", ".P.", "111"};

using TileTriggers = TriggerWorld;

// ---- items ----

struct ItemCase {
    unsigned char code;
    std::function<int()> amount;  // what the item adds to
    int gain;
    int score;
    int found;
    // Pairs of effect number and the value it sounds at; each must be heard, and further sounds
    // are tolerated.
    std::set<Sound> sounds;
    const char* message;
};

TEST_F(TileTriggers, EachItemIsTakenWithItsEffectSoundsScoreAndMessage) {
    const ItemCase cases[] = {
        {'U', [] { return npc[0].ammo[1]; }, 10, 5, 1, {{51, 2000}, {62, 1000}}, "You pick up a box of ammunition CLIPS!"},
        {'Y', [] { return npc[0].tank_shells; }, 5, 5, 1, {{51, 2000}, {62, 1000}}, "You pick up Stalwark TANK SHELLS!"},
        {'y', [] { return npc[0].heli_ammo; }, 5, 5, 1, {{51, 2000}, {62, 1000}}, "You pick up a box of HELI ammo!"},
        {'I', [] { return npc[0].ammo[2]; }, 5, 5, 1, {{51, 2500}, {62, 1000}}, "You pick up some ROCKETS!"},
        {'g', [] { return npc[0].grenades; }, 4, 5, 1, {{51, 2500}, {62, 1000}}, "You pick up some HAND GRENADES!"},
        {'L', [] { return npc[0].has_scanner; }, 1, 5, 1, {{51, 3000}}, "You pick up an IMAGE SCANNER!"},
        {'p', [] { return has_parachute; }, 1, 12, 1, {{51, 1800}, {0, 1200}}, "PARACHUTE packs! (UP)+ JUMP to deploy."},
        {'X', [] { return npc[0].ammo[0]; }, 1, 0, 1, {{51, 3000}, {62, 1000}}, "You pick up a PLASTIC EXPLOSIVE charge!"},
        {'G', [] { return npc[0].has_xgun; }, 1, 0, 0, {{51, 1000}}, "You pick up the X-GUN!"},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.code)));
        TearDown();
        SetUp();
        stand(ROOM, c.code);
        NPC& p = npc[0];
        // Starting from 3 tells adding from setting: clips must go from 3 to 13, a gain of 10.
        // Flags such as has_scanner show a gain of 1.
        p.ammo[0] = p.ammo[1] = p.ammo[2] = p.grenades = 3;
        score = 100;
        const int before = c.amount();
        frame();
        EXPECT_EQ(c.amount() - before, c.gain);
        EXPECT_EQ(score, 100 + c.score);
        EXPECT_EQ(p.items_found, c.found);
        EXPECT_EQ(at(0, 0), TILE_EMPTY);
        EXPECT_EQ(message(), c.message);
        const std::set<Sound> now = sounding();
        for (const Sound& s : c.sounds) EXPECT_TRUE(now.count(s)) << "effect " << s.first << " at " << s.second;
    }
}

TEST_F(TileTriggers, TheXGunPickUpStowsItAndEndsInTheHand) {
    stand(ROOM, TILE_XGUN);
    // Rockets are selected so that the switch to weapon 0 is visible; weapon_stow must be set in
    // the same frame.
    npc[0].weapon = WEAPON_ROCKETS;
    frame();
    EXPECT_EQ(npc[0].weapon, 0);
    EXPECT_EQ(npc[0].weapon_stow, 1);
}

TEST_F(TileTriggers, ItemsAlreadyOwnedStayOnTheMap) {
    struct Case {
        unsigned char code;
        std::function<void()> own;
    };
    // The last row owns nothing: a dying player does not take the X-gun either, so the tile must
    // stay for that reason alone.
    const Case cases[] = {
        {'L', [] { npc[0].has_scanner = 1; }},
        {'p', [] { has_parachute = 1; }},
        {'G', [] { npc[0].has_xgun = 1; }},
        {'G', [] { npc[0].dying = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.code)));
        TearDown();
        SetUp();
        stand(ROOM, c.code);
        c.own();
        frame();
        EXPECT_EQ(at(0, 0), c.code);
        EXPECT_EQ(score, 0);
        EXPECT_EQ(npc[0].items_found, 0);
        EXPECT_EQ(message(), "");
        EXPECT_FALSE(plays(sounding(), 51));
    }
}

TEST_F(TileTriggers, ParachutesGiveEveryCadetItsPack) {
    stand(ROOM, TILE_PARACHUTES);
    place(5, NPC_CADET, 100, 100);
    place(6, NPC_CADET, 200, 100);
    place(7, NPC_SOLDIER, 300, 100);
    frame();
    EXPECT_EQ(has_parachute, 1);
    // On a cadet the parachute pick-up sets has_xgun; the soldier in record 7 must not get it.
    EXPECT_EQ(npc[5].has_xgun, 1);
    EXPECT_EQ(npc[6].has_xgun, 1);
    EXPECT_EQ(npc[7].has_xgun, 0);
}

// ---- the X-gun dropped and put down ----

struct DropCase {
    const char* name;
    int health, hit, weapon, weapon_stow, dying;
    unsigned char cell;
    bool drops;
    // Kept apart from drops, because a dying player lets go of the gun without being knocked back.
    bool thrown;
};

TEST_F(TileTriggers, TheDrawnXGunFallsFromAPlayerHitLowOrDying) {
    // The limit lies between 31 and 32 health, and a hit is needed too unless the player is dying.
    // The rows after that each spoil one condition: no hit, weapon 0, a weapon being stowed, or a
    // wading cell.
    const DropCase cases[] = {
        {"hit at 31", 31, 1, 1, 0, 0, TILE_EMPTY, true, true},
        {"hit at 1 with rockets", 1, 1, 2, 0, 0, TILE_EMPTY, true, true},
        {"hit at 32", 32, 1, 1, 0, 0, TILE_EMPTY, false, false},
        {"not hit", 20, 0, 1, 0, 0, TILE_EMPTY, false, false},
        {"in the hand", 20, 1, 0, 0, 0, TILE_EMPTY, false, false},
        {"being stowed", 20, 1, 1, 1, 0, TILE_EMPTY, false, false},
        {"on a wading cell", 20, 1, 1, 0, 0, TILE_WATER_WADE, false, false},
        {"dying", 20, 0, 0, 0, 1, TILE_EMPTY, true, false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        stand({"....", "..P.", "1111"}, c.cell);
        NPC& p = npc[0];
        p.has_xgun = 1;
        p.health = c.health;
        p.hit = c.hit;
        p.weapon = c.weapon;
        p.weapon_stow = c.weapon_stow;
        p.dying = c.dying;
        const int x = p.x;
        // The cell is noted before the frame because a hit moves the player 20 to the left, while
        // the gun must lie where the player stood.
        const int col = player_col(), row = player_row();
        frame();
        EXPECT_EQ(tile_get(col, row), c.drops ? TILE_XGUN : c.cell);
        EXPECT_EQ(p.has_xgun, c.drops ? 0 : 1);
        EXPECT_EQ(p.x, c.thrown ? x - 20 : x);
        EXPECT_EQ(p.vy, c.thrown ? -12 : 0);
        EXPECT_EQ(plays(sounding(), 78), c.thrown);
    }
}

TEST_F(TileTriggers, ACrouchedOwnerPutsTheXGunDownOnTheFreeSideItFaces) {
    struct Case {
        const char* name;
        int facing;
        int has_xgun;
        bool placed;
        int side;
    };
    const Case cases[] = {
        {"facing left", FACING_LEFT, 1, true, -1},
        {"facing right into a wall", FACING_RIGHT, 1, false, 1},
        {"without an X-gun", FACING_LEFT, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        draw_map({".P1", "111"});
        NPC& p = npc[0];
        p.use_action = 1;
        p.crouch = 1;
        p.has_xgun = c.has_xgun;
        p.facing = c.facing;
        // Read before the frame, so a refused placement is compared with what was there, the wall
        // '1' in the second row.
        const unsigned char beside = at(c.side, 0);
        frame();
        EXPECT_EQ(at(c.side, 0), c.placed ? TILE_XGUN : beside);
        EXPECT_EQ(p.has_xgun, c.placed ? 0 : c.has_xgun);
        EXPECT_EQ(sounding().count({24, 2500}), c.placed ? 1u : 0u);
    }
}

// ---- plastic charges and fire ----

TEST_F(TileTriggers, AChargeSetAndPickedUpAgainIsNoNewFind) {
    draw_map({".P..", "1111"});
    NPC& p = npc[0];
    p.ammo[0] = 1;
    // With plant_action set, the crouched player puts the charge in the next cell on the side
    // faced, and the one charge held is used up.
    p.plant_action = 1;
    p.crouch = 1;
    p.facing = FACING_RIGHT;
    frame();
    EXPECT_EQ(at(1, 0), TILE_CHARGE);
    EXPECT_EQ(p.ammo[0], 0);
    EXPECT_EQ(message(), "PLASTIC EXPLOSIVE charge set!");
    const std::set<Sound> now = sounding();
    EXPECT_TRUE(now.count({24, 2500}));
    EXPECT_TRUE(now.count({72, 1000}));

    // Planting is switched off and the player moved one tile right, onto the charge, so that this
    // frame only picks up.
    p.plant_action = 0;
    p.crouch = 0;
    p.x += TILE_SIZE;
    frame();
    EXPECT_EQ(at(0, 0), TILE_EMPTY);
    EXPECT_EQ(p.ammo[0], 1);
    // Unlike the 'X' item, which counts as one find, a charge the player has set before adds
    // nothing.
    EXPECT_EQ(p.items_found, 0);
    EXPECT_EQ(score, 0);
}

struct ChargeCase {
    int type;
    bool goes_off;
    // This and hit are not read for rows where the charge stays, as the loop moves on before the
    // checks that use them.
    int health_lost;
    int hit;
};

TEST_F(TileTriggers, AChargeGoesOffUnderAnythingButCadetsBystandersAndParticles) {
    // Damage and the hit flag vary separately: the martian is marked hit but keeps its health, and
    // traffic loses 38 without the mark.
    const ChargeCase cases[] = {
        {NPC_SOLDIER, true, 38, 1}, {NPC_MARTIAN, true, 0, 1},  {NPC_TRAFFIC, true, 38, 0},
        {NPC_CADET, false, 0, 0},   {NPC_CIVILIAN_2, false, 0, 0}, {NPC_DROPLET, false, 0, 0},
    };
    for (const ChargeCase& c : cases) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        // The record stands in the middle, with a wall to its left, a '?' to its right and another
        // charge above, so one blast shows how each of these neighbours reacts.
        draw_map({".X.", "1.?", "111"});
        tile_put(ORIGIN_COL + 1, ORIGIN_ROW + 1, TILE_CHARGE);
        NPC& n = place(3, c.type, (ORIGIN_COL + 1) * TILE_SIZE + 6, (ORIGIN_ROW + 1) * TILE_SIZE + 12);
        n.health = 60;
        n.facing = FACING_RIGHT;
        frame();
        const int col = ORIGIN_COL + 1, row = ORIGIN_ROW + 1;
        if (!c.goes_off) {
            EXPECT_EQ(tile_get(col, row), TILE_CHARGE);
            EXPECT_EQ(n.health, 60);
            continue;
        }
        EXPECT_EQ(n.health, 60 - c.health_lost);
        EXPECT_EQ(n.vx, -16) << "thrown away from where it faces";
        EXPECT_EQ(n.hit, c.hit);
        EXPECT_EQ(n.airborne, 1);
        EXPECT_EQ(tile_get(col, row), TILE_FIRE);
        EXPECT_EQ(tile_get(col + 1, row), TILE_FIRE) << "a '?' beside catches fire";
        EXPECT_EQ(tile_get(col - 1, row), '1') << "a wall does not";
        EXPECT_EQ(tile_get(col, row - 1), TILE_FIRE) << "a charge above goes off too";
        EXPECT_TRUE(sounding().count({SFX_EXPLOSION, 1200}));
    }
}

TEST_F(TileTriggers, AChargeThrowsARecordUpAndBackTheFirstFrame) {
    draw_map({"...", ".X.", "111"});
    NPC& n = place(3, NPC_MARTIAN, (ORIGIN_COL + 1) * TILE_SIZE + 6, (ORIGIN_ROW + 1) * TILE_SIZE + 12);
    n.facing = FACING_LEFT;
    frame();
    // Facing left throws it right at 16, the mirror of the right-facing case above, and a vy of
    // -16 is upwards.
    EXPECT_EQ(n.vx, 16);
    EXPECT_EQ(n.vy, -16);
    EXPECT_EQ(message(), "PLASTIC EXPLOSIVE charge triggered!");
}

TEST_F(TileTriggers, FireHurtsThePlayerOnceAndGoesOut) {
    stand(ROOM, TILE_FIRE);
    NPC& p = npc[0];
    p.facing = FACING_LEFT;
    frame();
    EXPECT_EQ(p.health, 45);
    EXPECT_EQ(p.hit, 1);
    // The push goes away from the facing side: a player facing left is thrown right.
    EXPECT_EQ(p.vx, 10);
    EXPECT_EQ(at(0, 0), TILE_EMPTY);
    EXPECT_TRUE(sounding().count({29, 1000}));
}

TEST_F(TileTriggers, PeopleNextToFireBurnOnce) {
    struct Case {
        const char* name;
        int type;
        int dc, dr;  // where the fire is
        unsigned char fire;
        bool burns;
    };
    // Fire is tried in the person's own cell and in the four around it. A force field burns from
    // the own cell but not from beside.
    const Case cases[] = {
        {"soldier in fire", NPC_SOLDIER, 0, 0, TILE_FIRE, true},
        {"police in a force field", NPC_POLICE, 0, 0, TILE_HAZARD, true},
        {"custodian, fire on the left", NPC_CUSTODIAN, -1, 0, TILE_FIRE, true},
        {"civilian, fire on the right", NPC_CIVILIAN, 1, 0, TILE_FIRE, true},
        {"scientist, fire above", NPC_SCIENTIST, 0, -1, TILE_FIRE, true},
        {"soldier, fire below", NPC_SOLDIER, 0, 1, TILE_FIRE, true},
        {"soldier, force field beside", NPC_SOLDIER, 1, 0, TILE_HAZARD, false},
        {"martian in fire", NPC_MARTIAN, 0, 0, TILE_FIRE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int col = 30, row = 30;
        NPC& n = place(4, c.type, col * TILE_SIZE + 6, row * TILE_SIZE + 6);
        n.vx = 0;
        tile_put(col + c.dc, row + c.dr, c.fire);
        if (c.dr != 1) tile_put(col, row + 1, '1');
        frame();
        EXPECT_EQ(n.burned, c.burns ? 1 : 0);
        EXPECT_EQ(n.hit, c.burns ? 1 : 0);
        EXPECT_EQ(plays(sounding(), 63), c.burns);
        EXPECT_EQ(message(), c.burns ? "That's gotta hurt." : "");
        if (!c.burns) continue;
        // All voices are stopped, so effect 63 can be heard after the next frame only if the
        // person is burned a second time.
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        message_line[0] = '\0';
        frame();
        EXPECT_FALSE(plays(sounding(), 63)) << "burns once";
    }
}

// ---- force field, firewood, the cadet's change ----

TEST_F(TileTriggers, TheForceFieldBitesOnLateStrobeFrames) {
    struct Case {
        int strobe_value;
        int index;
        int dying;  // a dying record is past hurting (a dead one's health is cleared anyway)
        int health_lost;
    };
    // The player loses nothing at strobe 6 and one point at 7. Record 4 loses two at strobe 10,
    // but none once it is dying.
    const Case cases[] = {{7, 0, 0, 1}, {6, 0, 0, 0}, {10, 4, 0, 2}, {10, 4, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strobe " << c.strobe_value << " record " << c.index);
        TearDown();
        SetUp();
        stand(ROOM, TILE_HAZARD);
        // The player's record is moved to the tested slot as a soldier, keeping its place in the
        // field, and slot 0 is blanked so that no player stands there too.
        if (c.index != 0) {
            npc[c.index] = npc[0];
            npc[c.index].type = NPC_SOLDIER;
            npc[0] = NPC{};
        }
        NPC& n = npc[c.index];
        n.dying = c.dying;
        strobe = c.strobe_value;
        // Any value but 0 would do; it lets the reset on a bite to the player show.
        cycles = 40;
        const int health = n.health;
        frame();
        EXPECT_EQ(health - n.health, c.health_lost);
        if (c.index == 0 && c.health_lost) {
            EXPECT_EQ(n.hit, 1);
            EXPECT_EQ(cycles, 0);
            EXPECT_TRUE(sounding().count({29, 1100}));
        }
    }
}

TEST_F(TileTriggers, FirewoodIsLiftedAndPutDownBesideOnFirmGround) {
    stand({"....", ".P..", "1111"}, TILE_FIREWOOD);
    NPC& p = npc[0];
    p.vx = 0;
    frame();
    // carry_state is 99 while the pile is carried. Setting DROPPING_FIREWOOD below asks for it to
    // be put down, after which the state returns to 0.
    EXPECT_EQ(p.carry_state, 99);
    EXPECT_EQ(p.use_action, 1);
    EXPECT_EQ(at(0, 0), TILE_EMPTY);
    EXPECT_EQ(message(), "You pick up a pile of FIREWOOD!");
    EXPECT_TRUE(sounding().count({24, 2500}));

    p.use_action = 0;
    p.carry_state = DROPPING_FIREWOOD;
    p.facing = FACING_RIGHT;
    frame();
    EXPECT_EQ(p.carry_state, 0);
    EXPECT_EQ(at(1, 0), TILE_FIREWOOD);
    EXPECT_TRUE(sounding().count({24, 1800}));
}

TEST_F(TileTriggers, FirewoodThatCannotBePlacedStaysCarried) {
    struct Case {
        const char* name;
        const char* row_0;
        const char* row_1;
        int facing;
    };
    const Case cases[] = {
        {"a wall on the side it faces", ".P1", "111", FACING_RIGHT},
        {"an open drop below", ".P.", "...", FACING_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        draw_map({c.row_0, c.row_1});
        NPC& p = npc[0];
        p.carry_state = DROPPING_FIREWOOD;
        p.facing = c.facing;
        frame();
        // A refused drop falls back from DROPPING_FIREWOOD to 99, so the pile is still carried and
        // not lost.
        EXPECT_EQ(p.carry_state, 99);
        EXPECT_NE(at(-1, 0), TILE_FIREWOOD);
        EXPECT_NE(at(1, 0), TILE_FIREWOOD);
    }
}

TEST_F(TileTriggers, TheCadetStartsToChangeOnItsTriggerCell) {
    struct Case {
        const char* name;
        int type;
        int crouch;
        bool changes;
    };
    const Case cases[] = {
        {"cadet", NPC_CADET, 0, true}, {"crouching cadet", NPC_CADET, 1, false}, {"hero", NPC_HERO, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        stand({"...", ".P.", "..."}, TILE_TRANSFORM);  // in the air: the fall speed shows
        NPC& p = npc[0];
        p.type = c.type;
        p.crouch = c.crouch;
        p.vx = 2;
        // The greeting is already sounding when the frame runs, so that the change has something
        // to cut off.
        start_sample(sfx_sample(SFX_CADET_GREETING), 100, PAN_CENTRE, 1000, 1);
        frame();
        EXPECT_EQ(p.transform_step, c.changes ? 1 : 0);
        EXPECT_EQ(at(0, 0), c.changes ? TILE_EMPTY : TILE_TRANSFORM);
        if (!c.changes) continue;
        EXPECT_EQ(p.vx, 0);
        EXPECT_EQ(p.vy, 6);
        const std::set<Sound> now = sounding();
        EXPECT_FALSE(plays(now, 32));
        EXPECT_TRUE(now.count({29, 1250}));
        EXPECT_TRUE(now.count({78, 1100}));
    }
}

// ---- doors ----

class Doors : public TriggerWorld {
protected:
    static constexpr int OPEN_COL = 22, OPEN_ROW = 21, CLOSE_COL = 60, CLOSE_ROW = 40;
    void SetUp() override {
        TriggerWorld::SetUp();
        stage = 2;
        game_mode = GAME_MODE_STORY;
        clear_door_pair();
        // Drawing starts one cell up and left of each door, so the centre of the three-by-three
        // patch lands on it: the player at (22, 21), the ']' at (60, 40).
        draw_map({"...", ".P.", "111"}, OPEN_COL - 1, OPEN_ROW - 1);
        draw_map({"...", ".].", "111"}, CLOSE_COL - 1, CLOSE_ROW - 1);
        // The drawing put the player marker here, so the door tile is written separately; both
        // ends are then recorded, as a jump needs the pair.
        tile_put(OPEN_COL, OPEN_ROW, TILE_DOOR_OPEN);
        record_door_cell(TILE_DOOR_OPEN, OPEN_COL, OPEN_ROW);
        record_door_cell(TILE_DOOR_CLOSE, CLOSE_COL, CLOSE_ROW);
    }
    static bool at_far_door() {
        return npc[0].x == CLOSE_COL * TILE_SIZE + 16 && npc[0].y == CLOSE_ROW * TILE_SIZE + 16;
    }
};

TEST_F(Doors, TheStickUpTakesThePlayerToTheOtherEnd) {
    // A cooldown of 1 runs out within this frame, so the door works at once; the jump then sets it
    // to 6.
    door_pair[DOOR_COOLDOWN] = 1;
    set_stick(PAD_UP, true);
    frame();
    ASSERT_TRUE(at_far_door());
    EXPECT_EQ(npc[0].cam_y, npc[0].y - 40);
    EXPECT_EQ(door_pair[DOOR_FADE_PENDING], 1);
    EXPECT_EQ(door_pair[DOOR_COOLDOWN], 6);
    EXPECT_TRUE(sounding().count({53, 800}));

    // Held on the far door, it takes the player back after six more frames.
    for (int f = 1; f < 6; ++f) {
        // With the cooldown at 6, frames one to five must leave the player here, and the sixth
        // makes the return jump.
        frame();
        ASSERT_TRUE(at_far_door()) << "frame " << f;
    }
    frame();
    EXPECT_EQ(npc[0].x, OPEN_COL * TILE_SIZE + 16);
    EXPECT_EQ(npc[0].y, OPEN_ROW * TILE_SIZE + 16);
    EXPECT_TRUE(sounding().count({53, 1100}));
}

TEST_F(Doors, NothingButTheStickOpensThem) {
    struct Case {
        const char* name;
        std::function<void()> setup;
    };
    const Case cases[] = {
        {"the keyboard's up key", [] { key[KEY_UP] = 1; }},
        {"stage 9", [] { set_stick(PAD_UP, true); stage = 9; }},
        {"a dead player", [] { set_stick(PAD_UP, true); npc[0].dead = 1; }},
        {"the other end not on this map",
         [] {
             // Only one end is recorded again after the clearing, so the pair is incomplete.
             set_stick(PAD_UP, true);
             clear_door_pair();
             record_door_cell(TILE_DOOR_OPEN, OPEN_COL, OPEN_ROW);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.setup();
        const int x = npc[0].x, y = npc[0].y;
        // Ten frames outlast the cooldown of 6, so a door that was merely waiting would have
        // opened by then.
        for (int f = 0; f < 10; ++f) frame();
        EXPECT_EQ(npc[0].x, x);
        EXPECT_EQ(npc[0].y, y);
        EXPECT_EQ(door_pair[DOOR_FADE_PENDING], 0);
    }
}

TEST_F(Doors, TheBuildingOfStage7OnPathBSaysHowToEnter) {
    stage = 7;
    plot_path = PLOT_PATH_B;
    frame();
    EXPECT_EQ(message(), "Press (UP) to enter building...");
}

// ---- the stage exit and the bookmark point ----

// The waits have no way out but an answer: a test whose answer is never
// seen ends the test program instead of hanging it.
constexpr unsigned int MODAL_TEST_LIMIT_S = 60;

// Arms the time limit around each world, so a table test that calls SetUp per row gets a fresh 60
// seconds for each row.
class ModalTiles : public TriggerWorld {
protected:
    void SetUp() override {
        // The alarm is set before the base SetUp, so that is covered as well; unless handled, its
        // signal ends the process.
        alarm(MODAL_TEST_LIMIT_S);
        TriggerWorld::SetUp();
        make_short(SFX_JINGLE);
        make_short(0);
        game_mode = GAME_MODE_STORY;
        stage = 4;
    }
    void TearDown() override {
        TriggerWorld::TearDown();
        // Cancels the pending alarm, which would otherwise still end the program during a later
        // test.
        alarm(0);
    }
};

TEST_F(ModalTiles, TheExitCompletesTheStageOnceBIsPressed) {
    stand(ROOM, TILE_LEVEL_END);
    start_sample(sfx_sample(SFX_MUSIC_LOOP), 100, PAN_CENTRE, 1000, 1);
    start_sample(sfx_sample(SFX_ALARM), 100, PAN_CENTRE, 1000, 1);
    frame();
    EXPECT_EQ(stage_state, STAGE_COMPLETE);
    const std::vector<std::string> shown = {"= Stage Complete! =", "= Stage Complete! = (B) to continue..."};
    EXPECT_EQ(hook_record.shown, shown);
    EXPECT_GE(hook_record.polls, 1);
    EXPECT_FALSE(hook_record.jingle_at_poll) << "the jingle plays to its end first";
    EXPECT_TRUE(hook_record.chime_at_poll);
    const std::set<Sound> now = sounding();
    EXPECT_FALSE(plays(now, SFX_MUSIC_LOOP));
    EXPECT_FALSE(plays(now, SFX_ALARM));
    EXPECT_TRUE(now.count({64, 1300}));
}

TEST_F(ModalTiles, TheExitWaitsForB) {
    stand(ROOM, TILE_LEVEL_END);
    // Polls one to four answer 0 and the fifth answers 1, so a count of exactly 5 shows that the
    // wait neither gave up early nor asked again after the press.
    ui_hooks.poll_skip_button = [] { return ++hook_record.polls >= 5 ? 1 : 0; };
    frame();
    EXPECT_EQ(hook_record.polls, 5);
    EXPECT_EQ(stage_state, STAGE_COMPLETE);
}

TEST_F(ModalTiles, TheLastStageOnPathAForgetsTheRestartReason) {
    stand(ROOM, TILE_LEVEL_END);
    stage = 10;
    restart_reason = REASON_MISSION_FAILED;
    frame();
    EXPECT_EQ(restart_reason, 0);
    restart_reason = REASON_MISSION_FAILED;
    plot_path = PLOT_PATH_B;
    // The first exit left the stage complete, so it is set running again before the exit is tried
    // on path B, where the reason must survive.
    stage_state = STAGE_RUNNING;
    frame();
    EXPECT_EQ(restart_reason, 2);
}

TEST_F(ModalTiles, AnExitBesideThePlayerInStages2And3PutsDownWhatItCarries) {
    for (int s : {2, 3, 4}) {
        SCOPED_TRACE(s);
        TearDown();
        SetUp();
        stage = s;
        draw_map({"...", ".PZ", "..."});  // no floor: the cadet is put just below the player
        // The cadet starts far away with use_action set, so ending at the player's x and 20 below
        // the player's y shows that it was put down.
        NPC& cadet = place(6, NPC_CADET, 5000, 500);
        cadet.use_action = 1;
        npc[0].action_request = 1;
        cycles = 50;
        frame();
        // Stage 4 is the control: the same exit beside the player changes nothing there.
        const bool near_exit = s != 4;
        EXPECT_EQ(npc[0].crouch, near_exit ? 1 : 0);
        EXPECT_EQ(npc[0].action_request, near_exit ? 0 : 1);
        EXPECT_EQ(cadet.use_action, near_exit ? 0 : 1);
        if (near_exit) {
            EXPECT_EQ(cadet.x, npc[0].x);
            EXPECT_EQ(cadet.y, npc[0].y + 20);
            EXPECT_EQ(cycles, 0);
        }
        // The exit is next to the player, not underfoot, so the stage must keep running in all
        // three.
        EXPECT_EQ(stage_state, STAGE_RUNNING);
    }
}

TEST_F(ModalTiles, TheBookmarkPointIsOfferedOnStrobeZeroOnly) {
    for (int s : {0, 1, 10}) {
        SCOPED_TRACE(s);
        TearDown();
        SetUp();
        stand(ROOM, TILE_BOOKMARK);
        strobe = s;
        key[KEY_UP] = 1;
        // N is held in advance because the question waits inside frame(); without an answer,
        // strobe 0 would not return.
        key[KEY_N] = 1;
        frame();
        EXPECT_EQ(hook_record.shown.empty(), s != 0);
        if (s != 0) {
            EXPECT_EQ(message(), "");
        }
    }
}

struct BookmarkCase {
    const char* name;
    int slot;
    int answer_key;  // held at the question
    int save_result;
    std::vector<std::string> saved;
    const char* last_message;
};

TEST_F(ModalTiles, TheBookmarkQuestionSavesOnYesIntoTheSlotAndSaysHowItWent) {
    // A failed save still lists its file, since the attempt was made. With slot 0 a yes saves
    // nothing, and the question is still the last message.
    const BookmarkCase cases[] = {
        {"yes, slot 2", 2, KEY_Y, 1, {"qx_002.bmk"}, "Bookmark saved in slot # 2."},
        {"yes, slot 1, the save fails", 1, KEY_Y, 0, {"qx_001.bmk"}, "Bookmark NOT saved! (slot # 1)"},
        {"yes, slot 3", 3, KEY_Y, 1, {"qx_003.bmk"}, "Bookmark saved in slot # 3."},
        {"yes, no slot", 0, KEY_Y, 1, {}, "Save Bookmark? (B) Yes or (Y) No?"},
        {"no by N", 2, KEY_N, 1, {}, "You're THAT Good, Are You?!"},
        {"no by SPACE", 2, KEY_SPACE, 1, {}, "You're THAT Good, Are You?!"},
    };
    for (const BookmarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        stand(ROOM, TILE_BOOKMARK);
        strobe = 0;
        bookmark_slot = c.slot;
        hook_record.save_result = c.save_result;
        npc[0].vx = 3;
        cycles = 30;
        key[KEY_UP] = 1;
        key[c.answer_key] = 1;
        frame();
        EXPECT_EQ(hook_record.saved, c.saved);
        EXPECT_EQ(message(), c.last_message);
        EXPECT_EQ(prompt_flag, 0);
        EXPECT_EQ(npc[0].vx, 0);
        EXPECT_EQ(cycles, 0);
        ASSERT_GE(hook_record.shown.size(), 2u);
        EXPECT_EQ(hook_record.shown[0], "Save Bookmark?");
        EXPECT_EQ(hook_record.shown[1], "Save Bookmark? (B) Yes or (Y) No?");
        const bool answered_yes = c.answer_key == KEY_Y;
        // Yes brings a third showing even for slot 0, where the message is still the question. The
        // reply to a no is in the message line but not among the shown lines.
        EXPECT_EQ(hook_record.shown.size(), answered_yes ? 3u : 2u) << "a yes shows how it went";
        EXPECT_EQ(at(0, 0), TILE_BOOKMARK);
    }
}

TEST_F(ModalTiles, TheBookmarkQuestionTakesThePadsButtons) {
    struct Case {
        int button;
        size_t saves;
    };
    // On the pad, B saves and Y declines, whereas the keyboard's Y key means yes.
    for (const Case& c : {Case{PAD_BUTTON_B, 1}, Case{PAD_BUTTON_Y, 0}}) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        stand(ROOM, TILE_BOOKMARK);
        strobe = 0;
        bookmark_slot = 1;
        key[KEY_UP] = 1;
        set_button(c.button, true);
        frame();
        EXPECT_EQ(hook_record.saved.size(), c.saves);
        EXPECT_EQ(prompt_flag, 0);
    }
}

TEST_F(ModalTiles, NoBookmarkIsOfferedInADemoOrTheHelicopter) {
    // One condition at a time: the first pass is a demo without the helicopter, the second the
    // helicopter without a demo.
    for (int demo : {1, 0}) {
        TearDown();
        SetUp();
        stand(ROOM, TILE_BOOKMARK);
        strobe = 0;
        demo_state = demo;
        npc[0].heli = demo ? 0 : 1;
        key[KEY_UP] = 1;
        frame();
        EXPECT_TRUE(hook_record.shown.empty());
        EXPECT_EQ(message().find("Bookmark"), std::string::npos);
    }
}

}  // namespace
