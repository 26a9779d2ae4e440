// The fast whole-view copies against the library routines they stand for,
// byte for byte, on random pictures: the translucent sprite through random
// and real tables, the turned sprite at every kind of place and clip, the
// table-top's squeeze, and the shaken present at every move, on memory and
// on the screen.
#include <allegro.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "draw/random_pictures.h"
#include "game/draw/translucency.h"
#include "game/draw/view_copies.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

TEST(DrawTransSpriteFast, MatchesTheLibraryThroughARandomTable) {
    static COLOR_MAP table;
    std::mt19937 rng(21);
    for (auto& row : table.data)
        for (unsigned char& c : row) c = static_cast<unsigned char>(rng());
    color_map = &table;
    expect_same_everywhere(
        1, draw_trans_sprite_fast, [](BITMAP* d, BITMAP* s, int x, int y) { draw_trans_sprite(d, s, x, y); });
}

TEST(DrawTransSpriteFast, MatchesTheLibraryThroughAHalfTranslucencyTable) {
    static COLOR_MAP table;
    PALETTE pal;
    std::mt19937 rng(4);
    for (RGB& c : pal) c = RGB{static_cast<unsigned char>(rng() % 64), static_cast<unsigned char>(rng() % 64),
                               static_cast<unsigned char>(rng() % 64), 0};
    make_trans_table(table, pal);
    color_map = &table;
    expect_same_everywhere(
        2, draw_trans_sprite_fast, [](BITMAP* d, BITMAP* s, int x, int y) { draw_trans_sprite(d, s, x, y); });
}

TEST(DrawSpriteVhFlipFast, MatchesTheLibraryAtEveryPlaceAndClip) {
    expect_same_everywhere(
        3, draw_sprite_vh_flip_fast, [](BITMAP* d, BITMAP* s, int x, int y) { draw_sprite_vh_flip(d, s, x, y); });
}

TEST(ViewCopiesFast, LeaveWhatTheyCannotDrawToTheLibrary) {
    Bitmap dest(64, 64), sprite(8, 8);
    BITMAP* deep = create_bitmap_ex(16, 8, 8);
    clear_to_color(dest, 3);
    set_clip_state(dest, FALSE);
    EXPECT_FALSE(draw_sprite_vh_flip_fast(dest, sprite, 0, 0)) << "unclipped: the library draws anywhere";
    EXPECT_FALSE(draw_trans_sprite_fast(dest, sprite, 0, 0));
    set_clip_state(dest, TRUE);
    EXPECT_FALSE(draw_sprite_vh_flip_fast(dest, deep, 0, 0));
    EXPECT_FALSE(draw_trans_sprite_fast(dest, deep, 0, 0));
    EXPECT_FALSE(draw_sprite_vh_flip_fast(dest, dest, 4, 4)) << "a bitmap onto itself";
    COLOR_MAP* const kept = color_map;
    color_map = nullptr;
    EXPECT_FALSE(draw_trans_sprite_fast(dest, sprite, 0, 0)) << "no table";
    color_map = kept;
    EXPECT_FALSE(stretch_sprite_rows_fast(dest, deep, 8));
    EXPECT_FALSE(stretch_sprite_rows_fast(dest, sprite, 65)) << "taller than the target";
    EXPECT_EQ(getpixel(dest, 0, 0), 3);
    destroy_bitmap(deep);
}

// The table-top's frame squeezed back into the back buffer, and the
// general case of any height.
TEST(StretchSpriteRowsFast, MatchesTheLibraryForEveryHeight) {
    std::mt19937 rng(8);
    for (const int src_h : {240, 200, 13}) {
        Bitmap src(320, src_h), under(320, 480);
        scribble(src, rng, 3);
        scribble(under, rng, 0);
        for (int h = 1; h <= 480; h += (h < 250 ? 1 : 11)) {
            Bitmap fast(320, 480), library(320, 480);
            copy_pixels(under, fast);
            copy_pixels(under, library);
            ASSERT_TRUE(stretch_sprite_rows_fast(fast, src, h));
            stretch_sprite(library, src, 0, 0, 320, h);
            ASSERT_EQ(first_difference(fast, library), "") << src_h << " rows to " << h;
        }
    }
}

// The shaken present: every move the shake makes and others, over what the
// target showed before.
TEST(StretchRowsMovedFast, MatchesTheLibraryForEveryMove) {
    std::mt19937 rng(6);
    Bitmap src(320, 200), under(320, 240);
    scribble(src, rng, 4);
    scribble(under, rng, 0);
    for (int dy = 0; dy <= 12; ++dy)
        for (int dx = 0; dx <= 12; ++dx)
            for (const int h : {240, 200, 239}) {
                Bitmap fast(320, 240), library(320, 240);
                copy_pixels(under, fast);
                copy_pixels(under, library);
                ASSERT_TRUE(stretch_rows_moved_fast(src, 320, 200, fast, 320, h, dx, dy));
                stretch_blit(src, library, 0, 0, 320, 200, dx, dy, 320, h);
                ASSERT_EQ(first_difference(fast, library), "") << dx << "," << dy << " to " << h << " rows";
            }
    Bitmap dest(320, 240);
    EXPECT_FALSE(stretch_rows_moved_fast(src, 320, 200, dest, 320, 240, -1, 0)) << "moved left";
    EXPECT_FALSE(stretch_rows_moved_fast(src, 320, 200, dest, 640, 240, 2, 2)) << "a change of width";
}

TEST(StretchRowsMovedFast, OnTheScreenAsOnAMemoryBitmap) {
    std::mt19937 rng(9);
    Bitmap src(320, 200), library(320, 240);
    scribble(src, rng, 4);
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT, 320, 240, 0, 0), 0);
    for (const auto& at : {std::pair{6, 1}, std::pair{2, 8}, std::pair{8, 4}}) {
        clear_to_color(screen, 1);
        clear_to_color(library, 1);
        ASSERT_TRUE(stretch_rows_moved_fast(src, 320, 200, screen, SCREEN_W, SCREEN_H, at.first, at.second));
        stretch_blit(src, library, 0, 0, 320, 200, at.first, at.second, 320, 240);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(getpixel(screen, x, y), getpixel(library, x, y)) << x << "," << y;
    }
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
}

// The table-top's turn against the mapping itself, pixel by pixel: both
// players' turns and turns that leave rows out on either side, into a
// target as tall as the table-top's frame and into one whose height leaves
// columns over after the blocks of eight.
TEST(TurnQuarterClockwiseFast, PutsEveryViewPixelWhereTheTurnSays) {
    std::mt19937 rng(12);
    Bitmap view(320, 200);
    for (const int target_h : {240, 237})
        for (const int turned_x : {200, 360, 0, 5, 319, 330, 519, 600, -3})
            for (int clear_one_in : {2, 1000}) {
                Bitmap under(320, target_h), fast(320, target_h), expected(320, target_h);
                scribble(under, rng, 0);
                scribble(view, rng, clear_one_in);
                copy_pixels(under, fast);
                copy_pixels(under, expected);
                ASSERT_TRUE(turn_quarter_clockwise_fast(fast, view, turned_x));
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < target_h; ++x) {
                        const int tx = turned_x - y;
                        if (tx >= 0 && tx < 320 && view.b->line[y][x] != 0) expected.b->line[x][tx] = view.b->line[y][x];
                    }
                ASSERT_EQ(first_difference(fast, expected), "") << turned_x << " into " << target_h << " rows";
            }
}

}  // namespace
