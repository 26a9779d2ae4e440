#pragma once
// A cell-level model of how the hero gets about a story map, for checking that
// the maps can be played through: walking, jumps of up to two rows, running
// jumps over gaps of up to four cells, falls (fatal past a limit), swimming with
// a breath limit, crawl ducts and springboards.

#include <string>
#include <utility>
#include <vector>

namespace map_check {

using Grid = std::vector<std::string>;

struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell& o) const { return row == o.row && col == o.col; }
};

struct Moves {
    int max_fall_rows = 10;     // a longer fall kills
    int max_water_cells = 60;   // cells swum in one dive before the air runs out
    bool start_falls_freely = false;  // the stage starts under an open parachute
};

bool is_solid(const Grid& g, int row, int col);

// Every cell in which the player's centre can come to rest (or swim) when it
// starts in `from`.
std::vector<std::vector<bool>> reachable(const Grid& g, Cell from, const Moves& moves);

}  // namespace map_check
