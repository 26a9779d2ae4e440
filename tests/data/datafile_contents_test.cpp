// The datafiles that start-up opens, read back with Allegro as the game reads
// them: count, order, names and types of the entries, the password, and the
// sizes of the pictures that start-up and the menu draw at fixed places.
#include <cstdio>

#include "data_test_support.h"
#include "game/world/shared_files.h"

namespace {

using data_test::Datafile;

struct DatafileCase {
    const char* file;
    const char* password;
    const char* wrong_password;
    int count;
    int type;
    const char* name_prefix;  // entry n is named prefix + n, zero-padded
    int digits;
};

void PrintTo(const DatafileCase& c, std::ostream* os) { *os << c.file; }

// The palette names carry their roles, so they are checked apart.
const DatafileCase DATAFILES[] = {
    {GRAPHICS_DATAFILE, datafile_passwords::COMMON, datafile_passwords::PALETTE, 586, DAT_BITMAP, "GFX_", 3},
    {SFX_DATAFILE, datafile_passwords::COMMON, datafile_passwords::PALETTE, 93, DAT_SAMPLE, "SFX_", 2},
    {PALETTE_DATAFILE, datafile_passwords::PALETTE, datafile_passwords::COMMON, 3, DAT_PALETTE, nullptr, 0},
};

class Datafiles : public ::testing::TestWithParam<DatafileCase> {
protected:
    void SetUp() override { data_test::start_allegro(); }
};

TEST_P(Datafiles, LoadUnderTheirPasswordWithEveryEntryInOrder) {
    const DatafileCase& c = GetParam();
    Datafile d = data_test::load(data_test::data_path(c.file), c.password);
    ASSERT_TRUE(d) << c.file;
    ASSERT_EQ(data_test::entry_count(d.get()), c.count) << c.file;
    for (int n = 0; n < c.count; ++n) {
        EXPECT_EQ(d.get()[n].type, c.type) << c.file << " entry " << n;
        if (c.name_prefix) {
            EXPECT_EQ(data_test::entry_name(&d.get()[n]), data_test::numbered_name(c.name_prefix, c.digits, n))
                << c.file << " entry " << n;
        }
    }
}

TEST_P(Datafiles, DoNotLoadUnderAnotherPasswordOrNone) {
    const DatafileCase& c = GetParam();
    EXPECT_FALSE(data_test::load(data_test::data_path(c.file), c.wrong_password)) << c.file;
    EXPECT_FALSE(data_test::load(data_test::data_path(c.file), nullptr)) << c.file;
}

INSTANTIATE_TEST_SUITE_P(StartUp, Datafiles, ::testing::ValuesIn(DATAFILES),
                         [](const ::testing::TestParamInfo<DatafileCase>& i) {
                             std::string s = i.param.file;
                             return s.substr(0, s.find('.'));
                         });

TEST(PaletteDatafile, NamesItsThreePalettesByRole) {
    data_test::start_allegro();
    Datafile d = data_test::load(data_test::data_path(PALETTE_DATAFILE), datafile_passwords::PALETTE);
    ASSERT_TRUE(d);
    EXPECT_EQ(data_test::entry_name(&d.get()[PAL_GAMMA]), "PAL_0_GAMMA");
    EXPECT_EQ(data_test::entry_name(&d.get()[PAL_NORMAL]), "PAL_1_NORMAL");
    EXPECT_EQ(data_test::entry_name(&d.get()[PAL_INFRARED]), "PAL_2_INFRARED");
}

// Pictures drawn at fixed places: full-size ones exactly, the rest small
// enough to stay inside the 320 x 200 frame where they are drawn.
struct PictureCase {
    int entry;
    int min_w, min_h, max_w, max_h;
};

const PictureCase START_UP_PICTURES[] = {
    {GFX_STATUS_STRIP, 320, 12, 320, 12},    // status strip at (0, 188)
    {GFX_LOGO, 320, 200, 320, 200},  // logo
    {GFX_TITLE, 320, 200, 320, 200},  // title
    {GFX_MENU_STRIP, 320, 20, 320, 25},  // menu strip at (0, 175)
    {GFX_MAIN_MENU_LABELS, 133, 129, 230, 176},  // main menu labels at (90, 24): rows reach (222, 152)
    {GFX_BADGE, 8, 8, 69, 33},      // badge at (251, 167)
    {GFX_BUTTON_PROMPT, 8, 8, 25, 23},      // B prompt at (295, 177)
    {GFX_BUTTON_PRESSED, 8, 8, 25, 23},
};

TEST(GraphicsDatafile, PicturesDrawnAtFixedPlacesHaveTheirSizes) {
    data_test::start_allegro();
    Datafile d = data_test::load(data_test::data_path(GRAPHICS_DATAFILE), datafile_passwords::COMMON);
    ASSERT_TRUE(d);
    for (const PictureCase& c : START_UP_PICTURES) {
        const BITMAP* b = static_cast<BITMAP*>(d.get()[c.entry].dat);
        EXPECT_GE(b->w, c.min_w) << "entry " << c.entry;
        EXPECT_GE(b->h, c.min_h) << "entry " << c.entry;
        EXPECT_LE(b->w, c.max_w) << "entry " << c.entry;
        EXPECT_LE(b->h, c.max_h) << "entry " << c.entry;
        EXPECT_EQ(bitmap_color_depth(const_cast<BITMAP*>(b)), 8) << "entry " << c.entry;
    }
}

TEST(SoundDatafile, EverySampleIsEightBitMonoAtTheMixerRate) {
    data_test::start_allegro();
    Datafile d = data_test::load(data_test::data_path(SFX_DATAFILE), datafile_passwords::COMMON);
    ASSERT_TRUE(d);
    for (int n = 0; n < 93; ++n) {
        const SAMPLE* s = static_cast<SAMPLE*>(d.get()[n].dat);
        EXPECT_EQ(s->freq, 22050) << "sample " << n;
        EXPECT_EQ(s->bits, 8) << "sample " << n;
        EXPECT_EQ(s->stereo, 0) << "sample " << n;
        EXPECT_GT(s->len, 0u) << "sample " << n;
    }
}

}  // namespace
