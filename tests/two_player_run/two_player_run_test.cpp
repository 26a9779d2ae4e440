// Two players on one pad, in the real game: the editor paints a floor with
// two player starts, an ammunition clip and an exit; the game plays it from
// the menu's user-map row once co-operatively, both players walking to the
// exit, and once as a deathmatch that the players end from their options
// menu, each to its summary and back to the menu.
#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/world/shared_files.h"
#include "game/world/tile_codes.h"
#include "support/frame_overlays.h"
#include "support/game_sounds.h"
#include "support/game_screen.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"
#include "support/script_steps.h"
#include "support/temp_folder.h"

using namespace frame_overlays;

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int RUN_TIMEOUT_S = 180;
// Frames of play between the pictures of the walk: about 0.7 s.
constexpr int WALK_FRAMES = 42;

// The editor's map: a floor with two player starts, a clip and an exit.
using script_steps::editor_two_player_floor;

// Every press is held until the game answers it with a sound.
using script_steps::tap;

// To the menu and into the session, co-op (B) or deathmatch (Y).
using script_steps::into_two_player_session;

// From the summary's chime: B, the title and the menu music, quit.
std::string summary_to_quit() {
    return "voices 1\nwait 500\nmark summary\n" + tap("B") + "voices 2\nwait 500\nmark menu\n" + tap("DOWN") +
           tap("DOWN") + tap("B") + tap("B");
}

// Both walking right (player 1 on the stick, player 2 on B), pictures
// WALK_FRAMES frames of play apart.
std::string walk_right() {
    return "dump walk_0.bmp\npress RIGHT\npress B\npresents " + std::to_string(WALK_FRAMES) +
           "\ndump walk_1.bmp\npresents " + std::to_string(WALK_FRAMES) + "\ndump walk_2.bmp\n";
}

// Both walk right to the exit: its jingle, then the prompt's sound, then B.
std::string co_op_script() {
    std::string s = into_two_player_session("B") + walk_right();
    s += await_sound(SFX_JINGLE) + "release RIGHT\nrelease B\nmark exit\n";
    s += await_sound(SFX_THUMP) + "wait 300\ntap B 200\n";
    return s + summary_to_quit();
}

// Both walk right, player 2 ahead over the clip, not as far as the exit;
// then the options menu (R, L, Select, Start and the stick in all four ways), up
// to its last row, B, and B again: the fight ends.
std::string deathmatch_script() {
    std::string s = into_two_player_session("Y") + walk_right();
    s += "release RIGHT\nrelease B\nwait 300\n";
    const char* combination[] = {"R", "L", "SELECT", "START", "UP", "DOWN", "LEFT", "RIGHT"};
    for (const char* in : combination) s += std::string("press ") + in + "\n";
    s += await_sound(SFX_PROMPT_CHIME);
    for (const char* in : combination) s += std::string("release ") + in + "\n";
    s += "presents 2\nmark options\ndump options.bmp\npress UP\npresents 1\nrelease UP\npresents 1\n";
    s += "press B\n" + await_sound(SFX_PROMPT_CHIME) + await_sound(SFX_THUMP) + "wait 300\nrelease B\n";
    return s + summary_to_quit();
}

struct Cell {
    int col = -1, row = -1;
};

std::vector<Cell> find_codes(const std::vector<unsigned char>& file, unsigned char code) {
    std::vector<Cell> found;
    for (int i = 0; i < MAP_CELLS && file.size() == static_cast<size_t>(USER_MAP_FILE_SIZE); ++i)
        if (file[4 + static_cast<size_t>(i)] == code) found.push_back({i % MAP_COLS, i / MAP_COLS});
    return found;
}

struct GameRun {
    ProgramResult program;
    HeadlessLog log;
    std::string dir, out;
};

// The map, painted once by the real editor into its own folder.
const GameRun& painted() {
    static GameRun r;
    static bool done = false;
    if (done) return r;
    done = true;
    // The runs' folders are read by several tests and removed when the process ends.
    r.dir = make_process_temp_dir("qx-two-player-map-");
    link_game_data(r.dir);
    std::ofstream(r.dir + "/paint") << editor_two_player_floor();
    r.program = run_program(program_path("editor"), r.dir,
                            {"QX_HEADLESS=1", "QX_HEADLESS_SCRIPT=" + r.dir + "/paint", "QX_HEADLESS_IMAGES=0"}, 60);
    return r;
}

std::vector<unsigned char> painted_map() { return read_bytes(painted().dir + "/user.map"); }

// The game on the painted map with a script, in a folder of its own.
GameRun play(const std::string& name, const std::string& script) {
    GameRun r;
    r.dir = make_process_temp_dir("qx-two-player-" + name + "-");
    r.out = r.dir + "/out";
    mkdir(r.out.c_str(), 0755);
    link_game_data(r.dir);
    const std::vector<unsigned char> map = painted_map();
    std::ofstream(r.dir + "/user.map", std::ios::binary)
        .write(reinterpret_cast<const char*>(map.data()), static_cast<std::streamsize>(map.size()));
    r.program = run_game_headless(r.dir, r.out, script, RUN_TIMEOUT_S);
    r.log = read_headless_log(r.out);
    return r;
}

const GameRun& co_op() {
    static const GameRun r = play("co-op", co_op_script());
    return r;
}
const GameRun& deathmatch() {
    static const GameRun r = play("deathmatch", deathmatch_script());
    return r;
}

BITMAP* load_frame(const GameRun& r, const std::string& file) {
    PALETTE pal;
    return load_bmp((r.out + "/" + file).c_str(), pal);
}

int find_shown(const GameRun& r, const Overlay& draw, int from = 0) { return find_shown_in(r.log, r.out, draw, from); }

// Pixels that differ between two frames within columns [x0, x1), below the
// status bars' rows.
int changed_pixels(BITMAP* a, BITMAP* b, int x0, int x1) {
    int n = 0;
    for (int y = 72; y < 220; ++y)
        for (int x = x0; x < x1; ++x) n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
}

// Each view moves between the three pictures taken while both walk: the
// left half follows player 1, the right half player 2.
void expect_both_views_move(const GameRun& r) {
    BITMAP* shots[3];
    for (int k = 0; k < 3; ++k) shots[k] = load_frame(r, "walk_" + std::to_string(k) + ".bmp");
    for (BITMAP* s : shots) ASSERT_NE(s, nullptr) << r.program.output;
    for (int k = 1; k < 3; ++k) {
        EXPECT_GT(changed_pixels(shots[k - 1], shots[k], 0, 159), 500) << "player 1's view moved, picture " << k;
        EXPECT_GT(changed_pixels(shots[k - 1], shots[k], 161, 320), 500) << "player 2's view moved, picture " << k;
    }
    // The divider between them.
    for (int y : {40, 120, 200}) EXPECT_EQ(getpixel(shots[2], 160, y), 1) << "the divider, row " << y;
    for (BITMAP* s : shots) destroy_bitmap(s);
}

// Each player's name on the shared status bar, above their own half.
Overlay status_bars() { return both({text("Player 1", 4, 6, 255), text("Player 2", 164, 6, 255)}); }

void expect_story(const GameRun& r, const std::vector<Overlay>& story, const char* steps) {
    int at = 0;
    for (size_t k = 0; k < story.size(); ++k) {
        const int found = find_shown(r, story[k], at);
        EXPECT_GE(found, 0) << "step " << k << " of: " << steps;
        if (found < 0) break;
        at = found;
    }
}

TEST(TwoPlayerRun, TheEditorsMapHasTwoPlayerStartsAClipAndAnExitOnAFloor) {
    const std::vector<unsigned char> map = painted_map();
    ASSERT_EQ(map.size(), static_cast<size_t>(USER_MAP_FILE_SIZE)) << painted().program.output;
    const std::vector<Cell> players = find_codes(map, 'P'), clips = find_codes(map, 'U'), exits = find_codes(map, 'Z');
    ASSERT_EQ(players.size(), 2u);
    ASSERT_EQ(clips.size(), 1u);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(players[1].row, players[0].row);
    EXPECT_LT(players[0].col, players[1].col);
    EXPECT_LT(players[1].col, clips[0].col);
    EXPECT_LT(clips[0].col, exits[0].col);
    EXPECT_EQ(exits[0].row, players[0].row);
}

TEST(TwoPlayerRun, ACoOperativeSessionWalksBothPlayersToTheExitAndTalliesUp) {
    const GameRun& r = co_op();
    ASSERT_FALSE(r.program.timed_out) << r.program.output;
    EXPECT_EQ(r.program.exit_code, 0) << r.program.output;
    ASSERT_NE(graphics(), nullptr);
    expect_both_views_move(r);
    expect_story(r,
                 {centred("Entering Split-Screen User Level", 160, 98, 255), status_bars(),
                  both({text("'CO-OP' SUMMARY:", 14, 50, 255), text("Player 1 found 0 items", 14, 74, 224),
                        text("Player 2 found 1 items", 14, 86, 224), text("Enemies Killed: 0", 14, 104, 224),
                        text("Stage Completed!", 14, 168, 224), text("Press (B) to continue...", 14, 190, 1)}),
                  picture(GFX_TITLE, 0, 0)},
                 "the card, play with both status bars, the co-operative summary, the title");
    EXPECT_TRUE(r.log.exited);
}

// Equal frags: the player with more items wins.
TEST(TwoPlayerRun, ADeathmatchEndedFromTheOptionsMenuNamesItsWinner) {
    const GameRun& r = deathmatch();
    ASSERT_FALSE(r.program.timed_out) << r.program.output;
    EXPECT_EQ(r.program.exit_code, 0) << r.program.output;
    ASSERT_NE(graphics(), nullptr);
    expect_both_views_move(r);
    const Overlay frags = both({text("Frags:     0", 4, 48, 166), text("Frags:     0", 164, 48, 166)});
    expect_story(r,
                 {both({status_bars(), frags}),
                  both({centred("Multi-Player", 160, 34, 166), centred("Quit Current Game", 160, 154, 255)}),
                  text("End fight to see who won? (B)Yes,(Y)No?", 5, 191, 149),
                  both({text("DEATHMATCH SUMMARY:", 14, 50, 255), text("Player 1 found 0 items", 14, 74, 224),
                        text("Player 2 found 1 items", 14, 86, 224), text("Player 1 Frags: 0", 14, 122, 224),
                        text("Player 2 Frags: 0", 14, 134, 224), text("Player 2 Wins !!!", 14, 168, 224)}),
                  picture(GFX_TITLE, 0, 0)},
                 "play with the frags, the options menu on its last row, the question, the summary, the title");
    EXPECT_TRUE(r.log.exited);
}

}  // namespace
