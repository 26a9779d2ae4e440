/*
 * Checks how player 1 gets into, drives, leaves and loses the four vehicles, one update_world
 * frame at a time. Each test draws a few cells, sets the player's record straight to the state in
 * question, runs a frame or two and reads back the record, the map cells, the message line and the
 * effects sounding on the mixer. One table of the vehicles drives the entering and leaving tests,
 * so a rule they share is written once. Tests that loop over cases rebuild the world with TearDown
 * and then SetUp, in that order, before each case.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "game/world/game_state.h"
#include "game/world/vehicles.h"
#include "game/world/world_data.h"
#include "trigger_fixture.h"

namespace {

using Vehicles = TriggerWorld;

// What one vehicle should do when entered and when left. The pointer to member picks the vehicle's
// state field in the player's record, so one loop body serves all rows as p.*v.state. `shields`
// covers two effects of entering: health goes from 5 to 20 and the walking speed is dropped.
struct VehicleCase {
    unsigned char code;
    int32_t NPC::*state;
    const char* on_message;
    Sound on_sound;
    Sound engine;
    bool shields;
    const char* off_message;
    Sound off_sound;
    int off_vy;
    bool needs_ground;
};

// A sound pair is effect number and speed: {51, 1200} is effect 51 at 1.2 times its recorded rate,
// which the mixer reports as 12000 Hz for the 10000 Hz test samples.
const VehicleCase VEHICLES[] = {
    {'T', &NPC::tank, "STALWARK TANK activated!", {51, 1200}, {80, 600}, false, "STALWARK TANK deactivated.",
     {51, 1400}, -18, false},
    {'s', &NPC::roller, "STEAM ROLLER activated!", {51, 1200}, {80, 600}, false, "STEAM ROLLER deactivated.",
     {51, 1400}, -18, false},
    {'v', &NPC::car, "Stolen Car Ignition ON. Good leg room!", {86, 1000}, {85, 800}, true,
     "Stolen Car Ignition OFF", {53, 1000}, -18, true},
    {'h', &NPC::heli, "Helicopter ON. Fly the unfriendly skies!", {53, 1000}, {52, 800}, true,
     "Helicopter Engine OFF", {53, 1000}, -24, true},
};

const std::initializer_list<const char*> GARAGE = {"...", ".P.", "111"};

TEST_F(Vehicles, EachVehicleIsEnteredFromItsCell) {
    for (const VehicleCase& v : VEHICLES) {
        SCOPED_TRACE(std::string(1, static_cast<char>(v.code)));
        // The fixture was already set up once for this test, so TearDown comes first: a second
        // SetUp on its own would save the recorder hooks as the originals and lose the earlier
        // samples.
        TearDown();
        SetUp();
        stand(GARAGE, v.code);
        NPC& p = npc[0];
        p.health = 5;
        p.vx = 3;
        frame();
        EXPECT_EQ(p.*v.state, 1);
        EXPECT_EQ(at(0, 0), TILE_EMPTY) << "the cell shows what the vehicle stood on";
        EXPECT_EQ(message(), v.on_message);
        EXPECT_EQ(p.health, v.shields ? 20 : 5);
        EXPECT_EQ(p.vx, v.shields ? 0 : 3);
        const std::set<Sound> now = sounding();
        EXPECT_TRUE(now.count(v.on_sound));
        EXPECT_TRUE(now.count(v.engine)) << "the engine loop";
    }
}

TEST_F(Vehicles, OnlyAPlayerWithFreeHandsGetsIn) {
    struct Case {
        const char* name;
        std::function<void(NPC&)> setup;
        bool gets_in;
    };
    // Each case changes one field of a player who could otherwise enter the car. Both firewood
    // states are let through while carry_state 1 is not, so a plain nonzero check of carry_state
    // would fail here.
    const Case cases[] = {
        {"carrying firewood", [](NPC& p) { p.carry_state = CARRYING_FIREWOOD; }, true},
        {"putting firewood down", [](NPC& p) { p.carry_state = DROPPING_FIREWOOD; }, true},
        {"searching a downed npc", [](NPC& p) { p.carry_state = 1; }, false},
        {"setting a charge", [](NPC& p) { p.plant_action = 1; }, false},
        {"using something", [](NPC& p) { p.use_action = 2; }, false},
        {"already in the tank", [](NPC& p) { p.tank = 1; }, false},
        {"dying", [](NPC& p) { p.dying = 1; }, false},
        {"dead", [](NPC& p) { p.dead = 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        stand(GARAGE, TILE_CAR);
        c.setup(npc[0]);
        frame();
        EXPECT_EQ(npc[0].car, c.gets_in ? 1 : 0);
        EXPECT_EQ(at(0, 0), c.gets_in ? TILE_EMPTY : TILE_CAR);
    }
}

TEST_F(Vehicles, LeavingParksTheVehicleInThePlayersCell) {
    for (const VehicleCase& v : VEHICLES) {
        SCOPED_TRACE(std::string(1, static_cast<char>(v.code)));
        TearDown();
        SetUp();
        stand(GARAGE, TILE_EMPTY);
        NPC& p = npc[0];
        p.*v.state = VEHICLE_GETTING_OUT;
        // The state was set by hand, so no engine is running yet; without this the check below
        // that it falls silent would prove nothing.
        start_sample(sfx_sample(v.engine.first), 100, PAN_CENTRE, v.engine.second, 1);
        frame();
        EXPECT_EQ(p.*v.state, 0);
        EXPECT_EQ(at(0, 0), v.code);
        EXPECT_EQ(p.parked_tile, '.');
        EXPECT_EQ(p.vy, v.off_vy);
        EXPECT_EQ(p.airborne, 1);
        EXPECT_EQ(message(), v.off_message);
        const std::set<Sound> now = sounding();
        EXPECT_FALSE(plays(now, v.engine.first));
        EXPECT_TRUE(now.count(v.off_sound));
        EXPECT_TRUE(now.count({83, 2000}));
    }
}

TEST_F(Vehicles, TheCarAndTheHelicopterLeaveOnlyOnGround) {
    struct Case {
        const char* name;
        const char* below;
        unsigned char cell;
    };
    // Wading water is refused even with solid cells beneath it. A refused exit puts the state back
    // to 1 and leaves the cell and parked_tile alone; the tank and the roller park on the spot and
    // remember the cell they cover.
    const Case places[] = {{"in mid-air", "...", TILE_EMPTY}, {"in wading water", "111", TILE_WATER_WADE}};
    for (const VehicleCase& v : VEHICLES) {
        for (const Case& c : places) {
            SCOPED_TRACE(std::string(1, static_cast<char>(v.code)) + " " + c.name);
            TearDown();
            SetUp();
            stand({"...", ".P.", c.below}, c.cell);
            NPC& p = npc[0];
            p.*v.state = VEHICLE_GETTING_OUT;
            frame();
            EXPECT_EQ(p.*v.state, v.needs_ground ? 1 : 0);
            EXPECT_EQ(at(0, 0), v.needs_ground ? c.cell : v.code);
            EXPECT_EQ(p.parked_tile, v.needs_ground ? '.' : static_cast<char>(c.cell));
        }
    }
}

TEST_F(Vehicles, OneParkedTileServesAllVehicles) {
    // The tank left in wading water keeps 'w' ...
    stand({"......", ".P..v.", "111111"}, TILE_WATER_WADE);
    NPC& p = npc[0];
    p.tank = VEHICLE_GETTING_OUT;
    frame();
    EXPECT_EQ(at(0, 0), TILE_TANK);
    // ... and the car entered next gives its cell that 'w'.
    p.x += 3 * TILE_SIZE;
    // Leaving the tank threw the player upward; clearing the speed keeps it in the car's row.
    p.vy = 0;
    frame();
    EXPECT_EQ(p.car, 1);
    EXPECT_EQ(at(0, 0), TILE_WATER_WADE);
}

TEST_F(Vehicles, ACarDrivenIntoAWallFastIsWrecked) {
    // The player's right edge starts at 678 + 20 = 698 and moves 40 to 738, 2 px into the wall
    // that begins at 736. The first frame only marks the car as wrecked; the next takes 32 health,
    // lights the fires and clears the state.
    draw_map({"....", ".P.1", "1111"});
    NPC& p = npc[0];
    p.car = 2;
    p.vx = 40;
    p.health = 50;
    start_sample(sfx_sample(SFX_CAR_ENGINE), 100, PAN_CENTRE, 800, 1);
    frame();
    ASSERT_EQ(p.car, VEHICLE_WRECKED);
    frame();
    EXPECT_EQ(p.car, 0);
    EXPECT_EQ(p.health, 18);
    EXPECT_EQ(p.vy, -18);
    EXPECT_EQ(p.hit, 1);
    EXPECT_EQ(message(), "Stolen Car Destroyed...OOPS!");
    int fires = 0;
    for (int dr = -1; dr <= 0; ++dr)
        for (int dc = -1; dc <= 1; ++dc) fires += at(dc, dr) == TILE_FIRE;
    EXPECT_EQ(fires, 5);
    EXPECT_NE(at(-1, -1), TILE_FIRE);
    const std::set<Sound> now = sounding();
    EXPECT_FALSE(plays(now, 85));
    for (const Sound& s : {Sound{29, 800}, Sound{49, 1200}, Sound{83, 1600}}) EXPECT_TRUE(now.count(s));
}

TEST_F(Vehicles, AWreckAtTheMapsEdgeStaysInsideTheMap) {
    NPC& p = place(0, NPC_HERO, (MAP_COLS - 1) * TILE_SIZE + 6, 6);
    p.car = VEHICLE_WRECKED;
    p.health = 50;
    // Cells are stored row by row, so column 150 of row 0 would be this one; the '1' shows whether
    // a fire was written past the edge.
    tile_map[1][0] = '1';
    frame();
    EXPECT_EQ(tile_map[0][MAP_COLS - 1], TILE_FIRE);
    EXPECT_EQ(tile_map[0][MAP_COLS - 2], TILE_FIRE);
    EXPECT_EQ(tile_map[1][0], '1') << "the cell right of the last column is not the next row's first";
}

TEST_F(Vehicles, TheCarSkidsAtFullSpeedMovingAgainstItsFacing) {
    struct Case {
        int car, vx, facing;
        bool skids;
    };
    // The last case also moves against its facing, but with the car's state at 2 instead of 3 it
    // must stay silent.
    const Case cases[] = {{3, -5, FACING_RIGHT, true}, {3, 5, FACING_LEFT, true}, {3, 5, FACING_RIGHT, false},
                          {2, -5, FACING_RIGHT, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "car " << c.car << " vx " << c.vx);
        TearDown();
        SetUp();
        draw_map({".....", "..P..", "11111"});
        NPC& p = npc[0];
        p.car = c.car;
        p.vx = c.vx;
        p.facing = c.facing;
        frame();
        EXPECT_EQ(sounding().count({87, 750}), c.skids ? 1u : 0u);
    }
}

TEST_F(Vehicles, TheCarAndTheHelicopterAreLostAtLowHealth) {
    struct Case {
        const char* name;
        int32_t NPC::*state;
        int engine;
        int health;
        bool lost;
    };
    // The car's limit lies between 7 and 8, while the tank survives 7. Unlike a crash into a wall,
    // this loss leaves the cell up and to the right without fire and does not move the player.
    const Case cases[] = {
        {"car at 7", &NPC::car, 85, 7, true},     {"helicopter at 1", &NPC::heli, 52, 1, true},
        {"car at 8", &NPC::car, 85, 8, false},    {"tank at 7", &NPC::tank, 80, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        draw_map({"...", ".P.", "111"});
        NPC& p = npc[0];
        p.*c.state = 1;
        p.health = c.health;
        start_sample(sfx_sample(c.engine), 100, PAN_CENTRE, 800, 1);
        const int x = p.x, y = p.y;
        frame();
        EXPECT_EQ(p.*c.state, c.lost ? 0 : 1);
        EXPECT_EQ(plays(sounding(), c.engine), !c.lost);
        const unsigned char fire = c.lost ? TILE_FIRE : TILE_EMPTY;
        EXPECT_EQ(at(0, 0), fire);
        EXPECT_EQ(at(-1, 0), fire);
        EXPECT_EQ(at(1, 0), fire);
        EXPECT_EQ(at(0, -1), fire);
        EXPECT_EQ(at(1, -1), TILE_EMPTY);
        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.y, y);
    }
}

}  // namespace
