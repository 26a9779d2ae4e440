#include "game/draw/view_copies.h"

#include <allegro/internal/aintern.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Eight pixels as one word, read and written at any address.
constexpr int WORD = 8;
constexpr uint64_t LOW_7_BITS = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t HIGH_BITS = 0x8080808080808080ull;

uint64_t load(const unsigned char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store(unsigned char* p, uint64_t v) { std::memcpy(p, &v, sizeof v); }

// The top bit of each byte of v that is not 0.
uint64_t nonzero_marks(uint64_t v) { return (((v & LOW_7_BITS) + LOW_7_BITS) | v) & HIGH_BITS; }

// Sprite pixels over what lies under them; colour 0 lets it show through.
uint64_t over(uint64_t sprite, uint64_t under) {
    const uint64_t keep = (nonzero_marks(sprite) >> 7) * 0xFF;
    return (sprite & keep) | (under & ~keep);
}

// The eight bytes in the other order.
uint64_t reversed(uint64_t v) {
    v = ((v & 0x00FF00FF00FF00FFull) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFull);
    v = ((v & 0x0000FFFF0000FFFFull) << 16) | ((v >> 16) & 0x0000FFFF0000FFFFull);
    return (v << 32) | (v >> 32);
}

// Whether a word's lowest byte comes first in memory, as the shifts of
// `transpose` take it.
bool is_little_endian() {
    const uint16_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// Swaps the bytes of a and b that `mask` marks in b with those `shift` bits
// higher in a.
void swap_bytes(uint64_t& a, uint64_t& b, int shift, uint64_t mask) {
    const uint64_t t = ((a >> shift) ^ b) & mask;
    a ^= t << shift;
    b ^= t;
}

// Eight words of eight bytes as an 8 x 8 block, word k its row k, turned
// about its diagonal: byte j of word k becomes byte k of word j (lowest
// byte first). Blocks of four, two, then one swap places across it.
void transpose(uint64_t (&w)[WORD]) {
    constexpr uint64_t FOURS = 0x00000000FFFFFFFFull, TWOS = 0x0000FFFF0000FFFFull, ONES = 0x00FF00FF00FF00FFull;
    swap_bytes(w[0], w[4], 32, FOURS);
    swap_bytes(w[1], w[5], 32, FOURS);
    swap_bytes(w[2], w[6], 32, FOURS);
    swap_bytes(w[3], w[7], 32, FOURS);
    swap_bytes(w[0], w[2], 16, TWOS);
    swap_bytes(w[1], w[3], 16, TWOS);
    swap_bytes(w[4], w[6], 16, TWOS);
    swap_bytes(w[5], w[7], 16, TWOS);
    swap_bytes(w[0], w[1], 8, ONES);
    swap_bytes(w[2], w[3], 8, ONES);
    swap_bytes(w[4], w[5], 8, ONES);
    swap_bytes(w[6], w[7], 8, ONES);
}

// The byte of the lowest mark in a word of marks (lowest address first).
int lowest_marked_byte(uint64_t marks) { return __builtin_ctzll(marks) >> 3; }

bool is_plain_8bit(BITMAP* b) { return b && is_memory_bitmap(b) && bitmap_color_depth(b) == 8; }

// The part of a w x h picture at (x, y) that the clip rectangle of `dest`
// lets through, in its coordinates; empty when none.
struct Visible {
    int x0, x1, y0, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Visible clipped(const BITMAP* dest, int x, int y, int w, int h) {
    const auto x0 = std::max<int64_t>(x, dest->cl);
    const auto x1 = std::min<int64_t>(int64_t{x} + w, dest->cr);
    const auto y0 = std::max<int64_t>(y, dest->ct);
    const auto y1 = std::min<int64_t>(int64_t{y} + h, dest->cb);
    return {static_cast<int>(x0), static_cast<int>(std::max(x0, x1)), static_cast<int>(y0),
            static_cast<int>(std::max(y0, y1))};
}

// A sprite's row over a target row, or the sprite's row read backwards from
// s_last when `mirrored`. A row of at least a word ends with one more word
// that overlaps the last: a sprite pixel drawn over itself changes nothing.
void draw_row(unsigned char* d, const unsigned char* s, int n, bool mirrored) {
    if (n < WORD) {
        for (int i = 0; i < n; ++i) {
            const unsigned char c = mirrored ? s[-i] : s[i];
            if (c != 0) d[i] = c;
        }
        return;
    }
    const auto word = [&](int i) {
        const uint64_t sprite = mirrored ? reversed(load(s - i - (WORD - 1))) : load(s + i);
        store(d + i, over(sprite, load(d + i)));
    };
    for (int i = 0; i + WORD <= n; i += WORD) word(i);
    if (n % WORD) word(n - WORD);
}

using BlendTable = const unsigned char (*)[PAL_SIZE];

// Every sprite pixel blended over the pixel under it.
void blend_row(unsigned char* d, const unsigned char* s, int n, BlendTable map) {
    for (int i = 0; i < n; ++i) d[i] = map[s[i]][d[i]];
}

// The same where colour 0 leaves what lies under it: only the other pixels
// are blended, and words of colour 0 alone are passed over.
void blend_row_over_clear(unsigned char* d, const unsigned char* s, int n, BlendTable map) {
    int i = 0;
    for (; i + WORD <= n; i += WORD) {
        const uint64_t all = nonzero_marks(load(s + i));
        if (all == HIGH_BITS) {
            unsigned char* const p = d + i;
            const unsigned char* const q = s + i;
            p[0] = map[q[0]][p[0]];
            p[1] = map[q[1]][p[1]];
            p[2] = map[q[2]][p[2]];
            p[3] = map[q[3]][p[3]];
            p[4] = map[q[4]][p[4]];
            p[5] = map[q[5]][p[5]];
            p[6] = map[q[6]][p[6]];
            p[7] = map[q[7]][p[7]];
            continue;
        }
        for (uint64_t marks = all; marks != 0; marks &= marks - 1) {
            const int k = i + lowest_marked_byte(marks);
            d[k] = map[s[k]][d[k]];
        }
    }
    for (; i < n; ++i)
        if (s[i] != 0) d[i] = map[s[i]][d[i]];
}

// The library's stretch takes, for target pixel i of n, source pixel
// i * source_n / n (rounded down).
int stretched_from(int i, int source_n, int n) { return static_cast<int>(int64_t{i} * source_n / n); }

// The table's row of colour 0: each colour left as it is.
struct IdentityRow {
    unsigned char c[PAL_SIZE];
    IdentityRow() {
        for (int i = 0; i < PAL_SIZE; ++i) c[i] = static_cast<unsigned char>(i);
    }
};

// Whether colour 0 over any colour leaves that colour in the table.
bool clear_row_keeps(const COLOR_MAP* table) {
    static const IdentityRow identity;
    return std::memcmp(table->data[0], identity.c, PAL_SIZE) == 0;
}

bool clips_nothing(const BITMAP* b, int w, int h) {
    return !b->clip || (b->cl <= 0 && b->ct <= 0 && b->cr >= w && b->cb >= h);
}

}  // namespace

bool draw_trans_sprite_fast(BITMAP* dest, BITMAP* sprite, int x, int y) {
    if (!is_plain_8bit(dest) || !is_plain_8bit(sprite) || is_same_bitmap(dest, sprite) || !dest->clip || !color_map)
        return false;
    const Visible v = clipped(dest, x, y, sprite->w, sprite->h);
    if (v.empty()) return true;
    // The library blends colour 0 too: what that does depends on the table.
    const bool clear_keeps = clear_row_keeps(color_map);
    for (int row = v.y0; row < v.y1; ++row) {
        unsigned char* d = dest->line[row] + v.x0;
        const unsigned char* s = sprite->line[row - y] + (v.x0 - x);
        if (clear_keeps)
            blend_row_over_clear(d, s, v.x1 - v.x0, color_map->data);
        else
            blend_row(d, s, v.x1 - v.x0, color_map->data);
    }
    return true;
}

namespace {

// A colour's pixels in a row are kept as runs where their runs are this long
// on the average, or longer.
constexpr int RUN_LENGTH_KEPT = 4;

// A row, or the whole picture, is blended whole, pixel by pixel through
// each pixel's own row of the table, where at least three in four of its
// pixels are not colour 0 and its runs are short (a dense, busy picture).
bool blended_whole(int64_t pixels, int64_t runs, int64_t area) {
    return pixels > 0 && 4 * pixels >= 3 * area && pixels < RUN_LENGTH_KEPT * runs;
}

}  // namespace

void TranslucentPicture::follow(BITMAP* picture) {
    if (!is_plain_8bit(picture) || picture->w > UINT16_MAX) {
        source_ = nullptr;
        return;
    }
    const int w = picture->w;
    const int h = picture->h;
    const auto row_bytes = static_cast<size_t>(w);
    bool same = source_ == picture && w_ == w && h_ == h;
    for (int y = 0; same && y < h; ++y)
        same = std::memcmp(pixels_.data() + static_cast<size_t>(y) * row_bytes, picture->line[y], row_bytes) == 0;
    if (same) return;
    source_ = picture;
    w_ = w;
    h_ = h;
    pixels_.resize(row_bytes * static_cast<size_t>(h));
    columns_.clear();
    groups_.clear();
    row_first_.assign(1, 0);
    int64_t all_pixels = 0, all_runs = 0;
    // The runs of each colour of the row: first column and the one after
    // the last, run by run.
    std::vector<std::vector<uint16_t>> bounds(PAL_SIZE);
    std::vector<int> pixels(PAL_SIZE, 0);
    std::vector<unsigned char> colours;  // in the row, in order of first sight
    for (int y = 0; y < h; ++y) {
        const unsigned char* s = picture->line[y];
        std::memcpy(pixels_.data() + static_cast<size_t>(y) * row_bytes, s, row_bytes);
        for (const unsigned char c : colours) {
            bounds[c].clear();
            pixels[c] = 0;
        }
        colours.clear();
        int row_pixels = 0, row_runs = 0;
        for (int x = 0; x < w;) {
            const unsigned char c = s[x];
            int end = x + 1;
            while (end < w && s[end] == c) ++end;
            if (c != 0) {
                if (bounds[c].empty()) colours.push_back(c);
                bounds[c].insert(bounds[c].end(), {static_cast<uint16_t>(x), static_cast<uint16_t>(end)});
                pixels[c] += end - x;
                row_pixels += end - x;
                ++row_runs;
            }
            x = end;
        }
        all_pixels += row_pixels;
        all_runs += row_runs;
        if (blended_whole(row_pixels, row_runs, w)) {
            groups_.push_back({0, 0, 0, Kind::Whole});
        } else {
            std::sort(colours.begin(), colours.end());
            for (const unsigned char c : colours) {
                const std::vector<uint16_t>& b = bounds[c];
                const auto runs = static_cast<int>(b.size() / 2);
                Group g{static_cast<uint32_t>(columns_.size()), 0, c,
                        pixels[c] >= RUN_LENGTH_KEPT * runs ? Kind::Runs : Kind::Pixels};
                if (g.kind == Kind::Runs) {
                    columns_.insert(columns_.end(), b.begin(), b.end());
                } else {
                    for (size_t k = 0; k < b.size(); k += 2)
                        for (int x = b[k]; x < b[k + 1]; ++x) columns_.push_back(static_cast<uint16_t>(x));
                }
                g.end = static_cast<uint32_t>(columns_.size());
                groups_.push_back(g);
            }
        }
        row_first_.push_back(static_cast<uint32_t>(groups_.size()));
    }
    // A dense picture is blended whole, row after row, without looking at
    // its groups.
    all_whole_ = blended_whole(all_pixels, all_runs, int64_t{w} * h);
}

namespace {

// Pixels i .. e - 1 of a row through one colour's row of the table: four
// at a time along a long run, then one by one.
void blend_span(unsigned char* const row, ptrdiff_t i, const ptrdiff_t e, const unsigned char* const blend) {
    for (; i + 4 <= e; i += 4) {
        row[i] = blend[row[i]];
        row[i + 1] = blend[row[i + 1]];
        row[i + 2] = blend[row[i + 2]];
        row[i + 3] = blend[row[i + 3]];
    }
    for (; i < e; ++i) row[i] = blend[row[i]];
}

// The runs (pairs of columns from p to e) that show between columns `from`
// and `to`, clipped to them, of a row whose column c is row[shift + c].
void blend_runs(unsigned char* const row, ptrdiff_t shift, const uint16_t* p, const uint16_t* e, int from, int to,
                const unsigned char* const blend) {
    for (; p != e && p[1] <= from; p += 2) {
    }
    for (; p != e && p[0] < to; p += 2)
        blend_span(row, shift + std::max<int>(p[0], from), shift + std::min<int>(p[1], to), blend);
}

// The first of the sorted columns from p to e that is not below `column`.
const uint16_t* first_from(const uint16_t* p, const uint16_t* const e, int column) {
    for (ptrdiff_t n = e - p; n > 0;) {
        const ptrdiff_t half = n / 2;
        if (p[half] < column) {
            p += half + 1;
            n -= half + 1;
        } else {
            n = half;
        }
    }
    return p;
}

// The pixels at the columns from p to e that lie between `from` and `to`,
// two at a time.
void blend_pixels(unsigned char* const row, ptrdiff_t shift, const uint16_t* p, const uint16_t* e, int from, int to,
                  const unsigned char* const blend) {
    if (from > 0) p = first_from(p, e, from);
    if (e != p && e[-1] >= to) e = first_from(p, e, to);
    for (; e - p >= 2; p += 2) {
        const ptrdiff_t i = shift + p[0];
        const ptrdiff_t k = shift + p[1];
        row[i] = blend[row[i]];
        row[k] = blend[row[k]];
    }
    if (p != e) row[shift + *p] = blend[row[shift + *p]];
}

// Rows y0 .. y1 - 1 of `dest` from column x0 on, n pixels each, under the
// picture rows from `s` on (`stride` apart): every pixel through its own row
// of the table (colour 0 leaving what lies under it).
void blend_whole(BITMAP* dest, int y0, int y1, int x0, int n, const unsigned char* s, size_t stride,
                 const BlendTable table) {
    for (int row = y0; row < y1; ++row, s += stride) {
        unsigned char* const d = dest->line[row] + x0;
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            d[i] = table[s[i]][d[i]];
            d[i + 1] = table[s[i + 1]][d[i + 1]];
            d[i + 2] = table[s[i + 2]][d[i + 2]];
            d[i + 3] = table[s[i + 3]][d[i + 3]];
        }
        for (; i < n; ++i) d[i] = table[s[i]][d[i]];
    }
}

}  // namespace

bool TranslucentPicture::draw_trans(BITMAP* dest, BITMAP* picture, int x, int y) const {
    if (!source_ || picture != source_ || !is_plain_8bit(dest) || is_same_bitmap(dest, picture) || !dest->clip ||
        !color_map || !clear_row_keeps(color_map))
        return false;
    const Visible v = clipped(dest, x, y, w_, h_);
    if (v.empty()) return true;
    // The picture's columns that show; picture column c lies over target
    // column x + c.
    const int from = v.x0 - x;
    const int to = v.x1 - x;
    const ptrdiff_t shift = x;
    const BlendTable table = color_map->data;
    const auto stride = static_cast<size_t>(w_);
    const auto picture_row = [&](int row) { return pixels_.data() + static_cast<size_t>(row - y) * stride + from; };
    if (all_whole_) {
        blend_whole(dest, v.y0, v.y1, v.x0, to - from, picture_row(v.y0), stride, table);
        return true;
    }
    const uint16_t* const columns = columns_.data();
    for (int row = v.y0; row < v.y1; ++row) {
        const auto py = static_cast<size_t>(row - y);
        unsigned char* const d = dest->line[row];
        for (uint32_t k = row_first_[py]; k < row_first_[py + 1]; ++k) {
            const Group& g = groups_[k];
            switch (g.kind) {
                case Kind::Pixels:
                    blend_pixels(d, shift, columns + g.first, columns + g.end, from, to, table[g.colour]);
                    break;
                case Kind::Runs:
                    blend_runs(d, shift, columns + g.first, columns + g.end, from, to, table[g.colour]);
                    break;
                case Kind::Whole: blend_whole(dest, row, row + 1, v.x0, to - from, picture_row(row), stride, table); break;
            }
        }
    }
    return true;
}

bool draw_sprite_vh_flip_fast(BITMAP* dest, BITMAP* sprite, int x, int y) {
    if (!is_plain_8bit(dest) || !is_plain_8bit(sprite) || is_same_bitmap(dest, sprite) || !dest->clip) return false;
    const Visible v = clipped(dest, x, y, sprite->w, sprite->h);
    if (v.empty()) return true;
    // Target (X, Y) shows sprite pixel (w - 1 - (X - x), h - 1 - (Y - y)).
    for (int row = v.y0; row < v.y1; ++row) {
        const unsigned char* s = sprite->line[sprite->h - 1 - (row - y)] + (sprite->w - 1 - (v.x0 - x));
        draw_row(dest->line[row] + v.x0, s, v.x1 - v.x0, true);
    }
    return true;
}

bool stretch_sprite_rows_fast(BITMAP* dest, BITMAP* sprite, int dest_h) {
    if (!is_plain_8bit(dest) || !is_plain_8bit(sprite) || is_same_bitmap(dest, sprite)) return false;
    if (dest_h < 1 || dest_h > dest->h || sprite->w > dest->w || !clips_nothing(dest, sprite->w, dest_h)) return false;
    for (int row = 0; row < dest_h; ++row)
        draw_row(dest->line[row], sprite->line[stretched_from(row, sprite->h, dest_h)], sprite->w, false);
    return true;
}

bool stretch_rows_moved_fast(BITMAP* src, int src_w, int src_h, BITMAP* dest, int dest_w, int dest_h, int dx, int dy) {
    if (!is_plain_8bit(src) || !dest || bitmap_color_depth(dest) != 8 || !is_linear_bitmap(dest) ||
        is_same_bitmap(src, dest))
        return false;
    if (src_w < 1 || src_h < 1 || src_w > src->w || src_h > src->h || dest_w != src_w || dest_h < 1) return false;
    if (dx < 0 || dy < 0 || !clips_nothing(dest, dest->w, dest->h)) return false;
    const int cols = std::min(dest_w, dest->w - dx);
    const int last_row = std::min(dy + dest_h, dest->h);
    if (cols <= 0 || dy >= last_row) return true;
    // Lines are written as the library writes them, through the bitmap's
    // own line access, unless that is the library's plain one, which
    // answers the line pointers themselves.
    const bool plain_lines = dest->write_bank == reinterpret_cast<void*>(&_stub_bank_switch);
    acquire_bitmap(dest);
    for (int row = dy; row < last_row; ++row) {
        auto* d = plain_lines ? dest->line[row] : reinterpret_cast<unsigned char*>(bmp_write_line(dest, row));
        std::memcpy(d + dx, src->line[stretched_from(row - dy, src_h, dest_h)], static_cast<size_t>(cols));
    }
    bmp_unwrite_line(dest);
    release_bitmap(dest);
    return true;
}

bool turn_quarter_clockwise_fast(BITMAP* dest, BITMAP* view, int turned_x) {
    if (!is_plain_8bit(dest) || !is_plain_8bit(view) || is_same_bitmap(dest, view)) return false;
    const int cols = std::min(view->w, dest->h);
    // View rows y .. y + 7 land side by side in each target row, the last
    // row leftmost: eight at a time where all eight fall inside the target.
    int y = 0;
    for (; y < view->h; ++y) {
        const int x = turned_x - y;
        if (x >= 0 && x < dest->w) break;
        // Rows whose column lies outside the target are left out.
    }
    const auto one_row = [&](int row) {
        const int x = turned_x - row;
        if (x < 0 || x >= dest->w) return;
        const unsigned char* from = view->line[row];
        for (int vx = 0; vx < cols; ++vx)
            if (from[vx] != 0) dest->line[vx][x] = from[vx];
    };
    for (; y + WORD <= view->h && turned_x - (y + WORD - 1) >= 0 && turned_x - y < dest->w; y += WORD) {
        const unsigned char* rows[WORD];
        for (int k = 0; k < WORD; ++k) rows[k] = view->line[y + WORD - 1 - k];
        const int left = turned_x - (y + WORD - 1);
        int vx = 0;
        if (is_little_endian())
            for (; vx + WORD <= cols; vx += WORD) {
                // Eight columns of the eight rows at once: the block turned
                // in registers, then each of its rows over its target row.
                uint64_t block[WORD] = {load(rows[0] + vx), load(rows[1] + vx), load(rows[2] + vx), load(rows[3] + vx),
                                        load(rows[4] + vx), load(rows[5] + vx), load(rows[6] + vx), load(rows[7] + vx)};
                transpose(block);
                unsigned char* const* const target = dest->line + vx;
                for (int j = 0; j < WORD; ++j) {
                    unsigned char* d = target[j] + left;
                    store(d, over(block[j], load(d)));
                }
            }
        for (; vx < cols; ++vx) {
            unsigned char column[WORD];
            for (int k = 0; k < WORD; ++k) column[k] = rows[k][vx];
            unsigned char* d = dest->line[vx] + left;
            store(d, over(load(column), load(d)));
        }
    }
    for (; y < view->h; ++y) one_row(y);
    return true;
}
