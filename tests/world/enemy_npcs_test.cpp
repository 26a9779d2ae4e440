/*
 * Runs update_enemy_npcs() a frame at a time over hand-placed records and checks how the enemies
 * fall, shoot, bite, chase, flee, speak and get struck. Record 0 is the player and the enemies sit
 * in slots from 3 up, leaving room for the bullets and debris the pass spawns. Results and inputs
 * travel through global state such as npc, stage, plot_path, fx_cycles and strobe, so the tests
 * that go through several cases call SetUp() again before each. No other pass runs in between, and
 * a test that needs the floor or the renderer does their part by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemy_fixture.h"
#include "game/world/enemy_npcs.h"
#include "game/world/game_state.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "world_fixture.h"

namespace {

constexpr int PX = 1000;  // where player 1 stands
constexpr int PY = 800;

class EnemyNpcs : public SmallWorld {
protected:
    void SetUp() override {
        SmallWorld::SetUp();
        game_mode = GAME_MODE_STORY;
        stage = 2;
        NPC& p = place(0, NPC_HERO, PX, PY);
        // The bite tests count from this value: one bite leaves 46.
        p.health = 47;
        // The camera is centered on the player, so small offsets are in view and an offset of 5000
        // is far outside it.
        p.cam_x = PX;
        p.cam_y = PY;
    }
    static NPC& player() { return npc[0]; }
    // An enemy at an offset from the player, on the ground.
    static NPC& enemy(int i, int type, int dx, int dy = 0) {
        // y grows downward: a dy of -31 puts the npc above the player, a dy of 21 below.
        NPC& n = place(i, type, PX + dx, PY + dy);
        n.ammo[0] = 50;
        return n;
    }
    // Nothing but the enemy pass runs here, so positions and flags that belong to other passes
    // stay as the test left them from one frame to the next.
    static void frames(int n) {
        for (int f = 0; f < n; ++f) update_enemy_npcs();
    }
};

TEST_F(EnemyNpcs, OnlyLivingEnemiesActAndTheAttenuationEndsAtZero) {
    effects_volume = 160;
    NPC& dead = enemy(3, NPC_SOLDIER, 40);
    dead.dead = 1;
    NPC& dying = enemy(4, NPC_MARTIAN, 40);
    dying.dying = 5;
    NPC& civilian = enemy(5, NPC_CIVILIAN, 40);
    // Slot 199 is handled last, so an attenuation worked out for this distant record would still
    // be standing after the pass if it were not set back to 0.
    NPC& far = enemy(199, NPC_CIVILIAN, 5000);  // the last record is far from the view
    frames(1);
    for (const NPC* n : {&dead, &dying, &civilian, &far}) {
        // A walker that acts gains 2 of vy in its first frame, so a vy of 0 shows that the record
        // was passed over altogether.
        EXPECT_EQ(n->vy, 0);
        EXPECT_EQ(n->vx, 0);
    }
    EXPECT_EQ(count_active(NPC_ENEMY_BULLET), 0);
    EXPECT_EQ(sfx_attenuation, 0);
}

TEST_F(EnemyNpcs, WalkersFallOrSinkAndTheSwimmersDoNot) {
    for (int type : {NPC_MARTIAN, NPC_SCIENTIST, NPC_SOLDIER, NPC_POLICE, NPC_CUSTODIAN, NPC_WATER_CREATURE}) {
        for (int in_water : {0, 1}) {
            SetUp();
            NPC& n = enemy(3, type, 2000);  // far off: idle
            n.vy = 5;
            n.in_water = in_water;
            frames(1);
            // Starting from a vy of 5, one frame leaves a walker at 7 in the air and at 3 in
            // water, while the water creature keeps its 5 in both.
            const int want = type == NPC_WATER_CREATURE ? 5 : in_water ? 3 : 7;
            EXPECT_EQ(n.vy, want) << "type " << type << " in water " << in_water;
        }
    }
}

TEST_F(EnemyNpcs, ShootersFireAtTheirPaceAndOnlyWhenAllowed) {
    struct Case {
        int type;
        int dx;
        int provoked, latch, has_xgun, car;
        std::vector<int> shot_frames;  // frames 1 to 20 on which a bullet leaves
    };
    // Soldiers and police fire 8 frames apart starting on frame 2, custodians 5 apart starting on
    // frame 1. Police need a provocation, the X-gun or the car as well as a latch of 26; a latch
    // of 25 gives no shot in all 20 frames.
    const Case cases[] = {
        {NPC_SOLDIER, 40, 0, 0, 0, 0, {2, 10, 18}},
        {NPC_SOLDIER, -40, 0, 0, 0, 0, {2, 10, 18}},
        {NPC_SOLDIER, 64, 0, 0, 0, 0, {}},  // two cells away is out of range
        {NPC_POLICE, 40, 0, 26, 0, 0, {}},  // nothing to shoot about
        {NPC_POLICE, 40, 0, 26, 1, 0, {2, 10, 18}},
        {NPC_POLICE, 40, 0, 25, 1, 0, {}},  // still speaking
        {NPC_POLICE, 40, 1, 26, 0, 0, {2, 10, 18}},
        {NPC_POLICE, 40, 0, 26, 0, 1, {2, 10, 18}},
        {NPC_CUSTODIAN, 40, 1, 26, 0, 0, {1, 6, 11, 16}},
        {NPC_CUSTODIAN, 40, 0, 26, 0, 0, {}},
        {NPC_CUSTODIAN, 40, 1, 25, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        // The sign is turned round so that dx reads as the direction of the shot: with dx 40 the
        // npc stands at 960 and fires right.
        NPC& n = enemy(3, c.type, -c.dx);  // the player lies dx to the npc's right
        n.provoked = c.provoked;
        n.sound_latch = c.latch;
        player().has_xgun = c.has_xgun;
        player().car = c.car;
        std::vector<int> shots;
        for (int f = 1; f <= 20; ++f) {
            // Bullets stay active because no other pass retires them, so a rise in the count marks
            // the frame of a shot.
            const int before = count_active(NPC_ENEMY_BULLET);
            frames(1);
            if (count_active(NPC_ENEMY_BULLET) > before) shots.push_back(f);
            n.firing = 0;  // the renderer's part
        }
        const auto where = [&] { return ::testing::Message() << "type " << c.type << " dx " << c.dx; };
        EXPECT_EQ(shots, c.shot_frames) << where();
        if (c.shot_frames.empty()) continue;
        EXPECT_EQ(n.ammo[0], 50 - static_cast<int>(c.shot_frames.size())) << where();
        // The first bullet is expected in the slot right behind the shooter's, although slots 1
        // and 2 are free.
        const NPC& b = npc[4];
        const bool right = c.dx > 0;
        EXPECT_EQ(b.type, NPC_ENEMY_BULLET);
        EXPECT_EQ(b.active, ACTIVE_PARTICLE);
        // The pass does not move bullets, so after 20 frames the first one still stands where it
        // left the gun. A shooter at 960 firing right has it at 984.
        EXPECT_EQ(b.x, n.x + (right ? 24 : -24)) << where();
        EXPECT_EQ(b.y, n.y + 2);
        EXPECT_EQ(b.vx, right ? 30 : -30) << where();
        EXPECT_EQ(b.vy, 0);
        EXPECT_EQ(b.height, 8);
        EXPECT_EQ(b.width, 14);
    }
}

TEST_F(EnemyNpcs, AnEmptyGunClicksNineTimesThenTheShooterFlees) {
    SoundBoard sounds;
    NPC& n = enemy(3, NPC_SOLDIER, -40);
    n.ammo[0] = 0;
    n.provoked = 1;
    std::vector<int> attempts;  // frame of each change of the count
    std::vector<int> counts;
    for (int f = 1; f <= 60; ++f) {
        const int before = n.dry_fire_count;
        frames(1);
        if (n.dry_fire_count != before) {
            attempts.push_back(f);
            counts.push_back(n.dry_fire_count);
        }
        // Asked on the first attempt, when no earlier click can still be sounding.
        if (f == 2) {
            EXPECT_EQ(is_sfx_playing(SFX_CLICK), 1) << "the click";
        }
    }
    // Attempts come 5 frames apart from frame 2 to frame 47. Two frames later the count goes from
    // 10 straight to 12, the shooter panics and his provocation is dropped.
    EXPECT_EQ(attempts, (std::vector<int>{2, 7, 12, 17, 22, 27, 32, 37, 42, 47, 49}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
    EXPECT_EQ(n.panic, 1);
    EXPECT_EQ(n.provoked, 0);
    EXPECT_EQ(count_active(NPC_ENEMY_BULLET), 0);
}

TEST_F(EnemyNpcs, AWeaponWordOutsideTheThreeSlotsUsesTheFirst) {
    // One value below the slots, the first one past them and one far out: each has to spend from
    // ammo[0] and leave the grenades alone.
    for (int weapon : {-1, 3, 1000}) {
        SetUp();
        NPC& n = enemy(3, NPC_SOLDIER, -40);
        n.weapon = weapon;
        n.ammo[0] = 2;
        n.grenades = 5;
        n.dry_fire_count = 0;
        // A soldier's first shot leaves on the second frame, so two frames make exactly one shot.
        frames(2);
        EXPECT_EQ(count_active(NPC_ENEMY_BULLET), 1) << weapon;
        EXPECT_EQ(n.ammo[0], 1) << weapon;
        EXPECT_EQ(n.grenades, 5) << weapon;
        EXPECT_EQ(n.facing, FACING_RIGHT) << weapon;
    }
}

TEST_F(EnemyNpcs, VehicleStrikes) {
    struct Case {
        int type;
        int dx;        // npc from the player
        int vehicle;   // 0 car, 1 tank, 2 roller
        int speed;
        bool struck;
        int health, vy, dead;  // after the strike
    };
    // The speed limits differ by direction: 9 strikes going right but -9 does not going left, and
    // -10 does. A car takes 16 of 36 health and throws the victim up, or takes it all at 30. The
    // roller rows are the ones that set dead at once, a custodian loses everything to any vehicle,
    // and a martian is thrown by the tank without a wound.
    const Case cases[] = {
        {NPC_SOLDIER, 10, 0, 8, false, 36, 2, 0},
        {NPC_SOLDIER, 10, 0, 9, true, 20, -12, 0},
        {NPC_SOLDIER, 10, 0, -9, false, 36, 2, 0},
        {NPC_SOLDIER, 10, 0, -10, true, 20, -12, 0},
        {NPC_SOLDIER, 10, 0, 30, true, 0, -12, 0},   // a fast car kills outright
        {NPC_SOLDIER, -10, 0, 30, false, 36, 2, 0},  // behind the player: not struck
        {NPC_POLICE, 10, 0, 20, true, 20, -12, 0},
        {NPC_POLICE, 10, 1, 20, true, 0, 2, 0},
        {NPC_POLICE, 10, 2, 20, true, 0, 2, 1},
        {NPC_SCIENTIST, 27, 0, 20, true, 20, -10, 0},
        {NPC_SCIENTIST, -27, 0, 20, true, 20, -10, 0},
        {NPC_SCIENTIST, 28, 0, 20, false, 36, 2, 0},
        {NPC_SCIENTIST, 10, 0, -29, true, 0, -10, 0},
        {NPC_SCIENTIST, 10, 1, 9, true, 0, 2, 0},
        {NPC_SCIENTIST, 10, 2, 9, true, 0, 2, 1},
        {NPC_CUSTODIAN, 10, 0, 9, true, 0, 2, 0},
        {NPC_CUSTODIAN, 10, 1, 9, true, 0, 2, 0},
        {NPC_CUSTODIAN, 10, 2, 9, true, 0, 2, 1},
        {NPC_MARTIAN, 10, 1, 21, true, 36, -12, 0},
        {NPC_MARTIAN, 10, 1, 8, false, 36, 2, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = player();
        (c.vehicle == 0 ? p.car : c.vehicle == 1 ? p.tank : p.roller) = 1;
        p.vx = c.speed;
        NPC& n = enemy(3, c.type, c.dx);
        // The npc has already spoken, and 1 is below the 26 at which police and custodians may
        // shoot, so the strike is left as the event of the frame.
        n.sound_latch = 1;
        frames(1);
        const auto where = [&] { return ::testing::Message() << "type " << c.type << " vehicle " << c.vehicle
                                                             << " speed " << c.speed << " dx " << c.dx; };
        EXPECT_EQ(n.hit, c.struck ? 1 : 0) << where();
        EXPECT_EQ(n.health, c.health) << where();
        EXPECT_EQ(n.vy, c.vy) << where();
        EXPECT_EQ(n.dead, c.dead) << where();
        // Two pieces come from anyone under the roller and from a custodian under any vehicle. A
        // soldier hit by a car leaves none.
        const bool debris = c.struck && (c.vehicle == 2 || c.type == NPC_CUSTODIAN);
        EXPECT_EQ(count_active(NPC_DEBRIS), debris ? 2 : 0) << where();
        EXPECT_EQ(score, c.struck && c.type == NPC_CUSTODIAN ? 8 : 0) << where();
        if (c.type == NPC_MARTIAN && c.struck) {
            EXPECT_EQ(n.panic, 1);
            EXPECT_EQ(n.airborne, 1);
        }
        if (c.vehicle == 0 && c.struck && c.type != NPC_CUSTODIAN) {
            // The car gives soldiers and police an upward speed too, but among these victims the
            // scientist alone is marked airborne.
            EXPECT_EQ(n.airborne, c.type == NPC_SCIENTIST ? 1 : 0) << where();
        }
    }

    // The debris fly ahead of the player.
    SetUp();
    // The roller moves left at 12 from x 1000, so the pieces start at 984 and fly at -14, which is
    // 2 faster than the roller. With the soldier in slot 3 they take slots 1 and 2.
    player().roller = 1;
    player().vx = -12;
    player().facing = FACING_LEFT;
    enemy(3, NPC_SOLDIER, 10);
    frames(1);
    for (int k : {1, 2}) {
        EXPECT_EQ(npc[k].type, NPC_DEBRIS);
        EXPECT_EQ(npc[k].x, PX - 16);
        EXPECT_EQ(npc[k].y, PY + 8);
        EXPECT_EQ(npc[k].vx, -14);
        EXPECT_EQ(npc[k].vy, -8);
    }
}

TEST_F(EnemyNpcs, TheRotorCutsDownShootersJustAboveTheHelicopter) {
    for (int dy : {-31, -17, -16, -32}) {
        for (int type : {NPC_SOLDIER, NPC_POLICE, NPC_CUSTODIAN}) {
            SetUp();
            player().heli = 1;
            NPC& n = enemy(3, type, 40, dy);
            n.sound_latch = 1;
            frames(1);
            // Both bounds are exclusive: -31 and -17 are cut, -32 and -16 are not, although the
            // npc is 40 pixels to the side each time.
            const bool cut = dy > -32 && dy < -16;
            EXPECT_EQ(n.health, cut ? 0 : 36) << "type " << type << " dy " << dy;
        }
    }
}

TEST_F(EnemyNpcs, APunchThrowsTheCloseOnes) {
    struct Case {
        int type;
        int dx, punch, facing;
        bool thrown;
        int lift, speed;
    };
    // Where the fist itself does not reach: a punch to the right that lands
    // knocks the npc back instead.
    const Case cases[] = {
        {NPC_SCIENTIST, 18, 1, FACING_LEFT, true, 20, -18},
        {NPC_SCIENTIST, -18, 1, FACING_RIGHT, true, 20, 18},
        {NPC_SCIENTIST, 19, 1, FACING_LEFT, false, 0, 0},
        {NPC_SCIENTIST, -10, 2, FACING_RIGHT, false, 0, 0},  // only the first reach frame
        {NPC_SOLDIER, -10, 1, FACING_RIGHT, true, 14, 12},
        {NPC_POLICE, -10, 1, FACING_LEFT, true, 14, -12},
        {NPC_CUSTODIAN, -10, 1, FACING_RIGHT, true, 14, 12},
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& p = player();
        p.punch = c.punch;
        p.facing = c.facing;
        NPC& n = enemy(3, c.type, c.dx);
        n.sound_latch = 1;
        n.ammo[0] = 0;
        // An empty gun with the click count at 12 keeps a shooter from firing or clicking, so
        // neither gets mixed up with the throw.
        n.dry_fire_count = 12;
        frames(1);
        const auto where = [&] { return ::testing::Message() << "type " << c.type << " dx " << c.dx; };
        if (c.thrown) {
            EXPECT_EQ(n.vy, -c.lift) << where();
            EXPECT_EQ(n.vx, c.speed) << where();
            EXPECT_EQ(n.facing, c.facing) << where();
            EXPECT_EQ(n.airborne, 1) << where();
            EXPECT_EQ(n.provoked, c.type == NPC_SCIENTIST ? 1 : 0) << where();
        } else {
            // One frame of falling and nothing else, which is what a punch that misses leaves.
            EXPECT_EQ(n.vy, 2) << where();
            EXPECT_EQ(n.airborne, 0) << where();
        }
    }
}

TEST_F(EnemyNpcs, WalkersIdleFarOffAndCloseInAtTheirTopSpeed) {
    struct Case {
        int type;
        int dx;  // npc from the player
        int vx;  // after 12 frames
        int idle;
    };
    // Twelve frames are enough to reach the top speed: 5 for shooters, 3 for scientists, 2 for
    // martians. Beyond their range they stand idle with a vx of 0; a martian still comes from 140
    // pixels but not from 160.
    const Case cases[] = {
        {NPC_SOLDIER, -100, 5, 0},  {NPC_SOLDIER, 100, -5, 0},  {NPC_SOLDIER, -200, 0, 1},
        {NPC_POLICE, -100, 5, 0},   {NPC_CUSTODIAN, 100, -5, 0}, {NPC_SCIENTIST, -100, 3, 0},
        {NPC_SCIENTIST, 200, 0, 1}, {NPC_MARTIAN, -100, 2, 0},   {NPC_MARTIAN, 140, -2, 0},
        {NPC_MARTIAN, 160, 0, 1},   // outside the martian's box
    };
    for (const Case& c : cases) {
        SetUp();
        NPC& n = enemy(3, c.type, c.dx);
        n.sound_latch = 1;
        n.facing = c.dx < 0 ? FACING_LEFT : FACING_RIGHT;  // facing away: it must turn
        n.ammo[0] = 0;
        n.dry_fire_count = 12;
        for (int f = 0; f < 12; ++f) {
            frames(1);
            // Without a floor vy would go on growing by 2 each frame, and the npc would be falling
            // instead of walking.
            n.vy = 0;  // the world update's floor
        }
        const auto where = [&] { return ::testing::Message() << "type " << c.type << " dx " << c.dx; };
        EXPECT_EQ(n.vx, c.vx) << where();
        EXPECT_EQ(n.idle, c.idle) << where();
        if (c.idle == 0) {
            EXPECT_EQ(n.facing, c.dx < 0 ? FACING_RIGHT : FACING_LEFT) << where();
        }
    }

    // An idle shooter calms down on one frame of the cycle only.
    for (int fx : {99, 100}) {
        SetUp();
        // At 300 pixels the soldier is idle, which is the state in which the provocation can
        // lapse.
        NPC& n = enemy(3, NPC_SOLDIER, 300);
        n.provoked = 1;
        fx_cycles = fx;
        frames(1);
        EXPECT_EQ(n.provoked, fx == 100 ? 0 : 1) << fx;
    }
}

TEST_F(EnemyNpcs, HopsAndJumpsAtAPlayerAbove) {
    struct Case {
        int type;
        int dx, dy;  // npc from the player
        int player_vy;
        int vy, vx;  // after the frame; vx 99: not checked
    };
    // Each kind has its limit in pixels below the player: a soldier hops at 21 but not at 20, a
    // scientist at 11 but not at 10. A vy of 2 means the npc just fell for a frame. The martian's
    // leap also carries it 2 toward the player.
    const Case cases[] = {
        {NPC_SOLDIER, 40, 21, 0, -18, 99},  // the player stands wholly above
        {NPC_SOLDIER, 40, 20, 0, 2, 99},
        {NPC_SCIENTIST, 40, 11, 0, -12, 99},
        {NPC_SCIENTIST, 40, 10, 0, 2, 99},
        {NPC_SCIENTIST, 40, 11, -1, 2, 99},  // not while the player rises
        {NPC_MARTIAN, 40, 11, 0, -18, -2},
        {NPC_MARTIAN, -40, 11, 0, -18, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        player().vy = c.player_vy;
        NPC& n = enemy(3, c.type, c.dx, c.dy);
        n.sound_latch = 1;
        n.ammo[0] = 0;
        n.dry_fire_count = 12;
        frames(1);
        const auto where = [&] { return ::testing::Message() << "type " << c.type << " dy " << c.dy; };
        EXPECT_EQ(n.vy, c.vy) << where();
        if (c.vy < 0) {
            EXPECT_EQ(n.airborne, 1) << where();
        }
        if (c.vx != 99) {
            EXPECT_EQ(n.vx, c.vx) << where();
        }
    }
}

TEST_F(EnemyNpcs, MartiansBiteALevelPlayerWhenProvoked) {
    struct Case {
        int stage, plot_path, provoked;
        int crouch, punch;
        int dx, dy, health;
        int want_health;
    };
    // On paths B and C a martian bites without being provoked, on path A it has to be provoked.
    // The player must be exactly level and less than 32 pixels away. On stage 8 path A the health
    // goes from 8 to 7, and at 7 a bite brings it up to 8 instead, while path B lets it drop to 6.
    const Case cases[] = {
        {2, PLOT_PATH_B, 0, 0, 0, 20, 0, 47, 46},
        {2, PLOT_PATH_C, 0, 0, 0, -20, 0, 47, 46},
        {2, PLOT_PATH_A, 0, 0, 0, 20, 0, 47, 47},  // a calm martian
        {2, PLOT_PATH_A, 1, 0, 0, 20, 0, 47, 46},
        {2, PLOT_PATH_B, 0, 1, 0, 20, 0, 47, 47},  // hidden by crouching
        {2, PLOT_PATH_B, 0, 1, 1, 20, 0, 47, 46},  // a punching crouch is seen
        {2, PLOT_PATH_B, 0, 0, 0, 20, 1, 47, 47},  // not exactly level
        {2, PLOT_PATH_B, 0, 0, 0, 32, 0, 47, 47},  // more than a cell away
        {8, PLOT_PATH_A, 1, 0, 0, 20, 0, 8, 7},
        {8, PLOT_PATH_A, 1, 0, 0, 20, 0, 7, 8},    // never below 7 there
        {8, PLOT_PATH_B, 0, 0, 0, 20, 0, 7, 6},
    };
    for (const Case& c : cases) {
        SetUp();
        stage = c.stage;
        plot_path = c.plot_path;
        fx_cycles = 10;  // outside the talks
        NPC& p = player();
        p.health = c.health;
        p.crouch = c.crouch;
        p.punch = c.punch;
        NPC& m = enemy(3, NPC_MARTIAN, c.dx, c.dy);
        m.provoked = c.provoked;
        m.sound_latch = 1;
        frames(1);
        const auto where = [&] { return ::testing::Message() << "stage " << c.stage << " path " << c.plot_path
                                                             << " dx " << c.dx << " crouch " << c.crouch; };
        EXPECT_EQ(p.health, c.want_health) << where();
        // Any change of health counts as a bite, so the case that goes from 7 up to 8 has to show
        // the hit, the push and the martian's strike as well.
        const bool bitten = c.want_health != c.health;
        EXPECT_EQ(p.hit, bitten ? 1 : 0) << where();
        EXPECT_EQ(m.firing, bitten ? 1 : 0) << where();
        if (bitten) {
            // The player is pushed away from the martian and turned the way he is pushed.
            EXPECT_EQ(p.vx, c.dx > 0 ? -5 : 5) << where();
            EXPECT_EQ(p.facing, c.dx > 0 ? FACING_LEFT : FACING_RIGHT) << where();
        }
    }
}

TEST_F(EnemyNpcs, MartiansAttackSoldiersAndPoliceBesideThem) {
    // The victims act before the martian, so the push is what remains.
    NPC& left = enemy(3, NPC_SOLDIER, 380);
    NPC& right = enemy(4, NPC_POLICE, 420);
    NPC& m = enemy(5, NPC_MARTIAN, 400);
    m.sound_latch = 1;
    // Two records that must stay unharmed: a soldier at the martian's own x but 10 pixels higher,
    // so not level, and a scientist who is level and close but not among its victims.
    NPC& above = enemy(6, NPC_SOLDIER, 400, -10);
    NPC& scientist = enemy(7, NPC_SCIENTIST, 410);
    for (NPC* n : {&left, &right, &above, &scientist}) n->sound_latch = 1;
    frames(1);
    EXPECT_EQ(left.health, 34);
    EXPECT_EQ(left.hit, 1);
    EXPECT_EQ(left.vx, -5);
    EXPECT_EQ(right.health, 34);
    EXPECT_EQ(right.facing, FACING_RIGHT);
    EXPECT_EQ(above.health, 36);
    EXPECT_EQ(scientist.health, 36);
    EXPECT_EQ(m.firing, 1);

    // Stomped, it is harmless meanwhile.
    SetUp();
    NPC& soldier = enemy(3, NPC_SOLDIER, 380);
    NPC& stomped = enemy(4, NPC_MARTIAN, 400);
    stomped.stomped = 1;
    frames(1);
    // The same distance as in the first part, where the soldier lost 2 health, so the stomped flag
    // makes the difference.
    EXPECT_EQ(soldier.health, 36);
}

TEST_F(EnemyNpcs, WoundedMartiansPanicHopAndFlee) {
    // The low-health hop turns a hit martian round, either way.
    for (int facing : {FACING_RIGHT, FACING_LEFT}) {
        SetUp();
        NPC& m = enemy(3, NPC_MARTIAN, 0);
        m.health = 10;
        m.hit = 1;
        m.facing = facing;
        m.sound_latch = 1;
        frames(1);
        EXPECT_EQ(m.vy, -10);
        EXPECT_EQ(m.facing, facing == FACING_RIGHT ? FACING_LEFT : FACING_RIGHT);
    }

    // Wounds make it panic on one frame of the cycle; it cries out once.
    struct Case {
        int health, fx;
        int panic, sound;
    };
    SoundBoard sounds;
    // Two limits, each tied to its own frame of the cycle: up to 30 health on frame 8 with sound
    // 61, and up to 16 on frame 80 with sound 57. With 17 health on frame 80 nothing happens,
    // although 17 is below the first limit.
    for (const Case c : {Case{30, 8, 1, 61}, Case{13, 8, 1, 61}, Case{31, 8, 0, 0}, Case{30, 9, 0, 0},
                         Case{16, 80, 1, 57}, Case{7, 80, 1, 57}, Case{17, 80, 0, 0}}) {
        SetUp();
        sounds.hush();
        fx_cycles = c.fx;
        NPC& m = enemy(3, NPC_MARTIAN, 100);
        m.health = c.health;
        m.airborne = 1;
        frames(1);
        EXPECT_EQ(m.panic, c.panic) << c.health << " at " << c.fx;
        // The latch is expected to equal the panic flag: a martian that panics has cried out, and
        // one that stays calm has kept silent.
        EXPECT_EQ(m.sound_latch, c.panic) << c.health << " at " << c.fx;
        for (int s : {57, 61}) EXPECT_EQ(is_sfx_playing(s), s == c.sound ? 1 : 0) << c.health << " at " << c.fx;
    }

    // A fleeing martian faces away and runs at up to 4, leaping on the cycle.
    SetUp();
    NPC& m = enemy(3, NPC_MARTIAN, 100);
    m.panic = 1;
    m.sound_latch = 1;
    for (int f = 0; f < 8; ++f) {
        // Frames 20 to 27 stay clear of frame 30, on which the leap checked below takes place.
        fx_cycles = 20 + f;
        frames(1);
        m.vy = 0;
    }
    EXPECT_EQ(m.facing, FACING_RIGHT);
    EXPECT_EQ(m.vx, 4);
    fx_cycles = 30;
    frames(1);
    EXPECT_EQ(m.vy, -20);

    // At 4 health the panic is over.
    m.health = 4;
    // Put back on the ground by hand after the leap, since no other pass runs to land it.
    m.airborne = 0;
    fx_cycles = 1;
    frames(1);
    EXPECT_EQ(m.panic, 0);
    EXPECT_EQ(m.cooldown, 0);
}

TEST_F(EnemyNpcs, WaterCreaturesBiteSwimmersAndCruiseOrChase) {
    struct Case {
        int in_water;
        int dx, dy;
        bool bites;
    };
    // The player has to be in the water and less than 32 pixels away sideways. The creature may be
    // a full 32 above him, but 12 below is already too far.
    for (const Case c : {Case{1, 20, 0, true}, Case{0, 20, 0, false}, Case{1, 20, 12, false},
                         Case{1, 20, -32, true}, Case{1, 32, 0, false}}) {
        SetUp();
        NPC& p = player();
        p.in_water = c.in_water;
        NPC& w = enemy(3, NPC_WATER_CREATURE, c.dx, c.dy);
        frames(1);
        const auto where = [&] { return ::testing::Message() << "in water " << c.in_water << " dy " << c.dy; };
        EXPECT_EQ(p.health, c.bites ? 46 : 47) << where();
        // Biting costs the creature a point of its own health, so 36 becomes 35 while the player
        // goes from 47 to 46.
        EXPECT_EQ(w.health, c.bites ? 35 : 36) << where();
        if (c.bites) {
            EXPECT_EQ(p.vy, 2) << where();
            EXPECT_EQ(p.facing, FACING_LEFT) << where();
            EXPECT_EQ(p.hit, 1);
        }
    }

    // Level with the player it chases at up to 7; out of sight it cruises at 2.
    for (int dy : {0, 100}) {
        SetUp();
        NPC& w = enemy(3, NPC_WATER_CREATURE, 100, dy);
        w.facing = FACING_RIGHT;
        frames(10);
        // Level with the player it turns round and reaches -7; at 100 pixels below it keeps the
        // direction it was facing and drifts right at 2 with idle set.
        EXPECT_EQ(w.vx, dy == 0 ? -7 : 2) << dy;
        EXPECT_EQ(w.idle, dy == 0 ? 0 : 1) << dy;
    }
}

TEST_F(EnemyNpcs, VoicesByKindAndPlayer) {
    SoundBoard sounds;
    struct Case {
        int type;
        int dead, panic, has_xgun, car;
        int sound;
    };
    // For police the car takes precedence over the X-gun, giving 44 and not 43. A dead player is
    // answered by police with 46 but by soldiers and custodians with silence.
    const Case cases[] = {
        {NPC_SOLDIER, 0, 0, 0, 0, 77}, {NPC_SOLDIER, 1, 0, 0, 0, 0},  {NPC_POLICE, 0, 1, 0, 0, 45},
        {NPC_POLICE, 1, 0, 0, 0, 46},  {NPC_POLICE, 0, 0, 1, 0, 43},  {NPC_POLICE, 0, 0, 1, 1, 44},
        {NPC_POLICE, 0, 0, 0, 0, 42},  {NPC_CUSTODIAN, 0, 0, 0, 0, 47}, {NPC_CUSTODIAN, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        sounds.hush();
        NPC& p = player();
        p.dead = c.dead;
        p.has_xgun = c.has_xgun;
        p.car = c.car;
        NPC& n = enemy(3, c.type, -40);
        n.panic = c.panic;
        n.ammo[0] = 0;
        frames(1);
        const auto where = [&] { return ::testing::Message() << "type " << c.type << " dead " << c.dead << " panic "
                                                             << c.panic << " xgun " << c.has_xgun << " car " << c.car; };
        // All seven voices are checked in each case, so a second voice sounding along with the
        // expected one fails too.
        for (int s : {42, 43, 44, 45, 46, 47, 77}) EXPECT_EQ(is_sfx_playing(s), s == c.sound ? 1 : 0) << where() << " " << s;
        EXPECT_EQ(n.sound_latch, c.sound != 0 ? 1 : 0) << where();
        if (c.type == NPC_CUSTODIAN) {
            // Speaking is what provokes a custodian, and the shooting table above shows that he
            // does not fire unprovoked.
            EXPECT_EQ(n.provoked, c.sound != 0 ? 1 : 0) << where();
        }
    }

    // A scientist speaks to a player within a cell, on the frames of the strobe.
    for (int s : {0, 1}) {
        SetUp();
        sounds.hush();
        // The scientist is 20 pixels away in both rounds, so the strobe alone decides. On the
        // silent frame the latch stays 0.
        strobe = s;
        NPC& n = enemy(3, NPC_SCIENTIST, 20);
        frames(1);
        EXPECT_EQ(is_sfx_playing(SFX_SCIENTIST_VOICE), s == 0 ? 1 : 0) << s;
        EXPECT_EQ(n.sound_latch, s == 0 ? 1 : 0) << s;
    }
}

TEST_F(EnemyNpcs, ShootersHuntMartiansOnTheirPaths) {
    struct Case {
        int stage, plot_path;
        bool hunts;
    };
    // Path B has the hunt on stages 6 and 7, path A on stage 8; swapping path or stage turns it
    // off.
    for (const Case c : {Case{6, PLOT_PATH_B, true}, Case{7, PLOT_PATH_B, true}, Case{8, PLOT_PATH_A, true},
                         Case{6, PLOT_PATH_A, false}, Case{8, PLOT_PATH_B, false}, Case{5, PLOT_PATH_B, false}}) {
        SetUp();
        stage = c.stage;
        plot_path = c.plot_path;
        fx_cycles = 10;
        NPC& s = enemy(3, NPC_SOLDIER, 2000);  // the player is far away
        s.sound_latch = 1;
        // The martian is 40 pixels from the soldier, a distance at which he also fires at the
        // player, while the player himself is 2000 away and can't be the target.
        NPC& m = enemy(4, NPC_MARTIAN, 2040);
        m.sound_latch = 1;
        // Two frames, because a soldier's first bullet leaves on the second.
        frames(2);
        EXPECT_EQ(count_active(NPC_ENEMY_BULLET), c.hunts ? 1 : 0) << "stage " << c.stage << " path " << c.plot_path;
    }
}

}  // namespace
