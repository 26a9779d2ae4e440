// The story frame as the game runs it: the story loop's own frame (counters,
// system controls, input, every pass, drawing, zoom, status bar and the copy
// to a 320 x 240 display), on the stages' own level datafiles and maps and
// the game's graphics, without sound. One row per view (close, normal,
// scanner), per stage style (stage 1, the rain of stage 4, the storm of
// stage 8 on plot path B), with the stage's own records and with all 200 in
// use; the zoom step and the present on their own; start-up's translucency
// tables; a whole stage start with its first frame, once; and the floor: a plain 320 x 200 memory blit, measured in the same
// run.
//
// Run without arguments it times every row (wall time, median of several
// runs) and then runs itself under callgrind for the instructions of each
// row; both are printed per frame and as multiples of the floor. With
// --row N it runs row N alone, for a profiler.

#include <allegro.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/restart_prompt.h"
#include "game/flow/stage_start.h"
#include "game/flow/startup.h"
#include "game/flow/story_loop.h"
#include "game/flow/two_player_frame.h"
#include "game/flow/zoom_present.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/draw/translucency.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/world_data.h"
#include "support/quiet_stage_start.h"
#include "support/temp_folder.h"

namespace {

constexpr int DISPLAY_W = 320;  // the handheld's screen
constexpr int DISPLAY_H = 240;
constexpr int WARM_UP_FRAMES = 20;  // long enough for any zoom to settle
constexpr int MEASURED_FRAMES = 16;
constexpr int TIMED_RUNS = 7;

// The display: a memory bitmap as the screen, as the handheld's linear
// video memory is, behind a driver that only knows its size.
GFX_DRIVER display_driver;
BITMAP* display = nullptr;
BITMAP* floor_target = nullptr;

void no_palette(const RGB*, int, int, int) {}

bool start_up() {
    setenv("QX_HEADLESS", "1", 1);
    if (allegro_init() != 0 || chdir(QX_BENCH_DATA_DIR) != 0) return false;
    set_color_depth(8);
    pal_data = load_datafile_with_password(PALETTE_DATAFILE, datafile_passwords::PALETTE);
    gfx_data = load_datafile_with_password(GRAPHICS_DATAFILE, datafile_passwords::COMMON);
    if (!pal_data || !gfx_data || !pal_palette(PAL_NORMAL) || !pal_palette(PAL_GAMMA)) return false;
    display = create_bitmap(DISPLAY_W, DISPLAY_H);
    display_driver.w = DISPLAY_W;
    display_driver.h = DISPLAY_H;
    display_driver.set_palette = no_palette;
    display_driver.linear = TRUE;
    gfx_driver = &display_driver;
    screen = display;
    back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    zoom_buffer = create_bitmap(3 * DISPLAY_W, 3 * DISPLAY_H);
    for (BITMAP** b : {&backdrop_buffer, &split_scratch}) *b = create_bitmap(320, 200);
    for (BITMAP** b : {&split_frame, &split_view_p1, &split_view_p2}) *b = create_bitmap(320, 240);
    for (BITMAP* b : {backdrop_buffer, split_scratch, split_frame, split_view_p1, split_view_p2}) clear_bitmap(b);
    floor_target = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    clear_bitmap(back_buffer);
    clear_bitmap(zoom_buffer);
    std::memcpy(game_palette, pal_palette(PAL_NORMAL), sizeof(PALETTE));
    make_trans_table(trans_map_normal, pal_palette(PAL_NORMAL));
    game_speed_restriction = 0;  // the pause costs no work
    return true;
}

void shut_down() {
    screen = nullptr;
    gfx_driver = nullptr;
    destroy_bitmap(display);
    display = nullptr;
}

enum class View { Close, Normal, Scanner };
enum class Records { Own, Full };

struct Style {
    const char* name;
    int stage_number, path;
};
constexpr Style STYLES[] = {{"stage 1", 1, PLOT_PATH_A}, {"stage 4 rain", 4, PLOT_PATH_A}, {"stage 8B storm", 8, PLOT_PATH_B}};

// Walkers and bullets round the player, in the view, going both ways.
void fill_table() {
    const NPC& p = npc[0];
    for (int k = 0; k < NPC_COUNT; ++k) {
        if (npc[k].active != 0) continue;
        const int type = k % 3 == 0 ? NPC_SOLDIER : k % 3 == 1 ? NPC_CIVILIAN : NPC_BULLET;
        spawn_npc(type, ACTIVE_MAP, 30, p.x - 150 + (k * 37) % 300, p.y - 90 + (k * 13) % 120, k % 2 ? 4 : -4,
                  k % 5 == 0 ? 3 : 0, 20, 20, 0, 0, 0);
    }
}

int active_records() {
    int n = 0;
    for (const NPC& r : npc) n += r.active != 0;
    return n;
}

// The stage as its start leaves it, without the title card and sounds;
// answers the records in use, or -1 when the stage cannot be loaded.
int start_stage(const Style& s, View view, Records records) {
    if (!start_stage_quietly(s.stage_number, s.path)) return -1;
    // Stage 1 holds the close view while the player is still the cadet; the
    // other views are those after the change to the hero.
    if (stage == 1 && view != View::Close) npc[0].type = NPC_HERO;
    if (records == Records::Full) fill_table();
    key[KEY_EQUALS] = view == View::Close;
    if (view == View::Scanner) {
        npc[0].has_scanner = 1;
        scanner_view = 1;
    }
    const int in_use = active_records();
    for (int f = 0; f < WARM_UP_FRAMES; ++f) run_story_frame();
    return in_use;
}

const char* const LAYOUT_NAMES[] = {"standard", "upside-down", "twister", "table-top"};

// Two players on stage 1's map in a co-operative session: player 2 a second
// hero a few cells right of player 1, both in the normal view.
int start_two_players(int layout) {
    const int in_use = start_stage(STYLES[0], View::Normal, Records::Own);
    if (in_use < 0) return -1;
    add_second_hero(layout);
    zoom_state = ZOOM_NORMAL;
    for (int k = 0; k < 4; ++k) zoom_rect[k] = ZOOM_INSET_LIMITS[k];
    for (int f = 0; f < WARM_UP_FRAMES; ++f) run_two_player_frame();
    return active_records();
}

// The zoom step and the present alone, from a settled zoom state.
void settle_zoom(View view) {
    for (int& r : zoom_rect) r = 0;
    zoom_state = ZOOM_CLOSE;
    if (view == View::Normal)
        for (int k = 0; k < 4; ++k) zoom_rect[k] = ZOOM_INSET_LIMITS[k];
}

void zoom_and_present(View view) {
    if (view == View::Normal) zoom_state = ZOOM_OUT;  // as the world update re-arms it
    apply_zoom();
    show_frame();
}

// A stage start as the story loop makes it, from the level datafile and map
// to the end of the first frame of play: the title card is drawn, but its
// wait only rests, so it is skipped; so are the prologue of a new game and
// the sounds (the benchmark has none).
constexpr int PAST_THE_TITLE_CARD = 1 << 20;

int ready_stage_start(const Style& s) {
    stage = s.stage_number;
    plot_path = s.path;
    difficulty = DIFFICULTY_NORMAL;
    game_mode = GAME_MODE_STORY;
    bookmark_pending = demo_state = 0;
    restart_stage = 1;  // not a new game: no prologue
    stage_state = STAGE_RUNNING;
    ambience_volume = music_volume = 0;
    key[KEY_EQUALS] = 0;
    scanner_view = 0;
    return 0;
}

void stage_start_and_first_frame() {
    prompt_flag = PAST_THE_TITLE_CARD;
    start_story_stage();
    run_story_frame();
}

void plain_copy() { blit(back_buffer, floor_target, 0, 0, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H); }

struct Row {
    std::string name;
    std::function<int()> prepare;  // the records in use, 0 outside a stage, -1 when it cannot run
    std::function<void()> frame;
    int frames = MEASURED_FRAMES;
    int records = 0;  // as the last preparation found them

    std::string after_records;  // stage rows: the name goes on after the records in use

    std::string title() const { return after_records.empty() ? name : name + std::to_string(records) + after_records; }
};

std::string view_name(View v) { return v == View::Close ? "close" : v == View::Normal ? "normal" : "scanner"; }

Row make_row(std::string name, std::function<int()> prepare, std::function<void()> frame, int frames = MEASURED_FRAMES) {
    Row r;
    r.name = std::move(name);
    r.prepare = std::move(prepare);
    r.frame = std::move(frame);
    r.frames = frames;
    return r;
}

std::vector<Row> rows() {
    std::vector<Row> r;
    r.push_back(make_row("plain 320x200 blit (floor)", [] { return 0; }, plain_copy));
    for (View v : {View::Close, View::Normal})
        r.push_back(make_row(
            "zoom step + present, " + view_name(v) + " view",
            [v] {
                settle_zoom(v);
                return 0;
            },
            [v] { zoom_and_present(v); }));
    // The present alone while an explosion shakes the screen, at each of the
    // shake's three places.
    for (int phase : {0, 4, 8}) {
        const ScreenOffset at = jitter_offset(phase);
        r.push_back(make_row("present, shaken by (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")",
                             [] { return 0; }, [at] { present_frame(back_buffer, BACK_BUFFER_W, BACK_BUFFER_H, at); }));
    }
    // A whole zoom in and out again: 14 frames closing, 7 opening.
    r.push_back(make_row(
        "zoom step + present, zooming in and out",
        [] {
            settle_zoom(View::Normal);
            return 0;
        },
        [] {
            static int n = 0;
            if (n % 21 == 0) zoom_state = ZOOM_IN;
            if (n % 21 == 14) zoom_state = ZOOM_OUT;
            ++n;
            apply_zoom();
            show_frame();
        },
        21));
    // Start-up's two tables, once: as the game builds them, and by the library.
    r.push_back(make_row("start-up: the two translucency tables", [] { return 0; },
                         [] {
                             make_trans_table(trans_map_normal, pal_palette(PAL_NORMAL));
                             make_trans_table(trans_map_gamma, pal_palette(PAL_GAMMA));
                         },
                         1));
    r.push_back(make_row("start-up: the same by create_trans_table", [] { return 0; },
                         [] {
                             create_trans_table(&trans_map_normal, pal_palette(PAL_NORMAL), 128, 128, 128, nullptr);
                             create_trans_table(&trans_map_gamma, pal_palette(PAL_GAMMA), 128, 128, 128, nullptr);
                         },
                         1));
    for (const Style& s : STYLES)
        for (Records rec : {Records::Own, Records::Full})
            for (View v : {View::Close, View::Normal, View::Scanner}) {
                Row row = make_row(std::string(s.name) + ", ", [s, v, rec] { return start_stage(s, v, rec); },
                                   run_story_frame);
                row.after_records = " records, " + view_name(v) + " view";
                r.push_back(row);
            }
    for (const Style& s : {STYLES[0], STYLES[2]})
        r.push_back(make_row(std::string("stage start: ") + s.name, [s] { return ready_stage_start(s); },
                             stage_start_and_first_frame, 1));
    for (int layout = LAYOUT_STANDARD; layout <= LAYOUT_TABLE_TOP; ++layout) {
        Row row = make_row("stage 1, two players, ", [layout] { return start_two_players(layout); },
                           run_two_player_frame);
        row.after_records = std::string(" records, ") + LAYOUT_NAMES[layout] + " layout";
        r.push_back(row);
    }
    return r;
}

// ---- wall time ----

double time_row(Row& row) {
    std::vector<double> per_frame;
    for (int run = 0; run < TIMED_RUNS; ++run) {
        const int in_use = row.prepare();
        if (in_use < 0) return -1;
        row.records = in_use;
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < row.frames; ++f) row.frame();
        const auto t1 = std::chrono::steady_clock::now();
        per_frame.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / row.frames);
    }
    std::sort(per_frame.begin(), per_frame.end());
    return per_frame[per_frame.size() / 2];
}

// ---- instructions: this program again, under callgrind ----

// Under callgrind: each row's frames alone are counted, and dumped under
// the row's number.
void count_rows(std::vector<Row>& all) {
    for (size_t i = 0; i < all.size(); ++i) {
        Row& row = all[i];
        if (row.prepare() < 0) continue;
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        for (int f = 0; f < row.frames; ++f) row.frame();
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(("row " + std::to_string(i)).c_str());
    }
}

// Instructions per frame of each row by number; empty when callgrind could
// not be run.
std::map<size_t, double> counted_instructions(const std::vector<Row>& all) {
    std::map<size_t, double> counts;
    const ScopedTempDir dir("qx-bench-");
    if (dir.path().empty()) return counts;
    const std::string out = dir.path() + "/cg";
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return counts;
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string out_arg = "--callgrind-out-file=" + out + ".%p";
        execlp("valgrind", "valgrind", "--tool=callgrind", "--collect-atstart=no", out_arg.c_str(), "-q", self,
               "--count", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(dir.path(), ec)) {
        std::ifstream in(e.path());
        std::string line, label;
        double total = -1;
        while (std::getline(in, line)) {
            if (line.rfind("desc: Trigger: Client Request: row ", 0) == 0)
                label = line.substr(std::strlen("desc: Trigger: Client Request: row "));
            if (line.rfind("summary: ", 0) == 0) total = std::stod(line.substr(9));
        }
        if (!label.empty() && total >= 0) {
            const size_t i = std::stoul(label);
            if (i < all.size()) counts[i] = total / all[i].frames;
        }
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    if (!start_up()) {
        std::fprintf(stderr, "bench: the game data could not be loaded from %s\n", QX_BENCH_DATA_DIR);
        return 1;
    }
    std::vector<Row> all = rows();
    if (argc > 1 && std::strcmp(argv[1], "--count") == 0) {
        count_rows(all);
        shut_down();
        return 0;
    }
    // One row alone, for a profiler: valgrind --tool=callgrind
    // --toggle-collect='run_story_frame()' bench_story_frame --row 8
    if (argc > 2 && std::strcmp(argv[1], "--row") == 0) {
        const size_t i = std::strtoul(argv[2], nullptr, 10);
        if (i < all.size() && all[i].prepare() >= 0)
            for (int f = 0; f < all[i].frames; ++f) all[i].frame();
        shut_down();
        return 0;
    }
    std::vector<double> wall;
    for (Row& row : all) wall.push_back(time_row(row));
    const std::map<size_t, double> instr = counted_instructions(all);

    const double floor_instr = instr.count(0) ? instr.at(0) : 0;
    const double floor_wall = wall[0];
    std::printf("%-46s %14s %8s %10s %8s\n", "per frame (start-ups: once)", "instructions", "x floor", "wall us",
                "x floor");
    for (size_t i = 0; i < all.size(); ++i) {
        const auto it = instr.find(i);
        const double n = it == instr.end() ? -1 : it->second;
        char n_text[32] = "-", n_ratio[32] = "-";
        if (n >= 0) {
            std::snprintf(n_text, sizeof n_text, "%.0f", n);
            if (floor_instr > 0) std::snprintf(n_ratio, sizeof n_ratio, "%.2f", n / floor_instr);
        }
        std::printf("%-46s %14s %8s %10.1f %8.2f\n", all[i].title().c_str(), n_text, n_ratio, wall[i],
                    floor_wall > 0 ? wall[i] / floor_wall : 0.0);
    }
    if (instr.empty()) std::printf("(no instruction counts: valgrind could not be run)\n");
    shut_down();
    return 0;
}
