/*
 * Builds a few capital letters as masks, ink 1 on empty 0, from filled ellipses, rectangles and
 * slanted strokes. Holes are made by drawing in 0 over ink, so the order of the shapes within a
 * letter matters.
 */
#include "datagen/core/display_letters.h"

#include <stdexcept>
#include <string>

namespace datagen {
namespace {

constexpr int INK = 1;

void quad(BITMAP* b, int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, int colour) {
    const int pts[8] = {x0, y0, x1, y1, x2, y2, x3, y3};
    polygon(b, 4, pts, colour);
}

// A thick stroke from (x0, y0) to (x1, y1) with horizontal ends.
void slant(BITMAP* b, int x0, int y0, int x1, int y1, int thick, int colour) {
    // Thickness is measured along the row, and x0 and x1 are the left edges of the stroke.
    quad(b, x0, y0, x0 + thick, y0, x1 + thick, y1, x1, y1, colour);
}

void ring(BITMAP* b, int w, int h, int stroke) {
    const int cx = w / 2, cy = h / 2;
    ellipsefill(b, cx, cy, w / 2 - 1, h / 2 - 1, INK);
    // The hole's radii are kept at 1 or more however thick the stroke is. With w 40 and stroke 6
    // the outer radius is 19 and the inner one 13.
    ellipsefill(b, cx, cy, std::max(1, w / 2 - 1 - stroke), std::max(1, h / 2 - 1 - stroke), 0);
}

}  // namespace

Bitmap display_letter(char c, int w, int h, int stroke) {
    Bitmap m = new_bitmap(w, h);
    BITMAP* b = m.get();
    const int s = stroke;
    switch (c) {
        case 'O':
            ring(b, w, h, s);
            break;
        case 'Q':
            // The ring takes nine tenths of the height, which leaves room below for the tail.
            ring(b, w, h * 9 / 10, s);
            slant(b, w / 2, h * 6 / 10, w - s - 2, h - 1, s, INK);
            break;
        case 'X':
            slant(b, 0, 0, w - s, h - 1, s, INK);
            slant(b, w - s, 0, 0, h - 1, s, INK);
            break;
        case 'Z':
            rectfill(b, 0, 0, w - 1, s - 1, INK);
            rectfill(b, 0, h - s, w - 1, h - 1, INK);
            // Starts on the last row of the top bar and ends on the first row of the bottom bar,
            // so no gap opens between them.
            slant(b, w - s - 1, s - 1, 0, h - s, s + 1, INK);
            break;
        case 'R': {
            // Stem, a bowl of half a ring on top, and a leg.
            const int bowl = h * 55 / 100, r = bowl / 2, cx = w - r - 1;
            ellipsefill(b, cx, r, r, r, INK);
            ellipsefill(b, cx, r, std::max(1, r - s), std::max(1, r - s), 0);
            // Wipes the left half of the ring. This has to come before the stem and the two bars,
            // which are drawn into the same area.
            rectfill(b, 0, 0, cx, bowl, 0);
            rectfill(b, 0, 0, s - 1, h - 1, INK);
            rectfill(b, 0, 0, cx, s - 1, INK);
            rectfill(b, 0, bowl - s, cx, bowl - 1, INK);
            slant(b, w / 2 - s / 2, bowl - 1, w - s - 1, h - 1, s, INK);
            break;
        }
        default:
            throw std::invalid_argument(std::string("no display letter ") + c);
    }
    return m;
}

}  // namespace datagen
