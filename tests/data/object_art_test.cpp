// The pictures of map objects, effects, sky sprites and the status column,
// read back from the graphics datafile and put where the game puts them:
// things on the map stand on their cell's floor, the status column has dark
// fields where the status bar prints its numbers and bars, the explosion
// swells and then fades, and the game's status bar over the column prints
// its values where they can be read. The contact sheets show these pictures
// composed as the game composes them.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "datagen/gfx/gfx_table.h"
#include "game/world/shared_files.h"
#include "object_placements.h"
#include "status_samples.h"

namespace {

using data_test::Datafile;

constexpr int CELL = 32;

class ObjectArt : public data_test::WithGraphics<::testing::Test> {
protected:
    // Luminance of an index in the normal palette, 0..63.
    static double lum(int index) {
        const RGB& c = palette()[index];
        return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    }
    static int opaque(const BITMAP* b) {
        int n = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) n += b->line[y][x] != 0;
        return n;
    }
    // Lowest row holding an opaque pixel, -1 for an empty picture.
    static int lowest_row(const BITMAP* b) {
        for (int y = b->h - 1; y >= 0; --y)
            for (int x = 0; x < b->w; ++x)
                if (b->line[y][x]) return y;
        return -1;
    }
};

using object_placements::Placement;
using object_placements::PLACEMENTS;

class Placed : public ObjectArt, public ::testing::WithParamInterface<Placement> {};

TEST_P(Placed, IsDrawnArtThatSitsOnItsCell) {
    const Placement& p = GetParam();
    const BITMAP* b = entry(p.entry);
    ASSERT_GT(opaque(b), 0);
    // Not the labelled stand-in the table puts in empty entries.
    const datagen::Bitmap stand_in = datagen::stand_in_picture(p.entry, datagen::gfx_slot(p.entry));
    bool same = b->w == stand_in->w && b->h == stand_in->h;
    for (int y = 0; same && y < b->h; ++y)
        for (int x = 0; x < b->w && same; ++x) same = b->line[y][x] == stand_in->line[y][x];
    EXPECT_FALSE(same) << "still the stand-in";
    if (p.stands) {
        EXPECT_EQ(p.dy + b->h - 1, CELL - 1) << "the picture must end on the cell's floor row";
        EXPECT_EQ(lowest_row(b), b->h - 1) << "nothing stands on the floor";
    }
    if (p.in_cell) {
        EXPECT_GE(p.dx, 0);
        EXPECT_LE(p.dx + b->w, CELL) << "reaches into the next cell";
        EXPECT_LE(p.dy + b->h, CELL);
    } else {
        // Wider things are centred over their cell.
        int x0 = b->w, x1 = -1;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                if (b->line[y][x]) x0 = std::min(x0, x), x1 = std::max(x1, x);
        EXPECT_NEAR(p.dx + (x0 + x1) / 2.0, CELL / 2.0, 3.0) << "not centred over the cell";
    }
}

INSTANTIATE_TEST_SUITE_P(MapObjects, Placed, ::testing::ValuesIn(PLACEMENTS),
                         [](const ::testing::TestParamInfo<Placement>& i) {
                             std::string s = "entry" + std::to_string(i.param.entry);
                             return s;
                         });

// Runs of frames the game steps through: all the same size, each frame its
// own picture.
struct FrameRun {
    int first, last;
    const char* what;
};

void PrintTo(const FrameRun& r, std::ostream* os) { *os << r.first << "-" << r.last << " " << r.what; }

const FrameRun RUNS[] = {
    {GFX_CLOUD, GFX_CLOUD + 3, "cloud"},
    {GFX_EFFECT_BASE, GFX_EFFECT_BASE + 12, "explosion"},
    {GFX_DRIFTER, GFX_DRIFTER + 3, "drifter"},
    {GFX_ICON_DEAD, GFX_ICON_OUT_OF_BREATH, "state icon"},
    {GFX_CRUMBLE_BASE, GFX_CRUMBLE_BASE + 3, "crumbling"},
    {GFX_SWITCH_OFF, GFX_SWITCH_ON, "lever"},
};

class Frames : public ObjectArt, public ::testing::WithParamInterface<FrameRun> {};

TEST_P(Frames, ShareOneSizeAndDifferFromEachOther) {
    const FrameRun& r = GetParam();
    const BITMAP* first = entry(r.first);
    for (int n = r.first + 1; n <= r.last; ++n) {
        const BITMAP* b = entry(n);
        ASSERT_EQ(b->w, first->w) << "entry " << n;
        ASSERT_EQ(b->h, first->h) << "entry " << n;
        const BITMAP* prev = entry(n - 1);
        int changed = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) changed += b->line[y][x] != prev->line[y][x];
        EXPECT_GT(changed, 0) << "entry " << n << " repeats entry " << n - 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Animations, Frames, ::testing::ValuesIn(RUNS),
                         [](const ::testing::TestParamInfo<FrameRun>& i) { return "from" + std::to_string(i.param.first); });

TEST_F(ObjectArt, CloudAndDrifterChangeLittleFromFrameToFrame) {
    // Both step one frame per frame of play; big changes would flicker.
    for (const FrameRun& r : {FrameRun{GFX_CLOUD, GFX_CLOUD + 3, "cloud"}, FrameRun{GFX_DRIFTER, GFX_DRIFTER + 3, "drifter"}}) {
        for (int n = r.first; n <= r.last; ++n) {
            const BITMAP* a = entry(n);
            const BITMAP* b = entry(n == r.last ? r.first : n + 1);
            int changed = 0;
            for (int y = 0; y < a->h; ++y)
                for (int x = 0; x < a->w; ++x) changed += a->line[y][x] != b->line[y][x];
            EXPECT_LT(changed, opaque(a) / 8) << r.what << " entry " << n;
        }
    }
}

TEST_F(ObjectArt, ExplosionCoversItsCellThenSwellsAndFades) {
    constexpr int FIRST = 18, LAST = 30;
    // Drawn at (x - 95, y - 78): the canvas must reach over the whole cell.
    const BITMAP* f0 = entry(FIRST);
    EXPECT_GE(f0->w, 95 + CELL);
    EXPECT_GE(f0->h, 78 + CELL);
    std::vector<int> area;
    std::vector<double> brightness;
    for (int n = FIRST; n <= LAST; ++n) {
        const BITMAP* b = entry(n);
        double sum = 0;
        int count = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                if (b->line[y][x]) sum += lum(b->line[y][x]), ++count;
        area.push_back(count);
        brightness.push_back(count ? sum / count : 0);
        // Every cell of a spreading fire draws these frames: what lies more
        // than two cells from the middle would look like fire on a way
        // that is clear. Stray sparks only.
        int far = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) {
                const int dx = x - (95 + CELL / 2), dy = y - (78 + CELL / 2);
                far += b->line[y][x] != 0 && dx * dx + dy * dy > 4 * CELL * CELL;
            }
        EXPECT_LT(far, count / 50 + 1) << "entry " << n << " reaches far beyond its cell";
        // The blast sits on its cell: the cell's middle burns in every frame
        // up to the smoke.
        if (n <= GFX_EFFECT_BASE + 8) {
            EXPECT_NE(b->line[78 + CELL / 2][95 + CELL / 2], 0) << "entry " << n;
        }
    }
    // It swells and cools from white heat while the fire burns...
    for (std::size_t i = 1; i <= 8; ++i) {
        if (i <= 6) {
            EXPECT_GT(area[i], area[i - 1]) << "entry " << FIRST + int(i) << " shrinks";
        }
        EXPECT_LT(brightness[i], brightness[i - 1]) << "entry " << FIRST + int(i) << " grows hotter";
    }
    // ...then the smoke, never as bright as the fire, thins out.
    for (std::size_t i = 9; i < area.size(); ++i) {
        EXPECT_LT(area[i], area[i - 1]) << "entry " << FIRST + int(i) << " grows again";
        EXPECT_LT(brightness[i], brightness[5]) << "entry " << FIRST + int(i) << " flares up";
    }
    const int peak = *std::max_element(area.begin(), area.end());
    EXPECT_LT(area.back(), peak / 2);
}

TEST_F(ObjectArt, CrumblingCellBreaksAwayFrameByFrame) {
    // Frame 0 is a whole block in place of the cell; each later frame holds
    // less of it.
    EXPECT_EQ(opaque(entry(GFX_CRUMBLE_BASE)), CELL * CELL);
    for (int n = GFX_CRUMBLE_BASE + 1; n <= GFX_CRUMBLE_BASE + 3; ++n) EXPECT_LT(opaque(entry(n)), opaque(entry(n - 1))) << "entry " << n;
    EXPECT_LT(opaque(entry(GFX_CRUMBLE_BASE + 3)), CELL * CELL / 2);
}

TEST_F(ObjectArt, FullViewOverlaysKeepTheMiddleClear) {
    for (int n : {329, 330}) {
        EXPECT_EQ(entry(n)->w, 320) << n;
        EXPECT_EQ(entry(n)->h, 200) << n;
    }
    // The stage 6 overlay is a thin frame at the view's edges; inside it
    // leaves the scene as it is, so no tint falls on the tiles played on.
    const BITMAP* o = entry(GFX_STAGE_6B_TINT);
    int tinted_inside = 0, edge = 0;
    for (int y = 4; y < 196; ++y)
        for (int x = 4; x < 316; ++x) tinted_inside += o->line[y][x] != 0;
    for (int y = 0; y < 200; ++y) edge += o->line[y][0] != 0 || o->line[y][319] != 0;
    EXPECT_EQ(tinted_inside, 0);
    EXPECT_GT(edge, 150);
}

// ---- The status column, as the status bar draws it.

using status_samples::IN_TANK;

constexpr int NUMBER = 169, WORD_HAND = 165, WORD_GREEN = 141, WORD_RCKT = 136;
constexpr int ANY_WEAPON = -1, WITH_COUNT = -2;

// One text the status bar prints: left-column place, right-column place,
// the widest text it must hold, its colour and the weapon it shows with.
struct Printed {
    int x3, x2, y;
    const char* widest;
    int colour;
    int weapon;
    const char* what;
};

const Printed PRINTED[] = {
    {5, 274, 67, "99999", NUMBER, ANY_WEAPON, "score"},
    {5, 274, 100, "Hand", WORD_HAND, WEAPON_HAND, "weapon word"},
    {6, 275, 100, "XGun", WORD_GREEN, WEAPON_XGUN, "weapon word"},
    {5, 274, 100, "XRckt", WORD_RCKT, WEAPON_ROCKETS, "weapon word"},
    {6, 274, 100, "Tank", WORD_GREEN, IN_TANK, "vehicle word"},
    {9, 279, 114, "x999", NUMBER, WITH_COUNT, "count"},
    {31, 300, 132, "10", NUMBER, ANY_WEAPON, "stage"},
    {31, 300, 155, "99", NUMBER, ANY_WEAPON, "charges"},
    {31, 300, 166, "99", NUMBER, ANY_WEAPON, "grenades"},
};

bool printed_with(const Printed& p, int weapon) {
    return p.weapon == ANY_WEAPON || p.weapon == weapon || (p.weapon == WITH_COUNT && weapon != WEAPON_HAND);
}

// Both ways: the text's ink is `colour` at (x, y), and no other pixel of its
// 8-row box is; on a field (`bg` 0 or more) every other pixel of the box is
// the field's colour.
::testing::AssertionResult prints(BITMAP* view, const std::string& text, int x, int y, int colour, int bg) {
    const int w = text_length(font, text.c_str());
    BITMAP* ink = create_bitmap_ex(8, w, 8);
    clear_to_color(ink, 0);
    textout_ex(ink, font, text.c_str(), 0, 0, 1, -1);
    std::string wrong;
    for (int yy = 0; yy < 8 && wrong.empty(); ++yy)
        for (int xx = 0; xx < w && wrong.empty(); ++xx) {
            const int v = getpixel(view, x + xx, y + yy);
            const bool is_ink = getpixel(ink, xx, yy) == 1;
            if (is_ink ? v != colour : (v == colour || (bg >= 0 && v != bg)))
                wrong = std::to_string(x + xx) + "," + std::to_string(y + yy) + " is " + std::to_string(v);
        }
    destroy_bitmap(ink);
    if (wrong.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" at " << x << "," << y << ": " << wrong;
}

TEST_F(ObjectArt, StatusColumnIsOpaqueAndFitsBetweenFrameAndMessageStrip) {
    const BITMAP* c = entry(GFX_COLUMN);
    EXPECT_EQ(c->w, 51);
    EXPECT_EQ(c->h, 187);  // from y 1 to the strip at y 188
    EXPECT_EQ(opaque(c), c->w * c->h) << "the scene would show through the column";
}

TEST_F(ObjectArt, StatusColumnIsDarkWhereTheStatusBarPrints) {
    const BITMAP* c = entry(GFX_COLUMN);
    auto dark_under = [&](int x0, int y0, int x1, int y1, const char* what) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                ASSERT_LT(x, c->w) << what << " runs off the column at x " << x;
                const int v = c->line[y - 1][x];
                EXPECT_LT(lum(v), 8.0) << what << " at " << x << "," << y << " lies on a light pixel";
            }
    };
    for (const Printed& p : PRINTED) {
        const int w = text_length(font, p.widest);
        dark_under(p.x3, p.y, p.x3 + w - 1, p.y + 7, p.what);
        dark_under(p.x2 - 269, p.y, p.x2 - 269 + w - 1, p.y + 7, p.what);
    }
    // The health bar at full health.
    dark_under(4, 5, 21, 52, "health well");
    // Numbers and words must stand out from those fields, and the lit
    // scanner lamp from the unlit one.
    for (int ink : {NUMBER, WORD_HAND, WORD_GREEN, WORD_RCKT}) EXPECT_GT(lum(ink), 8.0 + 18.0) << ink;
    for (int y = 178; y <= 182; ++y)
        for (int x = 39; x <= 45; ++x) EXPECT_LT(lum(c->line[y - 1][x]), lum(149) / 2) << "scanner lamp " << x << "," << y;
}

TEST_F(ObjectArt, StateAndWeaponIconsFitTheirPlaces) {
    // State icons are drawn over each other at (24, 3): each must cover the
    // one before it completely and stay inside the column's border.
    for (int n = GFX_ICON_DEAD; n <= GFX_ICON_OUT_OF_BREATH; ++n) {
        const BITMAP* b = entry(n);
        EXPECT_EQ(opaque(b), b->w * b->h) << "entry " << n << " lets the icon under it show";
        EXPECT_LE(24 + b->w, 50) << n;
        EXPECT_LE(3 + b->h, 57) << n;
    }
    // Weapon icons sit above the weapon's name at y 100, inside the field.
    const struct {
        int n, y;
    } weapons[] = {{287, 90}, {288, 91}, {290, 91}};
    for (const auto& w : weapons) {
        const BITMAP* b = entry(w.n);
        EXPECT_GT(opaque(b), 20) << w.n;
        EXPECT_LE(w.y + b->h, 100) << w.n << " covers its name";
        EXPECT_LE(5 + b->w, 48) << w.n;
    }
}

// The game's status bar over the generated column, with the widest values,
// prints every text in the place the dark fields above are checked at.
TEST_F(ObjectArt, StatusBarPrintsItsWidestValuesOnTheDarkFields) {
    for (int mode : {STATUS_BAR_LEFT, STATUS_BAR_RIGHT})
        for (int weapon : {WEAPON_HAND, WEAPON_XGUN, WEAPON_ROCKETS, IN_TANK}) {
            BITMAP* view = create_bitmap_ex(8, 320, 200);
            status_samples::paint_scene(view);
            status_samples::draw_sample(view, gfx_, {mode, 47, weapon, false, 1000, 99999, 10, 99, 99, 999});
            const bool left = mode == STATUS_BAR_LEFT;
            for (const Printed& p : PRINTED) {
                if (!printed_with(p, weapon)) continue;
                // Weapon words lie on black on the left and clear on the right.
                const int bg = p.y == 100 && !left ? -1 : 0;
                EXPECT_TRUE(prints(view, p.widest, left ? p.x3 : p.x2, p.y, p.colour, bg))
                    << p.what << (left ? " left" : " right") << ", weapon " << weapon;
            }
            destroy_bitmap(view);
        }
}

TEST_F(ObjectArt, StatusBarComposedAsTheGameDrawsItKeepsBarAndNumbersInSight) {
    // Left and right columns with sample states and weapons, drawn by the
    // game's status bar; the state icon, drawn last, must hide neither the
    // bar nor a number.
    struct Expected {
        int bar_colour;
        const char* word;
        int word_x3, word_x2, word_colour;
        const char* count;  // nullptr: none
        int weapon_picture, weapon_y;  // 0: none
        int top_icon;                  // 0: none
    };
    const Expected expected[] = {
        {141, "XGun", 6, 275, WORD_GREEN, "x40", 290, 91, 0},
        {166, "XRckt", 5, 274, WORD_RCKT, "x15", 288, 91, 280},   // hurt
        {125, "Hand", 5, 274, WORD_HAND, nullptr, 287, 90, 284},  // short of breath under water
        {165, "Tank", 6, 274, WORD_GREEN, "x5", 0, 0, 283},       // in water
    };
    static_assert(std::size(expected) == std::size(status_samples::MIXED));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const status_samples::Sample& smp = status_samples::MIXED[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("sample " + std::to_string(i));
        BITMAP* view = create_bitmap_ex(8, 320, 200);
        status_samples::paint_scene(view);
        status_samples::draw_sample(view, gfx_, smp);
        const bool left = smp.mode == STATUS_BAR_LEFT;
        const int base = left ? 0 : 269;
        for (int y = 52 - smp.health; y <= 52; ++y)
            for (int x = 4; x <= 21; ++x) ASSERT_EQ(getpixel(view, base + x, y), e.bar_colour) << x << "," << y;
        EXPECT_TRUE(prints(view, "48215", base + 5, 67, NUMBER, 0));
        EXPECT_TRUE(prints(view, e.word, left ? e.word_x3 : e.word_x2, 100, e.word_colour, left ? 0 : -1));
        if (e.count) {
            EXPECT_TRUE(prints(view, e.count, left ? 9 : 279, 114, NUMBER, 0));
        }
        EXPECT_TRUE(prints(view, "7", base + 31, 132, NUMBER, 0));
        EXPECT_TRUE(prints(view, "3", base + 31, 155, NUMBER, 0));
        EXPECT_TRUE(prints(view, "12", base + 31, 166, NUMBER, 0));
        // The weapon's picture above its word.
        if (e.weapon_picture) {
            const BITMAP* w = entry(e.weapon_picture);
            for (int y = 0; y < w->h; ++y)
                for (int x = 0; x < w->w; ++x)
                    if (w->line[y][x]) {
                        ASSERT_EQ(getpixel(view, base + 5 + x, e.weapon_y + y), w->line[y][x]) << x << "," << y;
                    }
        }
        // The state icon on top, or the column's own picture where none is.
        const BITMAP* column = entry(GFX_COLUMN);
        const BITMAP* icon = entry(e.top_icon ? e.top_icon : GFX_ICON_DEAD);
        for (int y = 0; y < icon->h; ++y)
            for (int x = 0; x < icon->w; ++x) {
                const int want = e.top_icon ? icon->line[y][x] : column->line[2 + y][24 + x];
                ASSERT_EQ(getpixel(view, base + 24 + x, 3 + y), want) << "icon at " << x << "," << y;
            }
        // The scanner's lamp is lit, and the scene beside the column is left as it was.
        EXPECT_EQ(getpixel(view, base + 42, 180), 149);
        EXPECT_EQ(getpixel(view, left ? 160 : 100, 100), 88);
        destroy_bitmap(view);
    }
}

}  // namespace
