// The map checks' movement model against the real frame: each small map is
// played with the real controls, gravity, water and world passes, trying a
// walk or a run toward the goal with a jump tapped on each frame of the way
// (or none), and the model must give the same verdict as the play.

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/level_map_search.h"
#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/player_controls.h"
#include "game/world/world_data.h"
#include "game/world/world_update.h"
#include "world_fixture.h"

namespace {

using map_check::Cell;
using map_check::Grid;

// Where the pictures are drawn: their top left cell.
constexpr int PICTURE_ROW = 30;
constexpr int PICTURE_COL = 20;
constexpr int LAST_JUMP_FRAME = 60;
constexpr int FRAMES = 160;
// The frames of the way on which a jump must work for the play to count.
constexpr int MARGIN_FRAMES = 4;
// The default bindings' jump and run keys.
constexpr int JUMP_BINDING = 5;
constexpr int RUN_BINDING = 7;

struct Picture {
    Grid grid;
    Cell start;
    Cell goal;
};

// A picture's 'S' is where the hero starts, standing, and 'T' the cell its
// centre should come to rest in; both are open cells.
Picture make_picture(const std::vector<std::string>& rows) {
    Picture p{Grid(MAP_ROWS, std::string(MAP_COLS, '.')), {}, {}};
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c)
            if (r < FIRST_INNER_ROW || r > LAST_INNER_ROW || c < FIRST_INNER_COL || c > LAST_INNER_COL)
                p.grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = '1';
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            char code = rows[r][c];
            const Cell at{PICTURE_ROW + static_cast<int>(r), PICTURE_COL + static_cast<int>(c)};
            if (code == 'S') p.start = at;
            if (code == 'T') p.goal = at;
            if (code == 'S' || code == 'T') code = '.';
            p.grid[static_cast<size_t>(at.row)][static_cast<size_t>(at.col)] = code;
        }
    return p;
}

class MapSearchCalibration : public SmallWorld {
protected:
    // One try: the direction (and the run button, when `run`) held all the
    // way, the jump tapped on one frame (never when negative).
    bool play_reaches(const Picture& p, int direction_key, bool run, int jump_frame) {
        SetUp();
        for (int r = 0; r < MAP_ROWS; ++r)
            for (int c = 0; c < MAP_COLS; ++c)
                tile_map[r][c] = static_cast<unsigned char>(p.grid[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        spawn_player_at_cell(p.start.col, p.start.row);
        const NPC& hero = npc[0];
        for (int f = 0; f < FRAMES; ++f) {
            key[direction_key] = 1;
            key[key_bindings[RUN_BINDING]] = run ? 1 : 0;
            key[key_bindings[JUMP_BINDING]] = f == jump_frame ? 1 : 0;
            update_player_controls(0);
            apply_player_gravity();
            update_npcs_in_water();
            update_world();
            if (hero.health <= 0 || hero.dying != 0 || hero.dead != 0) return false;
            const int col = (hero.x + hero.width / 2) / TILE_SIZE;
            const int row = (hero.y + hero.height / 2) / TILE_SIZE;
            if (col == p.goal.col && row == p.goal.row && hero.airborne == 0) return true;
        }
        return false;
    }

    // Whether a player can do it: walking or running, on enough of the
    // frames the jump may be pressed on (a jump that works on one frame
    // alone is not one a player can count on).
    bool play_ever_reaches(const Picture& p) {
        const int direction = p.goal.col >= p.start.col ? KEY_RIGHT : KEY_LEFT;
        for (bool run : {false, true}) {
            int frames = 0;
            for (int jump = -1; jump <= LAST_JUMP_FRAME; ++jump) {
                frames += play_reaches(p, direction, run, jump) ? 1 : 0;
                release_all_input();
            }
            if (frames >= MARGIN_FRAMES) return true;
        }
        return false;
    }
};

TEST_F(MapSearchCalibration, TheModelAgreesWithPlayOnStepsGapsCeilingsFallsAndSpringboards) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool reached;
    };
    const Case cases[] = {
        {"a one-row step",
         {"..............",
          "..........T...",
          "S.......111111",
          "11111111111111"},
         true},
        {"a two-row step",
         {"..............",
          "..........T...",
          "........111111",
          "S.......111111",
          "11111111111111"},
         true},
        {"a three-row step",
         {"..............",
          "..........T...",
          "........111111",
          "........111111",
          "S.......111111",
          "11111111111111"},
         true},
        {"a four-row step",
         {"..............",
          "..........T...",
          "........111111",
          "........111111",
          "........111111",
          "S.......111111",
          "11111111111111"},
         false},
        {"a two-row step under a ceiling two rows up",
         {"11111111......",
          "..........T...",
          "........111111",
          "S.......111111",
          "11111111111111"},
         true},
        {"a two-row step under a ceiling one row up",
         {"11111111..T...",
          "........111111",
          "S.......111111",
          "11111111111111"},
         false},
        {"a gap of three",
         {"S...........T...",
          "1111111...111111",
          "1111111...111111",
          "1111111...111111"},
         true},
        {"a gap of four",
         {"S...........T...",
          "1111111....11111",
          "1111111....11111",
          "1111111....11111"},
         true},
        {"a gap of five",
         {"S............T...",
          "1111111.....11111",
          "1111111.....11111",
          "1111111.....11111"},
         false},
        {"a gap of four under a ceiling two rows up",
         {"1111111111111111",
          "................",
          "................",
          "S...........T...",
          "1111111....11111",
          "1111111....11111",
          "1111111....11111"},
         false},
        {"a gap of three under a ceiling two rows up",
         {"1111111111111111",
          "................",
          "................",
          "S...........T...",
          "1111111...111111",
          "1111111...111111",
          "1111111...111111"},
         true},
        {"walk off ten rows",
         {"S.........",
          "11111.....",
          ".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....",
          "........T.",
          "1111111111"},
         true},
        {"walk off eleven rows",
         {"S.........",
          "11111.....",
          ".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....", ".....",
          "........T.",
          "1111111111"},
         false},
        {"a springboard onto a shelf six rows up",
         {"..............",
          "..........T...",
          "........111111",
          "..............",
          "..............",
          "..............",
          "..............",
          "S.....j.......",
          "11111111111111"},
         true},
        {"a springboard onto a shelf seven rows up",
         {"..............",
          "..........T...",
          "........111111",
          "..............",
          "..............",
          "..............",
          "..............",
          "..............",
          "S.....j.......",
          "11111111111111"},
         true},
        {"a springboard short of a shelf eight rows up",
         {"..............",
          "..........T...",
          "........111111",
          "..............",
          "..............",
          "..............",
          "..............",
          "..............",
          "..............",
          "S.....j.......",
          "11111111111111"},
         false},
    };
    for (const Case& c : cases) {
        const Picture p = make_picture(c.rows);
        const bool model = map_check::reachable(p.grid, p.start, map_check::Moves{})[static_cast<size_t>(p.goal.row)]
                                                                                 [static_cast<size_t>(p.goal.col)];
        EXPECT_EQ(play_ever_reaches(p), c.reached) << c.name << ": played";
        EXPECT_EQ(model, c.reached) << c.name << ": the model";
    }
}

}  // namespace
