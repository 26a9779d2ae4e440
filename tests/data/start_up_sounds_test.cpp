// The sounds that start-up and the menu play, as the game loads them: the
// title jingle is short (the game waits for it without input), the menu
// music loops without a click, and the interface sounds are real sounds of
// a sensible length.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data_test_support.h"

namespace {

using data_test::Datafile;

class StartUpSounds : public ::testing::Test {
protected:
    void SetUp() override {
        data_test::start_allegro();
        sfx = data_test::load(data_test::data_path(SFX_DATAFILE), datafile_passwords::COMMON);
        ASSERT_TRUE(sfx);
    }
    const SAMPLE* sample(int n) const { return static_cast<SAMPLE*>(sfx.get()[n].dat); }
    static double seconds(const SAMPLE* s) { return double(s->len) / s->freq; }
    static int at(const SAMPLE* s, unsigned long i) { return static_cast<const unsigned char*>(s->data)[i] - 128; }
    static int peak(const SAMPLE* s) {
        int p = 0;
        for (unsigned long i = 0; i < s->len; ++i) p = std::max(p, std::abs(at(s, i)));
        return p;
    }
    Datafile sfx;
};

struct Length {
    int sample;
    double min_seconds, max_seconds;
};

TEST_F(StartUpSounds, AreAudibleAndOfTheirLength) {
    const Length lengths[] = {
        {81, 2.0, 4.0},   // title jingle
        {82, 4.0, 30.0},  // menu music loop
        {72, 0.2, 1.5},   // prompt chime
        {24, 0.05, 0.5},  // confirmation
        {51, 0.02, 0.3},  // blip, also a dry-fire click at 11 times its speed
    };
    for (const Length& l : lengths) {
        EXPECT_GE(seconds(sample(l.sample)), l.min_seconds) << "sample " << l.sample;
        EXPECT_LE(seconds(sample(l.sample)), l.max_seconds) << "sample " << l.sample;
        EXPECT_GE(peak(sample(l.sample)), data_test::AUDIBLE_PEAK) << "sample " << l.sample << " is too quiet";
    }
}

TEST_F(StartUpSounds, MenuMusicLoopsWithoutAClick) {
    const SAMPLE* s = sample(82);
    ASSERT_GT(s->len, 1000u);
    std::vector<int> steps;
    for (unsigned long i = 0; i + 1 < s->len; ++i) steps.push_back(std::abs(at(s, i + 1) - at(s, i)));
    std::sort(steps.begin(), steps.end());
    const int usual = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(at(s, 0) - at(s, s->len - 1)), usual);
    // And it does not get there by fading out and in around the loop point.
    int near_start = 0, near_end = 0;
    for (unsigned long i = 0; i < 2205; ++i) {
        near_start = std::max(near_start, std::abs(at(s, i)));
        near_end = std::max(near_end, std::abs(at(s, s->len - 1 - i)));
    }
    EXPECT_GT(near_start, 20);
    EXPECT_GT(near_end, 20);
}

TEST_F(StartUpSounds, NoTwoSamplesAreTheSame) {
    for (int a = 0; a < 93; ++a)
        for (int b = a + 1; b < 93; ++b) {
            const SAMPLE *x = sample(a), *y = sample(b);
            if (x->len != y->len) continue;
            bool same = true;
            for (unsigned long i = 0; i < x->len && same; ++i) same = at(x, i) == at(y, i);
            EXPECT_FALSE(same) << "samples " << a << " and " << b;
        }
}

}  // namespace
