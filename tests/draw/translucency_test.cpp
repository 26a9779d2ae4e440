// The translucency tables against the library's create_trans_table, byte for
// byte: the game's own palettes, random ones, and palettes full of equal
// colours where the lowest index must win.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "game/draw/translucency.h"
#include "game/world/resources.h"
#include "game/world/shared_files.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// The first pair (x, y) where the two tables differ, or "".
std::string first_difference(const COLOR_MAP& a, const COLOR_MAP& b) {
    for (int x = 0; x < PAL_SIZE; ++x)
        for (int y = 0; y < PAL_SIZE; ++y)
            if (a.data[x][y] != b.data[x][y])
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.data[x][y]) + " for " +
                       std::to_string(b.data[x][y]);
    return "";
}

void expect_same_as_library(const RGB* pal, const std::string& what) {
    auto mine = std::make_unique<COLOR_MAP>();
    auto library = std::make_unique<COLOR_MAP>();
    ASSERT_TRUE(make_half_trans_table(mine.get(), pal)) << what;
    create_trans_table(library.get(), pal, 128, 128, 128, nullptr);
    EXPECT_EQ(first_difference(*mine, *library), "") << what;
}

TEST(TransTable, TheGamesPalettes) {
    const std::string file = data_dir() + "/" + PALETTE_DATAFILE;
    DATAFILE* pal = load_datafile_with_password(file.c_str(), datafile_passwords::PALETTE);
    ASSERT_NE(pal, nullptr);
    for (int entry : {0, 1, 2}) expect_same_as_library(static_cast<RGB*>(pal[entry].dat), "entry " + std::to_string(entry));
    unload_datafile(pal);
}

TEST(TransTable, RandomPalettesAndEqualColours) {
    std::mt19937 rng(23);
    PALETTE pal;
    // Components from a few levels only make many colours equal and many
    // blends equally near to several entries.
    for (int levels : {64, 64, 9, 4, 2, 1}) {
        std::uniform_int_distribution<int> level(0, levels - 1);
        const int step = 63 / std::max(levels - 1, 1);
        for (RGB& c : pal) {
            c.r = static_cast<unsigned char>(level(rng) * step);
            c.g = static_cast<unsigned char>(level(rng) * step);
            c.b = static_cast<unsigned char>(level(rng) * step);
        }
        expect_same_as_library(pal, std::to_string(levels) + " levels");
    }
    // Magenta, the mask colour, is the one blend that may give entry 0.
    std::uniform_int_distribution<int> red(0, 63);
    for (RGB& c : pal) c = {static_cast<unsigned char>(red(rng)), 0, 63, 0};
    pal[0] = {63, 0, 63, 0};
    pal[7] = {63, 0, 63, 0};
    expect_same_as_library(pal, "magenta");
}

TEST(TransTable, LeavesToTheLibraryWhatItDoesNotSearchItself) {
    PALETTE pal;
    for (int i = 0; i < PAL_SIZE; ++i) pal[i] = {static_cast<unsigned char>(i % 64), 0, 0, 0};
    auto table = std::make_unique<COLOR_MAP>();
    std::memset(table.get(), 7, sizeof(COLOR_MAP));
    pal[3].g = 64;
    EXPECT_FALSE(make_half_trans_table(table.get(), pal)) << "a component out of range";
    pal[3].g = 0;
    RGB_MAP map;
    rgb_map = &map;
    EXPECT_FALSE(make_half_trans_table(table.get(), pal)) << "the library would use the rgb_map";
    rgb_map = nullptr;
    EXPECT_EQ(table->data[5][9], 7);
}

}  // namespace
