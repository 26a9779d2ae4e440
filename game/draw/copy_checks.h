#pragma once
// What the fast copies of the draw module check of their bitmaps before
// they stand in for the library, and the part of a picture that a clip
// rectangle lets through.

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace copy_checks {

inline bool is_plain_8bit(BITMAP* b) { return b && is_memory_bitmap(b) && bitmap_color_depth(b) == 8; }

// The part of a w x h picture at (x, y) that the clip rectangle of `dest`
// lets through, in its coordinates; empty when none.
struct Visible {
    int x0, x1, y0, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

inline Visible clipped(const BITMAP* dest, int x, int y, int w, int h) {
    const auto x0 = std::max<int64_t>(x, dest->cl);
    const auto x1 = std::min<int64_t>(int64_t{x} + w, dest->cr);
    const auto y0 = std::max<int64_t>(y, dest->ct);
    const auto y1 = std::min<int64_t>(int64_t{y} + h, dest->cb);
    return {static_cast<int>(x0), static_cast<int>(std::max(x0, x1)), static_cast<int>(y0),
            static_cast<int>(std::max(y0, y1))};
}

using BlendTable = const unsigned char (*)[PAL_SIZE];

// Whether colour 0 over any colour leaves that colour in the table.
inline bool clear_row_keeps(const COLOR_MAP* table) {
    struct IdentityRow {
        unsigned char c[PAL_SIZE];
        IdentityRow() {
            for (int i = 0; i < PAL_SIZE; ++i) c[i] = static_cast<unsigned char>(i);
        }
    };
    static const IdentityRow identity;
    return std::memcmp(table->data[0], identity.c, PAL_SIZE) == 0;
}

}  // namespace copy_checks
