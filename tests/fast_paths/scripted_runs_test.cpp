// The real story frame, run twice from the same start on the headless
// platform with the same input frame by frame: once with the fast paths and
// once with their plain forms. Every frame shown (the back buffer and the
// screen) and the world after the run must be the same, byte for byte.
//
// Each run has a process of its own, started before Allegro, so that both
// begin from the same state of everything; no sound is installed, so that no
// timing reaches the world.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/draw/backgrounds.h"
#include "game/flow/restart_prompt.h"
#include "game/flow/startup.h"
#include "game/flow/story_loop.h"
#include "game/flow/two_player_frame.h"
#include "game/world/game_state.h"
#include "game/world/gravity_water.h"
#include "game/world/level_setup.h"
#include "game/draw/translucency.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "plain_forms.h"
#include "support/program_run.h"
#include "support/quiet_stage_start.h"

namespace {

uint64_t fnv(const void* data, size_t n, uint64_t h = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

uint64_t bitmap_hash(BITMAP* b, int w, int h) {
    uint64_t x = 14695981039346656037ull;
    for (int y = 0; y < h; ++y) x = fnv(b->line[y], static_cast<size_t>(w), x);
    return x;
}

// What the world holds that a frame changes.
uint64_t world_hash() {
    uint64_t h = fnv(npc, sizeof npc);
    h = fnv(tile_map, sizeof tile_map, h);
    const int words[] = {score, cycles, fx_cycles, strobe, zoom_state, zoom_rect[0], zoom_rect[1], zoom_rect[2],
                         zoom_rect[3], k_cell_frame, e_cell_frame, cloud_scroll[0], cloud_scroll[1], cloud_y,
                         stage_state, camera_focus, scanner_view, view_origins[0], view_origins[1],
                         view_origins[2], view_origins[3], wave_phase, stage_event};
    h = fnv(words, sizeof words, h);
    return fnv(message_line, sizeof message_line, h);
}

constexpr int STORY = -1;

struct Scenario {
    const char* name;
    int stage_number, path;
    bool full_table;  // every record in use
    int frames;
    int layout = STORY;  // else a two-player session in this screen layout
    bool gamma = false;  // the gamma-corrected palette's translucency
};

// Inputs by frame: walk and shoot, jump, zoom in and out again, steer the
// scanner's view (switched on and off by the run itself: its palette fades
// take seconds).
struct Press {
    int from, to;
    const char* input;
};
constexpr Press SCRIPT[] = {{8, 70, "RIGHT"},      {20, 24, "X"},           {30, 60, "A"},     {50, 54, "X"},
                            {72, 92, "KEY_EQUALS"}, {96, 98, "KEY_MINUS"}, {104, 120, "LEFT"}};
constexpr int SCANNER_FROM = 100;
constexpr int SCANNER_TO = 122;

bool start_allegro() {
    setenv("QX_HEADLESS", "1", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (allegro_init() != 0 || install_timer() != 0 || install_keyboard() != 0 ||
        install_joystick(JOY_TYPE_AUTODETECT) != 0)
        return false;
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 320, 240, 632, 512) != 0) return false;
    const std::string dir = data_dir() + "/";
    if (chdir(dir.c_str()) != 0) return false;
    pal_data = load_datafile_with_password(PALETTE_DATAFILE, datafile_passwords::PALETTE);
    gfx_data = load_datafile_with_password(GRAPHICS_DATAFILE, datafile_passwords::COMMON);
    if (!pal_data || !gfx_data || !pal_palette(PAL_NORMAL) || !pal_palette(PAL_GAMMA)) return false;
    std::memcpy(game_palette, pal_palette(PAL_NORMAL), sizeof game_palette);
    make_trans_table(trans_map_normal, pal_palette(PAL_NORMAL));
    make_trans_table(trans_map_gamma, pal_palette(PAL_GAMMA));
    set_palette(game_palette);
    back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    zoom_buffer = create_bitmap(3 * SCREEN_W, 3 * SCREEN_H);
    clear_bitmap(back_buffer);
    clear_bitmap(zoom_buffer);
    clear_bitmap(screen);
    for (BITMAP** b : {&backdrop_buffer, &split_scratch}) *b = create_bitmap(320, 200);
    for (BITMAP** b : {&split_frame, &split_view_p1, &split_view_p2}) *b = create_bitmap(320, 240);
    for (BITMAP* b : {backdrop_buffer, split_scratch, split_frame, split_view_p1, split_view_p2}) clear_bitmap(b);
    game_speed_restriction = 0;
    return true;
}

// Player 2 a second hero a few cells right of player 1, in a co-operative
// session of the scenario's layout with both status bars.
void make_two_player_session(int layout) {
    add_second_hero(layout);
    map_view = 1;
}

// Fire, crumbling and explosions round the player's start.
void add_effect_cells() {
    const int col = npc[0].x / TILE_SIZE, row = npc[0].y / TILE_SIZE;
    const unsigned char cells[] = {'e', 'K', 'K', 'E', 'e'};
    for (int k = 0; k < 5; ++k) tile_put(col + 2 + 3 * k, row - 2 + k % 2, cells[k]);
}

// The stage as its start leaves it, the table full if asked, and then the
// frames; answers each frame's back buffer and screen and the world at the end.
std::vector<uint64_t> run(const Scenario& s) {
    std::vector<uint64_t> out;
    if (!start_stage_quietly(s.stage_number, s.path)) return out;
    npc[0].has_scanner = 1;
    add_effect_cells();
    gamma_on = s.gamma;
    if (s.layout != STORY) make_two_player_session(s.layout);
    if (s.full_table)
        for (int k = 0; k < NPC_COUNT; ++k)
            spawn_npc(k % 3 == 0 ? NPC_SOLDIER : k % 3 == 1 ? NPC_CIVILIAN : NPC_BULLET, ACTIVE_MAP, 30,
                      npc[0].x - 150 + (k * 37) % 300, npc[0].y - 90 + (k * 13) % 120, k % 2 ? 4 : -4, 0, 20, 20, 0,
                      0, 0);
    for (int f = 0; f < s.frames && stage_state == STAGE_RUNNING; ++f) {
        for (const Press& p : SCRIPT) {
            if (f == p.from) headless_set_input(p.input, true);
            if (f == p.to) headless_set_input(p.input, false);
        }
        if (f == s.frames / 2) stage_event = 1;  // the walls that burst on the event
        if (f == SCANNER_FROM || f == SCANNER_TO) scanner_view = f == SCANNER_FROM;
        if (s.layout == STORY)
            run_story_frame();
        else
            run_two_player_frame();
        out.push_back(bitmap_hash(back_buffer, BACK_BUFFER_W, BACK_BUFFER_H));
        out.push_back(bitmap_hash(screen, SCREEN_W, SCREEN_H));
    }
    for (const Press& p : SCRIPT) headless_set_input(p.input, false);
    gamma_on = 0;
    game_mode = GAME_MODE_STORY;
    map_view = 0;
    out.push_back(world_hash());
    return out;
}

const Scenario SCENARIOS[] = {{"stage 1", 1, PLOT_PATH_A, false, 130},   {"stage 1, 200 records", 1, PLOT_PATH_A, true, 60},
                              {"stage 4 rain", 4, PLOT_PATH_A, false, 130}, {"stage 4, 200 records", 4, PLOT_PATH_A, true, 60},
                              {"stage 8B storm", 8, PLOT_PATH_B, false, 130}, {"stage 7B", 7, PLOT_PATH_B, false, 70},
                              {"stage 6B tint", 6, PLOT_PATH_B, false, 70},
                              {"stage 8A darkened", 8, PLOT_PATH_A, false, 70},
                              {"stage 9B mist", 9, PLOT_PATH_B, false, 130},
                              {"stage 9C waves and the waterfall", 9, PLOT_PATH_C, false, 70},
                              {"stage 10B water", 10, PLOT_PATH_B, false, 70},
                              {"stage 10C mist, gamma", 10, PLOT_PATH_C, false, 130, STORY, true},
                              {"two players, standard", 1, PLOT_PATH_A, false, 60, 0},
                              {"two players, upside-down", 1, PLOT_PATH_A, false, 60, 1},
                              {"two players, twister", 1, PLOT_PATH_A, false, 60, 2},
                              {"two players, table-top", 1, PLOT_PATH_A, false, 60, 3}};

// A process of its own for one form, its results coming through a pipe.
struct Child {
    pid_t pid = -1;
    int results = -1;
};

Child start_child(bool plain) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        plain_forms = plain;
        const bool ok = start_allegro();
        for (const Scenario& s : SCENARIOS) {
            const std::vector<uint64_t> r = ok ? run(s) : std::vector<uint64_t>{};
            const uint64_t n = r.size();
            if (write(fds[1], &n, sizeof n) != sizeof n) _exit(2);
            if (n && write(fds[1], r.data(), n * sizeof r[0]) != static_cast<ssize_t>(n * sizeof r[0])) _exit(2);
        }
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

bool read_all(int fd, void* into, size_t n) {
    auto* p = static_cast<char*>(into);
    while (n > 0) {
        const ssize_t got = read(fd, p, n);
        if (got <= 0) return false;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

// Per scenario, what the run answered (empty where it could not run).
std::vector<std::vector<uint64_t>> results_of(const Child& c) {
    std::vector<std::vector<uint64_t>> all;
    for (size_t k = 0; k < std::size(SCENARIOS) && c.results >= 0; ++k) {
        uint64_t n = 0;
        if (!read_all(c.results, &n, sizeof n)) break;
        std::vector<uint64_t> r(n);
        if (!read_all(c.results, r.data(), n * sizeof r[0])) break;
        all.push_back(r);
    }
    if (c.results >= 0) close(c.results);
    int status = 0;
    if (c.pid > 0) waitpid(c.pid, &status, 0);
    return all;
}

TEST(ScriptedRuns, TheFastPathsShowTheSameFramesAndLeaveTheSameWorld) {
    const Child fast_run = start_child(false);
    const Child plain_run = start_child(true);
    const auto fast = results_of(fast_run);
    const auto plain = results_of(plain_run);
    ASSERT_EQ(fast.size(), std::size(SCENARIOS));
    ASSERT_EQ(plain.size(), std::size(SCENARIOS));
    for (size_t k = 0; k < std::size(SCENARIOS); ++k) {
        const auto& a = fast[k];
        const auto& b = plain[k];
        ASSERT_GT(a.size(), 1u) << SCENARIOS[k].name << " did not run";
        ASSERT_EQ(a.size(), b.size()) << SCENARIOS[k].name;
        for (size_t i = 0; i + 1 < a.size(); ++i)
            ASSERT_EQ(a[i], b[i]) << SCENARIOS[k].name << ": frame " << i / 2 << (i % 2 ? " on the screen" : "");
        EXPECT_EQ(a.back(), b.back()) << SCENARIOS[k].name << ": the world after the run";
    }
}

}  // namespace
