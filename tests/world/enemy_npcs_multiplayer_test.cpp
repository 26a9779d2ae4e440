// The npcs of a two-player session: every one of them hostile to both
// players, with the cadets and hero-type npcs fighting too.

#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "game/world/enemy_npcs_multiplayer.h"
#include "game/world/enemy_rules.h"
#include "game/world/game_state.h"
#include "game/world/world_data.h"
#include "multiplayer_fixture.h"

namespace {

class TwoPlayerEnemies : public TwoPlayerWorld {
protected:
    // Tests with several cases also call this directly to start each case again. The base class
    // goes first, because the positions below are written into the records it sets up.
    void SetUp() override {
        TwoPlayerWorld::SetUp();
        // Both players side by side, far from each other's reach of npcs
        // unless a test moves them.
        NPC& p1 = npc[0];
        p1.x = 3000;
        p1.y = 1000;
        NPC& p2 = npc[1];
        p2.x = 4000;
        p2.y = 1000;
    }

    // An npc level with player k, `dx` pixels to its right.
    static NPC& beside(int slot, int type, int k, int dx) {
        // The position is taken from npc[k] at this moment, so a test that wants the npc beside a
        // moved player has to move the player first.
        NPC& n = place(slot, type, npc[k].x + dx, npc[k].y);
        n.ammo[0] = 50;
        // Turned toward the player. A dx of 0 counts as standing on the left and faces right.
        n.facing = dx > 0 ? FACING_LEFT : FACING_RIGHT;
        return n;
    }

    static void pass() { update_enemy_npcs_multiplayer(); }

    // A member of the fixture, so it exists before SetUp runs and outlives the test body. Voices
    // are not silenced between the cases of one test unless the test calls hush().
    SoundBoard sounds;
};

TEST_F(TwoPlayerEnemies, EveryNpcIsProvokedEveryFrameAndFreeRecordsDoNothing) {
    NPC& a = place(5, NPC_CIVILIAN, 100, 100);
    NPC& b = place(6, NPC_SOLDIER, 200, 100);
    b.dead = 1;
    npc[0].provoked = npc[1].provoked = 0;
    // Placed within shooting range with a loaded gun, so the cleared active flag is what keeps it
    // from falling or firing.
    NPC& freed = beside(7, NPC_SOLDIER, 0, 40);
    freed.active = 0;
    pass();
    EXPECT_EQ(a.provoked, 1);
    EXPECT_EQ(b.provoked, 1);
    EXPECT_EQ(npc[0].provoked, 0);
    EXPECT_EQ(npc[1].provoked, 0);
    EXPECT_EQ(count_active(NPC_ENEMY_BULLET), 0);
    EXPECT_EQ(freed.vy, 0);
}

TEST_F(TwoPlayerEnemies, PoliceShootAtOnceWithoutWaitingForTheirVoice) {
    NPC& police = beside(5, NPC_POLICE, 0, 40);
    // The shot and the first word come in the same pass: the latch goes to 1 and a bullet is out.
    // In the single-player table in enemy_npcs_test.cpp police fire at latch 26 but not at 25.
    police.cooldown = -1;  // resting: ready on this frame
    pass();
    EXPECT_EQ(count_active(NPC_ENEMY_BULLET), 1);
    EXPECT_EQ(police.cooldown, 8);
    EXPECT_EQ(police.ammo[0], 49);
    EXPECT_EQ(police.sound_latch, 1);
    EXPECT_TRUE(is_sfx_playing(42));
}

TEST_F(TwoPlayerEnemies, PoliceRemarkOnTheCarAndTheTankButNotOnTheHelicopterOrTheRoller) {
    struct Case {
        const char* what;
        // A pointer to member lets one table row name the field to set on the player; a null one
        // leaves the player on foot.
        int32_t NPC::*vehicle;  // nullptr: on foot
        int xgun, panic, dead;
        int voice;  // 0: none
    };
    const Case cases[] = {
        {"on foot", nullptr, 0, 0, 0, SFX_POLICE_HALT},
        {"on foot with the X-gun", nullptr, 1, 0, 0, SFX_POLICE_XGUN},
        {"in the car", &NPC::car, 0, 0, 0, SFX_POLICE_VEHICLE},
        {"in the car with the X-gun", &NPC::car, 1, 0, 0, SFX_POLICE_VEHICLE},
        {"in the tank with the X-gun", &NPC::tank, 1, 0, 0, SFX_POLICE_VEHICLE},
        {"in the helicopter", &NPC::heli, 0, 0, 0, SFX_POLICE_HALT},
        {"on the roller", &NPC::roller, 0, 0, 0, SFX_POLICE_HALT},
        {"in the helicopter with the X-gun", &NPC::heli, 1, 0, 0, 0},
        {"on the roller with the X-gun", &NPC::roller, 1, 0, 0, 0},
        {"fleeing from the helicopter", &NPC::heli, 1, 1, 0, SFX_POLICE_FLEEING},
        {"dead", nullptr, 0, 0, 1, 0},
    };
    // Each case checks the whole list, so a wrong voice is caught as well as a missing one.
    // SFX_POLICE_GLOAT is expected by no case: a dead player is met with silence here.
    const int voices[] = {SFX_POLICE_HALT, SFX_POLICE_XGUN, SFX_POLICE_VEHICLE, SFX_POLICE_FLEEING, SFX_POLICE_GLOAT};
    for (const Case& c : cases) {
        SetUp();
        // The samples last a second, so a voice from the case before would still count as playing.
        sounds.hush();
        NPC& p = npc[0];
        if (c.vehicle) p.*c.vehicle = 1;
        p.has_xgun = c.xgun;
        p.dead = c.dead;
        NPC& police = beside(5, NPC_POLICE, 0, 40);
        police.panic = c.panic;
        pass();
        for (int v : voices) EXPECT_EQ(is_sfx_playing(v) != 0, v == c.voice) << c.what << ": voice " << v;
        EXPECT_EQ(police.sound_latch, c.voice != 0 ? 1 : 0) << c.what;
    }
}

TEST_F(TwoPlayerEnemies, ShootersAimAtPlayerTwoWhenPlayerOneIsOutOfRange) {
    // The soldier stands at 3960, 40 pixels from player 2 but 960 from player 1.
    NPC& soldier = beside(5, NPC_SOLDIER, 1, -40);
    soldier.cooldown = -1;
    pass();
    EXPECT_EQ(count_active(NPC_ENEMY_BULLET), 1);
    EXPECT_EQ(soldier.facing, FACING_RIGHT);
    // A custodian reloads faster and says nothing.
    sounds.hush();
    NPC& custodian = beside(6, NPC_CUSTODIAN, 0, 40);
    pass();
    EXPECT_EQ(custodian.cooldown, 5);
    EXPECT_EQ(custodian.sound_latch, 1);
    EXPECT_FALSE(is_sfx_playing(47));
    // With the gun just fired at player 1, player 2 waits.
    for (int i = 2; i < NPC_COUNT; ++i) npc[i] = NPC{};
    NPC& both = beside(7, NPC_SOLDIER, 0, -40);
    both.cooldown = -1;
    // The soldier is at 2960 and player 2 now at 2920, so there is a player 40 pixels away on
    // either side. The shot at player 1 sets the cooldown to 8, and that holds back a second one
    // in the same pass.
    npc[1].x = npc[0].x - 80;
    pass();
    EXPECT_EQ(count_active(NPC_ENEMY_BULLET), 1);
    EXPECT_EQ(both.cooldown, 8);
}

TEST_F(TwoPlayerEnemies, AMartianBitesForTwoAndOnlyAHeroCriesOut) {
    for (int type : {NPC_HERO, NPC_SOLDIER}) {
        SetUp();
        NPC& p = standing_player(1, ORIGIN_COL, type);
        p.x = 4000;
        p.y = 1000;
        // Both frame counters start at 30 so that their return to 0 can be seen. The bite takes
        // health from 80 to 78 and pushes the player left at 5, away from the martian on the
        // right.
        p.frame_count = 30;
        sounds.hush();
        NPC& m = beside(5, NPC_MARTIAN, 1, 20);
        m.frame_count = 30;
        pass();
        EXPECT_EQ(p.health, 78) << type;
        EXPECT_EQ(p.hit, 1);
        EXPECT_EQ(p.frame_count, 0);
        EXPECT_EQ(m.frame_count, 0);
        EXPECT_EQ(m.firing, 1);
        EXPECT_EQ(p.vx, -5);
        EXPECT_EQ(is_sfx_playing(29) != 0, type == NPC_HERO) << type;
    }
}

TEST_F(TwoPlayerEnemies, TheSteamRollerProtectsFromNothingAndStrikesNoOne) {
    NPC& p = npc[0];
    p.roller = 1;
    p.vx = 12;
    NPC& m = beside(5, NPC_MARTIAN, 0, 20);
    pass();
    EXPECT_EQ(p.health, 78);  // bitten
    EXPECT_EQ(m.hit, 0);      // not struck
    // The record is cleared so that the martian cannot bite again during the next pass.
    m = NPC{};
    NPC& s = beside(6, NPC_SOLDIER, 0, 20);
    s.facing = FACING_LEFT;
    pass();
    // Full health: in the single-player pass a roller at more than 8 leaves a soldier with 0 and
    // marks him dead.
    EXPECT_EQ(s.health, 36);
    EXPECT_EQ(s.dead, 0);
    // The tank does protect.
    SetUp();
    npc[0].tank = 1;
    beside(5, NPC_MARTIAN, 0, 20);
    pass();
    EXPECT_EQ(npc[0].health, 80);
}

TEST_F(TwoPlayerEnemies, ACustodianStruckByPlayerTwosCarLeavesItsDebrisThere) {
    NPC& p = npc[1];
    p.car = 2;
    p.vx = 12;
    p.facing = FACING_RIGHT;
    NPC& c = beside(5, NPC_CUSTODIAN, 1, 20);
    pass();
    EXPECT_EQ(c.health, 0);
    // The strike takes the health to 0 but leaves the dead flag alone.
    EXPECT_EQ(c.dead, 0);
    EXPECT_EQ(c.hit, 1);
    int debris = 0;
    for (const NPC& n : npc)
        if (n.active != 0 && n.type == NPC_DEBRIS) {
            EXPECT_EQ(n.x, p.x + 16);
            EXPECT_EQ(n.y, p.y + 8);
            ++debris;
        }
    EXPECT_EQ(debris, 2);
    // The same strike in the single-player pass scores 8.
    EXPECT_EQ(score, 0);
    // A soldier run over by the tank dies without a word.
    NPC& t = npc[0];
    t.tank = 2;
    t.vx = -10;
    // Emptied first, so the empty line checked after the pass is a result of the pass and not of
    // what an earlier test left.
    message_line[0] = '\0';
    NPC& s = beside(6, NPC_SOLDIER, 0, 20);
    strobe = 0;
    pass();
    EXPECT_EQ(s.health, 0);
    EXPECT_EQ(message(), "");
}

TEST_F(TwoPlayerEnemies, NpcsTurnTowardPlayerOneWhenBothAreNear) {
    // Player 2 goes to 3200 and the soldier to 3100, so both players are 100 pixels away and
    // distance cannot decide. Starting out facing right, toward player 2, he has to turn to player
    // 1.
    npc[1].x = npc[0].x + 200;
    NPC& s = place(5, NPC_SOLDIER, npc[0].x + 100, 1000);
    s.facing = FACING_RIGHT;
    s.ammo[0] = 0;
    s.dry_fire_count = 20;  // out of clicks
    s.panic = 0;
    pass();
    EXPECT_EQ(s.facing, FACING_LEFT);
    // Player 1 gone from view: toward player 2.
    npc[0].x = 100;
    s.facing = FACING_LEFT;
    pass();
    EXPECT_EQ(s.facing, FACING_RIGHT);
}

TEST_F(TwoPlayerEnemies, ACadetDucksWhenAPlayerFiresAndRunsAtSix) {
    NPC& c = beside(5, NPC_CADET, 0, 64);
    c.ammo[0] = 0;
    c.dry_fire_count = 20;
    npc[0].firing = 1;
    pass();
    EXPECT_EQ(c.crouch, 1);
    EXPECT_EQ(c.facing, FACING_LEFT);
    EXPECT_EQ(c.vx, -1);
    // The speed is -1 after the first pass and would be past -6 after eleven if it had no cap.
    for (int f = 0; f < 10; ++f) pass();
    EXPECT_EQ(c.vx, -6);
    npc[0].firing = 0;
    pass();
    EXPECT_EQ(c.crouch, 0);
    // Any player's punch throws a cadet right up; a walker's does no more.
    NPC& walker = npc[1];
    walker.type = NPC_SOLDIER;
    walker.punch = 1;
    walker.facing = FACING_RIGHT;
    NPC& d = beside(6, NPC_CADET, 1, 10);
    d.ammo[0] = 0;
    d.dry_fire_count = 20;
    pass();
    EXPECT_EQ(d.vy, -20);
    EXPECT_EQ(d.airborne, 1);
    EXPECT_EQ(d.health, 36);
}

TEST_F(TwoPlayerEnemies, ACadetShootsEveryEighthFrame) {
    NPC& c = beside(5, NPC_CADET, 0, 40);
    c.ammo[0] = 100;
    int shots = 0;
    for (int f = 0; f < 24; ++f) {
        // Put back each frame because the cadet runs at the player; otherwise his own approach
        // would change the distance during the count.
        c.x = npc[0].x + 40;  // kept in range
        c.vx = 0;
        pass();
        // Counted from the ammunition spent, so 24 frames at one shot in eight leave 97 of 100.
        shots = 100 - c.ammo[0];
    }
    EXPECT_EQ(shots, 3);
}

TEST_F(TwoPlayerEnemies, HeroTypeNpcsStrikeForFourOnlyOnTheFirstStrobesWhateverTheStoryLeft) {
    for (int carried_weapon : {0, 1, 2}) {
        carried_items[6] = carried_weapon;
        for (int s = 0; s <= 10; ++s) {
            SetUp();
            // Set again after SetUp, so the value holds for the pass whatever the reset does to
            // it.
            carried_items[6] = carried_weapon;
            strobe = s;
            NPC& h = beside(5, NPC_HERO, 0, 20);
            pass();
            // Strobes 0 to 3 cost the player 4 of 80 health, strobes 4 to 10 nothing, and the
            // carried item makes no difference.
            EXPECT_EQ(npc[0].health, s <= 3 ? 76 : 80) << carried_weapon << " " << s;
            EXPECT_EQ(h.weapon, 0);
            EXPECT_EQ(h.has_xgun, 0);
        }
    }
    // The array is global and outlives the test, so the slot is put back to 0.
    carried_items[6] = 0;
}

TEST_F(TwoPlayerEnemies, APlayersPunchLandsOnNpcsAndPlayerTwoTriesWhenPlayerOneMisses) {
    // Player 2 stands at 3100 and the soldier at 3130, out of player 1's reach. The punch takes
    // him from 36 to 26.
    npc[1].x = npc[0].x + 100;
    NPC& s = beside(5, NPC_SOLDIER, 1, 30);
    s.ammo[0] = 0;
    s.dry_fire_count = 20;
    npc[1].punch = 1;
    npc[1].facing = FACING_RIGHT;
    pass();
    EXPECT_EQ(s.health, 26);
    EXPECT_EQ(s.hit, 1);
}

}  // namespace
