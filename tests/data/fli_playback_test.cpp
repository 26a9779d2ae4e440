// FLI files through Allegro's own player, the one the game plays them with:
// the writer's test frames and the intro video decode frame by frame with
// their palettes. The player needs timers, which the driver-less system
// lacks, so the test lends it the library's own Unix mutexes and thread timer.
#include <fstream>

#include "data_test_support.h"
// After allegro.h, which they build on.
#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include "datagen/media/intro_video.h"
#include "fli_test_frames.h"

namespace {

_DRIVER_INFO* thread_timer_only() {
    static _DRIVER_INFO list[] = {{TIMERDRV_UNIX_PTHREADS, &timerdrv_unix_pthreads, TRUE}, {0, nullptr, 0}};
    return list;
}

class FliPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        data_test::start_allegro();
        static const bool timers = [] {
            system_driver->create_mutex = _unix_create_mutex;
            system_driver->destroy_mutex = _unix_destroy_mutex;
            system_driver->lock_mutex = _unix_lock_mutex;
            system_driver->unlock_mutex = _unix_unlock_mutex;
            system_driver->timer_drivers = thread_timer_only;
            return install_timer() == 0;
        }();
        ASSERT_TRUE(timers);
    }
    void TearDown() override { close_fli(); }
};

TEST_F(FliPlayback, TheWritersFramesDecodeExactly) {
    const auto steps = fli_test::frames();
    std::vector<std::uint8_t> bytes = fli_test::encode(steps);
    ASSERT_EQ(open_memory_fli(bytes.data()), FLI_OK);
    for (std::size_t n = 0; n < steps.size(); ++n) {
        ASSERT_EQ(next_fli_frame(0), FLI_OK) << "frame " << n;
        int wrong = 0;
        for (int y = 0; y < datagen::FLI_H; ++y)
            for (int x = 0; x < datagen::FLI_W; ++x)
                wrong += fli_bitmap->line[y][x] != steps[n].pixels[static_cast<std::size_t>(y * datagen::FLI_W + x)];
        EXPECT_EQ(wrong, 0) << "frame " << n;
        for (int i = 0; i < 256; ++i) {
            const auto& c = steps[n].palette[static_cast<std::size_t>(i)];
            EXPECT_EQ(fli_palette[i].r, c.r) << "frame " << n << " colour " << i;
            EXPECT_EQ(fli_palette[i].g, c.g) << "frame " << n << " colour " << i;
            EXPECT_EQ(fli_palette[i].b, c.b) << "frame " << n << " colour " << i;
        }
    }
    EXPECT_EQ(next_fli_frame(0), FLI_EOF);
}

TEST_F(FliPlayback, TheIntroVideoPlaysToItsEndInTheGamePalette) {
    std::ifstream in(data_test::data_path("intro_vid.fli"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(open_memory_fli(bytes.data()), FLI_OK);
    int frames = 0;
    while (next_fli_frame(0) == FLI_OK) ++frames;
    EXPECT_EQ(frames, datagen::INTRO_FRAMES);
    EXPECT_EQ(fli_bitmap->w, 320);
    EXPECT_EQ(fli_bitmap->h, 200);
    // It ends in the game's own colours, so the fade to the title is smooth.
    data_test::Datafile pal = data_test::load(data_test::data_path(PALETTE_DATAFILE), datafile_passwords::PALETTE);
    ASSERT_TRUE(pal);
    const RGB* normal = static_cast<const RGB*>(pal.get()[PAL_NORMAL].dat);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(fli_palette[i].r, normal[i].r) << i;
        EXPECT_EQ(fli_palette[i].g, normal[i].g) << i;
        EXPECT_EQ(fli_palette[i].b, normal[i].b) << i;
    }
}

}  // namespace
