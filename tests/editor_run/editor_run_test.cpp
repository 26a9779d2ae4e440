#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game/world/file_words.h"
#include "game/world/level_setup.h"
#include "game/world/shared_files.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"
#include "support/script_steps.h"
#include "support/temp_folder.h"
#include "support/xvfb.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// What a painted map must hold: a row of walls ending in the player's start,
// everything else empty.
struct PaintedRow {
    int row = -1;
    int first_wall = -1;
    int player_col = -1;
};

// The rows of a saved map that hold anything, for failure messages.
std::string painted_rows(const std::vector<unsigned char>& file) {
    std::string out;
    for (int r = 0; r < MAP_ROWS && file.size() == 11254u; ++r) {
        std::string row(file.begin() + 4 + r * MAP_COLS, file.begin() + 4 + (r + 1) * MAP_COLS);
        if (row.find_first_not_of('.') != std::string::npos) out += std::to_string(r) + ": " + row + "\n";
    }
    return out;
}

PaintedRow check_painted(const std::vector<unsigned char>& file) {
    SCOPED_TRACE(painted_rows(file));
    PaintedRow p;
    EXPECT_EQ(file.size(), 11254u);
    if (file.size() != 11254u) return p;
    EXPECT_EQ(file[0], 1);  // City
    EXPECT_EQ(file[1] | file[2] | file[3], 0);
    int players = 0;
    for (int i = 0; i < MAP_CELLS; ++i) {
        const unsigned char c = file[4 + static_cast<size_t>(i)];
        if (c == 'P') {
            ++players;
            p.row = i / MAP_COLS;
            p.player_col = i % MAP_COLS;
        }
    }
    EXPECT_EQ(players, 1);
    if (players != 1) return p;
    for (int col = p.player_col - 1; col >= 0 && file[4 + static_cast<size_t>(p.row * MAP_COLS + col)] == '0'; --col)
        p.first_wall = col;
    EXPECT_GE(p.first_wall, 0) << "walls were painted up to the player";
    for (int i = 0; i < MAP_CELLS; ++i) {
        const int r = i / MAP_COLS, c = i % MAP_COLS;
        const bool painted = r == p.row && c >= p.first_wall && c <= p.player_col;
        if (!painted) {
            EXPECT_EQ(file[4 + static_cast<size_t>(i)], '.') << "cell " << c << "," << r;
            if (file[4 + static_cast<size_t>(i)] != '.') break;
        }
    }
    return p;
}

// The game reads the editor's map as it was painted.
void check_game_reads(const PaintedRow& p) {
    reset_records();
    ASSERT_EQ(load_user_map(), USER_MAP_READ);
    EXPECT_STREQ(level_file_name, "qx_user1.zor");
    EXPECT_EQ(npc[0].type, NPC_HERO);
    EXPECT_EQ(npc[0].x, p.player_col * TILE_SIZE);
    EXPECT_EQ(npc[0].y, p.row * TILE_SIZE);
    EXPECT_EQ(npc[1].active, 0) << "no other npc";
    EXPECT_EQ(tile_map[p.row][p.player_col], TILE_FIRST_START);
    for (int c = p.first_wall; c < p.player_col; ++c) EXPECT_EQ(tile_map[p.row][c], '0');
    EXPECT_EQ(tile_map[p.row][p.first_wall - 1 >= 0 ? p.first_wall - 1 : p.player_col + 1], '.');
}

// A pixel of a screenshot of the editor's window shows palette colour
// `index`, as X shows it.
bool shows_colour(const std::vector<unsigned char>& shot, const RGB* pal, int x, int y, int index) {
    const size_t at = (static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 3;
    const RGB& c = pal[index];
    const int want[3] = {c.r * 255 / 63, c.g * 255 / 63, c.b * 255 / 63};
    for (size_t k = 0; k < 3; ++k)
        if (std::abs(int{shot[at + k]} - want[k]) > 6) return false;
    return true;
}

// The ink of `text`, printed from (x, y) in Allegro's font, is `index` in the
// screenshot (the editor prints over its tiles, so the rest of the box varies).
bool ink_shows(const std::vector<unsigned char>& shot, const RGB* pal, const std::string& text, int x, int y,
               int index) {
    const int w = text_length(font, text.c_str());
    BITMAP* ink = create_bitmap_ex(8, w, 8);
    clear_to_color(ink, 0);
    textout_ex(ink, font, text.c_str(), 0, 0, 1, -1);
    bool same = true;
    for (int yy = 0; yy < 8 && same; ++yy)
        for (int xx = 0; xx < w && same; ++xx)
            if (getpixel(ink, xx, yy) == 1) same = shows_colour(shot, pal, x + xx, y + yy, index);
    destroy_bitmap(ink);
    return same;
}

// What the editor's window shows once the row is painted, against the saved
// map: the mini-map from (168, 14), one pixel a cell, with the walls over
// the empty cells and the cursor's colour on the player's start, where the
// cursor stays; the cursor panel names that cell.
void check_painted_screen(const std::vector<unsigned char>& shot, const PaintedRow& p) {
    ASSERT_EQ(shot.size(), 320u * 240u * 3u);
    DATAFILE* pal_file =
        load_datafile_with_password((data_dir() + "/" + PALETTE_DATAFILE).c_str(), datafile_passwords::PALETTE);
    ASSERT_NE(pal_file, nullptr);
    const RGB* pal = static_cast<const RGB*>(pal_file[1].dat);
    constexpr int EMPTY = 1, WALL = 45, CURSOR = 207, TEXT = 255;
    int wrong = 0;
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) {
            const bool wall = r == p.row && c >= p.first_wall && c < p.player_col;
            const bool start = r == p.row && c == p.player_col;
            const int want = start ? CURSOR : wall ? WALL : EMPTY;
            if (!shows_colour(shot, pal, 168 + c, 14 + r, want) && ++wrong <= 5)
                ADD_FAILURE() << "mini-map cell " << c << "," << r << " is not colour " << want;
        }
    EXPECT_EQ(wrong, 0) << "cells of the mini-map unlike the saved map";
    EXPECT_TRUE(ink_shows(shot, pal, "Current Cursor Tile", 8, 55, TEXT));
    EXPECT_TRUE(ink_shows(shot, pal,
                          "  -> x = " + std::to_string(p.player_col) + ", y = " + std::to_string(p.row), 8, 63, TEXT));
    EXPECT_TRUE(ink_shows(shot, pal, "NPC: Player Start", 16, 72, TEXT));
    unload_datafile(pal_file);
}

// Choose City, clear the map, walk right holding B, stop, add A so that the
// last cell painted becomes the player's start, save, leave. B is held from
// the start until the loading screen has shown (the mode's black screen, the
// question, then the loading text), however long the start-up takes: a slow
// start must not let the question see L first. Each input after that lasts a
// number of the editor's frames (one whole picture copied to the screen
// each), however slow the machine: script_steps::editor_paint_row.
// The painted row as that script paints it: a wall in each of the frames
// that step right, the last one turned into the player's start.
constexpr int PAINTED_WALLS = 7;

TEST(EditorRun, AMapPaintedWithThePadIsSavedAndTheGameReadsItAsPainted) {
    TempFolder folder;
    const std::string dir = folder.path().string();
    link_game_data(dir);
    std::ofstream(dir + "/script") << script_steps::editor_paint_row();
    const ProgramResult r = run_program(program_path("editor"), dir,
                                        {"QX_HEADLESS=1", "QX_HEADLESS_SCRIPT=" + dir + "/script", "QX_HEADLESS_IMAGES=0"}, 60);
    ASSERT_FALSE(r.timed_out) << r.output;
    EXPECT_EQ(r.exit_code, 0) << r.output;
    const PaintedRow p = check_painted(read_bytes("user.map"));
    ASSERT_GE(p.row, 0);
    EXPECT_EQ(p.player_col - p.first_wall, PAINTED_WALLS) << "one cell for each frame of the walk";
    check_game_reads(p);
}

// B answers the tile-set question and is also the paint command: held on
// into the editor, it must not paint the first cell the cursor stands on.
TEST(EditorRun, TheTileSetAnswerPaintsNothing) {
    TempFolder folder;
    const std::string dir = folder.path().string();
    link_game_data(dir);
    std::ofstream(dir + "/script") << // B is held a while longer, into the editor's wait for it to be let go.
                                      "press B\nframes 3\nwait 400\nrelease B\npresents 3\n"
                                      "press SELECT\npress RIGHT\npresents 2\nrelease RIGHT\nrelease SELECT\npresents 2\n"
                                      "press START\n";
    const ProgramResult r = run_program(program_path("editor"), dir,
                                        {"QX_HEADLESS=1", "QX_HEADLESS_SCRIPT=" + dir + "/script", "QX_HEADLESS_IMAGES=0"}, 60);
    ASSERT_FALSE(r.timed_out) << r.output;
    const std::vector<unsigned char> file = read_bytes("user.map");
    ASSERT_EQ(file.size(), static_cast<size_t>(USER_MAP_FILE_SIZE)) << r.output;
    EXPECT_EQ(decode_file_word(file.data()), 1) << "City";
    // Without a user map to load every cell is as the editor started it.
    EXPECT_EQ(file[4 + MAP_COLS + 1], file[4]) << "the cursor's first cell, (1, 1)";
    EXPECT_EQ(std::count(file.begin() + 4, file.end(), file[4]), MAP_CELLS) << "no cell painted";
}

TEST(EditorRun, QuittingAtTheQuestionLoadsAndWritesNothing) {
    TempFolder folder;
    const std::string dir = folder.path().string();
    link_game_data(dir, {"qx_user1.zor", "qx_user2.zor", "qx_user3.zor", "qx_user4.zor"});
    std::ofstream(dir + "/script") << "frames 1\npress A\npress R\n";
    const ProgramResult r = run_program(program_path("editor"), dir,
                                        {"QX_HEADLESS=1", "QX_HEADLESS_SCRIPT=" + dir + "/script", "QX_HEADLESS_IMAGES=0"}, 60);
    EXPECT_EQ(r.exit_code, 0) << "R wins over A and no tile set is needed: " << r.output;
    EXPECT_TRUE(read_bytes("user.map").empty());
}

TEST(EditorWindow, KeysPaintAMapThatIsSavedForTheGame) {
    XvfbServer x;
    ASSERT_TRUE(x.running());
    TempFolder folder;
    const std::string dir = folder.path().string();
    link_game_data(dir);
    StartedProgram editor(program_path("editor"), dir, {"DISPLAY=" + x.display(), "QX_HEADLESS"}, dir + "/output");
    const std::string w = x.wait_for_window("editor");
    ASSERT_FALSE(w.empty()) << "no editor window";
    const auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    const auto shown = [&] {
        int cw = 0, ch = 0;
        return x.capture(w, cw, ch);
    };
    // Waits, as a user watches the screen, until the window shows something
    // other than `before` (and is not blank), and answers what it shows.
    const auto changed_from = [&](const std::vector<unsigned char>& before) {
        for (int i = 0; i < 200; ++i) {
            std::vector<unsigned char> now = shown();
            bool blank = true;
            for (unsigned char v : now) blank = blank && v == 0;
            if (!now.empty() && !blank && now != before) return now;
            pause(100);
        }
        return std::vector<unsigned char>{};
    };
    // Presses keys and keeps them down for at least `ms` and until the editor
    // has answered them on the screen, however slow the machine.
    const auto press_until_answered = [&](const std::vector<std::string>& keys, int ms) {
        const std::vector<unsigned char> before = shown();
        for (const std::string& k : keys) x.key_down(w, k);
        pause(ms);
        return !changed_from(before).empty();
    };
    const auto let_go = [&](const std::vector<std::string>& keys) {
        for (const std::string& k : keys) x.key_up(w, k);
    };
    const auto hold = [&](const std::vector<std::string>& keys, int ms) {
        const bool answered = press_until_answered(keys, ms);
        let_go(keys);
        return answered;
    };
    const std::vector<unsigned char> question = changed_from({});
    ASSERT_FALSE(question.empty()) << "the tile-set question never showed";
    x.key_down(w, "x");  // B: City, held until the editor's own screen is up
    const std::vector<unsigned char> editing = changed_from(question);
    x.key_up(w, "x");
    ASSERT_FALSE(editing.empty()) << "the editor never left the question";
    pause(500);
    EXPECT_TRUE(hold({"q", "z"}, 600)) << "L + X: clear the map";
    // Walk right painting walls with B; then A over B, and B let go first:
    // the last cell becomes the player's start.
    EXPECT_TRUE(press_until_answered({"Right", "x"}, 500)) << "the cursor never moved";
    let_go({"Right"});
    pause(300);
    EXPECT_TRUE(press_until_answered({"a"}, 300)) << "no player's start placed";
    let_go({"x"});
    pause(200);
    let_go({"a"});
    pause(250);
    int width = 0, height = 0;
    const std::vector<unsigned char> shot = x.capture(w, width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_TRUE(hold({"Tab", "Right"}, 300)) << "SELECT + right: save";
    x.key_down(w, "BackSpace");  // Start: leave
    EXPECT_EQ(editor.wait(30), 0);
    const PaintedRow p = check_painted(read_bytes("user.map"));
    ASSERT_GE(p.row, 0);
    check_painted_screen(shot, p);
    check_game_reads(p);
}

}  // namespace
