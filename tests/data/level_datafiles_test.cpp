// The level datafiles and user tile sets, read back from the data folder as
// the game and the editor read them: entry types and named maps, picture
// sizes, backgrounds that meet themselves in the game's tilings, mirror
// pairs, slopes that match the walking surface, and water that looks like
// water.
#include <cstring>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "datagen/maps/level_maps.h"

namespace {

using data_test::Datafile;

constexpr int ENTRIES = 56;
constexpr int MAP_ROWS = 75, MAP_COLS = 150;
constexpr int TILE = 32, BACK_W = 320, BACK_H = 200, PERIOD = 319;

struct SetCase {
    int index;  // 0..18 the level table, 19..22 the user tile sets
    std::string file;
    const char* password;
    bool story() const { return index < LEVEL_DATAFILE_COUNT; }
    bool is(const char* name) const { return file == name; }
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.file; }

std::vector<SetCase> all_sets() {
    std::vector<SetCase> sets;
    for (int i = 0; i < LEVEL_DATAFILE_COUNT; ++i)
        sets.push_back({i, datafile_passwords::LEVELS[i].file, datafile_passwords::LEVELS[i].password});
    for (int t = 1; t <= USER_TILE_SET_COUNT; ++t)
        sets.push_back({LEVEL_DATAFILE_COUNT + t - 1, USER_TILE_SET_FILES[t], datafile_passwords::COMMON});
    return sets;
}

Datafile load_set(const SetCase& c) { return data_test::load(data_test::data_path(c.file.c_str()), c.password); }

BITMAP* picture(const Datafile& d, int n) { return static_cast<BITMAP*>(d.get()[n].dat); }

bool same_pixels(BITMAP* a, BITMAP* b, bool mirror_b = false) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (a->line[y][x] != b->line[y][mirror_b ? b->w - 1 - x : x]) return false;
    return true;
}

int transparent_count(BITMAP* b, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < b->w; ++x) n += b->line[y][x] == 0;
    return n;
}

// The normal palette, to judge what colours look like.
const RGB* normal_palette() {
    static Datafile pal = data_test::load(data_test::data_path(PALETTE_DATAFILE), datafile_passwords::PALETTE);
    return pal ? static_cast<const RGB*>(pal.get()[PAL_NORMAL].dat) : nullptr;
}

// Mean red and blue of the opaque pixels.
std::pair<double, double> mean_red_blue(BITMAP* b) {
    const RGB* pal = normal_palette();
    double r = 0, bl = 0;
    int n = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (const int c = b->line[y][x]) {
                r += pal[c].r;
                bl += pal[c].b;
                ++n;
            }
    return {n ? r / n : 0, n ? bl / n : 0};
}

// Sets whose 'W' and 'w' are water (in stage 1 and 10C they are duct
// casings; in 10B 'w' is a sheen laid over whole cells), and those whose
// '-' and '_' are the translucent water sheets.
bool has_water_tiles(const SetCase& c) { return !c.is("qx_l01.zor") && !c.is("qx_l10c.zor"); }
bool has_wading_water(const SetCase& c) { return has_water_tiles(c) && !c.is("qx_l10b.zor"); }
bool has_water_sheets(const SetCase& c) {
    return !c.story() || c.is("qx_l08b.zor") || c.is("qx_l08c.zor") || c.is("qx_l09b.zor") || c.is("qx_l09c.zor");
}

class LevelSets : public ::testing::TestWithParam<SetCase> {
protected:
    void SetUp() override {
        data_test::start_allegro();
        d_ = load_set(GetParam());
        ASSERT_TRUE(d_) << GetParam().file;
    }
    Datafile d_;
};

TEST_P(LevelSets, HoldTheNumberedEntriesThenTheMapsAsRawCodes) {
    const SetCase& c = GetParam();
    const DATAFILE* d = d_.get();
    const int expected = c.story() ? ENTRIES + 2 + (c.index == 0 ? 1 : 0) : ENTRIES;
    ASSERT_EQ(data_test::entry_count(d), expected);
    for (int n = 0; n < ENTRIES; ++n) {
        const bool sample = n == 0 || n == 4 || n == 7 || n == 8 || n == 55;
        EXPECT_EQ(d[n].type, sample ? DAT_SAMPLE : DAT_BITMAP) << "entry " << n;
        if (!sample) {
            EXPECT_EQ(bitmap_color_depth(static_cast<BITMAP*>(d[n].dat)), 8) << "entry " << n;
        }
    }
    if (!c.story()) return;
    const datagen::StoryMap source = datagen::read_story_map(datagen::story_map_dir(), c.index);
    for (int m = 0; m < 2; ++m) {
        const DATAFILE& map = d[ENTRIES + m];
        EXPECT_EQ(data_test::entry_name(const_cast<DATAFILE*>(&map)), m == 0 ? "LEVEL_MAP" : "LEVEL_MAPI");
        ASSERT_EQ(map.type, DAT_DATA);
        const auto* bytes = static_cast<const unsigned char*>(map.dat);
        std::string codes;
        for (long i = 0; i < map.size; ++i)
            if (bytes[i] != '\n') codes.push_back(static_cast<char>(bytes[i]));
        EXPECT_EQ(codes.size(), static_cast<std::size_t>(MAP_ROWS * MAP_COLS)) << "every cell of the map, no more";
        EXPECT_EQ(codes.find('\r'), std::string::npos);
        std::string rows;
        for (const std::string& row : source.rows(m + 1)) rows += row;
        EXPECT_TRUE(codes == rows) << "the map of " << source.path << " as it stands";
    }
    if (c.index == 0) {
        EXPECT_EQ(data_test::entry_name(const_cast<DATAFILE*>(&d[ENTRIES + 2])), "LEVEL_AMB");
        EXPECT_EQ(d[ENTRIES + 2].type, DAT_SAMPLE);
    }
}

TEST_P(LevelSets, DoNotLoadUnderAnotherPassword) {
    const SetCase& c = GetParam();
    const char* other = c.story() ? datafile_passwords::COMMON : datafile_passwords::LEVELS[0].password;
    EXPECT_FALSE(data_test::load(data_test::data_path(c.file.c_str()), other));
}

TEST_P(LevelSets, BackgroundsAreFullScreenAndTilesACell) {
    for (int n : {1, 2, 3}) {
        EXPECT_EQ(picture(d_, n)->w, BACK_W) << "entry " << n;
        EXPECT_EQ(picture(d_, n)->h, BACK_H) << "entry " << n;
    }
    for (int n = 10; n <= 41; ++n) {
        EXPECT_EQ(picture(d_, n)->w, TILE) << "entry " << n;
        EXPECT_EQ(picture(d_, n)->h, TILE) << "entry " << n;
    }
}

// Copies lie 319 px apart, mirrored or plain: a layer whose last column is
// its first meets itself both ways.
TEST_P(LevelSets, BackgroundsMeetThemselvesInPlainAndMirroredTiling) {
    for (int n : {1, 2, 3}) {
        BITMAP* b = picture(d_, n);
        int differing = 0;
        for (int y = 0; y < BACK_H; ++y) differing += b->line[y][0] != b->line[y][PERIOD];
        EXPECT_EQ(differing, 0) << "entry " << n << ": rows whose column 319 is not column 0";
    }
    // The far layer is the first thing drawn each frame: a transparent pixel
    // would show the last frame through it.
    EXPECT_EQ(transparent_count(picture(d_, 2), 0, BACK_H - 1), 0);
}

TEST_P(LevelSets, EventLayerCoversOrDriftsAsItsStageDrawsIt) {
    const SetCase& c = GetParam();
    BITMAP* event = picture(d_, 1);
    if (c.is("qx_l09b.zor") || c.is("qx_l10c.zor")) {
        // Mist: mostly clear air with banks of something pale in it.
        const int clear = transparent_count(event, 0, BACK_H - 1);
        EXPECT_GT(clear, BACK_W * BACK_H / 3);
        EXPECT_LT(clear, BACK_W * BACK_H - 1000);
        return;
    }
    if (!c.story()) return;
    // Flashes and replacements cover the far layer completely.
    EXPECT_EQ(transparent_count(event, 0, BACK_H - 1), 0);
    if (c.is("qx_l08c.zor") || c.is("qx_l09c.zor")) {
        // Shown as the far layer's copy 2, between two mirrored copies of it.
        BITMAP* far = picture(d_, 2);
        for (int y = 0; y < BACK_H; ++y) {
            EXPECT_EQ(event->line[y][0], far->line[y][0]) << "row " << y;
            EXPECT_EQ(event->line[y][PERIOD], far->line[y][PERIOD]) << "row " << y;
        }
        EXPECT_FALSE(same_pixels(event, far)) << "the third copy shows something of its own";
    }
}

// The editor's mirror command swaps these codes, and the INSANE maps of
// stages 2 and 3 are mirrored NORMAL maps.
TEST_P(LevelSets, MirrorPairsAreMirrorImages) {
    const SetCase& c = GetParam();
    std::vector<std::pair<int, int>> pairs = {{14, 24}, {15, 25}, {16, 26}, {30, 31}};
    if (c.is("qx_user1.zor")) pairs.emplace_back(12, 23);  // '2' and '#' in the City set
    for (auto [a, b] : pairs) EXPECT_TRUE(same_pixels(picture(d_, a), picture(d_, b), true)) << a << " and " << b;
}

// '/' rises from about 24 px below the cell top to about 8, '|' falls from
// about 8 to about 28: the tile physics puts a walker's feet there. The
// picture is open above its surface and solid below it.
TEST_P(LevelSets, SlopesShowTheSurfaceTheyAreWalkedOn) {
    struct End {
        int entry, x, feet;
    };
    for (End e : {End{30, 3, 24}, End{30, 28, 8}, End{31, 3, 8}, End{31, 28, 28}}) {
        BITMAP* b = picture(d_, e.entry);
        int top = 0;
        while (top < TILE && b->line[top][e.x] == 0) ++top;
        EXPECT_NEAR(top, e.feet, 5) << "entry " << e.entry << " column " << e.x;
        for (int y = top + 6; y < TILE; ++y) EXPECT_NE(b->line[y][e.x], 0) << "entry " << e.entry << " hole at " << e.x << "," << y;
    }
}

TEST_P(LevelSets, WaterIsBlueAndOpaqueBelowItsSurface) {
    const SetCase& c = GetParam();
    if (has_water_tiles(c)) {
        BITMAP* deep = picture(d_, 40);
        BITMAP* wading = picture(d_, 41);
        EXPECT_EQ(transparent_count(deep, 0, TILE - 1), 0) << "deep water fills its cell";
        if (has_wading_water(c)) {
            EXPECT_EQ(transparent_count(wading, 0, 0), TILE) << "air above wading water";
            EXPECT_EQ(transparent_count(wading, 20, TILE - 1), 0) << "water below its surface";
        }
        if (!c.is("qx_l10b.zor")) {  // 10B's coolant glows green
            auto [red, blue] = mean_red_blue(deep);
            EXPECT_GT(blue, red + 8) << "deep water reads as water";
        }
    }
    if (has_water_sheets(c)) {
        // Drawn translucent over submerged cells: a transparent pixel would
        // leave a dry speck.
        BITMAP* sheet = picture(d_, 37);
        BITMAP* surface = picture(d_, 38);
        EXPECT_EQ(transparent_count(sheet, 0, TILE - 1), 0);
        EXPECT_EQ(transparent_count(surface, 0, 0), TILE);
        EXPECT_EQ(transparent_count(surface, 20, TILE - 1), 0);
        auto [red, blue] = mean_red_blue(sheet);
        EXPECT_GT(blue, red + 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSets, ::testing::ValuesIn(all_sets()), [](const ::testing::TestParamInfo<SetCase>& i) {
    return i.param.file.substr(0, i.param.file.find('.'));
});

// Each stage and tile set has a look of its own.
TEST(LevelArt, NoTwoSetsShareTheirTilesOrBackgrounds) {
    data_test::start_allegro();
    std::vector<SetCase> sets = all_sets();
    std::vector<Datafile> loaded;
    for (const SetCase& c : sets) {
        loaded.push_back(load_set(c));
        ASSERT_TRUE(loaded.back()) << c.file;
    }
    for (std::size_t i = 0; i < sets.size(); ++i)
        for (std::size_t j = i + 1; j < sets.size(); ++j) {
            int shared = 0;
            for (int n = 10; n <= 41; ++n) shared += same_pixels(picture(loaded[i], n), picture(loaded[j], n));
            EXPECT_LT(shared, 8) << sets[i].file << " and " << sets[j].file << " share " << shared << " tiles";
            EXPECT_FALSE(same_pixels(picture(loaded[i], 2), picture(loaded[j], 2))) << sets[i].file << " and " << sets[j].file;
        }
}

}  // namespace
