// The three palettes as the game loads them: one layout, and every index the
// game draws with by number looking like its use.
#include "data_test_support.h"
#include "support/contrast.h"

namespace {

using data_test::Datafile;

double lum(const RGB& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

class Palettes : public ::testing::Test {
protected:
    void SetUp() override {
        data_test::start_allegro();
        pal = data_test::load(data_test::data_path(PALETTE_DATAFILE), datafile_passwords::PALETTE);
        ASSERT_TRUE(pal);
        gfx = data_test::load(data_test::data_path(GRAPHICS_DATAFILE), datafile_passwords::COMMON);
        ASSERT_TRUE(gfx);
    }
    const RGB* palette(int n) const { return static_cast<const RGB*>(pal.get()[n].dat); }
    const RGB& normal(int i) const { return palette(PAL_NORMAL)[i]; }
    Datafile pal, gfx;
};

TEST_F(Palettes, AreSixBitWithBlackAtZeroAndWhiteAt255) {
    for (int p : {PAL_GAMMA, PAL_NORMAL, PAL_INFRARED}) {
        for (int i = 0; i < 256; ++i) {
            EXPECT_LE(palette(p)[i].r, 63) << p << ":" << i;
            EXPECT_LE(palette(p)[i].g, 63) << p << ":" << i;
            EXPECT_LE(palette(p)[i].b, 63) << p << ":" << i;
        }
        EXPECT_EQ(lum(palette(p)[0]), 0.0) << p;
        EXPECT_GE(lum(palette(p)[255]), 62.0) << p;
    }
    EXPECT_LT(lum(normal(1)), 4.0);
}

// Texts the game prints on black must read on black, also while the gamma
// option or the scanner's infra-red look is on.
TEST_F(Palettes, TextColoursReadOnBlack) {
    for (int p : {PAL_GAMMA, PAL_NORMAL, PAL_INFRARED})
        for (int i : {20, 50, 100, 108, 125, 126, 144, 145, 149, 151, 152, 166, 169, 188, 194, 221, 224, 255})
            EXPECT_GE(contrast::contrast_ratio(palette(p), i, 0), contrast::READABLE_RATIO)
                << "palette " << p << " colour " << i;
}

TEST_F(Palettes, HealthColoursRunFromGreenToRed) {
    for (int i : {141, 136, 143}) EXPECT_GT(normal(i).g, normal(i).r + 8) << "colour " << i << " is not green";
    for (int i : {102, 108, 113}) EXPECT_GT(normal(i).r, normal(i).g * 2) << "colour " << i << " is not red";
    // Yellow-green, yellow-orange, yellow and orange lie between them.
    for (int i : {165, 166, 152, 125}) {
        EXPECT_GT(normal(i).r, 30) << "colour " << i;
        EXPECT_GT(normal(i).g, 25) << "colour " << i;
        EXPECT_LT(normal(i).b, normal(i).g) << "colour " << i;
    }
    EXPECT_GT(normal(165).g, normal(165).r);  // leans green
    EXPECT_GT(normal(125).r, normal(125).g);  // leans red
    EXPECT_GT(lum(normal(113)), lum(normal(102)));  // the flash is the brighter red
}

TEST_F(Palettes, TheTallyPanelColourDarkens) { EXPECT_LT(lum(normal(77)), 16.0); }

TEST_F(Palettes, TheMessageColourStandsOutOnTheStatusStrip) {
    // The message is printed at y 191 over entry 0 drawn at y 188: strip rows 3 to 9.
    const BITMAP* strip = static_cast<BITMAP*>(gfx.get()[GFX_STATUS_STRIP].dat);
    ASSERT_EQ(strip->h, 12);
    for (int n : {PAL_GAMMA, PAL_NORMAL, PAL_INFRARED}) {
        const RGB* p = palette(n);
        double darkest_gap = 64.0;
        for (int y = 3; y <= 9; ++y)
            for (int x = 0; x < strip->w; ++x)
                darkest_gap = std::min(darkest_gap, std::abs(lum(p[149]) - lum(p[strip->line[y][x]])));
        EXPECT_GT(darkest_gap, 20.0) << "palette " << n;
    }
}

TEST_F(Palettes, GammaBrightensAndInfraRedRecolours) {
    int brighter = 0, recoloured = 0;
    for (int i = 1; i < 256; ++i) {
        EXPECT_GE(lum(palette(PAL_GAMMA)[i]) + 0.5, lum(normal(i))) << "colour " << i;
        if (lum(palette(PAL_GAMMA)[i]) > lum(normal(i)) + 1.0) ++brighter;
        const RGB& a = palette(PAL_INFRARED)[i];
        if (a.r != normal(i).r || a.g != normal(i).g || a.b != normal(i).b) ++recoloured;
    }
    EXPECT_GT(brighter, 200);
    EXPECT_GT(recoloured, 200);
}

}  // namespace
