#include "level_map_search.h"

#include <cstring>
#include <deque>

namespace map_check {

namespace {

constexpr int ROWS = 75;
constexpr int COLS = 150;
constexpr int JUMP_ROWS = 2;
constexpr int LEAP_CELLS = 5;        // cells moved in a running jump at the start's height
constexpr int SPRING_ROWS = 6;
constexpr int SPRING_DRIFT = 3;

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
    // the fewest cells swum since the last breath with which a cell was reached
    std::vector<std::vector<int>> best;
    std::deque<std::pair<Cell, int>> queue;

    Search(const Grid& grid, const Moves& m)
        : g(grid), moves(m), best(ROWS, std::vector<int>(COLS, -1)) {}

    bool open(int row, int col) const { return !is_solid(g, row, col); }
    bool stands(int row, int col) const {
        return open(row, col) && (is_solid(g, row + 1, col) || is_slope(at(g, row, col)));
    }

    void reach(int row, int col, int swum) {
        if (is_water(g, row, col)) {
            if (swum > moves.max_water_cells) return;
        } else {
            swum = 0;
        }
        int& b = best[static_cast<size_t>(row)][static_cast<size_t>(col)];
        if (b >= 0 && b <= swum) return;
        b = swum;
        queue.push_back({Cell{row, col}, swum});
    }

    // From a cell in the air whose fall started at row `top`.
    void settle(int row, int col, int top, int swum, bool free_fall) {
        while (true) {
            if (!open(row, col)) return;
            const char c = at(g, row, col);
            if (c == 'j' || is_water(g, row, col) || stands(row, col)) break;
            ++row;
        }
        if (!is_water(g, row, col) && at(g, row, col) != 'j' && !free_fall && row - top > moves.max_fall_rows) return;
        reach(row, col, is_water(g, row, col) ? swum + 1 : 0);
    }

    // Up by rise rows from (row, col) straight, then across by up to `across`
    // cells at each height on the way, then down.
    void leap(int row, int col, int rise, int across_at_top, int across_on_the_way, int swum) {
        for (int h = 0; h <= rise; ++h) {
            const int r = row - h;
            if (h > 0 && !open(r, col)) break;
            const int across = h == rise ? across_at_top : across_on_the_way;
            for (int d : {-1, 1})
                for (int k = 1; k <= across; ++k) {
                    const int c = col + d * k;
                    if (!open(r, c)) break;
                    settle(r, c, r, swum, false);
                }
        }
    }

    void expand(Cell cell, int swum) {
        const int row = cell.row;
        const int col = cell.col;
        if (at(g, row, col) == 'j') {
            for (int h = 1; h <= SPRING_ROWS; ++h) {
                if (!open(row - h, col)) break;
                settle(row - h, col, row - h, 0, false);
                for (int d : {-1, 1})
                    for (int k = 1; k <= SPRING_DRIFT; ++k) {
                        if (!open(row - h, col + d * k)) break;
                        settle(row - h, col + d * k, row - h, 0, false);
                    }
            }
            return;
        }
        if (is_water(g, row, col)) {
            for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const int r = row + dr;
                const int c = col + dc;
                if (!open(r, c)) continue;
                if (is_water(g, r, c)) reach(r, c, swum + 1);
                else settle(r, c, r, swum, false);
            }
            if (!is_water(g, row - 1, col)) {
                // at the surface: a kick of up to two rows onto a bank
                for (int h = 1; h <= JUMP_ROWS; ++h) {
                    if (!open(row - h, col)) break;
                    for (int d : {-1, 1})
                        for (int k = 1; k <= 2; ++k) {
                            if (!open(row - h, col + d * k)) break;
                            settle(row - h, col + d * k, row - h, swum, false);
                        }
                }
            }
            return;
        }
        for (int d : {-1, 1})
            if (open(row, col + d)) settle(row, col + d, row, 0, false);
        // a running jump at the same height, or up one or two rows
        leap(row, col, 0, LEAP_CELLS, 0, 0);
        for (int rise = 1; rise <= JUMP_ROWS; ++rise) leap(row, col, rise, LEAP_CELLS - rise, 0, 0);
    }
};

}  // namespace

bool is_solid(const Grid& g, int row, int col) {
    if (in_border(row, col)) return true;
    const char c = at(g, row, col);
    return c != '\0' && std::strchr("!#$%&()*0123456789?@O^", c) != nullptr;
}

std::vector<std::vector<bool>> reachable(const Grid& g, Cell from, const Moves& moves) {
    Search s(g, moves);
    s.settle(from.row, from.col, from.row, 0, moves.start_falls_freely);
    while (!s.queue.empty()) {
        auto [cell, swum] = s.queue.front();
        s.queue.pop_front();
        if (s.best[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] < swum) continue;
        s.expand(cell, swum);
    }
    std::vector<std::vector<bool>> out(ROWS, std::vector<bool>(COLS, false));
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) out[static_cast<size_t>(r)][static_cast<size_t>(c)] = s.best[static_cast<size_t>(r)][static_cast<size_t>(c)] >= 0;
    return out;
}

}  // namespace map_check
