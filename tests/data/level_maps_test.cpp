// The story maps: their shape and codes, the cells the stage scripts read and
// rewrite, and a walk through each stage in the order its scripts impose.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "datagen/maps/level_maps.h"
#include "game/world/shared_files.h"
#include "game/world/tile_codes.h"
#include "level_map_search.h"

namespace {

using map_check::Cell;
using map_check::Grid;
using map_check::Moves;

// Indexed by the Level values below, so both lists must keep the same order: L7B is 9 and
// LEVEL_NAMES[9] is "07b". The names go into the test traces and the file names of the pictures.
const char* const LEVEL_NAMES[LEVEL_DATAFILE_COUNT] = {"01", "02", "03", "04", "05a", "05b", "06a", "06b", "07a", "07b",
                                                       "08a", "08b", "08c", "09a", "09b", "09c", "10a", "10b", "10c"};
// The order carries meaning beyond the index. The walk compares with `<= L6B` to choose the stages
// whose followers are there from the start, so a stage inserted out of order would change which
// maps get that check.
enum Level { L1, L2, L3, L4, L5A, L5B, L6A, L6B, L7A, L7B, L8A, L8B, L8C, L9A, L9B, L9C, L10A, L10B, L10C };

// Includes 'P', the player's start, so code that wants the other characters alone has to leave it
// out, as npc_records() does in its second pass.
constexpr const char* NPC_CODES = "PVAQcMCRSkmJrHdB";

// strchr also matches the terminating null of the string it searches, so a '\0' has to be turned
// away first or it would count as an npc.
bool is_npc(char c) { return c != '\0' && std::strchr(NPC_CODES, c) != nullptr; }

// One map at one difficulty (1 or 2), held by value. Tests that play scripts on a map copy it
// first and rewrite the copy, while the shared originals from maps() stay as they were generated.
struct Map {
    int level;
    int difficulty;
    Grid rows;
    std::string name() const { return std::string("qx_l") + LEVEL_NAMES[level] + (difficulty == 1 ? " NORMAL" : " INSANE"); }
    // No bounds check: a negative row or column turns into a huge index through the cast. The {-1,
    // -1} that at_code() gives for an absent code must therefore be caught before it gets here or
    // to set().
    char at(int r, int c) const { return rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
    void set(int r, int c, char code) { rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = code; }
    // INSANE stages 2 and 3 are the NORMAL ones mirrored left to right.
    int col(int c) const { return difficulty == 2 && (level == L2 || level == L3) ? 149 - c : c; }
};

// The level number doubles as the enum value, and both difficulties of a level sit side by side,
// NORMAL first.
std::vector<Map> all_maps() {
    std::vector<Map> out;
    for (int level = 0; level < LEVEL_DATAFILE_COUNT; ++level)
        for (int difficulty : {1, 2}) out.push_back({level, difficulty, datagen::level_map_rows(level, difficulty)});
    return out;
}

// Built on the first call and shared by the tests from then on, as const, so one test's script
// changes can't leak into the next.
const std::vector<Map>& maps() {
    static const std::vector<Map> m = all_maps();
    return m;
}

// Scans row by row from the top left, so the first hit is the topmost one and, within that row,
// the leftmost. at_code() and the record numbers depend on this order. The grid has to be the full
// 75 by 150.
std::vector<Cell> find(const Map& m, char code) {
    std::vector<Cell> out;
    for (int r = 0; r < 75; ++r)
        for (int c = 0; c < 150; ++c)
            if (m.at(r, c) == code) out.push_back({r, c});
    return out;
}

// npc cells in the loader's reading order, the player's start first.
std::vector<std::pair<Cell, char>> npc_records(const Map& m) {
    // The position in this list is the record number the scripts use. The start is record 0
    // wherever it lies on the map, and the others follow from 1 in reading order. Adding or moving
    // one npc therefore renumbers those after it.
    std::vector<std::pair<Cell, char>> out;
    for (Cell p : find(m, 'P')) out.push_back({p, 'P'});
    for (int r = 0; r < 75; ++r)
        for (int c = 0; c < 150; ++c)
            if (is_npc(m.at(r, c)) && m.at(r, c) != 'P') out.push_back({{r, c}, m.at(r, c)});
    return out;
}

TEST(LevelMaps, EveryMapIsAFullGridOfKnownCodesWithOneStartAndASolidBorder) {
    for (const Map& m : maps()) {
        SCOPED_TRACE(m.name());
        // These size checks are ASSERTs because at() doesn't check its arguments: going on with a
        // short map would read past the end of a row or of the grid.
        ASSERT_EQ(m.rows.size(), 75u);
        for (int r = 0; r < 75; ++r) {
            ASSERT_EQ(m.rows[static_cast<size_t>(r)].size(), 150u) << "row " << r;
            for (int c = 0; c < 150; ++c) {
                const char code = m.at(r, c);
                // The cast keeps a byte above 127 from arriving as a negative number where char is
                // signed.
                EXPECT_TRUE(is_tile_code(static_cast<unsigned char>(code))) << "code " << int(code) << " at " << r << "," << c;
                // A '\0' in the grid fails here too, since strchr finds the end of the string and
                // returns a non-null pointer.
                EXPECT_EQ(std::strchr("EK:it", code), nullptr) << "effect or user-map code at " << r << "," << c;
                // Leaves rows 4 to 72 and columns 5 to 144 as the playable inside. Five columns
                // are kept at each side, four rows at the top and two at the bottom.
                const bool border = c < 5 || c > 144 || r < 4 || r > 72;
                if (border) {
                    EXPECT_NE(std::strchr("!#$%&()*0123456789?@O^", code), nullptr)
                        << "the border draws as a wall: " << r << "," << c;
                }
            }
        }
        // The walk takes its first cell from at_code(m, 'P') and npc_records() puts the start in
        // front as record 0. A second 'P' would leave the one in force to reading order and shift
        // the records behind it.
        EXPECT_EQ(find(m, 'P').size(), 1u);
    }
}

TEST(LevelMaps, NpcsStartOnDryFloorsInNumbersTheTableHolds) {
    for (const Map& m : maps()) {
        SCOPED_TRACE(m.name());
        const auto npcs = npc_records(m);
        // The player's own record is part of this count, so a limit of 100 leaves room for 99
        // others, and stage 4 has room for 59.
        EXPECT_LE(npcs.size(), m.level == L4 ? 60u : 100u);
        for (auto [cell, code] : npcs) {
            // These two codes are exempt from both the floor and the water check.
            if (code == 'J' || code == 'H') continue;
            if (code == 'P' && (m.level == L8B || m.level == L8C)) continue;  // under a parachute, held over the lake
            // In stage 1 an 'S' needs a floor like the rest but may stand by water, so it gets the
            // floor check and skips the neighbours.
            if (code == 'S' && m.level == L1) {
                EXPECT_TRUE(map_check::is_solid(m.rows, cell.row + 1, cell.col));
                continue;
            }
            EXPECT_TRUE(map_check::is_solid(m.rows, cell.row + 1, cell.col))
                << code << " floats at " << cell.row << "," << cell.col;
            // The offsets can't leave the grid: the codes the border test permits in the border
            // contain no npc code, so an npc has at least four cells around it at the top and
            // sides and two below.
            for (int dr : {-1, 1})
                for (int dc : {-1, 0, 1})
                    EXPECT_FALSE(m.at(cell.row + dr, cell.col + dc) == 'W')
                        << code << " beside water at " << cell.row << "," << cell.col;
        }
    }
}

// Codes whose scripts or deaths would act where they do not belong.
TEST(LevelMaps, StageEventSourcesBossesAndDoorsOnlyWhereTheStageWantsThem) {
    for (const Map& m : maps()) {
        SCOPED_TRACE(m.name());
        const auto count = [&](char c) { return find(m, c).size(); };
        // Either direction counts as a trigger, so a map with one '<' and one '>' has two.
        const size_t triggers = count('<') + count('>');
        EXPECT_EQ(count('k'), m.level == L10C ? 1u : 0u);
        EXPECT_EQ(count('d'), m.level == L10C ? 1u : 0u);
        EXPECT_EQ(count('B'), m.level == L10B ? 1u : 0u);
        EXPECT_EQ(count('H'), m.level == L7A || m.level == L7B ? 1u : 0u);
        EXPECT_EQ(count('r'), m.level == L1 ? 1u : 0u);
        EXPECT_EQ(count('~'), m.level == L1 ? 1u : 0u);
        // Stage 3 belongs here although its route uses a trigger: the '<' is written at row 20,
        // column 38 by the switch step, and one already on the map would act too early.
        if (m.level == L1 || m.level == L3 || m.level == L9C || m.level == L10A || m.level == L10B || m.level == L10C) {
            EXPECT_EQ(triggers, 0u);
        }
        if (m.level == L9A || m.level == L9B) {
            EXPECT_EQ(triggers, 1u);
        }
        // One pair at most, and none in the three parts of stage 9. The next check ties the two
        // codes together, so an opening code without its closing one fails.
        EXPECT_LE(count('['), m.level == L9A || m.level == L9B || m.level == L9C ? 0u : 1u);
        EXPECT_EQ(count('['), count(']'));
        // 8C starts without an exit because its route writes the 'Z' cells above the 'D' once the
        // camp is reached the second time.
        EXPECT_EQ(count('Z'), m.level == L8C ? 0u : 1u);
        // The cell over the bookmark has to be open, so a bookmark can't be buried under a wall.
        for (Cell b : find(m, 'b')) {
            EXPECT_FALSE(map_check::is_solid(m.rows, b.row - 1, b.col)) << "bookmark " << b.row << "," << b.col;
        }
        // Steps find these switches through at_code(), which returns the first match, so a second
        // copy of a code would be passed over by the route.
        for (char s : {'l', '{', '}'}) {
            EXPECT_LE(count(s), 1u) << s;
        }
        if (m.level == L8C) {
            // The two codes are counted together, so two trees and one pile are enough. The 8C
            // route visits one of each, though, so a map with three trees and no pile passes here
            // and fails there.
            EXPECT_GE(find(m, '`').size() + count('o'), 3u) << "firewood sources";
        }
    }
}

TEST(LevelMaps, RecordNumbersTheScriptsCountOn) {
    for (const Map& m : maps()) {
        SCOPED_TRACE(m.name());
        const auto rec = npc_records(m);
        // The record numbers of stage 1 are held for NORMAL alone, while the door check further
        // down covers both difficulties.
        if (m.level == L1 && m.difficulty == 1) {
            // Guards the index 30 used below; with the start as record 0 it takes at least 31
            // records.
            ASSERT_GT(rec.size(), 30u);
            EXPECT_EQ(rec[5].second, 'r');
            EXPECT_EQ(rec[30].second, 'S');
            bool f_below = false;
            for (int dr = 1; dr <= 3; ++dr) f_below = f_below || m.at(rec[30].first.row + dr, rec[30].first.col) == 'f';
            // The column doesn't matter here. With the record in row 40, an 'f' anywhere in rows
            // 41 to 43 is accepted, while one in row 40 or 44 is not.
            for (Cell f : find(m, 'f')) f_below = f_below || (f.row - rec[30].first.row >= 1 && f.row - rec[30].first.row <= 3);
            EXPECT_TRUE(f_below) << "the scientist watches from just above the 'f' cell";
        }
        if (m.level == L9A) {
            ASSERT_GT(rec.size(), 30u);
            // Eleven records in a row must be 'c', each over solid ground. The 9A route picks its
            // body from inside this run, so an npc added earlier in reading order can push a
            // different code into it.
            for (size_t k = 20; k <= 30; ++k) {
                EXPECT_EQ(rec[k].second, 'c') << "record " << k;
                EXPECT_TRUE(map_check::is_solid(m.rows, rec[k].first.row + 1, rec[k].first.col));
            }
        }
        if (m.level == L1) {
            const auto d = find(m, 'D');
            ASSERT_EQ(d.size(), 1u);
            EXPECT_LE(d[0].row, 24) << "the boss music starts only from a high door";
            const bool left = m.at(d[0].row - 1, d[0].col - 1) == '?';
            const bool right = m.at(d[0].row - 1, d[0].col + 1) == '?';
            // As both sides are bools, inequality means exactly one '?' diagonally above the door:
            // none fails, and so do two.
            EXPECT_NE(left, right) << "one lintel, on one side";
        }
    }
}

// What a fixed cell must hold before play.
enum class Holds { OPEN, SOLID, CODE };
// A rectangle with both ends included, so r0 == r1 is a single row. Columns are the NORMAL ones
// and are mirrored through Map::col() when checked. `code` is read for Holds::CODE alone and is 0
// elsewhere.
struct FixedCells {
    int level;
    int r0, r1, c0, c1;
    Holds holds;
    char code;
};

// Mostly the state that route() and pull_test_switch() take for granted before they write. The L2
// rows, for example, are the open cells the lever fills with '?', and the L7A block at rows 15 and
// 16 is the wall its lever clears. When a step there changes its cells, the entry here has to
// follow. Each entry applies to both difficulties.
const std::vector<FixedCells>& fixed_cells() {
    static const std::vector<FixedCells> table = {
        {L1, 15, 15, 80, 85, Holds::CODE, 'O'},
        {L2, 11, 11, 61, 61, Holds::OPEN, 0}, {L2, 12, 12, 60, 61, Holds::OPEN, 0}, {L2, 13, 13, 60, 62, Holds::OPEN, 0},
        {L2, 14, 14, 59, 63, Holds::OPEN, 0}, {L2, 15, 16, 55, 64, Holds::OPEN, 0},
        {L3, 19, 20, 38, 38, Holds::SOLID, 0}, {L3, 21, 21, 38, 38, Holds::SOLID, 0},
        {L7A, 69, 69, 122, 122, Holds::OPEN, 0}, {L7A, 70, 70, 122, 122, Holds::SOLID, 0},
        {L7A, 15, 16, 32, 33, Holds::SOLID, 0}, {L7A, 10, 10, 118, 120, Holds::SOLID, 0},
        {L7A, 11, 11, 117, 121, Holds::OPEN, 0},
        {L7B, 32, 34, 24, 24, Holds::CODE, 'O'}, {L7B, 33, 33, 23, 23, Holds::OPEN, 0}, {L7B, 34, 34, 23, 23, Holds::SOLID, 0},
        {L7B, 4, 26, 135, 138, Holds::SOLID, 0}, {L7B, 53, 54, 41, 42, Holds::SOLID, 0},
        {L8A, 56, 56, 36, 36, Holds::OPEN, 0}, {L8A, 57, 57, 36, 36, Holds::SOLID, 0},
        // the tunnel is '-': the stage covers the '.' cells of its row with a wall
        {L8A, 72, 72, 129, 140, Holds::CODE, '-'}, {L8A, 70, 70, 133, 133, Holds::CODE, '1'},
        {L8A, 70, 70, 135, 135, Holds::CODE, '1'}, {L8A, 73, 74, 128, 141, Holds::CODE, '0'},
        {L8B, 47, 49, 138, 141, Holds::SOLID, 0}, {L8B, 60, 61, 58, 73, Holds::OPEN, 0},
        {L8B, 4, 7, 61, 62, Holds::SOLID, 0}, {L8B, 19, 21, 73, 74, Holds::SOLID, 0},
        {L8B, 33, 33, 71, 71, Holds::OPEN, 0}, {L8B, 34, 34, 70, 72, Holds::OPEN, 0},
        {L8B, 29, 30, 43, 44, Holds::OPEN, 0}, {L8B, 31, 32, 42, 45, Holds::OPEN, 0},
        {L8B, 20, 20, 57, 59, Holds::OPEN, 0}, {L8B, 21, 21, 56, 58, Holds::OPEN, 0},
        {L8B, 22, 22, 55, 58, Holds::OPEN, 0}, {L8B, 24, 24, 46, 47, Holds::OPEN, 0},
        {L9A, 26, 27, 28, 28, Holds::SOLID, 0}, {L9A, 37, 38, 61, 67, Holds::SOLID, 0},
        {L9A, 39, 39, 61, 67, Holds::OPEN, 0}, {L9A, 37, 38, 101, 101, Holds::SOLID, 0},
        {L9C, 4, 11, 44, 45, Holds::SOLID, 0}, {L9C, 12, 12, 44, 45, Holds::SOLID, 0},
        {L9C, 36, 39, 19, 23, Holds::SOLID, 0}, {L9C, 67, 67, 24, 28, Holds::SOLID, 0},
        {L9C, 66, 66, 24, 28, Holds::CODE, 'O'},
        {L10A, 17, 18, 81, 84, Holds::SOLID, 0}, {L10A, 36, 36, 88, 90, Holds::SOLID, 0},
        {L10A, 51, 51, 112, 113, Holds::CODE, '|'}, {L10A, 17, 17, 141, 141, Holds::CODE, '`'},
        {L10A, 18, 18, 141, 141, Holds::SOLID, 0}, {L10A, 17, 17, 142, 143, Holds::SOLID, 0},
        {L10A, 17, 17, 140, 140, Holds::OPEN, 0}, {L10A, 54, 54, 69, 69, Holds::OPEN, 0},
        {L10A, 65, 65, 17, 17, Holds::OPEN, 0}, {L10A, 65, 65, 90, 90, Holds::OPEN, 0},
        {L10B, 60, 60, 23, 23, Holds::CODE, 'B'}, {L10B, 61, 61, 23, 23, Holds::SOLID, 0},
        {L10B, 20, 20, 88, 92, Holds::OPEN, 0}, {L10B, 22, 22, 107, 107, Holds::OPEN, 0},
        {L10B, 23, 23, 107, 108, Holds::OPEN, 0}, {L10B, 26, 26, 47, 47, Holds::OPEN, 0},
        {L10B, 32, 32, 125, 128, Holds::OPEN, 0}, {L10B, 54, 54, 111, 114, Holds::OPEN, 0},
        {L10B, 56, 56, 110, 114, Holds::OPEN, 0}, {L10B, 59, 59, 112, 112, Holds::OPEN, 0},
        {L10B, 43, 43, 18, 21, Holds::OPEN, 0}, {L10B, 44, 44, 18, 22, Holds::OPEN, 0},
        {L10B, 45, 45, 18, 23, Holds::OPEN, 0}, {L10B, 46, 46, 18, 24, Holds::OPEN, 0},
        {L10B, 62, 64, 41, 42, Holds::OPEN, 0}, {L10B, 59, 59, 102, 102, Holds::OPEN, 0},
        {L10B, 60, 60, 98, 98, Holds::OPEN, 0},
        {L10B, 35, 35, 126, 126, Holds::CODE, '`'}, {L10B, 36, 36, 126, 126, Holds::SOLID, 0},
        {L10B, 35, 36, 127, 128, Holds::SOLID, 0}, {L10B, 35, 35, 125, 125, Holds::OPEN, 0},
        {L10B, 62, 62, 99, 99, Holds::CODE, '`'}, {L10B, 63, 63, 99, 99, Holds::SOLID, 0},
        {L10B, 62, 62, 97, 98, Holds::SOLID, 0}, {L10B, 62, 62, 100, 100, Holds::OPEN, 0},
        {L10C, 16, 16, 38, 39, Holds::SOLID, 0}, {L10C, 41, 42, 132, 134, Holds::SOLID, 0},
        {L10C, 18, 19, 86, 87, Holds::SOLID, 0}, {L10C, 61, 61, 33, 33, Holds::OPEN, 0},
        {L10C, 52, 52, 8, 8, Holds::OPEN, 0}, {L10C, 21, 21, 135, 135, Holds::CODE, '`'},
        {L10C, 22, 22, 135, 135, Holds::SOLID, 0}, {L10C, 21, 21, 136, 137, Holds::SOLID, 0},
    };
    return table;
}

TEST(LevelMaps, TheCellsTheScriptsUseHoldWhatTheScriptsExpect) {
    for (const Map& m : maps()) {
        SCOPED_TRACE(m.name());
        for (const FixedCells& f : fixed_cells()) {
            if (f.level != m.level) continue;
            for (int r = f.r0; r <= f.r1; ++r)
                for (int c0 = f.c0; c0 <= f.c1; ++c0) {
                    // Column 38 of stage 3 is looked up as 149 - 38 = 111 in INSANE, while in the
                    // maps that aren't mirrored it stays 38.
                    const int c = m.col(c0);
                    const char code = m.at(r, c);
                    switch (f.holds) {
                        // the start cell is open once the player has left it
                        case Holds::OPEN: EXPECT_TRUE(code == '.' || code == 'P') << r << "," << c; break;
                        case Holds::SOLID: EXPECT_TRUE(map_check::is_solid(m.rows, r, c)) << r << "," << c; break;
                        case Holds::CODE: EXPECT_EQ(code, f.code) << r << "," << c; break;
                    }
                }
        }
    }
}

// --- walking through the stages ---------------------------------------------

void fill(Map& m, int r0, int r1, int c0, int c1, char code) {
    // Bounds are inclusive and the columns are NORMAL ones, mirrored here cell by cell. Map::set()
    // doesn't mirror, so cells found with find() or at_code(), which are real columns already, go
    // to set() directly. In the mirrored stages 2 and 3 they must not come through here, or they
    // would be flipped a second time.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) m.set(r, m.col(c), code);
}

// Clears 'O' over the whole map, the border included, and not just around the blast. Steps that
// follow can count on there being no 'O' left unless a later script writes one.
void explode_o(Map& m) {
    for (auto& row : m.rows)
        for (char& c : row)
            if (c == 'O') c = '.';
}

// The 8B test switch: the dock and the walls of a right combination, then
// what every pull does.
void pull_test_switch(Map& m, bool combination) {
    // A right guess clears the dock and closes openings that the fixed-cell table holds open
    // before the pull. A wrong guess leaves all of these alone and goes straight to the common
    // part.
    if (combination) {
        fill(m, 47, 49, 138, 141, '.');
        fill(m, 29, 30, 43, 44, '?');
        fill(m, 31, 32, 42, 45, '?');
        // Column numbers are used as they stand, which works because Map::col() mirrors stages 2
        // and 3 and leaves 8B alone.
        for (auto [r, c] : {std::pair{20, 57}, {21, 56}, {22, 55}, {24, 46}}) m.set(r, c, '4');
        fill(m, 20, 20, 58, 59, '0');
        fill(m, 21, 21, 57, 58, '0');
        fill(m, 22, 22, 56, 58, '0');
        m.set(24, 47, '0');
    }
    // From here on the guess makes no difference: the four open cells at rows 33 and 34 are filled
    // on every pull.
    m.set(33, 71, '?');
    fill(m, 34, 34, 70, 72, '?');
    // Of the six cells in rows 19 to 21, columns 73 and 74, these three calls open four. The cells
    // 19,73 and 21,73 keep their wall.
    fill(m, 19, 19, 74, 74, '.');
    fill(m, 20, 20, 73, 74, '.');
    fill(m, 21, 21, 74, 74, '.');
}

// One leg of a stage. The target is worked out on the map as earlier legs left it, and `then` runs
// once the target has been reached, before the next leg is searched. `what` appears in failure
// messages, and followed_after() also compares it.
struct Step {
    const char* what;
    std::function<Cell(const Map&)> target;
    std::function<void(Map&)> then;  // what the scripts rewrite once it is reached
};

// An absent code gives row -1, which the walk tests before it indexes anything and reports as a
// target it cannot reach. With several matches the first in reading order wins.
Cell at_code(const Map& m, char code) {
    const auto cells = find(m, code);
    return cells.empty() ? Cell{-1, -1} : cells.front();
}
// The lookup waits until the leg is tried, so it sees the map with the earlier scripts applied and
// works for both difficulties from one route.
std::function<Cell(const Map&)> code_cell(char code) {
    return [code](const Map& m) { return at_code(m, code); };
}
// For targets whose code is not unique or that are plain open cells. The column is the NORMAL one:
// 20,38 in stage 3 becomes 20,111 in INSANE.
std::function<Cell(const Map&)> cell(int r, int c) {
    return [r, c](const Map& m) { return Cell{r, m.col(c)}; };
}
// The walk calls `then` without testing it, and an empty std::function would throw, so a leg that
// changes nothing needs this one.
const std::function<void(Map&)> nothing = [](Map&) {};

// Legs in the order the scripts impose, each starting where the one before ended. Stages without a
// case of their own, which are 4, 5A, 5B, 6A and 6B, consist of the walk to the exit. A rewrite
// belongs to the leg that sets it off: moved to an earlier one, it could open a way the player
// doesn't have yet.
std::vector<Step> route(int level) {
    switch (level) {
        case L1:
            // Both lookups happen before the cell is cleared, as arguments of the same call, so
            // they find the same '~'.
            return {{"the '~' cell", code_cell('~'), [](Map& m) { m.set(at_code(m, '~').row, at_code(m, '~').col, '.'); }},
                    {"the bars", code_cell('`'),
                     [](Map& m) {
                         // The position is copied first because the next line erases the code that
                         // a further at_code() would look for.
                         const Cell o = at_code(m, '`');
                         m.set(o.row, o.col, '.');
                         m.set(o.row, o.col + 1, '.');
                         m.set(o.row, o.col + 2, '.');
                     }},
                    {"the security door", code_cell('D'), nothing},
                    {"the robot", code_cell('r'), explode_o},
                    {"the exit", code_cell('Z'), nothing}};
        case L2:
            return {{"the lever", code_cell('l'),
                     [](Map& m) {
                         // Row 14 differs between the difficulties by more than the mirror. fill()
                         // turns columns 59 to 63 into 90 to 86, one column away from the 89 to 85
                         // needed here, so INSANE passes 60 to 64.
                         const bool insane = m.difficulty == 2;
                         fill(m, 11, 11, 61, 61, '?');
                         fill(m, 12, 12, 60, 61, '?');
                         fill(m, 13, 13, 60, 62, '?');
                         if (insane) fill(m, 14, 14, 60, 64, '?');  // 85-89 in INSANE columns
                         else fill(m, 14, 14, 59, 63, '?');
                         fill(m, 15, 16, 55, 64, '?');
                     }},
                    {"the exit", code_cell('Z'), nothing}};
        case L3:
            return {{"the switch", code_cell('{'),
                     [](Map& m) {
                         // The switch opens 19,38 and puts the trigger in the cell beneath it,
                         // which was solid until then. The next leg aims at that '<', and as a
                         // trigger it counts when the centre merely passes through.
                         fill(m, 19, 19, 38, 38, '.');
                         fill(m, 20, 20, 38, 38, '<');
                     }},
                    {"the new trigger", cell(20, 38), explode_o},
                    {"the exit", code_cell('Z'), nothing}};
        case L7A:
            return {{"the lever", code_cell('l'), [](Map& m) { fill(m, 15, 16, 32, 33, '.'); }},
                    {"the chopper door", code_cell('D'), [](Map& m) { fill(m, 20, 20, 57, 59, '0'); }},
                    {"the switch", code_cell('{'),
                     [](Map& m) {
                         // The opening moves down into a closed state: three solid cells of row 10
                         // are cleared while the five open cells of row 11 under them become '1'.
                         fill(m, 10, 10, 118, 120, '.');
                         fill(m, 11, 11, 117, 121, '1');
                     }},
                    {"the foot of the trigger strip", cell(69, 123), explode_o},
                    {"the exit", code_cell('Z'), nothing}};
        case L7B:
            // Runs up to row 0, through the top border as well, although the fixed-cell table
            // checks the wall from row 4 down.
            return {{"the lever", code_cell('l'), [](Map& m) { fill(m, 0, 26, 135, 138, '.'); }},
                    {"the chopper door", code_cell('D'), nothing},
                    {"the landing", cell(33, 23),
                     [](Map& m) {
                         // Rows 32 to 34 of column 24 are 'O' before play and go with the
                         // explosion; triggers then take their place, right beside the landing
                         // cell at column 23.
                         explode_o(m);
                         fill(m, 32, 34, 24, 24, '>');
                     }},
                    {"the metro switch", code_cell('{'), [](Map& m) { fill(m, 53, 54, 41, 42, '.'); }},
                    {"the capture zone", cell(54, 80), nothing},
                    {"the exit", code_cell('Z'), nothing}};
        case L8A:
            // Cell 56,36 is open with solid ground under it, so the player can stop there, which
            // this leg needs since the cell holds no code that acts in passing.
            return {{"the hand-over cell", cell(56, 36), explode_o}, {"the exit", code_cell('Z'), nothing}};
        case L8B:
            // The walk follows the right combination. Switch 1 floods two open rows, switch 2
            // clears the plug at rows 4 to 7, and the test switch is pulled last. Wrong guesses
            // and other orders are left to the combination test further down.
            return {{"switch 1", code_cell('l'), [](Map& m) { fill(m, 60, 61, 58, 73, 'W'); }},
                    {"switch 2", code_cell('{'), [](Map& m) { fill(m, 4, 7, 61, 62, '.'); }},
                    {"switch 3", code_cell('}'), [](Map& m) { pull_test_switch(m, true); }},
                    {"the G-SUB", code_cell('Z'), nothing}};
        case L8C: {
            // Goes through one tree and one pile as samples of the firewood, with a visit to the
            // camp after each. The exit doesn't exist until the second visit is over.
            std::vector<Step> s;
            s.push_back({"the first tree", code_cell('`'), nothing});
            s.push_back({"the camp", code_cell('D'), nothing});
            s.push_back({"a pile", code_cell('o'), nothing});
            s.push_back({"the camp again", code_cell('D'),
                         [](Map& m) {
                             // Writes three 'Z' cells in the row above the door, centred on it.
                             // The last leg aims at the middle one, which therefore counts in
                             // passing.
                             const Cell d = at_code(m, 'D');
                             fill(m, d.row - 1, d.row - 1, d.col - 1, d.col + 1, 'Z');
                         }});
            s.push_back({"the rest", [](const Map& m) { const Cell d = at_code(m, 'D'); return Cell{d.row - 1, d.col}; }, nothing});
            return s;
        }
        case L9A:
            return {{"the gate switch", code_cell('{'), [](Map& m) { fill(m, 26, 27, 28, 28, '.'); }},
                    {"the gangway lever", code_cell('l'),
                     [](Map& m) {
                         // The lever swaps rows: the two solid rows are cleared and the open row
                         // 39 beneath them becomes '!', over the same seven columns.
                         fill(m, 37, 38, 61, 67, '.');
                         fill(m, 39, 39, 61, 67, '!');
                     }},
                    {"the restricted door", code_cell('<'), nothing},
                    {"a custodian's body", [](const Map& m) { return npc_records(m)[25].first; }, nothing},
                    {"the door with the pass", code_cell('<'),
                     [](Map& m) {
                         // Copied before the first write, which removes the '<' itself. The
                         // opening has the shape of a corner: the trigger cell, the one to its
                         // right and the one above that.
                         const Cell t = at_code(m, '<');
                         m.set(t.row, t.col, '.');
                         m.set(t.row, t.col + 1, '.');
                         m.set(t.row - 1, t.col + 1, '.');
                     }},
                    {"the exit", code_cell('Z'), nothing}};
        case L9B:
            return {{"the bay trigger", code_cell('<'),
                     [](Map& m) {
                         // Shuts two cells to the left of the trigger, one on its row and one
                         // below, at the same moment as the explosion opens the 'O' cells.
                         const Cell t = at_code(m, '<');
                         m.set(t.row, t.col - 1, '?');
                         m.set(t.row + 1, t.col - 1, '?');
                         explode_o(m);
                     }},
                    {"the G-SUB", code_cell('Z'), nothing}};
        case L9C:
            return {{"the lever", code_cell('l'),
                     [](Map& m) {
                         // Clears the shaft up to row 0, the border rows included, while row 12
                         // gets new codes in place of its solid cells.
                         fill(m, 0, 11, 44, 45, '.');
                         m.set(12, 44, '4');
                         m.set(12, 45, '$');
                     }},
                    {"the switch", code_cell('{'),
                     [](Map& m) {
                         // Hollows out the solid block at rows 36 to 39: the middle two rows are
                         // cleared, the bottom row is rewritten with wall codes, and in the top
                         // row just column 19 changes.
                         m.set(36, 19, '2');
                         fill(m, 37, 38, 19, 23, '.');
                         fill(m, 39, 39, 19, 22, '1');
                         m.set(39, 23, '$');
                     }},
                    {"the bay switch", code_cell('}'),
                     [](Map& m) {
                         // Row 67 turns to water with '!' below it, and the explosion removes the
                         // 'O' cells of row 66 directly above, so the water is open from the top.
                         fill(m, 67, 67, 24, 28, 'W');
                         fill(m, 68, 68, 24, 28, '!');
                         explode_o(m);
                     }},
                    {"the G-SUB", code_cell('Z'), nothing}};
        case L10A:
            return {{"level 1 access", code_cell('{'), [](Map& m) { fill(m, 17, 18, 81, 84, '.'); }},
                    {"level 2 access", code_cell('}'),
                     [](Map& m) {
                         // Column 88 changes its code and the two cells to its right are cleared,
                         // out of three that were solid.
                         m.set(36, 88, '@');
                         fill(m, 36, 36, 89, 90, '.');
                     }},
                    {"dump mode", code_cell('l'),
                     [](Map& m) {
                         m.set(51, 112, '2');
                         m.set(51, 113, '@');
                         explode_o(m);
                     }},
                    {"the hatch", cell(17, 141), [](Map& m) { fill(m, 17, 17, 141, 143, '.'); }},
                    {"the exit", code_cell('Z'), nothing}};
        case L10B:
            // This map has a '`' at both devices, and at_code() would return the upper one each
            // time, so the two legs name their cells by number.
            return {{"the first device", cell(35, 126),
                     [](Map& m) {
                         fill(m, 35, 35, 126, 128, '.');
                         fill(m, 36, 36, 127, 128, '.');
                     }},
                    {"the second device", cell(62, 99),
                     [](Map& m) {
                         // Clears three cells of row 62 and the two outer ones of row 61, with
                         // 61,98 left as it is.
                         fill(m, 62, 62, 97, 99, '.');
                         fill(m, 61, 61, 97, 97, '.');
                         fill(m, 61, 61, 99, 99, '.');
                     }},
                    {"the power source door", code_cell('D'),
                     [](Map& m) {
                         // Five cells that were open are filled with 'O' and stay so during the
                         // leg to the generator, whose explode_o() clears them again. 64,41 is
                         // left open.
                         fill(m, 62, 63, 41, 42, 'O');
                         m.set(64, 42, 'O');
                         // Fills a stepped shape from column 18, four cells wide in row 43 and one
                         // wider in each row below, up to seven in row 46. The fixed-cell table
                         // holds the same cells open before play.
                         for (auto [r, c0, c1] : {std::tuple{43, 18, 21}, {44, 18, 22}, {45, 18, 23}, {46, 18, 24}})
                             fill(m, r, r, c0, c1, '2');
                         m.set(59, 102, '0');
                         m.set(60, 98, '0');
                     }},
                    {"the generator", cell(64, 28), explode_o},
                    {"the escape craft", code_cell('Z'), nothing}};
        case L10C:
            return {{"the bridge switch", code_cell('{'),
                     [](Map& m) {
                         // Of the two solid cells, 39 is cleared and 38 gets another code.
                         m.set(16, 39, '.');
                         m.set(16, 38, '$');
                     }},
                    {"the lower lab switch", code_cell('}'),
                     [](Map& m) {
                         m.set(41, 132, '$');
                         m.set(42, 132, '^');
                         fill(m, 41, 42, 133, 134, '.');
                     }},
                    {"Skippy's cell", code_cell('D'), nothing},
                    {"Skippy", code_cell('d'), explode_o},
                    {"the King", code_cell('k'), nothing},
                    {"self-destruct", code_cell('l'),
                     [](Map& m) {
                         // The left column of the solid block gets new codes and the right one is
                         // cleared over both rows.
                         m.set(19, 86, '^');
                         m.set(18, 86, '$');
                         fill(m, 18, 19, 87, 87, '.');
                     }},
                    {"the hatch", cell(21, 135), [](Map& m) { fill(m, 21, 21, 135, 137, '.'); }},
                    {"the exit", code_cell('Z'), nothing}};
        default:
            return {{"the exit", code_cell('Z'), nothing}};
    }
}

// The failures the running test has reported so far.
int failures() {
    // Meaningful inside a running test, as there is no current test info otherwise. It counts
    // fatal and non-fatal failures alike, so comparing the number before and after a map tells
    // whether that map failed.
    const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int n = 0;
    for (int i = 0; i < r->total_part_count(); ++i) n += r->GetTestPartResult(i).failed();
    return n;
}

// A picture of the map, one 4 x 4 block per cell, the cells reached by the
// last search lighter: look at these when a route fails.
void write_picture(const Map& m, const Map& now, const std::vector<std::vector<bool>>& reached, const std::string& stem) {
    // `m` is the map before play and colours the picture; `now` is the map as rewritten and goes
    // into the text file. A cell the scripts opened therefore still has its wall colour in the
    // picture, even when it was reached.
    const char* dir_env = std::getenv("QX_MAP_PICTURES");
    const std::string dir = dir_env ? dir_env : "level_map_pictures";
    std::system(("mkdir -p '" + dir + "'").c_str());
    constexpr int S = 4;
    const std::string ppm = dir + "/" + stem + ".ppm";
    std::ofstream out(ppm, std::ios::binary);
    // A binary PPM header: 600 by 300 pixels with 255 as the highest value. The pixel bytes start
    // right after its newline.
    out << "P6 " << 150 * S << " " << 75 * S << " 255\n";
    for (int r = 0; r < 75 * S; ++r)
        for (int c = 0; c < 150 * S; ++c) {
            const char code = m.at(r / S, c / S);
            int rgb[3] = {20, 20, 30};
            if (map_check::is_solid(m.rows, r / S, c / S)) {
                // each wall code its own shade, so that a map's use of its codes shows
                const char* walls = "0123456789)!@#$%^&*(";
                const char* w = std::strchr(walls, code);
                // The place in the list above picks the shade, and a solid code missing from it
                // takes that of place 1. The '3' has k = 3 and gets 90 + 111 % 110 = 91, 60 + 159
                // % 70 = 79 and 30 + 87 % 50 = 67.
                const int k = w && code != '\0' ? static_cast<int>(w - walls) : 1;
                rgb[0] = 90 + (k * 37) % 110, rgb[1] = 60 + (k * 53) % 70, rgb[2] = 30 + (k * 29) % 50;
            }
            // From here each match overwrites the colour set before it, so the order decides: an
            // 'O' loses its wall shade to this one, and 'P', also an npc code, ends up green
            // because its line comes after the npc line.
            if (code == 'O' || code == '?') rgb[0] = 230, rgb[1] = 60, rgb[2] = 200;
            if (code == 'W' || code == 'w') rgb[0] = 40, rgb[1] = 80, rgb[2] = 230;
            if (std::strchr("Ff-_", code)) rgb[0] = 60, rgb[1] = 110, rgb[2] = 60;
            if (code == '=') rgb[0] = 160, rgb[1] = 160, rgb[2] = 60;
            if (std::strchr("UIgYyXGLpo", code)) rgb[0] = 255, rgb[1] = 220, rgb[2] = 0;
            if (is_npc(code)) rgb[0] = 240, rgb[1] = 40, rgb[2] = 40;
            if (code == 'P') rgb[0] = 40, rgb[1] = 255, rgb[2] = 40;
            if (code == 'Z') rgb[0] = 0, rgb[1] = 255, rgb[2] = 255;
            if (std::strchr("lj{}<>D~`b[]Tvhs", code)) rgb[0] = 255, rgb[1] = 255, rgb[2] = 255;
            // Limited to plain '.' cells, so that a reached switch or exit keeps the colour that
            // marks it.
            if (!reached.empty() && reached[static_cast<size_t>(r / S)][static_cast<size_t>(c / S)] && code == '.')
                rgb[0] = 70, rgb[1] = 70, rgb[2] = 110;
            for (int v : rgb) out.put(static_cast<char>(v));
        }
    // Closed by hand so that the bytes are on disk before the converter at the end reads the file.
    out.close();
    // the map as the scripts left it at the last search, as text, reached open
    // cells shown as ',', for reading cell numbers off
    std::ofstream text(dir + "/" + stem + ".txt");
    for (int r = 0; r < 75; ++r) {
        std::string row = now.rows[static_cast<size_t>(r)];
        for (int c = 0; c < 150; ++c)
            if (!reached.empty() && reached[static_cast<size_t>(r)][static_cast<size_t>(c)] && row[static_cast<size_t>(c)] == '.')
                row[static_cast<size_t>(c)] = ',';
        // The row number is padded to two digits and followed by a space, so column c stands at
        // character c + 3, counted from 0, in every line.
        text << (r < 10 ? "0" : "") << r << " " << row << "\n";
    }
    // The PPM is deleted only after a successful conversion. Without the `convert` program it
    // stays behind as the picture.
    std::system(("convert '" + ppm + "' '" + dir + "/" + stem + ".png' 2>/dev/null && rm -f '" + ppm + "'").c_str());
}

// Cadets (stages 1 to 6) and the freed King (10C) run after the player and
// walk off any ledge on the way: the first open cell beside a cell they can
// reach from `from` whose drop onto dry ground is deeper than five rows.
std::string follower_hazard(const Map& m, Cell from) {
    // Searches with the follower's own moves, so a ledge that the player alone can get to raises
    // no alarm. An empty string means that no such drop was found.
    const auto rest = map_check::reachable(m.rows, from, map_check::follower_moves());
    for (int r = 0; r < 75; ++r)
        for (int c = 0; c < 150; ++c) {
            // no one stands in a springboard's cell: it throws them up at once
            if (!rest[static_cast<size_t>(r)][static_cast<size_t>(c)] || m.at(r, c) == 'W' || m.at(r, c) == 'j')
                continue;
            for (int d : {-1, 1}) {
                // A wall beside the cell means there is no ledge on this side.
                if (map_check::is_solid(m.rows, r, c + d)) continue;
                // water breaks a fall, and a springboard throws the faller back up
                int land = r;
                // Goes down the neighbouring column to the cell the faller would stand in. From
                // row 40 with ground at row 46 it stops at 45, a drop of 5 that passes; with
                // ground at row 47 the drop is 6 and gets reported. The solid bottom border ends
                // the loop.
                while (!map_check::is_solid(m.rows, land + 1, c + d) && m.at(land, c + d) != 'W' &&
                       m.at(land, c + d) != 'j')
                    ++land;
                if (m.at(land, c + d) != 'W' && m.at(land, c + d) != 'j' && land - r > 5)
                    return "a drop of " + std::to_string(land - r) + " rows from " + std::to_string(r) + "," +
                           std::to_string(c) + " to " + std::to_string(land) + "," + std::to_string(c + d);
            }
        }
    return "";
}

// once this step is done
bool followed_after(const Map& m, const Step& step) {
    // Goes by the step's text, since a Step has no other mark to tell it by.
    return m.level == L10C && std::strcmp(step.what, "the King") == 0;
}

TEST(LevelMaps, EachStageCanBePlayedFromTheStartToTheExitInTheScriptsOrder) {
    for (const Map& original : maps()) {
        SCOPED_TRACE(original.name());
        // Taken for each map, so that a failure on an earlier one doesn't get the later ones
        // drawn.
        const int failures_before = failures();
        Map m = original;
        Moves moves;
        moves.start_falls_freely = m.level == L8B;
        Cell from = at_code(m, 'P');
        // The start becomes an ordinary open cell, for the searches as well as for the record list
        // and the text picture.
        m.set(from.row, from.col, '.');
        std::vector<std::vector<bool>> reached;
        // Followers are there from the first leg up to stage 6B. In 10C this starts out false and
        // turns true once the King has been reached.
        bool followed = m.level <= L6B;
        for (const Step& step : route(m.level)) {
            if (followed) {
                // Checked before the leg's own search, on the map and from the cell the leg starts
                // with, because the scripts of the step before may just have opened a new ledge.
                EXPECT_EQ(follower_hazard(m, from), "") << "followers on the way to " << step.what;
            }
            if (followed && m.level == L10C) {
                // the King keeps up with the player all the way out
                const Cell t = step.target(m);
                // The row test comes first and stops the expression before a missing target's -1
                // could be used as an index. Passing through the target is enough for the King,
                // even where the player has to stop.
                EXPECT_TRUE(t.row >= 0 && map_check::explore(m.rows, from, map_check::follower_moves())
                                              .pass[static_cast<size_t>(t.row)][static_cast<size_t>(t.col)])
                    << "the King cannot follow to " << step.what;
            }
            const Cell target = step.target(m);
            const map_check::Reach reach = map_check::explore(m.rows, from, moves);
            // Kept outside the loop, so that after a failure the picture shows what the last
            // search could reach.
            reached = reach.rest;
            // The parachute belongs to the first search of 8B. Left on, it would forgive deadly
            // falls on the later legs.
            moves.start_falls_freely = false;
            // the exit, triggers and event doors act on any frame the centre is
            // in them; switches, bodies and obstacles need the player to stop
            const bool in_passing = target.row >= 0 && std::strchr("Z<>D", m.at(target.row, target.col)) != nullptr;
            const map_check::CellSet& can = in_passing ? reach.pass : reach.rest;
            if (target.row < 0 || !can[static_cast<size_t>(target.row)][static_cast<size_t>(target.col)]) {
                ADD_FAILURE() << "cannot reach " << step.what << " at " << target.row << "," << target.col;
                // Later legs would start from a cell the player can't get to. Leaving before
                // `then` also keeps `m` as the failed search saw it, which is the map the text
                // picture prints.
                break;
            }
            // Rewrites come after the reach check and before the next search, so a step can't open
            // its own way.
            step.then(m);
            from = target;
            // Once set it stays set, so the King is checked on each leg after the one that frees
            // him.
            followed = followed || followed_after(m, step);
        }
        // Only a map whose route failed is drawn, to look at.
        if (failures() > failures_before)
            write_picture(original, m, reached,
                          std::string("qx_l") + LEVEL_NAMES[m.level] + (m.difficulty == 1 ? "_normal" : "_insane"));
    }
}

// The combination switches of 8B toggle, so a wrong guess can be put right,
// as long as no pull of the test switch walls the player off from the other
// two: whatever the flood and the plug did, and whether the guess was right.
TEST(LevelMaps, TheCombinationSwitchesStayInReachAfterAnyTestPull) {
    for (const Map& original : maps()) {
        if (original.level != L8B) continue;
        SCOPED_TRACE(original.name());
        // Three independent bits: 1 for the flood, 2 for the plug cleared, 4 for a right guess.
        // State 5, for example, is flooded, with the plug in place and the combination right.
        for (int state = 0; state < 8; ++state) {
            Map m = original;
            m.set(at_code(m, 'P').row, at_code(m, 'P').col, '.');
            if (state & 1) fill(m, 60, 61, 58, 73, 'W');
            if (state & 2) fill(m, 4, 7, 61, 62, '.');
            pull_test_switch(m, (state & 4) != 0);
            // The search starts at the test switch, where the player stands after a pull, and uses
            // the default moves, without a parachute.
            const auto reached = map_check::reachable(m.rows, at_code(m, '}'), Moves{});
            for (char code : {'l', '{'}) {
                const Cell c = at_code(m, code);
                EXPECT_TRUE(reached[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)]) << code << " after state " << state;
            }
        }
    }
}

// --- the movement model on small maps -----------------------------------------

Grid blank() {
    // Open in rows 4 to 59 and columns 5 to 144, solid elsewhere. The floor's top is row 60, so a
    // hero on the ground is in row 59, which is where most cases start.
    Grid g(75, std::string(150, '.'));
    for (int r = 0; r < 75; ++r)
        for (int c = 0; c < 150; ++c)
            if (r < 4 || r > 72 || c < 5 || c > 144 || r >= 60) g[static_cast<size_t>(r)][static_cast<size_t>(c)] = '1';
    return g;
}

// Ends are included and later calls overwrite earlier ones, so the order of calls shapes the map:
// a pit is first dug with '.' and its bottom then filled in again.
void block(Grid& g, int r0, int r1, int c0, int c1, char code = '1') {
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) g[static_cast<size_t>(r)][static_cast<size_t>(c)] = code;
}

bool can_reach(const Grid& g, Cell from, Cell to, Moves moves = {}) {
    // Looks at resting cells, so a target merely flown through counts as out of reach. Each call
    // searches afresh and can be repeated after the grid has changed.
    return map_check::reachable(g, from, moves)[static_cast<size_t>(to.row)][static_cast<size_t>(to.col)];
}

TEST(LevelMapSearch, StepsOfThreeRowsAreClimbedAndFourAreNot) {
    for (auto [height, climbable] : {std::pair{1, true}, {2, true}, {3, true}, {4, false}}) {
        Grid g = blank();
        // A height of 3 fills rows 57 to 59, and the target is the cell on top, in row 56.
        block(g, 60 - height, 59, 30, 40);
        EXPECT_EQ(can_reach(g, {59, 20}, {59 - height, 35}), climbable) << height;
    }
}

TEST(LevelMapSearch, GapsOfFourCellsAreJumpedAndFiveAreNot) {
    for (auto [gap, crossable] : {std::pair{4, true}, {5, false}}) {
        Grid g = blank();
        // A gap of 4 clears columns 30 to 33. The bottom is filled again from row 68, so someone
        // who falls in stands in row 67, eight rows down: a fall that is survived, which is why
        // the pit has to be too deep to leave.
        block(g, 60, 72, 30, 29 + gap, '.');
        block(g, 68, 72, 30, 29 + gap);  // a pit too deep to climb out of
        EXPECT_EQ(can_reach(g, {59, 20}, {59, 40}), crossable) << gap;
    }
}

// A ceiling over the take-off cuts the arc short: with H free rows above the
// hero a gap of at most H + 1 cells (of four with three rows or more) is
// crossed, and a two-row step needs two free rows.
TEST(LevelMapSearch, LowCeilingsShortenJumps) {
    struct Case {
        int free_rows;
        int gap;
        bool crossable;
    };
    for (const Case k : {Case{3, 4, true}, {2, 3, true}, {2, 4, false}, {1, 2, true}, {1, 3, false}, {0, 1, false}}) {
        Grid g = blank();
        // With 3 free rows the rock ends at row 55 and leaves 56 to 58 open over the hero in row
        // 59; with 0 it ends at row 58, right above him.
        block(g, 4, 58 - k.free_rows, 5, 144);  // the ceiling
        block(g, 60, 72, 30, 29 + k.gap, '.');
        block(g, 68, 72, 30, 29 + k.gap);
        EXPECT_EQ(can_reach(g, {59, 20}, {59, 40}), k.crossable) << k.free_rows << " free rows, gap " << k.gap;
    }
    for (auto [free_rows, climbable] : {std::pair{2, true}, {1, false}}) {
        Grid g = blank();
        // The top of the step is stood on in row 57. Two free rows put the rock's lower edge at
        // row 56 and leave that cell open; one free row brings it down to 57, and the cell is
        // filled.
        block(g, 4, 58 - free_rows, 5, 144);
        block(g, 58, 59, 30, 40);
        EXPECT_EQ(can_reach(g, {59, 20}, {57, 35}), climbable) << free_rows;
    }
}

// Walking off a ledge, ten rows are survived; after a jump the fall starts at
// the top of a 90 px arc, so a landing seven rows below the take-off is the
// deepest that is survived.
TEST(LevelMapSearch, FallsAfterAJumpCountFromTheTopOfTheArc) {
    for (auto [drop, survived] : {std::pair{10, true}, {11, false}}) {
        Grid g = blank();
        // Clears the right side down to row 72 before the ground goes in at its new height. With a
        // drop of 10 the ground begins at row 40 and is stood on in row 39. Going off the ledge's
        // left end is no way round, as the floor there lies thirty rows below.
        block(g, 4, 72, 31, 144, '.');
        block(g, 30, 30, 10, 30);               // the ledge, stood on in row 29
        block(g, 30 + drop, 72, 31, 144);       // the ground below it
        EXPECT_EQ(can_reach(g, {29, 20}, {29 + drop, 40}), survived) << "walked off " << drop;
    }
    for (auto [drop, survived] : {std::pair{7, true}, {8, false}}) {
        Grid g = blank();
        // The floor has to go, or it would offer a second landing. What remains under the gap is
        // row 72, a fall of 42 rows from the ledge, so the far platform can be reached by the jump
        // alone.
        block(g, 30, 72, 5, 144, '.');
        block(g, 30, 30, 10, 30);               // the take-off ledge
        block(g, 72, 72, 5, 144);               // a deadly pit between
        block(g, 30 + drop, 30 + drop, 33, 40);  // the landing, across a two-cell gap
        EXPECT_EQ(can_reach(g, {29, 20}, {29 + drop, 36}), survived) << "jumped down " << drop;
    }
}

// Cadets and the King should be led only where they come to no harm: no
// drops of six rows, no leaps over gaps, but the same two-row steps.
TEST(LevelMapSearch, FollowersAreSparedLongDropsAndGaps) {
    const Moves follower = map_check::follower_moves();
    Grid drop = blank();
    // Stood on in row 53, with the floor's standing row at 59: six rows, inside the player's limit
    // of ten and one past the follower's five.
    block(drop, 54, 59, 5, 30);  // a shelf six rows over the floor
    EXPECT_TRUE(can_reach(drop, {53, 20}, {59, 40}));
    EXPECT_FALSE(can_reach(drop, {53, 20}, {59, 40}, follower));
    Grid gap = blank();
    // Two cells wide, with the bottom eight rows below the floor, so the follower can neither leap
    // it nor survive going through it.
    block(gap, 60, 72, 30, 31, '.');
    block(gap, 68, 72, 30, 31);
    EXPECT_TRUE(can_reach(gap, {59, 20}, {59, 40}));
    EXPECT_FALSE(can_reach(gap, {59, 20}, {59, 40}, follower));
    Grid step = blank();
    block(step, 58, 59, 30, 40);
    EXPECT_TRUE(can_reach(step, {59, 20}, {57, 35}, follower));
}

TEST(LevelMapSearch, LongFallsKillButWaterAndParachutesSoftenThem) {
    Grid g = blank();
    // Stood on in row 47, twelve rows above the floor's row 59 and so two past the default limit.
    block(g, 48, 48, 10, 30);  // a ledge twelve rows over the floor
    EXPECT_FALSE(can_reach(g, {47, 20}, {59, 40}));
    Moves chute;
    chute.start_falls_freely = true;
    // Starts in mid-air, 49 rows above the floor, so what makes the landing possible is the
    // parachute setting.
    EXPECT_TRUE(can_reach(g, {10, 40}, {59, 40}, chute));
    block(g, 56, 59, 31, 60, 'W');
    EXPECT_TRUE(can_reach(g, {47, 20}, {56, 40})) << "a fall into deep water is harmless";
}

TEST(LevelMapSearch, TunnelsUnderWaterAreSwumOnlyWhileTheAirLasts) {
    for (auto [length, swimmable] : {std::pair{30, true}, {90, false}}) {
        Grid g = blank();
        // The water is ten rows deep and the rock below fills all but the two lowest, leaving a
        // shaft two columns wide at each end. With length 30 the swim is 31 columns across and 9
        // rows down, 40 cells if taken in straight lines, inside the limit of 60. With length 90
        // the 91 columns alone exceed it.
        block(g, 50, 59, 20, 21 + length, 'W');
        block(g, 4, 57, 22, 19 + length);  // rock over the tunnel: no air on the way
        EXPECT_EQ(can_reach(g, {50, 20}, {59, 21 + length}), swimmable) << length;
    }
}

// A swimmer bobs out onto a bank level with the water; a bank a row higher
// takes a full jump, which the game gives only to a swimmer that has stood on
// the bottom since it went in: in deep water the air runs out first.
TEST(LevelMapSearch, HighBanksAreClimbedOnlyFromWaterShallowEnoughToTouchBottom) {
    struct Case {
        int top_row;  // the water's top row; its bottom is the floor at row 60
        int bank;     // rows the bank's top stands above the water's top row
        bool climbed;
    };
    for (const Case k : {Case{56, 0, true}, {56, 1, true}, {20, 0, true}, {20, 1, false}}) {
        Grid g = blank();
        block(g, 4, 59, 5, 29);  // a wall on the left up to the top
        block(g, k.top_row, 59, 30, 40, 'W');
        // The bank runs from its top row down to the floor. With the water's top at 56 and a bank
        // of 1 it starts at row 55 and is stood on in row 54, while the water is four rows deep.
        // With the top at 20 the water is forty deep.
        block(g, k.top_row - k.bank, 59, 41, 144);
        const int stand = k.top_row - k.bank - 1;
        EXPECT_EQ(can_reach(g, {k.top_row, 35}, {stand, 50}), k.climbed) << k.top_row << " " << k.bank;
    }
}

// An exit in mid-air or in the water is never stood in, but the centre
// passes through it in a jump or while swimming; a cell behind a wall is
// passed by neither.
TEST(LevelMapSearch, CellsPassedOnTheWayAreToldApartFromRestingCells) {
    Grid g = blank();
    g[57][25] = 'Z';                 // two rows over the floor: only a jump gets there
    g[56][10] = 'Z';                 // three rows up, under a ledge: a jump on the spot
    block(g, 55, 55, 5, 12);
    block(g, 50, 59, 60, 70, 'W');   // a pool, an exit in the middle of it
    // Replaces one water cell, so the resting set leaves it out although the water around it can
    // be swum in.
    g[55][65] = 'Z';
    block(g, 4, 59, 100, 100);       // a wall with a closed room behind it
    g[59][110] = 'Z';
    const map_check::Reach reach = map_check::explore(g, {59, 20}, Moves{});
    for (auto [row, col, passed] : {std::tuple{57, 25, true}, {56, 10, true}, {55, 65, true}, {59, 110, false}}) {
        // None of the four may be a resting cell, the closed room included. What tells them apart
        // is the pass set, where the room alone is missing.
        EXPECT_FALSE(reach.rest[static_cast<size_t>(row)][static_cast<size_t>(col)]) << row << "," << col;
        EXPECT_EQ(reach.pass[static_cast<size_t>(row)][static_cast<size_t>(col)], passed) << row << "," << col;
    }
}

TEST(LevelMapSearch, SpringboardsLiftAboutSixRowsAndDuctsAreCrawled) {
    Grid g = blank();
    block(g, 54, 54, 30, 40);  // a shelf six rows up
    EXPECT_FALSE(can_reach(g, {59, 20}, {53, 35}));
    // Placed in the column just left of the shelf, so the rise goes up past its edge. The search
    // before, without the board, shows that an ordinary jump doesn't reach the six rows.
    g[59][29] = 'j';
    EXPECT_TRUE(can_reach(g, {59, 20}, {53, 35}));
    Grid duct = blank();
    // Rock fills columns 50 to 60 down to row 58, and row 59 becomes eleven '=' cells, so the duct
    // is the one way to the far side.
    block(duct, 4, 58, 50, 60);
    block(duct, 59, 59, 50, 60, '=');
    EXPECT_TRUE(can_reach(duct, {59, 20}, {59, 70}));
}

}  // namespace
