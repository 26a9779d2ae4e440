// The characters, bosses, projectiles and particles of the graphics
// datafile, read back as the game reads them and checked against the way
// the npc renderer draws them: at a fixed offset from a record's 20 x 20 box
// (the stored facing with draw_sprite, the other mirrored), feet on the
// floor 22 pixels below the box's top (the npc origin is 2 pixels above the
// tile origin). The placements here are the renderer's, not the generator's.
//
// The contact sheets show every character standing on a tile floor at its
// offsets, both facings, with the record boxes drawn as the debug view
// draws them.
#include <algorithm>
#include <cmath>
#include <queue>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "game/world/shared_files.h"
#include "npc_groups.h"

namespace {

using data_test::Datafile;

using npc_groups::FLOOR;
using npc_groups::Group;
using npc_groups::groups;
using npc_groups::Placement;
using npc_groups::span;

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
    for (int n = GFX_GENERATOR_CHARGE; n <= GFX_GENERATOR_CHARGE_SPENT; ++n) {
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

// Rescued cadets crowd round the player, and a custodian among them shoots
// him point blank: the custodian must not wear the cadets' blue, and its gun
// is held out ahead of it, light against its dark suit, in every walk frame.
bool is_blue(const RGB& c) { return c.b > c.r + 8 && c.b > c.g + 4; }

double luma(const RGB& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// The share of a picture's lit pixels (its dark outline left out) that are blue.
int blue_percent(const BITMAP* b, const RGB* pal) {
    int lit = 0, blue = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (const int c = b->line[y][x]; c != 0 && luma(pal[c]) >= 12) {
                ++lit;
                blue += is_blue(pal[c]);
            }
    return lit ? 100 * blue / lit : 0;
}

// Stored facing left: the columns a light pixel reaches ahead of the legs.
int light_reach_ahead_of_legs(const BITMAP* b, const RGB* pal) {
    int legs = b->w, light = b->w;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (const int c = b->line[y][x]) {
                if (y >= b->h - 6) legs = std::min(legs, x);
                if (y < b->h - 6 && luma(pal[c]) >= 36) light = std::min(light, x);
            }
    return legs - light;
}

TEST_F(NpcArt, TheCustodianIsToldFromTheCadetsAtAGlance) {
    EXPECT_GE(blue_percent(entry(GFX_CADET_WALK), palette()), 30) << "the cadets' overall is blue";
    for (int n = GFX_CUSTODIAN_WALK; n < GFX_CUSTODIAN_WALK + 6; ++n) {
        SCOPED_TRACE("entry " + std::to_string(n));
        EXPECT_LE(blue_percent(entry(n), palette()), 5);
        EXPECT_GE(light_reach_ahead_of_legs(entry(n), palette()), 2) << "the gun is not held out";
    }
}

// A martian is drawn alike as friend and foe but for its bite, which only a
// foe gives the player: the bite glows red (eye and feelers), the walk and
// the wave show no red at all.
TEST_F(NpcArt, OnlyTheMartiansBiteGlowsRed) {
    auto red_pixels = [&](int n) {
        const BITMAP* b = entry(n);
        int count = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                if (const int c = b->line[y][x]) {
                    const RGB& v = palette()[c];
                    count += v.r >= 40 && v.r > 2 * v.g && v.r > 2 * v.b;
                }
        return count;
    };
    for (int n : {GFX_MARTIAN_ATTACK, GFX_MARTIAN_ATTACK + 1}) EXPECT_GE(red_pixels(n), 6) << "bite " << n;
    for (int f = 0; f < 9; ++f) EXPECT_EQ(red_pixels(GFX_MARTIAN_WALK + f), 0) << "walk " << GFX_MARTIAN_WALK + f;
    for (int g = 0; g < 7; ++g) EXPECT_EQ(red_pixels(GFX_MARTIAN_GESTURE + g), 0) << "wave " << GFX_MARTIAN_GESTURE + g;
}

}  // namespace
