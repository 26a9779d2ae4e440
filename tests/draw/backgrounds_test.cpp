#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_datafiles.h"
#include "game/draw/backgrounds.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

FakeDatafile& level_file() {
    static FakeDatafile f(4);
    return f;
}
FakeDatafile& gfx_file() {
    static FakeDatafile f(262);
    return f;
}
FakeDatafile& sfx_file() {
    static FakeDatafile f(2);
    return f;
}

// The layers are 100 pixels wide, so that every copy stands apart, and each
// fills a band of rows of its own: left half colour c, right half c + 100,
// so that a mirrored copy shows the other colour first.
constexpr int FAR_ROW = 10;    // far layer, rows 0 to 19, colours 12 / 112
constexpr int EVENT_ROW = 42;  // event layer, rows 40 to 44, 11 / 111
constexpr int NEAR_ROW = 130;  // near layer, rows 120 to 139, 13 / 113

class Backgrounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        level_file().picture(1, 100, 200, 11, 111, 40, 44);
        level_file().picture(2, 100, 200, 12, 112, 0, 19);
        level_file().picture(3, 100, 200, 13, 113, 120, 139);
        for (int f = 0; f < 4; ++f) {
            gfx_file().picture(GFX_CLOUD + f, 8, 8, 7 + f);
            gfx_file().picture(GFX_DRIFTER + f, 8, 8, 58 + f, 158 + f);
        }
        sfx_file().sample(SFX_MUSIC_LOOP, make_test_sample(22050));
    }
    static void TearDownTestSuite() {
        level_file().clear();
        gfx_file().clear();
        sfx_file().clear();
    }
    void SetUp() override {
        back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        level_data = level_file().get();
        gfx_data = gfx_file().get();
        sfx_data = sfx_file().get();
        set_test_trans_maps(trans_map_normal, trans_map_gamma);
        reset();
    }
    void TearDown() override {
        halt_sample(sfx_sample(SFX_MUSIC_LOOP));
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
        level_data = gfx_data = sfx_data = nullptr;
    }
    static void reset() {
        clear_bitmap(back_buffer);
        set_clip_rect(back_buffer, 0, 0, BACK_BUFFER_W - 1, BACK_BUFFER_H - 1);
        reset_world();
        stage = 0;
        fx_cycles = 1;
        strobe = 1;
        gamma_on = 0;
        screen_type = 0;
        cloud_scroll[0] = 100;
        cloud_scroll[1] = 0;
        cloud_y = CLOUD_START_Y;
    }
    static void draw_at(int cam_x) {
        npc[0].cam_x = cam_x;
        draw_backgrounds(0);
    }
    static int pixel(int x, int y) { return getpixel(back_buffer, x, y); }
};

struct Seen {
    int x, y, colour;
};

TEST_F(Backgrounds, FarAndNearLayersScrollAtAQuarterAndAHalfWithMirroredCopies) {
    struct Case {
        int cam_x;
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        // b 0: the far picture alone; n -1: the near picture and its mirrored copy at 318.
        {3,
         {{0, FAR_ROW, 12}, {49, FAR_ROW, 12}, {50, FAR_ROW, 112}, {99, FAR_ROW, 112}, {100, FAR_ROW, 0},
          {319, FAR_ROW, 0}, {0, NEAR_ROW, 13}, {49, NEAR_ROW, 113}, {318, NEAR_ROW, 113}}},
        // b -1 adds the far copy at 318.
        {4, {{0, FAR_ROW, 12}, {318, FAR_ROW, 112}, {317, NEAR_ROW, 113}, {316, NEAR_ROW, 0}}},
        // A camera left of 0 does not move the layers.
        {-40, {{0, FAR_ROW, 12}, {319, FAR_ROW, 0}, {0, NEAR_ROW, 13}, {319, NEAR_ROW, 0}}},
        // b -320: far copies at -1 (mirrored) and 318 (plain); n -640: near
        // copies at -2 (plain) and 317 (mirrored).
        {1280,
         {{0, FAR_ROW, 112}, {48, FAR_ROW, 112}, {49, FAR_ROW, 12}, {98, FAR_ROW, 12}, {99, FAR_ROW, 0},
          {318, FAR_ROW, 12}, {319, FAR_ROW, 12}, {0, NEAR_ROW, 13}, {48, NEAR_ROW, 113}, {98, NEAR_ROW, 0},
          {317, NEAR_ROW, 113}}},
        // b -957: copy 3 at 0 (mirrored); copy 4 needs b below -957.
        {3828, {{0, FAR_ROW, 112}, {319, FAR_ROW, 0}}},
        {3832, {{0, FAR_ROW, 112}, {319, FAR_ROW, 12}}},
        // The far layer ends with copy 4, the near one with copy 8.
        {5108, {{0, FAR_ROW, 12}, {318, FAR_ROW, 0}, {0, NEAR_ROW, 13}, {317, NEAR_ROW, 0}}},
    };
    for (const Case& c : cases) {
        reset();
        draw_at(c.cam_x);
        for (const Seen& s : c.seen)
            EXPECT_EQ(pixel(s.x, s.y), s.colour) << "camera " << c.cam_x << " at " << s.x << ", " << s.y;
    }
}

TEST_F(Backgrounds, StagesShowTheEventLayerOnTheirEventsAndFlashes) {
    struct Case {
        int stage_number, path, event, frame;
        int event_at_0;    // 111 mirrored copy 1, 11 plain, 0 none
        int event_at_318;  // its copy 2, or the far layer's copy 2 replaced by it
        int far_at_0;      // 12 where a plain far pass covers the mirrored one
    };
    const Case cases[] = {
        {3, 1, 1, 1, 111, 11, 112},    {3, 1, 0, 1, 0, 0, 112},     {4, 1, 0, 91, 111, 11, 112},
        {4, 1, 0, 101, 111, 11, 112},  {4, 1, 0, 92, 0, 0, 112},    {4, 1, 1, 1, 0, 0, 112},
        {5, 2, 0, 47, 111, 11, 112},   {5, 1, 0, 49, 111, 11, 112},  {5, 3, 0, 124, 111, 11, 112},
        {5, 1, 0, 50, 0, 0, 112},     {6, 1, 0, 61, 11, 11, 12},    {6, 1, 0, 87, 11, 11, 12},
        {6, 1, 0, 101, 11, 11, 12},    {6, 1, 0, 103, 11, 11, 12},   {6, 1, 0, 88, 0, 0, 12},
        {6, 1, 0, 104, 0, 0, 12},     {6, 2, 0, 61, 0, 0, 12},     {7, 1, 1, 1, 111, 11, 112},
        {7, 2, 1, 1, 0, 0, 112},      {10, 1, 1, 1, 111, 11, 112},  {10, 2, 1, 1, 0, 0, 112},
        {10, 1, 0, 1, 0, 0, 112},     {8, 3, 0, 1, 0, 11, 112},    {9, 3, 0, 1, 0, 11, 112},
        {8, 1, 0, 1, 0, 0, 112},      {0, 1, 1, 91, 0, 0, 112},
    };
    for (const Case& c : cases) {
        reset();
        stage = c.stage_number;
        plot_path = c.path;
        stage_event = c.event;
        fx_cycles = c.frame;
        draw_at(1280);  // b -320
        const std::string label = "stage " + std::to_string(c.stage_number) + " path " + std::to_string(c.path) +
                                  " event " + std::to_string(c.event) + " frame " + std::to_string(c.frame);
        EXPECT_EQ(pixel(0, EVENT_ROW), c.event_at_0) << label;
        EXPECT_EQ(pixel(318, EVENT_ROW), c.event_at_318) << label;
        EXPECT_EQ(pixel(0, FAR_ROW), c.far_at_0) << label;
    }
    // Copy 2 of the far layer needs b at -320 or less.
    reset();
    stage = 8;
    plot_path = PLOT_PATH_C;
    draw_at(1276);  // b -319: copy 2 would stand at 319
    EXPECT_EQ(pixel(319, EVENT_ROW), 0);
}

TEST_F(Backgrounds, MistDriftsBothWaysButItsCopiesFollowTheCamera) {
    struct Case {
        int stage_number, path, cam_x, gamma;
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        // b -320, fx 30: copies 1 at -310 + 319 = 9 (y -5) and -330 + 319 = -11 (y -10).
        {9, 2, 1280, 0,
         {{9, 37, 11}, {8, 37, 0}, {59, 37, 111}, {0, 32, 11}, {38, 32, 11}, {39, 32, 111}, {89, 32, 0},
          {0, EVENT_ROW, 0}}},
        {10, 3, 1280, 0, {{9, 37, 11}, {39, 32, 111}}},
        {10, 3, 1280, 1, {{9, 37, GAMMA_BLEND}, {39, 32, GAMMA_BLEND}}},
        // b 0: the pictures at 10 and -10 alone; the copy at 309 would need b below 0.
        {9, 2, 0, 0, {{10, 37, 11}, {9, 37, 0}, {0, 32, 11}, {309, 32, 0}}},
        {9, 1, 1280, 0, {{9, 37, 0}, {0, 32, 0}}},
        {10, 2, 1280, 0, {{9, 37, 0}}},
    };
    for (const Case& c : cases) {
        reset();
        stage = c.stage_number;
        plot_path = c.path;
        gamma_on = c.gamma;
        fx_cycles = 30;
        color_map = nullptr;
        draw_at(c.cam_x);
        for (const Seen& s : c.seen)
            EXPECT_EQ(pixel(s.x, s.y), s.colour) << "stage " << c.stage_number << " path " << c.path << " camera "
                                                 << c.cam_x << " at " << s.x << ", " << s.y;
        const bool misty = (c.stage_number == 9 && c.path == PLOT_PATH_B) || (c.stage_number == 10 && c.path == PLOT_PATH_C);
        if (misty) {
            EXPECT_EQ(color_map, c.gamma ? &trans_map_gamma : &trans_map_normal) << "the mist leaves its table";
        }
    }
}

TEST_F(Backgrounds, CloudsMoveLeftBobWithTheStrobeAndWrapTo320) {
    stage = 3;
    cloud_scroll[0] = 2;
    cloud_scroll[1] = 3;
    npc[0].cam_x = 1280;  // b -320: copies 1 and 2
    strobe = 2;
    draw_backgrounds(0);
    // Frame 3 (gfx 10) at 2 - 3 - 320 + 319 = -2 and + 319 = 317, one lower.
    EXPECT_EQ(cloud_scroll[0], -1);
    EXPECT_EQ(cloud_scroll[1], 0);
    EXPECT_EQ(cloud_y, 72);
    EXPECT_EQ(pixel(0, 72), 10);
    EXPECT_EQ(pixel(5, 72), 10);
    EXPECT_EQ(pixel(6, 72), 0);
    EXPECT_EQ(pixel(317, 72), 10);
    EXPECT_EQ(pixel(316, 72), 0);

    clear_bitmap(back_buffer);
    strobe = 7;
    draw_backgrounds(0);
    EXPECT_EQ(cloud_scroll[0], 320);
    EXPECT_EQ(cloud_y, 71);
    EXPECT_EQ(pixel(319, 71), 7);
    EXPECT_EQ(pixel(318, 71), 0);

    clear_bitmap(back_buffer);
    strobe = 10;
    draw_backgrounds(0);
    EXPECT_EQ(cloud_scroll[0], 317);
    EXPECT_EQ(cloud_scroll[1], 2);
    EXPECT_EQ(cloud_y, 71) << "still at strobe 10";
    EXPECT_EQ(pixel(316, 71), 8);
    EXPECT_EQ(pixel(315, 71), 0);

    // With b at 0 no cloud shows, but they still move.
    clear_bitmap(back_buffer);
    npc[0].cam_x = 0;
    strobe = 0;
    draw_backgrounds(0);
    EXPECT_EQ(cloud_scroll[0], 314);
    EXPECT_EQ(cloud_scroll[1], 3);
    EXPECT_EQ(cloud_y, 72);
    for (int x = 0; x < BACK_BUFFER_W; ++x) EXPECT_EQ(pixel(x, 74), 0) << x;

    // Where no clouds belong nothing moves.
    for (int s : {1, 2, 4, 8}) {
        stage = s;
        plot_path = PLOT_PATH_A;
        draw_backgrounds(0);
    }
    stage = 5;
    draw_backgrounds(0);
    EXPECT_EQ(cloud_scroll[0], 314);
    EXPECT_EQ(cloud_scroll[1], 3);
    EXPECT_EQ(cloud_y, 72);
    plot_path = PLOT_PATH_B;
    draw_backgrounds(0);
    EXPECT_EQ(cloud_scroll[0], 311) << "stage 5 on plot path B has clouds";
}

TEST_F(Backgrounds, Stage7sDrifterHidesAndStandsStillWhileTheMusicLoopPlays) {
    stage = 7;
    plot_path = PLOT_PATH_B;
    strobe = 2;
    npc[0].cam_x = 1280;
    start_sample(sfx_sample(SFX_MUSIC_LOOP), 200, PAN_CENTRE, 1000, 1);
    ASSERT_EQ(is_sfx_playing(SFX_MUSIC_LOOP), 1);
    draw_backgrounds(0);
    EXPECT_EQ(cloud_scroll[0], 100);
    EXPECT_EQ(cloud_scroll[1], 0);
    for (int x = 0; x < BACK_BUFFER_W; ++x) EXPECT_EQ(pixel(x, 72), 0) << x;

    halt_sample(sfx_sample(SFX_MUSIC_LOOP));
    draw_backgrounds(0);
    // Frame 0 (gfx 258) mirrored at 97 - 320 + 319 = 96; `cloud_y` stays.
    EXPECT_EQ(cloud_scroll[0], 97);
    EXPECT_EQ(cloud_scroll[1], 1);
    EXPECT_EQ(cloud_y, 71);
    EXPECT_EQ(pixel(96, 72), 158);
    EXPECT_EQ(pixel(100, 72), 58);
    EXPECT_EQ(pixel(104, 72), 0);
    EXPECT_EQ(pixel(95, 72), 0);
}

TEST_F(Backgrounds, TheSplitFormDrawsTheFarAndNearLayersOfOneHalf) {
    // Both cameras the same: the right half as a one-view frame shows it.
    npc[0].cam_x = npc[1].cam_x = 1000;
    draw_backgrounds(0);
    BITMAP* one_view = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    blit(back_buffer, one_view, 0, 0, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
    clear_bitmap(back_buffer);
    draw_backgrounds_split(1);
    int differing = 0, left_drawn = 0;
    for (int y = 0; y < BACK_BUFFER_H; ++y)
        for (int x = 0; x < BACK_BUFFER_W; ++x) {
            if (x >= 160) differing += getpixel(one_view, x, y) != pixel(x, y);
            if (x < 160) left_drawn += pixel(x, y) != 0;
        }
    destroy_bitmap(one_view);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(left_drawn, 0);
    EXPECT_EQ(pixel(160, NEAR_ROW), 13) << "the near copy at 138 reaches into the right half";

    // Each view draws into its own half: player 1's ends at x 160 (the
    // divider's column), player 2's starts there; table-top views draw
    // everywhere.
    struct Case {
        int k, screen;
        int at_159, at_160, at_161;
    };
    const Case cases[] = {
        {0, 0, 13, 13, 0}, {1, 0, 0, 13, 13}, {1, 2, 0, 13, 13}, {0, 3, 13, 13, 13}, {1, 3, 13, 13, 13},
    };
    for (const Case& c : cases) {
        reset();
        stage = 3;  // a stage with clouds: the split form leaves them alone
        screen_type = c.screen;
        npc[c.k].cam_x = 1000;
        draw_backgrounds_split(c.k);
        EXPECT_EQ(pixel(159, NEAR_ROW), c.at_159) << "player " << c.k << " screen " << c.screen;
        EXPECT_EQ(pixel(160, NEAR_ROW), c.at_160) << "player " << c.k << " screen " << c.screen;
        EXPECT_EQ(pixel(161, NEAR_ROW), c.at_161) << "player " << c.k << " screen " << c.screen;
        EXPECT_EQ(cloud_scroll[0], 100);
        EXPECT_EQ(cloud_y, 71);
        int x1, y1, x2, y2;
        get_clip_rect(back_buffer, &x1, &y1, &x2, &y2);
        EXPECT_EQ(x1, 0);
        EXPECT_EQ(y1, 0);
        EXPECT_EQ(x2, 319);
        EXPECT_EQ(y2, 199);
    }
}

}  // namespace
