#pragma once
// How well one colour stands out against another, as WCAG measures it: the
// relative luminance of a palette colour and the contrast ratio of two, from
// 1 (the same) to 21 (black against white). Large pixel fonts and the parts
// of a picture a player must tell apart need a ratio of 3 or more.
//
// For pictures of the screen: the contrast of a figure (a text's ink, a
// sprite) against the pixels around it, measured along its edge, where a
// player tells the figure from what lies behind it.

#include <allegro.h>

#include "datagen/core/contrast.h"

namespace contrast {

using wcag::contrast_ratio;
using wcag::READABLE_RATIO;

inline double relative_luminance(const RGB& c) { return wcag::relative_luminance(c.r, c.g, c.b); }

inline double contrast_ratio(const RGB& a, const RGB& b) {
    return contrast_ratio(relative_luminance(a), relative_luminance(b));
}

// Of two indices of a palette.
inline double contrast_ratio(const RGB* palette, int a, int b) {
    return contrast_ratio(palette[a & 255], palette[b & 255]);
}

// A figure against what surrounds it in a picture: every pixel of the figure
// paired with each of its four neighbours outside it. `intact` counts the
// figure's pixels that still show its own colour (something drawn over a
// text afterwards takes them away).
struct EdgeContrast {
    int pixels = 0;
    int intact = 0;
    int edges = 0;
    int legible = 0;         // edges whose two colours reach READABLE_RATIO
    double weakest = 0.0;    // the lowest ratio of an edge
    double median = 0.0;     // half the edges reach at least this

    double legible_share() const { return edges ? double(legible) / edges : 0.0; }
    double intact_share() const { return pixels ? double(intact) / pixels : 0.0; }
};

// Nearly every edge legible: a few stray pixels behind a text (a star, a
// glint) do not make it unreadable. A translucent picture over a figure
// changes both sides of its edges, so the edges tell whether it still reads.
inline constexpr double LEGIBLE_SHARE = 0.95;

inline bool readable(const EdgeContrast& e) {
    return e.pixels > 0 && e.legible_share() >= LEGIBLE_SHARE;
}

// A part of a picture; the whole of it by default.
struct Area {
    int x1 = 0, y1 = 0, x2 = 1 << 20, y2 = 1 << 20;
};

// The figure is where `mask` (the size of `shown`) is not 0; `colour` is the
// index it was drawn in, or -1 when it has no one colour. Only neighbours
// inside `around` count (the box of a text printed on a background of its
// own, say), and none where `others` (when given) is not 0: the figures
// beside this one, which are not what it is seen against. The colours are
// those of `palette`.
inline EdgeContrast edge_contrast(BITMAP* shown, BITMAP* mask, const RGB* palette, int colour, Area around = {},
                                  BITMAP* others = nullptr) {
    EdgeContrast e;
    double lum[256];
    for (int i = 0; i < 256; ++i) lum[i] = relative_luminance(palette[i]);
    // Edges counted by their ratio in steps of a tenth, for the median.
    constexpr int BINS = 211;
    int by_ratio[BINS] = {};
    e.weakest = 21.0;
    const int w = shown->w < mask->w ? shown->w : mask->w;
    const int h = shown->h < mask->h ? shown->h : mask->h;
    auto in_figure = [&](int x, int y) { return getpixel(mask, x, y) != 0; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!in_figure(x, y)) continue;
            const int c = getpixel(shown, x, y);
            ++e.pixels;
            if (colour < 0 || c == colour) ++e.intact;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h || in_figure(nx[k], ny[k])) continue;
                if (nx[k] < around.x1 || ny[k] < around.y1 || nx[k] > around.x2 || ny[k] > around.y2) continue;
                if (others && getpixel(others, nx[k], ny[k]) != 0) continue;
                const double r = contrast_ratio(lum[c & 255], lum[getpixel(shown, nx[k], ny[k]) & 255]);
                ++e.edges;
                if (r >= READABLE_RATIO) ++e.legible;
                if (r < e.weakest) e.weakest = r;
                const int bin = static_cast<int>(r * 10.0);
                ++by_ratio[bin < BINS ? bin : BINS - 1];
            }
        }
    if (!e.edges) e.weakest = 0.0;
    for (int b = BINS - 1, seen = 0; b >= 0; --b) {
        seen += by_ratio[b];
        if (2 * seen >= e.edges && e.edges) {
            e.median = b / 10.0;
            break;
        }
    }
    return e;
}

// The ink of a text printed with `f` from its left end at (x, y), as a mask
// the size of `like` (the caller destroys it).
inline BITMAP* text_ink_mask(BITMAP* like, const FONT* f, const char* text, int x, int y) {
    BITMAP* mask = create_bitmap_ex(8, like->w, like->h);
    clear_bitmap(mask);
    textout_ex(mask, f, text, x, y, 1, -1);
    return mask;
}

// The box a text printed from (x, y) covers: its glyphs' cells.
inline Area text_box(const FONT* f, const char* text, int x, int y) {
    return {x, y, x + text_length(f, text) - 1, y + text_height(f) - 1};
}

// A text's ink against the pixels around it where it shows in `shown`; a
// text printed on a background colour (bg 0 or more) is seen against its
// own box.
inline EdgeContrast text_contrast(BITMAP* shown, const RGB* palette, const char* text, int x, int y, int colour,
                                  int bg) {
    BITMAP* mask = text_ink_mask(shown, font, text, x, y);
    const EdgeContrast e = edge_contrast(shown, mask, palette, colour, bg >= 0 ? text_box(font, text, x, y) : Area{});
    destroy_bitmap(mask);
    return e;
}

}  // namespace contrast
