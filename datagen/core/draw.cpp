/*
 * Drawing helpers for 8-bit palette bitmaps: dithered gradients, outlines, lighting, shadows, text
 * and small sprites. Index 0 counts as empty. Gradients compute a fractional ramp level and let an
 * ordered 4 x 4 pattern choose between the two nearest shades. Effects that look at neighbouring
 * pixels read from a copy taken beforehand, so pixels they have just written do not influence
 * later ones. Noise comes from a seeded generator, so the same seed and calls give the same
 * picture.
 */
#include "datagen/core/draw.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace datagen {

// The state must not be 0, because shifting and xoring 0 gives 0 for good.
std::uint32_t Rng::next() {
    // xorshift32: plenty for art noise, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Both ends can come up: range(4, 7) has a span of 4 and gives 4 to 7. hi must not be below lo, as
// a span of 0 would divide by zero.
int Rng::range(int lo, int hi) {
    const auto span = static_cast<std::uint32_t>(hi - lo + 1);
    return lo + static_cast<int>(next() % span);
}

// Dropping the low 8 bits leaves 24, and dividing by 2 to the power 24 gives a value from 0 up to
// but not including 1.
double Rng::unit() { return (next() >> 8) / 16777216.0; }

int bayer4(int x, int y) {
    static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The masks repeat the 4 x 4 table over the plane, for negative coordinates too. Each value 0
    // to 15 occurs once per tile.
    return m[y & 3][x & 3];
}

// The added half puts the thresholds between 1/32 and 31/32, so a fraction of 0 sets no pixel and
// 1 sets them all. A fraction of 0.25 sets the cells 0 to 3, 4 pixels in 16.
bool dither_on(int x, int y, double fraction) { return (bayer4(x, y) + 0.5) / 16.0 < fraction; }

void dither_rect(BITMAP* bmp, int x0, int y0, int x1, int y1, int a, int b, double fraction_b) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) putpixel(bmp, x, y, dither_on(x, y, fraction_b) ? b : a);
}

namespace {

// A level of 3.25 gives shade 3 with a quarter of the pixels at shade 4; a whole level comes out
// flat.
int ramp_pixel(Ramp r, double level, int x, int y) {
    const double base = std::floor(level);
    const int l = static_cast<int>(base);
    return shade(r, dither_on(x, y, level - base) ? l + 1 : l);
}

}  // namespace

void ramp_gradient(BITMAP* bmp, int x0, int y0, int x1, int y1, Ramp r, double top, double bottom) {
    for (int y = y0; y <= y1; ++y) {
        // A gradient one row high uses the top level, which also avoids dividing by zero.
        const double t = y1 == y0 ? 0.0 : double(y - y0) / (y1 - y0);
        const double level = top + (bottom - top) * t;
        for (int x = x0; x <= x1; ++x) putpixel(bmp, x, y, ramp_pixel(r, level, x, y));
    }
}

void ramp_gradient_h(BITMAP* bmp, int x0, int y0, int x1, int y1, Ramp r, double left, double right) {
    for (int x = x0; x <= x1; ++x) {
        const double t = x1 == x0 ? 0.0 : double(x - x0) / (x1 - x0);
        const double level = left + (right - left) * t;
        for (int y = y0; y <= y1; ++y) putpixel(bmp, x, y, ramp_pixel(r, level, x, y));
    }
}

// Grows outwards into empty pixels next to the shape and leaves the shape as it is. The bitmap
// does not grow, so the shape needs a free margin of one pixel to get a full outline. Without
// diagonals only the four direct neighbours count.
void outline(BITMAP* bmp, int colour, bool diagonals) {
    // Reading from the copy keeps the outline one pixel thick; otherwise each new pixel would
    // count as shape for the next.
    const Bitmap src = copy_bitmap(bmp);
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x) {
            if (getpixel(src.get(), x, y) != 0) continue;
            bool touch = false;
            for (int dy = -1; dy <= 1 && !touch; ++dy)
                for (int dx = -1; dx <= 1 && !touch; ++dx) {
                    if ((dx == 0 && dy == 0) || (!diagonals && dx != 0 && dy != 0)) continue;
                    const int v = getpixel(src.get(), x + dx, y + dy);
                    touch = v > 0;  // getpixel answers -1 outside the bitmap
                }
            if (touch) putpixel(bmp, x, y, colour);
        }
}

// Changes the level of pixels that are open above, to the left or to the right, but not those open
// only below, as if light fell from above. Outline pixels and the area outside the bitmap count as
// open, so it works on a shape that already has its outline.
void rim_light(BITMAP* bmp, int outline, int steps) {
    const Bitmap before = copy_bitmap(bmp);
    const BITMAP* b = before.get();
    auto edge = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= b->w || y >= b->h) return true;
        const int c = b->line[y][x];
        return c == 0 || c == outline;
    };
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const int c = b->line[y][x];
            if (c == 0 || c == outline || !(edge(x, y - 1) || edge(x - 1, y) || edge(x + 1, y))) continue;
            // The level is moved within the pixel's own ramp, so a picture of several colours can
            // be lit in one pass.
            const Ramp r = ramp_of(c);
            bmp->line[y][x] = static_cast<unsigned char>(shade(r, level_of(r, c) + steps));
        }
}

// Where a shape reaches the top, left or right border there is no room for an outline around it,
// so its own outermost pixels take the outline colour. The bottom row is left alone apart from its
// corners.
void outline_at_border(BITMAP* bmp, int outline) {
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x)
            if ((y == 0 || x == 0 || x == bmp->w - 1) && bmp->line[y][x] != 0)
                bmp->line[y][x] = static_cast<unsigned char>(outline);
}

void drop_shadow(BITMAP* bmp, int dx, int dy, int colour) {
    const Bitmap src = copy_bitmap(bmp);
    // Each empty pixel looks back by the offset: with dx 2 and dy 1, a shape pixel at (5, 5)
    // shades (7, 6). The shadow never covers the shape.
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x)
            if (getpixel(src.get(), x, y) == 0 && getpixel(src.get(), x - dx, y - dy) > 0) putpixel(bmp, x, y, colour);
}

void replace_colour(BITMAP* bmp, int from, int to) {
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x)
            if (bmp->line[y][x] == from) bmp->line[y][x] = static_cast<unsigned char>(to);
}

void shade_mask(BITMAP* mask, Ramp r, double top, double bottom) {
    // Finds the first and last inked rows, so that the gradient spans the shape and not the empty
    // rows around it. An empty mask leaves y1 at -1 and the loop below does not run.
    int y0 = mask->h, y1 = -1;
    for (int y = 0; y < mask->h; ++y)
        for (int x = 0; x < mask->w; ++x)
            if (mask->line[y][x]) {
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    for (int y = y0; y <= y1; ++y) {
        const double level = top + (bottom - top) * (y1 == y0 ? 0.0 : double(y - y0) / (y1 - y0));
        for (int x = 0; x < mask->w; ++x)
            if (mask->line[y][x]) mask->line[y][x] = static_cast<unsigned char>(ramp_pixel(r, level, x, y));
    }
}

// The light edge is tested first, so a line one pixel thick turns light, not dark. Pixels on the
// border count as edges, since getpixel gives -1 outside.
void emboss(BITMAP* b, int light, int dark) {
    const Bitmap src = copy_bitmap(b);
    auto empty = [&](int x, int y) { return getpixel(src.get(), x, y) <= 0; };
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            if (empty(x, y)) continue;
            if (empty(x, y - 1) || empty(x - 1, y)) putpixel(b, x, y, light);
            else if (empty(x, y + 1) || empty(x + 1, y)) putpixel(b, x, y, dark);
        }
}

void silhouette(BITMAP* dst, const BITMAP* shape, int x, int y, int colour) {
    // Allegro draws the non-zero pixels in the one colour, and the background of -1 leaves the
    // others untouched.
    draw_character_ex(dst, const_cast<BITMAP*>(shape), x, y, colour, -1);
}

void extrude(BITMAP* dst, const BITMAP* shape, int x, int y, int depth, int dx, int dy, int colour) {
    // Stamps flat copies from the farthest to the nearest, at offsets 3, 2 and 1 for a depth of 3,
    // and the shape itself then goes on top. A depth of 0 only pastes the shape.
    for (int i = depth; i >= 1; --i) silhouette(dst, shape, x + dx * i, y + dy * i, colour);
    paste(dst, shape, x, y);
}

// Clears pixels in a checkerboard, judged by bitmap coordinates, so adjoining areas continue the
// same pattern. What lies behind shows through once the bitmap is drawn as a sprite.
void screen_door(BITMAP* b, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if ((x + y) & 1) putpixel(b, x, y, 0);
}

void star_field(BITMAP* b, int x0, int y0, int x1, int y1, int count, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const int x = rng.range(x0, x1), y = rng.range(y0, y1);
        // Of 16 kinds, 10 are dim, 4 are frosty and 2 are bright. The draws share one sequence, so
        // adding or moving an rng call changes the stars after it.
        const int kind = rng.range(0, 15);
        if (kind < 10) putpixel(b, x, y, shade(ramp::NIGHT, rng.range(4, 7)));
        else if (kind < 14) putpixel(b, x, y, shade(ramp::FROST, rng.range(0, 5)));
        else {
            // A bright star with a small cross of light.
            putpixel(b, x, y, colour::WHITE);
            // The arms may reach one pixel outside the given area; putpixel clips them at the
            // bitmap's edge.
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                putpixel(b, x + dx, y + dy, shade(ramp::SKY, 11));
        }
    }
}

// Uses levels from face_level - 2 to face_level + 2, so a face of 5 needs 3 to 7. Later lines win
// the corners: the right side takes both of its corners and the bottom line takes the lower left
// one.
void bevel_box(BITMAP* bmp, int x0, int y0, int x1, int y1, Ramp r, int face_level) {
    rectfill(bmp, x0, y0, x1, y1, shade(r, face_level));
    hline(bmp, x0, y0, x1, shade(r, face_level + 2));
    vline(bmp, x0, y0, y1, shade(r, face_level + 1));
    hline(bmp, x0, y1, x1, shade(r, face_level - 2));
    vline(bmp, x1, y0, y1, shade(r, face_level - 1));
}

// The longest row sets the width, and shorter rows stay transparent on the right. Dots and spaces
// are skipped before the legend is searched, so they cannot serve as keys. If a key is listed
// twice, the last entry counts.
Bitmap sprite_from_art(std::initializer_list<std::string_view> rows, std::initializer_list<ArtColour> legend) {
    std::size_t w = 0;
    for (std::string_view row : rows) w = std::max(w, row.size());
    Bitmap b = new_bitmap(static_cast<int>(w), static_cast<int>(rows.size()));
    int y = 0;
    for (std::string_view row : rows) {
        for (std::size_t x = 0; x < row.size(); ++x) {
            const char c = row[x];
            if (c == '.' || c == ' ') continue;
            int colour = -1;
            for (const ArtColour& a : legend)
                if (a.key == c) colour = a.colour;
            if (colour < 0) throw std::invalid_argument(std::string("art uses a colour key without a legend: ") + c);
            putpixel(b.get(), static_cast<int>(x), y, colour);
        }
        ++y;
    }
    return b;
}

void text(BITMAP* bmp, int x, int y, std::string_view s, int colour) {
    textout_ex(bmp, font, std::string(s).c_str(), x, y, colour, -1);
}

int text_width(std::string_view s) { return text_length(font, std::string(s).c_str()); }

void text_centre(BITMAP* bmp, int cx, int y, std::string_view s, int colour) {
    text(bmp, cx - text_width(s) / 2, y, s, colour);
}

std::pair<int, int> text_scaled_size(std::string_view s, int sx, int sy) {
    return {text_width(s) * sx, text_height(font) * sy};
}

void text_scaled(BITMAP* bmp, int x, int y, std::string_view s, int colour, int sx, int sy) {
    // Draws the text once at normal size and then blows up each inked pixel to an sx by sy block.
    // The minimum width of 1 lets an empty string through without a bitmap of no width.
    const Bitmap t = new_bitmap(std::max(1, text_width(s)), text_height(font));
    text(t.get(), 0, 0, s, 1);
    for (int ty = 0; ty < t->h; ++ty)
        for (int tx = 0; tx < t->w; ++tx)
            if (t->line[ty][tx]) rectfill(bmp, x + tx * sx, y + ty * sy, x + tx * sx + sx - 1, y + ty * sy + sy - 1, colour);
}

void text_shaded(BITMAP* bmp, int x, int y, std::string_view s, int sx, int sy, Ramp r, double top, double bottom,
                 int edge) {
    const auto [w, h] = text_scaled_size(s, sx, sy);
    // One spare pixel on each side gives the outline room. The paste at x - 1, y - 1 takes the
    // margin back, so the letters start at (x, y).
    const Bitmap t = new_bitmap(w + 2, h + 2);
    text_scaled(t.get(), 1, 1, s, 1, sx, sy);
    // Ink rows of the 8x8 capitals are 0..6, so shade over those only.
    const int ink_h = 7 * sy;
    for (int ty = 0; ty < t->h; ++ty) {
        // ty - 1 skips the margin, and fmin holds rows below the capitals at the bottom level.
        // With sy 2 the ink is 14 rows high, and row 14 of the mask reaches the bottom level
        // exactly.
        const double level = top + (bottom - top) * std::fmin(1.0, double(ty - 1) / std::max(1, ink_h - 1));
        for (int tx = 0; tx < t->w; ++tx)
            if (t->line[ty][tx]) t->line[ty][tx] = static_cast<unsigned char>(ramp_pixel(r, level, tx, ty));
    }
    // The outline follows the shading, so its pixels keep the edge colour; a negative edge means
    // none.
    if (edge >= 0) outline(t.get(), edge);
    paste(bmp, t.get(), x - 1, y - 1);
}

namespace {

// 3 x 5 digits, one row of three bits per line, top row first.
constexpr std::array<std::array<std::uint8_t, 5>, 10> TINY_DIGITS = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

}  // namespace

int tiny_number_width(int value) {
    const std::string s = std::to_string(value);
    // Each character takes three columns and a gap, less the gap after the last: 120 is 11 pixels
    // wide.
    return static_cast<int>(s.size()) * 4 - 1;
}

void tiny_number(BITMAP* bmp, int x, int y, int value, int colour) {
    const std::string s = std::to_string(value);
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            const auto& g = TINY_DIGITS[static_cast<std::size_t>(c - '0')];
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g[static_cast<std::size_t>(row)] & (4 >> col)) putpixel(bmp, x + col, y + row, colour);
        }
        x += 4;
    }
}

void paste(BITMAP* dst, const BITMAP* src, int x, int y) { draw_sprite(dst, const_cast<BITMAP*>(src), x, y); }

void paste_flipped(BITMAP* dst, const BITMAP* src, int x, int y) {
    draw_sprite_h_flip(dst, const_cast<BITMAP*>(src), x, y);
}

}  // namespace datagen
