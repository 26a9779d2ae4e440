// The menu screen as the game composes it: the title picture, the strip, the
// badge and a label page drawn at (90, 24), with the selected row framed by
// a white rectangle. Each label must sit inside its row's rectangle.
#include "data_test_support.h"

namespace {

using data_test::Datafile;

struct Rect {
    int x1, y1, x2, y2;
};

struct MenuPage {
    int entry;
    std::vector<Rect> rows;  // screen coordinates, as the menu frames them
};

void PrintTo(const MenuPage& p, std::ostream* os) { *os << "entry " << p.entry; }

// Rows that frame a label of the page. The other rows frame a value that the
// game prints itself (the key names, the flipped-controls switch), and the
// resolution row has no frame.

const MenuPage PAGES[] = {
    {573, {{107, 47, 222, 65}, {107, 69, 222, 88}, {107, 92, 222, 110}, {107, 113, 222, 132}, {107, 134, 222, 152}}},
    {577, {{132, 76, 168, 84}, {127, 86, 168, 94}, {135, 96, 168, 104}, {136, 111, 198, 119}, {112, 129, 160, 137},
           {112, 147, 173, 156}}},
    {570, {{125, 57, 153, 66}, {130, 69, 153, 78}, {120, 80, 153, 90}, {135, 93, 153, 104}}},
    {572, {{107, 67, 222, 82}, {107, 96, 222, 111}, {107, 125, 222, 140}}},
};

constexpr int PAGE_X = 90, PAGE_Y = 24;

class MenuScreen : public ::testing::TestWithParam<MenuPage> {
protected:
    void SetUp() override {
        data_test::start_allegro();
        gfx = data_test::load(data_test::data_path(GRAPHICS_DATAFILE), datafile_passwords::COMMON);
        ASSERT_TRUE(gfx);
        pal = data_test::load(data_test::data_path(PALETTE_DATAFILE), datafile_passwords::PALETTE);
        ASSERT_TRUE(pal);
    }
    BITMAP* entry(int n) const { return static_cast<BITMAP*>(gfx.get()[n].dat); }
    double lum(int index) const {
        const RGB& c = static_cast<const RGB*>(pal.get()[PAL_NORMAL].dat)[index];
        return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    }
    Datafile gfx, pal;
};


TEST_P(MenuScreen, LabelsSitInsideTheirRowRectangles) {
    const MenuPage& p = GetParam();
    BITMAP* page = entry(p.entry);
    auto ink = [&](int sx, int sy) {
        const int x = sx - PAGE_X, y = sy - PAGE_Y;
        if (x < 0 || y < 0 || x >= page->w || y >= page->h) return false;
        const int c = page->line[y][x];
        return c != 0 && lum(c) >= 36.0;
    };
    for (std::size_t row = 0; row < p.rows.size(); ++row) {
        const Rect& r = p.rows[row];
        int inside = 0;
        for (int y = r.y1 + 1; y < r.y2; ++y)
            for (int x = r.x1 + 1; x < r.x2; ++x) inside += ink(x, y);
        EXPECT_GE(inside, 12) << "entry " << p.entry << " row " << row << " has no label";
        // The white frame of a selected row must not cut through its label:
        // the pixels just outside and on the frame hold no ink that goes on
        // inside.
        for (int x = r.x1; x <= r.x2; ++x) {
            EXPECT_FALSE(ink(x, r.y1) && ink(x, r.y1 + 1)) << "entry " << p.entry << " row " << row << " x " << x;
            EXPECT_FALSE(ink(x, r.y2) && ink(x, r.y2 - 1)) << "entry " << p.entry << " row " << row << " x " << x;
        }
        for (int y = r.y1; y <= r.y2; ++y) {
            EXPECT_FALSE(ink(r.x1, y) && ink(r.x1 + 1, y)) << "entry " << p.entry << " row " << row << " y " << y;
            EXPECT_FALSE(ink(r.x2, y) && ink(r.x2 - 1, y)) << "entry " << p.entry << " row " << row << " y " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, MenuScreen, ::testing::ValuesIn(PAGES),
                         [](const ::testing::TestParamInfo<MenuPage>& i) {
                             return "entry" + std::to_string(i.param.entry);
                         });

TEST(TitlePicture, IsOpaqueSoEveryMenuFrameCoversTheLast) {
    data_test::start_allegro();
    Datafile gfx = data_test::load(data_test::data_path(GRAPHICS_DATAFILE), datafile_passwords::COMMON);
    ASSERT_TRUE(gfx);
    for (int n : {578, 555}) {
        const BITMAP* b = static_cast<BITMAP*>(gfx.get()[n].dat);
        int transparent = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) transparent += b->line[y][x] == 0;
        EXPECT_EQ(transparent, 0) << "entry " << n;
    }
}

}  // namespace

namespace {

TEST(TallyPicture, TheHintCornerIsLightForItsNearBlackText) {
    // "Press (B) to continue..." is printed in colour 1 at (14, 190).
    data_test::start_allegro();
    Datafile gfx = data_test::load(data_test::data_path(GRAPHICS_DATAFILE), datafile_passwords::COMMON);
    Datafile pal = data_test::load(data_test::data_path(PALETTE_DATAFILE), datafile_passwords::PALETTE);
    ASSERT_TRUE(gfx);
    ASSERT_TRUE(pal);
    const BITMAP* tally = static_cast<BITMAP*>(gfx.get()[GFX_TALLY].dat);
    const RGB* p = static_cast<const RGB*>(pal.get()[PAL_NORMAL].dat);
    ASSERT_EQ(tally->w, 320);
    ASSERT_EQ(tally->h, 200);
    for (int y = 190; y < 197; ++y)
        for (int x = 14; x < 14 + 24 * 8; ++x) {
            const RGB& c = p[tally->line[y][x]];
            EXPECT_GE(0.299 * c.r + 0.587 * c.g + 0.114 * c.b, 36.0) << x << "," << y;
        }
}

}  // namespace
