// The fast copies against the library routines they stand for, byte for
// byte, on random pictures: sprites at every kind of place and clip, the zoom
// window at every stretch, the rows of the present at every height.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "game/draw/pixel_copies.h"
#include "draw/random_pictures.h"
#include "support/headless_allegro.h"

namespace {

// Each comparison draws one picture twice, through the fast routine and through Allegro, onto
// targets that start with the same pixels, then looks for a pixel that differs. The refusal tests
// cover the other half of the agreement: a fast routine returns false for a case it does not take,
// which leaves the drawing to the library. The generators have fixed seeds, so a failure comes
// back on the next run. The call here runs during static initialization, before main starts a
// test.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

TEST(DrawSpriteFast, MatchesTheLibraryAtEveryPlaceClipAndFlip) {
    std::mt19937 rng(7);
    const int sizes[][2] = {{1, 1}, {15, 3}, {16, 16}, {17, 5}, {32, 32}, {33, 31}, {100, 7}, {320, 200}, {401, 9}};
    Bitmap dest_fast(320, 200), dest_library(320, 200), under(320, 200);
    scribble(under, rng, 0);
    std::uniform_int_distribution<int> coord(-450, 450);
    std::uniform_int_distribution<int> clip_at(-20, 340);
    for (const auto& size : sizes) {
        Bitmap sprite(size[0], size[1]);
        for (int clear_one_in : {2, 5, 1000}) {
            scribble(sprite, rng, clear_one_in);
            for (int k = 0; k < 60; ++k) {
                // The first four places leave one corner pixel of the sprite over a corner of the
                // target: a 16x16 sprite goes to x 319 or -15 and y -15 or 199. Later places are
                // random, and the divisors pull them inward, x to within 450, 225 or 150 of 0 and
                // y to within 225, 150 or 112.
                const int x = k < 4 ? (k % 2 ? -size[0] + 1 : 320 - 1) : coord(rng) / (k % 3 + 1);
                const int y = k < 4 ? (k < 2 ? -size[1] + 1 : 200 - 1) : coord(rng) / (k % 3 + 2);
                const bool flip = k % 2 == 1;
                copy_pixels(under, dest_fast);
                copy_pixels(under, dest_library);
                if (k % 4 == 3) {
                    const int x1 = clip_at(rng), y1 = clip_at(rng) * 2 / 3;
                    // The corners given to set_clip_rect are inclusive, and the second can fall
                    // before the first: a draw of -20 gives x2 = x1 - 10. Allegro then draws
                    // nothing, and the fast copy must still return true and leave the same pixels.
                    const int x2 = x1 + clip_at(rng) / 2, y2 = y1 + clip_at(rng) / 3;
                    set_clip_rect(dest_fast, x1, y1, x2, y2);
                    set_clip_rect(dest_library, x1, y1, x2, y2);
                } else {
                    set_clip_rect(dest_fast, 0, 0, 319, 199);
                    set_clip_rect(dest_library, 0, 0, 319, 199);
                }
                ASSERT_TRUE(draw_sprite_fast(dest_fast, sprite, x, y, flip));
                if (flip)
                    draw_sprite_h_flip(dest_library, sprite, x, y);
                else
                    draw_sprite(dest_library, sprite, x, y);
                ASSERT_EQ(first_difference(dest_fast, dest_library), "")
                    << size[0] << "x" << size[1] << " at " << x << "," << y << (flip ? " flipped" : "");
            }
        }
    }
}

TEST(DrawSpriteFast, LeavesWhatItCannotDrawToTheLibrary) {
    Bitmap dest(64, 64), sprite(8, 8);
    BITMAP* deep = create_bitmap_ex(16, 8, 8);
    clear_to_color(dest, 3);
    set_clip_state(dest, FALSE);
    EXPECT_FALSE(draw_sprite_fast(dest, sprite, 0, 0, false)) << "unclipped: the library draws anywhere";
    set_clip_state(dest, TRUE);
    EXPECT_FALSE(draw_sprite_fast(dest, deep, 0, 0, false));
    EXPECT_FALSE(draw_sprite_fast(dest, dest, 4, 4, false)) << "a bitmap onto itself";
    EXPECT_EQ(getpixel(dest, 0, 0), 3);
    destroy_bitmap(deep);
}

// What the zoom makes through a work bitmap: the picture stretched into it at
// (320, 200), and the window copied back.
void zoom_by_library(BITMAP* frame, int w, int h, int x, int y) {
    // Made on the first call and kept for later ones. The largest stretch, 640x400 placed at (320,
    // 200), ends at column 960 and row 600, so it fits.
    static BITMAP* work = create_bitmap_ex(8, 960, 720);
    stretch_blit(frame, work, 0, 0, frame->w, frame->h, 320, 200, w, h);
    blit(work, frame, 320 + x, 200 + y, 0, 0, frame->w, frame->h);
}

TEST(ZoomWindowInPlace, MatchesTheLibraryForEveryStretchAndWindow) {
    std::mt19937 rng(11);
    Bitmap picture(320, 200), fast(320, 200), library(320, 200);
    // Every width and height of the zoom's range, with windows at both ends
    // and in between, even and odd.
    for (int w = 320; w <= 640; w += 16) {
        scribble(picture, rng, 3);
        for (int h = 200; h <= 400; h += 10) {
            // The | 1 applies after the division and makes the last window odd: w = 640 gives 320
            // / 3 = 106, then 107. At w = 320 there is no room to move and it gives 1, which the
            // check below skips.
            const int windows[][2] = {{0, 0}, {w - 320, h - 200}, {(w - 320) / 2, (h - 200) / 2},
                                      {(w - 320) / 3 | 1, (h - 200) / 3 | 1}};
            for (const auto& at : windows) {
                if (at[0] > w - 320 || at[1] > h - 200) continue;
                // The fast zoom overwrites its own source, so both frames are refilled from the
                // untouched picture for each window.
                copy_pixels(picture, fast);
                copy_pixels(picture, library);
                ASSERT_TRUE(zoom_window_in_place(fast, w, h, at[0], at[1]));
                zoom_by_library(library, w, h, at[0], at[1]);
                ASSERT_EQ(first_difference(fast, library), "") << w << "x" << h << " at " << at[0] << "," << at[1];
            }
        }
    }
}

TEST(ZoomWindowInPlace, RefusesWindowsOutsideThePictureAndShrinking) {
    Bitmap frame(320, 200);
    clear_to_color(frame, 9);
    // At 640x400 a 320x200 window can start no further than (320, 200), so 321 and 201 are each
    // one too far.
    EXPECT_FALSE(zoom_window_in_place(frame, 640, 400, 321, 0));
    EXPECT_FALSE(zoom_window_in_place(frame, 640, 400, 0, 201));
    EXPECT_FALSE(zoom_window_in_place(frame, 640, 400, -1, 0));
    EXPECT_FALSE(zoom_window_in_place(frame, 300, 400, 0, 0));
    set_clip_rect(frame, 10, 10, 100, 100);
    EXPECT_FALSE(zoom_window_in_place(frame, 640, 400, 0, 0)) << "the library's blit would keep to the clip";
    EXPECT_EQ(getpixel(frame, 0, 0), 9);
}

TEST(StretchRowsFast, MatchesTheLibraryForEveryHeight) {
    std::mt19937 rng(5);
    // A picture's own height, and the top 200 rows of a 240-row picture.
    const int pictures[][2] = {{200, 200}, {240, 240}, {240, 200}};
    for (const auto& picture : pictures) {
        const int src_h = picture[1];
        Bitmap src(320, picture[0]);
        scribble(src, rng, 4);
        // Each height up to 250 is tried, then steps of 13 up to 510, so rows are both dropped and
        // repeated.
        for (int h = 1; h <= 520; h += (h < 250 ? 1 : 13)) {
            Bitmap fast(320, 520), library(320, 520);
            // Rows from h down keep 77 in both, so a fast copy that wrote past its height would
            // show up as a difference.
            clear_to_color(fast, 77);
            clear_to_color(library, 77);
            ASSERT_TRUE(stretch_rows_fast(src, 320, src_h, fast, 320, h));
            stretch_blit(src, library, 0, 0, 320, src_h, 0, 0, 320, h);
            ASSERT_EQ(first_difference(fast, library), "") << src_h << " rows to " << h;
        }
    }
}

TEST(StretchRowsFast, OnTheScreenAsOnAMemoryBitmap) {
    std::mt19937 rng(3);
    Bitmap src(320, 200), library(320, 240);
    scribble(src, rng, 4);
    for (const int mode_h : {240, 200}) {
        ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT, 320, mode_h, 0, 0), 0);
        clear_to_color(screen, 1);
        ASSERT_TRUE(stretch_rows_fast(src, 320, 200, screen, SCREEN_W, SCREEN_H));
        clear_to_color(library, 1);
        stretch_blit(src, library, 0, 0, 320, 200, 0, 0, 320, mode_h);
        // The library bitmap has 240 rows in both modes, so only the mode_h rows that the screen
        // has are compared.
        for (int y = 0; y < mode_h; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(getpixel(screen, x, y), getpixel(library, x, y)) << x << "," << y << " of " << mode_h;
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    }
}

TEST(StretchRowsFast, LeavesOtherStretchesToTheLibrary) {
    Bitmap src(320, 200), dest(640, 480);
    clear_to_color(dest, 4);
    EXPECT_FALSE(stretch_rows_fast(src, 320, 200, dest, 640, 480)) << "a change of width";
    EXPECT_FALSE(stretch_rows_fast(src, 320, 200, dest, 320, 481)) << "taller than the target";
    EXPECT_FALSE(stretch_rows_fast(src, 320, 201, dest, 320, 240)) << "more rows than the picture has";
    // Set last, so that the refusals above are due to sizes alone. Starting at x = 1, it cuts
    // column 0 off the 320x240 target.
    set_clip_rect(dest, 1, 0, 639, 479);
    EXPECT_FALSE(stretch_rows_fast(src, 320, 200, dest, 320, 240)) << "a clip inside the target";
    EXPECT_EQ(getpixel(dest, 0, 0), 4);
}

}  // namespace
