// The zoom of the view and the shaking screen.
#include <gtest/gtest.h>

#include "game/flow/startup.h"
#include "game/flow/story_loop.h"
#include "game/flow/system_controls.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/sound_fx.h"
#include "story_fixture.h"

namespace {

// Fixture with a known picture in the back buffer, so that a pixel read after a zoom tells which
// source pixel it came from.
class Zoom : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        for (int y = 0; y < BACK_BUFFER_H; ++y)
            for (int x = 0; x < BACK_BUFFER_W; ++x) putpixel(back_buffer, x, y, pattern(x, y));
    }
    // Gives 1 to 251, never 0, so no patterned pixel can pass for one cleared to 0. A step of one
    // pixel changes the value by 7 across or 13 down, modulo 251, so a picture shifted by one
    // pixel does not match.
    static int pattern(int x, int y) { return (x * 7 + y * 13) % 251 + 1; }
    // At these limits the view is unscaled; all zeros is the closest view.
    static void open_view() {
        for (int k = 0; k < 4; ++k) zoom_rect[k] = ZOOM_INSET_LIMITS[k];
    }
    // The frames until the state settles at `target`, with the world re-arming
    // the zoom out each frame as it does in play; -1 when it never does.
    static int frames_until(int target, bool world_rearms) {
        // Forty frames is well above the 14 that closing takes, so a zoom that never settles ends
        // in -1 and not in an endless loop.
        for (int n = 1; n <= 40; ++n) {
            if (world_rearms) zoom_state = ZOOM_OUT;
            apply_zoom();
            if (zoom_state == target) return n;
        }
        return -1;
    }
};

// The last inset runs between 320 and 0. Closing takes 24 a frame: 13 frames make 312, and the
// 14th is cut short at 0. Opening takes 48: 6 frames make 288, and the 7th stops at 320.
TEST_F(Zoom, HoldingEqualsClosesInOverFourteenFramesAndReleasingOpensOverSeven) {
    open_view();
    zoom_state = ZOOM_NORMAL;
    hold({"KEY_EQUALS"});
    int r3_at_frame_1 = -1;
    for (int n = 1; n <= 14; ++n) {
        zoom_state = ZOOM_OUT;  // the world's frame start; the key acts after it
        apply_zoom();
        if (n == 1) r3_at_frame_1 = zoom_rect[3];
        if (n < 14) {
            EXPECT_EQ(zoom_state, ZOOM_IN) << n;
        }
    }
    EXPECT_EQ(r3_at_frame_1, 320 - 24);
    EXPECT_EQ(zoom_state, ZOOM_CLOSE) << "closed after 14 frames";
    EXPECT_EQ(zoom_rect[0] + zoom_rect[1] + zoom_rect[2] + zoom_rect[3], 0);
    // The world asks for the zoom out on each frame, but the held key must win every time.
    for (int n = 0; n < 5; ++n) {
        zoom_state = ZOOM_OUT;
        apply_zoom();
        EXPECT_EQ(zoom_state, ZOOM_CLOSE) << "stays close while held";
    }
    release_all();
    EXPECT_EQ(frames_until(ZOOM_NORMAL, true), 7);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(zoom_rect[k], ZOOM_INSET_LIMITS[k]);
}

TEST_F(Zoom, MinusWinsOverEquals) {
    zoom_state = ZOOM_CLOSE;
    hold({"KEY_EQUALS", "KEY_MINUS"});
    apply_zoom();
    EXPECT_EQ(zoom_state, ZOOM_OUT);
    // One opening step from 0, twice the size of a closing one.
    EXPECT_EQ(zoom_rect[3], 48);
}

TEST_F(Zoom, TheOpenViewGivesBackTheFrameAndTheCloseViewDoublesIt) {
    open_view();
    // The rectangle is already at its limits, so a single call settles the state and must leave
    // the picture unchanged.
    zoom_state = ZOOM_OUT;
    apply_zoom();
    EXPECT_EQ(zoom_state, ZOOM_NORMAL);
    bool same = true;
    // Both loops stop at the first difference, so a bad frame gives one failure and not one for
    // each pixel.
    for (int y = 0; y < BACK_BUFFER_H && same; ++y)
        for (int x = 0; x < BACK_BUFFER_W && same; ++x) same = getpixel(back_buffer, x, y) == pattern(x, y);
    EXPECT_TRUE(same) << "the unscaled frame";

    apply_zoom();  // the normal view does not stretch
    for (int& r : zoom_rect) r = 0;
    zoom_state = ZOOM_CLOSE;
    apply_zoom();
    // Doubled around (150, 150) / 2 from the top left: left of and below the centre.
    const int points[][2] = {{0, 0}, {1, 1}, {100, 60}, {319, 199}, {200, 17}};
    for (const auto& p : points)
        EXPECT_EQ(getpixel(back_buffer, p[0], p[1]), pattern((150 + p[0]) / 2, (150 + p[1]) / 2))
            << p[0] << "," << p[1];
    EXPECT_EQ(zoom_state, ZOOM_CLOSE);
}

class Jitter : public StoryTest {
protected:
    void TearDown() override {
        // Stops the sound even when a test ends early at an ASSERT, so that the next one does not
        // begin with a shaking screen.
        halt_sample(sfx_sample(SFX_EXPLOSION));
        StoryTest::TearDown();
    }
};

TEST_F(Jitter, TheFrameShakesByStrobeWhileAnExplosionSounds) {
    start_sample(sfx_sample(SFX_EXPLOSION), 255, 128, 1000, 1);
    ASSERT_TRUE(is_sfx_playing(SFX_EXPLOSION));
    struct Case {
        int strobe_phase, jitter, dx, dy;
    };
    // Phases 0, 4 and 8 each have their own offset, while 3 and 10 have none. With the jitter
    // setting at 0 the same phases must leave the frame in place.
    const Case cases[] = {{0, 1, 6, 1}, {4, 1, 2, 8}, {8, 1, 8, 4}, {3, 1, 0, 0}, {10, 1, 0, 0},
                          {0, 0, 0, 0}, {4, 0, 0, 0}};
    constexpr int OLD = 9, NEW = 7;
    for (const Case& c : cases) {
        // Two colours tell the old screen from the new frame. At phase 0 the frame begins at (6,
        // 1), so column 5 and row 0 must still be OLD.
        clear_to_color(screen, OLD);
        clear_to_color(back_buffer, NEW);
        strobe = c.strobe_phase;
        screen_jitter = c.jitter;
        show_frame();
        // The strip that the offset uncovers keeps what the screen showed.
        EXPECT_EQ(getpixel(screen, c.dx, c.dy), NEW) << c.strobe_phase << "/" << c.jitter;
        // Without an offset there is no uncovered strip, and the point before it would lie off the
        // screen.
        if (c.dx > 0) {
            EXPECT_EQ(getpixel(screen, c.dx - 1, 120), OLD) << c.strobe_phase;
        }
        if (c.dy > 0) {
            EXPECT_EQ(getpixel(screen, 160, c.dy - 1), OLD) << c.strobe_phase;
        }
    }
    // Phase 0 with jitter on would move the frame by (6, 1), so a NEW pixel at (0, 0) shows that
    // the sound is needed as well.
    halt_sample(sfx_sample(SFX_EXPLOSION));
    strobe = 0;
    screen_jitter = 1;
    clear_to_color(screen, OLD);
    show_frame();
    EXPECT_EQ(getpixel(screen, 0, 0), NEW) << "still without an explosion";
}

}  // namespace
