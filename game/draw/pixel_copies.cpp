#include "game/draw/pixel_copies.h"

#include <allegro/internal/aintern.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Sixteen pixels at a time, in plain byte loops over a block that the
// compilers turn into vector operations where the machine has them. Blocks
// move through memcpy, which reaches any address and any object's bytes and
// compiles to a single unaligned load or store.
constexpr int BLOCK = 16;
using Block = unsigned char[BLOCK];

constexpr int MAX_ROW = 1024;  // the widest row the row buffers take

// A word's bytes in the other order, in the form compilers make one
// instruction of.
inline uint64_t reverse_bytes(uint64_t v) {
    v = ((v & 0x00FF00FF00FF00FFull) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFull);
    v = ((v & 0x0000FFFF0000FFFFull) << 16) | ((v >> 16) & 0x0000FFFF0000FFFFull);
    return (v << 32) | (v >> 32);
}

// The sixteen pixels from p on, last first.
inline void load_reversed(Block b, const unsigned char* p) {
    uint64_t halves[2];
    std::memcpy(halves, p, BLOCK);
    const uint64_t reversed[2] = {reverse_bytes(halves[1]), reverse_bytes(halves[0])};
    std::memcpy(b, reversed, BLOCK);
}

// Sprite pixels over the block at d; colour 0 lets what is under show
// through.
inline void draw_block(unsigned char* d, const Block sprite) {
    Block under;
    std::memcpy(under, d, BLOCK);
    for (int k = 0; k < BLOCK; ++k)
        under[k] = static_cast<unsigned char>(sprite[k] | (under[k] & (sprite[k] == 0 ? 0xFF : 0)));
    std::memcpy(d, under, BLOCK);
}

inline void draw_block_from(unsigned char* d, const unsigned char* s) {
    Block sprite;
    std::memcpy(sprite, s, BLOCK);
    draw_block(d, sprite);
}

// A row at least a block long ends with one more block that overlaps the
// last: drawing a sprite pixel over itself changes nothing.
void draw_row(unsigned char* d, const unsigned char* s, int n) {
    if (n < BLOCK) {
        for (int i = 0; i < n; ++i)
            if (s[i] != 0) d[i] = s[i];
        return;
    }
    for (int i = 0; i + BLOCK <= n; i += BLOCK) draw_block_from(d + i, s + i);
    if (n % BLOCK) draw_block_from(d + n - BLOCK, s + n - BLOCK);
}

// d[i] from s_last[-i]: the row of a sprite drawn mirrored.
void draw_row_mirrored(unsigned char* d, const unsigned char* s_last, int n) {
    if (n < BLOCK) {
        for (int i = 0; i < n; ++i)
            if (s_last[-i] != 0) d[i] = s_last[-i];
        return;
    }
    const auto block = [&](int i) {
        Block sprite;
        load_reversed(sprite, s_last - i - (BLOCK - 1));
        draw_block(d + i, sprite);
    };
    for (int i = 0; i + BLOCK <= n; i += BLOCK) block(i);
    if (n % BLOCK) block(n - BLOCK);
}

// The block from s on with every pixel twice, into two rows at once (they
// may be one).
inline void store_doubled(unsigned char* d, unsigned char* d2, const unsigned char* s) {
    Block source;
    std::memcpy(source, s, BLOCK);
    for (int k = 0; k < BLOCK; ++k) d[2 * k] = d[2 * k + 1] = source[k];
    for (int k = 0; k < BLOCK; ++k) d2[2 * k] = d2[2 * k + 1] = source[k];
}

// Every source pixel twice, into two rows at once (they may be one).
void double_row(unsigned char* d, unsigned char* d2, const unsigned char* s, size_t source_n) {
    size_t i = 0;
    for (; i + 2 * BLOCK <= source_n; i += 2 * BLOCK) {
        store_doubled(d + 2 * i, d2 + 2 * i, s + i);
        store_doubled(d + 2 * i + 2 * BLOCK, d2 + 2 * i + 2 * BLOCK, s + i + BLOCK);
    }
    for (; i < source_n; ++i) d[2 * i] = d[2 * i + 1] = d2[2 * i] = d2[2 * i + 1] = s[i];
}

// The close view: the (w / 2) x (h / 2) block at (left, top) with every
// pixel doubled both ways. Row pair k shows source row top + k: the pairs
// below row pair `top` take a source row above them and go first, bottom up.
void double_in_place(BITMAP* frame, int left, int top) {
    const int half_w = frame->w / 2;
    const int pairs = frame->h / 2;
    unsigned char spare[MAX_ROW];
    const auto pair = [&](int k) {
        const unsigned char* s = frame->line[top + k] + left;
        if (top + k == 2 * k || top + k == 2 * k + 1) {  // the source is one of the pair
            std::memcpy(spare, s, static_cast<size_t>(half_w));
            s = spare;
        }
        double_row(frame->line[2 * k], frame->line[2 * k + 1], s, static_cast<size_t>(half_w));
    };
    for (int k = pairs - 1; k > top; --k) pair(k);
    for (int k = 0; k <= top && k < pairs; ++k) pair(k);
}

bool is_plain_8bit(BITMAP* b) { return b && is_memory_bitmap(b) && bitmap_color_depth(b) == 8; }

// The clip rectangle of `b` holds the whole bitmap, or clipping is off.
bool clips_nothing(const BITMAP* b) {
    return !b->clip || (b->cl <= 0 && b->ct <= 0 && b->cr >= b->w && b->cb >= b->h);
}

// The library's stretch takes, for target pixel i of n, source pixel
// i * source_n / n (rounded down) from the target's own origin.
int stretched_from(int i, int source_n, int n) {
    return static_cast<int>(int64_t{i} * source_n / n);
}

// How a row of the frame becomes a row of the zoomed frame: pixels
// window_x .. window_x + w - 1 of the row stretched to `stretched_w`.
struct RowStretch {
    enum class Kind { Same, Doubled, Mapped } kind;
    int window_x;
    int map[MAX_ROW];  // Mapped: the source pixel of each target pixel

    RowStretch(int w, int stretched_w, int x) : window_x(x) {
        if (stretched_w == w) {
            kind = Kind::Same;
        } else if (stretched_w == 2 * w && window_x % 2 == 0 && w % 2 == 0) {
            kind = Kind::Doubled;
        } else {
            kind = Kind::Mapped;
            for (int i = 0; i < w; ++i) map[i] = stretched_from(window_x + i, w, stretched_w);
        }
    }

    // Into d and d2 (which may be d); s is not one of them.
    void apply(unsigned char* d, unsigned char* d2, const unsigned char* s, int w) const {
        switch (kind) {
            case Kind::Same: std::memcpy(d, s + window_x, static_cast<size_t>(w)); break;
            case Kind::Doubled: double_row(d, d2, s + window_x / 2, static_cast<size_t>(w / 2)); return;
            case Kind::Mapped:
                for (int i = 0; i < w; ++i) d[i] = s[map[i]];
                break;
        }
        if (d2 != d) std::memcpy(d2, d, static_cast<size_t>(w));
    }
};

// Target rows [first, last] all show source row `from`: stretched into the
// first two, through `spare` when the source is one of the targets, and
// copied on into the others.
void fill_rows(BITMAP* frame, int first, int last, int from, const RowStretch& stretch, unsigned char* spare) {
    const size_t w = static_cast<size_t>(frame->w);
    const unsigned char* s = frame->line[from];
    if (from >= first && from <= last) {
        std::memcpy(spare, s, w);
        s = spare;
    }
    stretch.apply(frame->line[first], frame->line[first < last ? first + 1 : first], s, frame->w);
    for (int y = first + 2; y <= last; ++y) std::memcpy(frame->line[y], frame->line[first], w);
}

}  // namespace

bool draw_sprite_fast(BITMAP* dest, BITMAP* sprite, int x, int y, bool h_flip) {
    if (!is_plain_8bit(dest) || !is_plain_8bit(sprite) || is_same_bitmap(dest, sprite) || !dest->clip) return false;
    const int64_t x0 = std::max<int64_t>(x, dest->cl);
    const int64_t x1 = std::min<int64_t>(int64_t{x} + sprite->w, dest->cr);
    const int64_t y0 = std::max<int64_t>(y, dest->ct);
    const int64_t y1 = std::min<int64_t>(int64_t{y} + sprite->h, dest->cb);
    if (x0 >= x1 || y0 >= y1) return true;
    const int n = static_cast<int>(x1 - x0);
    const int skip = static_cast<int>(x0 - x);  // sprite pixels left of the clip
    for (int64_t row = y0; row < y1; ++row) {
        unsigned char* d = dest->line[row] + x0;
        const unsigned char* s = sprite->line[row - y];
        if (h_flip)
            draw_row_mirrored(d, s + (sprite->w - 1 - skip), n);
        else
            draw_row(d, s + skip, n);
    }
    return true;
}

bool zoom_window_in_place(BITMAP* frame, int stretched_w, int stretched_h, int window_x, int window_y) {
    if (!is_plain_8bit(frame) || !clips_nothing(frame) || frame->w > MAX_ROW || frame->h > MAX_ROW) return false;
    const int w = frame->w;
    const int h = frame->h;
    if (stretched_w < w || stretched_h < h || window_x < 0 || window_y < 0 || window_x > stretched_w - w ||
        window_y > stretched_h - h)
        return false;
    if (stretched_w == w && stretched_h == h) return true;  // the window is the frame itself

    if (stretched_w == 2 * w && stretched_h == 2 * h && window_x % 2 == 0 && window_y % 2 == 0 && w % 2 == 0 &&
        h % 2 == 0) {
        double_in_place(frame, window_x / 2, window_y / 2);
        return true;
    }

    // Target row y shows source row from(y), one row or none further down
    // than the row before: once a source row lies above its target it does
    // so for every row below. Those rows are filled first, bottom up, then
    // the others top down, a run of rows from one source row at a time, so
    // that no source row is covered before it has been read.
    struct Run {
        int first, last, from;
    };
    Run runs[MAX_ROW];
    int run_count = 0;
    int split = h;  // the first row whose source row lies above it
    // from(y) = (window_y + y) * h / stretched_h, as a quotient and remainder
    // that grow by h a row.
    int from = stretched_from(window_y, h, stretched_h);
    int rest = static_cast<int>(int64_t{window_y} * h % stretched_h);
    for (int y = 0; y < h; ++y) {
        if (from < y && split == h) split = y;
        if (run_count > 0 && runs[run_count - 1].from == from && y != split)
            runs[run_count - 1].last = y;
        else
            runs[run_count++] = {y, y, from};
        rest += h;
        if (rest >= stretched_h) {
            rest -= stretched_h;
            ++from;
        }
    }
    const RowStretch stretch(w, stretched_w, window_x);
    unsigned char spare[MAX_ROW];
    int below = run_count;  // runs from `below` on lie at or after the split
    while (below > 0 && runs[below - 1].first >= split) --below;
    for (int k = run_count - 1; k >= below; --k) fill_rows(frame, runs[k].first, runs[k].last, runs[k].from, stretch, spare);
    for (int k = 0; k < below; ++k) fill_rows(frame, runs[k].first, runs[k].last, runs[k].from, stretch, spare);
    return true;
}

bool stretch_rows_fast(BITMAP* src, int src_w, int src_h, BITMAP* dest, int dest_w, int dest_h) {
    if (!is_plain_8bit(src) || !dest || bitmap_color_depth(dest) != 8 || !is_linear_bitmap(dest) ||
        is_same_bitmap(src, dest))
        return false;
    if (src_w < 1 || src_h < 1 || src_w > src->w || src_h > src->h) return false;
    if (dest_w != src_w || dest_h < 1 || dest_w > dest->w || dest_h > dest->h) return false;
    if (dest->clip && (dest->cl > 0 || dest->ct > 0 || dest->cr < dest_w || dest->cb < dest_h)) return false;
    // Lines are written as the library writes them, through the bitmap's
    // own line access, unless that is the library's plain one, which
    // answers the line pointers themselves.
    const bool plain_lines = dest->write_bank == reinterpret_cast<void*>(&_stub_bank_switch);
    acquire_bitmap(dest);
    const size_t w = static_cast<size_t>(dest_w);
    if (plain_lines) {
        for (int y = 0; y < dest_h; ++y) std::memcpy(dest->line[y], src->line[stretched_from(y, src_h, dest_h)], w);
    } else {
        for (int y = 0; y < dest_h; ++y) {
            auto* d = reinterpret_cast<unsigned char*>(bmp_write_line(dest, y));
            std::memcpy(d, src->line[stretched_from(y, src_h, dest_h)], w);
        }
    }
    bmp_unwrite_line(dest);
    release_bitmap(dest);
    return true;
}
