// Entry 583: the tally background (story tally and user-map summary). The
// game prints "STAGE COMPLETE!" in white at (14, 50), darkens the panel
// (4, 70)-(228, 186) translucently and writes the lines over it in light
// colours, and prints "Press (B) to continue..." in near-black at (14, 190):
// so the top left is dark (a plate behind the title lines), the panel area
// mid-dark, and the bottom band light.
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"

namespace datagen {
namespace {

constexpr int W = 320, H = 200;

// A five-pointed star of radius r around (cx, cy).
void star(BITMAP* b, int cx, int cy, int r, int colour) {
    int pts[20];
    for (int i = 0; i < 10; ++i) {
        const double a = -3.14159265 / 2 + i * 3.14159265 / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        pts[2 * i] = cx + static_cast<int>(std::lround(rr * std::cos(a)));
        pts[2 * i + 1] = cy + static_cast<int>(std::lround(rr * std::sin(a)));
    }
    polygon(b, 10, pts, colour);
}

// The medal on the right: a ribbon and a gold star.
void medal(BITMAP* b, int cx, int cy) {
    const int ribbon[] = {cx - 14, cy - 70, cx + 14, cy - 70, cx + 8, cy - 18, cx - 8, cy - 18};
    polygon(b, 4, ribbon, shade(ramp::BLUE, 2));
    vline(b, cx - 3, cy - 70, cy - 20, shade(ramp::RED, 6));
    vline(b, cx + 3, cy - 70, cy - 20, shade(ramp::RED, 6));
    Bitmap s = new_bitmap(60, 60);
    star(s.get(), 30, 30, 27, 1);
    shade_mask(s.get(), ramp::YELLOW, 15.0, 5.0);
    emboss(s.get(), colour::WHITE, shade(ramp::YELLOW, 3));
    outline(s.get(), shade(ramp::BROWN, 1));
    circlefill(b, cx, cy, 25, shade(ramp::ORANGE, 6));
    circle(b, cx, cy, 25, shade(ramp::ORANGE, 11));
    circle(b, cx, cy, 26, shade(ramp::BROWN, 1));
    paste(b, s.get(), cx - 30, cy - 31);
}

}  // namespace

void add_tally_art(GfxTable& t) {
    Bitmap b = new_bitmap(W, H, colour::NEAR_BLACK);
    BITMAP* p = b.get();
    ramp_gradient(p, 0, 0, W - 1, 186, ramp::SKY, 2.5, 0.5);
    // A blueprint grid.
    for (int x = 0; x < W; x += 16) vline(p, x, 0, 186, shade(ramp::SKY, 4));
    for (int y = 0; y < 187; y += 16) hline(p, 0, y, W - 1, shade(ramp::SKY, 4));
    // A dark plate behind the title lines (y 50 and 59, from x 14): the
    // cheat warning and the blinking bonus lines read on it.
    rectfill(p, 8, 47, 168, 66, shade(ramp::NIGHT, 0));
    rect(p, 7, 46, 169, 67, shade(ramp::STEEL, 2));
    // A frame round the panel the game darkens.
    rect(p, 3, 69, 229, 187, shade(ramp::STEEL, 4));
    rect(p, 2, 68, 230, 188, colour::NEAR_BLACK);
    medal(p, 276, 112);
    // The light band for the hint line.
    ramp_gradient(p, 0, 187, W - 1, H - 1, ramp::FROST, 5.0, 2.0);
    hline(p, 0, 187, W - 1, shade(ramp::STEEL, 2));
    t.put(583, std::move(b));
}

}  // namespace datagen
