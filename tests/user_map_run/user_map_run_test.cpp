// A map painted in the real editor, played in the real game: the editor
// paints a floor, the player's start, an item, an enemy and an exit and
// saves; the game takes the menu's user-map row, plays one player, walks to
// the exit, shows the summary and comes back to the menu.
#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/world/file_words.h"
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

constexpr int RUN_TIMEOUT_S = 150;

// Steps of the editor frame by frame.
using script_steps::editor_city_cleared;
using script_steps::editor_save_and_leave;
using script_steps::hold;

// City; the map cleared; from the cursor's start at (1, 1) down to row 12
// and right to column 6; a floor of walls to column 26; up a row; the
// player's start at column 9, an X-gun clip (R menu 49) at 13, the exit (R
// menu 34) at 18, and a soldier (L menu 2) far off at 40 on a floor of its
// own; saved; leave.
std::string paint_script() {
    std::string s = editor_city_cleared();
    s += hold({"DOWN"}, 11) + hold({"RIGHT"}, 5);
    s += hold({"B", "RIGHT"}, 20) + hold({"UP"}, 1);
    s += hold({"LEFT"}, 17) + hold({"A"}, 1);
    s += hold({"R", "VOLUP"}, 39) + hold({"RIGHT"}, 4) + hold({"B"}, 1);
    s += hold({"R", "VOLDOWN"}, 15) + hold({"RIGHT"}, 5) + hold({"B"}, 1);
    s += hold({"L", "VOLUP"}, 2) + hold({"RIGHT"}, 22) + hold({"A"}, 1);
    // A floor of its own under the soldier, from column 38 to 42.
    s += hold({"R", "VOLDOWN"}, 24) + hold({"DOWN"}, 1) + hold({"LEFT"}, 3) + hold({"B", "RIGHT"}, 4);
    return s + editor_save_and_leave();
}

// Every press is held until the game answers it with a sound.
using script_steps::tap;

struct Cell {
    int col = -1, row = -1;
};

Cell find_code(const std::vector<unsigned char>& file, unsigned char code) {
    for (int i = 0; i < MAP_CELLS && file.size() == static_cast<size_t>(USER_MAP_FILE_SIZE); ++i)
        if (file[4 + static_cast<size_t>(i)] == code) return {i % MAP_COLS, i / MAP_COLS};
    return {};
}

unsigned char cell(const std::vector<unsigned char>& file, int col, int row) {
    return file[4 + static_cast<size_t>(row * MAP_COLS + col)];
}

struct PlayedMap {
    ProgramResult editor, game;
    std::vector<unsigned char> map;
    HeadlessLog log;
    std::string dir, out;
};

PlayedMap& painted() {
    static PlayedMap r;
    static bool done = false;
    if (done) return r;
    done = true;
    // Shared by the tests of the process, removed when it ends.
    r.dir = make_process_temp_dir("qx-user-map-");
    r.out = r.dir + "/out";
    mkdir(r.out.c_str(), 0755);
    link_game_data(r.dir);
    std::ofstream(r.dir + "/paint") << paint_script();
    r.editor = run_program(program_path("editor"), r.dir,
                           {"QX_HEADLESS=1", "QX_HEADLESS_SCRIPT=" + r.dir + "/paint", "QX_HEADLESS_IMAGES=0"}, 60);
    r.map = read_bytes(r.dir + "/user.map");
    return r;
}

const PlayedMap& painted_and_played() {
    PlayedMap& r = painted();
    static bool done = false;
    if (done) return r;
    done = true;
    // To the menu (the logo and the intro skipped with B), down to the
    // user-map row, B. The title card, then the question with its chime:
    // no. The greeting and the ambience: walk right until the exit's jingle
    // and its prompt's sound, B; the summary chimes, B; the title's jingle and
    // the menu music; then quit from the menu.
    std::string s = "voices 1\n" + tap("B", 3) + tap("DOWN") + tap("DOWN") + tap("B");
    s += "voices 1\nmark question\n" + tap("Y");
    s += "voices 1\nmark playing\npress RIGHT\n" + await_sound(SFX_JINGLE) + "release RIGHT\nmark exit\n";
    s += await_sound(SFX_THUMP) + "wait 300\ntap B 200\n";
    s += "voices 1\nwait 500\nmark summary\n" + tap("B");
    s += "voices 2\nwait 500\nmark menu\n" + tap("DOWN") + tap("DOWN") + tap("B") + tap("B");
    r.game = run_game_headless(r.dir, r.out, s, RUN_TIMEOUT_S);
    r.log = read_headless_log(r.out);
    return r;
}

int find_shown(const PlayedMap& r, const Overlay& draw, int from = 0) { return find_shown_in(r.log, r.out, draw, from); }

// Whether the picture lies whole somewhere in the frame (its colour 0 is
// transparent), at any position.
bool frame_holds(BITMAP* frame, BITMAP* picture) {
    for (int y = 0; y + picture->h <= frame->h; ++y)
        for (int x = 0; x + picture->w <= frame->w; ++x) {
            bool same = true;
            for (int py = 0; py < picture->h && same; ++py)
                for (int px = 0; px < picture->w && same; ++px) {
                    const int c = getpixel(picture, px, py);
                    same = c == 0 || getpixel(frame, x + px, y + py) == c;
                }
            if (same) return true;
        }
    return false;
}

TEST(UserMapRun, TheEditorsMapHasItsPlayerItemEnemyAndExitOnAFloor) {
    const PlayedMap& r = painted();
    ASSERT_FALSE(r.editor.timed_out) << r.editor.output;
    ASSERT_EQ(r.map.size(), static_cast<size_t>(USER_MAP_FILE_SIZE)) << r.editor.output;
    EXPECT_EQ(decode_file_word(r.map.data()), 1) << "City";
    const Cell p = find_code(r.map, 'P'), item = find_code(r.map, 'U'), goal = find_code(r.map, 'Z'),
               enemy = find_code(r.map, 'A');
    ASSERT_GE(p.row, FIRST_INNER_ROW);
    ASSERT_GE(p.col, FIRST_INNER_COL);
    EXPECT_EQ(item.row, p.row);
    EXPECT_EQ(goal.row, p.row);
    EXPECT_LT(p.col, item.col);
    EXPECT_LT(item.col, goal.col);
    EXPECT_GT(enemy.col, goal.col + 10);
    EXPECT_EQ(enemy.row, p.row);
    EXPECT_EQ(cell(r.map, enemy.col, enemy.row + 1), '0') << "the soldier's floor";
    for (int c = p.col; c <= goal.col; ++c) {
        EXPECT_EQ(cell(r.map, c, p.row + 1), '0') << "the floor under column " << c;
        if (c != p.col && c != item.col && c != goal.col) {
            EXPECT_EQ(cell(r.map, c, p.row), '.') << c;
        }
    }
}

TEST(UserMapRun, TheGamePlaysThePaintedMapToItsExitAndReturnsToTheMenu) {
    const PlayedMap& r = painted_and_played();
    ASSERT_EQ(r.map.size(), static_cast<size_t>(USER_MAP_FILE_SIZE));
    ASSERT_FALSE(r.game.timed_out) << r.game.output;
    EXPECT_EQ(r.game.exit_code, 0) << r.game.output;
    ASSERT_NE(graphics(), nullptr);
    const Overlay strip = picture(GFX_STATUS_STRIP, 0, 188);
    const std::vector<Overlay> story = {
        centred("Entering User Level", 160, 98, 255),
        both({strip, text("Multi-Player Session: (B)Yes or (Y)No?", 5, 191, 149)}),
        text("Multi-Player Session:  No", 5, 191, 149),
        both({strip, text("Enjoy your custom level!", 5, 191, 149)}),
        text("= Stage Complete! = (B) to continue...", 5, 191, 149),
        both({text("CUSTOM MAP SUMMARY:", 14, 50, 255), text("Items Found: 1", 14, 74, 224),
              text("Items Missed: 0", 14, 88, 224), text("+ Items Percentage: 100.0%", 14, 100, 224),
              text("Enemy Body Count: 0", 14, 112, 224), text("+ Kills Percentage: 0.0%", 14, 124, 224),
              text("Stage Completed!", 14, 142, 224), text("Bonus: 50", 14, 162, 144),
              text("Press (B) to continue...", 14, 190, 1), picture(GFX_BUTTON_PROMPT, 295, 177)}),
        picture(GFX_BUTTON_PRESSED, 295, 177),
        picture(GFX_TITLE, 0, 0),
        both({picture(GFX_MAIN_MENU_LABELS, 90, 24), [](BITMAP* b) { rect(b, 107, 92, 222, 110, 255); },
              centred("Press UP, DOWN and B to select", 164, 14, 255)}),
        centred("B to quit / Y to cancel", 164, 14, 255),
    };
    int at = 0;
    for (size_t k = 0; k < story.size(); ++k) {
        const int found = find_shown(r, story[k], at);
        EXPECT_GE(found, 0) << "step " << k << " of: the card, the question, no, play, the exit, the summary, "
                            << "B taken, the title, the menu, the quit page";
        if (found < 0) break;
        at = found;
    }
    EXPECT_TRUE(r.log.exited);

    // Play draws the wall of the map's own tile set, the City's tile 10.
    DATAFILE* city = load_datafile_with_password((data_dir() + "/" + USER_TILE_SET_FILES[1]).c_str(),
                                                 datafile_passwords::COMMON);
    ASSERT_NE(city, nullptr);
    BITMAP* wall = static_cast<BITMAP*>(city[10].dat);
    const int playing = find_shown(r, both({picture(GFX_STATUS_STRIP, 0, 188), text("Enjoy your custom level!", 5, 191, 149)}));
    bool wall_seen = false;
    for (int i = playing; i >= 0 && i < playing + 40 && i < static_cast<int>(r.log.segments.size()) && !wall_seen;
         ++i) {
        const HeadlessSegment& seg = r.log.segments[static_cast<size_t>(i)];
        if (seg.file == "-") continue;
        PALETTE pal;
        BITMAP* shown = load_bmp((r.out + "/" + seg.file).c_str(), pal);
        if (!shown) continue;
        BITMAP* back = back_buffer_of_screen(shown);
        wall_seen = frame_holds(back, wall);
        destroy_bitmap(back);
        destroy_bitmap(shown);
    }
    EXPECT_TRUE(wall_seen) << "a frame of play with the City's wall tile";
    unload_datafile(city);
}

}  // namespace
