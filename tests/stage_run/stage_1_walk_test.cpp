// The real game on the headless platform, from the title into stage 1 by
// the main menu's new game, with a walk to the right: the frames it shows
// must be stage 1's tiles round a camera that follows the player, and the
// player, still a cadet, walking along with the camera.
#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/draw/backgrounds.h"
#include "game/draw/tile_layers.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/shared_files.h"
#include "game/world/world_data.h"
#include "support/game_sounds.h"
#include "support/headless_allegro.h"
#include "support/program_run.h"
#include "support/script_steps.h"

namespace {

const ::testing::Environment* const allegro_env = ::testing::AddGlobalTestEnvironment(new HeadlessAllegro);

constexpr int RUN_TIMEOUT_S = 240;
constexpr int SCREEN_W_PX = 320;
constexpr int SCREEN_H_PX = 240;
constexpr int WALK_FRAMES = 20;

using script_steps::tap;

// Through the logo and the title to the menu; new game, no to the full
// prologue, past its last page; once the stage's ambience and music sound
// and the view has settled, a walk to the right with a picture every 20
// frames. Select and B quit to the menu, whose last row quits the game.
std::string walk_script() {
    std::string s = "voices 1\n" + tap("B", 3);
    s += tap("B", 2) + tap("KEY_N") + "voices 2\n" + tap("B") + "voices 2\nwait 2000\n";
    // While the player walks every frame shows a new picture; once it stands
    // the screen may not change, so the last pictures wait for time instead.
    s += "mark stage\ndump walk_0.bmp\npress RIGHT\n";
    for (int k = 1; k <= 2; ++k)
        s += "frames " + std::to_string(WALK_FRAMES) + "\ndump walk_" + std::to_string(k) + ".bmp\n";
    s += "wait 1500\ndump walk_3.bmp\nwait 500\ndump walk_4.bmp\nrelease RIGHT\nwait 300\n";
    // The cadet standing at the bars may sound an idle voice at any time, even
    // as the quit question is answered, so the question is awaited by its own
    // chime and question sounds and the menu by its music.
    s += "press SELECT\n" + await_sound(SFX_PROMPT_CHIME) + "release SELECT\n";
    s += await_sound(SFX_THUMP) + "wait 300\n";
    s += "press B\n" + await_sound(SFX_MENU_MUSIC) + "release B\n";
    s += tap("UP") + tap("B") + tap("B");
    return s;
}

struct GameRun {
    ProgramResult result;
    HeadlessLog log;
    std::string out;
};

const GameRun& stage_1_walk() {
    static GameRun r;
    static bool done = false;
    if (done) return r;
    done = true;
    const SharedRun shared = shared_game_run("stage1-walk", walk_script(), RUN_TIMEOUT_S,
                                             [](const std::string& dir) { link_game_data(dir); });
    r.result = shared.result;
    r.out = shared.out;
    r.log = read_headless_log(r.out);
    return r;
}

// ---- what the tile layer of stage 1 looks like ----

// Stage 1's map with every cell drawn by the game's own tile layer at its
// world position, and player 1's start.
struct StageImage {
    BITMAP* world = nullptr;  // 4800 x 2400
    int player_x = 0, player_y = 0;
};

const StageImage& stage_1_image() {
    static StageImage img;
    if (img.world) return img;
    stage = 1;
    plot_path = PLOT_PATH_A;
    difficulty = DIFFICULTY_NORMAL;
    const std::string file = data_dir() + "/" + level_datafile_name(1, PLOT_PATH_A);
    level_data = load_datafile_with_password(file.c_str(), level_datafile_password(1, PLOT_PATH_A));
    reset_npcs();
    if (!level_data || !load_level_map(file.c_str())) return img;
    img.player_x = npc[0].x;
    img.player_y = npc[0].y;
    img.world = create_bitmap_ex(8, MAP_COLS * TILE_SIZE, MAP_ROWS * TILE_SIZE);
    clear_bitmap(img.world);
    BITMAP* const saved = back_buffer;
    back_buffer = img.world;
    // Each call draws the 18 x 18 cells from 3 before the camera; with the
    // origin on the camera they land at their world positions.
    for (int r0 = 0; r0 < MAP_ROWS; r0 += 18)
        for (int c0 = 0; c0 < MAP_COLS; c0 += 18) {
            const int cam_x = (c0 + 3) * TILE_SIZE, cam_y = (r0 + 3) * TILE_SIZE;
            draw_tile_layer(cam_x, cam_y, cam_x, cam_y);
        }
    back_buffer = saved;
    return img;
}

// Where each screen pixel comes from in the 320 x 200 back buffer, found by
// sending a picture of its own coordinates through the game's copies: the
// stretch over the screen, and before it, in the close view, the zoom.
struct PixelSource {
    std::vector<int> x, y;  // per screen pixel
};

PixelSource pixel_source(bool close_view) {
    BITMAP* coords = create_bitmap_ex(32, BACK_BUFFER_W, BACK_BUFFER_H);
    for (int y = 0; y < BACK_BUFFER_H; ++y)
        for (int x = 0; x < BACK_BUFFER_W; ++x) putpixel(coords, x, y, y * 1024 + x + 1);
    if (close_view) {
        // The zoom with every inset at 0.
        BITMAP* zoom = create_bitmap_ex(32, 960, 600);
        clear_bitmap(zoom);
        stretch_blit(coords, zoom, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H, 320, 200, 640, 400);
        blit(zoom, coords, 470, 350, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
        destroy_bitmap(zoom);
    }
    BITMAP* shown = create_bitmap_ex(32, SCREEN_W_PX, SCREEN_H_PX);
    stretch_blit(coords, shown, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H, 0, 0, SCREEN_W_PX, SCREEN_H_PX);
    PixelSource src;
    for (int y = 0; y < SCREEN_H_PX; ++y)
        for (int x = 0; x < SCREEN_W_PX; ++x) {
            const int v = getpixel(shown, x, y) - 1;
            src.x.push_back(v < 0 ? -1 : v % 1024);
            src.y.push_back(v < 0 ? -1 : v / 1024);
        }
    destroy_bitmap(shown);
    destroy_bitmap(coords);
    return src;
}

// Where a frame shows the stage: the world position of the back buffer's
// top left, and the share of the tile pixels there that the frame shows.
struct Placement {
    int world_x = 0, world_y = 0;
    double match = 0;
    int compared = 0;
    int view = 0;  // which of the views placed it
};

// The part of the screen where nothing but the stage is drawn: inside the
// status bar's outline (the back buffer's first row is the screen's first
// two), left of the status column and above the message strip.
constexpr int AREA_LEFT = 1;
constexpr int AREA_TOP = 2;
constexpr int AREA_W = 260;
constexpr int AREA_H = 206;

Placement place_frame(BITMAP* frame, const StageImage& img, const PixelSource& src) {
    const int world_w = img.world->w, world_h = img.world->h;
    const auto score = [&](int wx, int wy, int stride, int& compared) {
        int same = 0;
        compared = 0;
        for (int ys = AREA_TOP; ys < AREA_H; ys += stride)
            for (int xs = AREA_LEFT; xs < AREA_W; xs += stride) {
                const size_t k = static_cast<size_t>(ys * SCREEN_W_PX + xs);
                const int x = wx + src.x[k], y = wy + src.y[k];
                if (src.x[k] < 0 || x < 0 || y < 0 || x >= world_w || y >= world_h) continue;
                const unsigned char expected = img.world->line[y][x];
                if (expected == 0) continue;  // no tile pixel there
                ++compared;
                same += frame->line[ys][xs] == expected;
            }
        return compared ? static_cast<double>(same) / compared : 0.0;
    };
    // Pixels the frame shows where the stage has no tile: between offsets
    // that match equally (a close view of a plain wall and a dark room) the
    // one that leaves fewer of them is where the frame lies.
    const auto stray = [&](int wx, int wy) {
        int n = 0;
        for (int ys = 0; ys < AREA_H; ++ys)
            for (int xs = 0; xs < AREA_W; ++xs) {
                const size_t k = static_cast<size_t>(ys * SCREEN_W_PX + xs);
                const int x = wx + src.x[k], y = wy + src.y[k];
                if (src.x[k] < 0 || x < 0 || y < 0 || x >= world_w || y >= world_h) continue;
                n += img.world->line[y][x] == 0 && frame->line[ys][xs] != 0;
            }
        return n;
    };
    // Round the player's start, far enough for any view origin and walk;
    // a few pixels first, then more for the offsets that pass. Walls and
    // floors repeat cell by cell, so offsets a few cells apart can match
    // alike: then the one nearer where the start's camera puts the corner.
    Placement best;
    int best_stray = 0, best_off = 0;
    // The start's camera lies 50 px left of and 40 px above the player, the
    // tile origin 92 px right of and 82 px below the back buffer's corner.
    constexpr int START_CORNER_DX = 50 + 92, START_CORNER_DY = 40 + 82;
    const auto off = [&](int wx, int wy) {
        return std::abs(wx - (img.player_x - START_CORNER_DX)) + std::abs(wy - (img.player_y - START_CORNER_DY));
    };
    for (int wy = img.player_y - 300; wy <= img.player_y + 100; ++wy)
        for (int wx = img.player_x - 400; wx <= img.player_x + 300; ++wx) {
            int compared = 0;
            if (score(wx, wy, 29, compared) < 0.8 || compared < 12) continue;
            if (score(wx, wy, 7, compared) < 0.8) continue;
            const double full = score(wx, wy, 1, compared);
            if (full < best.match) continue;
            const int n = stray(wx, wy);
            if (full > best.match || n < best_stray || (n == best_stray && off(wx, wy) < best_off)) {
                best = {wx, wy, full, compared};
                best_stray = n;
                best_off = off(wx, wy);
            }
        }
    return best;
}

// ---- where a frame shows the player ----

// The back buffer as a frame shows it, from the part of the screen where
// only the stage is drawn: a pixel that does not reach the screen is -1.
std::vector<int> back_buffer_of(BITMAP* frame, const PixelSource& src) {
    std::vector<int> b(static_cast<size_t>(BACK_BUFFER_W * BACK_BUFFER_H), -1);
    for (int ys = AREA_TOP; ys < AREA_H; ++ys)
        for (int xs = AREA_LEFT; xs < AREA_W; ++xs) {
            const size_t k = static_cast<size_t>(ys * SCREEN_W_PX + xs);
            if (src.x[k] >= 0) b[static_cast<size_t>(src.y[k] * BACK_BUFFER_W + src.x[k])] = frame->line[ys][xs];
        }
    return b;
}

struct SpriteSeen {
    int entry = -1;
    bool mirrored = false;
    int x = 0, y = 0;  // top left in the back buffer
    double match = 0;
};

// The best match of the given graphics entries, either way round, with its
// top left in the window [x0, x1) x [y0, y1) of the back buffer.
SpriteSeen find_sprite(const std::vector<int>& back, const std::vector<int>& entries, int x0, int x1, int y0,
                       int y1) {
    SpriteSeen best;
    for (int entry : entries) {
        BITMAP* stored = gfx_bitmap(entry);
        if (!stored) continue;
        for (bool mirrored : {false, true}) {
            BITMAP* s = create_bitmap_ex(8, stored->w, stored->h);
            clear_bitmap(s);
            if (mirrored)
                draw_sprite_h_flip(s, stored, 0, 0);
            else
                draw_sprite(s, stored, 0, 0);
            int opaque = 0;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) opaque += s->line[y][x] != 0;
            for (int by = y0; by < y1; ++by)
                for (int bx = x0; bx < x1; ++bx) {
                    int known = 0, same = 0, wrong = 0;
                    for (int y = 0; y < s->h && wrong * 5 <= opaque; ++y)
                        for (int x = 0; x < s->w; ++x) {
                            const int c = s->line[y][x];
                            const int px = bx + x, py = by + y;
                            if (c == 0 || px < 0 || py < 0 || px >= BACK_BUFFER_W || py >= BACK_BUFFER_H) continue;
                            const int shown = back[static_cast<size_t>(py * BACK_BUFFER_W + px)];
                            if (shown < 0) continue;
                            ++known;
                            if (shown == c)
                                ++same;
                            else
                                ++wrong;
                        }
                    if (known * 5 < opaque * 4 || wrong * 5 > opaque) continue;
                    const double m = static_cast<double>(same) / known;
                    if (m > best.match) best = {entry, mirrored, bx, by, m};
                }
            destroy_bitmap(s);
        }
    }
    return best;
}

// The best placement of a frame in either view: the plain one and the close one.
Placement place_in_views(BITMAP* frame, const StageImage& img, const PixelSource (&views)[2]) {
    Placement best;
    for (int v = 0; v < 2; ++v) {
        Placement p = place_frame(frame, img, views[v]);
        p.view = v;
        if (p.match > best.match) best = p;
    }
    return best;
}

// Runs once the story loop plays the stage; until then the game stops at its title.
// The player of stage 1 is a cadet until the change into the hero; the
// camera keeps it a fixed distance from the view's left edge, so while it
// walks its sprite stays in place on the screen and goes right in the world.
TEST(Stage1Walk, TheFramesShowStage1sTilesRoundACameraThatFollowsThePlayer) {
    const StageImage& img = stage_1_image();
    ASSERT_NE(img.world, nullptr) << "stage 1 could not be read from the data";
    gfx_data = load_datafile_with_password((data_dir() + "/" + GRAPHICS_DATAFILE).c_str(), datafile_passwords::COMMON);
    ASSERT_NE(gfx_data, nullptr);
    const GameRun& r = stage_1_walk();
    ASSERT_FALSE(r.result.timed_out) << r.result.output;
    const PixelSource views[] = {pixel_source(false), pixel_source(true)};
    const std::vector<int> cadet_poses = {35, 36, 37, 39, 40, 45, 46};

    struct Player {
        SpriteSeen sprite;
        int screen_x, world_x, world_y;  // the record's point
    };
    std::vector<Placement> placed;
    std::vector<Player> player;
    for (int k = 0; k <= 4; ++k) {
        PALETTE pal;
        BITMAP* frame = load_bmp((r.out + "/walk_" + std::to_string(k) + ".bmp").c_str(), pal);
        ASSERT_NE(frame, nullptr) << "walk_" << k << " was not saved: " << r.result.output;
        const Placement best = place_in_views(frame, img, views);
        const std::vector<int> back = back_buffer_of(frame, views[best.view]);
        destroy_bitmap(frame);
        EXPECT_GE(best.match, 0.95) << "walk_" << k << ": the stage's tiles, " << best.compared << " pixels compared";
        EXPECT_GE(best.compared, 2000) << "walk_" << k;
        placed.push_back(best);
        // Round the middle of the view, where the player stands. A cadet is
        // drawn at (-8, +7) from its point as stored, (+8, +7) mirrored.
        const SpriteSeen s = find_sprite(back, cadet_poses, 90, 210, 60, 180);
        EXPECT_GE(s.match, 0.9) << "walk_" << k << ": the player cadet";
        const int sx = s.x - (s.mirrored ? 8 : -8), sy = s.y - 7;
        player.push_back({s, sx, best.world_x + sx, best.world_y + sy});
    }
    release_datafile(gfx_data);
    // The camera goes right with the player, 4 px a frame of walking, and
    // stays level; the bars of the lab cell stop the walk.
    for (size_t k = 1; k < placed.size(); ++k) {
        EXPECT_EQ(placed[k].world_y, placed[0].world_y) << "walk_" << k;
        const int moved = placed[k].world_x - placed[k - 1].world_x;
        EXPECT_GE(moved, 0) << "walk_" << k;
        if (k < 3) {
            EXPECT_GT(moved, 4 * WALK_FRAMES / 2) << "walk_" << k << " moved " << moved;
            EXPECT_EQ(moved % 4, 0) << "walk_" << k << " moved " << moved;
        }
    }
    EXPECT_GT(placed.back().world_x - placed[0].world_x, 4 * WALK_FRAMES * 2);
    // The player walks with the camera: in place on the screen, further right in the world.
    for (size_t k : {1u, 2u}) {
        EXPECT_GE(player[k].sprite.entry, 35) << "walk_" << k << " shows a walking frame";
        EXPECT_LE(player[k].sprite.entry, 37) << "walk_" << k;
        EXPECT_TRUE(player[k].sprite.mirrored) << "walk_" << k << ": facing right, the cadet is mirrored";
    }
    for (size_t k = 1; k < player.size(); ++k) {
        EXPECT_EQ(player[k].screen_x, player[0].screen_x) << "walk_" << k << ": in place on the screen";
        EXPECT_EQ(player[k].world_y, player[0].world_y) << "walk_" << k << ": on the same floor";
        EXPECT_EQ(player[k].world_x - player[k - 1].world_x, placed[k].world_x - placed[k - 1].world_x)
            << "walk_" << k << ": as far as the camera";
    }
}

// The share of a frame's stage pixels, where no tile covers them, that show
// stage 1's backgrounds for a camera at cam_x (the backgrounds scroll only
// sideways).
double background_match(BITMAP* frame, const StageImage& img, const PixelSource& src, const Placement& p, int cam_x,
                        int& compared) {
    BITMAP* expected = create_bitmap_ex(8, BACK_BUFFER_W, BACK_BUFFER_H);
    clear_bitmap(expected);
    BITMAP* const saved = back_buffer;
    back_buffer = expected;
    npc[0].cam_x = cam_x;
    draw_backgrounds(0);
    back_buffer = saved;
    int same = 0;
    compared = 0;
    for (int ys = AREA_TOP; ys < AREA_H; ++ys)
        for (int xs = AREA_LEFT; xs < AREA_W; ++xs) {
            const size_t k = static_cast<size_t>(ys * SCREEN_W_PX + xs);
            const int bx = src.x[k], by = src.y[k];
            if (bx < 0) continue;
            const int wx = p.world_x + bx, wy = p.world_y + by;
            if (wx >= 0 && wy >= 0 && wx < img.world->w && wy < img.world->h && img.world->line[wy][wx] != 0) continue;
            const unsigned char e = expected->line[by][bx];
            if (e == 0) continue;
            ++compared;
            same += frame->line[ys][xs] == e;
        }
    destroy_bitmap(expected);
    return compared ? static_cast<double>(same) / compared : 0.0;
}

TEST(Stage1Walk, TheFramesShowTheBackgroundsBehindTheTilesAndTheStatusBarsOutline) {
    const StageImage& img = stage_1_image();
    ASSERT_NE(img.world, nullptr) << "stage 1 could not be read from the data";
    const GameRun& r = stage_1_walk();
    ASSERT_FALSE(r.result.timed_out) << r.result.output;
    const PixelSource views[] = {pixel_source(false), pixel_source(true)};
    stage = 1;
    plot_path = PLOT_PATH_A;
    for (int k = 0; k <= 4; ++k) {
        PALETTE pal;
        BITMAP* frame = load_bmp((r.out + "/walk_" + std::to_string(k) + ".bmp").c_str(), pal);
        ASSERT_NE(frame, nullptr) << "walk_" << k << " was not saved: " << r.result.output;
        const Placement p = place_in_views(frame, img, views);
        EXPECT_GE(p.match, 0.95) << "walk_" << k;
        // The camera is the back buffer's corner plus the tile layer's
        // origin: the stage start's while the player is a cadet, the right
        // column's once a hero.
        double best = 0;
        int compared = 0;
        for (int origin_x : {92, 76}) {
            int n = 0;
            const double m = background_match(frame, img, views[p.view], p, p.world_x + origin_x, n);
            if (m > best) {
                best = m;
                compared = n;
            }
        }
        EXPECT_GE(best, 0.85) << "walk_" << k << ": the backgrounds, " << compared << " pixels compared";
        EXPECT_GE(compared, 2000) << "walk_" << k;
        // The outline runs over everything above the message strip, which
        // comes after it (back buffer row 188, screen row 225).
        constexpr int STRIP_TOP = 225;
        int outline = 0;
        for (int x = 0; x < SCREEN_W_PX; ++x) outline += frame->line[0][x] == 1;
        for (int y = 0; y < STRIP_TOP; ++y) outline += (frame->line[y][0] == 1) + (frame->line[y][SCREEN_W_PX - 1] == 1);
        EXPECT_EQ(outline, SCREEN_W_PX + 2 * STRIP_TOP) << "walk_" << k;
        destroy_bitmap(frame);
    }
}

}  // namespace
