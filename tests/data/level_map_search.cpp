#include "level_map_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>

namespace map_check {

namespace {

constexpr int ROWS = 75;
constexpr int COLS = 150;
constexpr int SPRING_ROWS = 7;       // a springboard's 210 px lift the centre into the seventh row up
constexpr int KICK_ROWS = 2;         // out of the water onto a bank

// Cells from the take-off column to the landing column of a jump that rises
// `rise` rows, by the free rows above the take-off (capped at 3): a low
// ceiling cuts the arc short. The hero's 19-frame flat jump at 9 px a frame
// crosses 171 px; five cells over (a gap of four) leaves a margin for a
// take-off that is not at the very edge. With two free rows the arc stops
// at 76 px (15 frames), with one at 44 px (10), with none at 12 px (4 frames:
// no jump at all).
// Three rows up the arc only just clears the step's edge: onto the next cell.
constexpr int HERO_REACH[4][4] = {
    {1, 3, 4, 5},  // same height
    {0, 1, 3, 4},  // one row up
    {0, 0, 2, 3},  // two rows up: the 64 px step needs two free rows above
    {0, 0, 0, 1},  // three rows up: the 96 px step needs three
};
// Cadets and the King jump only toward a player who is higher, at vy -16
// (72 px) and 6 to 7 px a frame, and do not leap gaps.
constexpr int FOLLOWER_REACH[4][4] = {
    {1, 1, 1, 1},
    {0, 1, 2, 2},
    {0, 0, 2, 2},
    {0, 0, 0, 0},
};

bool in_border(int row, int col) { return col < 5 || col > 144 || row < 4 || row > 72; }

char at(const Grid& g, int row, int col) {
    if (row < 0 || row >= ROWS || col < 0 || col >= COLS) return '1';
    return g[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

bool is_water(const Grid& g, int row, int col) { return at(g, row, col) == 'W' || at(g, row, col) == 'J'; }
bool is_slope(char c) { return c == '/' || c == '|'; }

struct Search {
    const Grid& g;
    const Moves& moves;
    // In the water a state is also whether the swimmer has touched the
    // bottom since it went in (only then does it jump out at full height).
    struct State {
        Cell cell;
        int swum;
        bool touched;
    };
    // the fewest cells swum since the last breath with which a cell was
    // reached, without and with the bottom touched
    std::array<std::vector<std::vector<int>>, 2> best;
    std::vector<std::vector<bool>> passed;
    std::deque<State> queue;

    Search(const Grid& grid, const Moves& m)
        : g(grid), moves(m), best{std::vector<std::vector<int>>(ROWS, std::vector<int>(COLS, -1)),
                                  std::vector<std::vector<int>>(ROWS, std::vector<int>(COLS, -1))},
          passed(ROWS, std::vector<bool>(COLS, false)) {}

    int& best_at(bool touched, int row, int col) {
        return best[touched ? 1 : 0][static_cast<size_t>(row)][static_cast<size_t>(col)];
    }

    void run(Cell from) {
        settle(from.row, from.col, from.row, 0, false, moves.start_falls_freely);
        while (!queue.empty()) {
            const State s = queue.front();
            queue.pop_front();
            if (best_at(s.touched, s.cell.row, s.cell.col) < s.swum) continue;
            expand(s);
        }
    }

    bool reached(int row, int col) const {
        return best[0][static_cast<size_t>(row)][static_cast<size_t>(col)] >= 0 ||
               best[1][static_cast<size_t>(row)][static_cast<size_t>(col)] >= 0;
    }

    bool open(int row, int col) const { return !is_solid(g, row, col); }
    // A duct snaps whoever is in it to its floor line and stops the fall.
    bool stands(int row, int col) const {
        const char c = at(g, row, col);
        return open(row, col) && (is_solid(g, row + 1, col) || is_slope(c) || c == '=');
    }
    // Free rows straight above a cell, up to three.
    int headroom(int row, int col) const {
        int h = 0;
        while (h < 3 && open(row - h - 1, col)) ++h;
        return h;
    }

    void reach(int row, int col, int swum, bool touched) {
        if (is_water(g, row, col)) {
            if (swum > moves.max_water_cells) return;
            touched = touched || is_solid(g, row + 1, col);
        } else {
            swum = 0;
            touched = false;
        }
        passed[static_cast<size_t>(row)][static_cast<size_t>(col)] = true;
        int& b = best_at(touched, row, col);
        if (b >= 0 && b <= swum) return;
        // having touched the bottom is never worse
        const int other = best_at(true, row, col);
        if (!touched && other >= 0 && other <= swum) return;
        b = swum;
        queue.push_back({Cell{row, col}, swum, touched});
    }

    // From a cell in the air whose fall started at row `top` (the top of the
    // arc, for a jump).
    void settle(int row, int col, int top, int swum, bool touched, bool free_fall) {
        const int first = row;
        while (true) {
            if (!open(row, col)) return;
            const char c = at(g, row, col);
            if (c == 'j' || is_water(g, row, col) || stands(row, col)) break;
            ++row;
        }
        // the centre passes the cells above a fatal landing too
        for (int r = first; r <= row; ++r) passed[static_cast<size_t>(r)][static_cast<size_t>(col)] = true;
        if (!is_water(g, row, col) && at(g, row, col) != 'j' && !free_fall && row - top > moves.max_fall_rows) return;
        reach(row, col, is_water(g, row, col) ? swum + 1 : 0, touched);
    }

    // A jump from a floor: straight up by `rise` rows, then across to each
    // cell in reach at that height, then down.
    void leap(int row, int col, int rise, int room) {
        const auto& table = moves.follower ? FOLLOWER_REACH : HERO_REACH;
        const int across = table[rise][room];
        if (across == 0) return;
        for (int h = 1; h <= rise; ++h)
            if (!open(row - h, col)) return;
        // the fall is counted from the top of the arc: 90 px (72 for a
        // follower) or where the ceiling stopped it
        const int top = row - std::min(room, moves.follower ? 2 : 3);
        const int r = row - rise;
        for (int d : {-1, 1})
            for (int k = 1; k <= across; ++k) {
                const int c = col + d * k;
                if (!open(r, c)) break;
                settle(r, c, top, 0, false, false);
            }
    }

    void spring(int row, int col) {
        const int drift = moves.follower ? 2 : 3;
        int rise = 0;
        while (rise < SPRING_ROWS && open(row - rise - 1, col)) ++rise;
        const int top = row - rise;
        for (int h = 1; h <= rise; ++h) {
            settle(row - h, col, top, 0, false, false);
            for (int d : {-1, 1})
                for (int k = 1; k <= drift; ++k) {
                    if (!open(row - h, col + d * k)) break;
                    settle(row - h, col + d * k, top, 0, false, false);
                }
        }
    }

    void swim(const State& s) {
        const int row = s.cell.row;
        const int col = s.cell.col;
        for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int r = row + dr;
            const int c = col + dc;
            if (!open(r, c)) continue;
            if (is_water(g, r, c)) reach(r, c, s.swum + 1, s.touched);
            else settle(r, c, r, s.swum, s.touched, false);
        }
        if (is_water(g, row - 1, col)) return;
        // At the surface: bobbing carries the centre just over the water line,
        // onto a bank level with it. The jump button lifts a swimmer out only
        // when it has stood on the bottom since it went in (a fall into the
        // water leaves it airborne): then a full jump, onto a bank a row higher.
        const int kick = s.touched ? KICK_ROWS : 1;
        for (int h = 1; h <= kick; ++h) {
            if (!open(row - h, col)) break;
            for (int d : {-1, 1})
                for (int k = 1; k <= 2; ++k) {
                    if (!open(row - h, col + d * k)) break;
                    settle(row - h, col + d * k, row - h, s.swum, false, false);
                }
        }
    }

    void expand(const State& s) {
        const int row = s.cell.row;
        const int col = s.cell.col;
        const char c = at(g, row, col);
        if (c == 'j') {
            spring(row, col);
            return;
        }
        if (is_water(g, row, col)) {
            swim(s);
            return;
        }
        for (int d : {-1, 1})
            if (open(row, col + d)) settle(row, col + d, row, 0, false, false);
        // a duct forces a crouch, and nobody jumps crouching
        if (c == '=') return;
        const int room = headroom(row, col);
        // a jump on the spot takes the centre up as far as the ceiling lets it
        for (int h = 1; h <= (moves.follower ? std::min(room, 2) : room); ++h)
            passed[static_cast<size_t>(row - h)][static_cast<size_t>(col)] = true;
        for (int rise = 0; rise <= 3; ++rise) leap(row, col, rise, room);
    }
};

}  // namespace

bool is_solid(const Grid& g, int row, int col) {
    if (in_border(row, col)) return true;
    const char c = at(g, row, col);
    return c != '\0' && std::strchr("!#$%&()*0123456789?@O^", c) != nullptr;
}

Reach explore(const Grid& g, Cell from, const Moves& moves) {
    Search s(g, moves);
    s.run(from);
    Reach out{CellSet(ROWS, std::vector<bool>(COLS, false)), s.passed};
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) out.rest[static_cast<size_t>(r)][static_cast<size_t>(c)] = s.reached(r, c);
    return out;
}

CellSet reachable(const Grid& g, Cell from, const Moves& moves) { return explore(g, from, moves).rest; }

}  // namespace map_check
