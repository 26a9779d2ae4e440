// The real game on the headless platform, from the menu into a bookmark of
// stage 1 whose player stands in the stage's exit: the stage completes with
// its jingle and chime, waits on its message until B is pressed, and the
// game goes on with stage 2.
#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/draw/message_line.h"
#include "game/flow/saved_files.h"
#include "game/flow/stage_start.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/shared_files.h"
#include "game/world/world_data.h"
#include "support/game_screen.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"
#include "support/script_steps.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int RUN_TIMEOUT_S = 150;
// Where a stage's title card stands: white, centred on the back buffer's (160, 98).
constexpr int TITLE_CENTRE_X = 160;
constexpr int TITLE_CENTRE_Y = 98;
constexpr int TITLE_COLOUR = 255;

using script_steps::tap;

// Stage 1 of our data with player 1 moved into the first exit cell and a
// cadet rescued, saved
// as bookmark `path` by the game's own saver. False when the stage or the
// exit cannot be found.
bool write_exit_bookmark(const std::string& path) {
    stage = 1;
    plot_path = PLOT_PATH_A;
    difficulty = DIFFICULTY_NORMAL;
    game_mode = GAME_MODE_STORY;
    const std::string file = data_dir() + "/" + level_datafile_name(1, PLOT_PATH_A);
    reset_npcs();
    if (!load_level_map(file.c_str())) return false;
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < MAP_COLS; ++col) {
            if (tile_get(col, row) != TILE_LEVEL_END) continue;
            NPC& p = npc[0];
            p.type = NPC_HERO;
            p.x = col * TILE_SIZE + 6;
            // A loaded bookmark sets the player one cell higher than saved.
            p.y = (row + 1) * TILE_SIZE + 6;
            p.vx = p.vy = 0;
            p.cam_x = p.x - 110;
            p.cam_y = p.y - 50;
            // Stage 1 is won only with a cadet rescued.
            for (int i = 1; i < NPC_COUNT; ++i)
                if (npc[i].type == NPC_CADET) {
                    npc[i].rescued = 1;
                    break;
                }
            return save_bookmark(path.c_str()) == 1 && bookmark_stage(path.c_str()) == 1;
        }
    return false;
}

BITMAP* load_dump(const std::string& out, const char* name) {
    PALETTE pal;
    BITMAP* shown = load_bmp((out + "/" + name).c_str(), pal);
    if (!shown) return nullptr;
    BITMAP* back = back_buffer_of_screen(shown);
    destroy_bitmap(shown);
    return back;
}

long sample_length(int n) {
    const SAMPLE* s = sfx_sample(n);
    return s ? static_cast<long>(s->len) : -1;
}

struct ExitRun {
    bool bookmark_written = false;
    ProgramResult result;
    HeadlessLog log;
    std::string out;
};

const ExitRun& stage_exit_run() {
    static ExitRun r;
    static bool done = false;
    if (done) return r;
    done = true;
    if (!load_game_datafiles()) return r;
    const std::string dir = make_process_temp_dir("qx-exit-");
    r.out = dir + "/out";
    mkdir(r.out.c_str(), 0755);
    link_game_data(dir);
    r.bookmark_written = write_exit_bookmark(dir + "/" + bookmark_file_name(1));
    if (!r.bookmark_written) return r;
    // The menu, its bookmark page, slot 1. The jingle, then the chime once
    // the message shows; once the chime has played out the game waits for B
    // on its message, and the picture is taken then. After B the tally and
    // stage 1's two end pages, each answered with B once its chime has played
    // out, then stage 2's title card; then quit from the stage and the menu.
    std::string s = "voices 1\n" + tap("B", 3) + tap("DOWN") + tap("B") + "mark bookmark\n" + tap("B");
    s += "sample " + std::to_string(sample_length(SFX_JINGLE)) + "\n";
    s += "sample " + std::to_string(sample_length(SFX_THUMP)) + "\nquiet\n";
    s += "mark waiting\ndump waiting.bmp\ntap B 200\nmark pressed\n";
    // The tally and each end page chime before they take B (B clicks); the
    // end pages' music loops on.
    s += "voices 1\nquiet\n" + tap("B") + "voices 2\nquiet\n" + tap("B") + "voices 1\nquiet\n" + tap("B");
    // Stage 2 begins with its ambience and music and a sound just after:
    // then a while of play before the quit, so that no sound of the start
    // answers its waits. The quit's chime, its question, then yes.
    s += "voices 3\npresents 50\n" + tap("SELECT") + "voices 1\nquiet\n" + tap("B", 2);
    // Back on the bookmark page: Y to the main menu's bookmark row, up past
    // the top to its last row, quit.
    s += tap("Y") + tap("UP") + tap("UP") + tap("B") + tap("B");
    r.result = run_game_headless(dir, r.out, s, RUN_TIMEOUT_S);
    r.log = read_headless_log(r.out);
    return r;
}

// When the log line `text` was written, -1 when it was not.
long logged_at(const HeadlessLog& log, const std::string& text) {
    for (const std::string& line : log.lines) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, std::string::npos, text) == 0)
            return std::stol(line.substr(0, space));
    }
    return -1;
}

TEST(StageExitRun, TheExitCompletesTheStageAfterBAndTheNextStageBegins) {
    const ExitRun& r = stage_exit_run();
    ASSERT_TRUE(r.bookmark_written) << "no exit found in stage 1, or the bookmark was not written";
    ASSERT_FALSE(r.result.timed_out) << r.result.output;
    EXPECT_EQ(r.result.exit_code, 0) << r.result.output;

    // The jingle, then the chime, between the bookmark's start and the picture.
    const long from = logged_at(r.log, "mark bookmark");
    const long waiting = logged_at(r.log, "mark waiting");
    ASSERT_GE(from, 0);
    ASSERT_GT(waiting, from);
    long jingle_at = -1, chime_at = -1;
    for (const HeadlessVoice& v : r.log.voices) {
        if (v.at_ms < from || v.at_ms > waiting) continue;
        if (v.length == sample_length(SFX_JINGLE) && jingle_at < 0) jingle_at = v.at_ms;
        if (v.length == sample_length(SFX_THUMP) && jingle_at >= 0 && chime_at < 0) chime_at = v.at_ms;
    }
    EXPECT_GE(jingle_at, 0) << "the stage-complete jingle";
    EXPECT_GE(chime_at, 0) << "the chime after it";

    BITMAP* shot = load_dump(r.out, "waiting.bmp");
    ASSERT_NE(shot, nullptr) << r.result.output;
    EXPECT_TRUE(shows_text(shot, "= Stage Complete! = (B) to continue...", MESSAGE_TEXT_X, MESSAGE_TEXT_Y, MESSAGE_COLOUR));
    destroy_bitmap(shot);

    // Stage 2's title card among the pictures shown after B.
    const char* title = stage_title(2, PLOT_PATH_A);
    ASSERT_NE(title, nullptr);
    const long pressed = logged_at(r.log, "mark pressed");
    ASSERT_GT(pressed, waiting);
    bool card = false;
    for (const HeadlessSegment& seg : r.log.segments) {
        if (seg.from_ms < pressed || seg.file == "-") continue;
        BITMAP* shown = load_dump(r.out, seg.file.c_str());
        ASSERT_NE(shown, nullptr) << seg.file;
        card = shows_centred_text(shown, title, TITLE_CENTRE_X, TITLE_CENTRE_Y, TITLE_COLOUR);
        destroy_bitmap(shown);
        if (card) break;
    }
    EXPECT_TRUE(card) << "stage 2's title card";
}

}  // namespace
