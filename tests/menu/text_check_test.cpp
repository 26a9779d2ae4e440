// The text checks the menu, story and stage-exit tests read screens with:
// the right text passes, and so does nothing else in its place.
#include <allegro.h>
#include <gtest/gtest.h>

#include "support/game_screen.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int INK = 255;

TEST(TextCheck, OnlyTheTextItselfInItsColourPasses) {
    struct Case {
        const char* name;
        void (*draw)(BITMAP*);
        bool centred_passes, left_passes;
    };
    // Centred on x 160 the text starts at x 92, where the left-end check looks.
    const Case cases[] = {
        {"the text", [](BITMAP* b) { textout_ex(b, font, "Bookmark Deleted.", 92, 120, INK, 0); }, true, true},
        {"the text over a black box",
         [](BITMAP* b) {
             rectfill(b, 60, 110, 260, 140, 0);
             textout_ex(b, font, "Bookmark Deleted.", 92, 120, INK, -1);
         },
         true, true},
        // Centred, a longer line would have moved to the left.
        {"a longer line from the same left end",
         [](BITMAP* b) { textout_ex(b, font, "Bookmark Deleted..", 92, 120, INK, 0); }, true, false},
        {"a longer line centred",
         [](BITMAP* b) { textout_centre_ex(b, font, "Bookmark Deleted!!", 160, 120, INK, 0); }, false, false},
        {"a box filled with the colour", [](BITMAP* b) { rectfill(b, 60, 110, 260, 140, INK); }, false, false},
        {"the text over another in the colour",
         [](BITMAP* b) {
             textout_ex(b, font, "Deleted Bookmark.", 92, 120, INK, 0);
             textout_ex(b, font, "Bookmark Deleted.", 92, 120, INK, -1);
         },
         false, false},
        {"another colour", [](BITMAP* b) { textout_ex(b, font, "Bookmark Deleted.", 92, 120, INK - 1, 0); }, false,
         false},
    };
    BITMAP* b = create_bitmap_ex(8, 320, 200);
    for (const Case& c : cases) {
        clear_to_color(b, 7);
        c.draw(b);
        EXPECT_EQ(shows_centred_text(b, "Bookmark Deleted.", 160, 120, INK), c.centred_passes) << c.name;
        EXPECT_EQ(shows_text(b, "Bookmark Deleted.", 92, 120, INK), c.left_passes) << c.name;
    }
    destroy_bitmap(b);
}

}  // namespace
