#include "game/draw/view_copies.h"

#include "game/draw/copy_checks.h"

#include <allegro/internal/aintern.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace copy_checks;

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
