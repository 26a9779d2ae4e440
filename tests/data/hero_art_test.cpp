// The hero and cadet pictures (graphics entries 32 to 257) as the game places
// them: at fixed offsets from the record's top-left corner, stored or
// mirrored by facing, with the npc origin two pixels above the tiles' so
// that a record standing on a floor has the floor's top at screen row 22.
#include <algorithm>
#include <set>
#include <vector>

#include "data_test_support.h"
#include "datagen/core/palette_layout.h"
#include "datagen/gfx/gfx_table.h"
#include "game/world/shared_files.h"

namespace {

using data_test::Datafile;
using namespace datagen;

// Offsets of a picture drawn as stored and mirrored (x), and its y offset.
struct Placement {
    int stored_x, mirrored_x, y;
};
constexpr Placement HAND{-10, -18, -39};        // the hero with `weapon` 0
constexpr Placement GUN{-10, -25, -39};         // the hero with a weapon
constexpr Placement CHUTE{-10, -18, -73};       // the hero's parachute
constexpr Placement CADET{-8, 8, 7};
constexpr Placement CADET_CHUTE{-10, -18, -42};
constexpr Placement CHANGE{-20, -20, -30};
constexpr int RECORD_CENTRE = 10;  // of the 20 x 20 box
constexpr int FLOOR_ROW = 21;      // last screen row above the floor

// The width that centres a picture on the record in both facings, and the
// height whose last row stands on the floor.
constexpr int centred_width(Placement p) { return 2 * RECORD_CENTRE - p.stored_x - p.mirrored_x; }
constexpr int floor_height(Placement p) { return FLOOR_ROW - p.y + 1; }

enum class Kind { Body, Vehicle };
struct Group {
    const char* what;
    int first, last;
    Placement at;
    bool grounded;  // soles (or wheels, skids, a lying body) on the floor
    Kind kind = Kind::Body;
};

// Every entry of 32..257 that a rule reaches, by how it is placed.
const Group GROUPS[] = {
    {"cadet lifted, last frame", 32, 32, CADET, true},
    {"cadet lifted", 33, 34, CADET, false},
    {"cadet", 35, 46, CADET, true},
    {"cadet parachute", 47, 47, CADET_CHUTE, true},
    {"walk, X-gun owned", 48, 54, HAND, true},
    {"plant and use", 55, 58, HAND, true},
    {"held", 59, 59, HAND, true},
    {"held and drowning", 60, 60, HAND, false},
    {"crawl, dead, dying", 61, 80, HAND, true},
    {"walk with the X-gun", 81, 87, GUN, true},
    {"X-gun in the air", 88, 89, GUN, false},
    {"X-gun idle", 90, 98, GUN, true},
    {"search, X-gun owned", 99, 104, HAND, true},
    {"search", 106, 111, HAND, true},
    {"X-gun idle", 112, 120, GUN, true},
    {"helicopter", 121, 126, HAND, true, Kind::Vehicle},
    {"walk", 127, 133, HAND, true},
    {"falling", 134, 135, HAND, false},
    {"hand idle", 136, 152, HAND, true},
    {"rising", 154, 154, HAND, false},
    {"idle", 155, 163, HAND, true},
    {"hit with the hand", 165, 165, HAND, true},
    {"hit with a weapon", 166, 166, GUN, true},
    {"hit", 167, 167, HAND, true},
    {"X-gun drawn", 169, 171, GUN, true},
    {"X-gun stowed", 172, 173, HAND, true},
    {"parachute", 175, 175, CHUTE, false},
    {"punch, X-gun owned", 178, 181, HAND, true},
    {"punch", 184, 187, HAND, true},
    {"rockets", 188, 194, GUN, true},
    {"X-gun fire", 197, 198, GUN, true},
    {"aimed flash", 200, 200, GUN, true},
    {"aim", 202, 204, GUN, true},
    {"X-gun fire rising", 207, 208, GUN, false},
    {"aim rising", 210, 210, GUN, false},
    {"aim rising", 212, 214, GUN, false},
    {"aim up", 215, 215, GUN, true},
    {"aim up flash", 217, 217, GUN, true},
    {"steam roller", 218, 220, HAND, true, Kind::Vehicle},
    {"steam roller idle", 222, 224, HAND, true, Kind::Vehicle},
    {"swim", 225, 232, HAND, false},
    {"tank", 233, 240, HAND, true, Kind::Vehicle},
    {"change", 241, 250, CHANGE, true},
    {"sports car", 251, 257, HAND, true, Kind::Vehicle},
};


class HeroArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data_test::start_allegro();
        gfx_ = new Datafile(data_test::load(data_test::data_path(GRAPHICS_DATAFILE), datafile_passwords::COMMON));
    }
    static void TearDownTestSuite() {
        delete gfx_;
        gfx_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(*gfx_); }
    static BITMAP* entry(int n) { return static_cast<BITMAP*>(gfx_->get()[n].dat); }

    static int lowest_row(const BITMAP* b) {
        for (int y = b->h - 1; y >= 0; --y)
            for (int x = 0; x < b->w; ++x)
                if (b->line[y][x]) return y;
        return -1;
    }
    // Opaque columns of the rows y0..y1, as [first, last].
    static std::pair<int, int> span(const BITMAP* b, int y0, int y1) {
        int lo = b->w, hi = -1;
        for (int y = std::max(0, y0); y <= std::min(b->h - 1, y1); ++y)
            for (int x = 0; x < b->w; ++x)
                if (b->line[y][x]) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return {lo, hi};
    }
    static std::set<int> colours(const BITMAP* b) {
        std::set<int> out;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) out.insert(b->line[y][x]);
        return out;
    }
    static bool same(const BITMAP* a, const BITMAP* b) {
        if (a->w != b->w || a->h != b->h) return false;
        for (int y = 0; y < a->h; ++y)
            if (!std::equal(a->line[y], a->line[y] + a->w, b->line[y])) return false;
        return true;
    }

    static Datafile* gfx_;
};
Datafile* HeroArt::gfx_ = nullptr;

TEST_F(HeroArt, EveryReachedEntryIsDrawnAtTheSizeItsPlacementNeeds) {
    for (const Group& g : GROUPS)
        for (int n = g.first; n <= g.last; ++n) {
            const BITMAP* b = entry(n);
            const Bitmap stand_in = stand_in_picture(n, gfx_slot(n));
            EXPECT_FALSE(same(b, stand_in.get())) << "entry " << n << " (" << g.what << ") is still a stand-in";
            EXPECT_EQ(b->h, floor_height(g.at)) << "entry " << n << " (" << g.what << ")";
            if (g.kind == Kind::Body)
                EXPECT_EQ(b->w, centred_width(g.at) + (g.at.stored_x == CADET.stored_x ? 1 : 0))
                    << "entry " << n << " (" << g.what << ")";
            else
                EXPECT_GE(b->w, centred_width(g.at)) << "entry " << n << " (" << g.what << ")";
        }
}

TEST_F(HeroArt, StandingPicturesRestOnTheFloorRow) {
    for (const Group& g : GROUPS) {
        if (!g.grounded) continue;
        for (int n = g.first; n <= g.last; ++n)
            EXPECT_EQ(g.at.y + lowest_row(entry(n)), FLOOR_ROW) << "entry " << n << " (" << g.what << ")";
    }
}

// A standing figure's legs are centred on the record whichever way it faces:
// a wrong width or a figure drawn off its axis jumps when it turns.
TEST_F(HeroArt, StandingFiguresStayOnTheRecordWhenTheyTurn) {
    struct Case {
        int entry;
        Placement at;
    };
    for (const Case c : {Case{35, CADET}, Case{48, HAND}, Case{127, HAND}, Case{81, GUN}, Case{188, GUN},
                         Case{250, CHANGE}}) {
        const BITMAP* b = entry(c.entry);
        const int floor = FLOOR_ROW - c.at.y;
        // The legs: the lowest rows, above the boots' toes.
        const bool small = c.at.stored_x == CADET.stored_x;
        const auto [lo, hi] = span(b, floor - (small ? 4 : 12), floor - (small ? 2 : 4));
        ASSERT_LE(lo, hi) << "entry " << c.entry;
        const double middle = (lo + hi + 1) / 2.0;
        EXPECT_NEAR(c.at.stored_x + middle, RECORD_CENTRE, 2.0) << "entry " << c.entry << " as stored";
        EXPECT_NEAR(c.at.mirrored_x + b->w - middle, RECORD_CENTRE, 2.0) << "entry " << c.entry << " mirrored";
    }
}

// The change starts where the cadet stood and ends where the hero stands:
// its first picture covers the cadet's screen pixels and its last the
// hero's, both facing left.
TEST_F(HeroArt, TheChangeStartsAtTheCadetAndEndsAtTheHero) {
    auto screen_pixels = [](const BITMAP* b, int ox, int oy, bool mirrored) {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                if (b->line[y][x]) out.insert({ox + (mirrored ? b->w - 1 - x : x), oy + y});
        return out;
    };
    const auto cadet = screen_pixels(entry(GFX_CADET_WALK), CADET.stored_x, CADET.y, false);
    const auto first = screen_pixels(entry(GFX_TRANSFORM), CHANGE.stored_x, CHANGE.y, false);
    EXPECT_EQ(cadet, first);
    const auto hero = screen_pixels(entry(GFX_HERO_WALK), HAND.mirrored_x, HAND.y, true);
    const auto last = screen_pixels(entry(GFX_TRANSFORM_DONE), CHANGE.stored_x, CHANGE.y, false);
    std::vector<std::pair<int, int>> missing;
    std::set_difference(hero.begin(), hero.end(), last.begin(), last.end(), std::back_inserter(missing));
    // Only what lies above the change picture's top may be cut.
    for (const auto& [x, y] : missing) EXPECT_LT(y, CHANGE.y) << "hero pixel " << x << "," << y << " is missing";
}

TEST_F(HeroArt, AnimationCyclesMoveOnEveryFrame) {
    struct Cycle {
        const char* what;
        std::vector<int> frames;  // in the order shown; the last leads back to the first
    };
    const Cycle cycles[] = {
        {"walk, X-gun owned", {49, 50, 51, 52, 53, 54}},
        {"walk with the X-gun", {82, 83, 84, 85, 86, 87}},
        {"walk", {128, 129, 130, 131, 132, 133}},
        {"walk with rockets", {189, 190, 191, 192}},
        {"cadet walk", {35, 36, 37}},
        {"cadet crawl", {39, 40}},
        {"cadet talk", {45, 46}},
        {"crawl, X-gun owned", {61, 62, 63, 64, 65}},
        {"crawl", {66, 67, 68, 69, 70}},
        {"swim, X-gun owned", {225, 226, 227, 228}},
        {"swim", {229, 230, 231, 232}},
        {"search", {106, 107, 108, 109, 110, 111}},
        {"X-gun idle", {113, 114, 115, 116, 117, 118, 119, 120}},
        {"hand idle", {145, 146, 147, 148, 149, 150, 151, 152}},
        {"idle", {156, 157, 158, 159, 160, 161, 162, 163}},
        {"helicopter", {121, 122, 123}},
        {"steam roller", {218, 219, 220}},
        {"tank", {233, 234, 235}},
        {"sports car", {252, 253, 254}},
        {"dying", {73, 74, 75, 76, 77, 78, 79, 80}},
        {"change", {241, 242, 243, 244, 245, 246, 247, 248, 249, 250}},
    };
    for (const Cycle& c : cycles)
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const int a = c.frames[i], b = c.frames[(i + 1) % c.frames.size()];
            EXPECT_FALSE(same(entry(a), entry(b))) << c.what << ": " << a << " and " << b << " are the same picture";
        }
}

// One character in every picture: the hero's headband, vest and skin are in
// each pose and each vehicle (a pose that loses its head to the picture's
// edge loses the headband), the cadet's overall and skin in each of its.
TEST_F(HeroArt, EveryPoseShowsTheWholeCharacter) {
    const int band = shade(ramp::RED, 6), skin = shade(ramp::SKIN, 5);
    auto has = [](const std::set<int>& used, Ramp r) {
        return std::any_of(used.begin(), used.end(), [r](int c) { return in_ramp(r, c); });
    };
    auto has_blue = [&](const std::set<int>& used) { return has(used, ramp::BLUE); };
    for (const Group& g : GROUPS)
        for (int n = g.first; n <= g.last; ++n) {
            if (n == 60) continue;  // an overlay of the head alone
            const std::set<int> used = colours(entry(n));
            const bool cadet = g.at.stored_x == CADET.stored_x || n == 47 || (n >= 241 && n <= 243);
            if (cadet) {
                // The cadet's edges are lit, so small poses may show the
                // overall and the skin only in their lighter colours.
                EXPECT_TRUE(has_blue(used) && has(used, ramp::SKIN)) << "entry " << n << " (" << g.what << ")";
            } else {
                EXPECT_TRUE(used.count(band)) << "entry " << n << " (" << g.what << ") has no headband";
                EXPECT_TRUE(has_blue(used)) << "entry " << n << " (" << g.what << ") has no vest";
                EXPECT_TRUE(used.count(skin)) << "entry " << n << " (" << g.what << ") has no skin";
            }
        }
}

// The pictures are cut by their edges only where nothing should be: a body
// pressed against the left or right edge, or the top, has been clipped.
TEST_F(HeroArt, BodiesAreNotClippedByThePictureEdges) {
    for (const Group& g : GROUPS) {
        if (g.kind != Kind::Body || g.at.y != HAND.y) continue;
        for (int n = g.first; n <= g.last; ++n) {
            const BITMAP* b = entry(n);
            const auto [lo, hi] = span(b, 0, b->h - 1);
            EXPECT_GT(lo, 0) << "entry " << n << " (" << g.what << ") touches the left edge";
            EXPECT_LT(hi, b->w - 1) << "entry " << n << " (" << g.what << ") touches the right edge";
            const auto top = span(b, 0, 0);
            EXPECT_GT(top.first, top.second) << "entry " << n << " (" << g.what << ") touches the top";
        }
    }
}

// The sprites share one outline: the silhouette's edge is near-black, except
// where a flash, glow or smoke stands free of it.
TEST_F(HeroArt, SilhouettesHaveTheCommonOutline) {
    for (const Group& g : GROUPS)
        for (int n = g.first; n <= g.last; ++n) {
            // The glowing steps of the change and the drowning overlay's
            // bubbles are light drawn round the figure, not its edge.
            if (n == 60 || (n >= 242 && n <= 249)) continue;
            const BITMAP* b = entry(n);
            int edge = 0, dark = 0;
            for (int y = 0; y < b->h; ++y)
                for (int x = 0; x < b->w; ++x) {
                    if (!b->line[y][x]) continue;
                    const bool on_edge = (x > 0 && !b->line[y][x - 1]) || (x + 1 < b->w && !b->line[y][x + 1]) ||
                                         (y > 0 && !b->line[y - 1][x]) || (y + 1 < b->h && !b->line[y + 1][x]);
                    if (!on_edge) continue;
                    ++edge;
                    dark += b->line[y][x] == colour::NEAR_BLACK;
                }
            ASSERT_GT(edge, 0) << "entry " << n << " is empty";
            EXPECT_GE(dark, edge * 7 / 10) << "entry " << n << " (" << g.what << "): " << dark << " of " << edge;
        }
}

}  // namespace
