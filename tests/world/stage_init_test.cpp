/*
 * Runs init_stage on a world whose globals SetUp has filled with values left over from an earlier
 * stage, then checks what was reset, kept or replaced. A fresh start takes the restart snapshot
 * before it sets the stage's own conditions and hands over the carried inventory; with
 * bookmark_pending set, the snapshot, the conditions and the inventory are skipped. The stage,
 * path, difficulty and bookmark flag are read from globals, so each test sets them before the
 * call, and tests with several cases call SetUp again in between.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/tile_triggers.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"

namespace {

// Eight different values, so that an item put in the wrong field shows.
constexpr int CARRIED[8] = {3, 4, 5, 6, 7, 8, 2, 1};  // grenades, rockets, clips, charges, heli, shells, weapon, X-gun

class StageInit : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        // The first record spawned after reset_world is the player's, npc[0], which the tests
        // read.
        spawn_npc(NPC_HERO, ACTIVE_MAP, 47, 300, 400, 0, 0, 20, 20, 0, 0, 0);
        std::memcpy(carried_items, CARRIED, sizeof carried_items);
        stage = 2;
        plot_path = PLOT_PATH_A;
        difficulty = DIFFICULTY_NORMAL;
        bookmark_pending = 0;
        cadets_saved = 0;
        civilians_lost = 9;
        score = 1234;
        mars_distance = 77;
        firewood_count = 2;
        has_parachute = 1;
        stage_event = 1;
        restart_reason = 2;
        // Nonzero leftovers: a reset that init_stage leaves out then fails its test.
        switch_state_l = switch_state_lbrace = switch_state_rbrace = 1;
        fx_cycles = cycles = strobe = 7;
        sfx_attenuation = 40;
        wave_phase = 3;
        zoom_state = 0;
        cheat_mode = debug_mode = camera_focus = map_view = scanner_view = prompt_flag = 1;
        post_message("left over");
    }
};

TEST_F(StageInit, AFreshStageResetsTheFrameAndTakesTheRestartSnapshot) {
    // These differ from the carried items, so the test tells the order: start_inventory must hold
    // 11 to 16, the player's items before the carried ones replace them.
    npc[0].ammo[0] = 11;
    npc[0].ammo[1] = 12;
    npc[0].ammo[2] = 13;
    npc[0].grenades = 14;
    npc[0].tank_shells = 15;
    npc[0].heli_ammo = 16;
    cadets_saved = 0;
    init_stage();
    EXPECT_EQ(start_score, 1234);
    EXPECT_EQ(start_cadets, 0);
    const int snapshot[START_INVENTORY_WORDS] = {11, 12, 13, 14, 15, 16};
    EXPECT_EQ(std::memcmp(start_inventory, snapshot, sizeof snapshot), 0);
    for (int v : {fx_cycles, cycles, strobe, sfx_attenuation, stage_event, restart_reason, switch_state_l,
                  switch_state_lbrace, switch_state_rbrace, has_parachute, cheat_mode, debug_mode, camera_focus,
                  map_view, scanner_view, prompt_flag, civilians_lost})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(wave_phase, 2);
    EXPECT_EQ(zoom_state, 2);
    const int origins[4] = {80, 92, 82, 92};
    EXPECT_EQ(std::memcmp(view_origins, origins, sizeof origins), 0);
    EXPECT_STREQ(message_line, "It's not over yet, find the CAVE EXIT!");
    // The inventory carried from the last stage replaces the map's.
    EXPECT_EQ(npc[0].grenades, 3);
    EXPECT_EQ(npc[0].ammo[2], 4);
    EXPECT_EQ(npc[0].ammo[1], 5);
    EXPECT_EQ(npc[0].ammo[0], 6);
    EXPECT_EQ(npc[0].heli_ammo, 7);
    EXPECT_EQ(npc[0].tank_shells, 8);
    EXPECT_EQ(npc[0].weapon, 2);
    EXPECT_EQ(npc[0].has_xgun, 1);
}

TEST_F(StageInit, StageOneAlwaysStartsAsACadetOnPathA) {
    stage = 1;
    // Leftovers that stage 1 must override: the path goes back to A and the cadets to 0, though
    // start_cadets still records the 6.
    plot_path = PLOT_PATH_C;
    cadets_saved = 6;
    init_stage();
    EXPECT_EQ(npc[0].type, NPC_CADET);
    EXPECT_EQ(plot_path, PLOT_PATH_A);
    EXPECT_EQ(zoom_state, 1);
    EXPECT_EQ(cadets_saved, 0);
    EXPECT_EQ(civilians_lost, 0);
    EXPECT_EQ(start_cadets, 6) << "the snapshot comes before the stage's own conditions";
    EXPECT_EQ(npc[0].grenades, 0) << "stage 1 carries nothing in";
    EXPECT_STREQ(message_line, "You wake up in a LAB CELL! Good luck.");
}

TEST_F(StageInit, CadetsCarriedInFollowThePlayerInStagesTwoToSix) {
    spawn_npc(NPC_CADET, ACTIVE_MAP, 35, 900, 900, 0, 0, 24, 20, 100, 0, 0);  // a map cadet
    spawn_npc(NPC_CADET, ACTIVE_MAP, 35, 950, 900, 0, 0, 24, 20, 100, 0, 0);
    npc[2].dead = 1;
    stage = 3;
    cadets_saved = 4;
    init_stage();
    EXPECT_EQ(cadets_saved, 0);
    // Two map cadets, the dead one included, and four carried in make six. The four take records 3
    // to 6 at the player's own position, and cadets_saved drops to 0 because they are records
    // again.
    EXPECT_EQ(count_active(NPC_CADET, 1), 6);
    for (int i = 3; i < 7; ++i) {
        EXPECT_EQ(npc[i].x, 300);
        EXPECT_EQ(npc[i].y, 400);
        EXPECT_EQ(npc[i].vx, 4);
        EXPECT_EQ(npc[i].health, 32);
        EXPECT_EQ(npc[i].rescued, 1);
    }
    EXPECT_EQ(npc[1].rescued, 1) << "map cadets follow too";
    EXPECT_EQ(npc[2].rescued, 0) << "but not a dead one";

    SetUp();
    stage = 7;
    cadets_saved = 4;
    init_stage();
    EXPECT_EQ(count_active(NPC_CADET, 1), 0);
    EXPECT_EQ(cadets_saved, 4);
}

TEST_F(StageInit, CadetsStopAtAFullTable) {
    // The player is record 0 and the soldiers fill 1 to NPC_COUNT - 4, which leaves three free
    // records for 199 cadets. The other 196 are dropped, as cadets_saved still ends at 0.
    for (int i = 1; i < NPC_COUNT - 3; ++i) spawn_npc(NPC_SOLDIER, ACTIVE_MAP, 36, 0, 0, 0, 0, 24, 20, 50, 0, 0);
    stage = 4;
    cadets_saved = 199;
    init_stage();
    EXPECT_EQ(count_active(NPC_CADET, 1), 3);
    EXPECT_EQ(cadets_saved, 0);
}

TEST_F(StageInit, StartingConditionsOfTheStagesAndPaths) {
    struct Case {
        int stage, path, difficulty;
        // Weapon 2 and X-gun 1 are what CARRIED brings; a 0 in those columns is a stage that does
        // not let the player keep them. has_parachute is 1 in the fixture and cleared for a fresh
        // stage, so a 1 here was given again by the stage.
        int car, weapon, has_xgun, parachute, struggle, has_parachute, mars_distance, firewood;
        const char* message;
    };
    // Untouched values read as the fixture leaves them: mars 77, firewood 2.
    const Case cases[] = {
        {6, 1, 1, 1, 2, 1, 0, 0, 0, 77, 2, "Now bring your cadet brothers home!"},
        {6, 2, 1, 1, 2, 1, 0, 0, 0, 77, 2, "Those aliens you met are on the loose!"},
        {8, 2, 1, 0, 0, 1, 1, 0, 1, 77, 2, "Find G-SUB for further mission briefing!"},
        {8, 3, 1, 0, 0, 0, 0, 1, 0, 77, 0, "It looks like you're being disposed of..."},
        {9, 2, 1, 0, 2, 1, 0, 0, 1, 77, 2, "Load and prepare for the mission ahead!"},
        {10, 1, 1, 0, 2, 1, 0, 0, 0, 8000, 2, "Stop this garbage from reaching Mars!!"},
        {10, 1, 2, 0, 2, 1, 0, 0, 0, 4000, 2, "Stop this garbage from reaching Mars!!"},
        {10, 2, 1, 0, 0, 1, 0, 0, 1, 77, 2, "Time to flush out these alien invaders!"},
        {10, 3, 2, 0, 2, 1, 0, 0, 0, 77, 2, "Rescue the KING and destroy this lab!"},
        {5, 3, 1, 0, 2, 1, 0, 0, 0, 77, 2, "left over"},  // no such level: the message stays
    };
    for (const Case& c : cases) {
        // Undoes the previous case: the player is spawned anew and all the leftovers come back.
        SetUp();
        stage = c.stage;
        plot_path = c.path;
        difficulty = c.difficulty;
        init_stage();
        const NPC& p = npc[0];
        EXPECT_EQ(p.car, c.car) << c.stage << "/" << c.path;
        EXPECT_EQ(p.weapon, c.weapon) << c.stage << "/" << c.path;
        EXPECT_EQ(p.has_xgun, c.has_xgun) << c.stage << "/" << c.path;
        EXPECT_EQ(p.parachute, c.parachute) << c.stage << "/" << c.path;
        EXPECT_EQ(p.struggle, c.struggle) << c.stage << "/" << c.path;
        EXPECT_EQ(has_parachute, c.has_parachute) << c.stage << "/" << c.path;
        EXPECT_EQ(mars_distance, c.mars_distance) << c.stage << "/" << c.path;
        EXPECT_EQ(firewood_count, c.firewood) << c.stage << "/" << c.path;
        EXPECT_STREQ(message_line, c.message) << c.stage << "/" << c.path;
    }
}

TEST_F(StageInit, ABookmarkKeepsItsOwnStateAndSaysSo) {
    // Stage 8C is chosen because a fresh start there sets struggle to 1 and firewood_count to 0
    // and takes the weapon away. Here they stay at 0, 2 and the X-gun, and start_score keeps 555
    // instead of the score of 1234. Frame state such as fx_cycles and cheat_mode is still reset.
    stage = 8;
    plot_path = PLOT_PATH_C;
    bookmark_pending = 1;
    npc[0].grenades = 42;
    npc[0].weapon = WEAPON_XGUN;
    start_score = 555;
    spawn_npc(NPC_WATER_CREATURE, ACTIVE_MAP, 26, 0, 0, 0, 0, 20, 20, 0, 0, 0);
    init_stage();
    EXPECT_STREQ(message_line, "Bookmark Loaded.  Game Resumed...");
    EXPECT_EQ(npc[0].struggle, 0);
    EXPECT_EQ(npc[0].grenades, 42);
    EXPECT_EQ(npc[0].weapon, 1);
    EXPECT_EQ(firewood_count, 2);
    EXPECT_EQ(start_score, 555);
    EXPECT_EQ(stage_event, 1);
    EXPECT_EQ(civilians_lost, 9);
    EXPECT_EQ(npc[1].in_water, 1) << "water creatures start in the water either way";
    EXPECT_EQ(fx_cycles, 0);
    EXPECT_EQ(cheat_mode, 0);

    SetUp();
    stage = 5;
    bookmark_pending = 1;
    cadets_saved = 2;
    init_stage();
    EXPECT_STREQ(message_line, "Bookmark Loaded.  Game Resumed...");
    EXPECT_EQ(count_active(NPC_CADET, 1), 2) << "a bookmark of stages 2 to 6 brings its cadets back too";
}

}  // namespace
