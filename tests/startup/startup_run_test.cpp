// The real game, from start-up to shut-down, on the headless platform: what
// it shows, in which order, and what it plays.
#include <gtest/gtest.h>

#include <allegro.h>

#include <map>
#include <string>

#include "game/world/shared_files.h"
#include "support/headless_allegro.h"
#include "support/game_sounds.h"
#include "support/program_run.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int RUN_TIMEOUT_S = 120;

struct GameRun {
    ProgramResult result;
    HeadlessLog log;
    std::string out;
};

// Each kind of run happens once, however many tests read it.
const GameRun& run_game(const std::string& kind, const std::vector<std::string>& missing, const std::string& script) {
    static std::map<std::string, GameRun> runs;
    auto found = runs.find(kind);
    if (found != runs.end()) return found->second;
    const SharedRun shared = shared_game_run("startup-" + kind, script, RUN_TIMEOUT_S,
                                             [&](const std::string& dir) { link_game_data(dir, missing); });
    GameRun r;
    r.result = shared.result;
    r.out = shared.out;
    r.log = read_headless_log(r.out);
    return runs.emplace(kind, r).first->second;
}

// Once the menu music plays (the `sounds`-th sound from where the script
// stands), the player chooses Quit and confirms it; each press is held until
// the menu answers it with its sound.
std::string then_quit(int sounds) {
    return "voices " + std::to_string(sounds) +
           "\npress UP\nvoices 1\nrelease UP\n"
           "press B\nvoices 1\nrelease B\n"
           "press B\nvoices 1\nrelease B\n";
}

// Logo jingle, intro sound, title jingle, menu music.
const GameRun& plain_run() { return run_game("plain", {}, then_quit(4)); }

struct Bitmap {
    BITMAP* bmp = nullptr;
    Bitmap() = default;
    explicit Bitmap(BITMAP* b) : bmp(b) {}
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap() {
        if (bmp) destroy_bitmap(bmp);
    }
};

BITMAP* load_frame(const GameRun& r, const HeadlessSegment& s) {
    if (s.file == "-") return nullptr;
    PALETTE pal;
    return load_bmp((r.out + "/" + s.file).c_str(), pal);
}

bool same_pixels(BITMAP* a, BITMAP* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

// The index of the first segment from `from` on that shows `expected`, or -1.
int find_segment(const GameRun& r, BITMAP* expected, size_t from = 0) {
    for (size_t i = from; i < r.log.segments.size(); ++i) {
        Bitmap frame(load_frame(r, r.log.segments[i]));
        if (same_pixels(frame.bmp, expected)) return static_cast<int>(i);
    }
    return -1;
}

// The graphics datafile as the game loads it.
DATAFILE* graphics() {
    static DATAFILE* gfx = load_datafile_with_password((data_dir() + "/" + GRAPHICS_DATAFILE).c_str(),
                                                       datafile_passwords::COMMON);
    return gfx;
}

BITMAP* gfx_entry(int n) { return static_cast<BITMAP*>(graphics()[n].dat); }

// The screen as the game stretches a 320 x 200 picture over 320 x 240.
BITMAP* stretched(BITMAP* picture) {
    BITMAP* screen_image = create_bitmap_ex(8, 320, 240);
    clear_bitmap(screen_image);
    stretch_blit(picture, screen_image, 0, 0, picture->w, picture->h, 0, 0, 320, 240);
    return screen_image;
}

BITMAP* expected_title() {
    Bitmap back(create_bitmap_ex(8, 320, 200));
    clear_bitmap(back.bmp);
    draw_sprite(back.bmp, gfx_entry(GFX_TITLE), 0, 0);
    draw_sprite(back.bmp, gfx_entry(GFX_MAIN_MENU_LABELS), 90, 24);
    return stretched(back.bmp);
}

// The right edge of white (colour 255) pixels in a box of a frame, -1 if none.
int white_right_edge(BITMAP* frame, int x1, int y1, int x2, int y2) {
    int edge = -1;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (getpixel(frame, x, y) == 255 && x > edge) edge = x;
    return edge;
}

long sample_frames(const char* file) {
    SAMPLE* s = load_wav((data_dir() + "/" + file).c_str());
    const long n = s ? static_cast<long>(s->len) : -1;
    if (s) destroy_sample(s);
    return n;
}

TEST(StartUp, EndsByHandingOverToTheHandheldMenuWhichFailsHere) {
    const GameRun& r = plain_run();
    ASSERT_FALSE(r.result.timed_out) << r.result.output;
    EXPECT_EQ(r.result.exit_code, 0) << r.result.output;
    EXPECT_TRUE(r.log.exited);
}

TEST(StartUp, ShowsLoadingLogoIntroAndTitleInThatOrder) {
    const GameRun& r = plain_run();
    ASSERT_NE(graphics(), nullptr);
    // "Loading, Please Wait." grows by one dot per datafile loaded.
    int loading_edges[3] = {-1, -1, -1};
    size_t i = 0;
    for (int dots = 0; dots < 3 && i < r.log.segments.size(); ++i) {
        Bitmap frame(load_frame(r, r.log.segments[i]));
        if (!frame.bmp) continue;
        const int edge = white_right_edge(frame.bmp, 10, 10, 319, 17);
        if (edge > (dots ? loading_edges[dots - 1] : 0)) loading_edges[dots++] = edge;
    }
    EXPECT_GT(loading_edges[0], 10 + 8 * 20);
    EXPECT_EQ(loading_edges[1] - loading_edges[0], 8);
    EXPECT_EQ(loading_edges[2] - loading_edges[1], 8);

    Bitmap logo(stretched(gfx_entry(GFX_LOGO)));
    const int logo_at = find_segment(r, logo.bmp, i);
    ASSERT_GE(logo_at, 0) << "the logo never showed";
    Bitmap title(expected_title());
    const int title_at = find_segment(r, title.bmp, static_cast<size_t>(logo_at));
    ASSERT_GT(title_at, logo_at) << "the title never showed after the logo";
    int video_frames = 0;
    for (int s = logo_at + 1; s < title_at; ++s)
        if (r.log.segments[static_cast<size_t>(s)].light > 0) ++video_frames;
    EXPECT_GE(video_frames, 3) << "the intro video played between the logo and the title";
    EXPECT_GT(r.log.segments[static_cast<size_t>(logo_at)].light, 0) << "the logo was faded in";
    EXPECT_GT(r.log.segments[static_cast<size_t>(title_at)].light, 0) << "the title was faded in";
}

TEST(StartUp, PlaysTheJingleTheIntroSoundTheTitleJingleAndTheMenuMusic) {
    const GameRun& r = plain_run();
    ASSERT_GE(r.log.voices.size(), 4u);
    EXPECT_EQ(r.log.voices[0].length, sample_frames("zor_logo.wav"));
    EXPECT_EQ(r.log.voices[1].length, sample_frames("intro_snd.wav"));
    EXPECT_EQ(r.log.voices[2].length, game_sound_length(SFX_TITLE_JINGLE));
    EXPECT_EQ(r.log.voices[3].length, game_sound_length(SFX_MENU_MUSIC));
    // Nothing is read while the title jingle plays: the menu music follows
    // only once it has ended.
    const long jingle_ms = game_sound_length(SFX_TITLE_JINGLE) * 1000 / 22050;
    EXPECT_GE(r.log.voices[3].at_ms - r.log.voices[2].at_ms, jingle_ms - 20);
}

// The wait of the logo: from the last step of its fade-in to the first step of
// its fade-out, in milliseconds and in the game's looks at its input, rests
// and retraces (each step of a fade takes two). Both -1 when not found.
struct LogoWait {
    long ms = -1;
    long looks = -1;
    long ended_at_ms = -1;  // the first step of the fade-out
};

LogoWait logo_wait(const GameRun& r) {
    Bitmap logo(stretched(gfx_entry(GFX_LOGO)));
    const int at = find_segment(r, logo.bmp);
    if (at < 0) return {};
    const long segment = r.log.segments[static_cast<size_t>(at)].number;
    const HeadlessFrame* brightest = nullptr;
    const HeadlessFrame* dimmer = nullptr;
    for (const HeadlessFrame& f : r.log.frames) {
        if (f.segment != segment || dimmer) continue;
        if (!brightest || f.light >= brightest->light)
            brightest = &f;
        else
            dimmer = &f;
    }
    if (!dimmer) return {};
    return {dimmer->at_ms - brightest->at_ms, dimmer->looks - brightest->looks, dimmer->at_ms};
}

// A wait cut short at its first poll: that poll and the first two steps of the
// fade-out (the first one leaves the palette as it was), with a look to spare.
constexpr long LOOKS_OF_NO_WAIT = 6;

TEST(StartUp, TheLogoStaysWhileItsJinglePlaysUnlessBIsPressed) {
    const long jingle_ms = sample_frames("zor_logo.wav") * 1000 / 22050;
    ASSERT_GT(jingle_ms, 2500) << "the jingle must outlast the logo's fade-in for this test";
    const GameRun& plain_game = plain_run();
    const LogoWait plain = logo_wait(plain_game);
    const GameRun& skipped = run_game("skip", {}, "voices 1\npress B\nvoices 1\nrelease B\n" + then_quit(2));
    ASSERT_EQ(skipped.result.exit_code, 0) << skipped.result.output;
    const LogoWait with_b = logo_wait(skipped);
    EXPECT_GT(plain.ms, 400) << "without B the logo waits for the rest of the jingle";
    ASSERT_FALSE(plain_game.log.voices.empty());
    // The mixer plays in slices of about 12 ms, a voice ends within one.
    EXPECT_GE(plain.ended_at_ms, plain_game.log.voices[0].at_ms + jingle_ms - 25)
        << "without B the fade-out begins once the jingle has ended";
    EXPECT_GT(plain.looks, 10 * LOOKS_OF_NO_WAIT) << "the wait polls for B all along";
    EXPECT_GE(with_b.ms, 0);
    EXPECT_GE(with_b.looks, 0);
    EXPECT_LE(with_b.looks, LOOKS_OF_NO_WAIT) << "with B held the wait ends at the next poll";
}

TEST(StartUp, WithoutTheIntroVideoItsNoticeShowsAndNoSoundIsLoaded) {
    const GameRun& r = run_game("no-video", {"intro_vid.fli"}, then_quit(3));
    ASSERT_EQ(r.result.exit_code, 0) << r.result.output;
    bool notice = false;
    for (const HeadlessSegment& s : r.log.segments) {
        Bitmap frame(load_frame(r, s));
        if (frame.bmp && white_right_edge(frame.bmp, 10, 220, 319, 227) >= 10 + 8 * 29) notice = true;
    }
    EXPECT_TRUE(notice) << "\"intro_vid.fli - FILE NOT FOUND\" at (10, 220)";
    ASSERT_GE(r.log.voices.size(), 3u) << "logo jingle, title jingle, menu music";
    EXPECT_EQ(r.log.voices[0].length, sample_frames("zor_logo.wav"));
    EXPECT_EQ(r.log.voices[1].length, game_sound_length(SFX_TITLE_JINGLE));
    EXPECT_EQ(r.log.voices[2].length, game_sound_length(SFX_MENU_MUSIC));
}

TEST(StartUp, AMissingLogoJingleEndsTheLogoWaitAtOnce) {
    const GameRun& r = run_game("no-jingle", {"zor_logo.wav"}, then_quit(3));
    ASSERT_EQ(r.result.exit_code, 0) << r.result.output;
    const LogoWait wait = logo_wait(r);
    EXPECT_GE(wait.ms, 0);
    EXPECT_GE(wait.looks, 0);
    EXPECT_LE(wait.looks, LOOKS_OF_NO_WAIT) << "not a single poll for B";
    ASSERT_FALSE(r.log.voices.empty());
    EXPECT_EQ(r.log.voices[0].length, sample_frames("intro_snd.wav"));
}

TEST(StartUp, AMissingDatafileStopsTheGameWithAReason) {
    for (const char* file : {PALETTE_DATAFILE, GRAPHICS_DATAFILE, SFX_DATAFILE}) {
        const ScopedTempDir dir("qx-startup-");
        link_game_data(dir.path(), {file});
        const ProgramResult r = run_game_headless(dir.path(), dir.path(), "", RUN_TIMEOUT_S);
        EXPECT_EQ(r.exit_code, 1) << file;
        EXPECT_NE(r.output.find(file), std::string::npos) << r.output;
    }
}

}  // namespace
