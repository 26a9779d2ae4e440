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
    {"cadet lifted, last frame", GFX_CADET_LIFTED, GFX_CADET_LIFTED, CADET, true},
    {"cadet lifted", GFX_CADET_LIFTED + 1, GFX_CADET_LIFTED + 2, CADET, false},
    {"cadet", GFX_CADET_WALK, GFX_CADET_TALK + 1, CADET, true},
    {"cadet parachute", GFX_CADET_PARACHUTE, GFX_CADET_PARACHUTE, CADET_CHUTE, true},
    {"walk, X-gun owned", GFX_HERO_WALK_XGUN_OWNED, GFX_HERO_WALK_XGUN_OWNED + 6, HAND, true},
    {"plant and use", GFX_HERO_PLANT_XGUN_OWNED, GFX_HERO_PLANT + 1, HAND, true},
    {"held", GFX_HERO_HELD, GFX_HERO_HELD, HAND, true},
    {"held and drowning", GFX_HERO_HELD_HURT, GFX_HERO_HELD_HURT, HAND, false},
    {"crawl, dead, dying", GFX_HERO_CROUCH_ARMED, GFX_HERO_DYING + 7, HAND, true},
    {"walk with the X-gun", GFX_HERO_WALK_XGUN, GFX_HERO_WALK_XGUN + 6, GUN, true},
    {"X-gun in the air", GFX_HERO_XGUN_FALLING, GFX_HERO_XGUN_RISING, GUN, false},
    {"X-gun idle", GFX_HERO_XGUN_GESTURE_LATE, GFX_HERO_XGUN_GESTURE_LATE + 8, GUN, true},
    {"search, X-gun owned", GFX_HERO_SEARCH_XGUN_OWNED, GFX_HERO_SEARCH_XGUN_OWNED + 5, HAND, true},
    {"search", GFX_HERO_SEARCH, GFX_HERO_SEARCH + 5, HAND, true},
    {"X-gun idle", GFX_HERO_XGUN_GESTURE, GFX_HERO_XGUN_GESTURE + 8, GUN, true},
    {"helicopter", GFX_HERO_HELI, GFX_HERO_HELI_FIRE + 2, HAND, true, Kind::Vehicle},
    {"walk", GFX_HERO_WALK, GFX_HERO_WALK + 6, HAND, true},
    {"falling", GFX_HERO_FALLING, GFX_HERO_HAND_FALLING, HAND, false},
    {"hand idle", GFX_HERO_HAND_GESTURE_LATE, GFX_HERO_HAND_GESTURE + 8, HAND, true},
    {"rising", GFX_HERO_RISING, GFX_HERO_RISING, HAND, false},
    {"idle", GFX_HERO_GESTURE, GFX_HERO_GESTURE + 8, HAND, true},
    {"hit with the hand", GFX_HERO_HURT_HAND, GFX_HERO_HURT_HAND, HAND, true},
    {"hit with a weapon", GFX_HERO_HURT_ARMED, GFX_HERO_HURT_ARMED, GUN, true},
    {"hit", GFX_HERO_HURT, GFX_HERO_HURT, HAND, true},
    {"X-gun drawn", GFX_HERO_WEAPON_SWAP, GFX_HERO_WEAPON_SWAP + 2, GUN, true},
    {"X-gun stowed", GFX_HERO_WEAPON_SWAP + 3, GFX_HERO_WEAPON_SWAP + 4, HAND, true},
    {"parachute", GFX_HERO_PARACHUTE, GFX_HERO_PARACHUTE, CHUTE, false},
    {"punch, X-gun owned", GFX_HERO_PUNCH_XGUN_OWNED, GFX_HERO_PUNCH_XGUN_OWNED + 3, HAND, true},
    {"punch", GFX_HERO_PUNCH, GFX_HERO_PUNCH + 3, HAND, true},
    {"rockets", GFX_HERO_WALK_ROCKETS, GFX_HERO_ROCKETS_FIRE + 1, GUN, true},
    {"X-gun fire", GFX_HERO_XGUN_FIRE, GFX_HERO_XGUN_FIRE + 1, GUN, true},
    {"aimed flash", GFX_HERO_FLASH_DIAG, GFX_HERO_FLASH_DIAG, GUN, true},
    {"aim", GFX_HERO_FLASH_DOWN, GFX_HERO_AIM_DOWN, GUN, true},
    {"X-gun fire rising", GFX_HERO_XGUN_FIRE_RISING, GFX_HERO_XGUN_FIRE_RISING + 1, GUN, false},
    {"aim rising", GFX_HERO_FLASH_DIAG_RISING, GFX_HERO_FLASH_DIAG_RISING, GUN, false},
    {"aim rising", GFX_HERO_FLASH_DOWN_RISING, GFX_HERO_AIM_DOWN_RISING, GUN, false},
    {"aim up", GFX_HERO_AIM_UP, GFX_HERO_AIM_UP, GUN, true},
    {"aim up flash", GFX_HERO_FLASH_UP, GFX_HERO_FLASH_UP, GUN, true},
    {"steam roller", GFX_HERO_ROLLER, GFX_HERO_ROLLER + 2, HAND, true, Kind::Vehicle},
    {"steam roller idle", GFX_HERO_ROLLER_LATCH, GFX_HERO_ROLLER_LATCH + 2, HAND, true, Kind::Vehicle},
    {"swim", GFX_HERO_SWIM_ARMED, GFX_HERO_SWIM + 3, HAND, false},
    {"tank", GFX_HERO_TANK, GFX_HERO_TANK_LATCH + 2, HAND, true, Kind::Vehicle},
    {"change", GFX_TRANSFORM, GFX_TRANSFORM + 9, CHANGE, true},
    {"sports car", GFX_HERO_CAR, GFX_HERO_CAR_LATCH + 2, HAND, true, Kind::Vehicle},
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
    for (const Case c : {Case{GFX_CADET_WALK, CADET}, Case{GFX_HERO_WALK_XGUN_OWNED, HAND}, Case{GFX_HERO_WALK, HAND},
                         Case{GFX_HERO_WALK_XGUN, GUN}, Case{GFX_HERO_WALK_ROCKETS, GUN}, Case{GFX_TRANSFORM_DONE, CHANGE}}) {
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
        int first, count;  // a run of pictures, shown in order; the last leads back to the first
    };
    const Cycle cycles[] = {
        {"walk, X-gun owned", GFX_HERO_WALK_XGUN_OWNED + 1, 6},
        {"walk with the X-gun", GFX_HERO_WALK_XGUN + 1, 6},
        {"walk", GFX_HERO_WALK + 1, 6},
        {"walk with rockets", GFX_HERO_WALK_ROCKETS + 1, 4},
        {"cadet walk", GFX_CADET_WALK, 3},
        {"cadet crawl", GFX_CADET_CRAWL, 2},
        {"cadet talk", GFX_CADET_TALK, 2},
        {"crawl, X-gun owned", GFX_HERO_CROUCH_ARMED, 5},
        {"crawl", GFX_HERO_CROUCH, 5},
        {"swim, X-gun owned", GFX_HERO_SWIM_ARMED, 4},
        {"swim", GFX_HERO_SWIM, 4},
        {"search", GFX_HERO_SEARCH, 6},
        {"X-gun idle", GFX_HERO_XGUN_GESTURE + 1, 8},
        {"hand idle", GFX_HERO_HAND_GESTURE + 1, 8},
        {"idle", GFX_HERO_GESTURE + 1, 8},
        {"helicopter", GFX_HERO_HELI, 3},
        {"steam roller", GFX_HERO_ROLLER, 3},
        {"tank", GFX_HERO_TANK, 3},
        {"sports car", GFX_HERO_CAR_MOVING, 3},
        {"dying", GFX_HERO_DYING, 8},
        {"change", GFX_TRANSFORM, 10},
    };
    for (const Cycle& c : cycles)
        for (int i = 0; i < c.count; ++i) {
            const int a = c.first + i, b = c.first + (i + 1) % c.count;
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
            if (n == GFX_HERO_HELD_HURT) continue;  // an overlay of the head alone
            const std::set<int> used = colours(entry(n));
            const bool cadet = g.at.stored_x == CADET.stored_x || n == GFX_CADET_PARACHUTE || (n >= GFX_TRANSFORM && n <= GFX_TRANSFORM + 2);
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
            if (n == GFX_HERO_HELD_HURT || (n >= GFX_TRANSFORM + 1 && n <= GFX_TRANSFORM + 8)) continue;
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
