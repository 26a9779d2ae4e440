// The full-screen story pages (attract, closing, cut-scenes, restart
// prompts, help manual, prologue) as the game draws them, and the two story
// videos with their sounds as ffprobe and sox see them.
#include <cmath>
#include <fstream>
#include <set>

#include "data_test_support.h"
// After allegro.h, which they build on.
#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include "datagen/media/story_videos.h"
#include "game/world/shared_files.h"

namespace {

using data_test::Datafile;
using data_test::run;

std::vector<int> story_entries() {
    std::vector<int> n;
    for (int i = 520; i <= 554; ++i) n.push_back(i);
    for (int i = 556; i <= 565; ++i) n.push_back(i);
    for (int i = 567; i <= 569; ++i) n.push_back(i);
    return n;
}

class StoryPages : public ::testing::Test {
protected:
    void SetUp() override {
        data_test::start_allegro();
        gfx = data_test::load(data_test::data_path(GRAPHICS_DATAFILE), datafile_passwords::COMMON);
        ASSERT_TRUE(gfx);
    }
    BITMAP* entry(int n) const { return static_cast<BITMAP*>(gfx.get()[n].dat); }
    static int transparent(const BITMAP* b, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += b->line[y][x] == 0;
        return n;
    }
    // Index-0 pixels whose four neighbours are all opaque: holes through
    // which the picture underneath would show in a part meant to cover it.
    static int pinholes(const BITMAP* b) {
        int n = 0;
        for (int y = 1; y < b->h - 1; ++y)
            for (int x = 1; x < b->w - 1; ++x)
                n += b->line[y][x] == 0 && b->line[y - 1][x] && b->line[y + 1][x] && b->line[y][x - 1] &&
                     b->line[y][x + 1];
        return n;
    }
    static std::set<int> colours(const BITMAP* b, int x0, int y0, int x1, int y1) {
        std::set<int> s;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) s.insert(b->line[y][x]);
        return s;
    }
    Datafile gfx;
};

TEST_F(StoryPages, EveryPageIsAFullScreenPictureOfItsOwn) {
    // A stand-in is a box of three or four colours; a real page has many,
    // and no two pages are the same picture.
    std::set<std::vector<unsigned char>> seen;
    for (int n : story_entries()) {
        const BITMAP* b = entry(n);
        ASSERT_EQ(b->w, 320) << "entry " << n;
        ASSERT_EQ(b->h, 200) << "entry " << n;
        EXPECT_GE(colours(b, 0, 0, 319, 199).size(), 8u) << "entry " << n << " looks like a stand-in";
        std::vector<unsigned char> pixels;
        for (int y = 0; y < 200; ++y) pixels.insert(pixels.end(), b->line[y], b->line[y] + 320);
        EXPECT_TRUE(seen.insert(pixels).second) << "entry " << n << " repeats an earlier page";
    }
}

TEST_F(StoryPages, TheClosingPictureCoversTheTextsOfTheEarlierPage) {
    // Pages 3 and 4 of the ending redraw 521 over the last page's texts.
    EXPECT_EQ(transparent(entry(GFX_CLOSING_PAGE), 0, 0, 319, 199), 0);
}

TEST_F(StoryPages, TheSonarOverlayShowsTheBayThroughItsWindowOnly) {
    // 550 is drawn over 549 without a clear: its window must let 549 show,
    // its frame must cover it without holes.
    const BITMAP* b = entry(GFX_SCENE_9C + 1);
    const int see_through = transparent(b, 0, 0, 319, 199);
    EXPECT_GT(see_through, 320 * 200 / 5);
    EXPECT_LT(see_through, 320 * 200 * 3 / 4);
    EXPECT_EQ(transparent(b, 0, 0, 40, 199), 0) << "the frame at the left is not solid";
    EXPECT_EQ(pinholes(b), 0);
}

TEST_F(StoryPages, TheAttractPanelLeavesTheTitlesLettersAndStripInView) {
    // 520 is drawn over the title 578: the letters (left and right of the
    // menu pages' place) and the strip at y 175 must show through.
    const BITMAP* b = entry(GFX_ATTRACT_PICTURE);
    EXPECT_EQ(transparent(b, 0, 0, 85, 199), 86 * 200);
    EXPECT_EQ(transparent(b, 234, 0, 319, 199), 86 * 200);
    EXPECT_EQ(transparent(b, 0, 175, 319, 199), 320 * 25);
    EXPECT_EQ(transparent(b, 100, 30, 220, 160), 0) << "the panel does not cover the title's middle";
    EXPECT_EQ(pinholes(b), 0);
}

TEST_F(StoryPages, HelpPagesLeaveThePromptCornerEmpty) {
    // The game draws the button prompt (24 x 23) at (295, 177) over each
    // page: under it lies one flat colour, no text.
    for (int n = GFX_HELP_FIRST_PAGE; n < GFX_HELP_FIRST_PAGE + 9; ++n) {
        const BITMAP* b = entry(n);
        EXPECT_EQ(colours(b, 292, 174, 315, 195).size(), 1u) << "entry " << n;
        EXPECT_EQ(transparent(b, 0, 0, 319, 199), 0) << "entry " << n;
    }
}

TEST_F(StoryPages, PagesUnderAQuestionKeepTheMessageStripPlain) {
    // The message strip (entry 0) covers rows 188 to 199 of these pages and
    // the question is printed there: nothing of the picture may peek out.
    for (int n : {523, 525, 527, 537, 551, 552, 553, 554, 567}) {
        const BITMAP* b = entry(n);
        EXPECT_LE(colours(b, 0, 186, 319, 199).size(), 2u) << "entry " << n;
    }
}

// The story videos.

double number_after(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size());
}

double video_seconds(const std::string& file) {
    const auto r = run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                       "stream=nb_read_frames,r_frame_rate -of default=nw=1 '" +
                       data_test::data_path(file.c_str()) + "'");
    const double frames = number_after(r.output, "nb_read_frames=");
    const std::string rate = r.output.substr(r.output.find("r_frame_rate=") + 13);
    return frames * std::atof(rate.c_str() + rate.find('/') + 1) / std::atof(rate.c_str());
}

struct Video {
    const char* video;
    const char* sound;
    int frames;
};

void PrintTo(const Video& v, std::ostream* os) { *os << v.video; }

class StoryVideos : public ::testing::TestWithParam<Video> {};

TEST_P(StoryVideos, DecodeAsTenToTwentySecondsOf320x200) {
    const std::string path = data_test::data_path(GetParam().video);
    const auto probe = run("ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height "
                           "-of default=nw=1 '" + path + "'");
    ASSERT_EQ(probe.status, 0) << probe.output;
    EXPECT_NE(probe.output.find("codec_name=flic"), std::string::npos) << probe.output;
    EXPECT_NE(probe.output.find("width=320"), std::string::npos) << probe.output;
    EXPECT_NE(probe.output.find("height=200"), std::string::npos) << probe.output;
    const double seconds = video_seconds(GetParam().video);
    EXPECT_GE(seconds, 10.0);
    EXPECT_LE(seconds, 20.0);
    const auto decode = run("ffmpeg -v error -i '" + path + "' -f null -");
    EXPECT_EQ(decode.status, 0) << decode.output;
    EXPECT_EQ(decode.output, "");
}

TEST_P(StoryVideos, TheSoundIsReadAt22050AndEndsWithTheVideo) {
    const std::string path = data_test::data_path(GetParam().sound);
    const auto rate = run("sox --i -r '" + path + "'");
    ASSERT_EQ(rate.status, 0) << rate.output;
    EXPECT_EQ(std::atoi(rate.output.c_str()), 22050);
    EXPECT_EQ(std::atoi(run("sox --i -c '" + path + "'").output.c_str()), 1);
    const double seconds = std::atof(run("sox --i -D '" + path + "'").output.c_str());
    EXPECT_GT(seconds, 5.0);
    EXPECT_LE(seconds, video_seconds(GetParam().video));
    const auto stat = run("sox '" + path + "' -n stat");
    ASSERT_EQ(stat.status, 0) << stat.output;
    EXPECT_GT(number_after(stat.output, "Maximum amplitude:"), 0.3) << stat.output;
}

TEST(StoryVideoFrames, TheVideosTellDifferentStoriesFromTheIntro) {
    // The prologue and the outro are films of their own, not copies.
    std::set<std::string> hashes;
    for (const char* f : {INTRO_VIDEO_FILE, PROLOGUE_VIDEO_FILE, OUTRO_VIDEO_FILE}) {
        const auto r = run("md5sum '" + data_test::data_path(f) + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        hashes.insert(r.output.substr(0, 32));
    }
    EXPECT_EQ(hashes.size(), 3u);
}

// Allegro's own player, the one the game uses. It needs timers, which the
// driver-less system lacks, so the test lends it the library's Unix mutexes
// and thread timer.
_DRIVER_INFO* thread_timer_only() {
    static _DRIVER_INFO list[] = {{TIMERDRV_UNIX_PTHREADS, &timerdrv_unix_pthreads, TRUE}, {0, nullptr, 0}};
    return list;
}

TEST_P(StoryVideos, PlayInTheGamesPlayerAsMovingPicturesThatFadeOut) {
    data_test::start_allegro();
    system_driver->create_mutex = _unix_create_mutex;
    system_driver->destroy_mutex = _unix_destroy_mutex;
    system_driver->lock_mutex = _unix_lock_mutex;
    system_driver->unlock_mutex = _unix_unlock_mutex;
    system_driver->timer_drivers = thread_timer_only;
    ASSERT_EQ(install_timer(), 0);
    std::ifstream in(data_test::data_path(GetParam().video), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(open_memory_fli(bytes.data()), FLI_OK);
    int frames = 0, moving = 0;
    reset_fli_variables();
    while (next_fli_frame(0) == FLI_OK) {
        ++frames;
        moving += fli_bmp_dirty_from <= fli_bmp_dirty_to;
        reset_fli_variables();
    }
    EXPECT_EQ(frames, GetParam().frames);
    EXPECT_GT(moving, frames * 3 / 4) << "most frames should change something";
    // It ends faded to black, so the game's own fade-out follows smoothly.
    for (int i = 0; i < 256; ++i) EXPECT_LE(fli_palette[i].r + fli_palette[i].g + fli_palette[i].b, 24) << i;
    close_fli();
}

INSTANTIATE_TEST_SUITE_P(Story, StoryVideos,
                         ::testing::Values(Video{PROLOGUE_VIDEO_FILE, PROLOGUE_SOUND_FILE, datagen::PROLOGUE_FRAMES},
                                           Video{OUTRO_VIDEO_FILE, OUTRO_SOUND_FILE, datagen::OUTRO_FRAMES}),
                         [](const ::testing::TestParamInfo<Video>& i) {
                             std::string s = i.param.video;
                             return s.substr(0, s.find('_'));
                         });

}  // namespace
