// Fixed things of the map: the bookmark point and the lever, both drawn at
// (x + 4, y + 4) of their cell and standing on its floor, and the crumbling
// cell, a 32 x 32 block that falls apart over four frames.
#include <cmath>
#include <vector>

#include "datagen/gfx/object_art.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

using object_art::INK;

constexpr int POST_W = 24, POST_H = 28;

// A five-pointed star of one colour, about 5 pixels across.
void small_star(BITMAP* b, int cx, int cy, int colour) {
    hline(b, cx - 2, cy, cx + 2, colour);
    vline(b, cx, cy - 2, cy + 2, colour);
    putpixel(b, cx - 1, cy + 1, colour);
    putpixel(b, cx + 1, cy + 1, colour);
    putpixel(b, cx - 2, cy + 2, colour);
    putpixel(b, cx + 2, cy + 2, colour);
    putpixel(b, cx - 1, cy - 1, colour);
    putpixel(b, cx + 1, cy - 1, colour);
}

// 'b': a stone plinth with a pole, a glowing lamp on top and a red bookmark
// ribbon with a star hanging from a cross bar.
Bitmap bookmark_point() {
    Bitmap b = new_bitmap(POST_W, POST_H);
    BITMAP* g = b.get();
    // Plinth in two steps.
    rectfill(g, 4, 23, 19, 26, shade(ramp::CONCRETE, 3));
    hline(g, 4, 23, 19, shade(ramp::CONCRETE, 5));
    hline(g, 4, 26, 19, shade(ramp::CONCRETE, 1));
    rectfill(g, 7, 21, 16, 22, shade(ramp::CONCRETE, 4));
    hline(g, 7, 21, 16, shade(ramp::CONCRETE, 6));
    // Pole and lamp.
    rectfill(g, 11, 4, 12, 20, shade(ramp::CHROME, 3));
    vline(g, 11, 4, 20, shade(ramp::CHROME, 6));
    rectfill(g, 10, 1, 13, 3, shade(ramp::AMBER, 2));
    hline(g, 11, 1, 12, shade(ramp::AMBER, 3));
    putpixel(g, 11, 1, shade(ramp::YELLOW, 15));
    // Cross bar and ribbon with a swallow-tail end.
    rectfill(g, 5, 5, 18, 6, shade(ramp::STEEL, 4));
    hline(g, 5, 5, 18, shade(ramp::STEEL, 6));
    int ribbon[] = {7, 7, 16, 7, 16, 19, 12, 15, 11, 15, 7, 19};
    polygon(g, 6, ribbon, shade(ramp::RED, 6));
    vline(g, 7, 7, 18, shade(ramp::RED, 9));
    vline(g, 16, 7, 18, shade(ramp::RED, 3));
    hline(g, 8, 7, 15, shade(ramp::RED, 8));
    small_star(g, 11, 11, shade(ramp::YELLOW, 12));
    putpixel(g, 12, 11, shade(ramp::YELLOW, 12));
    outline(g, INK);
    return b;
}

// The lever on its base: off leans the handle left with a red lamp, on
// leans it right with a green one. '{' and '}' show it mirrored.
Bitmap lever(bool on) {
    Bitmap b = new_bitmap(POST_W, POST_H);
    BITMAP* g = b.get();
    const int px = 12, py = 20;
    const int tx = on ? 19 : 4, ty = 5;
    // Handle: a thick rod from the pivot to the knob.
    for (int d = 0; d <= 1; ++d) line(g, px + d, py, tx + d, ty, shade(ramp::CHROME, 4 + 2 * d));
    object_art::shaded_circle(g, tx, ty, 2, ramp::RED, 9.0, 4.0);
    putpixel(g, tx - 1, ty - 1, shade(ramp::RED, 11));
    // Base with a slot for the rod and a lamp.
    rectfill(g, 3, 19, 20, 26, shade(ramp::STEEL, 2));
    hline(g, 3, 19, 20, shade(ramp::STEEL, 6));
    hline(g, 3, 20, 20, shade(ramp::STEEL, 4));
    vline(g, 3, 20, 26, shade(ramp::STEEL, 4));
    hline(g, 4, 26, 20, shade(ramp::NIGHT, 3));
    rectfill(g, 8, 19, 16, 20, shade(ramp::NIGHT, 1));
    line(g, px, py, px + (tx > px ? 1 : -1), py - 1, shade(ramp::CHROME, 5));
    putpixel(g, px + 1, py, shade(ramp::CHROME, 6));
    const Ramp lamp = on ? ramp::GREEN : ramp::RED;
    rectfill(g, 14, 22, 18, 24, shade(ramp::NIGHT, 1));
    rectfill(g, 15, 22, 17, 24, shade(lamp, on ? 10 : 8));
    putpixel(g, 15, 22, shade(lamp, on ? 14 : 11));
    // Screws on the plate.
    putpixel(g, 5, 24, shade(ramp::CHROME, 6));
    putpixel(g, 10, 24, shade(ramp::CHROME, 6));
    outline(g, INK);
    return b;
}

// The crumbling cell: a stone block that cracks, breaks into chunks that
// sag, then drops apart into rubble and dust, one frame per step.
std::vector<Bitmap> crumbling_cell() {
    constexpr int S = 32;
    Rng rng(307);
    // The whole block: warm grey stone with a bevel and speckles.
    Bitmap block = new_bitmap(S, S);
    BITMAP* k = block.get();
    ramp_gradient(k, 0, 0, S - 1, S - 1, ramp::CONCRETE, 4.6, 2.4);
    for (int i = 0; i < 90; ++i)
        putpixel(k, rng.range(1, S - 2), rng.range(1, S - 2), shade(ramp::CONCRETE, rng.range(1, 5)));
    hline(k, 0, 0, S - 1, shade(ramp::CONCRETE, 6));
    vline(k, 0, 0, S - 1, shade(ramp::CONCRETE, 5));
    hline(k, 0, S - 1, S - 1, shade(ramp::CONCRETE, 0));
    vline(k, S - 1, 0, S - 1, shade(ramp::CONCRETE, 1));
    // Chunks: nearest of a few seeds. Cracks run where two seeds are about
    // equally near.
    struct Seed {
        int x, y;
    };
    const Seed seeds[] = {{6, 6}, {20, 4}, {28, 15}, {12, 17}, {4, 27}, {19, 27}, {27, 28}};
    constexpr int N = sizeof seeds / sizeof seeds[0];
    int owner[S][S];
    bool crack[S][S];
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            double best = 1e9, second = 1e9;
            int who = 0;
            for (int i = 0; i < N; ++i) {
                const double d = std::hypot(x - seeds[i].x, y - seeds[i].y);
                if (d < best) {
                    second = best;
                    best = d;
                    who = i;
                } else if (d < second) {
                    second = d;
                }
            }
            owner[y][x] = who;
            crack[y][x] = second - best < 1.1;
        }
    // How far each chunk has dropped in frames 2 and 3, and which are gone.
    const int sag2[N] = {1, 0, 2, 1, 0, 1, 2};
    const int fall3[N] = {10, 9, 12, 8, 2, 5, 4};
    const bool gone3[N] = {true, false, true, true, false, false, false};

    std::vector<Bitmap> frames;
    for (int f = 0; f < 4; ++f) {
        Bitmap out = new_bitmap(S, S);
        BITMAP* o = out.get();
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                const int who = owner[y][x];
                const int c = getpixel(k, x, y);
                if (f == 0) {
                    // One hairline crack from the top edge.
                    const bool line_here = crack[y][x] && (who == 0 || who == 1) && y < 14;
                    putpixel(o, x, y, line_here ? shade(ramp::CONCRETE, 1) : c);
                } else if (f == 1) {
                    putpixel(o, x, y, crack[y][x] ? shade(ramp::CONCRETE, 0) : c);
                } else if (!crack[y][x]) {
                    const int dy = f == 2 ? sag2[who] : fall3[who];
                    const int dx = f == 2 ? 0 : (seeds[who].x < S / 2 ? -1 : 1) * (fall3[who] / 3);
                    if (f == 3 && gone3[who]) continue;
                    if (y + dy < S) putpixel(o, x + dx, y + dy, c);
                }
            }
        if (f == 1) {
            // Chips knocked off two corners.
            for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {31, 31}, {30, 31}, {31, 30}, {30, 30}})
                putpixel(o, x, y, 0);
        }
        if (f >= 2) {
            // Dark edges on the broken faces, then dust.
            const Bitmap src = copy_bitmap(o);
            for (int y = 0; y < S; ++y)
                for (int x = 0; x < S; ++x)
                    if (getpixel(src.get(), x, y) > 0 &&
                        (getpixel(src.get(), x, y + 1) == 0 || getpixel(src.get(), x + 1, y) == 0))
                        putpixel(o, x, y, shade(ramp::CONCRETE, 0));
            Rng dust(310 + static_cast<std::uint32_t>(f));
            const int count = f == 2 ? 18 : 40;
            for (int i = 0; i < count; ++i) {
                const int x = dust.range(0, S - 1), y = dust.range(f == 2 ? 16 : 8, S - 1);
                if (getpixel(o, x, y) == 0) putpixel(o, x, y, shade(ramp::CONCRETE, dust.range(2, 5)));
            }
        }
        frames.push_back(std::move(out));
    }
    return frames;
}

}  // namespace

void add_map_object_art(GfxTable& t) {
    t.put(GFX_BOOKMARK_POINT, bookmark_point());
    t.put(GFX_SWITCH_OFF, lever(false));
    t.put(GFX_SWITCH_ON, lever(true));
    std::vector<Bitmap> crumble = crumbling_cell();
    for (int f = 0; f < 4; ++f) t.put(GFX_CRUMBLE_BASE + f, std::move(crumble[static_cast<std::size_t>(f)]));
}

}  // namespace datagen
