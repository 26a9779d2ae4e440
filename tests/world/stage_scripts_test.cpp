/*
 * Runs the stage rules on a small tile map with sounding samples: switches, triggers, event doors,
 * obstacles, overlays, water, drool and the camera. Tests choose stage and path with on_stage,
 * stand player 1 in a cell with stand_on, and then call update_world or, for a few rules, the rule
 * itself with a hand-made RecordPass. The tables give the cells a rule writes as text, which
 * parse_cells turns into a list and expect_cells_written compares with the whole map. Globals such
 * as strobe, stage_event and message_line outlive an update, so the loops set them again for each
 * case.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "game/world/world_update.h"
#include "support/headless_allegro.h"
#include "world_fixture.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// A cell and the code it should hold.
struct CellCode {
    // Row first, as the text of the tables has it; tile_put, tile_get and stand_on take the column
    // first.
    int row, col;
    unsigned char code;
};

// Reads a number and an optional "-number" range at text[at], moving past them.
void read_range(const std::string& text, size_t& at, int& first, int& last) {
    // The position must stand on a number, as std::stoi throws otherwise. For "15-16" it reads 15
    // and stops at the '-', then reads 16; for "20" first and last are both 20.
    size_t used = 0;
    first = last = std::stoi(text.substr(at), &used);
    at += used;
    if (text[at] == '-') {
        ++at;
        last = std::stoi(text.substr(at), &used);
        at += used;
    }
}

// Cells written as the stage designers list them: groups "(r, c) := 'x'"
// separated by ';', where r and c may be ranges "a-b" and a group may name
// several cells: "(15-16, 32-33), (10, 4) := '.'; (39, 61-67) := '!'".
std::vector<CellCode> parse_cells(const std::string& text) {
    std::vector<CellCode> out;
    size_t start = 0;
    while (start < text.size()) {
        // The last group has no ';' after it and runs to the end of the text. As every ';' ends a
        // group, it cannot itself be a code in a table.
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string group = text.substr(start, end - start);
        const size_t assign = group.find(":= '");
        EXPECT_NE(assign, std::string::npos) << group;
        if (assign == std::string::npos) return out;
        // The mark ":= '" is four characters long, so the code is the one at assign + 4.
        const auto to = static_cast<unsigned char>(group[assign + 4]);
        // Each round starts at a '(' and stops on the ')', from where the search finds the next
        // cell. With none left find gives npos, which is not below assign, and the loop ends.
        for (size_t at = group.find('('); at < assign; at = group.find('(', at)) {
            int r0, r1, c0, c1;
            ++at;
            read_range(group, at, r0, r1);
            at += 2;  // ", "
            read_range(group, at, c0, c1);
            // Ranges multiply: (15-16, 32-33) gives four cells, row by row.
            for (int r = r0; r <= r1; ++r)
                for (int col = c0; col <= c1; ++col) out.push_back({r, col, to});
        }
        start = end + 1;
    }
    return out;
}

// A small world with real sound: every effect and level sample exists and
// plays long enough to be heard playing in the same test.
class StageScripts : public SmallWorld {
protected:
    void SetUp() override {
        SmallWorld::SetUp();
        sfx_entries.assign(94, DATAFILE{});
        // Two seconds each, so an unlooped sound can be checked only that long after its start.
        for (size_t n = 0; n < 93; ++n) sfx_entries[n] = sample_entry(make_test_sample(22050 * 2));
        sfx_entries[93].type = DAT_END;
        level_entries.assign(10, DATAFILE{});
        for (size_t n = 0; n < 9; ++n) level_entries[n] = sample_entry(make_test_sample(22050 * 2));
        level_entries[9].type = DAT_END;
        sfx_data = sfx_entries.data();
        level_data = level_entries.data();
        effects_volume = music_volume = ambience_volume = 100;
        game_mode = GAME_MODE_STORY;
        zoom_state = ZOOM_NORMAL;
    }
    void TearDown() override {
        // The voices go first and the samples after them; SmallWorld::TearDown runs last, when
        // sfx_data and level_data no longer point at the vectors.
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        for (DATAFILE* set : {sfx_entries.data(), level_entries.data()})
            for (DATAFILE* e = set; e->type != DAT_END; ++e) destroy_sample(static_cast<SAMPLE*>(e->dat));
        sfx_data = level_data = nullptr;
        SmallWorld::TearDown();
    }
    static DATAFILE sample_entry(SAMPLE* s) {
        DATAFILE d{};
        d.dat = s;
        d.type = DAT_SAMPLE;
        d.size = 1;
        return d;
    }

    // Stage 0 stands for a user map. stage_event, the switch states, the score and the message are
    // left alone, so a loop over cases has to reset those it depends on.
    void on_stage(int s, int path, int diff = DIFFICULTY_NORMAL) {
        stage = s;
        plot_path = path;
        difficulty = diff;
        game_mode = s == 0 ? GAME_MODE_USER_MAP : GAME_MODE_STORY;
    }

    // Player 1 standing in cell (col, row), which holds `code`, on a floor.
    static NPC& stand_on(int col, int row, unsigned char code, int facing = FACING_RIGHT) {
        // Writes a solid floor below the player as well, so a test that wants another code there
        // must put it after this call. The reference is to record 0, which the next call uses
        // again.
        spawn_player_at_cell(col, row);
        tile_put(col, row, code);
        tile_put(col, row + 1, '1');
        npc[0].facing = facing;
        return npc[0];
    }

    // Every cell named gets a marker first, so that a write of any code
    // shows; after `act` they hold their codes and no other cell changed.
    template <typename Act>
    void expect_cells_written(const std::vector<CellCode>& cells, Act act, const std::string& what) {
        // The marks go in before the map is copied and before act runs. So act must itself place a
        // code that stands in a named cell, such as the door or the obstacle that a rule clears;
        // placed earlier it would be overwritten by the mark.
        constexpr unsigned char MARK = 'x';
        for (const CellCode& c : cells) tile_put(c.col, c.row, MARK);
        // The expected map is the marked one with the listed codes filled in. Cells outside the
        // list must keep what they held, so an empty list means that act writes nothing that
        // shows.
        std::vector<unsigned char> before(&tile_map[0][0], &tile_map[0][0] + MAP_CELLS);
        for (const CellCode& c : cells) before[static_cast<size_t>(c.row * MAP_COLS + c.col)] = c.code;
        act();
        int wrong = 0;
        // Stops after five wrong cells, so that a script gone astray does not fill the log.
        for (int i = 0; i < MAP_CELLS && wrong < 5; ++i) {
            const unsigned char now = (&tile_map[0][0])[i];
            if (now == before[static_cast<size_t>(i)]) continue;
            ++wrong;
            ADD_FAILURE() << what << ": cell (" << i / MAP_COLS << ", " << i % MAP_COLS << ") holds '" << now
                          << "', expected '" << before[static_cast<size_t>(i)] << "'";
        }
    }

    // UP stays held over later updates until this is called with false.
    static void hold_up(bool held) { set_stick(PAD_UP, held); }

    // An open map whose cells are not '.', so that a script writing '.'
    // shows: a byte outside the code table is an empty cell to every rule.
    static void open_map() { fill_map(','); }

    std::vector<DATAFILE> sfx_entries, level_entries;
};

// Where the switch tests stand the player: clear of every scripted cell.
constexpr int SWITCH_COL = 100;
constexpr int SWITCH_ROW = 30;

TEST_F(StageScripts, EachLeverAndSwitchRewritesItsCellsOnce) {
    struct Case {
        unsigned char code;
        int stage, path, difficulty;
        const char* cells;
        int bonus;
        const char* message;
        int stage_event_after;
    };
    const char* done = "Pulling lever causes distant sounds...";
    // The same code does different work by stage, path and difficulty. The stage 2 lever fills a
    // group of cells around column 60 on difficulty 1 and one around column 89 on difficulty 2.
    // (0-26, 135-138) stands for 27 rows of 4 columns, 108 cells, all compared with the map.
    const Case cases[] = {
        {'l', 2, 1, 1, "(11, 61), (12, 60-61), (13, 60-62), (14, 59-63), (15-16, 55-64) := '?'", 0, done, 0},
        {'l', 2, 1, 2, "(11, 88), (12, 88-89), (13, 87-89), (14, 85-89), (15-16, 85-94) := '?'", 0, done, 0},
        {'l', 7, 1, 1, "(15-16, 32-33) := '.'", 0, done, 0},
        {'l', 7, 2, 1, "(0-26, 135-138) := '.'", 0, done, 0},
        {'l', 9, 1, 2, "(37-38, 61-67) := '.'; (39, 61-67) := '!'", 0, done, 0},
        {'l', 9, 3, 1, "(12, 44) := '4'; (12, 45) := '$'; (0-11, 44-45) := '.'", 0, done, 0},
        {'l', 10, 1, 1, "(51, 112) := '2'; (51, 113) := '@'; (54, 69), (65, 17), (65, 90) := 'e'", 20000,
         "Ramp destroyed! Force field engaged.", 1},
        {'{', 3, 1, 1, "(19, 38) := '.'; (20, 38) := '<'", 5000, done, 0},
        {'{', 3, 2, 2, "(19, 111) := '.'; (20, 111) := '<'", 2500, done, 0},
        {'{', 7, 1, 1, "(10, 118-120) := '.'; (11, 117-121) := '1'", 500, done, 0},
        {'{', 7, 2, 1, "(53-54, 41-42) := '.'", 250, done, 0},
        {'{', 9, 1, 1, "(26-27, 28) := '.'", 0, done, 0},
        {'{', 9, 3, 1, "(36, 19) := '2'; (37-38, 19-23) := '.'; (39, 19-22) := '1'; (39, 23) := '$'", 350, done, 0},
        {'{', 10, 1, 1, "(17-18, 81-84) := '.'", 0, done, 0},
        {'{', 10, 3, 1, "(16, 39) := '.'; (16, 38) := '$'", 0, done, 0},
        {'}', 9, 3, 1, "(67, 24-28) := 'W'; (68, 24-28) := '!'", 500, "Nearby SUB-BAY is now open. (Bonus)", 1},
        {'}', 10, 1, 2, "(36, 88) := '@'; (36, 89-90) := '.'", 0, done, 0},
        {'}', 10, 3, 1, "(41, 132) := '$'; (42, 132) := '^'; (41-42, 133-134) := '.'", 0, done, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.code)) + " stage " + std::to_string(c.stage) + " path " +
                     std::to_string(c.path) + " difficulty " + std::to_string(c.difficulty));
        open_map();
        on_stage(c.stage, c.path, c.difficulty);
        // The event and the switch states outlive a case; a state left at 1 would make the next
        // switch count as spent.
        stage_event = 0;
        switch_state_l = switch_state_lbrace = switch_state_rbrace = 0;
        score = 0;
        cycles = 7;
        NPC& p = stand_on(SWITCH_COL, SWITCH_ROW, c.code);
        p.vx = 5;
        // A pull needs a frame with strobe at 0 as well as UP held.
        strobe = 0;
        hold_up(true);
        expect_cells_written(parse_cells(c.cells), [] { update_world(); }, "first pull");
        EXPECT_EQ(score, c.bonus);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(stage_event, c.stage_event_after);
        EXPECT_EQ(p.vx, 0);
        EXPECT_EQ(p.use_action, 1);
        // Each of the three codes has its own state, and that state, not the cell, records the
        // pull.
        const int state_after = c.code == 'l' ? switch_state_l : c.code == '{' ? switch_state_lbrace : switch_state_rbrace;
        EXPECT_EQ(state_after, 1);

        // Spent: pulling again writes nothing and gives nothing.
        p.use_action = 0;
        expect_cells_written({}, [] { update_world(); }, "second pull");
        EXPECT_EQ(score, c.bonus);
        hold_up(false);
    }
}

TEST_F(StageScripts, SelfDestructLeverWorksOnlyOnceTheStageEventIsSet) {
    open_map();
    on_stage(10, PLOT_PATH_C);
    stand_on(SWITCH_COL, SWITCH_ROW, 'l');
    strobe = 0;
    hold_up(true);
    // The early pull must leave no trace: with switch_state_l still 0 the lever is not spent and
    // works once stage_event is set. The stick stays held in between.
    expect_cells_written({}, [] { update_world(); }, "before the event");
    EXPECT_EQ(message(), "");
    EXPECT_EQ(switch_state_l, 0);

    stage_event = 1;
    expect_cells_written(parse_cells("(61, 33), (52, 8) := 'e'; (19, 86) := '^'; (18, 86) := '$'; (18-19, 87) := '.'"),
                         [] { update_world(); }, "after the event");
    EXPECT_EQ(message(), "This puppy's gonna blow! Get moving!!");
    EXPECT_EQ(switch_state_l, 1);
    EXPECT_EQ(is_sfx_playing(SFX_AMBIENCE_LOOP), 1) << "end music";
    EXPECT_EQ(is_sfx_playing(SFX_MUSIC_LOOP_2), 1);
}

TEST_F(StageScripts, CombinationSwitchesToggleAndOpenTheDockOnlyWithTheRightCombination) {
    open_map();
    on_stage(8, PLOT_PATH_B);
    strobe = 0;
    hold_up(true);
    // Cells that '}' writes with the wrong combination as well as with the right one.
    const std::string always = "(33, 71), (34, 70-72) := '?'; (19, 74), (20, 73-74), (21, 74) := '.'";
    // Cells added when '}' is pulled with both 'l' and '{' set.
    const std::string combination =
        "(47-49, 138-141) := '.'; (29-30, 43-44), (31-32, 42-45) := '?'; (20, 57), (21, 56), (22, 55), (24, 46) := "
        "'4'; (20, 58-59), (21, 57-58), (22, 56-58), (24, 47) := '0'";

    // '}' alone: the "always" cells, the plain message, the state flips.
    stand_on(SWITCH_COL, SWITCH_ROW, '}');
    expect_cells_written(parse_cells(always), [] { update_world(); }, "wrong combination");
    EXPECT_EQ(message(), "Pulling lever causes distant sounds...");
    EXPECT_EQ(switch_state_rbrace, 1);

    // 'l' floods, twice: the water stays and the state returns to 0.
    stand_on(SWITCH_COL, SWITCH_ROW, 'l');
    expect_cells_written(parse_cells("(60-61, 58-73) := 'W'"), [] { update_world(); }, "flood");
    EXPECT_EQ(switch_state_l, 1);
    expect_cells_written(parse_cells("(60-61, 58-73) := 'W'"), [] { update_world(); }, "flood again");
    EXPECT_EQ(switch_state_l, 0);
    // A third pull, to leave 'l' set: its state has gone 0, 1, 0, 1. Here on 8B the switches flip
    // instead of being spent, so the number of pulls decides whether the combination below is
    // right.
    update_world();
    EXPECT_EQ(switch_state_l, 1);

    stand_on(SWITCH_COL, SWITCH_ROW, '{');
    expect_cells_written(parse_cells("(4-7, 61-62) := '.'"), [] { update_world(); }, "cache");
    EXPECT_EQ(switch_state_lbrace, 1);

    // '}' with 'l' and '{' set: the combination cells and the dock message.
    stand_on(SWITCH_COL, SWITCH_ROW, '}');
    // '}' was left at 1 by the first pull, so this one takes it back to 0. The text joins both
    // lists, as the switch writes the other cells along with the combination's.
    expect_cells_written(parse_cells(combination + "; " + always), [] { update_world(); }, "right combination");
    EXPECT_EQ(message(), "Combination set!  Docking area open...");
    EXPECT_EQ(switch_state_rbrace, 0);
}

TEST_F(StageScripts, SwitchPromptsAndWhoCanWorkASwitch) {
    struct Case {
        const char* what;
        unsigned char code;
        int stage, path, state, event, weapon, heli;
        bool sound_83;
        const char* prompt;
        bool works;
    };
    // A prompt and a working switch are separate things. The user map and stage 1 show the prompt
    // though the switch does nothing, while sample 83 hides the prompt of a switch that works once
    // the sample is halted.
    const Case cases[] = {
        {"the later prompt of stage 2 wins", 'l', 2, 1, 0, 0, 0, 0, false, "Press (UP) to activate lever...", true},
        {"a user map prompts", '{', 0, 1, 0, 0, 0, 0, false, "Press (UP) to activate lever...", false},
        {"stage 1 prompts", '}', 1, 1, 0, 0, 0, 0, false, "Press (UP) to activate lever...", false},
        {"spent lever", 'l', 7, 1, 1, 0, 0, 0, false, "", false},
        {"gun drawn", 'l', 7, 1, 0, 0, 1, 0, false, "", false},
        {"in the helicopter", 'l', 7, 1, 0, 0, 0, 1, false, "", false},
        {"while sample 83 plays", 'l', 7, 1, 0, 0, 0, 0, true, "", true},
        {"combo #1", 'l', 8, 2, 0, 0, 0, 0, false, "Press (UP) to set combo switch #1...", true},
        {"combo #1 set", 'l', 8, 2, 1, 0, 0, 0, false, "Press (UP) to reset the switch...", true},
        {"combo #2 set", '{', 8, 2, 1, 0, 0, 0, false, "Press (UP) to reset the switch...", true},
        {"combo #3", '}', 8, 2, 0, 0, 0, 0, false, "Press (UP) to set combo switch #3...", true},
        {"combo test", '}', 8, 2, 1, 0, 0, 0, false, "Press (UP) to test switch combination...", true},
        {"sub bay", '}', 9, 3, 0, 0, 0, 0, false, "(UP) to open SUBMARINE BAY below...", true},
        {"dump mode", 'l', 10, 1, 0, 0, 0, 0, false, "(UP) = DUMP MODE with bay doors closed.", true},
        {"level 1", '{', 10, 1, 0, 0, 0, 0, false, "Press (UP) for LEVEL 1 access...", true},
        {"level 2", '}', 10, 1, 0, 0, 0, 0, false, "Press (UP) for LEVEL 2 access...", true},
        {"bridge", '{', 10, 3, 0, 0, 0, 0, false, "(UP) to open BRIDGE LEVEL ENTRANCE...", true},
        {"lower lab", '}', 10, 3, 0, 0, 0, 0, false, "(UP) to open LOWER LAB ENTRANCE...", true},
        {"self-destruct locked", 'l', 10, 3, 0, 0, 0, 0, false, "", false},
        {"self-destruct", 'l', 10, 3, 0, 1, 0, 0, false, "(UP) to activate ship's self-destruct...", true},
        {"stage 10 has no plain prompt", 'l', 10, 2, 0, 0, 0, 0, false, "", false},
    };
    for (const Case& c : cases) {
        fill_map();
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        on_stage(c.stage, c.path);
        stage_event = c.event;
        // All three states get the same value. That is why '}' on 8B with state 1 offers to test
        // the combination: 'l' and '{' are set with it.
        switch_state_l = switch_state_lbrace = switch_state_rbrace = c.state;
        message_line[0] = '\0';
        NPC& p = stand_on(SWITCH_COL, SWITCH_ROW, c.code);
        p.weapon = c.weapon;
        p.heli = c.heli;
        if (c.sound_83) play_sfx(SFX_RUMBLE, 1000);
        strobe = 4;  // not a pulling frame
        hold_up(true);
        update_world();
        EXPECT_EQ(message(), c.prompt) << c.what;
        EXPECT_EQ(p.use_action, 0) << c.what;
        // Halted before the pull, so the works column says nothing of a pull while the sample
        // sounds.
        halt_sample(sfx_sample(SFX_RUMBLE));

        // A bare-handed player on foot works it; nobody else does.
        strobe = 0;
        const std::vector<unsigned char> before(&tile_map[0][0], &tile_map[0][0] + MAP_CELLS);
        update_world();
        // use_action tells whether the pull happened. Which cells a working switch writes is left
        // to the tests above; here the map is compared only where nothing may change.
        EXPECT_EQ(p.use_action == 1, c.works) << c.what;
        if (!c.works) {
            EXPECT_EQ(std::vector<unsigned char>(&tile_map[0][0], &tile_map[0][0] + MAP_CELLS), before) << c.what;
        }
        hold_up(false);
    }
}

TEST_F(StageScripts, ASwitchIsPulledOnTheNextFrameWhereStrobeIsZero) {
    on_stage(7, PLOT_PATH_A);
    stand_on(SWITCH_COL, SWITCH_ROW, 'l');
    // Row 15, column 32 is one of the cells the 7A lever turns into '.'; solid at first, it shows
    // the moment of the pull.
    tile_put(32, 15, '1');
    hold_up(true);
    // The global strobe is itself the loop variable, so update_world sees 1 to 10 in turn. The
    // loop leaves it at 11, and it is put back to 0 afterwards.
    for (strobe = 1; strobe <= 10; ++strobe) {
        update_world();
        ASSERT_EQ(tile_get(32, 15), '1') << "strobe " << strobe;
    }
    hold_up(false);
    strobe = 0;
    update_world();
    EXPECT_EQ(tile_get(32, 15), '1') << "UP released";
    hold_up(true);
    update_world();
    EXPECT_EQ(tile_get(32, 15), '.');

    // Every other 'l' of the stage is spent with it.
    tile_put(32, 15, '1');
    // This lever stands ten columns on and has not been pulled itself; strobe is 0 and UP is held,
    // so only the spent state can stop it.
    stand_on(SWITCH_COL + 10, SWITCH_ROW, 'l');
    update_world();
    EXPECT_EQ(tile_get(32, 15), '1');
    hold_up(false);
}

TEST_F(StageScripts, SwitchThatBuildsATriggerLeadsToTheStageEvent) {
    on_stage(3, PLOT_PATH_A);
    // Row 20, column 37 is just left of the cell where the 3A switch builds its '<'. One TILE_SIZE
    // to the right then puts the player in the trigger, and only that second step sets the event.
    stand_on(37, 20, '{');
    tile_put(38, 19, '1');
    tile_put(38, 20, '1');
    strobe = 0;
    hold_up(true);
    update_world();
    hold_up(false);
    EXPECT_EQ(tile_get(38, 20), '<');
    EXPECT_EQ(is_level_sample_playing(LVL_TRACK_8), 1) << "music to track 8";
    EXPECT_EQ(is_level_sample_playing(LVL_STAGE_MUSIC), 0);

    npc[0].x += TILE_SIZE;  // into the new trigger
    update_world();
    EXPECT_EQ(message(), "Your path is now clear to escape!");
    EXPECT_EQ(stage_event, 1);
}

// ---- triggers ----

TEST_F(StageScripts, TriggersByStage) {
    struct Case {
        const char* what;
        int stage, path, event, heli;
        const char* cells;  // "" for none
        const char* message;
        bool track_8;  // level sample 8 loops afterwards
    };
    // stage_event must be 1 after each row, the user map included. Stages 2, 3 and 9B react only
    // while it is still 0; 7A on foot starts with it at 1 and gets its message all the same. The
    // two flying rows also end with heli at 0 and an 'h' left on the map.
    const Case cases[] = {
        {"user map", 0, 1, 0, 0, "", "", false},
        {"stage 2 music", 2, 1, 0, 0, "", "", true},
        {"stage 2 music once", 2, 1, 1, 0, "", "", false},
        {"stage 3", 3, 1, 0, 0, "", "Your path is now clear to escape!", false},
        {"stage 3 later", 3, 1, 1, 0, "", "", false},
        {"7A on foot", 7, 1, 1, 0, "", "Head for cover in sewer below!", false},
        {"7A flying", 7, 1, 0, 1, "(69, 122) := 'h'", "Head for cover in sewer below!", false},
        {"7B flying", 7, 2, 0, 1, "(33, 23) := 'h'", "One down, but now you're surrounded!", false},
        // The player stands at (30, 100): the hatch closes behind it.
        {"9B hatch", 9, 2, 0, 0, "(30-31, 99) := '?'", "SUB BAY hatch open. Time to leave!", true},
        {"9B later", 9, 2, 1, 0, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_map();
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        on_stage(c.stage, c.path);
        stage_event = c.event;
        message_line[0] = '\0';
        // Both trigger codes get used, '<' on odd stages and '>' on even ones.
        NPC& p = stand_on(SWITCH_COL, SWITCH_ROW, c.stage % 2 ? '<' : '>');
        p.heli = c.heli;
        expect_cells_written(parse_cells(c.cells), [] { update_world(); }, c.what);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(stage_event, 1);
        EXPECT_EQ(p.heli, 0);
        EXPECT_EQ(is_level_sample_playing(LVL_TRACK_8), c.track_8 ? 1 : 0);
    }
}

TEST_F(StageScripts, AuthorizationPassIsHandedOutThenConfirmedOnce) {
    on_stage(9, PLOT_PATH_A);
    // Eleven custodians, one for each strobe from 0 to 10. At strobe 7 the pass goes to record 20
    // + 7 = 27, marked by its rescued field; below, strobe 2 would pick 22, which must stay
    // without.
    for (int i = 20; i <= 30; ++i) place(i, NPC_CUSTODIAN, 300 + 40 * i, 400);
    // The restricted door: solid right of the trigger and above it.
    stand_on(SWITCH_COL, SWITCH_ROW, '>');
    tile_put(SWITCH_COL + 1, SWITCH_ROW, '1');
    tile_put(SWITCH_COL + 1, SWITCH_ROW - 1, '1');
    strobe = 7;
    update_world();
    EXPECT_EQ(message(), "Restricted. Need AUTHORIZATION PASS!");
    EXPECT_EQ(zoom_state, 3);
    for (int i = 20; i <= 30; ++i) EXPECT_EQ(npc[i].rescued, i == 27 ? 1 : 0) << i;
    EXPECT_EQ(stage_event, 1);
    EXPECT_EQ(is_level_sample_playing(LVL_TRACK_8), 1);

    // Without the pass the door stays shut, and the pass is not handed out again.
    strobe = 2;
    update_world();
    EXPECT_EQ(npc[22].rescued, 0);
    EXPECT_EQ(tile_get(SWITCH_COL + 1, SWITCH_ROW), '1');

    // On the player's own record rescued means holding the pass. Confirming takes it away again,
    // clears the trigger and both door cells and brings the stage music back.
    NPC& p = npc[0];
    p.rescued = 1;
    p.vx = 4;
    p.frame_count = 9;
    update_world();
    EXPECT_EQ(message(), "AUTHORIZATION PASS confirmed! (15,000)");
    EXPECT_EQ(score, 15000);
    EXPECT_EQ(p.rescued, 0);
    EXPECT_EQ(p.use_action, 1);
    EXPECT_EQ(p.vx, 0);
    EXPECT_EQ(p.frame_count, 0);
    EXPECT_EQ(tile_get(SWITCH_COL, SWITCH_ROW), '.');
    EXPECT_EQ(tile_get(SWITCH_COL + 1, SWITCH_ROW), '.');
    EXPECT_EQ(tile_get(SWITCH_COL + 1, SWITCH_ROW - 1), '.');
    EXPECT_EQ(is_level_sample_playing(LVL_STAGE_MUSIC), 1);
    EXPECT_EQ(is_level_sample_playing(LVL_TRACK_8), 0);

    // Back on a trigger with no pass: no more points.
    tile_put(SWITCH_COL, SWITCH_ROW, '<');
    update_world();
    EXPECT_EQ(score, 15000);
}

// ---- event doors ----

TEST_F(StageScripts, EventDoorsByStage) {
    struct Case {
        const char* what;
        int stage, path, row;
        // For stage 1 the '?' one row above the player decides which side closes: in column 59 the
        // doors fall at 58 and 59, in column 61 at 61 and 62. With no lintel only the 'D' goes and
        // no boss music starts.
        const char* lintels;  // cells set before, relative to nothing: absolute
        const char* cells;    // what the door writes (the 'D' itself included)
        const char* message;
        bool boss_music;
    };
    // The player's centre cell is (row, 60).
    const Case cases[] = {
        {"stage 1, doors close on the left", 1, 1, 20, "(19, 59) := '?'",
         "(20, 60) := '.'; (19-21, 58-59) := '?'; (22, 58) := '%'; (22, 59) := '5'", "Security doors triggered!", true},
        {"stage 1, doors close on the right", 1, 1, 24, "(23, 61) := '?'",
         "(24, 60) := '.'; (23-25, 61-62) := '?'; (26, 61) := '%'; (26, 62) := '5'", "Security doors triggered!", true},
        {"stage 1, low door, no lintel", 1, 1, 25, "", "(25, 60) := '.'", "Security doors triggered!", false},
        {"7A closes the way back", 7, 1, 30, "", "(30, 60) := '.'; (30, 57-59) := '0'", "You hear a chopper approaching!",
         true},
        {"7B fills the hole below", 7, 2, 30, "", "(30, 60) := '.'; (31, 60) := '1'", "You hear a chopper approaching!",
         true},
        {"8A has none", 8, 1, 30, "", "(30, 60) := 'D'", "", false},
        {"10A clears itself", 10, 1, 30, "", "(30, 60) := '.'", "", true},
        {"10C", 10, 3, 30, "", "(30, 60) := '.'", "This has to be cadet Skippy's cell!", true},
        {"10B builds the way out", 10, 2, 30, "",
         "(30, 60) := '.'; (20, 88-92), (22, 107), (23, 107-108), (26, 47), (32, 125-128), (54, 111-114), (56, "
         "110-114), (59, 112) := 'j'; (43, 18-21), (44, 18-22), (45, 18-23), (46, 18-24) := '2'; (62, 41-42), (63, "
         "41-42), (64, 42) := 'O'; (59, 102), (60, 98) := '0'",
         "You must be close to the POWER SOURCE!...", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_map();
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        on_stage(c.stage, c.path);
        message_line[0] = '\0';
        stand_on(60, c.row, '.');
        tile_put(60, c.row + 1, 'x');  // a floor code no script writes, so that writes to it show
        const std::vector<CellCode> lintels = parse_cells(c.lintels);
        const int row = c.row;
        // The 'D' and the lintels are put in here, after the marking, since the door cell and in
        // stage 1 the lintel cell are named in the expected text too.
        expect_cells_written(parse_cells(c.cells), [&] {
            tile_put(60, row, 'D');
            for (const CellCode& l : lintels) tile_put(l.col, l.row, l.code);
            update_world();
        }, c.what);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(is_sfx_playing(SFX_MUSIC_LOOP), c.boss_music ? 1 : 0);
    }
}

TEST_F(StageScripts, ThirdLoadOfFirewoodOpensTheExitAboveTheCamp) {
    on_stage(8, PLOT_PATH_C);
    NPC& p = stand_on(70, 36, 'D');
    const char* messages[] = {"Good camp spot, now gather some wood!", "This fire will require TWO MORE loads!",
                              "ONE MORE load and then you can rest!"};
    cycles = 0;
    update_world();
    EXPECT_EQ(message(), messages[0]);
    EXPECT_EQ(is_sfx_playing(SFX_BONUS_FANFARE), 1) << "the empty camp calls";
    EXPECT_EQ(tile_get(70, 36), 'D') << "the camp stays";
    // Each round hands the player a new load by carry_state, which the camp takes back to 0 while
    // firewood_count goes up by one. use_action is cleared by hand at the end, as update_world
    // left it at 1.
    for (int load = 1; load <= 3; ++load) {
        SCOPED_TRACE(load);
        p.carry_state = CARRYING_FIREWOOD;
        p.vx = 3;
        message_line[0] = '\0';
        // The exit lies in the row above the camp, over the player and one column to each side.
        const std::vector<CellCode> exit = parse_cells("(35, 69-71) := 'Z'");
        if (load < 3) {
            update_world();
            EXPECT_EQ(message(), messages[load - 1]);
            EXPECT_EQ(tile_get(70, 35), '.');
        } else {
            expect_cells_written(exit, [] { update_world(); }, "the exit");
            EXPECT_EQ(message(), "Finally! You get a well deserved rest!");
        }
        EXPECT_EQ(firewood_count, load);
        EXPECT_EQ(p.carry_state, 0);
        EXPECT_EQ(p.use_action, 1);
        EXPECT_EQ(p.vx, 0);
        p.use_action = 0;
    }
}

TEST_F(StageScripts, TheDeviceChargesADeadPlayerBesideIt) {
    struct Case {
        int stage, path, col, row, health;
        bool message;
    };
    // Columns come before rows here. Stage 10B and health 0 are both needed, and so is a cell
    // close to the device: column 24 counts in rows 59 and 61 and column 23 in row 60, while
    // column 25 or row 62 is already too far.
    const Case cases[] = {
        {10, 2, 23, 60, 0, true}, {10, 2, 24, 59, 0, true}, {10, 2, 24, 61, 0, true}, {10, 2, 25, 60, 0, false},
        {10, 2, 23, 62, 0, false}, {10, 2, 23, 60, 1, false}, {10, 1, 23, 60, 0, false},
    };
    for (const Case& c : cases) {
        fill_map();
        on_stage(c.stage, c.path);
        message_line[0] = '\0';
        stand_on(c.col, c.row, '.').health = c.health;
        // The step alone: what the death of the player does next is not this rule's.
        RecordPass pass;
        pass.player = true;
        pass.col = c.col;
        pass.row = c.row;
        apply_event_doors(pass);
        EXPECT_EQ(message() == "The device sends a deadly charge into you!", c.message) << c.col << "," << c.row;
    }
}

// ---- obstacles ----

TEST_F(StageScripts, PunchingAnObstacleByStage) {
    struct Case {
        const char* what;
        int stage, path, facing;
        const char* cells;  // what the punch writes; the player stands in (40, 70)
        int points;
        const char* message;
    };
    // Facing left breaks columns 69 and 68, facing right 71 and 72; only the tree of 8C writes a
    // different shape. The two stage 1 messages differ by the comma after "Now", and they are
    // compared exactly. On 10B the facing also decides which distant cells open.
    const Case cases[] = {
        {"stage 1 facing left", 1, 1, FACING_LEFT, "(40, 70) := '.'; (40, 68-69) := 'K'", 5,
         "Good! Now, escape through the airducts!"},
        {"stage 1 facing right", 1, 1, FACING_RIGHT, "(40, 70) := '.'; (40, 71-72) := 'K'", 5,
         "Good! Now escape through the airducts!"},
        {"user map", 0, 1, FACING_RIGHT, "(40, 70) := '.'; (40, 71-72) := 'K'", 5, ""},
        {"stage 5", 5, 2, FACING_LEFT, "(40, 70) := '.'; (40, 68-69) := 'K'", 5, ""},
        {"stage 7 breaks twice", 7, 2, FACING_RIGHT, "(40, 70) := '.'; (40, 71-72) := 'K'", 10, ""},
        {"8A", 8, 1, FACING_RIGHT, "(40, 70) := '.'; (40, 71-72) := 'K'", 5, ""},
        {"8B", 8, 2, FACING_RIGHT, "(40, 70) := '.'; (40, 71-72) := 'K'", 5, ""},
        {"8C tree", 8, 3, FACING_LEFT, "(40, 70) := '.'; (40, 69) := 'o'; (39, 69) := 'K'", 500,
         "Voila! Firewood pour vous!"},
        {"10A", 10, 1, FACING_RIGHT, "(40, 70) := '.'; (40, 71-72) := 'K'", 30, ""},
        {"10C", 10, 3, FACING_RIGHT, "(40, 70) := '.'; (40, 71-72) := 'K'", 5, ""},
        {"10B device facing left", 10, 2, FACING_LEFT,
         "(40, 70) := '.'; (40, 68-69) := 'K'; (61-62, 97), (61-62, 99) := '.'", 355, "Unknown device destroyed!"},
        {"10B device facing right", 10, 2, FACING_RIGHT,
         "(40, 70) := '.'; (40, 71-72) := 'K'; (35, 126-128), (36, 127-128) := '.'", 355, "Unknown device destroyed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_map();
        on_stage(c.stage, c.path);
        score = 0;
        message_line[0] = '\0';
        NPC& p = stand_on(70, 40, TILE_EMPTY, c.facing);
        const int side = c.facing == FACING_LEFT ? -1 : 1;
        p.punch = 2;
        // All rows name the player's cell and the one beside it, so both codes go in after the
        // marks.
        expect_cells_written(parse_cells(c.cells), [side] {
            tile_put(70, 40, TILE_OBSTACLE);
            tile_put(70 + side, 40, '8');  // the bars, the tree or the device
            update_world();
        }, c.what);
        EXPECT_EQ(score, c.points);
        EXPECT_EQ(message(), c.message);
    }
}

TEST_F(StageScripts, AnObstacleBreaksOnlyOnTheReachFrameWithRoomOnBothSides) {
    struct Case {
        const char* what;
        int punch;
        unsigned char side, behind;
        bool breaks;
    };
    // Three things are needed: punch 2, something solid in front and a cell behind that is not
    // solid. 'F' behind passes, '1' does not. The zoom ignores the punch, so the wind-up row gets
    // the close view without a break.
    const Case cases[] = {
        {"reach frame", 2, '8', '.', true},   {"wind-up", 1, '8', '.', false},
        {"nothing beside", 2, '.', '.', false}, {"wall behind", 2, '8', '1', false},
        {"non-solid fill behind", 2, '8', 'F', true},
    };
    on_stage(2, PLOT_PATH_A);
    for (const Case& c : cases) {
        fill_map();
        NPC& p = stand_on(70, 40, TILE_OBSTACLE, FACING_RIGHT);
        tile_put(71, 40, c.side);
        tile_put(69, 40, c.behind);
        p.punch = c.punch;
        zoom_state = 0;
        update_world();
        EXPECT_EQ(tile_get(70, 40) == '.', c.breaks) << c.what;
        // The close view shows a breakable obstacle to the hero.
        EXPECT_EQ(zoom_state == 3, c.side != '.' && c.behind != '1') << c.what;
    }
}

TEST_F(StageScripts, StandingOnAnObstacleByStage) {
    struct Case {
        const char* what;
        int stage, path, col, row, score;
        const char* message;
    };
    // The 10A and 10C rows show that the hatch is told by its place: column 141, row 17 on 10A and
    // column 135, row 21 on 10C. On stage 1 the score decides: the message comes at 0 and no
    // longer at 5.
    const Case cases[] = {
        {"stage 1 bars", 1, 1, 70, 40, 0, "Those bars shouldn't trouble you now..."},
        {"stage 1 after the first points", 1, 1, 70, 40, 5, ""},
        {"8C tree", 8, 3, 70, 40, 900, "This tree can provide some firewood..."},
        {"10A hatch", 10, 1, 141, 17, 900, "The escape hatch seems to be stuck!..."},
        {"10A elsewhere", 10, 1, 140, 17, 900, ""},
        {"10C hatch", 10, 3, 135, 21, 900, "The escape hatch seems to be stuck!..."},
        {"10C elsewhere", 10, 3, 141, 17, 900, ""},
        {"10B device", 10, 2, 70, 40, 900, "The strange device hums mysteriously..."},
    };
    for (const Case& c : cases) {
        fill_map();
        on_stage(c.stage, c.path);
        score = c.score;
        message_line[0] = '\0';
        stand_on(c.col, c.row, TILE_OBSTACLE, FACING_RIGHT);
        tile_put(c.col + 1, c.row, '8');
        strobe = 0;
        update_world();
        EXPECT_EQ(message(), c.message) << c.what;
        // Only 10B makes this sound, though strobe is 0 for all rows. The halt below keeps it from
        // reaching a later row, as the voices are not cleared in this loop.
        EXPECT_EQ(is_sfx_playing(SFX_SECURITY_ROBOT), c.stage == 10 && c.path == 2 ? 1 : 0) << c.what;
        halt_sample(sfx_sample(SFX_SECURITY_ROBOT));
    }
}

// ---- the opening of stage 1 ----

TEST_F(StageScripts, StageOneOpeningSteersTheZoomAndTheCamera) {
    struct Case {
        const char* what;
        int type, difficulty;
        unsigned char cell;
        int score, event;
        bool music_loop;  // sound sample 1 plays
        int focus_before, focus_after, zoom;
        const char* message;
    };
    // camera_focus is the record the camera follows: 30 for the hero on 'f' while the score is 0,
    // 5 during the robot fight. It goes back to 0 once the hero is at the bars again or the event
    // is set. On difficulty 2 it stays at 0.
    const Case cases[] = {
        {"cadet", NPC_CADET, 1, '.', 0, 0, false, 0, 0, 3, ""},
        {"cadet at the bars", NPC_CADET, 1, TILE_OBSTACLE, 0, 0, false, 0, 0, 3, "Solid IRON BARS. You're trapped!!"},
        {"hero under the scientist", NPC_HERO, 1, 'f', 0, 0, false, 0, 30, 2, "A nervous SCIENTIST watches you above..."},
        {"INSANE keeps the camera", NPC_HERO, 2, 'f', 0, 0, false, 0, 0, 2, "A nervous SCIENTIST watches you above..."},
        {"hero later on 'f'", NPC_HERO, 1, 'f', 50, 0, false, 0, 0, 2, ""},
        {"hero back at the bars", NPC_HERO, 1, TILE_OBSTACLE, 0, 0, false, 30, 0, 2,
         "Those bars shouldn't trouble you now..."},
        {"robot fight", NPC_HERO, 1, '.', 50, 0, true, 0, 5, 2, ""},
        {"robot fight on INSANE", NPC_HERO, 2, '.', 50, 0, true, 0, 0, 2, ""},
        {"robot destroyed", NPC_HERO, 1, '.', 50, 1, true, 5, 0, 2, ""},
    };
    on_stage(1, PLOT_PATH_A);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill_map();
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        difficulty = c.difficulty;
        score = c.score;
        stage_event = c.event;
        camera_focus = c.focus_before;
        message_line[0] = '\0';
        NPC& p = stand_on(70, 40, c.cell, FACING_RIGHT);
        if (c.cell == TILE_OBSTACLE) tile_put(69, 40, '1');  // no room to break: only the messages
        p.type = c.type;
        start_sample(level_sample(LVL_STAGE_MUSIC), 100, PAN_CENTRE, SPEED_AS_RECORDED, 1);
        if (c.music_loop) start_sample(sfx_sample(SFX_MUSIC_LOOP), 100, PAN_CENTRE, SPEED_AS_RECORDED, 1);
        update_world();
        EXPECT_EQ(camera_focus, c.focus_after);
        EXPECT_EQ(zoom_state, c.zoom);
        EXPECT_EQ(message(), c.message);
        // The robot fight's loop silences the stage music, even in the row where the event is
        // already set. Both are looped, so neither ends by itself.
        EXPECT_EQ(is_level_sample_playing(LVL_STAGE_MUSIC), c.music_loop && c.type == NPC_HERO ? 0 : 1);
    }
}

TEST_F(StageScripts, FirstBreakOfTheBarsStartsTheStageMusic) {
    on_stage(1, PLOT_PATH_A);
    start_sample(level_sample(LVL_TRACK_8), 100, PAN_CENTRE, SPEED_AS_RECORDED, 1);
    NPC& p = stand_on(70, 40, TILE_OBSTACLE, FACING_RIGHT);
    tile_put(71, 40, '8');
    p.punch = 2;
    // Any nonzero count will do, as the first break has to set it back to 0.
    fx_cycles = 50;
    update_world();
    EXPECT_EQ(fx_cycles, 0);
    EXPECT_EQ(is_level_sample_playing(LVL_TRACK_8), 0);
    EXPECT_EQ(is_level_sample_playing(LVL_STAGE_MUSIC), 1);

    // A later break scores but says and restarts nothing.
    halt_sample(level_sample(LVL_STAGE_MUSIC));
    // With the stage music halted, a second start would show. The obstacle at column 70 is gone,
    // so another is set up ten columns on; at 5 points each the score comes to 10.
    stand_on(80, 40, TILE_OBSTACLE, FACING_RIGHT).punch = 2;
    tile_put(81, 40, '8');
    message_line[0] = '\0';
    update_world();
    EXPECT_EQ(score, 10);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(is_level_sample_playing(LVL_STAGE_MUSIC), 0);
}

// ---- cells, overlays, water, falls, drool, camera ----

TEST_F(StageScripts, StageOverlayFollowsThePlayersCell) {
    struct Case {
        int stage;
        unsigned char cell;
        int before, after;
    };
    // A cell can set the overlay, clear it or leave it. Stage 7 has all three: 'Z' sets, '.'
    // clears, '3' and '#' keep what was there, hence '3' appears from both 0 and 1. Stage 5
    // changes nothing, not even for 'F' or '.'.
    const Case cases[] = {
        {6, '3', 0, 1}, {6, 'F', 0, 1}, {6, '#', 0, 1}, {6, '.', 1, 0}, {6, 'Z', 1, 0},
        {7, 'Z', 0, 1}, {7, 'F', 0, 1}, {7, '7', 0, 1}, {7, '8', 0, 1}, {7, '.', 1, 0},
        {7, '#', 1, 1}, {7, '3', 0, 0}, {7, '3', 1, 1}, {5, 'F', 0, 0}, {5, '.', 1, 1},
    };
    for (const Case& c : cases) {
        fill_map();
        on_stage(c.stage, PLOT_PATH_A);
        stage_overlay = c.before;
        stand_on(70, 40, c.cell);
        update_world();
        EXPECT_EQ(stage_overlay, c.after) << c.stage << " '" << c.cell << "' from " << c.before;
    }
}

TEST_F(StageScripts, StageSixCaptureCellsPutDownTheCarriedCadet) {
    for (unsigned char cell : {TILE_FILL_3, TILE_FILL_2}) {
        fill_map();
        on_stage(6, PLOT_PATH_B);
        NPC& p = stand_on(70, 40, cell);
        tile_put(70, 41, TILE_EMPTY);  // room below for the cadet put down
        tile_put(70, 42, '1');
        NPC& carried = place(5, NPC_CADET, 600, 600);
        // use_action on a cadet's record marks it as the one being carried. It is put at the
        // player's x and 20 below its y, and the mark goes back to 0.
        carried.use_action = 1;
        NPC& free_cadet = place(6, NPC_CADET, 700, 600);
        cycles = 9;
        update_world();
        EXPECT_EQ(p.crouch, 1);
        EXPECT_EQ(carried.use_action, 0);
        EXPECT_EQ(carried.x, p.x);
        EXPECT_EQ(carried.y, p.y + 20);
        EXPECT_EQ(free_cadet.x, 700) << "a cadet on its own stays where it is";
        EXPECT_EQ(cycles, 0);
    }
}

TEST_F(StageScripts, WaterMessagesOfTheMothership) {
    on_stage(10, PLOT_PATH_B);
    stand_on(70, 40, TILE_WATER_SWIM);
    update_world();
    EXPECT_EQ(message(), "The suits will arrive soon with support!");
    stage_event = 1;
    update_world();
    EXPECT_EQ(message(), "Seems your 'buds' have LOCKED YOU IN!");
    // The player still stands in the same water; only the plot path changes, and the old message
    // is cleared so that a new one would show.
    on_stage(10, PLOT_PATH_C);
    message_line[0] = '\0';
    update_world();
    EXPECT_EQ(message(), "");
}

TEST_F(StageScripts, WaterfallsShedDropletsOnTwoFramesOfEleven) {
    struct Case {
        int stage, path, type, strobe, droplets;
    };
    // Droplets come at strobe 0 and 6 but not at 3. Debris sheds none even on a right frame, and
    // neither does a soldier on path B.
    const Case cases[] = {
        {9, 3, NPC_SOLDIER, 0, 4}, {9, 3, NPC_SOLDIER, 6, 4}, {9, 3, NPC_SOLDIER, 3, 0},
        {9, 3, NPC_DEBRIS, 0, 0},  {9, 2, NPC_SOLDIER, 0, 0},
    };
    for (const Case& c : cases) {
        reset_records();
        fill_map();
        on_stage(c.stage, c.path);
        tile_put(70, 40, TILE_FILL_1);
        tile_put(70, 41, '1');
        // x is 70 * 32 + 6 = 2246 and y is 40 * 32 + 12 = 1292, inside the TILE_FILL_1 cell at
        // column 70, row 40.
        NPC& n = place(150, c.type, 70 * 32 + 6, 40 * 32 + 12);
        n.active = c.type == NPC_DEBRIS ? ACTIVE_PARTICLE : ACTIVE_MAP;
        strobe = c.strobe;
        update_world();
        std::vector<NPC> drops;
        // Collected in record order, which is the order the offsets below are compared in.
        for (const NPC& d : npc)
            if (d.type == NPC_DROPLET) drops.push_back(d);
        ASSERT_EQ(static_cast<int>(drops.size()), c.droplets) << c.stage << "/" << c.path << " strobe " << c.strobe;
        if (c.droplets == 0) continue;
        // Round the record's position; they take the free records before it,
        // which this pass has already gone by.
        const int offsets[4][2] = {{-12, -2}, {-8, 0}, {6, 0}, {13, -2}};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(drops[k].x, n.x + offsets[k][0]) << k;
            EXPECT_EQ(drops[k].y, n.y + offsets[k][1]) << k;
            EXPECT_EQ(drops[k].health, 0);
            EXPECT_EQ(drops[k].active, ACTIVE_PARTICLE);
            EXPECT_EQ(drops[k].width, 1);
        }
    }
}

TEST_F(StageScripts, AcidDroolHurtsThePlayerOnce) {
    struct Case {
        const char* what;
        int path, health, dead, dying, player_dead, dx;
        bool burns;
    };
    // Each row after the first changes one thing that must prevent the burn. Nonzero health is
    // what makes a droplet acid, and 20 across is too far while 5 is a hit.
    const Case cases[] = {
        {"acid", 3, 25, 0, 0, 0, 5, true},          {"water droplet", 3, 0, 0, 0, 0, 5, false},
        {"settled", 3, 25, 1, 0, 0, 5, false},      {"dying", 3, 25, 0, 1, 0, 5, false},
        {"player dead", 3, 25, 0, 0, 1, 5, false},  {"just beside", 3, 25, 0, 0, 0, 20, false},
        {"another plot path", 2, 25, 0, 0, 0, 5, false},
    };
    for (const Case& c : cases) {
        reset_records();
        fill_map();
        on_stage(10, c.path);
        message_line[0] = '\0';
        NPC& p = stand_on(70, 40, '.');
        p.vx = 6;
        p.dead = c.player_dead;
        NPC& d = place(3, NPC_DROPLET, p.x + c.dx, p.y + 5);
        d.active = ACTIVE_PARTICLE;
        d.width = d.height = 1;
        d.health = c.health;
        d.dead = c.dead;
        d.dying = c.dying;
        const int health = p.health;
        RecordPass pass;
        // The rule is called directly for record 3, with nothing else moving the droplet or the
        // player in between.
        pass.index = 3;
        apply_acid_drool(pass);
        // A burn costs 2 health and halves the speed, 6 to 3. It also sets the droplet's dead
        // field, which is the state of the settled row, so the same droplet cannot burn twice.
        EXPECT_EQ(p.health, c.burns ? health - 2 : health) << c.what;
        EXPECT_EQ(p.hit, c.burns ? 1 : 0) << c.what;
        EXPECT_EQ(p.vx, c.burns ? 3 : 6) << c.what;
        if (c.burns) {
            EXPECT_EQ(d.dead, 1) << c.what;
            EXPECT_EQ(message(), "Watch out! That drool is ACIDIC!!");
        }
    }
}

TEST_F(StageScripts, MartianCameraGoesBackToThePlayer) {
    struct Case {
        const char* what;
        int path, col, row, focus_dead, focus_after;
    };
    // Two things take the camera from record 12 back to the player, record 0: the player in column
    // 36, row 56, or the martian's death. The last row has both, so the plot path alone is what
    // keeps the focus there.
    const Case cases[] = {
        {"at the leader", 1, 36, 56, 0, 0},     {"elsewhere", 1, 37, 56, 0, 12},
        {"martian died", 1, 70, 40, 1, 0},      {"another plot path", 2, 36, 56, 1, 12},
    };
    for (const Case& c : cases) {
        reset_records();
        fill_map();
        on_stage(8, c.path);
        stand_on(c.col, c.row, '.');
        NPC& m = place(12, NPC_MARTIAN, 40 * 32, 50 * 32);
        m.dead = c.focus_dead;
        camera_focus = 12;
        update_world();
        EXPECT_EQ(camera_focus, c.focus_after) << c.what;
    }
}

}  // namespace
