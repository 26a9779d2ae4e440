// Every state of the zoom that its steps and clamps reach, from the insets
// at 0 where every stage and session starts: the zoom step gives exactly what
// the library's stretch into the work bitmap and blit back would give.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <queue>
#include <random>
#include <set>

#include "game/flow/startup.h"
#include "game/flow/story_loop.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "story_fixture.h"

namespace {

using Insets = std::array<int, 4>;

class ZoomStates : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        picture = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        expected = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        work = create_bitmap(zoom_buffer->w, zoom_buffer->h);
        clear_bitmap(work);
        std::mt19937 rng(13);
        for (int y = 0; y < BACK_BUFFER_H; ++y)
            for (int x = 0; x < BACK_BUFFER_W; ++x) picture->line[y][x] = static_cast<unsigned char>(rng());
    }
    void TearDown() override {
        destroy_bitmap(picture);
        destroy_bitmap(expected);
        destroy_bitmap(work);
        StoryTest::TearDown();
    }

    // The zoom through a work bitmap of the zoom buffer's size, as written.
    void zoom_by_library(const Insets& r) {
        blit(picture, expected, 0, 0, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
        stretch_blit(expected, work, 0, 0, 320, 200, 320, 200, 640 - r[3], 400 - r[1]);
        blit(work, expected, 470 - r[2], 350 - r[0], 0, 0, 320, 200);
    }

    // One zoom step from `r` in `state`; answers the insets it leaves.
    static Insets step(const Insets& r, int state) {
        std::memcpy(zoom_rect, r.data(), sizeof zoom_rect);
        zoom_state = state;
        apply_zoom();
        Insets next;
        std::memcpy(next.data(), zoom_rect, sizeof zoom_rect);
        return next;
    }

    bool shows_expected() const {
        for (int y = 0; y < BACK_BUFFER_H; ++y)
            if (std::memcmp(back_buffer->line[y], expected->line[y], BACK_BUFFER_W) != 0) return false;
        return true;
    }

    BITMAP* picture = nullptr;
    BITMAP* expected = nullptr;
    BITMAP* work = nullptr;
};

TEST_F(ZoomStates, EveryReachableStateShowsWhatTheLibraryShows) {
    std::set<Insets> seen{{0, 0, 0, 0}};
    std::queue<Insets> todo;
    todo.push({0, 0, 0, 0});
    while (!todo.empty()) {
        const Insets r = todo.front();
        todo.pop();
        zoom_by_library(r);
        blit(picture, back_buffer, 0, 0, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
        const Insets in = step(r, ZOOM_IN);
        ASSERT_TRUE(shows_expected()) << "insets " << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
        const Insets out = step(r, ZOOM_OUT);
        for (const Insets& next : {in, out})
            if (seen.insert(next).second) todo.push(next);
    }
    // Zooming in and out from any point of the way makes many more states
    // than the plain 14 frames in and 7 out.
    EXPECT_GT(seen.size(), 2000u);
}

TEST_F(ZoomStates, TheCloseViewStaysCloseAndTheWorkBitmapOfA200LineModeServesAsWell) {
    BITMAP* const full = zoom_buffer;
    zoom_buffer = create_bitmap(3 * 320, 3 * 200);
    for (const Insets& r : {Insets{0, 0, 0, 0}, Insets{150, 200, 150, 320}, Insets{69, 90, 69, 144}}) {
        zoom_by_library(r);
        blit(picture, back_buffer, 0, 0, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
        step(r, ZOOM_CLOSE);
        EXPECT_TRUE(shows_expected()) << r[3];
        EXPECT_EQ(zoom_state, ZOOM_CLOSE);
    }
    destroy_bitmap(zoom_buffer);
    zoom_buffer = full;
}

}  // namespace
