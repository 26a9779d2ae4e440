// Every text of the real editor reads where it prints it, over each tile
// set: the tile-set question over the title picture, the hints, the speed
// line and the cursor panel over the tile set's backgrounds, the message
// line and the three menus. The editor draws its 320 x 240 frame whole onto
// the screen, so a saved screen is the frame; each text's ink is measured
// against the pixels around it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/world/shared_files.h"
#include "support/contrast.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

enum class Align { Left, Centre, Right };

struct Text {
    const char* picture;
    const char* text;
    int x, y;  // the left end, the centre or the right end by `align`
    Align align;
    int colour, bg;
};

constexpr int HINT = 125, SPEED = 166, WHITE = 255, MESSAGE = 149, TITLE = 166, GENERATOR = 144;

const Text TEXTS[] = {
    {"title", "Press the appropriate button", 160, 52, Align::Centre, WHITE, 0},
    {"title", "to select a tile set to use:", 160, 60, Align::Centre, WHITE, 0},
    {"title", "(B)  City Landscape", 160, 86, Align::Centre, WHITE, 0},
    {"title", "(Y)  A Cave Beneath", 160, 94, Align::Centre, WHITE, 0},
    {"title", "(X)  Underwater Lab", 160, 102, Align::Centre, WHITE, 0},
    {"title", "(A)  A Beach Sunset", 160, 110, Align::Centre, WHITE, 0},
    {"title", "ZUROROD STALWARK", 160, 160, Align::Centre, TITLE, 0},
    {"title", "AND THE MARTIAN KESSERAL", 160, 168, Align::Centre, TITLE, 0},
    {"title", "Custom Level Generator", 160, 200, Align::Centre, GENERATOR, 0},
    {"placed", "HOLD (L), (R) OR (SELECT)", 6, 6, Align::Left, HINT, -1},
    {"placed", "  FOR MENU FUNCTIONS", 6, 14, Align::Left, HINT, -1},
    {"placed", "PRESS (HOME) TO EXIT", 6, 24, Align::Left, HINT, -1},
    {"placed", "(A), (B), (X) TILES", 6, 32, Align::Left, HINT, -1},
    {"placed", "SPEED EDIT (Y) OFF", 6, 44, Align::Left, SPEED, -1},
    {"placed", "Current Cursor Tile", 8, 55, Align::Left, WHITE, -1},
    {"placed", "  -> x = 1, y = 1", 8, 63, Align::Left, WHITE, -1},
    {"placed", "TIL: Wall Tile 0", 16, 72, Align::Left, WHITE, -1},
    {"placed", "Cursor Rate =  80 %", 8, 84, Align::Left, WHITE, -1},
    {"placed", "Tile Placement.", 5, 231, Align::Left, MESSAGE, -1},
    {"fast", "SPEED EDIT (Y) ON", 6, 44, Align::Left, SPEED, -1},
    {"r_menu", "(R Menu)", 310, 120, Align::Right, WHITE, 0},
    {"r_menu", "(VOLDN), (VOLUP) cycles through tiles", 310, 140, Align::Right, WHITE, 0},
    {"r_menu", "Tile Setting = 0", 310, 148, Align::Right, WHITE, 0},
    {"r_menu", "(B) Fills 3x3 Tile Area", 310, 170, Align::Right, WHITE, 0},
    {"r_menu", "(X) Clears 3x3 Tile Area", 310, 180, Align::Right, WHITE, 0},
    {"l_menu", "(L Menu)", 10, 120, Align::Left, WHITE, 0},
    {"l_menu", "(VOLDN), (VOLUP) cycles through NPCs", 10, 140, Align::Left, WHITE, 0},
    {"l_menu", "NPC Setting = 0", 10, 148, Align::Left, WHITE, 0},
    {"l_menu", "(B) Fill Entire Map", 10, 170, Align::Left, WHITE, 0},
    {"l_menu", "(X) Clear Entire Map", 10, 180, Align::Left, WHITE, 0},
    {"select_menu", "(SELECT Menu)", 310, 120, Align::Right, WHITE, 0},
    {"select_menu", "(<) Load Previous 'USER.MAP' (Undo)", 310, 140, Align::Right, WHITE, 0},
    {"select_menu", "(>) Save Current Map As: 'USER.MAP'", 310, 148, Align::Right, WHITE, 0},
    {"select_menu", "(VOLDN), (VOLUP) Adjust Cursor Rate", 310, 170, Align::Right, WHITE, 0},
    {"select_menu", "(UP) Gamma Brightness Correction", 310, 180, Align::Right, WHITE, 0},
    {"select_menu", "(DN) Reverse Tiles On Map", 310, 190, Align::Right, WHITE, 0},
};

// The title's question (once its texts are on the screen), the first tile
// placed at the cursor, the fast steps on, then each menu held; a screen
// saved at each. The answer is let go once the tile set starts loading: the
// editor waits for that before its first frame.
std::string script(const char* tile_set_button) {
    const std::string b = tile_set_button;
    return "frames 2\ndump title.bmp\npress " + b + "\nframes 1\nrelease " + b + "\npresents 4\n" +
           "press B\npresents 2\nrelease B\npresents 2\ndump placed.bmp\n" +
           "press Y\npresents 1\nrelease Y\npresents 2\ndump fast.bmp\n" +
           "press R\npresents 2\ndump r_menu.bmp\nrelease R\npresents 2\n" +
           "press L\npresents 2\ndump l_menu.bmp\nrelease L\npresents 2\n" +
           "press SELECT\npresents 2\ndump select_menu.bmp\nrelease SELECT\npresents 2\npress START\n";
}

TEST(ReadableEditor, EveryTextOverEveryTileSet) {
    const struct {
        const char* name;
        const char* button;
    } sets[] = {{"City", "B"}, {"Cave", "Y"}, {"Lab", "X"}, {"Beach", "A"}};
    DATAFILE* pal = load_datafile_with_password((data_dir() + "/" + PALETTE_DATAFILE).c_str(),
                                                datafile_passwords::PALETTE);
    ASSERT_NE(pal, nullptr);
    const RGB* normal = static_cast<const RGB*>(pal[PAL_NORMAL].dat);
    int measured = 0;
    for (const auto& set : sets) {
        SCOPED_TRACE(set.name);
        ScopedTempDir dir("qx-readable-editor-");
        const std::string out = dir.path() + "/out";
        link_game_data(dir.path());
        std::filesystem::create_directories(out);
        const std::string script_file = dir.path() + "/script";
        std::ofstream(script_file) << script(set.button);
        const ProgramResult r = run_program(program_path("editor"), dir.path(),
                                            {"QX_HEADLESS=1", "QX_HEADLESS_OUT=" + out, "QX_HEADLESS_SCRIPT=" + script_file,
                                             "QX_HEADLESS_IMAGES=0"},
                                            60);
        ASSERT_FALSE(r.timed_out) << r.output;
        for (const Text& t : TEXTS) {
            PALETTE shown_palette;
            BITMAP* shown = load_bmp((out + "/" + t.picture + ".bmp").c_str(), shown_palette);
            ASSERT_NE(shown, nullptr) << t.picture << "\n" << r.output;
            const int len = text_length(font, t.text);
            const int x = t.align == Align::Left ? t.x : t.align == Align::Centre ? t.x - len / 2 : t.x - len;
            const contrast::EdgeContrast e = contrast::text_contrast(shown, normal, t.text, x, t.y, t.colour, t.bg);
            EXPECT_EQ(e.intact, e.pixels) << t.picture << ": \"" << t.text << "\" is not printed there";
            EXPECT_TRUE(contrast::readable(e))
                << t.picture << ": \"" << t.text << "\" " << e.legible << " of " << e.edges << " edges legible, median "
                << e.median << ", weakest " << e.weakest;
            ++measured;
            destroy_bitmap(shown);
        }
    }
    EXPECT_EQ(measured, 4 * static_cast<int>(std::size(TEXTS)));
    unload_datafile(pal);
}

}  // namespace
