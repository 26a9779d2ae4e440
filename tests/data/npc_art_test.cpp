// The characters, bosses, projectiles and particles of the graphics
// datafile, read back as the game reads them and checked against the way
// the npc renderer draws them: at a fixed offset from a record's 20 x 20 box
// (the stored facing with draw_sprite, the other mirrored), feet on the
// floor 22 pixels below the box's top (the npc origin is 2 pixels above the
// tile origin). The placements here are the renderer's, not the generator's.
//
// The composite sheet npc_floor.png (written into the test's working folder)
// shows every character standing on a tile floor at its offsets, both
// facings, with the record boxes drawn as the debug view draws them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <queue>
#include <string>
#include <vector>

#include "data_test_support.h"

namespace {

using data_test::Datafile;

constexpr int FLOOR = 22;

struct Placement {
    const char* name;
    int stored_x, mirrored_x, y;
    bool on_floor;  // stands on the floor: its height reaches it exactly
};

const Placement SOLDIER{"soldier", -8, 8, 3, true};  // also police, custodian, scientist, burning
const Placement CIVILIAN{"civilian", -8, 8, 7, true};
const Placement MARTIAN{"martian", -12, -5, -33, true};  // also the King and traffic
const Placement BOSS{"boss", -22, -22, -58, true};
const Placement HELI{"heli", -22, -22, -39, true};
const Placement CREATURE{"creature", 0, 0, 0, false};
const Placement PARTICLE{"particle", 0, 0, 18, false};
const Placement ROCKET{"rocket", 0, 0, -18, false};

// Every entry of these groups that a rule of the renderer reaches, with the
// frames that are off the floor (held up, thrown, jumping, flying).
struct Group {
    const char* name;
    const Placement* at;
    std::vector<int> entries;
    std::vector<int> airborne;
    int standing;  // the frame that shows it at rest, -1 for none
    std::vector<int> lifted = {};  // frames drawn while searched, `lift` pixels up
    int lift = 0;
};

std::vector<int> span(int first, int last, std::vector<int> skip = {}) {
    std::vector<int> v;
    for (int n = first; n <= last; ++n)
        if (std::find(skip.begin(), skip.end(), n) == skip.end()) v.push_back(n);
    return v;
}

const std::vector<Group>& groups() {
    static const std::vector<Group> g = {
        {"soldier", &SOLDIER, span(502, 517, {512}), span(513, 515), 502, span(513, 515), 40},
        {"police", &SOLDIER, span(291, 306, {301}), span(302, 304), 291, span(302, 304), 40},
        {"custodian", &SOLDIER, span(311, 328, {317, 322}), span(323, 325), 311, span(323, 325), 40},
        {"scientist", &SOLDIER, span(475, 486), span(484, 486), 475, span(484, 486), 40},
        {"burning", &SOLDIER, span(445, 449), {}, -1},
        {"civilian", &CIVILIAN, span(266, 277), span(275, 277), 266, span(275, 277), 44},
        {"civilian_2", &CIVILIAN, span(262, 265), {}, 262},
        {"martian", &MARTIAN, span(377, 426, {386, 387, 397, 412, 421, 422}), {392, 393, 406, 407, 408, 410}, 377},
        {"king", &MARTIAN, span(427, 439, {434}), {437, 438}, 427},
        {"traffic", &MARTIAN, span(440, 443), {}, 440},
        {"robot", &BOSS, span(450, 472, {463, 464, 466}), {}, 450},
        {"skippy", &BOSS, span(487, 501, {495}), {}, 487},
        {"generator", &BOSS, span(336, 349), {}, 336},
        {"heli", &HELI, span(356, 366, {365}), span(356, 366, {359, 365}), -1},
        {"creature", &CREATURE, span(331, 335), {}, -1},
        {"debris", &PARTICLE, span(12, 15), {}, -1},
        {"grenade", &PARTICLE, span(350, 353), {}, -1},
        {"droplet", &PARTICLE, span(368, 371), {}, -1},
        {"charge", &CREATURE, span(374, 376), {}, -1},
        {"rocket", &ROCKET, {473}, {}, -1},
    };
    return g;
}

void PrintTo(const Group& g, std::ostream* os) { *os << g.name; }

using data_test::WithGraphics;

using NpcArt = WithGraphics<::testing::Test>;
using NpcGroup = WithGraphics<::testing::TestWithParam<Group>>;

int opaque(const BITMAP* b) {
    int n = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) n += b->line[y][x] != 0;
    return n;
}

int lowest_row(const BITMAP* b) {
    for (int y = b->h - 1; y >= 0; --y)
        for (int x = 0; x < b->w; ++x)
            if (b->line[y][x]) return y;
    return -1;
}

bool same(const BITMAP* a, const BITMAP* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (!std::equal(a->line[y], a->line[y] + a->w, b->line[y])) return false;
    return true;
}

// Transparent pixels that the outside cannot reach: runs of index 0 walled
// in by the picture, sizes of each.
std::vector<int> enclosed_gaps(const BITMAP* b) {
    std::vector<int> region(static_cast<std::size_t>(b->w * b->h), -1);
    auto at = [&](int x, int y) -> int& { return region[static_cast<std::size_t>(y * b->w + x)]; };
    std::vector<int> sizes;
    int next = 0;
    std::vector<bool> outside;
    for (int sy = 0; sy < b->h; ++sy)
        for (int sx = 0; sx < b->w; ++sx) {
            if (b->line[sy][sx] || at(sx, sy) >= 0) continue;
            std::queue<std::pair<int, int>> q;
            q.push({sx, sy});
            at(sx, sy) = next;
            int size = 0;
            bool edge = false;
            while (!q.empty()) {
                auto [x, y] = q.front();
                q.pop();
                ++size;
                edge = edge || x == 0 || y == 0 || x == b->w - 1 || y == b->h - 1;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= b->w || ny >= b->h || b->line[ny][nx] || at(nx, ny) >= 0) continue;
                    at(nx, ny) = next;
                    q.push({nx, ny});
                }
            }
            if (!edge) sizes.push_back(size);
            ++next;
        }
    return sizes;
}

TEST_P(NpcGroup, EveryReachedEntryIsARealSpriteSizedForItsPlacement) {
    const Group& g = GetParam();
    const Placement& p = *g.at;
    for (int n : g.entries) {
        const BITMAP* b = entry(n);
        SCOPED_TRACE("entry " + std::to_string(n));
        ASSERT_EQ(bitmap_color_depth(const_cast<BITMAP*>(b)), 8);
        // A sprite shows the scene round it: a picture with no transparent
        // pixel is a box (a stand-in), one with almost no opaque pixel shows
        // nothing.
        const int ink = opaque(b);
        EXPECT_LT(ink, b->w * b->h) << "no transparent pixel: a box, not a sprite";
        EXPECT_GE(ink, std::min(12, b->w * b->h / 3)) << "almost nothing drawn";
        if (!p.on_floor) continue;
        EXPECT_EQ(b->h, FLOOR - p.y) << "its last row is not the floor row";
        const bool in_air = std::find(g.airborne.begin(), g.airborne.end(), n) != g.airborne.end();
        if (!in_air) {
            EXPECT_EQ(lowest_row(b), b->h - 1) << "does not stand on the floor";
        }
    }
}

// A pixel of index 0 walled in by a sprite shows the scene through it: a
// dark detail (an eye, a mouth, an outline) drawn in "black" by mistake.
// Real gaps between limbs are bigger than a couple of pixels.
TEST_P(NpcGroup, HasNoPinholesOfTheTransparentColour) {
    for (int n : GetParam().entries)
        for (int size : enclosed_gaps(entry(n)))
            EXPECT_GT(size, 2) << "entry " << n << " has a see-through pinhole";
}

INSTANTIATE_TEST_SUITE_P(Groups, NpcGroup, ::testing::ValuesIn(groups()),
                         [](const ::testing::TestParamInfo<Group>& i) { return std::string(i.param.name); });

// Where the drawing of a picture lands, in the record's coordinates.
struct Span {
    double centre;
    int left, right;
};

Span feet(const BITMAP* b, const Placement& p, bool mirrored) {
    // The feet: opaque pixels of the two lowest rows that hold any.
    const int low = lowest_row(b);
    double sum = 0;
    int count = 0, left = 1 << 20, right = -(1 << 20);
    for (int y = std::max(0, low - 1); y <= low; ++y)
        for (int x = 0; x < b->w; ++x) {
            if (!b->line[y][x]) continue;
            const int wx = mirrored ? p.mirrored_x + (b->w - 1 - x) : p.stored_x + x;
            sum += wx;
            ++count;
            left = std::min(left, wx);
            right = std::max(right, wx);
        }
    return {count ? sum / count : -1000.0, left, right};
}

TEST_F(NpcArt, CharactersAtRestStandOverTheirBoxInBothFacings) {
    for (const Group& g : groups()) {
        if (g.standing < 0) continue;
        const BITMAP* b = entry(g.standing);
        for (bool mirrored : {false, true}) {
            const Span s = feet(b, *g.at, mirrored);
            EXPECT_GE(s.centre, 0.0) << g.name << (mirrored ? " mirrored" : " stored");
            EXPECT_LE(s.centre, 20.0) << g.name << (mirrored ? " mirrored" : " stored");
        }
        // Turning round moves the feet by less than half the box.
        const double jump = feet(b, *g.at, true).centre - feet(b, *g.at, false).centre;
        EXPECT_LE(std::abs(jump), 10.0) << g.name;
    }
}

// Animations as the renderer steps through them: every frame must differ
// from the one before, or the animation stalls.
struct Animation {
    const char* name;
    std::vector<int> frames;
};

const Animation ANIMATIONS[] = {
    {"soldier walk", span(502, 507)},     {"soldier dying", {510, 511, 508}}, {"soldier lifted", span(513, 515)},
    {"soldier firing", {516, 517}},       {"police walk", span(291, 296)},    {"police dying", {298, 299, 300, 297}},
    {"police lifted", span(302, 304)},    {"police firing", {305, 306}},      {"custodian walk", span(311, 316)},
    {"custodian dying", {319, 320, 321, 318}}, {"custodian lifted", span(323, 325)},
    {"custodian firing", span(326, 328)}, {"scientist walk", span(475, 477)}, {"scientist talk", {477, 478}},
    {"scientist dying", {480, 481, 482, 483, 479}}, {"scientist lifted", span(484, 486)},
    {"civilian walk", span(266, 269)},    {"civilian dying", {271, 272, 273, 274, 270}},
    {"civilian lifted", span(275, 277)},  {"second civilian walk", span(262, 265)}, {"burning", span(445, 449)},
    {"martian walk", span(377, 385)},     {"martian shot", span(388, 391)},   {"martian bite", {394, 395}},
    {"martian dying", span(398, 405)},    {"martian lifted", {407, 408, 406, 407, 409}},
    {"martian corpse hit", {396, 410, 411, 396}}, {"martian gesture", span(414, 420)},
    {"martian panic", span(423, 426)},    {"king walk", span(427, 432)},      {"king dying", {435, 436, 433}},
    {"king jump", {438, 437}},            {"creature swim", span(331, 333)},  {"creature bite", {331, 334, 335}},
    {"robot walk", span(450, 462)},       {"robot dying", {472, 467, 468, 469, 470, 471, 465}},
    {"heli flying", span(356, 358)},      {"heli dying", {364, 360, 361, 362, 363, 359}}, {"heli firing", {356, 366}},
    {"skippy walk", span(487, 491)},      {"skippy attack", {487, 492, 493}}, {"skippy dying", {501, 496, 497, 498, 499, 500, 494}},
    {"generator hum", span(336, 341)},    {"generator dying", {349, 343, 344, 345, 346, 347, 348, 342}},
    {"charge", span(374, 376)},           {"traffic", span(440, 443)},        {"debris", span(12, 15)},
    {"grenade", span(350, 353)},          {"droplet", span(368, 371)},
};

TEST_F(NpcArt, AnimationFramesDifferFromOneToTheNext) {
    for (const Animation& a : ANIMATIONS) {
        for (std::size_t i = 1; i < a.frames.size(); ++i)
            EXPECT_FALSE(same(entry(a.frames[i - 1]), entry(a.frames[i])))
                << a.name << ": " << a.frames[i - 1] << " and " << a.frames[i] << " are the same picture";
    }
}

// The charge is drawn at half strength over the scene: a body of light with
// no hole inside it (the scene would show unblended through a transparent
// pixel there) and bright enough to show.
TEST_F(NpcArt, TheChargeIsASolidBallOfLight) {
    for (int n = 374; n <= 376; ++n) {
        const BITMAP* b = entry(n);
        SCOPED_TRACE("entry " + std::to_string(n));
        EXPECT_TRUE(enclosed_gaps(b).empty()) << "a hole in the ball";
        double lum = 0;
        int count = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                if (const int c = b->line[y][x]) {
                    const RGB& rgb = palette()[c];
                    lum += 0.299 * rgb.r + 0.587 * rgb.g + 0.114 * rgb.b;
                    ++count;
                }
        ASSERT_GT(count, 0);
        EXPECT_GE(lum / count, 40.0) << "too dark to show at half strength";
    }
}

// The sheet to look at: each group's reached frames as a line of records on
// a tile floor, first as stored, then mirrored, each with its debug box.
TEST_F(NpcArt, CompositeSheetOnATileFloor) {
    constexpr int WIDTH = 960, MARGIN = 8, LINE = 24;
    struct Line {
        const Group* g;
        bool mirrored;
        std::vector<int> entries;
        int cell, above;  // spacing of the records; room above a record's top
    };
    std::vector<Line> lines;
    for (const Group& g : groups()) {
        int widest = 0, tallest = 0;
        for (int n : g.entries) {
            widest = std::max(widest, entry(n)->w);
            tallest = std::max(tallest, std::max(0, g.lift - g.at->y));
        }
        const int cell = widest + 14;
        const std::size_t per_line = static_cast<std::size_t>((WIDTH - 2 * MARGIN) / cell);
        for (bool mirrored : {false, true})
            for (std::size_t i = 0; i < g.entries.size(); i += per_line)
                lines.push_back({&g, mirrored,
                                 std::vector<int>(g.entries.begin() + static_cast<std::ptrdiff_t>(i),
                                                  g.entries.begin() + static_cast<std::ptrdiff_t>(
                                                                          std::min(g.entries.size(), i + per_line))),
                                 cell, tallest + 12});
    }
    int h = MARGIN;
    for (const Line& l : lines) h += l.above + FLOOR + LINE;
    BITMAP* sheet = create_bitmap_ex(8, WIDTH, h);
    ASSERT_TRUE(sheet);
    clear_to_color(sheet, 80);  // a night-sky blue behind everything
    int top = MARGIN;
    for (const Line& l : lines) {
        const int ry = top + l.above;  // record top; the floor starts 22 below it
        rectfill(sheet, 0, ry + FLOOR, WIDTH - 1, ry + FLOOR + LINE - 2, 250);
        hline(sheet, 0, ry + FLOOR, WIDTH - 1, 254);
        for (int x = 0; x < WIDTH; x += 32) vline(sheet, x, ry + FLOOR, ry + FLOOR + LINE - 2, 248);
        textout_ex(sheet, font, (std::string(l.g->name) + (l.mirrored ? " mirrored" : " stored")).c_str(), MARGIN,
                   top + 2, 255, -1);
        int i = 0;
        for (int n : l.entries) {
            const int rx = MARGIN + 26 + i * l.cell;
            BITMAP* b = entry(n);
            // A searched body is raised (and moved 7 left) while it is held.
            const bool held = std::find(l.g->lifted.begin(), l.g->lifted.end(), n) != l.g->lifted.end();
            const int dx = held ? -7 : 0, dy = held ? -l.g->lift : 0;
            if (l.mirrored) draw_sprite_h_flip(sheet, b, rx + dx + l.g->at->mirrored_x, ry + dy + l.g->at->y);
            else draw_sprite(sheet, b, rx + dx + l.g->at->stored_x, ry + dy + l.g->at->y);
            rect(sheet, rx, ry, rx + 20, ry + 20, 165);
            textprintf_ex(sheet, font, rx - 2, ry + FLOOR + 10, 255, -1, "%d", n);
            ++i;
        }
        top = ry + FLOOR + LINE;
    }
    const std::string bmp = "npc_floor.bmp", png = "npc_floor.png";
    ASSERT_EQ(save_bitmap(bmp.c_str(), sheet, const_cast<RGB*>(palette())), 0);
    destroy_bitmap(sheet);
    if (std::system(("convert " + bmp + " " + png + " 2>/dev/null").c_str()) == 0) std::remove(bmp.c_str());
    std::printf("composite sheet: %s\n", std::filesystem::absolute(std::filesystem::exists(png) ? png : bmp).c_str());
}

}  // namespace
