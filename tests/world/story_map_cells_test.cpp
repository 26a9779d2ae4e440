/*
 * Loads the real story maps one after another, at normal and insane difficulty, and checks them
 * against the cells the stage scripts read and write. for_each_story_map walks STORY_LEVELS, load
 * puts each level into the global world state, and the test body then queries that state through
 * tile_get, is_solid_tile and npc. Since the lookups take no map argument, they answer for
 * whichever level was loaded last. One test follows the fixed positions in SWITCH_SCRIPTS and
 * STAGE_CELLS, the other the positions found from doors and triggers.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/stage_script_tables.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

struct Level {
    int stage, path;
};

// A stage and path pair left out of this table is not loaded, so script entries for it would go
// unchecked. Nineteen levels at two difficulties make 38 loads per test.
constexpr Level STORY_LEVELS[] = {{1, 1},  {2, 1},  {3, 1}, {4, 1}, {5, 1}, {5, 2},  {6, 1},
                                  {6, 2},  {7, 1},  {7, 2}, {8, 1}, {8, 2}, {8, 3},  {9, 1},
                                  {9, 2},  {9, 3},  {10, 1}, {10, 2}, {10, 3}};

std::string level_name(int s, int path, int diff) {
    return "stage " + std::to_string(s) + std::string(1, static_cast<char>('A' + path - 1)) +
           (diff == DIFFICULTY_INSANE ? " INSANE" : " NORMAL");
}

// Empty is stricter than open: a tile that is not solid but also not TILE_EMPTY passes open and
// fails empty. Floor and ledge also depend on the cell underneath, which must be solid.
bool holds_as_expected(int col, int row, CellBefore before) {
    const unsigned char here = tile_get(col, row);
    const bool solid = is_solid_tile(col, row) != 0;
    const bool solid_below = is_solid_tile(col, row + 1) != 0;
    switch (before) {
        case CellBefore::any: return true;
        case CellBefore::empty: return here == TILE_EMPTY;
        case CellBefore::open: return !solid;
        case CellBefore::solid: return solid;
        case CellBefore::floor: return !solid && solid_below;
        case CellBefore::ledge: return here == TILE_OBSTACLE && solid_below;
    }
    return false;
}

// Block bounds are inclusive, so col0 = 3 and col1 = 5 cover three columns. A cell off the map
// ends the check of this list at once, while a wrong tile is reported and the walk goes on.
void check_cells(CellList list, const std::string& what) {
    for (std::size_t k = 0; k < list.count; ++k) {
        const CellBlock& b = list.blocks[k];
        for (int row = b.row0; row <= b.row1; ++row)
            for (int col = b.col0; col <= b.col1; ++col) {
                ASSERT_TRUE(is_map_cell(col, row)) << what << ": (" << row << ", " << col << ") is outside the map";
                EXPECT_TRUE(holds_as_expected(col, row, b.before))
                    << what << ": (" << row << ", " << col << ") holds '" << tile_get(col, row) << "'";
            }
    }
}

bool writes_cell(CellList list, int col, int row) {
    for (std::size_t k = 0; k < list.count; ++k) {
        const CellBlock& b = list.blocks[k];
        // A block with code 0 is not counted as a write; it can still state what its cells must
        // hold, which check_cells tests.
        if (b.code != 0 && row >= b.row0 && row <= b.row1 && col >= b.col0 && col <= b.col1) return true;
    }
    return false;
}

struct Cell {
    int col, row;
};

std::vector<Cell> cells_holding(unsigned char code) {
    std::vector<Cell> out;
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < MAP_COLS; ++col)
            if (tile_get(col, row) == code) out.push_back({col, row});
    return out;
}

// The story maps as the game loads them from the generated level datafiles.
class StoryMapCells : public ::testing::Test {
protected:
    void TearDown() override { reset_world(); }

    static bool load(int s, int path, int diff) {
        stage = s;
        plot_path = path;
        difficulty = diff;
        reset_records();
        // The file choice takes no arguments, so stage, plot_path and difficulty must be set
        // before it, and level_file_name is read only after it.
        select_level_datafile();
        const std::string file = data_dir() + "/" + level_file_name;
        return load_level_map(file.c_str()) == 1;
    }

    template <typename Check>
    static void for_each_story_map(Check check) {
        for (const Level& l : STORY_LEVELS)
            for (int diff : {DIFFICULTY_NORMAL, DIFFICULTY_INSANE}) {
                const std::string what = level_name(l.stage, l.path, diff);
                SCOPED_TRACE(what);
                // A failed load leaves the whole walk, so later levels are not tried. A fatal
                // failure inside check ends just that call, and the next level still runs.
                ASSERT_TRUE(load(l.stage, l.path, diff));
                check(l.stage, l.path, diff, what);
            }
    }
};

TEST_F(StoryMapCells, EveryFixedScriptCellHoldsWhatItsScriptExpects) {
    for_each_story_map([](int s, int path, int diff, const std::string& what) {
        for (const SwitchScript& sw : SWITCH_SCRIPTS) {
            // ANY_PATH and ANY_DIFFICULTY make an entry apply to more than one map; an entry with
            // a fixed value is skipped on the others.
            if (sw.stage != s || (sw.path != ANY_PATH && sw.path != path)) continue;
            if (sw.difficulty != ANY_DIFFICULTY && sw.difficulty != diff) continue;
            const std::string name = what + " '" + std::string(1, static_cast<char>(sw.code)) + "'";
            check_cells(sw.cells, name);
            check_cells(sw.combination_cells, name + " combination");

            // The switch exists, and no pull writes over it.
            const std::vector<Cell> switches = cells_holding(sw.code);
            EXPECT_FALSE(switches.empty()) << name << ": the map has no such switch";
            for (const Cell& c : switches) {
                EXPECT_FALSE(writes_cell(sw.cells, c.col, c.row) || writes_cell(sw.combination_cells, c.col, c.row))
                    << name << " at (" << c.row << ", " << c.col << ") writes over itself";
            }
        }
        for (const StageCells& sc : STAGE_CELLS)
            if (sc.stage == s && sc.path == path) check_cells(sc.cells, what + " " + sc.what);
    });
}

TEST_F(StoryMapCells, CellsTheScriptsFindAroundThePlayer) {
    for_each_story_map([](int s, int path, int, const std::string& what) {
        const std::vector<Cell> doors = cells_holding(TILE_EVENT_DOOR);
        std::vector<Cell> triggers = cells_holding(TILE_TRIGGER_LEFT);
        for (const Cell& c : cells_holding(TILE_TRIGGER_RIGHT)) triggers.push_back(c);

        if (s == 1) {
            // The security doors close on the one side with a '?' lintel, and
            // one door high enough starts the robot's music.
            bool boss_music = false;
            for (const Cell& d : doors) {
                const bool left = tile_get(d.col - 1, d.row - 1) == TILE_SPECIAL;
                const bool right = tile_get(d.col + 1, d.row - 1) == TILE_SPECIAL;
                // Exactly one upper diagonal neighbour must be the lintel; none or two would both
                // fail, since left and right would be equal.
                EXPECT_NE(left, right) << what << ": door at (" << d.row << ", " << d.col << ")";
                // Smaller rows are higher up: a door in row 24 counts, one in row 25 does not.
                boss_music = boss_music || d.row <= 24;
            }
            EXPECT_TRUE(boss_music) << what;
        }
        if (s == 7 && path == PLOT_PATH_A) {
            for (const Cell& d : doors)
                for (int c = d.col - 3; c < d.col; ++c)
                    EXPECT_TRUE(is_solid_tile(c, d.row) == 0) << what << ": the wall behind the door closes open cells";
        }
        if (s == 8 && path == PLOT_PATH_C) {
            EXPECT_FALSE(doors.empty()) << what << ": no camp";
            EXPECT_TRUE(cells_holding(TILE_LEVEL_END).empty()) << what << ": the camp is the only exit";
            for (const Cell& d : doors)
                for (int c = d.col - 1; c <= d.col + 1; ++c)
                    EXPECT_TRUE(is_solid_tile(c, d.row - 1) == 0) << what << ": the exit above the camp";
        }
        if (s == 9 && path == PLOT_PATH_A) {
            // With no trigger the loop below would pass without checking a thing, so an empty list
            // has to fail here.
            ASSERT_FALSE(triggers.empty()) << what;
            for (const Cell& t : triggers) {
                EXPECT_TRUE(is_solid_tile(t.col + 1, t.row) != 0) << what << ": the restricted door";
                EXPECT_TRUE(is_solid_tile(t.col + 1, t.row - 1) != 0) << what << ": the restricted door";
            }
            // Only a custodian's body yields the pass that one of these records gets.
            for (int i = 20; i <= 30; ++i) EXPECT_EQ(npc[i].type, NPC_CUSTODIAN) << what << ": record " << i;
        }
        if (s == 9 && path == PLOT_PATH_B) {
            EXPECT_FALSE(triggers.empty()) << what << ": no sub bay trigger";
            EXPECT_FALSE(cells_holding(TILE_WALL_GENERATOR).empty()) << what << ": no hatch to open";
        }
        // Where a trigger would set the stage event before its time.
        if (s == 1 || (s == 9 && path == PLOT_PATH_C) || s == 10) {
            // The message is built only on failure, when the list has at least one entry, so
            // triggers[0] is valid.
            EXPECT_TRUE(triggers.empty()) << what << ": a trigger at (" << triggers[0].row << ", " << triggers[0].col
                                          << ")";
        }
    });
}

}  // namespace
