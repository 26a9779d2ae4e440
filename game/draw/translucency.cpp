#include "game/draw/translucency.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// The library's colour distance weighs the components by how bright they
// look: green 59, red 30, blue 11, each squared.
constexpr int WEIGHT_G = 59 * 59;
constexpr int WEIGHT_R = 30 * 30;
constexpr int WEIGHT_B = 11 * 11;
constexpr int LEVELS = 64;  // palette components run 0 to 63

// Entry 0 stands for no colour but for pure magenta, the mask colour.
bool is_mask_colour(int r, int g, int b) { return r == 63 && g == 0 && b == 63; }

// The palette's entries by green level, in index order within each level.
struct GreenLevels {
    std::vector<unsigned char> index[LEVELS];

    explicit GreenLevels(const RGB* pal) {
        for (int i = 0; i < PAL_SIZE; ++i) index[pal[i].g].push_back(static_cast<unsigned char>(i));
    }
};

// The entry nearest (r, g, b), the lowest index among equals, as
// bestfit_color finds it: levels of green are taken outward from g until
// green alone is farther than the best found.
int nearest(const RGB* pal, const GreenLevels& levels, int r, int g, int b) {
    const int first = is_mask_colour(r, g, b) ? 0 : 1;
    int best = 0;
    int best_d = INT_MAX;
    for (int dg = 0; dg < LEVELS; ++dg) {
        const int green_d = WEIGHT_G * dg * dg;
        if (green_d > best_d) break;
        for (int level : {g - dg, g + dg}) {
            if (level < 0 || level >= LEVELS || (dg == 0 && level != g)) continue;
            for (unsigned char i : levels.index[level]) {
                if (i < first) continue;
                const int dr = pal[i].r - r;
                const int db = pal[i].b - b;
                const int d = green_d + WEIGHT_R * dr * dr + WEIGHT_B * db * db;
                if (d < best_d || (d == best_d && i < best)) {
                    best_d = d;
                    best = i;
                }
            }
            if (dg == 0) break;
        }
    }
    return best;
}

// The nearest entry of each colour asked for so far: many pairs blend to
// the same colour.
class NearestColours {
public:
    explicit NearestColours(const RGB* pal) : pal_(pal), levels_(pal), found_(LEVELS * LEVELS * LEVELS, -1) {}

    // The entry nearest the blend of entries x and y: half of each of their
    // components, rounded down, as a solidity of 128 blends them.
    unsigned char blend(int x, int y) {
        const int r = (pal_[x].r + pal_[y].r) >> 1;
        const int g = (pal_[x].g + pal_[y].g) >> 1;
        const int b = (pal_[x].b + pal_[y].b) >> 1;
        int16_t& n = found_[static_cast<size_t>((r * LEVELS + g) * LEVELS + b)];
        if (n < 0) n = static_cast<int16_t>(nearest(pal_, levels_, r, g, b));
        return static_cast<unsigned char>(n);
    }

private:
    const RGB* pal_;
    GreenLevels levels_;
    std::vector<int16_t> found_;
};

}  // namespace

bool make_half_trans_table(COLOR_MAP* table, const RGB* pal) {
    if (rgb_map) return false;
    for (int i = 0; i < PAL_SIZE; ++i)
        if (pal[i].r >= LEVELS || pal[i].g >= LEVELS || pal[i].b >= LEVELS) return false;
    NearestColours colours(pal);
    // Colour 0 over anything, and any colour over itself, leaves what lies
    // under it; other pairs blend, the blend of x and y being that of y and x.
    for (int y = 0; y < PAL_SIZE; ++y) table->data[0][y] = static_cast<unsigned char>(y);
    for (int x = 1; x < PAL_SIZE; ++x) {
        table->data[x][0] = colours.blend(x, 0);
        for (int y = 1; y < x; ++y) table->data[x][y] = table->data[y][x];
        table->data[x][x] = static_cast<unsigned char>(x);
        for (int y = x + 1; y < PAL_SIZE; ++y) table->data[x][y] = colours.blend(x, y);
    }
    return true;
}
