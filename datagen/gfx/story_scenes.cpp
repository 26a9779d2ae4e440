// Settings and props of the story for full-screen pages and video frames.
#include "datagen/gfx/story_scenes.h"

#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/gfx/scenery.h"
#include "datagen/gfx/story_cast.h"

namespace datagen {
namespace {

// Rounds to the nearest integer, halves away from zero, for computed pixel positions and level
// steps.
int ri(double v) { return static_cast<int>(std::lround(v)); }

// Colour `steps` levels darker (negative: lighter) within its ramp.
int darker(int c, int steps) {
    // Looks up the colour's own ramp and moves within it, so the hue family stays while the
    // brightness changes. The new level is passed to shade() without a limit of its own.
    const Ramp r = ramp_of(c);
    return shade(r, level_of(r, c) - steps);
}

// Gives levels between two ramp entries by dithering. Level 3.25 takes entry 3 and hands the
// remaining 0.25 to dither_on(), which decides for this pixel whether to use entry 4 instead.
int ramp_at(Ramp r, double level, int x, int y) {
    const double base = std::floor(level);
    return shade(r, static_cast<int>(base) + (dither_on(x, y, level - base) ? 1 : 0));
}

// Shades a disc as a sphere. For each pixel it recovers the height of the surface, takes the
// brightness from its direction to the light, and maps that onto the levels from `lo` to `hi`.
void ball(BITMAP* b, int cx, int cy, int r, Ramp body, double lo, double hi) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            const double d2 = double(x * x + y * y) / (r * r);
            if (d2 > 1.0) continue;
            const double z = std::sqrt(1.0 - d2);
            // The weights form a light direction of nearly unit length, from the upper left and
            // towards the viewer. The centre of the disc gets 0.7, and surfaces turned away are
            // held at 0 instead of going negative.
            const double light = std::fmax(0.0, -0.5 * x / r - 0.5 * y / r + 0.7 * z);
            putpixel(b, cx + x, cy + y, ramp_at(body, lo + (hi - lo) * std::fmin(1.0, light), cx + x, cy + y));
        }
}

}  // namespace

void day_sky(BITMAP* b, int horizon) { ramp_gradient(b, 0, 0, PAGE_W - 1, horizon, ramp::SKY, 8.0, 14.5); }

// Three stacked gradients split at 45 and 75 percent of the horizon, each starting a row below the
// one before. A horizon of 100 gives rows 0 to 45, 46 to 75 and 76 to 100.
void sunset_sky(BITMAP* b, int horizon) {
    const int a = horizon * 45 / 100, c = horizon * 75 / 100;
    ramp_gradient(b, 0, 0, PAGE_W - 1, a, ramp::PURPLE, 1.0, 4.5);
    ramp_gradient(b, 0, a + 1, PAGE_W - 1, c, ramp::PINK, 2.5, 5.5);
    ramp_gradient(b, 0, c + 1, PAGE_W - 1, horizon, ramp::ORANGE, 8.0, 12.5);
}

// Paint this before the ground. Cloud centres go down to two thirds of the horizon and reach up to
// 18 pixels further, so with a horizon under 54 they can hang below it.
void storm_sky(BITMAP* b, int horizon, std::uint32_t seed) {
    ramp_gradient(b, 0, 0, PAGE_W - 1, horizon, ramp::NIGHT, 0.5, 3.5);
    Rng rng(seed);
    // Heavy cloud banks, lit from below.
    for (int i = 0; i < 14; ++i) {
        const int cx = rng.range(-20, PAGE_W + 20), cy = rng.range(0, horizon * 2 / 3);
        const int rx = rng.range(30, 70), ry = rng.range(8, 18);
        ellipsefill(b, cx, cy, rx, ry, shade(ramp::NIGHT, rng.range(1, 3)));
        // The paler ellipse is smaller and sits lower, which puts the light on the underside of
        // the bank.
        ellipsefill(b, cx + 4, cy + ry / 2, rx - 8, ry / 2, shade(ramp::MIST, 1));
    }
}

void stars(BITMAP* b, int y1, int count, std::uint32_t seed) { star_field(b, 0, 0, PAGE_W - 1, y1, count, seed); }

void space(BITMAP* b, std::uint32_t seed) {
    ramp_gradient(b, 0, 0, PAGE_W - 1, PAGE_H - 1, ramp::SKY, 0.0, 1.6);
    // A faint band of the galaxy across the picture.
    Rng rng(seed);
    for (int i = 0; i < 900; ++i) {
        const double t = rng.unit();
        // One random value drives both coordinates, so the band slopes from about row 40 at the
        // left to 130 at the right, scattered by up to 20 rows either way.
        const int x = ri(t * PAGE_W), y = ri(40 + t * 90 + (rng.unit() - 0.5) * 40);
        putpixel(b, x, y, rng.range(0, 3) == 0 ? shade(ramp::PURPLE, 2) : shade(ramp::SKY, 2));
    }
    // The next seed keeps the stars from repeating the random sequence that placed the band.
    stars(b, PAGE_H - 1, 160, seed + 1);
}

// Fills each column from the skyline to the bottom of the page, covering what was there. Far
// ridges must therefore be drawn before near ones.
void ridge(BITMAP* b, int y, int amp, double wavelength, std::uint32_t seed, int colour) {
    Rng rng(seed);
    const double p1 = rng.unit() * 6.28, p2 = rng.unit() * 6.28;
    for (int x = 0; x < PAGE_W; ++x) {
        // Two waves of different length, shifted by the seed, keep the skyline from looking
        // regular. The weights add up to 1, and the absolute value below folds troughs into
        // crests, so with y 120 and amp 10 the line stays between rows 110 and 120.
        const double h = amp * (0.6 * std::sin(x / wavelength * 6.28 + p1) + 0.4 * std::sin(x / wavelength * 15.0 + p2));
        vline(b, x, y - ri(std::fabs(h)), PAGE_H - 1, colour);
    }
}

void dunes(BITMAP* b, int y, std::uint32_t seed) {
    // Far to near, each dune starts lower and is one level lighter. The separate seeds give them
    // different outlines.
    ridge(b, y, 10, 260, seed, shade(ramp::SAND, 4));
    ridge(b, y + 14, 8, 180, seed + 1, shade(ramp::SAND, 5));
    ridge(b, y + 30, 6, 140, seed + 2, shade(ramp::SAND, 6));
    Rng rng(seed + 3);
    for (int i = 0; i < 300; ++i) {
        const int x = rng.range(0, PAGE_W - 1), yy = rng.range(y, PAGE_H - 1);
        // Specks go only where one of the two nearer dunes shows, so the far dune and anything
        // else in the picture stay unspotted.
        if (getpixel(b, x, yy) == shade(ramp::SAND, 5) || getpixel(b, x, yy) == shade(ramp::SAND, 6))
            putpixel(b, x, yy, shade(ramp::SAND, 3));
    }
}

void sea(BITMAP* b, int y, bool night) {
    const Ramp r = ramp::WATER;
    ramp_gradient(b, 0, y, PAGE_W - 1, PAGE_H - 1, r, night ? 1.5 : 4.5, night ? 0.0 : 1.0);
    // The seed comes from the arguments, so a sea at the same height and time of day repeats
    // exactly from frame to frame.
    Rng rng(static_cast<std::uint32_t>(y * 31 + (night ? 7 : 3)));
    for (int i = 0; i < 90; ++i) {
        const int yy = rng.range(y + 2, PAGE_H - 1), x = rng.range(0, PAGE_W - 1);
        // Glints lengthen towards the viewer to suggest distance: 60 rows below the horizon the
        // length is 3 + 10 = 13.
        const int len = 3 + (yy - y) / 6;
        hline(b, x, yy, x + len, night ? shade(ramp::NIGHT, 3) : shade(ramp::FROST, 3));
    }
    // The bright horizon goes last, over the first row of the gradient.
    hline(b, 0, y, PAGE_W - 1, night ? shade(ramp::NIGHT, 4) : shade(ramp::FROST, 4));
}

// Both ridges fill down to the page's bottom, and the gradient then replaces them from 12 rows
// below `y`. Only their upper parts remain visible as hills.
void mars_ground(BITMAP* b, int y, std::uint32_t seed) {
    ridge(b, y - 6, 14, 200, seed, shade(ramp::MAROON, 2));
    ridge(b, y, 8, 150, seed + 1, shade(ramp::MAROON, 4));
    ramp_gradient(b, 0, y + 12, PAGE_W - 1, PAGE_H - 1, ramp::ORANGE, 2.0, 4.5);
    Rng rng(seed + 2);
    for (int i = 0; i < 40; ++i) {
        const int x = rng.range(0, PAGE_W - 1), yy = rng.range(y + 16, PAGE_H - 1);
        // Rocks grow with nearness: radius 2 at 16 rows below `y`, 6 at 70. The short line along
        // the upper left edge is their lit side.
        const int r = 1 + (yy - y) / 14;
        ellipsefill(b, x, yy, r + 1, r, shade(ramp::MAROON, 3));
        hline(b, x - r, yy - r, x, shade(ramp::ORANGE, 6));
    }
}

void jungle(BITMAP* b, int ground_y, std::uint32_t seed, bool night) {
    const Ramp leaf = ramp::FOREST;
    const int shift = night ? 3 : 0;
    Rng rng(seed);
    // Three layers of trees, far and pale to near and dark.
    for (int layer = 0; layer < 3; ++layer) {
        // Each nearer layer stands 14 pixels lower and holds three more trees than the one behind,
        // painted over it.
        const int base = ground_y - 40 + layer * 14;
        for (int i = 0; i < 9 + layer * 3; ++i) {
            const int x = rng.range(-10, PAGE_W + 10), top = base - rng.range(30, 70);
            const int trunk = shade(ramp::BROWN, std::max(0, 2 - layer - shift / 2));
            rectfill(b, x - 2 - layer, top + 10, x + 2 + layer, ground_y, trunk);
            // Nearer foliage is darker. By day the layers use levels 5, 3 and 1; at night the
            // shift gives 2, 0 and -2, and the last is raised to 0.
            const int lvl = std::max(0, 5 - layer * 2 - shift);
            for (int k = 0; k < 6; ++k) {
                const int lx = x + rng.range(-18, 18), ly = top + rng.range(-6, 16);
                ellipsefill(b, lx, ly, rng.range(10, 20), rng.range(6, 11), shade(leaf, lvl));
                // A smaller, lighter clump three pixels up and left puts the light on the same
                // side as elsewhere.
                ellipsefill(b, lx - 3, ly - 3, rng.range(4, 8), rng.range(2, 4), shade(leaf, lvl + 1));
            }
        }
    }
    // The ground with ferns.
    rectfill(b, 0, ground_y, PAGE_W - 1, PAGE_H - 1, shade(ramp::FOREST, std::max(0, 2 - shift)));
    for (int i = 0; i < 60; ++i) {
        const int x = rng.range(0, PAGE_W - 1), y = rng.range(ground_y - 4, PAGE_H - 1);
        // At night the sum can fall below zero, 5 - 6 with a random 0, hence the lower limit.
        const int c = shade(ramp::GREEN, std::max(0, 5 - shift * 2 + rng.range(0, 3)));
        line(b, x, y, x - 5, y - 6, c);
        line(b, x, y, x + 5, y - 6, c);
        line(b, x, y, x, y - 8, c);
    }
}

void rain(BITMAP* b, int count, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const int x = rng.range(-20, PAGE_W - 1), y = rng.range(-10, PAGE_H - 1), len = rng.range(5, 10);
        // Drops slant right by a third of their length, so one 9 pixels tall moves 3 across.
        // Starting left of the page and above it lets streaks enter at those edges. The index goes
        // up to 8, so the colour table must hold at least nine entries.
        line(b, x, y, x + len / 3, y + len, colour::RAIN[static_cast<std::size_t>(rng.range(0, 8))]);
    }
}

void underwater(BITMAP* b, std::uint32_t seed) {
    ramp_gradient(b, 0, 0, PAGE_W - 1, PAGE_H - 1, ramp::WATER, 3.6, 0.0);
    // Light from the surface in slanted shafts.
    for (int i = 0; i < 4; ++i) light_beam(b, 40 + i * 80, 0, 10 + i * 80, PAGE_H - 1, 50 + i * 80, PAGE_H - 1, 0.25);
    Rng rng(seed);
    for (int i = 0; i < 30; ++i) {
        const int x = rng.range(0, PAGE_W - 1), y = rng.range(0, PAGE_H - 1);
        circle(b, x, y, rng.range(0, 2), shade(ramp::FROST, 3));
    }
    // Rocks along the bottom.
    ridge(b, PAGE_H - 22, 16, 90, seed + 1, shade(ramp::NIGHT, 1));
}

void lab_room(BITMAP* b, int floor_y) {
    ramp_gradient(b, 0, 0, PAGE_W - 1, floor_y, ramp::MIST, 1.0, 3.4);
    // Wall panels with seams and rivets, a dado rail and a warning stripe.
    for (int x = 0; x < PAGE_W; x += 40) {
        // A dark line beside a light one reads as a groove between two panels. The rail below uses
        // the same pair.
        vline(b, x, 0, floor_y, shade(ramp::MIST, 0));
        vline(b, x + 1, 0, floor_y, shade(ramp::MIST, 4));
        for (int y = 14; y < floor_y; y += 24) putpixel(b, x + 4, y, shade(ramp::MIST, 6));
    }
    hline(b, 0, floor_y / 3, PAGE_W - 1, shade(ramp::MIST, 0));
    hline(b, 0, floor_y / 3 + 1, PAGE_W - 1, shade(ramp::MIST, 4));
    for (int x = 0; x < PAGE_W; x += 8) {
        const int y = floor_y - 8;
        // A slanted yellow bar inside each black tile. Its top edge is shifted 4 pixels right of
        // its bottom edge, and the tiles are 8 wide, so the pattern continues across the wall.
        const int pts[] = {x, y + 5, x + 4, y, x + 7, y, x + 3, y + 5};
        rectfill(b, x, y, x + 7, y + 5, colour::NEAR_BLACK);
        polygon(b, 4, pts, shade(ramp::YELLOW, 8));
    }
    // Pipes along the ceiling.
    rectfill(b, 0, 4, PAGE_W - 1, 8, shade(ramp::CONCRETE, 2));
    hline(b, 0, 5, PAGE_W - 1, shade(ramp::CONCRETE, 4));
    for (int x = 20; x < PAGE_W; x += 60) rectfill(b, x, 3, x + 3, 9, shade(ramp::CONCRETE, 1));
    // A tiled floor in perspective.
    ramp_gradient(b, 0, floor_y, PAGE_W - 1, PAGE_H - 1, ramp::CONCRETE, 1.5, 3.5);
    // The gaps between rows widen towards the viewer: lines fall 0, 3, 6, 10, 15, 21 and 29 rows
    // below the wall.
    for (int y = floor_y; y < PAGE_H; y += 3 + (y - floor_y) / 4) hline(b, 0, y, PAGE_W - 1, shade(ramp::CONCRETE, 0));
    // Lines leave the wall 20 pixels apart and reach the bottom of the page 60 apart, as if they
    // met at a point far behind the wall. The centre one stays vertical.
    for (int i = -8; i <= 8; ++i) line(b, 160 + i * 20, floor_y, 160 + i * 60, PAGE_H - 1, shade(ramp::CONCRETE, 0));
    hline(b, 0, floor_y, PAGE_W - 1, shade(ramp::CONCRETE, 5));
}

// `x` is the glass's left edge, and the caps stick out 3 pixels on both sides. Layers go from back
// to front: liquid, occupant, reflections, bubbles, caps.
void stasis_tube(BITMAP* b, int x, int floor_y, int w, int h, const BITMAP* occupant) {
    const int top = floor_y - h;
    rectfill(b, x, top + 8, x + w - 1, floor_y - 8, shade(ramp::TEAL, 2));
    // Inset by 2 pixels, so the flat colour underneath remains as the side walls of the glass.
    ramp_gradient_h(b, x + 2, top + 8, x + w - 3, floor_y - 8, ramp::TEAL, 2.0, 4.5);
    // The occupant is optional. Its feet stand 2 pixels above the lower cap, and the shine drawn
    // afterwards puts it behind glass.
    if (occupant) place(b, occupant, x + w / 2, floor_y - 10);
    // Glass shine and bubbles.
    vline(b, x + 3, top + 10, floor_y - 10, shade(ramp::ICE, 4));
    vline(b, x + 4, top + 12, floor_y - 20, shade(ramp::ICE, 2));
    // Bubbles step 7 pixels across and wrap within the glass: with w 40 their offsets from x + 4
    // are 0, 7, 14, 21, 28 and 3. The remainder is taken by w - 8, so w has to be larger than 8.
    for (int i = 0; i < 6; ++i) circle(b, x + w / 2 + ((i * 7) % (w - 8)) - w / 2 + 4, top + 14 + i * (h - 30) / 6, 1, shade(ramp::ICE, 5));
    // Metal caps.
    bevel_box(b, x - 3, top, x + w + 2, top + 8, ramp::CHROME, 4);
    bevel_box(b, x - 3, floor_y - 8, x + w + 2, floor_y, ramp::CHROME, 3);
    putpixel(b, x + w / 2, floor_y - 4, colour::FLASH_RED);
}

void cell_bars(BITMAP* b, int x0, int y0, int x1, int y1) {
    // Bars are 3 pixels wide with a shadow column to the right, repeated every 13. The last one
    // starts at or before x1, so its shadow can reach x1 + 3.
    for (int x = x0; x <= x1; x += 13) {
        rectfill(b, x, y0, x + 2, y1, shade(ramp::STEEL, 1));
        vline(b, x, y0, y1, shade(ramp::CHROME, 4));
        vline(b, x + 3, y0, y1, colour::NEAR_BLACK);
    }
    // Two crossbars, at the top and halfway down, go over the uprights. With y0 20 and y1 120 they
    // start at rows 20 and 70.
    for (int y : {y0, y0 + (y1 - y0) / 2}) {
        rectfill(b, x0, y, x1 + 2, y + 3, shade(ramp::STEEL, 2));
        hline(b, x0, y, x1 + 2, shade(ramp::CHROME, 5));
    }
}

void monitor(BITMAP* b, int x0, int y0, int x1, int y1, Ramp glow) {
    bevel_box(b, x0, y0, x1, y1, ramp::STEEL, 2);
    rectfill(b, x0 + 3, y0 + 3, x1 - 3, y1 - 3, shade(glow, 1));
    for (int y = y0 + 4; y < y1 - 3; y += 2) hline(b, x0 + 3, y, x1 - 3, shade(glow, 0));
    // A trace across the screen.
    for (int x = x0 + 4; x < x1 - 4; ++x) {
        // The wave swings 22 percent of the height to either side of the middle, about 11 pixels
        // on a monitor 50 high, and repeats every 18 pixels or so.
        const int y = (y0 + y1) / 2 + ri(std::sin(x * 0.35) * (y1 - y0) * 0.22);
        putpixel(b, x, y, lightest(glow));
    }
}

// Horizontal positions are fixed and only the ground line moves, so the building keeps its place
// on the right side of the page.
void lab_compound(BITMAP* b, int ground_y, bool burning) {
    // Low concrete blocks behind a fence, a radar dish and a chimney.
    const int c0 = shade(ramp::CONCRETE, burning ? 1 : 2), c1 = shade(ramp::CONCRETE, burning ? 3 : 4);
    rectfill(b, 150, ground_y - 44, 300, ground_y, c0);
    rectfill(b, 190, ground_y - 66, 260, ground_y - 44, c0);
    hline(b, 150, ground_y - 44, 300, c1);
    hline(b, 190, ground_y - 66, 260, c1);
    rectfill(b, 270, ground_y - 86, 278, ground_y - 44, c0);
    // Angles 140 to 250 of 256 follow the lower part of the circle, which makes a bowl open to the
    // sky. The line below is its stand on the roof.
    arc(b, 172, ground_y - 56, itofix(140), itofix(250), 12, shade(ramp::CHROME, 5));
    line(b, 172, ground_y - 56, 168, ground_y - 44, shade(ramp::CHROME, 3));
    for (int x = 158; x < 296; x += 14)
        for (int y = ground_y - 36; y < ground_y - 6; y += 12) {
            const int lit = burning ? shade(ramp::FLAME, 3) : shade(ramp::AMBER, 1);
            // Windows are 14 pixels apart, so the quotient rises by one from window to window and
            // every third one in a row stays dark. This needs no random numbers, and the same
            // windows are lit in each frame.
            rectfill(b, x, y, x + 6, y + 4, ((x + y) / 14) % 3 ? lit : shade(ramp::NIGHT, 1));
        }
    // The fence.
    for (int x = 120; x < PAGE_W; x += 8) vline(b, x, ground_y - 16, ground_y, shade(ramp::STEEL, 2));
    hline(b, 120, ground_y - 16, PAGE_W - 1, shade(ramp::STEEL, 3));
    hline(b, 120, ground_y - 9, PAGE_W - 1, shade(ramp::STEEL, 2));
    if (burning) {
        // The fires come last, in front of building and fence, and their fixed seeds keep their
        // shape from call to call.
        explosion(b, 226, ground_y - 70, 26, 5281);
        explosion(b, 280, ground_y - 50, 16, 5282);
    }
}

void interrogation_room(BITMAP* b, int floor_y) {
    ramp_gradient(b, 0, 0, PAGE_W - 1, floor_y, ramp::CONCRETE, 0.5, 2.5);
    rectfill(b, 0, floor_y, PAGE_W - 1, PAGE_H - 1, shade(ramp::CONCRETE, 1));
    // One lamp over the table, its cone of light.
    light_beam(b, 160, 16, 90, floor_y + 10, 230, floor_y + 10, 0.7);
    line(b, 160, 0, 160, 12, shade(ramp::STEEL, 1));
    triangle(b, 150, 18, 170, 18, 160, 10, shade(ramp::STEEL, 3));
    hline(b, 152, 18, 168, shade(ramp::YELLOW, 2));
    // A two-way mirror on the wall.
    rectfill(b, 22, 30, 112, 90, shade(ramp::NIGHT, 1));
    rect(b, 20, 28, 114, 92, shade(ramp::STEEL, 3));
    line(b, 30, 84, 60, 36, shade(ramp::NIGHT, 4));
}

void ship_hall(BITMAP* b, int floor_y) {
    ramp_gradient(b, 0, 0, PAGE_W - 1, floor_y, ramp::PURPLE, 0.5, 2.5);
    // Ribs of the hull curving overhead, glowing seams.
    for (int x = -20; x < PAGE_W + 20; x += 48) {
        // The arcs are centred 40 rows below the floor, and 40 to 88 of 256 is the stretch around
        // the top of the circle. Each spans about 168 pixels at a spacing of 48, so neighbouring
        // ribs cross overhead. The second, darker arc lies just inside and gives them thickness.
        arc(b, x + 24, floor_y + 40, itofix(40), itofix(88), 150, shade(ramp::PURPLE, 4));
        arc(b, x + 24, floor_y + 40, itofix(40), itofix(88), 148, shade(ramp::PURPLE, 1));
        for (int y = 20; y < floor_y; y += 18) putpixel(b, x + 6, y, shade(ramp::ALIEN, 6));
    }
    rectfill(b, 0, floor_y, PAGE_W - 1, PAGE_H - 1, shade(ramp::PURPLE, 1));
    for (int x = 0; x < PAGE_W; x += 16) hline(b, x, floor_y + 4, x + 9, shade(ramp::ALIEN, 5));
    hline(b, 0, floor_y, PAGE_W - 1, shade(ramp::PURPLE, 5));
}

// Layers smoke, five shrinking rings of fire, a white core and sparks, each over the last.
// Reversing the rings would bury the bright centre under dark red.
void explosion(BITMAP* b, int cx, int cy, int r, std::uint32_t seed) {
    Rng rng(seed);
    // Smoke, then fire from deep red outside to white-yellow in the core.
    for (int i = 0; i < 7; ++i)
        circlefill(b, cx + rng.range(-r, r), cy + rng.range(-r, r / 2), r / 2 + rng.range(0, r / 3), shade(ramp::CONCRETE, 1));
    for (int ring = 0; ring < 5; ++ring) {
        // The ring's reach shrinks by a fifth each time. With r 20 it is 20, 16, 12, 8 and 4, and
        // the discs have radii of 13, 10, 8, 5 and 2. Jitter shrinks along with it, so the hottest
        // discs stay near the middle.
        const int rr = r - ring * r / 5;
        for (int k = 0; k < 4; ++k)
            circlefill(b, cx + rng.range(-rr / 3, rr / 3), cy + rng.range(-rr / 3, rr / 3), std::max(1, rr * 2 / 3),
                       shade(ramp::FLAME, 1 + ring));
    }
    circlefill(b, cx, cy, std::max(1, r / 5), colour::WHITE);
    // Sparks flying out.
    for (int i = 0; i < 14; ++i) {
        const double a = rng.unit() * 6.283;
        // Sparks start beyond the radius, at least 2 pixels out, so they stand clear of the fire.
        const int d = r + rng.range(2, r / 2 + 3);
        putpixel(b, cx + ri(std::cos(a) * d), cy + ri(std::sin(a) * d), shade(ramp::AMBER, 3));
    }
}

// `x` is the rear of the hull, `y` its centre line, and the nose points right. At length 100 the
// hull takes 75 pixels and the nose 25, while the engines reach 8 further left, outside `len`.
void freighter(BITMAP* b, int x, int y, int len) {
    const int h = len / 5;
    // The hull: a long grey body, a cockpit nose and engines at the tail.
    rectfill(b, x, y - h / 2, x + len * 3 / 4, y + h / 2, shade(ramp::CONCRETE, 3));
    triangle(b, x + len * 3 / 4, y - h / 2, x + len * 3 / 4, y + h / 2, x + len, y, shade(ramp::CONCRETE, 4));
    hline(b, x, y - h / 2, x + len * 3 / 4, shade(ramp::CONCRETE, 6));
    hline(b, x, y + h / 2, x + len * 3 / 4, shade(ramp::CONCRETE, 0));
    // Containers of waste along the top, hazard stripes.
    for (int cx = x + 6; cx < x + len * 3 / 4 - 10; cx += 16) {
        rectfill(b, cx, y - h / 2 - 8, cx + 12, y - h / 2 - 1, shade(ramp::LIME, 2));
        rect(b, cx, y - h / 2 - 8, cx + 12, y - h / 2 - 1, shade(ramp::OLIVE, 1));
        putpixel(b, cx + 6, y - h / 2 - 5, colour::NEAR_BLACK);
    }
    for (int sx = x + 4; sx < x + len * 3 / 4; sx += 8)
        rectfill(b, sx, y - 1, sx + 3, y + 1, shade(ramp::YELLOW, 8));
    rectfill(b, x + len * 3 / 4 + 4, y - 4, x + len * 3 / 4 + 12, y - 1, shade(ramp::ICE, 3));
    // Engines.
    rectfill(b, x - 8, y - h / 3, x, y + h / 3, shade(ramp::STEEL, 1));
}

void mothership(BITMAP* b, int cx, int cy, int w) {
    const int h = w / 6;
    // The dome comes first, so that the saucer covers its lower half. The lighter, smaller ellipse
    // above the dark one leaves a shaded rim.
    ellipsefill(b, cx, cy - h / 2, w / 4, h, shade(ramp::PURPLE, 3));
    ellipsefill(b, cx, cy, w / 2, h / 2, shade(ramp::CHROME, 2));
    ellipsefill(b, cx, cy - 2, w / 2 - 4, h / 3, shade(ramp::CHROME, 4));
    hline(b, cx - w / 2 + 10, cy - h / 4, cx + w / 4, shade(ramp::CHROME, 7));
    // Eleven lights alternate in colour, odd positions on both sides of the centre matching. With
    // w 120 they are 10 pixels apart.
    for (int i = -5; i <= 5; ++i) putpixel(b, cx + i * w / 12, cy + h / 4, i & 1 ? colour::FIRE_DOT : shade(ramp::ALIEN, 6));
    ellipsefill(b, cx, cy + h / 2, w / 8, h / 5, shade(ramp::ALIEN, 5));
}

// `x` is the tail and `x + len` the nose, facing right; the propeller lies 2 pixels further left.
// The near-black ellipse repeats the hull's outline after the fills, over the lower edge of the
// tower.
void gsub(BITMAP* b, int x, int y, int len, bool lights) {
    const int h = len / 3;
    ellipsefill(b, x + len / 2, y, len / 2, h / 2, shade(ramp::YELLOW, 7));
    ellipsefill(b, x + len / 2, y - 2, len / 2 - 3, h / 3, shade(ramp::YELLOW, 9));
    rectfill(b, x + len / 2 - 6, y - h / 2 - 6, x + len / 2 + 8, y - h / 2 + 1, shade(ramp::YELLOW, 6));
    vline(b, x + len / 2 + 2, y - h / 2 - 12, y - h / 2 - 6, shade(ramp::STEEL, 2));
    for (int i = 0; i < 3; ++i) circlefill(b, x + len / 3 + i * len / 6, y, 2, shade(ramp::ICE, 3));
    // Propeller at the tail, a lamp at the nose.
    vline(b, x - 2, y - h / 3, y + h / 3, shade(ramp::STEEL, 3));
    // The text does not scale with the hull, so shorter boats go without it.
    if (len >= 60) text(b, x + len / 2 - 20, y + 1, "G-SUB", shade(ramp::YELLOW, 3));
    ellipse(b, x + len / 2, y, len / 2, h / 2, colour::NEAR_BLACK);
    if (lights) light_beam(b, x + len, y, x + len + 90, y - 30, x + len + 90, y + 30, 0.4);
}

void campfire(BITMAP* b, int cx, int floor_y) {
    for (int i = -1; i <= 1; ++i) line(b, cx - 10, floor_y - 1 + i, cx + 10, floor_y - 4 - i, shade(ramp::BROWN, 2 + i));
    line(b, cx - 10, floor_y - 4, cx + 10, floor_y - 1, shade(ramp::BROWN, 1));
    // Three nested triangles, each smaller and brighter, make the flame, with tips 22, 16 and 9
    // pixels above the floor. The glow is laid over them last and spreads onto the ground.
    triangle(b, cx - 8, floor_y - 3, cx + 8, floor_y - 3, cx, floor_y - 22, shade(ramp::FLAME, 3));
    triangle(b, cx - 5, floor_y - 3, cx + 5, floor_y - 3, cx + 1, floor_y - 16, shade(ramp::FLAME, 5));
    triangle(b, cx - 2, floor_y - 3, cx + 3, floor_y - 3, cx, floor_y - 9, colour::WHITE);
    light_beam(b, cx, floor_y - 10, cx - 70, floor_y + 10, cx + 70, floor_y + 10, 0.35);
}

// Builds an ocean ball, then land, cloud and a thin rim of air. The fixed seed always gives the
// same continents for one radius.
void earth(BITMAP* b, int cx, int cy, int r) {
    ball(b, cx, cy, r, ramp::WATER, 0.0, 5.5);
    Rng rng(3);
    // Continents in greens and browns, then streaks of cloud; only where
    // the ball already is.
    auto on_ball = [&](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < (r - 1) * (r - 1); };
    for (int i = 0; i < 7; ++i) {
        const int x0 = cx + rng.range(-r * 2 / 3, r / 2), y0 = cy + rng.range(-r * 2 / 3, r / 2);
        // The minimum of 1 matters for small globes: the radii are divisors in the ellipse test
        // below.
        const int rx = std::max(1, r / 5 + rng.range(0, r / 6)), ry = std::max(1, r / 7 + rng.range(0, r / 8));
        for (int y = y0 - ry; y <= y0 + ry; ++y)
            for (int x = x0 - rx; x <= x0 + rx; ++x) {
                const double d = double((x - x0) * (x - x0)) / (rx * rx) + double((y - y0) * (y - y0)) / (ry * ry);
                if (d > 1.0 || !on_ball(x, y)) continue;
                // Splits the globe along the diagonal through its centre, so land is brighter on
                // the upper left, the side from which ball() lights the sea.
                const bool lit = (x - cx) + (y - cy) < 0;
                // The outer part of each patch, past 0.6 in the ellipse measure, becomes an olive
                // border around the green.
                putpixel(b, x, y, d > 0.6 ? shade(ramp::OLIVE, lit ? 5 : 3) : shade(ramp::GREEN, lit ? 7 : 4));
            }
    }
    for (int i = 0; i < 6; ++i) {
        const int y = cy + rng.range(-r, r), x0 = cx + rng.range(-r, r / 2), len = rng.range(r / 4, r / 2 + 1);
        for (int x = x0; x < x0 + len; ++x)
            if (on_ball(x, y) && dither_on(x, y, 0.7)) putpixel(b, x, y, shade(ramp::CLOUD, 3));
    }
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y > r * r && x * x + y * y <= (r + 1) * (r + 1)) putpixel(b, cx + x, cy + y, shade(ramp::ICE, 2));
}

// Faces left: the window is on the left, while the tail boom, fin and red light lie to the right.
// aircraft() faces the other way, with its fin on the left.
void helicopter(BITMAP* b, int cx, int cy, int w) {
    const int c = shade(ramp::NIGHT, 2), l = shade(ramp::NIGHT, 4);
    ellipsefill(b, cx, cy, w / 4, w / 9 + 1, c);
    rectfill(b, cx + w / 8, cy - 2, cx + w / 2, cy + 1, c);
    rectfill(b, cx + w / 2 - 3, cy - w / 8, cx + w / 2, cy + 1, c);
    hline(b, cx - w / 2, cy - w / 9 - 4, cx + w / 3, l);
    vline(b, cx, cy - w / 9 - 4, cy - w / 9, c);
    ellipsefill(b, cx - w / 8, cy - 1, w / 12, w / 16 + 1, shade(ramp::SKY, 6));
    hline(b, cx - w / 5, cy + w / 9 + 3, cx + w / 6, l);
    putpixel(b, cx + w / 2, cy - w / 8, colour::FLASH_RED);
}

void aircraft(BITMAP* b, int cx, int cy, int w) {
    const int c = shade(ramp::NIGHT, 2), l = shade(ramp::NIGHT, 4);
    ellipsefill(b, cx, cy, w / 2, w / 12 + 1, c);
    triangle(b, cx - w / 6, cy, cx + w / 8, cy, cx - w / 10, cy + w / 5, c);
    triangle(b, cx - w / 2, cy, cx - w / 2 + w / 10, cy, cx - w / 2, cy - w / 6, c);
    hline(b, cx - w / 2 + 4, cy - w / 12, cx + w / 3, l);
    putpixel(b, cx - w / 2, cy - w / 6, colour::FLASH_RED);
    // The open ramp at the tail.
    line(b, cx - w / 2 + 2, cy + 2, cx - w / 2 - 6, cy + 8, l);
}

void caption_lines(BITMAP* b, int y, const std::vector<std::string>& lines) {
    int w = 0;
    for (const std::string& s : lines) w = std::max(w, text_width(s));
    const int x0 = 160 - w / 2 - 7, x1 = 160 + w / 2 + 6, y1 = y + 10 * static_cast<int>(lines.size()) + 3;
    // This rectangle and the next are each one pixel short in one direction, so together they
    // leave out the four corner pixels and the box looks rounded.
    rectfill(b, x0 + 1, y, x1 - 1, y1, colour::NEAR_BLACK);
    rectfill(b, x0, y + 1, x1, y1 - 1, colour::NEAR_BLACK);
    rect(b, x0 + 1, y + 1, x1 - 1, y1 - 1, shade(ramp::STEEL, 3));
    hline(b, x0 + 2, y + 1, x1 - 2, shade(ramp::STEEL, 6));
    rectfill(b, x0 + 2, y + 2, x1 - 2, y1 - 2, shade(ramp::NIGHT, 1));
    int ly = y + 4;
    for (const std::string& s : lines) {
        // The dark copy, one pixel right and down, must come first so that the white text lies
        // over its own shadow.
        text_centre(b, 161, ly + 1, s, colour::NEAR_BLACK);
        text_centre(b, 160, ly, s, colour::WHITE);
        ly += 10;
    }
}

void caption(BITMAP* b, int y, const std::string& s) { caption_lines(b, y, {s}); }

void headline(BITMAP* b, int y, const std::string& s, Ramp r) {
    // Runs from the ramp's last level to level 1, and centres the text by its own width.
    text_shaded(b, 160 - text_width(s) / 2, y, s, 1, 2, r, double(r.count - 1), 1.0, colour::NEAR_BLACK);
}

// Apply this once, after the rest of the picture is drawn: it darkens whatever is there, and a
// second call would darken it again.
void vignette(BITMAP* b, double strength) {
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const double dx = (x - b->w / 2.0) / (b->w / 2.0), dy = (y - b->h / 2.0) / (b->h / 2.0);
            // Distances are scaled so that the middle of each side is 1 from the centre, and the
            // inner 0.75 stays untouched. At strength 1 the middle of a side darkens by about 1
            // level and a corner by about 2.7, where dithering mixes 2 and 3.
            const double d = std::sqrt(dx * dx + dy * dy) - 0.75;
            if (d <= 0) continue;
            const int steps = dither_on(x, y, std::fmod(d * strength * 4, 1.0)) ? ri(std::floor(d * strength * 4)) + 1
                                                                                   : ri(std::floor(d * strength * 4));
            if (steps > 0) putpixel(b, x, y, darker(b->line[y][x], steps));
        }
}

}  // namespace datagen
