#pragma once
// A cell-level model of how the hero (or a follower) gets about a story map,
// for checking that the maps can be played through: walking, jumps whose
// height and reach shrink under low ceilings, running jumps over gaps of up
// to four cells, falls (fatal past a limit, measured from the top of the arc),
// swimming with a breath limit, crawl ducts and springboards.
//
// The numbers come from the game's movement rules: a jump starts at vy -20
// with gravity 2 a frame added before each move (an arc of 90 px, 19 frames
// over flat ground), running is 9 px a frame, a springboard gives vy -30
// (210 px), and a landing faster than vy 36 kills, which is a fall of more
// than 342 px from rest: ten rows walked off a ledge, seven below the start
// after a full jump.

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
    int max_fall_rows = 10;     // rows fallen from rest (or from the top of an arc) that are survived
    int max_water_cells = 60;   // cells swum in one dive before the air runs out
    bool start_falls_freely = false;  // the stage starts under an open parachute
    // A cadet or the King: a lower jump (vy -16, 72 px), no running jumps over
    // gaps, and the falls it should be spared (12 damage past five rows).
    bool follower = false;
};

inline Moves follower_moves() {
    Moves m;
    m.max_fall_rows = 5;
    m.follower = true;
    return m;
}

bool is_solid(const Grid& g, int row, int col);

using CellSet = std::vector<std::vector<bool>>;

struct Reach {
    CellSet rest;  // where the centre can come to rest (or swim)
    // where it can be on any frame on the way (falling, leaping, surfacing),
    // the resting cells included: enough for the codes that act on any frame
    // the centre is in them, such as the exit
    CellSet pass;
};

Reach explore(const Grid& g, Cell from, const Moves& moves);

// The resting cells alone.
CellSet reachable(const Grid& g, Cell from, const Moves& moves);

}  // namespace map_check
