/*
 * Paints wide backdrops that repeat horizontally every BACK_PERIOD columns, and recolours finished
 * ones. Ground shapes come from a Profile, whose heights repeat over the period: the ridge and
 * cloud painters fill the columns below it, and the tree painters stand their trunks on it. Shapes
 * that may cross an edge are drawn three times, one period apart, with their random choices made
 * beforehand so that the copies agree. The painters leave column BACK_PERIOD as they drew it, so
 * close_seam belongs after the last of them, while the recolouring functions call it themselves on
 * a picture BACK_W wide. Colour index 0 counts as an empty pixel when recolouring and stays 0.
 */
#include "datagen/levels/backdrop_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "datagen/core/contrast.h"
#include "datagen/core/draw.h"
#include "datagen/core/palette.h"

namespace datagen {

Bitmap backdrop(int colour) { return new_bitmap(BACK_W, BACK_H, colour); }

// Column BACK_PERIOD is the same place as column 0 one turn later, so it takes an exact copy. The
// bitmap must be wider than BACK_PERIOD, as the column is written without a bounds check.
void close_seam(BITMAP* b) {
    for (int y = 0; y < b->h; ++y) b->line[y][BACK_PERIOD] = b->line[y][0];
}

// A shape that sticks out past one edge comes back at the other through its shifted copy. The
// callback runs three times, so a random draw inside it would give three different shapes; draw
// the numbers before the call and capture them.
void around(const std::function<void(int)>& draw) {
    for (int dx : {-BACK_PERIOD, 0, BACK_PERIOD}) draw(dx);
}

// Sums `count` sine waves that make first, first + 1, ... whole turns per period, which is what
// lets both ends meet. Later waves are weaker, the third being divided by 2.
Profile::Profile(std::uint32_t seed, double base, double amplitude, int first, int count, double roughness)
    : base_(base), amplitude_(amplitude), roughness_(roughness), rough_(seed + 17, 58, 1, BACK_PERIOD, 1) {
    Rng rng(seed);
    double total = 0;
    for (int i = 0; i < count; ++i) {
        k_.push_back(first + i);
        a_.push_back((0.4 + 0.6 * rng.unit()) / (1.0 + 0.5 * i));
        phase_.push_back(rng.unit() * TAU);
        total += a_.back();
    }
    // With the weights summing to 1 the sum of sines stays within -1 to 1, so `amplitude` is the
    // furthest the waves can move the line from `base`, whatever the count.
    for (double& a : a_) a /= total;
}

double Profile::at(double x) const {
    double v = 0;
    for (std::size_t i = 0; i < k_.size(); ++i) v += a_[i] * std::sin(TAU * k_[i] * x / BACK_PERIOD + phase_[i]);
    return base_ + amplitude_ * v + roughness_ * (rough_.at(x, 0) - 0.5);
}

int Profile::y(int x) const { return static_cast<int>(std::lround(at(x))); }

void sky(BITMAP* b, Ramp r, double top, double bottom, int y0, int y1) { ramp_gradient(b, 0, y0, BACK_W - 1, y1, r, top, bottom); }

// Calls `colour_at` with x, y, the depth below the top edge and the slope, down to row y1
// inclusive; a negative result leaves the pixel as it was. Where the profile runs above the
// picture, depth counts from row 0. The slope is the height difference over two columns, and since
// y grows downwards it is negative where the land rises to the right.
void fill_below(BITMAP* b, const Profile& p, int y1, const std::function<int(int, int, int, double)>& colour_at) {
    for (int x = 0; x < BACK_W; ++x) {
        const int top = std::max(0, p.y(x));
        const double slope = p.at(x + 1) - p.at(x - 1);
        for (int y = top; y <= y1 && y < BACK_H; ++y) {
            const int c = colour_at(x, y, y - top, slope);
            if (c >= 0) putpixel(b, x, y, c);
        }
    }
}

void ridge(BITMAP* b, const Profile& p, int y1, Ramp r, double level, double contrast) {
    fill_below(b, p, y1, [&](int x, int y, int depth, double slope) {
        // Slopes rising to the right face the light from the left.
        double l = level - std::clamp(slope, -3.0, 3.0) * contrast;
        // The crest row gets a bright rim. Below it the shade sinks by one level over 60 rows, so
        // depth 30 costs 0.5.
        if (depth == 0) l += 1.5;
        l -= std::min(depth, 60) / 60.0;
        return dithered(r, std::clamp(l, 0.0, r.count - 1.0), x, y);
    });
}

Bitmap retinted(const BITMAP* src, Ramp to, double gain, double bias) {
    Bitmap out = copy_bitmap(src);
    BITMAP* b = out.get();
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const int c = b->line[y][x];
            if (c == 0) continue;
            const Ramp from = ramp_of(c);
            const int l = level_of(from, c);
            // A ramp of one level counts as full brightness, which also avoids dividing by zero.
            const double share = from.count > 1 ? double(l) / (from.count - 1) : 1.0;
            const int nc = dithered(to, std::clamp(share * (to.count - 1) * gain + bias, 0.0, to.count - 1.0), x, y);
            // A painted pixel must not turn into index 0, or it would become a hole, so it takes
            // NEAR_BLACK instead.
            b->line[y][x] = static_cast<unsigned char>(nc == 0 ? colour::NEAR_BLACK : nc);
        }
    // Dithering depends on x, so the last column can come out different from column 0 even when
    // both held the same colour.
    if (b->w == BACK_W) close_seam(b);
    return out;
}

Bitmap dimmed(const BITMAP* src, double share) {
    Bitmap out = copy_bitmap(src);
    BITMAP* b = out.get();
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const int c = b->line[y][x];
            if (c == 0) continue;
            // Rounded, not dithered: a flat area stays flat.
            const Ramp from = ramp_of(c);
            // Halves round away from zero: level 7 at a share of 0.5 gives 3.5 and becomes level
            // 4.
            const int nc = shade(from, static_cast<int>(std::lround(level_of(from, c) * share)));
            b->line[y][x] = static_cast<unsigned char>(nc == 0 ? colour::NEAR_BLACK : nc);
        }
    if (b->w == BACK_W) close_seam(b);
    return out;
}

Bitmap behind(const BITMAP* src) { return retinted(src, ramp::NIGHT, 0.4, 0.3); }

namespace {

double wcag_luminance(int index) {
    const Rgb c = normal_palette()[static_cast<std::size_t>(index & 255)];
    return wcag::relative_luminance(c.r, c.g, c.b);
}

// The palette colours that every ink reads against.
std::vector<int> readable_under(std::initializer_list<int> inks) {
    std::vector<int> out;
    // Starts at 1 so that the empty index 0 is never offered as a replacement. The result can be
    // empty.
    for (int i = 1; i < 256; ++i) {
        bool all = true;
        for (int ink : inks)
            all = all && wcag::contrast_ratio(wcag_luminance(i), wcag_luminance(ink)) >= wcag::READABLE_RATIO;
        if (all) out.push_back(i);
    }
    return out;
}

// The colour's share of each component: its hue and how grey it is.
std::array<double, 3> chroma(int index) {
    const Rgb c = normal_palette()[static_cast<std::size_t>(index & 255)];
    const double sum = c.r + c.g + c.b;
    // Nearly black colours have no steady hue, and pure black would divide by zero, so they count
    // as neutral grey.
    if (sum < 6) return {1.0 / 3, 1.0 / 3, 1.0 / 3};
    return {c.r / sum, c.g / sum, c.b / sum};
}

// `choices` must not be empty. On a tie the earlier entry wins.
int nearest_in_hue(int index, const std::vector<int>& choices) {
    const auto want = chroma(index);
    int best = choices.front();
    double best_d = 1e9;
    for (int c : choices) {
        const auto have = chroma(c);
        double d = 0;
        for (std::size_t k = 0; k < 3; ++k) d += (have[k] - want[k]) * (have[k] - want[k]);
        // Luminance runs from 0 to 1, so this adds at most 0.001 and mainly decides between
        // similar hues. A difference of 0.04 in one component's share already adds 0.0016 and
        // outweighs it.
        d += 1e-3 * std::fabs(wcag_luminance(c) - wcag_luminance(index));
        if (d < best_d) {
            best_d = d;
            best = c;
        }
    }
    return best;
}

// Down its own ramp to the first level the ink reads against, or the
// nearest in hue of those the ink reads against.
int darkened_for(int index, int ink, const std::vector<int>& readable) {
    const Ramp r = ramp_of(index);
    // Starts at the pixel's own level, so a colour that already reads against the ink comes back
    // unchanged.
    for (int l = level_of(r, index); l >= 0; --l) {
        const int c = shade(r, l);
        if (c != 0 && wcag::contrast_ratio(wcag_luminance(c), wcag_luminance(ink)) >= wcag::READABLE_RATIO) return c;
    }
    return nearest_in_hue(index, readable);
}

// The rows of a 320 x 200 background behind the printed texts, and the
// rows over which each band gives way to the picture, dithered.
constexpr int TOP_BAND_LAST = 57;
constexpr int PANEL_BAND_LAST = 76;
constexpr int BLEND_ROWS = 8;
constexpr int BOTTOM_BAND_FIRST = 166, BOTTOM_BAND_LAST = 190;

// Whether (x, y) keeps the picture's own colour in a blend that runs from
// the band (step 0) to the picture (step BLEND_ROWS).
bool picture_shows(int x, int y, int step) { return dither_on(x, y, double(step) / BLEND_ROWS); }

}  // namespace

// Recolours the rows behind texts: 0 to 57 for four inks, on to 76 for white, and 166 to 190 for
// three inks. Rows 77 to 84 and 158 to 165 blend into the untouched picture. In rows 58 to 65 the
// pixels that fail the dither test fall through to the white-ink case, so there the top band
// blends into darkened colours, not the original ones. Row 61 is step 4 of 8, an even mix. The
// order of the tests matters for this.
void keep_printed_texts_readable(BITMAP* b) {
    const std::vector<int> top =
        readable_under({colour::NEAR_BLACK, colour::WHITE, colour::HIGHLIGHT, colour::ORANGE_TEXT});
    const std::vector<int> bottom = readable_under({colour::NEAR_BLACK, colour::WHITE, colour::HIGHLIGHT});
    const std::vector<int> under_white = readable_under({colour::WHITE});
    // A colour in `top` passes for white too, so this check also guarantees that `under_white` has
    // an entry for the fallback in darkened_for.
    if (top.empty() || bottom.empty()) throw std::logic_error("no colour of the palette reads under every ink");
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const int c = b->line[y][x];
            if (c == 0) continue;
            int nc = c;
            if (y <= TOP_BAND_LAST)
                nc = nearest_in_hue(c, top);
            else if (y <= TOP_BAND_LAST + BLEND_ROWS && !picture_shows(x, y, y - TOP_BAND_LAST))
                nc = nearest_in_hue(c, top);
            else if (y <= PANEL_BAND_LAST)
                nc = darkened_for(c, colour::WHITE, under_white);
            else if (y <= PANEL_BAND_LAST + BLEND_ROWS && !picture_shows(x, y, y - PANEL_BAND_LAST))
                nc = darkened_for(c, colour::WHITE, under_white);
            else if (y >= BOTTOM_BAND_FIRST && y <= BOTTOM_BAND_LAST)
                nc = nearest_in_hue(c, bottom);
            else if (y >= BOTTOM_BAND_FIRST - BLEND_ROWS && y < BOTTOM_BAND_FIRST &&
                     !picture_shows(x, y, BOTTOM_BAND_FIRST - y))
                nc = nearest_in_hue(c, bottom);
            b->line[y][x] = static_cast<unsigned char>(nc);
        }
    if (b->w == BACK_W) close_seam(b);
}

// Stops one column short of the seam, since that column is to repeat column 0.
void starry(BITMAP* b, int y0, int y1, int count, std::uint32_t seed) { star_field(b, 0, y0, BACK_PERIOD - 1, y1, count, seed); }

// Shades a ball lit from the upper left; `r` must be at least 1. The light direction (-0.5, -0.3,
// 0.8) is about 0.99 long, so the level stays below the ramp's last one. The middle of the disc
// gets 1 + 0.8 * (count - 2).
void moon(BITMAP* b, int cx, int cy, int r, Ramp body) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            const double d2 = double(x * x + y * y) / (r * r);
            if (d2 > 1.0) continue;
            const double z = std::sqrt(1.0 - d2);
            const double light = std::fmax(0.0, -0.5 * x / r - 0.3 * y / r + 0.8 * z);
            putpixel(b, cx + x, cy + y, dithered(body, 1.0 + light * (body.count - 2.0), cx + x, cy + y));
        }
    // Seeded from the position, so a moon at the same place gets the same craters. Each takes the
    // colour under its centre, one step darker, so the disc has to be painted first.
    Rng rng(static_cast<std::uint32_t>(cx * 31 + cy));
    for (int i = 0; i < 4; ++i) {
        const int x = rng.range(-r / 2, r / 2), y = rng.range(-r / 2, r / 2);
        circlefill(b, cx + x, cy + y, std::max(1, r / 6), shifted(getpixel(b, cx + x, cy + y), -1));
    }
}

void cloud_band(BITMAP* b, const Profile& top, int y1, int c0, int c1, std::uint32_t seed) {
    const WrapNoise n(seed, 29, 4, BACK_PERIOD, 64);
    fill_below(b, top, y1, [&](int x, int y, int depth, double) {
        // The share of c1 pixels fades with depth: where the noise is 0.5 it starts at 0.65 and
        // reaches 0 at depth 26, leaving plain c0 below.
        const double f = std::clamp(0.3 + 0.7 * n.at(x, y) - depth / 40.0, 0.0, 1.0);
        return dither_on(x, y, f) ? c1 : c0;
    });
}

void skyline(BITMAP* b, const SkylineLook& s, std::uint32_t seed) {
    Rng rng(seed);
    int x = 0;
    while (x < BACK_PERIOD) {
        // The last building is cut to end at the period, so it doesn't run into the first one's
        // copy.
        const int w = std::min(rng.range(s.w_lo, s.w_hi), BACK_PERIOD - x);
        const int top = rng.range(s.y_lo, s.y_hi);
        const bool antenna = rng.range(0, 3) == 0;
        // Lit windows are chosen once, before the three copies are drawn. The draws happen even
        // when `window` is negative, so switching windows off doesn't change the buildings that
        // follow.
        std::vector<std::pair<int, int>> lit;
        for (int wy = top + 4; wy < s.ground - 3; wy += 5)
            for (int wx = 3; wx < w - 3; wx += 4)
                if (rng.unit() < s.lit) lit.emplace_back(wx, wy);
        around([&](int dx) {
            rectfill(b, x + dx, top, x + dx + w - 1, s.ground, s.body);
            vline(b, x + dx, top, s.ground, s.edge);
            if (antenna) {
                vline(b, x + dx + w / 2, top - 7, top, s.body);
                putpixel(b, x + dx + w / 2, top - 8, colour::FLASH_RED);
            }
            if (s.window >= 0)
                for (auto [wx, wy] : lit) {
                    putpixel(b, x + dx + wx, wy, s.window);
                    if (s.window_2 >= 0) putpixel(b, x + dx + wx + 1, wy, s.window_2);
                }
        });
        x += w + rng.range(0, 2);
    }
}

void pipe_across(BITMAP* b, int y0, int y1, Ramp r, double lo, double hi) {
    for (int y = y0; y <= y1; ++y) {
        const double t = y1 == y0 ? 0.5 : double(y - y0) / (y1 - y0);
        // Brightest a third of the way down, as a tube lit from above.
        const double l = lo + (hi - lo) * std::max(0.0, 1.0 - std::abs(t - 0.33) * 1.8);
        for (int x = 0; x < BACK_W; ++x) putpixel(b, x, y, dithered(r, l, x, y));
    }
    hline(b, 0, y1 + 1, BACK_W - 1, colour::NEAR_BLACK);
}

// Shaded like pipe_across but from left to right, brightest at 0.3 of the width. It is drawn once,
// without wrapped copies.
void column(BITMAP* b, int x0, int x1, int y0, int y1, Ramp r, double lo, double hi) {
    for (int x = x0; x <= x1; ++x) {
        const double t = x1 == x0 ? 0.5 : double(x - x0) / (x1 - x0);
        const double l = lo + (hi - lo) * std::max(0.0, 1.0 - std::abs(t - 0.3) * 1.6);
        for (int y = y0; y <= y1; ++y) putpixel(b, x, y, dithered(r, l, x, y));
    }
}

void seams(BITMAP* b, int count, int y0, int y1, int dark, int light) {
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing keeps rounding errors from adding up; if `count` doesn't
        // divide the period, the gaps differ by at most one column.
        const int x = i * BACK_PERIOD / count;
        around([&](int dx) {
            vline(b, x + dx, y0, y1, dark);
            vline(b, x + dx + 1, y0, y1, light);
        });
    }
}

void pines(BITMAP* b, const Profile& ground, int count, int h_lo, int h_hi, int body, int lit, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const int x = rng.range(0, BACK_PERIOD - 1), h = rng.range(h_lo, h_hi);
        // Two rows below the ground line, so the foot doesn't float where the ground slopes.
        const int base = ground.y(x) + 2;
        around([&](int dx) {
            const int cx = x + dx;
            vline(b, cx, base - h / 5, base, body);
            for (int t = 0; t < h; ++t) {
                const int y = base - h / 6 - t;
                // Tiers: the half-width saws back every few rows.
                const int half = (h - t) * 2 / 7 + 1 - (t % 5 == 4 ? 1 : 0);
                hline(b, cx - half, y, cx + half, body);
                if (half > 1) putpixel(b, cx - half, y, lit);
            }
        });
    }
}

void round_trees(BITMAP* b, const Profile& ground, int count, int r_lo, int r_hi, Ramp r, double level, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const int x = rng.range(0, BACK_PERIOD - 1), rad = rng.range(r_lo, r_hi);
        const int base = ground.y(x) + 2;
        // Varies each tree by up to half a level either way. The casts below cut off the fraction,
        // so level 4 gives crowns of level 3 or 4.
        const double tone = level + rng.unit() - 0.5;
        around([&](int dx) {
            const int cx = x + dx;
            rectfill(b, cx - 1, base - rad, cx + 1, base, shade(ramp::BROWN, 1));
            for (int k = 0; k < 5; ++k) {
                // Five overlapping discs, the second and fourth set higher. For rad = 9 they sit
                // at x -6, -3, 0, 3, 6, and the lowest edge of the crown is 7 rows above the base,
                // while the trunk reaches 9, so the two join.
                const int ox = (k - 2) * rad / 3, oy = -rad - (k % 2) * rad / 3 - rad / 2;
                circlefill(b, cx + ox, base + oy, rad * 2 / 3, shade(r, static_cast<int>(tone)));
                circlefill(b, cx + ox - 1, base + oy - 1, rad / 3, shade(r, static_cast<int>(tone) + 1));
            }
        });
    }
}

void palms(BITMAP* b, const Profile& ground, int count, int h_lo, int h_hi, int trunk, int leaf, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const int x = rng.range(0, BACK_PERIOD - 1), h = rng.range(h_lo, h_hi);
        const int lean = rng.range(-8, 8);
        const int base = ground.y(x) + 2;
        around([&](int dx) {
            const int cx = x + dx;
            for (int t = 0; t < h; ++t) {
                // The trunk bends with the square of the height: for h = 40 and a lean of 8 it has
                // moved only 2 columns halfway up. The crown sits at the full lean.
                const int tx = cx + lean * t * t / (h * h);
                hline(b, tx - 1, base - t, tx + 1, trunk);
            }
            const int tx = cx + lean, ty = base - h;
            for (int f = 0; f < 6; ++f) {
                // Six fronds fan out from 9 to 171 degrees in steps of 32.4.
                const double a = TAU / 40.0 + f * (TAU / 2 - TAU / 20.0) / 5.0;
                for (int s = 0; s < 14; ++s) {
                    const int fx = tx + static_cast<int>(std::lround(std::cos(a) * s));
                    // The s * s term makes a frond droop: at its tip, s = 13, it pulls down about
                    // 6 rows, which nearly cancels the rise of the steepest fronds and leaves the
                    // flattest hanging below the crown.
                    const int fy = ty + static_cast<int>(std::lround(-std::sin(a) * s * 0.5 + s * s / 28.0));
                    putpixel(b, fx, fy, leaf);
                    putpixel(b, fx, fy + 1, leaf);
                }
            }
        });
    }
}

}  // namespace datagen
