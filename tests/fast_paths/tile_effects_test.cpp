// The tile effects, which pass over the rows without an effect cell, against
// the plain visit of every cell, on random maps over many frames.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "plain_forms.h"

namespace {

// A snapshot of the state the two visits are compared on, the map and both cell frame counters.
// The map is plain bytes without padding, so memcmp compares it exactly.
struct Effects {
    unsigned char map[MAP_ROWS][MAP_COLS];
    int k, e;
    bool operator==(const Effects& o) const {
        return k == o.k && e == o.e && std::memcmp(map, o.map, sizeof map) == 0;
    }
};

Effects now() {
    Effects s;
    std::memcpy(s.map, tile_map, sizeof tile_map);
    s.k = k_cell_frame;
    s.e = e_cell_frame;
    return s;
}

void restore(const Effects& s) {
    std::memcpy(tile_map, s.map, sizeof tile_map);
    k_cell_frame = s.k;
    e_cell_frame = s.e;
}

TEST(TileEffects, PassingOverQuietRowsChangesNothing) {
    std::mt19937 rng(17);
    const unsigned char codes[] = {'.', '.', '.', '.', '1', 'K', 'E', 'e', 'O', ':', '>', '#'};
    struct Case {
        int stage_number, path, event;
        int effect_one_in;  // cells that are not empty or wall, one in this many
    };
    const Case cases[] = {{1, PLOT_PATH_A, 0, 40}, {3, PLOT_PATH_A, 1, 200}, {7, PLOT_PATH_B, 1, 400},
                          {7, PLOT_PATH_B, 0, 3}, {5, PLOT_PATH_B, 0, 5000}};
    for (const Case& c : cases) {
        stage = c.stage_number;
        plot_path = c.path;
        stage_event = c.event;
        std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof codes) - 1);
        std::uniform_int_distribution<int> rare(0, c.effect_one_in - 1);
        // With effect_one_in at 40, about one cell in 40 draws from codes, and four of its twelve
        // entries are '.' again. The rest are '.' two times in three and '1' otherwise, so a rate
        // of 5000 leaves long runs of rows to pass over.
        for (auto& row : tile_map)
            for (unsigned char& cell : row) cell = rare(rng) == 0 ? codes[pick(rng)] : (rng() % 3 ? '.' : '1');
        k_cell_frame = 0;
        e_cell_frame = 4;
        for (int frame = 0; frame < 60; ++frame) {
            // Frame 28 gives 196 and frame 29 wraps from 203 to 1, so later rounds meet other
            // values than the first.
            fx_cycles = (frame * 7) % 202;  // spread frames among them
            strobe = frame % 11;
            const Effects before = now();
            update_tile_effects();
            const Effects fast = now();
            // Both visits must start from the same state. The plain result then stays in place as
            // the start of the next frame.
            restore(before);
            plain_tile_effects();
            ASSERT_TRUE(fast == now()) << "stage " << c.stage_number << " frame " << frame;
        }
    }
}

}  // namespace
