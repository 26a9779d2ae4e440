// The players of a two-player session punching each other, and a player
// put back into a fresh state.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "game/world/players_multiplayer.h"
#include "game/world/projectiles.h"
#include "game/world/world_data.h"
#include "world_fixture.h"

namespace {

// Two heroes side by side, the left one in mid-punch. The calls under test name the victim first
// and the attacker second, so (1, 0) is player 1 hitting player 2. Tests that loop over cases call
// SetUp again themselves, as gtest runs it once per test.
class TwoPlayerContact : public SmallWorld {
protected:
    void SetUp() override {
        SmallWorld::SetUp();
        // Player 1 swings at player 2, who stands just to the right.
        NPC& a = place(0, NPC_HERO, 2000, 1000);
        // A punch connects only while this counter is in range: 1 lands, while 0 and 3 miss in the
        // cases further down.
        a.punch = 1;
        a.health = 80;
        NPC& v = place(1, NPC_HERO, 2030, 1000);
        v.health = 80;
    }
};

// The second call runs on the state the first one left in the record, which is how 80 - 4 = 76 has
// to stay 76.
TEST_F(TwoPlayerContact, AHeroLosesFourPerPunchAndIsThrownBack) {
    EXPECT_EQ(check_punch_hit_multiplayer(1, 0), 1);
    const NPC& v = npc[1];
    EXPECT_EQ(v.health, 76);
    EXPECT_EQ(v.vx, 10);
    EXPECT_EQ(v.vy, -12);
    EXPECT_EQ(v.hit, 1);
    EXPECT_EQ(v.airborne, 1);
    EXPECT_EQ(v.provoked, 1);
    // Reeling, it cannot be punched again.
    EXPECT_EQ(check_punch_hit_multiplayer(1, 0), 0);
    EXPECT_EQ(npc[1].health, 76);
}

TEST_F(TwoPlayerContact, APunchToTheLeftThrowsLeft) {
    NPC& a = npc[0];
    a.facing = FACING_LEFT;
    npc[1].x = 2000 - 30 - 20;  // its right edge 30 pixels to the left
    EXPECT_EQ(check_punch_hit_multiplayer(1, 0), 1);
    EXPECT_EQ(npc[1].vx, -10);
}

TEST_F(TwoPlayerContact, FightersLoseTenOrAllOnceTheRampageWasEarned) {
    for (int type : {NPC_CADET, NPC_SOLDIER, NPC_POLICE, NPC_CUSTODIAN, NPC_MARTIAN}) {
        for (int bonus : {0, 3, 4}) {
            bonus_level = bonus;
            // Placing the victim anew clears the reeling left by the previous round, which would
            // make the next punch return 0.
            NPC& v = place(1, type, 2030, 1000);
            v.health = 80;
            EXPECT_EQ(check_punch_hit_multiplayer(1, 0), 1) << type;
            // Levels 3 and 4 sit on either side of the limit: 80 - 10 = 70 at 3, and nothing left
            // at 4.
            EXPECT_EQ(v.health, bonus > 3 ? 0 : 70) << type << " " << bonus;
            EXPECT_EQ(v.vx, 8) << type;
        }
    }
    // Other kinds are thrown but not hurt.
    NPC& c = place(1, NPC_CIVILIAN, 2030, 1000);
    // bonus_level is still 4 from the loop, so the civilian's 36 also shows that the higher level
    // does not touch this kind.
    EXPECT_EQ(check_punch_hit_multiplayer(1, 0), 1);
    EXPECT_EQ(c.health, 36);
    EXPECT_EQ(c.hit, 1);
}

TEST_F(TwoPlayerContact, OnlyAHeroOnFootPunchesAnyoneWithinReach) {
    struct Case {
        const char* what;
        void (*set)(NPC& a, NPC& v);
    };
    // Each row spoils one condition of a punch that would land, so a 0 can be put down to that
    // condition alone.
    const Case cases[] = {
        {"attacker is a soldier", [](NPC& a, NPC&) { a.type = NPC_SOLDIER; }},
        {"attacker is a martian", [](NPC& a, NPC&) { a.type = NPC_MARTIAN; }},
        {"attacker in the tank", [](NPC& a, NPC&) { a.tank = 1; }},
        {"no punch thrown", [](NPC& a, NPC&) { a.punch = 0; }},
        {"punch past its reach", [](NPC& a, NPC&) { a.punch = 3; }},
        {"victim shot", [](NPC&, NPC& v) { v.shot = 1; }},
        {"victim faces neither way", [](NPC&, NPC& v) { v.facing = 0; }},
        {"victim too far", [](NPC&, NPC& v) { v.x = 2052; }},
        {"victim behind", [](NPC&, NPC& v) { v.x = 1990; }},
        {"victim far above", [](NPC&, NPC& v) { v.y = 976; }},
        {"victim below", [](NPC&, NPC& v) { v.y = 1029; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set(npc[0], npc[1]);
        // A copy, since a reference would follow the record and compare it with itself.
        const NPC before = npc[1];
        EXPECT_EQ(check_punch_hit_multiplayer(1, 0), 0) << c.what;
        EXPECT_EQ(npc[1].health, before.health) << c.what;
        EXPECT_EQ(npc[1].vx, before.vx) << c.what;
    }
    // A non-hero is still punched by a hero.
    SetUp();
    npc[1].type = NPC_SOLDIER;
    EXPECT_EQ(check_punch_hit_multiplayer(1, 0), 1);
    // An index outside the table is answered with 0, for victim and attacker alike; NPC_COUNT is
    // one past the last record.
    EXPECT_EQ(check_punch_hit_multiplayer(NPC_COUNT, 0), 0);
    EXPECT_EQ(check_punch_hit_multiplayer(1, -1), 0);
}

TEST_F(TwoPlayerContact, AFreshPlayerHasFullHealthEmptyHandsAndKeepsItsTallies) {
    NPC& p = npc[1];
    p.type = NPC_POLICE;
    p.x = 777;
    p.y = 555;
    p.cam_x = 700;
    p.cam_y = 400;
    p.height = 20;
    p.width = 20;
    p.crouch = 1;
    p.aim_diag = 1;
    p.wet = 1;
    p.items_found = 9;
    p.kills = 4;
    p.frags = 3;
    p.health = -5;
    p.facing = FACING_LEFT;
    p.vx = 7;
    p.vy = 9;
    p.ammo[0] = p.ammo[1] = p.ammo[2] = p.grenades = 5;
    p.has_xgun = 1;
    p.weapon = WEAPON_ROCKETS;
    p.dying = 120;
    p.dead = 1;
    p.death_phase = 2;
    p.tank = 1;
    p.car = 10;
    p.tank_shells = 3;
    p.in_water = 1;
    p.breath = 40;
    p.frame_count = 77;
    p.burned = 1;
    p.low_health = 1;
    p.parked_tile = 'T';
    reset_player_multiplayer(1);

    // What is not assigned below must come back as zero, such as speed, ammunition, weapon,
    // vehicles and the death counters. The comparison is by bytes, so a field added before
    // parked_tile needs its value after a reset stated here if that is not zero.
    NPC expected{};
    expected.type = NPC_POLICE;
    expected.active = ACTIVE_MAP;
    expected.x = 777;
    expected.y = 555;
    expected.cam_x = 700;
    expected.cam_y = 400;
    expected.height = 20;
    expected.width = 20;
    expected.crouch = 1;
    expected.aim_diag = 1;
    expected.wet = 1;
    expected.items_found = 9;
    expected.kills = 4;
    expected.frags = 3;
    expected.health = 80;
    expected.facing = FACING_RIGHT;
    expected.cooldown = 6;
    expected.parked_tile = '.';
    // Every word, up to the parked tile.
    EXPECT_EQ(std::memcmp(&p, &expected, offsetof(NPC, parked_tile)), 0);
    EXPECT_EQ(p.parked_tile, '.');

    // Only players are reset.
    NPC& other = place(2, NPC_SOLDIER, 100, 100);
    reset_player_multiplayer(2);
    // 36 is what place gives a record; a reset would have made it 80.
    EXPECT_EQ(other.health, 36);
}

}  // namespace
