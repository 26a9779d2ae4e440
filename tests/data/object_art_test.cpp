// The pictures of map objects, effects, sky sprites and the status column,
// read back from the graphics datafile and put where the game puts them:
// things on the map stand on their cell's floor, the status column has dark
// fields where the status bar prints its numbers and bars, the explosion
// swells and then fades. Two composed sheets (a strip of map cells with the
// objects at their offsets, the status bar of both sides with sample
// values) are written into the working folder to look at.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "datagen/gfx/gfx_table.h"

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
    static void save_sheet(BITMAP* sheet, const std::string& name) {
        const std::string bmp = name + ".bmp";
        save_bitmap(bmp.c_str(), sheet, const_cast<RGB*>(palette()));
        if (std::system(("convert '" + bmp + "' '" + name + ".png' 2>/dev/null").c_str()) == 0)
            std::remove(bmp.c_str());
    }
};

// Where the object layer draws each picture from its cell's top-left
// corner, and what it stands for.
struct Placement {
    int entry;
    int dx, dy;
    bool stands;   // on the cell's floor (its bottom row is the cell's last)
    bool in_cell;  // kept inside the cell's columns
    const char* what;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.entry << " " << p.what; }

const Placement PLACEMENTS[] = {
    {1, 4, 20, true, true, "clips"},          {2, 4, 20, true, true, "grenades"},
    {3, 4, 20, true, true, "heli ammo"},      {4, 4, 20, true, true, "parachutes"},
    {5, 4, 20, true, true, "rockets"},        {6, 4, 20, true, true, "tank shells"},
    {16, 4, 22, true, true, "charge"},        {17, 4, 4, true, true, "bookmark"},
    {474, 4, 20, true, true, "scanner"},      {372, 4, 4, true, true, "lever off"},
    {373, 4, 4, true, true, "lever on"},      {355, -10, 20, true, false, "X-gun"},
    {585, -10, 20, true, false, "firewood"},  {519, -18, -29, true, false, "tank"},
    {518, -18, -29, true, false, "roller"},   {584, -18, -30, true, false, "car"},
    {367, -18, -28, true, false, "heli"},     {307, 0, 0, false, true, "crumbling"},
};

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

const FrameRun RUNS[] = {{7, 10, "cloud"},       {18, 30, "explosion"}, {258, 261, "drifter"},
                    {279, 285, "state icon"}, {307, 310, "crumbling"}, {372, 373, "lever"}};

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
    for (const FrameRun& r : {FrameRun{7, 10, "cloud"}, FrameRun{258, 261, "drifter"}}) {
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
        if (n <= 26) {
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
    EXPECT_EQ(opaque(entry(307)), CELL * CELL);
    for (int n = 308; n <= 310; ++n) EXPECT_LT(opaque(entry(n)), opaque(entry(n - 1))) << "entry " << n;
    EXPECT_LT(opaque(entry(310)), CELL * CELL / 2);
}

TEST_F(ObjectArt, FullViewOverlaysKeepTheMiddleClear) {
    for (int n : {329, 330}) {
        EXPECT_EQ(entry(n)->w, 320) << n;
        EXPECT_EQ(entry(n)->h, 200) << n;
    }
    // The stage 6 overlay tints the edges; where the hero is it leaves the
    // scene as it is.
    const BITMAP* o = entry(330);
    int clear = 0, edge = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 100; x < 220; ++x) clear += o->line[y][x] == 0;
    for (int y = 0; y < 200; ++y) edge += o->line[y][0] != 0 || o->line[y][319] != 0;
    EXPECT_GT(clear, 120 * 80 * 9 / 10);
    EXPECT_GT(edge, 150);
}

// ---- The status column, as the status bar draws it.

constexpr int NUMBER = 169, WORD_HAND = 165, WORD_GREEN = 141, WORD_RCKT = 136;

// One text the status bar prints: left-column place, right-column place,
// and the widest text it must hold.
struct Printed {
    int x3, x2, y;
    const char* widest;
    const char* what;
};

const Printed PRINTED[] = {
    {5, 274, 67, "99999", "score"},     {5, 274, 100, "Hand", "weapon word"},
    {6, 275, 100, "XGun", "weapon word"}, {5, 274, 100, "XRckt", "weapon word"},
    {9, 279, 114, "x999", "count"},     {31, 300, 132, "10", "stage"},
    {31, 300, 155, "99", "charges"},    {31, 300, 166, "99", "grenades"},
};

int health_colour(int health) {
    return health > 46 ? 141 : health > 40 ? 136 : health > 32 ? 165 : health > 26 ? 166
           : health > 18 ? 152 : health > 10 ? 125 : health > 0 ? 102 : 1;
}

// Draws one frame's status column as the game does, over a busy scene.
void draw_status(BITMAP* view, DATAFILE* gfx, bool left, int health, int weapon, int state_icon) {
    auto bmp = [&](int n) { return static_cast<BITMAP*>(gfx[n].dat); };
    const int base = left ? 0 : 269;
    rect(view, 0, 0, 319, 199, 1);
    draw_sprite(view, bmp(278), base, 1);
    if (health <= 17) rectfill(view, left ? 3 : 272, 51 - health, left ? 22 : 289, 53, 113);
    rectfill(view, left ? 4 : 273, 52 - health, left ? 21 : 290, 52, health_colour(health));
    textprintf_ex(view, font, left ? 5 : 274, 67, NUMBER, 0, "%d", 48215);
    const int word_bg = left ? 0 : -1;
    if (weapon == 0) {
        draw_sprite(view, bmp(287), left ? 5 : 274, 90);
        textout_ex(view, font, "Hand", left ? 5 : 274, 100, WORD_HAND, word_bg);
    } else if (weapon == 1) {
        draw_sprite(view, bmp(290), left ? 5 : 274, 91);
        textout_ex(view, font, "XGun", left ? 6 : 275, 100, WORD_GREEN, word_bg);
        textprintf_ex(view, font, left ? 9 : 279, 114, NUMBER, 0, "x%d", 40);
    } else if (weapon == 2) {
        draw_sprite(view, bmp(288), left ? 5 : 274, 91);
        textout_ex(view, font, "XRckt", left ? 5 : 274, 100, WORD_RCKT, word_bg);
        textprintf_ex(view, font, left ? 9 : 279, 114, NUMBER, 0, "x%d", 15);
    } else {
        textout_ex(view, font, "Tank", left ? 6 : 274, 100, WORD_GREEN, word_bg);
        textprintf_ex(view, font, left ? 9 : 279, 114, NUMBER, 0, "x%d", 5);
    }
    textprintf_ex(view, font, left ? 31 : 300, 132, NUMBER, 0, "%d", 7);
    textprintf_ex(view, font, left ? 31 : 300, 155, NUMBER, 0, "%d", 3);
    textprintf_ex(view, font, left ? 31 : 300, 166, NUMBER, 0, "%d", 12);
    if (left) rectfill(view, 39, 178, 45, 182, 149);
    if (state_icon) draw_sprite(view, bmp(state_icon), left ? 24 : 293, 3);
}

TEST_F(ObjectArt, StatusColumnIsOpaqueAndFitsBetweenFrameAndMessageStrip) {
    const BITMAP* c = entry(278);
    EXPECT_EQ(c->w, 51);
    EXPECT_EQ(c->h, 187);  // from y 1 to the strip at y 188
    EXPECT_EQ(opaque(c), c->w * c->h) << "the scene would show through the column";
}

TEST_F(ObjectArt, StatusColumnIsDarkWhereTheStatusBarPrints) {
    const BITMAP* c = entry(278);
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
    for (int n = 279; n <= 285; ++n) {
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

TEST_F(ObjectArt, StatusBarComposedAsTheGameDrawsItKeepsBarAndNumbersInSight) {
    // Left and right columns with sample states and weapons; the state icon,
    // drawn last, must hide neither the bar nor a number. The frames go into
    // a sheet to look at.
    BITMAP* sheet = create_bitmap_ex(8, 4 * 320, 200);
    ASSERT_NE(sheet, nullptr);
    struct Sample {
        bool left;
        int health, weapon, icon;
    } samples[] = {{true, 47, 1, 0}, {false, 30, 2, 280}, {true, 12, 0, 284}, {false, 40, 3, 283}};
    for (int i = 0; i < 4; ++i) {
        BITMAP* view = create_bitmap_ex(8, 320, 200);
        for (int y = 0; y < 200; ++y) hline(view, 0, y, 319, 80 + y * 16 / 200);
        rectfill(view, 0, 150, 319, 199, 250);
        const Sample& smp = samples[i];
        draw_status(view, gfx_, smp.left, smp.health, smp.weapon, smp.icon);
        const int base = smp.left ? 0 : 269;
        for (int x = 4; x <= 21; ++x)
            EXPECT_EQ(getpixel(view, base + x, 52 - smp.health), health_colour(smp.health)) << "sample " << i;
        for (const Printed& p : PRINTED) {
            if (p.y == 100) continue;  // the weapon's word has its own colour
            if (p.y == 114 && smp.weapon == 0) continue;
            int ink = 0;
            for (int y = p.y; y < p.y + 8; ++y)
                for (int x = 0; x < 16; ++x) ink += getpixel(view, (smp.left ? p.x3 : p.x2) + x, y) == NUMBER;
            EXPECT_GT(ink, 4) << p.what << " in sample " << i;
        }
        blit(view, sheet, 0, 0, i * 320, 0, 320, 200);
        destroy_bitmap(view);
    }
    save_sheet(sheet, "status_column_sheet");
    destroy_bitmap(sheet);
}

TEST_F(ObjectArt, ObjectLayerSheetForALook) {
    // Map cells with every object at its offset on a floor, and the
    // explosion and overlay over a scene.
    BITMAP* map = create_bitmap_ex(8, 640, 360);
    ASSERT_NE(map, nullptr);
    clear_to_color(map, 88);
    for (int row : {3, 7}) {
        rectfill(map, 0, row * CELL, 639, row * CELL + CELL - 1, 250);
        hline(map, 0, row * CELL, 639, 253);
    }
    int col = 1;
    for (const Placement& p : PLACEMENTS) {
        const int x = col * CELL, y = 2 * CELL;
        rect(map, x, y, x + CELL - 1, y + CELL - 1, 84);
        draw_sprite(map, entry(p.entry), x + p.dx, y + p.dy);
        col += p.in_cell ? 1 : 3;
        if (col > 18) break;
    }
    col = 1;
    for (int n : {519, 518, 584, 367}) {
        draw_sprite(map, entry(n), col * CELL - 18, 6 * CELL - 29);
        col += 3;
    }
    // A spreading fire: a block of 'e' cells, all on the same frame.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) draw_sprite(map, entry(22), (13 + c) * CELL - 95, (5 + r) * CELL - 78);
    rect(map, 13 * CELL, 5 * CELL, 17 * CELL - 1, 7 * CELL - 1, 255);
    for (int f = 0; f < 4; ++f) draw_sprite(map, entry(307 + f), (1 + f) * CELL, 9 * CELL);
    for (int f = 0; f < 4; ++f) draw_sprite(map, entry(7 + f), 150 + 130 * f, 4);
    draw_sprite_h_flip(map, entry(258), 20, 4);
    save_sheet(map, "object_layer_sheet");
    destroy_bitmap(map);

    // The full-view overlays blended over the title scene as the game
    // blends them: 330 once, 329 once (a stage) and twice (the pause).
    static COLOR_MAP half;
    create_trans_table(&half, const_cast<RGB*>(palette()), 128, 128, 128, nullptr);
    BITMAP* over = create_bitmap_ex(8, 3 * 320, 200);
    ASSERT_NE(over, nullptr);
    color_map = &half;
    for (int i = 0; i < 3; ++i) {
        BITMAP* view = create_bitmap_ex(8, 320, 200);
        blit(entry(578), view, 0, 0, 0, 0, 320, 200);
        draw_trans_sprite(view, entry(i == 0 ? 330 : 329), 0, 0);
        if (i == 2) draw_trans_sprite(view, entry(329), 0, 0);
        blit(view, over, 0, 0, i * 320, 0, 320, 200);
        destroy_bitmap(view);
    }
    save_sheet(over, "overlay_sheet");
    destroy_bitmap(over);
}

}  // namespace
