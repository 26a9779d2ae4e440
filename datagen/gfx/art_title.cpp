// Entry 578: the title picture. Every menu frame draws it first and a label
// page over its middle (x 90 to 247, y 24 to 172), with the hint line at the
// top and the menu strip from y 175. So the two letters of the title stand
// left and right of the page, the top band stays a dark sky for the white
// hint, and the middle holds a scene that the attract mode shows whole. It is
// opaque: index 0 never appears, so each frame covers the last.
#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_modules.h"
#include "datagen/gfx/scenery.h"

namespace datagen {
namespace {

// The hero on the roof of the tallest tower, seen against the searchlights:
// only the attract mode shows the middle of the picture whole.
void hero_on_the_roof(BITMAP* p) {
    constexpr int X = 146, TOP = 132;
    rectfill(p, X - 6, TOP, X + 26, HORIZON, shade(ramp::NIGHT, 0));
    vline(p, X - 6, TOP, HORIZON, shade(ramp::NIGHT, 2));
    hline(p, X - 6, TOP, X + 26, shade(ramp::NIGHT, 3));
    for (int y = TOP + 5; y < HORIZON - 3; y += 6) {
        putpixel(p, X, y, shade(ramp::AMBER, 0));
        putpixel(p, X + 14, y + 3, shade(ramp::AMBER, 0));
    }
    Bitmap hero = sprite_from_art(
        {
            ".....##.......",
            "....####......",
            "....####......",
            ".....##.......",
            "...######.....",
            "..########....",
            "..##.#########",
            "..##.####.#.##",
            "..##.####.....",
            "...#.####.....",
            ".....####.....",
            ".....####.....",
            "....##..##....",
            "....##..##....",
            "....##..##....",
            "...##....##...",
            "...##....##...",
            "..###....###..",
        },
        {{'#', colour::NEAR_BLACK}});
    emboss(hero.get(), shade(ramp::SKY, 8), colour::NEAR_BLACK);
    paste(p, hero.get(), X + 3, TOP - hero->h);
}

}  // namespace

void add_title_art(GfxTable& t) {
    Bitmap b = new_bitmap(320, 200, colour::NEAR_BLACK);
    BITMAP* p = b.get();
    night_sky(p, 578);
    planet(p, 276, 58, 42);
    light_beam(p, 52, HORIZON, 110, 0, 150, 0, 0.5);
    light_beam(p, 262, HORIZON, 188, 0, 218, 0, 0.4);
    saucer(p, 162, 62);
    city(p, 5780);
    hero_on_the_roof(p);
    const Bitmap q = title_letter('Q'), x = title_letter('X');
    paste(p, q.get(), 14, 40);
    paste(p, x.get(), 250, 40);
    // Never transparent: what was index 0 is the near-black of the palette.
    replace_colour(p, 0, colour::NEAR_BLACK);
    t.put(578, std::move(b));
}

}  // namespace datagen
