// How the story stages read, judged on the maps that use them: the pictures
// of solid codes look solid and stand out from the stage's backgrounds, the
// backgrounds stay quieter than the play layer, the passable scenery looks
// like scenery, the bars of the stage-1 cell are bars, and the characters
// stand out against every stage's scenery. The backgrounds are those the
// game's own background pass draws, the stage's mist and clouds included.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "datagen/levels/level_art.h"
#include "datagen/levels/level_sheets.h"
#include "datagen/maps/level_maps.h"
#include "game/draw/backgrounds.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/stage_scripts.h"
#include "game/draw/translucency.h"
#include "support/fresh_world.h"

namespace {

using data_test::Datafile;
using Grid = std::vector<std::string>;

constexpr int TILE = 32, VIEW_W = 320, VIEW_H = 200;
constexpr int FAR = 2, NEAR = 3;

struct Rgb {
    double r = 0, g = 0, b = 0;
};
double distance(Rgb a, Rgb b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

// The normal palette, as stored (0..63 per channel).
RGB* palette_data() {
    static Datafile pal = data_test::load(data_test::data_path(PALETTE_DATAFILE), datafile_passwords::PALETTE);
    return pal ? static_cast<RGB*>(pal.get()[PAL_NORMAL].dat) : nullptr;
}
const RGB* palette() { return palette_data(); }
Rgb rgb(int c) {
    const RGB& p = palette()[c];
    return {p.r * 255.0 / 63, p.g * 255.0 / 63, p.b * 255.0 / 63};
}
// Two colours read apart when one is clearly lighter (by a third, near
// black counting a little) or their colours differ plainly.
bool stand_apart(Rgb a, Rgb b) {
    const double la = 0.299 * a.r + 0.587 * a.g + 0.114 * a.b + 10, lb = 0.299 * b.r + 0.587 * b.g + 0.114 * b.b + 10;
    return std::max(la, lb) / std::min(la, lb) >= 1.3 || distance(a, b) >= 70;
}

double luminance(int c) {
    const Rgb v = rgb(c);
    return 0.299 * v.r + 0.587 * v.g + 0.114 * v.b;
}

bool is_solid(char c) { return c != '\0' && std::strchr("!#$%&()*0123456789?@O^", c) != nullptr; }

char at(const Grid& m, int r, int c) { return m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }

BITMAP* picture(DATAFILE* d, int n) { return static_cast<BITMAP*>(d[n].dat); }

double opaque_share(BITMAP* b) {
    int n = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) n += b->line[y][x] != 0;
    return double(n) / (b->w * b->h);
}

double mean_luminance(BITMAP* b) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (const int c = b->line[y][x]) {
                sum += luminance(c);
                ++n;
            }
    return n ? sum / n : 0;
}

struct Stage {
    int level;
    std::string file;
    bool is(const char* name) const { return file == name; }
};
void PrintTo(const Stage& s, std::ostream* os) { *os << s.file; }

// The graphics datafile (the clouds) in the game's handle and its
// translucency table (the mist), as start-up makes them.
bool load_game_pictures() {
    static const Datafile gfx = data_test::load(data_test::data_path(GRAPHICS_DATAFILE), datafile_passwords::COMMON);
    if (!gfx || !palette()) return false;
    gfx_data = gfx.get();
    make_trans_table(trans_map_normal, palette_data());
    return true;
}

// The first story stage and plot path that play a level datafile.
struct StagePath {
    int stage, path;
};
StagePath stage_of(int level) {
    for (int stage_number = 1; stage_number <= LAST_STAGE; ++stage_number)
        for (int path = PLOT_PATH_A; path <= PLOT_PATH_C; ++path)
            if (level_index(stage_number, path) == level) return {stage_number, path};
    return {0, 0};
}

// The backgrounds as the game draws them behind the play layer for a camera
// at cam_x: the far and near layers and the stage's own layers between
// them (the mist of 9B and 10C, the clouds, the second far pass), drawn by
// the game's own background pass with no stage event and no timed flash.
// The game's handles are left as they were.
class Backdrops {
public:
    // The level datafile is loaded and released as the game does it, so that
    // the pictures the background pass prepared from another one are never
    // taken for its own.
    explicit Backdrops(const Stage& s)
        : d_(load_datafile_with_password(data_test::data_path(s.file.c_str()).c_str(), datafile_passwords::LEVELS[s.level].password)),
          at_(stage_of(s.level)) {}
    ~Backdrops() {
        for (auto& [cam, b] : views_) destroy_bitmap(b);
        release_datafile(d_);
    }
    bool loaded() const { return d_ != nullptr; }
    Backdrops(const Backdrops&) = delete;
    Backdrops& operator=(const Backdrops&) = delete;

    BITMAP* at(int cam_x) {
        BITMAP*& v = views_[cam_x];
        if (!v) {
            v = create_bitmap(VIEW_W, VIEW_H);
            clear_to_color(v, 1);
            cloud_scroll[0] = (cam_x / 8) % 320;
            cloud_scroll[1] = 0;
            cloud_y = CLOUD_START_Y;
            BITMAP* const kept_back_buffer = back_buffer;
            DATAFILE* const kept_level = level_data;
            back_buffer = v;
            level_data = d_;
            reset_records();
            npc[0].cam_x = cam_x;
            stage = at_.stage;
            plot_path = at_.path;
            stage_event = 0;
            // The mist drifts with fx_cycles; 0 to 40 holds no timed flash.
            fx_cycles = (cam_x / TILE) % 41;
            strobe = 0;
            draw_backgrounds(0);
            back_buffer = kept_back_buffer;
            level_data = kept_level;
        }
        return v;
    }

private:
    DATAFILE* d_;
    StagePath at_;
    std::map<int, BITMAP*> views_;
};

std::vector<Stage> stages() {
    std::vector<Stage> out;
    for (int i = 0; i < LEVEL_DATAFILE_COUNT; ++i) out.push_back({i, datafile_passwords::LEVELS[i].file});
    return out;
}

class StoryTiles : public ::testing::TestWithParam<Stage> {
protected:
    void SetUp() override {
        data_test::start_allegro();
        ASSERT_TRUE(palette());
        ASSERT_TRUE(load_game_pictures());
        const Stage& s = GetParam();
        d_ = data_test::load(data_test::data_path(s.file.c_str()), datafile_passwords::LEVELS[s.level].password);
        ASSERT_TRUE(d_) << s.file;
        for (int difficulty : {1, 2}) maps_.push_back(datagen::level_map_rows(s.level, difficulty));
        for (const Grid& g : maps_)
            for (const std::string& row : g)
                for (char c : row)
                    if (datagen::tile_entry(c)) ++used_[c];
    }
    BITMAP* tile(char code) { return picture(d_.get(), datagen::tile_entry(code)); }

    // f(row, column, code, picture, camera x) for every solid cell of the
    // NORMAL map away from its border, with what shows there (the tile, or
    // the picture the stage lays over it) and the camera centred on its
    // column.
    template <typename F>
    void for_each_solid_cell(F f) {
        const Grid& m = maps_[0];
        for (int r = 4; r < 73; ++r)
            for (int c = 5; c < 145; ++c) {
                const char code = at(m, r, c);
                if (!is_solid(code)) continue;
                const int cover = datagen::cover_entry(GetParam().level, code, r, c);
                f(r, c, code, cover ? picture(d_.get(), cover) : tile(code), std::max(0, c * TILE + TILE / 2 - VIEW_W / 2));
            }
    }

    Datafile d_;
    std::vector<Grid> maps_;
    std::map<char, int> used_;  // drawn codes and how many cells hold them
};

// The sides of a cell: above, below, left and right.
constexpr int SIDE_DR[4] = {-1, 1, 0, 0}, SIDE_DC[4] = {0, 0, -1, 1};

// The 3-pixel strips on both sides of side k of the cell (r, c) drawn with
// t: f(tile pixel, view pixel) for each pixel along it, the view pixel -1
// where it lies outside the view laid for a camera at (cam_x, cam_y).
template <typename F>
void strips_across(BITMAP* t, BITMAP* view, int r, int c, int k, int cam_x, int cam_y, F f) {
    for (int along = 0; along < TILE; ++along)
        for (int depth = 0; depth < 3; ++depth) {
            // (tx, ty) in the tile; (sx, sy) the view pixel across the edge.
            const int tx = k < 2 ? along : k == 2 ? depth : TILE - 1 - depth;
            const int ty = k >= 2 ? along : k == 0 ? depth : TILE - 1 - depth;
            const int sx = c * TILE + (k < 2 ? tx : k == 2 ? -1 - depth : TILE + depth) - cam_x;
            const int sy = r * TILE + (k >= 2 ? ty : k == 0 ? -1 - depth : TILE + depth) - cam_y;
            const bool seen = sx >= 0 && sy >= 0 && sx < VIEW_W && sy < VIEW_H;
            f(t->line[ty][tx], seen ? view->line[sy][sx] : -1);
        }
}

// Where a solid cell meets an open one, the wall's edge and the scenery
// behind the open cell must stand apart: a 3-pixel strip along the edge on
// each side, in mean colour, with the camera centred on the cell's column
// and the cell high, in the middle and low on the screen (the backgrounds
// stand still as the camera moves up and down). The picture a stage lays
// over a code in front of the characters is what shows there.
TEST_P(StoryTiles, WallsAndFloorsStandOutFromTheBackgrounds) {
    constexpr int SCREEN_ROWS[] = {40, 90, 140};
    Backdrops backdrops(GetParam());
    ASSERT_TRUE(backdrops.loaded());
    const Grid& m = maps_[0];
    std::map<char, std::pair<int, int>> weak_of;  // code: weak edges, all edges
    int weak = 0, all = 0;
    for_each_solid_cell([&](int r, int c, char code, BITMAP* t, int cam_x) {
        BITMAP* back = backdrops.at(cam_x);
        for (int k = 0; k < 4; ++k) {
            if (at(m, r + SIDE_DR[k], c + SIDE_DC[k]) != '.') continue;
            for (int screen_y : SCREEN_ROWS) {
                Rgb in, out;
                int n_in = 0, n_out = 0;
                strips_across(t, back, r, c, k, cam_x, r * TILE - screen_y, [&](int p, int q) {
                    if (p) {
                        const Rgb v = rgb(p);
                        in = {in.r + v.r, in.g + v.g, in.b + v.b};
                        ++n_in;
                    }
                    if (q < 0) return;
                    const Rgb v = rgb(q);
                    out = {out.r + v.r, out.g + v.g, out.b + v.b};
                    ++n_out;
                });
                if (!n_in || !n_out) continue;
                const Rgb edge{in.r / n_in, in.g / n_in, in.b / n_in}, behind{out.r / n_out, out.g / n_out, out.b / n_out};
                const bool is_weak = !stand_apart(edge, behind);
                weak += is_weak;
                ++all;
                weak_of[code].first += is_weak;
                ++weak_of[code].second;
            }
        }
    });
    ASSERT_GT(all, 0);
    std::string by_code;
    for (auto [code, counts] : weak_of)
        by_code += std::string(" '") + code + "' " + std::to_string(counts.first) + "/" + std::to_string(counts.second);
    EXPECT_LE(100 * weak / all, 8) << weak << " of " << all << " edges hardly differ from the scenery behind:" << by_code;
    for (auto [code, counts] : weak_of) {
        if (counts.second < 60) continue;
        EXPECT_LE(100 * counts.first / counts.second, 20) << "'" << code << "': " << counts.first << " of " << counts.second;
    }
}

// How busy a set of pixels is: its colours by palette index, and the mean
// over its cells of each cell's spread of luminance.
struct Busyness {
    std::map<int, int> colours;
    double spread_sum = 0, step_sum = 0;
    int cells = 0, pixels = 0, steps = 0;

    // The luminance step between two pixels side by side.
    void add_step(int a, int b) {
        step_sum += std::abs(luminance(a) - luminance(b));
        ++steps;
    }
    // The mean step between neighbours: how fine-grained and busy it is.
    double grain() const { return steps ? step_sum / steps : 0; }

    void add_cell(const std::vector<int>& px) {
        if (px.size() < 16) return;
        double sum = 0, sq = 0;
        for (int c : px) {
            const double l = luminance(c);
            sum += l;
            sq += l * l;
            ++colours[c];
        }
        const double n = static_cast<double>(px.size());
        const double mean = sum / n;
        spread_sum += std::sqrt(std::max(0.0, sq / n - mean * mean));
        ++cells;
        pixels += static_cast<int>(px.size());
    }
    // The mean spread of luminance within a cell, 0 to 255.
    double contrast() const { return cells ? spread_sum / cells : 0; }
    // The hues its colours fall into (twelve of 30 degrees, and the greys),
    // counting those that hold at least 4% of the pixels.
    int hues() const {
        std::map<int, int> of;
        for (auto [c, n] : colours) of[hue_of(c)] += n;
        int count = 0;
        for (auto [h, n] : of) count += 100 * n >= 4 * pixels;
        return count;
    }
    // The colours that make up at least 2% of it, but for the near-black of
    // outlines and shadows.
    std::vector<int> main_colours() const {
        std::vector<int> out;
        for (auto [c, n] : colours)
            if (50 * n >= pixels && luminance(c) >= 24) out.push_back(c);
        return out;
    }
    // The share of its pixels, in %, whose colour lies near one of `others`.
    double share_near(const std::vector<int>& others) const {
        int near = 0;
        for (auto [c, n] : colours)
            for (int o : others)
                if (distance(rgb(c), rgb(o)) < LOOK_ALIKE) {
                    near += n;
                    break;
                }
        return pixels ? 100.0 * near / pixels : 0;
    }

    static constexpr double LOOK_ALIKE = 24;

    static int hue_of(int c) {
        const Rgb v = rgb(c);
        const double hi = std::max({v.r, v.g, v.b}), lo = std::min({v.r, v.g, v.b});
        if (hi < 40 || hi - lo < 0.2 * hi) return -1;  // near black or grey
        double h;
        if (hi == v.r)
            h = std::fmod((v.g - v.b) / (hi - lo), 6.0);
        else if (hi == v.g)
            h = (v.b - v.r) / (hi - lo) + 2;
        else
            h = (v.r - v.g) / (hi - lo) + 4;
        if (h < 0) h += 6;
        return static_cast<int>(h * 2) % 12;
    }
};

// The scenery behind the play layer stays quieter than it: around the solid
// cells that meet open ones (the camera on the cell's column, the cell in the
// middle of the view), the background seen in the open cells is not both of
// more contrast within a cell and of coarser grain than the solid tiles
// there (busy blotches behind the blocks hide their edges, and the hero
// seems to stand on nothing). Prints each stage's figures: the step in
// luminance across the edges, both layers' contrast, grain and hues, and the
// share of the scenery drawn in the solid tiles' own colours.
TEST_P(StoryTiles, BackgroundsStayQuieterThanThePlayLayer) {
    Backdrops backdrops(GetParam());
    ASSERT_TRUE(backdrops.loaded());
    const Grid& m = maps_[0];
    Busyness play, back;
    double edge_sum = 0;
    int edges = 0;
    for_each_solid_cell([&](int r, int c, char, BITMAP* t, int cam_x) {
        const int cam_y = r * TILE - (VIEW_H - TILE) / 2;
        BITMAP* view = backdrops.at(cam_x);
        bool edge = false;
        for (int k = 0; k < 4; ++k) {
            const int orow = r + SIDE_DR[k], ocol = c + SIDE_DC[k];
            if (at(m, orow, ocol) != '.') continue;
            edge = true;
            // The step in mean luminance across the edge.
            double in = 0, out = 0;
            int n_in = 0, n_out = 0;
            strips_across(t, view, r, c, k, cam_x, cam_y, [&](int p, int q) {
                if (p) {
                    in += luminance(p);
                    ++n_in;
                }
                if (q >= 0) {
                    out += luminance(q);
                    ++n_out;
                }
            });
            if (n_in && n_out) {
                edge_sum += std::abs(in / n_in - out / n_out);
                ++edges;
            }
            // The scenery seen in the open cell.
            std::vector<int> px;
            for (int y = 0; y < TILE; ++y)
                for (int x = 0; x < TILE; ++x) {
                    const int sx = ocol * TILE + x - cam_x, sy = orow * TILE + y - cam_y;
                    if (sx < 0 || sy < 0 || sx + 1 >= VIEW_W || sy + 1 >= VIEW_H) continue;
                    px.push_back(view->line[sy][sx]);
                    back.add_step(view->line[sy][sx], view->line[sy][sx + 1]);
                    back.add_step(view->line[sy][sx], view->line[sy + 1][sx]);
                }
            back.add_cell(px);
        }
        if (!edge) return;
        std::vector<int> px;
        for (int y = 0; y < TILE; ++y)
            for (int x = 0; x < TILE; ++x)
                if (const int p = t->line[y][x]) {
                    px.push_back(p);
                    if (x + 1 < TILE && t->line[y][x + 1]) play.add_step(p, t->line[y][x + 1]);
                    if (y + 1 < TILE && t->line[y + 1][x]) play.add_step(p, t->line[y + 1][x]);
                }
        play.add_cell(px);
    });
    ASSERT_GT(play.cells, 0);
    ASSERT_GT(back.cells, 0);
    ASSERT_GT(edges, 0);
    const double look_alike = back.share_near(play.main_colours());
    const std::string name = GetParam().file.substr(0, GetParam().file.find('.'));
    std::printf("[ figures  ] %-8s edge step %5.1f | tiles: contrast %5.1f grain %5.1f hues %d | background: contrast %5.1f "
                "grain %5.1f hues %d, %4.1f%% in the tiles' colours\n",
                name.c_str(), edge_sum / edges, play.contrast(), play.grain(), play.hues(), back.contrast(), back.grain(),
                back.hues(), look_alike);
    EXPECT_FALSE(back.contrast() >= play.contrast() && back.grain() >= play.grain())
        << name << ": the scenery is busier than the blocks in front of it, contrast " << back.contrast() << " against "
        << play.contrast() << ", grain " << back.grain() << " against " << play.grain();
}

// A picture that looks solid is drawn only for a solid code: every solid
// code a map holds covers most of its cell.
TEST_P(StoryTiles, SolidCodesLookSolid) {
    for (auto [code, cells] : used_) {
        if (!is_solid(code)) continue;
        EXPECT_GE(opaque_share(tile(code)), 0.55) << "'" << code << "' (" << cells << " cells)";
    }
}

// A passable one never looks solid: the scenery a player walks through is
// either open (leaves, a trunk with air round it) or darker than the walls
// and floors the map is mostly built of.
TEST_P(StoryTiles, PassableSceneryLooksPassable) {
    std::vector<std::pair<int, char>> solids;
    for (auto [code, cells] : used_)
        if (is_solid(code)) solids.emplace_back(cells, code);
    std::sort(solids.rbegin(), solids.rend());
    ASSERT_GE(solids.size(), 2u);
    const double walls = std::min(mean_luminance(tile(solids[0].second)), mean_luminance(tile(solids[1].second)));
    std::string scenery = "Ff-_";
    if (!used_.count(')')) scenery += '=';  // the crawl duct, unless its picture is also a wall
    for (char code : scenery) {
        if (!used_.count(code)) continue;
        if (code == 'F' && GetParam().is("qx_l09c.zor")) continue;  // the waterfall is drawn translucent
        BITMAP* b = tile(code);
        const bool open = opaque_share(b) <= 0.75;
        EXPECT_TRUE(open || mean_luminance(b) <= walls - 10)
            << "'" << code << "': " << mean_luminance(b) << " against walls of " << walls << ", " << 100 * opaque_share(b)
            << "% opaque";
    }
}

// The user tile sets have no map of their own, but their grammar fixes the
// roles: 'F' and 'f' are the wall behind the play area, '0' and '1' the
// mass and its floor.
TEST(UserTileSets, TheFillsLookLikeTheWallBehind) {
    data_test::start_allegro();
    ASSERT_TRUE(palette());
    for (int set = 1; set <= USER_TILE_SET_COUNT; ++set) {
        const Datafile d = data_test::load(data_test::data_path(USER_TILE_SET_FILES[set]), datafile_passwords::COMMON);
        ASSERT_TRUE(d) << USER_TILE_SET_FILES[set];
        auto tile = [&](char code) { return picture(d.get(), datagen::tile_entry(code)); };
        const double walls = std::min(mean_luminance(tile('0')), mean_luminance(tile('1')));
        for (char code : {'F', 'f'}) {
            BITMAP* b = tile(code);
            EXPECT_TRUE(opaque_share(b) <= 0.75 || mean_luminance(b) <= walls - 10)
                << USER_TILE_SET_FILES[set] << " '" << code << "': " << mean_luminance(b) << " against walls of " << walls;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StoryTiles, ::testing::ValuesIn(stages()),
                         [](const ::testing::TestParamInfo<Stage>& i) { return i.param.file.substr(0, i.param.file.find('.')); });

// The cadet wakes up behind iron bars: the cells beside the bars' obstacle
// show upright bars with the cell behind between them, not a wall.
TEST(StoryTilesStage1, TheCellsBarsAreIronBars) {
    data_test::start_allegro();
    const Datafile d = data_test::load(data_test::data_path(datafile_passwords::LEVELS[0].file), datafile_passwords::LEVELS[0].password);
    ASSERT_TRUE(d);
    const Grid m = datagen::level_map_rows(0, 1);
    std::set<char> bars;
    for (int r = 0; r < static_cast<int>(m.size()); ++r)
        for (int c = 1; c + 1 < static_cast<int>(m[0].size()); ++c)
            if (at(m, r, c) == '`')
                for (int side : {-1, 1})
                    if (is_solid(at(m, r, c + side))) bars.insert(at(m, r, c + side));
    ASSERT_FALSE(bars.empty());
    for (char code : bars) {
        BITMAP* b = picture(d.get(), datagen::tile_entry(code));
        // A column is a bar when it is drawn nearly top to bottom, a gap when
        // little more than the rails cross it.
        int bar_runs = 0, gap_runs = 0;
        int last = 0;
        for (int x = 0; x < b->w; ++x) {
            int n = 0;
            for (int y = 0; y < b->h; ++y) n += b->line[y][x] != 0;
            const int kind = n >= b->h - 2 ? 1 : n <= b->h / 2 ? 2 : last;
            if (kind != last) (kind == 1 ? bar_runs : gap_runs) += kind != 0;
            last = kind;
        }
        EXPECT_GE(bar_runs, 3) << "'" << code << "'";
        EXPECT_GE(gap_runs, 3) << "'" << code << "'";
    }
}

// ---- the characters ------------------------------------------------------------

struct Figure {
    const char* name;
    int entry;
    std::vector<std::string> met_in;  // the stages it is met in; empty: any
};
void PrintTo(const Figure& f, std::ostream* os) { *os << f.name; }

// The picture each character is first seen in; the bosses with the stages
// the story meets them in.
const Figure FIGURES[] = {{"hero", 48, {}},           {"cadet", 35, {}},         {"soldier", 502, {}},
                          {"police", 291, {}},        {"custodian", 311, {}},    {"scientist", 475, {}},
                          {"civilian", 266, {}},      {"civilian_2", 262, {}},   {"martian", 377, {}},
                          {"king", 427, {}},          {"creature", 331, {}},     {"robot", 450, {"qx_l01.zor"}},
                          {"helicopter", 356, {"qx_l07a.zor", "qx_l07b.zor"}}, {"skippy", 487, {"qx_l10c.zor"}},
                          {"generator", 336, {"qx_l10b.zor"}}};

class Characters : public ::testing::TestWithParam<Figure> {
protected:
    void SetUp() override {
        data_test::start_allegro();
        ASSERT_TRUE(palette());
        ASSERT_TRUE(load_game_pictures());
        gfx_ = data_test::load(data_test::data_path(GRAPHICS_DATAFILE), datafile_passwords::COMMON);
        ASSERT_TRUE(gfx_);
    }
    Datafile gfx_;
};

bool edge_pixel(BITMAP* b, int x, int y, int dx, int dy) {
    const int nx = x + dx, ny = y + dy;
    return b->line[y][x] != 0 && (nx < 0 || ny < 0 || nx >= b->w || ny >= b->h || b->line[ny][nx] == 0);
}

// A dark outline closes every figure, so that it shows on light scenery
// (the soles excepted: they stand on the floor's own edge).
TEST_P(Characters, AreOutlinedInDark) {
    BITMAP* b = picture(gfx_.get(), GetParam().entry);
    int edge = 0, dark = 0;
    for (int y = 0; y + 1 < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (edge_pixel(b, x, y, 1, 0) || edge_pixel(b, x, y, -1, 0) || edge_pixel(b, x, y, 0, 1) || edge_pixel(b, x, y, 0, -1)) {
                ++edge;
                dark += luminance(b->line[y][x]) < 48;
            }
    ASSERT_GT(edge, 0);
    EXPECT_GE(100 * dark / edge, 95);
}

// Stood anywhere before any stage's scenery, a figure keeps at least half of
// its edge: where its outline meets the scenery, the outline or the colour
// just inside it stands apart from what lies behind.
TEST_P(Characters, StandOutAgainstEveryStagesScenery) {
    constexpr double LOST = 70;
    BITMAP* b = picture(gfx_.get(), GetParam().entry);
    const std::vector<std::string>& met_in = GetParam().met_in;
    for (const Stage& s : stages()) {
        if (!met_in.empty() && std::find(met_in.begin(), met_in.end(), s.file) == met_in.end()) continue;
        Backdrops backdrops(s);
        ASSERT_TRUE(backdrops.loaded()) << s.file;
        int edges = 0, lost = 0;
        for (int cam : {320, 960, 1600, 2240}) {
            BITMAP* back = backdrops.at(cam);
            for (int px = 0; px + b->w < VIEW_W; px += 23)
                for (int py : {40, 70, 100, 130}) {
                    if (py + b->h >= VIEW_H) continue;
                    for (int y = 0; y < b->h; ++y)
                        for (int x = 0; x < b->w; ++x)
                            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                                if (!edge_pixel(b, x, y, dx, dy)) continue;
                                const int ix = x - dx, iy = y - dy;
                                const bool inside = ix >= 0 && iy >= 0 && ix < b->w && iy < b->h && b->line[iy][ix] != 0;
                                const int inner = inside ? b->line[iy][ix] : b->line[y][x];
                                const int bx = std::clamp(x + dx, 0, b->w - 1), by = std::clamp(y + dy, 0, b->h - 1);
                                const Rgb behind = rgb(back->line[py + by][px + bx]);
                                ++edges;
                                lost += std::max(distance(rgb(b->line[y][x]), behind), distance(rgb(inner), behind)) < LOST;
                            }
                }
        }
        ASSERT_GT(edges, 0);
        EXPECT_LE(100 * lost / edges, 50) << s.file << ": " << lost << " of " << edges << " edges lost in the scenery";
    }
}

INSTANTIATE_TEST_SUITE_P(Cast, Characters, ::testing::ValuesIn(FIGURES),
                         [](const ::testing::TestParamInfo<Figure>& i) { return std::string(i.param.name); });

}  // namespace
