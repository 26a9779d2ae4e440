/*
 * Paints square tiles of palette indices, where 0 is a transparent pixel. Body painters fill a
 * cell with a material; block and slope then copy a body and cut and dress its exposed edges,
 * while recessed and screened turn finished bitmaps into background or see-through versions.
 * Shades are picked through dithered and shifted, which step along one colour ramp. Shapes that
 * cross a cell edge go through wrapped or wrap_pixel, so that they carry on in the neighbouring
 * cell. Randomness comes from an Rng or WrapNoise built from the caller's seed, so the order of
 * the draws is part of the picture: one more or one less changes what follows it.
 */
#include "datagen/levels/tile_kit.h"

#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/core/pixel_font.h"

namespace datagen {

namespace {

// The highest pixel coordinate in a cell. The drawing calls take inclusive end points, so a full
// row runs from 0 to LAST, not to TILE.
constexpr int LAST = TILE - 1;

// Reads the row pointer directly, for bitmaps with one byte per pixel. Unlike Allegro's putpixel,
// neither this nor set clips, so callers must keep x and y inside the bitmap.
int px(const BITMAP* b, int x, int y) { return b->line[y][x]; }
void set(BITMAP* b, int x, int y, int c) { b->line[y][x] = static_cast<unsigned char>(c); }

// Darkens (or lightens) every opaque pixel of a row span by `steps`.
void shift_span(BITMAP* b, int x0, int x1, int y, int steps) {
    for (int x = x0; x <= x1; ++x)
        if (px(b, x, y)) set(b, x, y, shifted(px(b, x, y), steps));
}

}  // namespace

// Returns the row of the surface in column x, counted down from the top of the cell, by joining
// the knots below with straight lines. A falling slope reads the same table from the other end.
int slope_surface(int x, bool rising) {
    // Through the feet heights of the physics table for '/' at a walker's
    // centre, with both low ends at 26 so that '|' can be its mirror image.
    static constexpr int XS[] = {0, 4, 10, 14, 21, 28, 31};
    static constexpr int YS[] = {26, 25, 20, 14, 10, 8, 8};
    const int c = std::clamp(rising ? x : LAST - x, 0, LAST);
    // The scan needs no bound of its own, because c is at most LAST and the last knot stops it. A
    // c that lies on a knot stays in the segment ending there; c = 0 uses the first segment.
    int i = 0;
    while (XS[i + 1] < c) ++i;
    // Integer interpolation with both parts doubled, so that half the divisor can be added. Rising
    // at x = 7, i is 1 and the sum is 25 + (-30 + 6) / 12 = 23.
    return YS[i] + ((YS[i + 1] - YS[i]) * (c - XS[i]) * 2 + (XS[i + 1] - XS[i])) / (2 * (XS[i + 1] - XS[i]));
}

// Moves a colour along its own ramp, so a brown stays a brown. The transparent index comes back
// unchanged, and a result of 0 becomes near black, so that shading an opaque pixel cannot punch a
// hole in the tile.
int shifted(int c, int steps) {
    if (c <= 0) return c;
    const Ramp r = ramp_of(c);
    const int out = shade(r, level_of(r, c) + steps);
    return out == 0 ? colour::NEAR_BLACK : out;
}

// Painters that leave gaps, such as bush, leaves and the submarine exit, count on the default fill
// being the transparent index.
Bitmap blank_tile() { return new_bitmap(TILE, TILE); }

// Flips left and right into a new bitmap of the same size: column 0 lands in column w - 1. Painted
// light flips too, so a body lit from the left comes out lit from the right.
Bitmap mirrored(const BITMAP* b) {
    Bitmap out = new_bitmap(b->w, b->h);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) set(out.get(), b->w - 1 - x, y, px(b, x, y));
    return out;
}

Bitmap copy_of(const BITMAP* b) { return copy_bitmap(b); }

// Fills a lattice of nx by ny random values, row by row, which at spreads over period_x by
// period_y pixels. Both counts must be above zero, since they divide and wrap the indices.
WrapNoise::WrapNoise(std::uint32_t seed, int nx, int ny, double period_x, double period_y)
    : nx_(nx), ny_(ny), px_(period_x), py_(period_y), v_(static_cast<std::size_t>(nx * ny)) {
    Rng rng(seed);
    for (double& v : v_) v = rng.unit();
}

// Blends the four lattice values round the point, so the result stays between the lowest and
// highest of them. With nx = 4 over 32 pixels, x = 30 gives gx = 3.75: column 3 blended towards
// column 0, which is what makes the noise join up at the period.
double WrapNoise::at(double x, double y) const {
    const double gx = x / px_ * nx_, gy = y / py_ * ny_;
    const double fx = std::floor(gx), fy = std::floor(gy);
    const double tx = gx - fx, ty = gy - fy;
    // The second remainder is for negative input, where C++ gives a negative one: -1 with n = 4
    // becomes 3.
    auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
    const int x0 = wrap(static_cast<int>(fx), nx_), y0 = wrap(static_cast<int>(fy), ny_);
    const int x1 = (x0 + 1) % nx_, y1 = (y0 + 1) % ny_;
    auto v = [&](int i, int j) { return v_[static_cast<std::size_t>(j * nx_ + i)]; };
    // Smoothstep weights: their slope is zero at the lattice points, so no creases show where two
    // lattice cells meet. A tx of 0.75 becomes about 0.84.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double top = v(x0, y0) + (v(x1, y0) - v(x0, y0)) * sx;
    const double bottom = v(x0, y1) + (v(x1, y1) - v(x0, y1)) * sx;
    return top + (bottom - top) * sy;
}

// Calls draw nine times, for the cell itself and its eight neighbours, so whatever sticks out on
// one side comes in on the other. Draw random numbers before the call and not inside the callback,
// or the copies would differ and the seam would show. The callback has to use clipping primitives,
// as most of the copies fall outside the bitmap.
void wrapped(const std::function<void(int, int)>& draw) {
    for (int dy = -TILE; dy <= TILE; dy += TILE)
        for (int dx = -TILE; dx <= TILE; dx += TILE) draw(dx, dy);
}

// The single-pixel counterpart of wrapped, for lines that wander out of the cell: on a 32-pixel
// bitmap x = 33 lands in column 1 and y = -1 in row 31.
void wrap_pixel(BITMAP* b, int x, int y, int colour) {
    set(b, ((x % b->w) + b->w) % b->w, ((y % b->h) + b->h) % b->h, colour);
}

// Shows a fractional level as a pattern of two neighbouring shades: 2.25 gives shade 2, and shade
// 3 where dither_on picks the pixel for a share of 0.25. Using floor keeps the share between 0 and
// 1 for negative levels as well.
int dithered(Ramp r, double level, int x, int y) {
    const double base = std::floor(level);
    return shade(r, static_cast<int>(base) + (dither_on(x, y, level - base) ? 1 : 0));
}

// ---- Bodies -----------------------------------------------------------------

Bitmap rock_body(Ramp r, double lo, double hi, std::uint32_t seed, bool strata, int cracks) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    // Both noises have the cell as their period, so the rock tiles without a seam. The coarse one
    // has a lattice point every 8 pixels, the fine one every 4.
    const WrapNoise coarse(seed, 4, 4, TILE, TILE), fine(seed + 1, 8, 8, TILE, TILE);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            double n = 0.65 * coarse.at(x, y) + 0.35 * fine.at(x, y);
            // The beds are a sine of 16 rows, two to a cell, so top and bottom meet. Their bend is
            // read from row 0 of the noise and depends on the column alone, which keeps a bed
            // equally thick while it winds across.
            if (strata) n = 0.55 * n + 0.45 * (0.5 + 0.5 * std::sin((y + 3.0 * coarse.at(x, 0)) * TAU / 16.0));
            set(b, x, y, dithered(r, lo + (hi - lo) * n, x, y));
        }
    // A stream apart from the two noises, so the number of cracks changes the cracks and the grit
    // but leaves the underlying rock as it was.
    Rng rng(seed + 2);
    // Cracks: short wandering dark lines with a lit lip above them.
    for (int k = 0; k < cracks; ++k) {
        int x = rng.range(0, LAST), y = rng.range(0, LAST);
        const int len = rng.range(5, 11);
        for (int i = 0; i < len; ++i) {
            // The crack is one level below the rock's darkest tone and its lip is at the
            // brightest. Both go through wrap_pixel, because a crack may start at the last column
            // and run on for up to 11 pixels.
            wrap_pixel(b, x, y, shade(r, static_cast<int>(lo) - 1));
            wrap_pixel(b, x, y - 1, shade(r, static_cast<int>(hi)));
            x += 1;
            y += rng.range(-1, 1);
        }
    }
    // Grit.
    for (int k = 0; k < 14; ++k) {
        // Fourteen specks, each with an even chance of being a level above the brightest tone or
        // at the darkest one.
        const int x = rng.range(0, LAST), y = rng.range(0, LAST);
        wrap_pixel(b, x, y, shade(r, static_cast<int>(rng.range(0, 1) ? hi + 1 : lo)));
    }
    return t;
}

// Gives each pixel to the nearest of a set of scattered centres, and paints a gap where two
// centres are almost equally near. The count of stones is approximate, since the centres stand on
// a square grid: 9 gives 3 by 3, but 5 rounds to 2 by 2 and gives four.
Bitmap stones_body(Ramp r, double lo, double hi, int gap_colour, int stones, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    struct Seed {
        double x, y, tone;
    };
    std::vector<Seed> seeds;
    // Jittered grid, so the stones come out even in size.
    const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(stones))));
    // A centre stays in the middle 60 % of its grid square, so two never come close enough to
    // leave a sliver of a stone. The braces also fix the order of the three draws: x, y, then
    // tone.
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            seeds.push_back({(i + 0.2 + 0.6 * rng.unit()) * TILE / side, (j + 0.2 + 0.6 * rng.unit()) * TILE / side,
                             rng.unit()});
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            double best = 1e9, second = 1e9, bdx = 0, bdy = 0;
            const Seed* owner = &seeds[0];
            for (const Seed& s : seeds) {
                double dx = x - s.x, dy = y - s.y;
                // Measures the shorter way round the cell, so that a stone cut by one edge goes on
                // at the opposite one: an offset of 30 becomes -2.
                dx -= TILE * std::round(dx / TILE);
                dy -= TILE * std::round(dy / TILE);
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < best) {
                    // The old nearest has to move down to second place before it is replaced, or
                    // the gap test below would compare against the wrong stone. With a single
                    // centre second stays at 1e9, and the cell has no gaps at all.
                    second = best;
                    best = d;
                    owner = &s;
                    bdx = dx;
                    bdy = dy;
                } else if (d < second) {
                    second = d;
                }
            }
            const double edge = second - best;
            // The difference is zero half way between two centres and grows by about two for each
            // pixel walked straight away from there, so 1.2 makes a gap roughly one pixel wide.
            if (edge < 1.2) {
                set(b, x, y, gap_colour);
                continue;
            }
            // Lit from the upper left: brighter where the offset from the
            // stone's centre points that way, darker at the lower right rim.
            const double rim = std::min(1.0, edge / 5.0);
            const double lit = std::clamp(0.5 - 0.06 * (bdx + bdy), 0.0, 1.0);
            // The three shares add up to 1, so the level stays between lo and hi, less one in the
            // narrow band next to a gap. With lo 1, hi 5.5, a tone of 0.5 and a pixel well inside
            // at the centre, it is 1 + 4.5 * 0.625, about 3.8.
            const double level = lo + (hi - lo) * (0.25 + 0.45 * lit * rim + 0.3 * owner->tone) - (edge < 2.2 ? 1.0 : 0.0);
            set(b, x, y, dithered(r, level, x, y));
        }
    return t;
}

// Lays courses of bricks bh rows high, the last row of each being mortar. The brightness varies by
// course and not by brick, up to 0.4 either way.
Bitmap bricks_body(Ramp r, double level, int joint, int bw, int bh, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    // Courses alternate a joint on the cell edge with one half a brick in;
    // both layouts are symmetric about the cell's middle.
    const int courses = TILE / bh;
    for (int c = 0; c < courses; ++c) {
        const int y0 = c * bh;
        const int shift = (c % 2) ? bw / 2 : 0;
        const double tone = level + (rng.unit() - 0.5) * 0.8;
        for (int y = y0; y < y0 + bh; ++y)
            for (int x = 0; x < TILE; ++x) {
                const int u = ((x + shift) % bw + bw) % bw;
                // The same position counted from the right edge. Making a joint where either count
                // is 0 is what keeps a course symmetric: with 16-pixel bricks the joints come in
                // pairs, at columns 15 and 16 and, across the cell edge, at 31 and 0.
                const int u_m = ((LAST - x + shift) % bw + bw) % bw;
                const bool is_joint = y == y0 + bh - 1 || u == 0 || u_m == 0;
                if (is_joint) {
                    set(b, x, y, joint);
                } else {
                    double l = tone;
                    if (y == y0) l += 1.0;  // lit top of each brick
                    // The row just above the mortar is darker, the shaded foot of the brick.
                    if (y == y0 + bh - 2) l -= 0.7;
                    set(b, x, y, dithered(r, l + 0.4 * std::sin(x * 1.7 + c), x, y));
                }
            }
    }
    // Ten single-pixel flaws. Pixels in the joint colour are left alone, so the mortar lines stay
    // unbroken.
    for (int k = 0; k < 10; ++k) {
        const int x = rng.range(0, LAST), y = rng.range(0, LAST);
        if (px(b, x, y) != joint) set(b, x, y, shifted(px(b, x, y), rng.range(0, 1) ? 1 : -1));
    }
    return t;
}

Bitmap plate_body(Ramp r, double level, bool rivets, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) set(b, x, y, dithered(r, level + 0.35 * ((x * 7 + y * 3) % 5 == 0), x, y));
    // Bevel shades two levels either side of the plate, with the fraction dropped first: level 3.5
    // gives 5 and 1. The dark sides are drawn after the lit ones and so win the two corners they
    // share.
    const int hi = shade(r, static_cast<int>(level) + 2), lo = shade(r, static_cast<int>(level) - 2);
    hline(b, 0, 0, LAST, hi);
    vline(b, 0, 0, LAST, hi);
    hline(b, 0, LAST, LAST, lo);
    vline(b, LAST, 0, LAST, lo);
    // A rivet is a bright pixel with a dark one diagonally below it, lit from the upper left like
    // the bevel.
    if (rivets)
        for (auto [x, y] : {std::pair{3, 3}, {28, 3}, {3, 28}, {28, 28}}) {
            set(b, x, y, hi);
            set(b, x + 1, y + 1, lo);
        }
    (void)rng;
    return t;
}

// A chequer of two colours. The grout takes the last row and column of each small tile and the
// light the first, with grout winning where they cross. For the pattern to run on into the next
// cell an even number of tiles has to fit: size 8 gives four.
Bitmap ceramic_body(int face, int face_2, int grout, int size) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const int u = x % size, v = y % size;
            int c = ((x / size + y / size) % 2) ? face_2 : face;
            if (u == size - 1 || v == size - 1) c = grout;
            else if (u == 0 || v == 0) c = shifted(c, 1);
            set(b, x, y, c);
        }
    return t;
}

Bitmap soil_body(Ramp r, double lo, double hi, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    // Patches from the first noise, with a lattice point every 8 pixels, and grain from the
    // second, with one every 2.
    const WrapNoise n(seed, 4, 4, TILE, TILE), m(seed + 9, 16, 16, TILE, TILE);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x)
            set(b, x, y, dithered(r, lo + (hi - lo) * (0.6 * n.at(x, y) + 0.4 * m.at(x, y)), x, y));
    Rng rng(seed + 3);
    for (int k = 0; k < 5; ++k) {  // pebbles
        const int x = rng.range(0, LAST), y = rng.range(0, LAST);
        // The pebble's place and colour are drawn before the wrapped call, so the parts of one
        // that lies across an edge match.
        const int c = shade(ramp::CONCRETE, rng.range(2, 4));
        wrapped([&](int dx, int dy) {
            ellipsefill(b, x + dx, y + dy, 2, 1, c);
            putpixel(b, x + dx - 1, y + dy - 1, shifted(c, 2));
            putpixel(b, x + dx + 1, y + dy + 1, shifted(c, -2));
        });
    }
    for (int k = 0; k < 2; ++k) {  // roots
        int x = rng.range(0, LAST), y = rng.range(0, LAST);
        // A root goes down one row at a time and steps right about half the time; wrap_pixel
        // brings it back in at the top when it leaves the bottom.
        for (int i = 0; i < 9; ++i) {
            wrap_pixel(b, x, y, shade(r, static_cast<int>(lo) - 1));
            x += rng.range(0, 1) ? 1 : 0;
            y += 1;
        }
    }
    return t;
}

Bitmap foliage_body(Ramp r, double lo, double hi, std::uint32_t seed) {
    // Starts from a solid fill, so this foliage has no holes; leaves paints similar clumps on a
    // blank tile and does let the background through.
    Bitmap t = new_bitmap(TILE, TILE, shade(r, static_cast<int>(lo)));
    BITMAP* b = t.get();
    Rng rng(seed);
    for (int k = 0; k < 26; ++k) {
        const int x = rng.range(0, LAST), y = rng.range(0, LAST);
        const double l = lo + (hi - lo) * rng.unit();
        // One clump: its body, a highlight to the upper left, a bright speck and a dark underside.
        // The underside uses the set's darkest level whatever the clump's own, so overlapping
        // clumps stay apart.
        wrapped([&](int dx, int dy) {
            ellipsefill(b, x + dx, y + dy, 4, 3, shade(r, static_cast<int>(l)));
            ellipsefill(b, x + dx - 1, y + dy - 1, 2, 1, shade(r, static_cast<int>(l) + 1));
            putpixel(b, x + dx - 2, y + dy - 2, shade(r, static_cast<int>(l) + 2));
            hline(b, x + dx - 2, y + dy + 3, x + dx + 2, shade(r, static_cast<int>(lo) - 1));
        });
    }
    return t;
}

Bitmap planks_body(Ramp r, double level, bool vertical, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    constexpr int WIDTH = 8;
    double tones[TILE / WIDTH];
    for (double& tone : tones) tone = level + (rng.unit() - 0.5);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // Swapping the axes here lets the same code paint upright and lying planks; below this
            // line only the position across and along a plank matters.
            const int across = vertical ? x : y, along = vertical ? y : x;
            const int k = across / WIDTH, u = across % WIDTH;
            // The grain is a slow wave along the plank, with a different phase for each plank so
            // that the streaks do not line up. The first pixel across is then a lit edge and the
            // last a dark groove.
            double l = tones[k] + 0.5 * std::sin(along * 0.45 + k * 2.0 + u * 0.9);
            if (u == 0) l = level + 1.2;
            int c = dithered(r, l, x, y);
            if (u == WIDTH - 1) c = shade(r, static_cast<int>(level) - 3);
            set(b, x, y, c);
        }
    // Nails at the plank ends.
    for (int k = 0; k < TILE / WIDTH; ++k) {
        const int a = k * WIDTH + 3;
        const int nail = shade(ramp::STEEL, 5);
        if (vertical) {
            set(b, a, 3, nail);
            set(b, a, 28, nail);
        } else {
            set(b, 3, a, nail);
            set(b, 28, a, nail);
        }
    }
    return t;
}

Bitmap concrete_body(Ramp r, double level, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    const WrapNoise n(seed, 8, 8, TILE, TILE);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) set(b, x, y, dithered(r, level - 0.4 + 0.9 * n.at(x, y), x, y));
    hline(b, 0, 15, LAST, shade(r, static_cast<int>(level) - 1));  // form line
    hline(b, 0, 16, LAST, shade(r, static_cast<int>(level) + 1));
    Rng rng(seed + 5);
    // A hairline crack of ten rows. It starts no lower than row 10, so it ends by row 19, and the
    // clamp holds it between columns 1 and 30; both matter because set does not check its
    // coordinates.
    int x = rng.range(4, 27), y = rng.range(2, 10);
    for (int i = 0; i < 10; ++i) {
        set(b, x, y, shade(r, static_cast<int>(level) - 1));
        y += 1;
        x = std::clamp(x + rng.range(-1, 1), 1, 30);
    }
    for (int k = 0; k < 6; ++k) set(b, rng.range(0, LAST), rng.range(0, LAST), shade(r, static_cast<int>(level) - 1));
    return t;
}

// ---- Dressing ---------------------------------------------------------------

namespace {

// The top dressing of one column whose surface lies at `s`: pixels above it
// transparent, the dressing from s down.
void dress_column(BITMAP* b, int x, int s, const Dress& d, Rng& rng, int blade_cap = 3) {
    // Clears down to the surface first, so a slope's body is cut to shape before it is dressed.
    for (int y = 0; y < s && y < TILE; ++y) set(b, x, y, 0);
    const Ramp tr = d.top_ramp;
    // Drops rows outside the cell. On a flat top s is 0, so blades and the outline at s - 1 fall
    // away there; they show on slopes and on rounded corners.
    auto put = [&](int y, int c) {
        if (y >= 0 && y < TILE) set(b, x, y, c);
    };
    switch (d.top) {
        case Top::NONE:
            put(s, d.edge);
            break;
        case Top::GRASS: {
            // Blades stick up above the surface; a band of turf below it.
            const int blade = rng.range(0, 5) == 0 ? 0 : std::min(blade_cap, rng.range(0, 3));
            // Lighter than the turf below, with the tip one level brighter still. The caller's cap
            // is 3 on flat ground and 1 on slopes, where the columns already differ in height.
            for (int i = 1; i <= blade; ++i) put(s - i, shade(tr, tr.count - 3 + (i == blade ? 1 : 0)));
            if (blade > 0) put(s - blade - 1, d.edge);
            else put(s - 1, d.edge);
            const int band = 4 + (x * 5 % 3);
            // The turf darkens by 1.6 levels a row over 4 to 6 rows, then ends in one dark line
            // that parts it from the soil.
            for (int i = 0; i < band; ++i) put(s + i, dithered(tr, tr.count - 3.0 - 1.6 * i, x, s + i));
            put(s + band, shade(tr, 1));
            if (rng.range(0, 2) == 0) put(s + band + 1, shade(tr, 2));
            break;
        }
        case Top::MOSS: {
            put(s - 1, d.edge);
            const int band = 2 + rng.range(0, 2);
            for (int i = 0; i < band; ++i) put(s + i, shade(tr, tr.count - 2 - i));
            if (rng.range(0, 3) == 0) put(s + band, shade(tr, 2));  // moss creeping down
            break;
        }
        case Top::CRUST: {
            // About one column in five sits a pixel lower, which chips the edge.
            const int dip = rng.range(0, 4) == 0 ? 1 : 0;
            for (int i = 0; i < dip; ++i) put(s + i, 0);
            put(s + dip - 1, d.edge);
            // Takes its colour from the body three rows below the surface, so the crust suits
            // whatever material it lies on. The three writes stop short of that row, so they all
            // read the same untouched pixel, lightened by 3, 2 and 1 steps.
            put(s + dip, shifted(px(b, x, std::min(s + dip + 3, LAST)), 3));
            put(s + dip + 1, shifted(px(b, x, std::min(s + dip + 3, LAST)), 2));
            put(s + dip + 2, shifted(px(b, x, std::min(s + dip + 3, LAST)), 1));
            break;
        }
        case Top::SAND: {
            // Ripples 0 to 2 pixels deep. They lower the surface rather than raise it, because on
            // a flat top there is no room above row 0.
            const int bump = static_cast<int>(std::lround(1.2 + 1.2 * std::sin(x * 0.5)));
            for (int i = 0; i < bump; ++i) put(s + i, 0);
            put(s + bump - 1, d.edge);
            for (int i = 0; i < 5; ++i) put(s + bump + i, dithered(tr, tr.count - 1.5 - 0.8 * i, x, s + bump + i));
            break;
        }
        case Top::TRIM:
            put(s - 1, d.edge);
            put(s, shade(tr, tr.count - 1));
            put(s + 1, shade(tr, tr.count - 3));
            put(s + 2, shade(tr, tr.count - 4));
            put(s + 3, shade(tr, 1));
            break;
        case Top::TAR:
            put(s - 1, d.edge);
            put(s, shade(tr, 4));
            put(s + 1, shade(tr, 2));
            put(s + 2, shade(tr, 1));
            put(s + 3, shade(tr, 1));
            put(s + 4, d.edge);
            break;
        case Top::GRATE:
            put(s - 1, d.edge);
            // The top row is an unbroken bar, and below it each fourth column is an upright; the
            // rest is the dark of the openings.
            for (int i = 0; i < 5; ++i) put(s + i, (x % 4 == 0 || i == 0) ? shade(tr, tr.count - 2 - (i > 0)) : shade(tr, 1));
            put(s + 5, shade(tr, 2));
            break;
    }
}

void dress_under(BITMAP* b, const Dress& d, std::uint32_t seed) {
    Rng rng(seed);
    // Shades the lowest four rows, strongest at the bottom. Integer division gives steps of -3,
    // -2, -2 and -1 from the last row up.
    for (int i = 0; i < 4; ++i) shift_span(b, 0, LAST, LAST - i, -(4 - i) / 2 - 1);
    switch (d.under) {
        case Under::NONE:
        case Under::SHADOW:
            hline(b, 0, LAST, LAST, d.edge);
            break;
        case Under::TRIM:
            hline(b, 0, LAST, LAST - 2, shade(d.under_ramp, d.under_ramp.count - 2));
            hline(b, 0, LAST, LAST - 1, shade(d.under_ramp, 2));
            hline(b, 0, LAST, LAST, d.edge);
            break;
        case Under::SPIKES: {
            // Stalactites: the rock ends in a ragged underside two thirds of
            // the way down, and points hang from it into the open cell.
            constexpr int BASE = 20;
            for (int x = 0; x < TILE; ++x) {
                // The rock ends at row 18, 19 or 20 in this column. What lies below is made
                // transparent, and the three rows above the end are darkened so the underside
                // looks turned away from the light.
                const int edge = BASE - rng.range(0, 2);
                for (int y = edge + 1; y < TILE; ++y) set(b, x, y, 0);
                for (int i = 1; i <= 3; ++i) set(b, x, edge - i, shifted(px(b, x, edge - i), -(4 - i) / 2 - 1));
                set(b, x, edge, d.edge);
            }
            for (int k = 0; k < 3; ++k) {
                const int cx = 5 + k * 11 + rng.range(-2, 2), len = rng.range(6, 11), half = rng.range(2, 3);
                for (int y = 0; y <= len; ++y) {
                    // Tapers the point to a single pixel: with half 3 and len 9 it is 3 wide to
                    // either side at the root, 2 at y = 3 and 0 at the tip.
                    const int w = half - half * y / len;
                    // The bounds are needed at the right: the last point can be centred on column
                    // 29 with a half width of 3, which reaches column 32.
                    for (int x = cx - w; x <= cx + w; ++x)
                        if (x >= 0 && x <= LAST && BASE + y < TILE)
                            set(b, x, BASE + y, x == cx - w ? shade(d.under_ramp, d.under_ramp.count - 3) : shade(d.under_ramp, 2));
                }
                if (BASE + len + 1 < TILE) set(b, cx, BASE + len + 1, d.edge);
            }
            break;
        }
        case Under::DRIPS:
            hline(b, 0, LAST, LAST, d.edge);
            for (int k = 0; k < 3; ++k) {
                // Stays between columns 3 and 27, so the shaded pixel to its left is inside the
                // cell without a check.
                const int x = 5 + k * 10 + rng.range(-2, 2);
                const int len = rng.range(2, 6);
                for (int y = LAST - len; y <= LAST; ++y) set(b, x, y, shade(d.under_ramp, 3 + (y == LAST)));
                set(b, x - 1, LAST - 1, shade(d.under_ramp, 2));
            }
            break;
        case Under::ROOTS:
            hline(b, 0, LAST, LAST, d.edge);
            for (int k = 0; k < 4; ++k) {
                // Roots begin at row 22 and wander down over the outline just drawn, breaking it
                // where they leave the cell. The clamp keeps the unchecked set in range.
                int x = rng.range(0, LAST);
                for (int y = 22; y <= LAST; ++y) {
                    set(b, x, y, shade(d.under_ramp, 1 + (y & 1)));
                    if (rng.range(0, 3) == 0) x = std::clamp(x + rng.range(-1, 1), 0, LAST);
                }
            }
            break;
    }
}

// Draws the outline in the outermost column and lightens the two columns inside it by 2 and 1
// steps, which gives the side a bevel.
void dress_side(BITMAP* b, const Dress& d, bool left) {
    const int outer = left ? 0 : LAST, inner = left ? 1 : LAST - 1, inner_2 = left ? 2 : LAST - 2;
    for (int y = 0; y < TILE; ++y) {
        // A transparent rim pixel marks a hole in the body; outlining it would close the hole.
        if (!px(b, outer, y)) continue;
        set(b, inner, y, shifted(px(b, inner, y), 2));
        set(b, inner_2, y, shifted(px(b, inner_2, y), 1));
        set(b, outer, y, d.edge);
    }
}

}  // namespace

// Copies the body and dresses the sides named in edges; with no bits set it is a plain copy. The
// order matters: the sides shade the whole body first, and the top comes last so that its cut
// surface also clears their outline at the corners.
Bitmap block(const BITMAP* body, const Dress& d, unsigned edges, std::uint32_t seed) {
    Bitmap t = copy_bitmap(body);
    BITMAP* b = t.get();
    if (edges & EDGE_LEFT) dress_side(b, d, true);
    if (edges & EDGE_RIGHT) dress_side(b, d, false);
    if (edges & EDGE_BOTTOM) dress_under(b, d, seed);
    if (edges & EDGE_TOP) {
        // A fresh Rng from the same seed, so the grass or moss on top is the same whether or not
        // the bottom was dressed. One Rng serves the whole row, so the columns have to run in this
        // order.
        Rng rng(seed);
        for (int x = 0; x < TILE; ++x) {
            // Round the exposed corners by a pixel or two.
            int s = 0;
            // Lowers the surface to row 2 in column 0 and row 1 in column 1; the next line does
            // the same for columns 31 and 30.
            if ((edges & EDGE_LEFT) && x < 2) s = 2 - x;
            if ((edges & EDGE_RIGHT) && x > LAST - 2) s = x - (LAST - 2);
            dress_column(b, x, s, d, rng);
        }
    }
    if ((edges & EDGE_BOTTOM) && (edges & (EDGE_LEFT | EDGE_RIGHT))) {
        const int x = (edges & EDGE_LEFT) ? 0 : LAST;
        set(b, x, LAST, 0);
    }
    return t;
}

Bitmap slope(const BITMAP* body, const Dress& d, bool rising, std::uint32_t seed) {
    Bitmap t = copy_bitmap(body);
    BITMAP* b = t.get();
    Rng rng(seed);
    // Surfaces that only make sense flat stay flat-looking: grass and crust
    // follow the slope, trims and grates become a plain edge.
    Dress along = d;
    // The grate's uprights and the layers of tar are laid out for a level surface, so both take
    // the trim's plain bands on a slope.
    if (d.top == Top::GRATE || d.top == Top::TAR) along.top = Top::TRIM;
    for (int x = 0; x < TILE; ++x) dress_column(b, x, slope_surface(x, rising), along, rng, 1);
    return t;
}

// Makes a wall behind the action out of a foreground body: less contrast and darker, by steps more
// levels.
Bitmap recessed(const BITMAP* body, int steps) {
    Bitmap t = copy_bitmap(body);
    BITMAP* b = t.get();
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // Flatten: pull every pixel towards a middle level of its ramp.
            const int c = px(b, x, y);
            const Ramp r = ramp_of(c);
            const int l = level_of(r, c);
            const int mid = r.count / 2;
            // Halves the distance to the middle level and goes one darker. In a ramp of 8 shades,
            // levels 6 and 2 become 4 and 2 before steps is taken off. A result of 0 is replaced
            // by near black, so the wall comes out without transparent pixels.
            const int flat = (l + mid) / 2 - 1;
            set(b, x, y, shade(r, flat - steps) == 0 ? colour::NEAR_BLACK : shade(r, flat - steps));
        }
    return t;
}

// ---- Water ------------------------------------------------------------------

namespace {

// Water body: darker with depth, with light bands that wander across and
// wrap at the cell edges.
int water_pixel(const WaterLook& w, const WrapNoise& n, int x, int y) {
    // One wave spans the cell's width, so the bands meet at its sides, and the y term slants them.
    // Only the crest above 0.93 is lit, which keeps a band thin.
    const double wave = std::sin((x + 4.0 * n.at(x, y)) * TAU / TILE + y * 0.55);
    // With noise from 0 to 1 the level covers 45 to 80 % of the way from deep to light: for 1.0
    // and 3.5, from about 2.1 to 3.0. The bands at light + 1 therefore stand out clearly.
    double level = w.deep + (w.light - w.deep) * (0.45 + 0.35 * n.at(x, y));
    if (wave > 0.93) level = w.light + 1.0;
    return dithered(w.r, level, x, y);
}

}  // namespace

// The same look and seed give the same pixels, which lets wading_water use this as its lower part.
Bitmap deep_water(const WaterLook& w, std::uint32_t seed) {
    Bitmap t = blank_tile();
    const WrapNoise n(seed, 4, 4, TILE, TILE);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) set(t.get(), x, y, water_pixel(w, n, x, y));
    return t;
}

Bitmap wading_water(const WaterLook& w, std::uint32_t seed) {
    Bitmap t = deep_water(w, seed);
    BITMAP* b = t.get();
    for (int x = 0; x < TILE; ++x) {
        // The surface moves a pixel up and down round WATER_LINE, two waves to a cell, so it meets
        // the next cell at the same height. What lies above it is cleared to let the scene show.
        const int crest = WATER_LINE + static_cast<int>(std::lround(std::sin(x * TAU / 16.0)));
        for (int y = 0; y < crest; ++y) set(b, x, y, 0);
        set(b, x, crest, w.crest);
        set(b, x, crest + 1, shade(w.r, static_cast<int>(w.light) + 1));
        // Thickens the bright line in three of every eight columns, as glints.
        if (x % 8 < 3) set(b, x, crest + 2, shade(w.r, static_cast<int>(w.light) + 1));
    }
    return t;
}

Bitmap puddled(const BITMAP* floor, const WaterLook& w) {
    Bitmap t = copy_of(floor);
    BITMAP* b = t.get();
    // The puddle sits in a dip of the surface, whatever dresses its top.
    ellipsefill(b, 16, 5, 12, 3, shade(w.r, static_cast<int>(w.deep)));
    // Painted from the bottom layer up: dark pool, shallow light, crest, and the outline last so
    // that the water keeps a clean rim.
    ellipsefill(b, 15, 4, 9, 1, shade(w.r, static_cast<int>(w.light)));
    hline(b, 7, 3, 22, w.crest);
    ellipse(b, 16, 5, 12, 3, colour::NEAR_BLACK);
    return t;
}

Bitmap water_sheet(const WaterLook& w, bool surface, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    const WrapNoise n(seed, 4, 2, TILE, TILE);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            // Brighter than the deep water tile: over a dark wall the 50 %
            // blend must still read as water.
            const double ripple = std::sin((x + 6.0 * n.at(x, y)) * TAU / 16.0 + y * 0.8);
            // The base runs from half a level below light to 0.3 above it, and the ripples add 1.5
            // more.
            double level = w.light - 0.5 + 0.8 * n.at(x, y);
            if (ripple > 0.9) level += 1.5;
            set(b, x, y, dithered(w.r, level, x, y));
        }
    if (surface)
        for (int x = 0; x < TILE; ++x) {
            // The same curve as in wading_water, so a sheet laid over a wall keeps its surface
            // level with the water beside it. The rows above are transparent, leaving the wall
            // there dry.
            const int crest = WATER_LINE + static_cast<int>(std::lround(std::sin(x * TAU / 16.0)));
            for (int y = 0; y < crest; ++y) set(b, x, y, 0);
            set(b, x, crest, colour::WHITE);
            set(b, x, crest + 1, w.crest);
        }
    return t;
}

// ---- Doors, exits, breakables -------------------------------------------------

Bitmap door(DoorKind k, Ramp frame, Ramp leaf, int lamp, std::uint32_t seed) {
    // The frame is painted over the full cell first, and each kind of leaf then covers its middle.
    // The lamp is a finished palette colour, not a level, and so can tell apart two doors that are
    // otherwise alike.
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    // Frame round the opening, then the leaf.
    rectfill(b, 0, 0, LAST, LAST, shade(frame, 2));
    rect(b, 0, 0, LAST, LAST, colour::NEAR_BLACK);
    hline(b, 1, 1, LAST - 1, shade(frame, frame.count - 2));
    vline(b, 1, 1, LAST - 1, shade(frame, frame.count - 3));
    switch (k) {
        case DoorKind::SLIDING:
            rectfill(b, 4, 5, 27, LAST, shade(leaf, 3));
            // A dark line with a light one beside it: the seam where the two leaves meet.
            vline(b, 15, 5, LAST, colour::NEAR_BLACK);
            vline(b, 16, 5, LAST, shade(leaf, 5));
            for (int x : {4, 17}) {
                rectfill(b, x + 2, 9, x + 8, 15, shade(ramp::SKY, 6));  // windows
                hline(b, x + 2, 9, x + 8, shade(ramp::ICE, 4));
                rect(b, x + 1, 8, x + 9, 16, shade(leaf, 1));
            }
            hline(b, 4, 22, 27, shade(ramp::AMBER, 2));  // warning band
            hline(b, 4, 23, 27, shade(ramp::AMBER, 1));
            rectfill(b, 12, 1, 19, 3, lamp);
            break;
        case DoorKind::WOODEN:
            rectfill(b, 4, 3, 27, LAST, shade(leaf, 3));
            // Board joints at columns 4, 10, 16 and 22; the panels are drawn over them.
            for (int x = 4; x <= 27; x += 6) vline(b, x, 3, LAST, shade(leaf, 1));
            rect(b, 7, 6, 24, 14, shade(leaf, 5));
            rect(b, 7, 18, 24, 28, shade(leaf, 5));
            circlefill(b, 23, 17, 1, shade(ramp::AMBER, 3));
            putpixel(b, 16, 1, lamp);
            putpixel(b, 15, 1, lamp);
            break;
        case DoorKind::HATCH:
            circlefill(b, 15, 16, 13, shade(leaf, 2));
            circle(b, 15, 16, 13, colour::NEAR_BLACK);
            circle(b, 15, 16, 11, shade(leaf, 5));
            circlefill(b, 15, 16, 4, shade(leaf, 4));
            line(b, 9, 10, 21, 22, shade(leaf, 6));
            line(b, 21, 10, 9, 22, shade(leaf, 6));
            // The lamp comes last, since it sits on the hub where the wheel's spokes cross.
            circlefill(b, 15, 16, 2, lamp);
            break;
        case DoorKind::BULKHEAD:
            rectfill(b, 3, 3, 28, LAST, shade(leaf, 2));
            for (int y = 5; y < TILE; y += 4) hline(b, 3, y, 28, shade(leaf, 4));
            rect(b, 3, 3, 28, LAST, colour::NEAR_BLACK);
            // Painted after the ribs, so that none of them runs through the lamp.
            rectfill(b, 12, 7, 19, 10, lamp);
            rect(b, 11, 6, 20, 11, colour::NEAR_BLACK);
            break;
    }
    (void)rng;
    return t;
}

Bitmap exit_tile(ExitKind k, Ramp frame, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    const int glow = shade(ramp::GREEN, 12), glow_2 = shade(ramp::GREEN, 9);
    switch (k) {
        case ExitKind::SIGN_DOOR:
            rectfill(b, 0, 0, LAST, LAST, shade(frame, 2));
            rect(b, 0, 0, LAST, LAST, colour::NEAR_BLACK);
            rectfill(b, 4, 10, 27, LAST, colour::NEAR_BLACK);  // the open doorway
            // One pixel smaller than the black opening, which leaves a dark edge at its sides and
            // top.
            ramp_gradient(b, 5, 11, 26, LAST, ramp::GREEN, 3.0, 8.0);
            rectfill(b, 5, 1, 26, 8, shade(ramp::GREEN, 3));  // the lit sign
            // Half the text's width is taken off the middle column, so the sign stays centred
            // whatever the font measures.
            small_text(b, 16 - small_text_width("EXIT") / 2, 2, "EXIT", colour::WHITE);
            // Short bars at rows 14, 19, 24 and 29; the white arrow's shaft, rows 21 to 23, lies
            // between the middle two.
            for (int y = 14; y < 30; y += 5) {  // an arrow pointing in
                hline(b, 12, y, 19, glow);
            }
            triangle(b, 20, 18, 20, 26, 25, 22, colour::WHITE);
            rectfill(b, 10, 21, 20, 23, colour::WHITE);
            break;
        case ExitKind::DAYLIGHT: {
            // A low opening with daylight beyond: the way out of a cave.
            rectfill(b, 0, 8, LAST, LAST, colour::NEAR_BLACK);
            // The ellipses are centred on the bottom row or below the cell, so clipping leaves
            // nested arches that brighten inwards.
            ellipsefill(b, 16, 31, 15, 20, shade(ramp::SKY, 14));
            ellipsefill(b, 16, 33, 12, 16, shade(ramp::ICE, 4));
            ellipsefill(b, 16, 35, 8, 11, colour::WHITE);
            hline(b, 0, LAST, LAST, shade(ramp::SAND, 6));
            // Six rays fan out from the foot of the opening, ending by turns at rows 10 and 14.
            // The last aims at column 32 and is clipped at the edge.
            for (int i = 0; i < 6; ++i)  // light rays
                line(b, 16, 31, 2 + i * 6, 10 + (i % 2) * 4, shade(ramp::YELLOW, 12));
            ellipse(b, 16, 31, 15, 20, shade(frame, 1));
            break;
        }
        case ExitKind::HATCH:
            rectfill(b, 0, 0, LAST, LAST, shade(frame, 2));
            rect(b, 0, 0, LAST, LAST, colour::NEAR_BLACK);
            circlefill(b, 15, 17, 12, colour::NEAR_BLACK);
            circlefill(b, 15, 17, 10, glow_2);
            circlefill(b, 15, 17, 6, glow);
            circlefill(b, 15, 17, 3, colour::WHITE);
            circle(b, 15, 17, 12, shade(frame, 5));
            for (int i = 0; i < 8; ++i) {
                // TAU / 2 / 4 is an eighth of a turn, which spaces the eight bolts evenly. For i =
                // 1 the offset is 14 * 0.707, rounded to 10, so that bolt is at (25, 27).
                const double a = i * (TAU / 2) / 4;
                putpixel(b, 15 + static_cast<int>(std::lround(14 * std::cos(a))), 17 + static_cast<int>(std::lround(14 * std::sin(a))),
                         shade(ramp::AMBER, 3));
            }
            break;
        case ExitKind::PIPE:
            rectfill(b, 0, 0, LAST, LAST, shade(frame, 1));
            circlefill(b, 15, 18, 13, shade(frame, 4));
            circlefill(b, 15, 18, 10, colour::NEAR_BLACK);
            // The two lit circles are centred one and two rows lower than the pipe's mouth, so the
            // light seems to come from further along it.
            circlefill(b, 15, 19, 7, shade(ramp::GREEN, 4));
            circlefill(b, 15, 20, 4, glow);
            // Allegro counts 256 units to a full turn, anticlockwise from the right, so 40 to 120
            // runs over the top of the ring from the upper right to the left.
            arc(b, 15, 18, itofix(40), itofix(120), 12, shade(frame, 6));
            small_text(b, 16 - small_text_width("EXIT") / 2, 1, "EXIT", glow);
            break;
        case ExitKind::SUB: {
            // The G-SUB's hull with its open, lit hatch.
            ellipsefill(b, 16, 22, 15, 9, shade(ramp::OLIVE, 3));
            ellipsefill(b, 14, 19, 11, 4, shade(ramp::OLIVE, 5));
            // The hull is outlined before the sail is added, so the line does not cross the sail.
            // Pixels round the boat stay transparent, because the coast's set lays this tile over
            // its water as a sprite.
            ellipse(b, 16, 22, 15, 9, colour::NEAR_BLACK);
            rectfill(b, 11, 6, 20, 14, shade(ramp::OLIVE, 4));  // sail
            rect(b, 11, 6, 20, 14, colour::NEAR_BLACK);
            rectfill(b, 13, 8, 18, 12, glow);
            small_text(b, 16 - small_text_width("G") / 2, 24, "G", shade(ramp::AMBER, 3));
            for (int x = 4; x < 30; x += 5) putpixel(b, x, 27, shade(ramp::OLIVE, 1));
            break;
        }
        case ExitKind::SIGNPOST:
            // A post with an arrow board, standing in the open.
            rectfill(b, 14, 8, 17, LAST, shade(frame, 2));
            vline(b, 14, 8, LAST, shade(frame, 4));
            // The board is painted after the post and hides its upper part. The arrow's point is a
            // separate triangle, outlined below by two lines that leave its join to the board
            // open.
            rectfill(b, 2, 3, 24, 13, shade(frame, 4));
            triangle(b, 25, 2, 25, 14, 30, 8, shade(frame, 4));
            rect(b, 2, 3, 24, 13, colour::NEAR_BLACK);
            line(b, 25, 2, 30, 8, colour::NEAR_BLACK);
            line(b, 30, 8, 25, 14, colour::NEAR_BLACK);
            small_text(b, 4, 5, "EXIT", colour::WHITE);
            hline(b, 8, LAST, 23, shade(ramp::GREEN, 6));
            break;
        case ExitKind::POD:
            rectfill(b, 0, 0, LAST, LAST, shade(frame, 1));
            ellipsefill(b, 16, 18, 12, 13, shade(ramp::CHROME, 4));
            ellipsefill(b, 14, 14, 7, 6, shade(ramp::CHROME, 6));
            ellipsefill(b, 16, 17, 6, 7, shade(ramp::SKY, 4));
            ellipsefill(b, 15, 15, 3, 3, shade(ramp::ICE, 4));
            ellipse(b, 16, 18, 12, 13, colour::NEAR_BLACK);
            hline(b, 4, 29, 27, glow);
            hline(b, 4, 30, 27, glow_2);
            small_text(b, 16 - small_text_width("EXIT") / 2, 1, "EXIT", glow);
            break;
    }
    (void)rng;
    return t;
}

Bitmap breakable(BreakKind k, Ramp r, std::uint32_t seed) {
    Rng rng(seed);
    switch (k) {
        case BreakKind::RUBBLE: {
            // Asking for 5 stones gives a 2 by 2 grid, so four large boulders. The loop below then
            // recognises the gaps by their colour and clears about a third of those pixels.
            Bitmap t = stones_body(r, 1.5, r.count - 1.5, colour::NEAR_BLACK, 5, seed);
            // Loose: the gaps between the boulders open up.
            for (int y = 0; y < TILE; ++y)
                for (int x = 0; x < TILE; ++x)
                    if (px(t.get(), x, y) == colour::NEAR_BLACK && ((x + y) % 3 == 0)) set(t.get(), x, y, 0);
            return t;
        }
        case BreakKind::SHUTTER: {
            Bitmap t = blank_tile();
            BITMAP* b = t.get();
            // Diagonal warning stripes, 6 pixels wide along a row; the grooves and the frame are
            // drawn over them.
            for (int y = 0; y < TILE; ++y)
                for (int x = 0; x < TILE; ++x)
                    set(b, x, y, ((x + y) / 6) % 2 ? shade(ramp::AMBER, 2) : shade(ramp::GREY, 2));
            for (int y = 0; y < TILE; y += 8) {
                hline(b, 0, y, LAST, colour::NEAR_BLACK);
                hline(b, 0, y + 1, LAST, shade(ramp::GREY, 8));
            }
            rect(b, 0, 0, LAST, LAST, colour::NEAR_BLACK);
            return t;
        }
        case BreakKind::CRATE: {
            Bitmap t = planks_body(r, 4.0, false, seed);
            BITMAP* b = t.get();
            rect(b, 0, 0, LAST, LAST, shade(r, 1));
            rect(b, 1, 1, LAST - 1, LAST - 1, shade(r, 6));
            // A brace from corner to corner, with its shadow one pixel below.
            line(b, 2, 2, LAST - 2, LAST - 2, shade(r, 6));
            line(b, 2, 3, LAST - 3, LAST - 2, shade(r, 2));
            return t;
        }
        case BreakKind::CRACKED: {
            // Plain rock without beds or cracks of its own, so that the impact's cracks stand out.
            Bitmap t = rock_body(r, 2.0, r.count - 2.5, seed, false, 0);
            BITMAP* b = t.get();
            // Deep cracks that run from a point of impact to the edges.
            for (int k2 = 0; k2 < 5; ++k2) {
                double x = 16, y = 16;
                // A fifth of a turn is about 1.26 radians and the jitter stays below 1, so no two
                // cracks set off in the same direction.
                const double a = k2 * TAU / 5 + rng.unit();
                for (int i = 0; i < 16; ++i) {
                    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
                    // Ends a crack at the cell's edge instead of wrapping it, and protects the
                    // unchecked set.
                    if (ix < 0 || ix > LAST || iy < 0 || iy > LAST) break;
                    set(b, ix, iy, colour::NEAR_BLACK);
                    if (iy > 0) set(b, ix, iy - 1, shade(r, r.count - 1));
                    x += std::cos(a) + (rng.unit() - 0.5);
                    y += std::sin(a) + (rng.unit() - 0.5);
                }
            }
            rect(b, 0, 0, LAST, LAST, colour::NEAR_BLACK);
            return t;
        }
    }
    // Reached only by a value outside the four kinds, since each case returns its own tile.
    return blank_tile();
}

// Clears every other 2 by 2 block in a chequer, half the pixels: (0, 0) goes and (2, 0) stays. The
// pattern repeats after 4 pixels and so runs on between cells.
Bitmap screened(const BITMAP* b) {
    Bitmap t = copy_of(b);
    for (int y = 0; y < t->h; ++y)
        for (int x = 0; x < t->w; ++x)
            if ((x / 2 + y / 2) % 2 == 0) set(t.get(), x, y, 0);
    return t;
}

// ---- Plants -------------------------------------------------------------------

Bitmap bush(Ramp leaf, double level, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    // Clumps of leaves over a dark heart, rounder at the top.
    ellipsefill(b, 16, 24, 14, 9, shade(leaf, static_cast<int>(level) - 1));
    for (int k = 0; k < 22; ++k) {
        const int x = rng.range(4, 27), y = rng.range(10, 29);
        // Clumps lose brightness towards the ground, up to 0.95 of a level at row 29.
        const double l = level + 1.5 * rng.unit() - (y - 10) / 20.0;
        ellipsefill(b, x, y, 3, 2, shade(leaf, static_cast<int>(l)));
        putpixel(b, x - 1, y - 1, shade(leaf, static_cast<int>(l) + 1));
    }
    for (int x = 0; x < TILE; ++x) set(b, x, LAST, 0);  // it stands on the floor, not in it
    outline(b, shade(leaf, 0));
    // Cleared a second time so that the bottom row ends up transparent whatever outline drew
    // there.
    for (int x = 0; x < TILE; ++x) set(b, x, LAST, 0);
    return t;
}

Bitmap trunk(Ramp bark, double level, int width, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    // Centres the trunk: a width of 28 covers columns 2 to 29. The width must be at least 5, or
    // the knots below would have no columns to choose from.
    const int X0 = (TILE - width) / 2, X1 = X0 + width - 1;
    for (int y = 0; y < TILE; ++y)
        for (int x = X0; x <= X1; ++x) {
            // Round: lit on the left, with furrows of bark running up.
            const double across = (x - X0) / double(X1 - X0);
            // Falls from 1.2 above the level at the left to 1.2 below it at the right, slowly at
            // first because of the square. At level 3 that is 4.2 down to 1.8.
            double l = level + 1.2 - 2.4 * across * across;
            if ((x * 5 + y / 6) % 7 == 0) l -= 1.0;
            set(b, x, y, dithered(bark, l, x, y));
        }
    for (int k = 0; k < 4; ++k) set(b, rng.range(X0 + 2, X1 - 2), rng.range(0, LAST), shade(bark, 0));
    // The outline is drawn only where a column is left for it, so a trunk as wide as the cell
    // joins its neighbour without a line between them.
    if (X0 > 0) vline(b, X0 - 1, 0, LAST, shade(bark, 0));
    if (X1 < LAST) vline(b, X1 + 1, 0, LAST, shade(bark, 0));
    return t;
}

Bitmap leaves(Ramp leaf, double lo, double hi, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    for (int k = 0; k < 16; ++k) {
        const int x = rng.range(0, LAST), y = rng.range(0, LAST);
        const double l = lo + (hi - lo) * rng.unit();
        // Chosen outside the wrapped call, so the copies of a clump across the edges have the same
        // shade.
        const int c = shade(leaf, static_cast<int>(l)), lit = shade(leaf, static_cast<int>(l) + 1);
        wrapped([&](int dx, int dy) {
            ellipsefill(b, x + dx, y + dy, 4, 3, c);
            ellipsefill(b, x + dx - 1, y + dy - 1, 2, 1, lit);
            hline(b, x + dx - 2, y + dy + 3, x + dx + 2, shade(leaf, static_cast<int>(lo) - 1));
        });
    }
    return t;
}

Bitmap bough(Ramp bark, Ramp leaf, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    // The wood fills the cell's top two thirds; leaves hang below it.
    for (int y = 1; y < 22; ++y)
        for (int x = 0; x < TILE; ++x) {
            // Brightest at row 7, a quarter of a level darker for each row away from it, which
            // rounds the branch; a scattered pixel in nine is a level darker for the bark.
            const double l = 4.0 - std::abs(y - 7) / 4.0 + ((x * 3 + y) % 9 == 0 ? -1.0 : 0.0);
            set(b, x, y, dithered(bark, l, x, y));
        }
    hline(b, 0, 0, LAST, colour::NEAR_BLACK);
    hline(b, 0, 1, LAST, shade(bark, 6));
    hline(b, 0, 22, LAST, colour::NEAR_BLACK);
    for (int k = 0; k < 7; ++k) {
        const int x = rng.range(0, LAST), y = rng.range(22, 28), c = shade(leaf, rng.range(3, 5));
        // Uses only the sideways offset: the leaves carry on into the next cell of the branch, but
        // one cut off at the bottom must not reappear on top of the wood.
        wrapped([&](int dx, int) {
            ellipsefill(b, x + dx, y, 3, 2, c);
            putpixel(b, x + dx, y + 3, shade(leaf, 1));
        });
    }
    return t;
}

// The open duct: a square tube seen from the side, dark inside with ribs
// every 8 pixels and only thin lips of its casing at the top and bottom, so
// that it reads as a way through; drawn behind the crawling player.
Bitmap duct_interior(Ramp r) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    ramp_gradient(b, 0, 0, LAST, LAST, r, 0.2, 1.4);
    // Ribs at columns 3, 11, 19 and 27, a spacing that holds across the cell edge. They stop at
    // the lips, which are three rows deep at the top and bottom.
    for (int x = 3; x < TILE; x += 8) {
        vline(b, x, 3, LAST - 3, shade(r, 2));
        vline(b, x + 1, 3, LAST - 3, colour::NEAR_BLACK);
    }
    hline(b, 0, 0, LAST, shade(r, 3));
    hline(b, 0, 1, LAST, shade(r, 2));
    hline(b, 0, 2, LAST, colour::NEAR_BLACK);
    hline(b, 0, LAST - 2, LAST, colour::NEAR_BLACK);
    hline(b, 0, LAST - 1, LAST, shade(r, 4));
    hline(b, 0, LAST, LAST, shade(r, 3));
    return t;
}

// The closed duct casing, covering whoever crawls inside.
Bitmap duct_casing(Ramp r, int rows) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    // Paints only the first rows lines and leaves the remainder transparent, so a small value
    // gives a shallow casing. The brightness falls from 4.6 to about 2.9 at the foot of a full
    // cell.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < TILE; ++x) putpixel(b, x, y, dithered(r, 4.6 - 1.8 * y / TILE, x, y));
    for (int y = 7; y < rows; y += 8) {
        hline(b, 0, y, LAST, shade(r, 2));
        hline(b, 0, y + 1, LAST, shade(r, 6));
    }
    hline(b, 0, 0, LAST, shade(r, 7));
    for (int x = 4; x < TILE; x += 16) {
        putpixel(b, x, 3, shade(r, 7));
        putpixel(b, x + 1, 4, shade(r, 1));
    }
    // Closes the casing at its last painted row, over any seam that fell there. A casing that ends
    // inside the cell also gets a darker row above the line, as the turn of its lower edge.
    hline(b, 0, rows - 1, LAST, colour::NEAR_BLACK);
    if (rows < TILE) hline(b, 0, rows - 2, LAST, shade(r, 2));
    return t;
}

}  // namespace datagen
