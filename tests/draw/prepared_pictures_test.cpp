// The pictures prepared for drawing on every frame against the library
// routines they stand for, byte for byte, on random pictures at every kind
// of place and clip: the masked layers plain and mirrored, the translucent
// pictures through tables that keep colour 0, and both prepared again when
// their picture changes.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "draw/random_pictures.h"
#include "game/draw/prepared_pictures.h"
#include "game/world/resources.h"
#include "support/headless_allegro.h"

namespace {

// A prepared picture works in two steps: follow() takes in a bitmap's pixels, then a draw call
// uses what was found, or returns false where that does not apply. The tests run this pair beside
// the Allegro routine on identical targets, first over many places and clips, then with one object
// while its bitmap is edited or swapped. Translucent drawing also depends on Allegro's global
// color_map, which has to point at a table whose row 0 leaves the background alone. The last test
// uses follow_loaded() instead of follow(), and its result holds until a datafile is released.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

// Colour 0 over any colour leaves it, as in the game's own tables.
void keep_under_clear(COLOR_MAP& table) {
    // The first index is the sprite's colour and the second the colour under it, so row 0 becomes
    // the identity: data[0][5] is 5.
    for (int c = 0; c < PAL_SIZE; ++c) table.data[0][c] = static_cast<unsigned char>(c);
}

// The sprite sorted as the mist is sorted, then drawn.
bool draw_by_sorted_pixels(BITMAP* dest, BITMAP* sprite, int x, int y) {
    // One object serves every call, so follow() has to notice by itself that the sprite differs
    // from the last one. The draw comes after it, on the same bitmap.
    static TranslucentPicture runs;
    runs.follow(sprite);
    return runs.draw_trans(dest, sprite, x, y);
}

// Banks of a few colours between stretches of colour 0, as the mist is
// made: runs of every length, ends at every column.
void blotch(BITMAP* b, std::mt19937& rng) {
    std::uniform_int_distribution<int> length(1, 40), colour(0, 3);
    const int colours[] = {0, 0, 229, 231};
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w;) {
            const int c = colours[colour(rng)];
            // This inner loop is what advances x. A length is at least 1, so the row comes to an
            // end, and the last stretch is cut at the edge: from x = 310 a length of 40 stops at
            // 320, not 350. Writing through line needs an 8-bit memory bitmap.
            for (int end = std::min(b->w, x + length(rng)); x < end; ++x) b->line[y][x] = static_cast<unsigned char>(c);
        }
}

TEST(TranslucentPicture, BlendLikeTheLibraryThroughATableThatKeepsColour0) {
    static COLOR_MAP table;
    std::mt19937 rng(22);
    for (auto& row : table.data)
        for (unsigned char& c : row) c = static_cast<unsigned char>(rng());
    // Has to come after the random fill, which also wrote row 0.
    keep_under_clear(table);
    color_map = &table;
    expect_same_everywhere(
        11, draw_by_sorted_pixels, [](BITMAP* d, BITMAP* s, int x, int y) { draw_trans_sprite(d, s, x, y); });
    // Long runs of one colour, clipped anywhere along them.
    Bitmap sprite(320, 200), under(320, 200), fast(320, 200), library(320, 200);
    scribble(under, rng, 0);
    for (const Place& p : places(rng, 320, 200)) {
        // A new picture for each place goes through the same static object, so the runs are found
        // afresh as well as cut by the clip.
        blotch(sprite, rng);
        copy_pixels(under, fast);
        copy_pixels(under, library);
        clip_both(fast, library, rng, p.clip);
        ASSERT_TRUE(draw_by_sorted_pixels(fast, sprite, p.x, p.y));
        draw_trans_sprite(library, sprite, p.x, p.y);
        ASSERT_EQ(first_difference(fast, library), "") << "at " << p.x << "," << p.y;
    }
}

TEST(TranslucentPicture, AreMadeAgainWhenThePictureChanges) {
    COLOR_MAP table;
    std::mt19937 rng(23);
    for (auto& row : table.data)
        for (unsigned char& c : row) c = static_cast<unsigned char>(rng());
    keep_under_clear(table);
    color_map = &table;
    TranslucentPicture runs;
    Bitmap under(320, 200), fast(320, 200), library(320, 200);
    scribble(under, rng, 0);
    // A refused draw is reported as text, so that it cannot pass for a match. At (3, -4) the top
    // four rows of the sprite fall outside the target.
    const auto same_as_library = [&](BITMAP* sprite) {
        copy_pixels(under, fast);
        copy_pixels(under, library);
        runs.follow(sprite);
        if (!runs.draw_trans(fast, sprite, 3, -4)) return std::string("not drawn");
        draw_trans_sprite(library, sprite, 3, -4);
        return first_difference(fast, library);
    };
    Bitmap sprite(300, 180);
    blotch(sprite, rng);
    EXPECT_EQ(same_as_library(sprite), "");
    // The pixel lands at (302, 175), inside the target, so runs kept from before the change could
    // show up in the comparison.
    putpixel(sprite, 299, 179, 7);  // one pixel, the last
    EXPECT_EQ(same_as_library(sprite), "") << "a changed pixel";
    clear_to_color(sprite, 0);
    EXPECT_EQ(same_as_library(sprite), "") << "a picture of colour 0 alone";
    Bitmap other(301, 180);
    blotch(other, rng);
    EXPECT_EQ(same_as_library(other), "") << "another picture";
    EXPECT_FALSE(runs.draw_trans(fast, sprite, 0, 0)) << "the runs are of another picture";
    // The runs belong to this picture by now, so the refusal comes from target and picture being
    // the same bitmap.
    EXPECT_FALSE(runs.draw_trans(other, other, 0, 0)) << "the picture onto itself";
    // Colour 0 would now turn a 5 into a 6, so clear pixels can no longer be skipped. No follow()
    // comes in between, so draw_trans itself has to look at the table.
    table.data[0][5] = 6;
    EXPECT_FALSE(runs.draw_trans(fast, other, 0, 0)) << "colour 0 changes what lies under it";
    table.data[0][5] = 5;
    BITMAP* deep = create_bitmap_ex(16, 8, 8);
    runs.follow(deep);
    EXPECT_FALSE(runs.draw_trans(fast, deep, 0, 0)) << "no runs of a 16-bit picture";
    destroy_bitmap(deep);
}

// The runs of the sprite, found as the layers find them, then drawn.
template <bool H_FLIP>
bool draw_by_runs_masked(BITMAP* dest, BITMAP* sprite, int x, int y) {
    // As a static in a template there is one object for each value of H_FLIP, so plain and
    // mirrored drawing do not share runs. Taking the flag as a template argument leaves the four
    // parameters that expect_same_everywhere passes.
    static MaskedPicture runs;
    runs.follow(sprite);
    return runs.draw(dest, sprite, x, y, H_FLIP);
}

TEST(MaskedPicture, CopiesLikeTheLibraryPlainAndMirrored) {
    expect_same_everywhere(31, draw_by_runs_masked<false>, [](BITMAP* d, BITMAP* s, int x, int y) { draw_sprite(d, s, x, y); });
    expect_same_everywhere(
        32, draw_by_runs_masked<true>, [](BITMAP* d, BITMAP* s, int x, int y) { draw_sprite_h_flip(d, s, x, y); });
    // Long runs and long gaps, clipped anywhere along them.
    std::mt19937 rng(33);
    Bitmap sprite(320, 200), under(320, 200), fast(320, 200), library(320, 200);
    scribble(under, rng, 0);
    for (const bool flip : {false, true})
        for (const Place& p : places(rng, 320, 200)) {
            blotch(sprite, rng);
            copy_pixels(under, fast);
            copy_pixels(under, library);
            clip_both(fast, library, rng, p.clip);
            ASSERT_TRUE(flip ? draw_by_runs_masked<true>(fast, sprite, p.x, p.y)
                             : draw_by_runs_masked<false>(fast, sprite, p.x, p.y));
            if (flip)
                draw_sprite_h_flip(library, sprite, p.x, p.y);
            else
                draw_sprite(library, sprite, p.x, p.y);
            ASSERT_EQ(first_difference(fast, library), "") << (flip ? "mirrored " : "") << "at " << p.x << "," << p.y;
        }
}

TEST(MaskedPicture, RunsAreFoundAgainWhenThePictureChanges) {
    std::mt19937 rng(34);
    MaskedPicture runs;
    Bitmap under(320, 200), fast(320, 200), library(320, 200);
    scribble(under, rng, 0);
    const auto same_as_library = [&](BITMAP* sprite) {
        copy_pixels(under, fast);
        copy_pixels(under, library);
        runs.follow(sprite);
        if (!runs.draw(fast, sprite, 3, -4, true)) return std::string("not drawn");
        draw_sprite_h_flip(library, sprite, 3, -4);
        return first_difference(fast, library);
    };
    Bitmap sprite(300, 180);
    blotch(sprite, rng);
    EXPECT_EQ(same_as_library(sprite), "");
    // Mirrored, column 0 is drawn at the right end: this pixel lands at (3 + 299, 179 - 4) = (302,
    // 175), inside the target.
    putpixel(sprite, 0, 179, 0);
    putpixel(sprite, 299, 0, 9);
    EXPECT_EQ(same_as_library(sprite), "") << "changed pixels at the ends of rows";
    Bitmap other(301, 180);
    blotch(other, rng);
    EXPECT_EQ(same_as_library(other), "") << "another picture";
    EXPECT_FALSE(runs.draw(fast, sprite, 0, 0, false)) << "the runs are of another picture";
    EXPECT_FALSE(runs.draw(other, other, 0, 0, false)) << "the picture onto itself";
    set_clip_state(fast, FALSE);
    EXPECT_FALSE(runs.draw(fast, other, 0, 0, false)) << "unclipped: the library draws anywhere";
    set_clip_state(fast, TRUE);
    BITMAP* deep = create_bitmap_ex(16, 8, 8);
    runs.follow(deep);
    EXPECT_FALSE(runs.draw(fast, deep, 0, 0, false)) << "no runs of a 16-bit picture";
    destroy_bitmap(deep);
}

}  // namespace

namespace {

// A datafile of no objects, released as the game releases its own.
void release_a_datafile() {
    // The array's first entry is its DAT_END terminator, so a walk over it finds no objects. The
    // block is handed to release_datafile and not touched here afterwards.
    auto* d = static_cast<DATAFILE*>(std::malloc(sizeof(DATAFILE)));
    *d = DATAFILE{nullptr, DAT_END, 0, nullptr};
    release_datafile(d);
}

TEST(PreparedPictures, APictureOfALoadedDatafileIsComparedAgainOnceADatafileIsReleased) {
    std::mt19937 rng(35);
    Bitmap sprite(300, 180), under(320, 200), fast(320, 200), library(320, 200);
    scribble(under, rng, 0);
    blotch(sprite, rng);
    MaskedPicture runs;
    // Unlike the lambdas of the tests above, this one does not follow the bitmap first, so it
    // draws with whatever follow_loaded() last found.
    const auto same_as_library = [&] {
        copy_pixels(under, fast);
        copy_pixels(under, library);
        if (!runs.draw(fast, sprite, 5, 7, false)) return std::string("not drawn");
        draw_sprite(library, sprite, 5, 7);
        return first_difference(fast, library);
    };
    follow_loaded(runs, sprite);
    EXPECT_TRUE(runs.still_loaded(sprite));
    EXPECT_EQ(same_as_library(), "");
    Bitmap other(300, 180);
    // The size is the same as the sprite's, so the two cannot be told apart by their dimensions.
    EXPECT_FALSE(runs.still_loaded(other)) << "another picture";
    // A datafile released: the place of its pictures may now hold another.
    putpixel(sprite, 150, 90, 0);
    putpixel(sprite, 151, 90, 77);
    release_a_datafile();
    EXPECT_FALSE(runs.still_loaded(sprite));
    follow_loaded(runs, sprite);
    EXPECT_TRUE(runs.still_loaded(sprite));
    EXPECT_EQ(same_as_library(), "") << "the pixels found again";
    BITMAP* deep = create_bitmap_ex(16, 8, 8);
    follow_loaded(runs, deep);
    EXPECT_FALSE(runs.still_loaded(deep)) << "no runs of a 16-bit picture, looked at again each time";
    destroy_bitmap(deep);
}

}  // namespace
