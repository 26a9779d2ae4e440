// The view check: the part of the scene the screen shows through the zoom
// and beside the status column, where the renderer puts a record's picture,
// the stretches it finds in a small scripted world, and over every recorded
// run no stretch longer than the limit but the known ones below.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "game/draw/npc_sprites.h"
#include "game/flow/startup.h"
#include "game/flow/zoom_present.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/world_data.h"
#include "run_harness.h"
#include "support/fresh_world.h"
#include "support/game_screen.h"
#include "support/headless_allegro.h"
#include "view_check.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int OPEN_INSETS[4] = {150, 200, 150, 320};

// ---- the shown part, against the game's own zoom --------------------------

// The back buffer holding, in every pixel, 1 + its column / 2 (or its row),
// zoomed by the game with the insets; answers the columns (rows) of the
// original that screen columns (rows) 0 and `last` show.
struct Shown {
    int first, last;
};
Shown zoomed(const int insets[4], bool rows, int last) {
    for (int y = 0; y < back_buffer->h; ++y)
        for (int x = 0; x < back_buffer->w; ++x) putpixel(back_buffer, x, y, rows ? 1 + y : 1 + x / 2);
    std::copy(insets, insets + 4, zoom_rect);
    zoom_state = ZOOM_OUT;
    step_zoom();
    const auto original = [&](int at) {
        const int v = rows ? getpixel(back_buffer, 0, at) : getpixel(back_buffer, at, 0);
        return rows ? v - 1 : 2 * (v - 1);
    };
    return {original(0), original(last)};
}

class ZoomedView : public ::testing::Test {
protected:
    void SetUp() override {
        back_buffer = create_bitmap(320, 200);
        zoom_buffer = create_bitmap(3 * 320, 3 * 200);
    }
    void TearDown() override {
        destroy_bitmap(back_buffer);
        destroy_bitmap(zoom_buffer);
        back_buffer = zoom_buffer = nullptr;
    }
};

TEST_F(ZoomedView, TheShownPartIsWhatTheZoomShowsBesideTheStatusColumn) {
    struct Case {
        const char* name;
        int insets[4];
        int column_x0, column_x1;
    };
    const Case cases[] = {
        {"normal view, no column", {150, 200, 150, 320}, 0, 0},
        {"normal view, right column", {150, 200, 150, 320}, 269, 320},
        {"normal view, left column", {150, 200, 150, 320}, 0, 51},
        {"close view", {0, 0, 0, 0}, 0, 0},
        {"close view, right column", {0, 0, 0, 0}, 269, 320},
        {"first step out of the close view", {23, 30, 23, 48}, 269, 320},
        {"halfway", {80, 100, 80, 160}, 0, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewBox b = shown_part(c.insets, c.column_x0, c.column_x1);
        // The screen columns beside the column, and their originals.
        const int left = c.column_x1 > 0 && c.column_x0 == 0 ? c.column_x1 : 0;
        const int right = c.column_x1 > c.column_x0 && c.column_x0 > 0 ? c.column_x0 - 1 : 319;
        const Shown whole_x = zoomed(c.insets, false, 319);
        const Shown y = zoomed(c.insets, true, 199);
        // Screen column s shows original column x0 + s * width / 320.
        const double per_column = (whole_x.last - whole_x.first + 2) / 320.0;
        EXPECT_NEAR(b.x0, whole_x.first + left * per_column, 2.5);
        EXPECT_NEAR(b.x1, whole_x.first + (right + 1) * per_column, 2.5);
        EXPECT_NEAR(b.y0, y.first, 1.5);
        EXPECT_NEAR(b.y1, y.last + 1, 1.5);
    }
}

TEST(ShownPart, TheNormalViewShowsTheWholeBufferAndTheCloseViewItsMiddle) {
    EXPECT_EQ(shown_part(OPEN_INSETS, 0, 0).x1, 320);
    const ViewBox whole = shown_part(OPEN_INSETS, 0, 0);
    EXPECT_EQ((std::vector<int>{whole.x0, whole.y0, whole.x1, whole.y1}), (std::vector<int>{0, 0, 320, 200}));
    const int closed[4] = {0, 0, 0, 0};
    const ViewBox close = shown_part(closed, 0, 0);
    EXPECT_EQ((std::vector<int>{close.x0, close.y0, close.x1, close.y1}), (std::vector<int>{75, 75, 235, 175}));
    // Insets beyond their range count as clamped, as the zoom clamps them.
    const int wild[4] = {-40, 900, 999, -5};
    const ViewBox clamped = shown_part(wild, 0, 0);
    const int same[4] = {0, 200, 150, 0};
    const ViewBox expected = shown_part(same, 0, 0);
    EXPECT_EQ((std::vector<int>{clamped.x0, clamped.y0, clamped.x1, clamped.y1}),
              (std::vector<int>{expected.x0, expected.y0, expected.x1, expected.y1}));
}

// ---- picture boxes, against the renderer -----------------------------------

class DrawnPicture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(load_game_datafiles()) << "the generated data in " << data_dir();
        back_buffer = create_bitmap(320, 200);
        reset_world();
        stage = 2;
        strobe = 1;
    }
    void TearDown() override {
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
        reset_records();
    }
    // The box of the pixels the renderer draws for record i alone.
    static ViewBox drawn_box(int i) {
        clear_to_color(back_buffer, 0);
        draw_npcs(ORIGIN_X, ORIGIN_Y, CAM_X, CAM_Y);
        ViewBox b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < back_buffer->h; ++y)
            for (int x = 0; x < back_buffer->w; ++x) {
                if (getpixel(back_buffer, x, y) == 0) continue;
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
        (void)i;
        return b;
    }
    static constexpr int ORIGIN_X = 76, ORIGIN_Y = 80, CAM_X = 1000, CAM_Y = 500;
};

std::vector<int> corners(const ViewBox& b) { return {b.x0, b.y0, b.x1, b.y1}; }

TEST_F(DrawnPicture, TheBoxOfARecordIsWhereTheRendererDrawsItsPicture) {
    struct Case {
        const char* name;
        int record, type, facing, weapon, has_xgun;
        int anim_frame;  // the renderer's step takes it to the first picture of the walk
        int tank, parachute;
    };
    const Case cases[] = {
        {"hero, bare hand, facing right", 0, NPC_HERO, FACING_RIGHT, 0, 0, 0, 0, 0},
        {"hero, bare hand, facing left", 0, NPC_HERO, FACING_LEFT, 0, 0, 0, 0, 0},
        {"hero with the X-gun, facing left", 0, NPC_HERO, FACING_LEFT, 1, 1, 0, 0, 0},
        {"hero with rockets, facing right", 0, NPC_HERO, FACING_RIGHT, 2, 1, 0, 0, 0},
        {"hero in the tank, facing left", 0, NPC_HERO, FACING_LEFT, 1, 1, 0, 1, 0},
        {"hero under the parachute", 0, NPC_HERO, FACING_LEFT, 0, 1, 0, 0, 1},
        {"soldier facing left", 3, NPC_SOLDIER, FACING_LEFT, 0, 0, 5, 0, 0},
        {"soldier facing right", 3, NPC_SOLDIER, FACING_RIGHT, 0, 0, 5, 0, 0},
        {"martian facing right", 4, NPC_MARTIAN, FACING_RIGHT, 0, 0, 8, 0, 0},
        {"martian facing left", 4, NPC_MARTIAN, FACING_LEFT, 0, 0, 8, 0, 0},
        {"enemy helicopter", 5, NPC_ENEMY_HELI, FACING_LEFT, 0, 0, 2, 0, 0},
        {"security robot", 6, NPC_SECURITY_ROBOT, FACING_RIGHT, 0, 0, 12, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_records();
        NPC& n = place(c.record, c.type, CAM_X + 60, CAM_Y + 40);
        n.health = 40;
        n.height = 40;
        n.facing = c.facing;
        n.weapon = c.weapon;
        n.has_xgun = c.has_xgun;
        n.anim_frame = c.anim_frame;
        n.tank = c.tank;
        n.parachute = c.parachute;
        NPC before = n;
        before.anim_frame = c.record == 0 ? c.anim_frame : 0;
        const ViewBox expected = picture_box(before, ORIGIN_X, ORIGIN_Y, CAM_X, CAM_Y);
        EXPECT_EQ(corners(drawn_box(c.record)), corners(expected));
    }
}

// ---- stretches in a scripted world ------------------------------------------

// Player 1 in view with the camera on him, a soldier far to the right, the
// normal view without a column. Each step shows one frame.
class ScriptedFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(load_game_datafiles()) << "the generated data in " << data_dir();
        set_palette(game_palette);
        reset_world();
        stage = 2;
        status_bar_mode = STATUS_BAR_NONE;
        zoom_state = ZOOM_NORMAL;
        std::copy(OPEN_INSETS, OPEN_INSETS + 4, zoom_rect);
        view_origins[VO_NPC_X] = 94;
        NPC& p = place(0, NPC_HERO, 2000, 1000);
        p.health = 47;
        p.height = 40;
        follow_player();
        NPC& s = npc[SOLDIER];
        s = p;
        s.type = NPC_SOLDIER;
        s.x = p.x + 600;
        s.facing = FACING_LEFT;
        check.start(1000);
    }
    void TearDown() override { reset_records(); }

    static void follow_player() {
        npc[0].cam_x = npc[0].x - 50;
        npc[0].cam_y = npc[0].y - 40;
    }
    void show(int frames = 1) {
        for (int k = 0; k < frames; ++k) {
            strobe = strobe >= 10 ? 0 : strobe + 1;
            check.after_picture(++frame);
        }
    }
    // A projectile of `type` in record SHOT, first seen at (x, y).
    static NPC& shot(int type, int x, int y, int vx) {
        NPC& b = npc[SHOT];
        b = NPC{};
        b.type = type;
        b.active = 50;
        b.width = 14;
        b.height = 8;
        b.vx = vx;
        b.x = x;
        b.y = y;
        return b;
    }
    std::vector<std::string> table() const {
        std::vector<std::string> lines;
        for (const ViewStretch& s : check.stretches())
            lines.push_back(std::to_string(s.first) + "+" + std::to_string(s.length) + " " + s.subject() + " " +
                            s.side);
        return lines;
    }

    static constexpr int SOLDIER = 5;
    static constexpr int SHOT = 9;
    ViewCheck check;
    long frame = 0;
};

TEST_F(ScriptedFrames, AHeroOutOfViewMakesOneStretchAndAFadedFrameEndsIt) {
    show(5);
    npc[0].cam_y -= 400;  // the camera lags far above the hero
    show(30);
    npc[0].cam_y += 400;
    show(5);
    npc[0].cam_x += 800;  // the hero left of the view...
    show(10);
    set_palette(black_palette);  // ...through a fade...
    show();
    set_palette(game_palette);
    show(4);
    EXPECT_EQ(table(), (std::vector<std::string>{"6+30 hero below", "41+10 hero left", "52+4 hero left"}));
    EXPECT_EQ(check.counts().faded, 1);
    EXPECT_EQ(check.counts().checked, 54);
}

TEST_F(ScriptedFrames, AShotFromAnEnemyOutOfViewIsAFightFromTheShotToTheStrike) {
    show(3);
    // The soldier fires; the shot flies 30 px a frame and ends on the player.
    NPC& b = shot(NPC_ENEMY_BULLET, npc[SOLDIER].x - 24 - 30, npc[SOLDIER].y + 2, -30);
    show();
    while (b.x > npc[0].x + 30) {
        b.x += b.vx;
        show();
    }
    b.x = npc[0].x + 5;
    b.active = 0;
    npc[0].health -= 2;
    show();
    show(20);
    const std::vector<ViewStretch> found = check.stretches();
    ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(table());
    EXPECT_FALSE(found[0].hero);
    EXPECT_EQ(found[0].first, 4);
    EXPECT_EQ(found[0].records, std::vector<int>{SOLDIER});
    EXPECT_EQ(found[0].side, "right");
    EXPECT_EQ(found[0].hits_taken, 1);
    EXPECT_EQ(found[0].hits_given, 0);
    EXPECT_EQ(found[0].last(), frame - 20);
}

TEST_F(ScriptedFrames, APlayerShotThatStrikesAnEnemyOutOfViewIsAFight) {
    show(2);
    NPC& b = shot(NPC_BULLET, npc[0].x + 54, npc[0].y + 2, 30);
    show();
    while (b.x < npc[SOLDIER].x - 30) {
        b.x += b.vx;
        show();
    }
    b.x = npc[SOLDIER].x - 5;
    b.active = 0;
    npc[SOLDIER].health -= 14;
    show(3);
    const std::vector<ViewStretch> found = check.stretches();
    ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(table());
    EXPECT_EQ(found[0].records, std::vector<int>{SOLDIER});
    EXPECT_EQ(found[0].hits_taken, 0);
    EXPECT_EQ(found[0].hits_given, 1);
    // From the shot's first frame; the soldier lies out of view all along.
    EXPECT_EQ(found[0].first, 3);
    EXPECT_EQ(found[0].last(), frame - 2);
}

TEST_F(ScriptedFrames, APlayerShotThatMissesOrStrikesInViewMakesNoFight) {
    show(2);
    NPC& b = shot(NPC_BULLET, npc[0].x + 24, npc[0].y + 2, 30);
    show();
    // It ends against a wall above the soldier: no strike.
    b.x += 30;
    b.y -= 200;
    b.active = 0;
    show(3);
    // The soldier walks into view and is shot there.
    npc[SOLDIER].x = npc[0].x + 100;
    shot(NPC_BULLET, npc[0].x + 54, npc[0].y + 2, 30);
    show();
    b.x = npc[SOLDIER].x - 5;
    b.active = 0;
    npc[SOLDIER].health -= 14;
    show(3);
    EXPECT_TRUE(check.stretches().empty()) << ::testing::PrintToString(table());
    EXPECT_EQ(check.counts().checked, 10);
}

TEST_F(ScriptedFrames, PicturesInsideAFrameTheOpeningZoomAndTheEndAreLeftOut) {
    npc[0].cam_y -= 400;
    show(3);
    // A question shown inside the next frame: two pictures, one strobe.
    strobe = strobe >= 10 ? 0 : strobe + 1;
    check.after_picture(++frame);
    check.after_picture(++frame);
    show(2);
    stage_state = STAGE_COMPLETE;
    show(2);
    const ViewCounts c = check.counts();
    EXPECT_EQ(c.modal, 1);
    EXPECT_EQ(c.ended, 2);
    EXPECT_EQ(c.checked, 6);
    // The modal picture ends the stretch.
    EXPECT_EQ(table(), (std::vector<std::string>{"1+3 hero below", "5+3 hero below"}));

    // A new start in the opening zoom: nothing is checked until the view is normal.
    check.start(1000);
    frame = 0;
    zoom_state = ZOOM_OUT;
    stage_state = STAGE_RUNNING;
    show(7);
    zoom_state = ZOOM_NORMAL;
    show(2);
    EXPECT_EQ(check.counts().opening, 7);
    EXPECT_EQ(table(), (std::vector<std::string>{"8+2 hero below"}));
}

TEST(ViewStretchLine, ReadsBackWhatItWrites) {
    ViewStretch s;
    s.first = 852;
    s.length = 245;
    s.records = {5, 7};
    s.types = {NPC_ENEMY_HELI, NPC_SOLDIER};
    s.side = "right+above";
    s.distance = 42;
    s.camera_type = NPC_HERO;
    s.hits_taken = 12;
    s.hits_given = 39;
    ViewStretch back;
    ASSERT_TRUE(parse_view_stretch_line(view_stretch_line(s), back)) << view_stretch_line(s);
    EXPECT_EQ(view_stretch_line(back), view_stretch_line(s));
    EXPECT_EQ(back.subject(), "heli+soldier");
    EXPECT_FALSE(parse_view_stretch_line("     12  health 30 (-1)", back));
    ViewCounts c{2948, 2932, 0, 1, 6, 0, 9};
    ViewCounts c_back;
    ASSERT_TRUE(parse_view_counts_line(view_counts_line(c), c_back));
    EXPECT_EQ(view_counts_line(c_back), view_counts_line(c));
}

// ---- every recorded run ------------------------------------------------------

// A stretch of more frames than this is a fault.
constexpr long LONGEST_STRETCH = 25;

// The table run_tool prints for a run.
struct ToolRun {
    std::vector<ViewStretch> stretches;
    ViewCounts counts;
    bool counted = false;
    ProgramResult result;
};

ToolRun view_table_of(const std::string& name, const datagen::RecordedRun& run) {
    ScopedTempDir out("qx-view-" + name + "-");
    const std::string tool = build_dir() + "/tests/recorded_runs/run_tool";
    ToolRun r;
    // The tool's own folder is kept for a person; the test's goes with it.
    r.result = run_program(tool, {name, "--every", "0", "--view", "--out", out.path(), "--folder", out.path() + "/run"},
                           out.path(), {}, 120 + run.frames() / 4);
    std::istringstream lines(r.result.output);
    for (std::string line; std::getline(lines, line);) {
        ViewStretch s;
        if (parse_view_stretch_line(line, s)) r.stretches.push_back(s);
        if (parse_view_counts_line(line, r.counts)) r.counted = true;
    }
    return r;
}

class ViewOfRecordedRun : public ::testing::TestWithParam<std::string> {};

TEST_P(ViewOfRecordedRun, NoStretchOutOfViewIsLongerThanTheLimit) {
    const std::string name = GetParam();
    datagen::RecordedRun run;
    std::string error;
    ASSERT_TRUE(read_recorded_run(recorded_runs_dir() + "/" + name + ".run", run, error)) << error;
    const ToolRun r = view_table_of(name, run);
    ASSERT_TRUE(r.counted) << "run_tool printed no view table:\n" << r.result.output;
    // Most of the run's frames are checked: the check cannot pass by checking nothing.
    EXPECT_GT(r.counts.checked, run.frames() * 3 / 4) << view_counts_line(r.counts);
    std::string table = "the run's table:";
    for (const ViewStretch& s : r.stretches) table += "\n" + view_stretch_line(s);
    SCOPED_TRACE(table);
    for (const ViewStretch& s : r.stretches)
        EXPECT_LE(s.length, LONGEST_STRETCH) << "out of view for more than " << LONGEST_STRETCH
                                             << " frames: " << view_stretch_line(s);
}

INSTANTIATE_TEST_SUITE_P(Runs, ViewOfRecordedRun, ::testing::ValuesIn(recorded_run_names()),
                         [](const ::testing::TestParamInfo<std::string>& run) { return run.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ViewOfRecordedRun);

}  // namespace
