// The city: its streets at dusk (stage 6A) and at night (6B), the rooftops
// over the sewer (7A), the metro (7B) and the daytime city of the user tile
// sets.
//
// Stage 6: '1' the ground, '2' the pavement, 'F' the inside of a building,
// '3' its floors and '#' its roof; from outside the insides are covered by
// ')' (the front with a window) and '0' (the front with a cornice, over the
// floors and the roof), which tile together as one brick front. '-' is the
// low way home, a dark passage.
// Stage 7A: '1' the buildings, ')' their roofs and the streets, '0' (and
// 'O') the steel vent, plug and grate, '4' the fire escape, 'F' the sewer
// with its walls '#' and pipes '7' and '8'; inside, 'F' is covered by '2',
// '7' and 'Z' by '7', '8' by '8', so '2' is the sewer in the dark (the map
// has no '2' cell): the player who climbs down is lost from sight in it. The
// event layer is the night sky swept by searchlights.
// Stage 7B: '1' the buildings and rock, '2' roofs and platforms, '0' (and
// 'O') the tunnel vault, '3' the plug, '!' the lamps.
// User City: '2' and '#' are a mirror pair (the editor's mirror swaps them).
#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/core/pixel_font.h"
#include "datagen/levels/backdrop_kit.h"
#include "datagen/levels/stage_sets.h"

namespace datagen {

namespace {

constexpr int LAST = TILE - 1;

// The sewer as a player sees it from inside with the lights gone: its
// slimy brick sunk in shadow, a band of sewage along the bottom and a few
// drips, so that it reads as the tunnel the player went down into.
Bitmap sewer_dark(const BITMAP* inside) {
    Bitmap t = dimmed(inside, 0.45);
    BITMAP* b = t.get();
    for (int y = 22; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x)
            putpixel(b, x, y, dithered(ramp::OLIVE, y == 22 ? 3.0 : 1.2 + 0.6 * std::sin((x + 2 * y) * TAU / 16.0), x, y));
    for (int x : {5, 18, 27}) vline(b, x, 3 + x % 7, 8 + x % 7, shade(ramp::TEAL, 2));
    return t;
}

// A window in the brick front, lit or dark, with sill and lintel.
Bitmap windowed(const BITMAP* bricks, bool lit, std::uint32_t seed) {
    Bitmap t = copy_of(bricks);
    BITMAP* b = t.get();
    Rng rng(seed);
    rectfill(b, 8, 6, 23, 24, colour::NEAR_BLACK);
    if (lit) ramp_gradient(b, 9, 7, 22, 23, ramp::AMBER, 3.0, 0.5);
    else ramp_gradient(b, 9, 7, 22, 23, ramp::NIGHT, 1.0, 3.0);
    vline(b, 15, 7, 23, shade(ramp::CONCRETE, 5));
    hline(b, 9, 14, 22, shade(ramp::CONCRETE, 5));
    rectfill(b, 6, 25, 25, 26, shade(ramp::CONCRETE, 6));  // sill
    rectfill(b, 7, 4, 24, 5, shade(ramp::CONCRETE, 4));    // lintel
    return t;
}

// The brick front with a stone cornice along its top: over a building's
// floors it marks each storey, over its roof the top of the building.
Bitmap corniced(const BITMAP* bricks, Ramp stone) {
    Bitmap t = copy_of(bricks);
    BITMAP* b = t.get();
    rectfill(b, 0, 0, LAST, 4, shade(stone, 4));
    hline(b, 0, 0, LAST, shade(stone, 6));
    hline(b, 0, 5, LAST, colour::NEAR_BLACK);
    for (int x = 2; x < TILE; x += 8) rectfill(b, x, 6, x + 3, 7, shade(stone, 2));
    return t;
}

// The iron landing of a fire escape: a grating over a braced iron frame
// with dark mesh between the braces, so that it reads as one solid piece.
Bitmap fire_escape(Ramp r) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    for (int y = 6; y < LAST - 2; ++y)
        for (int x = 0; x < TILE; ++x) putpixel(b, x, y, (x + y) % 3 ? shade(ramp::NIGHT, 1) : shade(r, 1));
    rectfill(b, 0, 0, LAST, 5, shade(r, 3));
    for (int x = 0; x < TILE; x += 3) vline(b, x, 1, 4, shade(r, 1));
    hline(b, 0, 0, LAST, shade(r, 6));
    hline(b, 0, 5, LAST, colour::NEAR_BLACK);
    for (int x : {0, LAST - 2}) rectfill(b, x, 6, x + 2, LAST, shade(r, 3));
    line(b, 2, 6, LAST - 2, LAST - 2, shade(r, 3));
    line(b, LAST - 2, 6, 2, LAST - 2, shade(r, 3));
    rectfill(b, 0, LAST - 2, LAST, LAST, shade(r, 3));
    hline(b, 0, LAST, LAST, colour::NEAR_BLACK);
    return t;
}

// Pipes of the sewer: `upright` a pipe down the cell's left side (so that
// as a cover it leaves most of what is behind it in view), otherwise a
// pipe across its middle.
Bitmap sewer_pipe(Ramp r, bool upright) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    if (upright) {
        ramp_gradient_h(b, 2, 0, 17, LAST, r, 5.0, 1.0);
        vline(b, 1, 0, LAST, colour::NEAR_BLACK);
        vline(b, 18, 0, LAST, colour::NEAR_BLACK);
        rectfill(b, 0, 12, 19, 16, shade(r, 2));  // a collar
        rect(b, 0, 12, 19, 16, colour::NEAR_BLACK);
    } else {
        ramp_gradient(b, 0, 6, LAST, 25, r, 5.0, 1.0);
        hline(b, 0, 5, LAST, colour::NEAR_BLACK);
        hline(b, 0, 26, LAST, colour::NEAR_BLACK);
        rectfill(b, 12, 4, 17, 27, shade(r, 2));
        rect(b, 12, 4, 17, 27, colour::NEAR_BLACK);
    }
    return t;
}

// The inside of a building seen through its open front: a quiet wallpaper
// of faint stripes and a small print, with no line across it, so that the
// plank floors in front of it stand out as the only edges.
Bitmap wallpaper(Ramp r, double level, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            double l = level + ((x % 8) < 4 ? 0.25 : 0.0);
            if ((x % 8 == 2) && (y % 8 == 3)) l += 0.75;  // a small flower print
            putpixel(b, x, y, dithered(r, l, x, y));
        }
    return t;
}

// A shop window: lit goods behind glass under an awning edge.
Bitmap shop_window(Ramp awning) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    ramp_gradient(b, 0, 0, LAST, LAST, ramp::AMBER, 2.5, 0.5);
    for (int x = 3; x < TILE; x += 9) rectfill(b, x, 18, x + 5, 27, shade(ramp::PINK, 3 + x % 3));
    for (int x = 0; x < TILE; ++x) {
        putpixel(b, x, 0, (x / 4) % 2 ? shade(awning, 3) : colour::WHITE);
        putpixel(b, x, 1, (x / 4) % 2 ? shade(awning, 3) : colour::WHITE);
    }
    rectfill(b, 0, 28, LAST, LAST, shade(ramp::CONCRETE, 3));
    line(b, 4, 26, 14, 4, shade(ramp::YELLOW, 12));
    return t;
}

// Bars with gaps between: a grate or fence the player is seen through.
Bitmap grate(Ramp r) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    for (int x = 1; x < TILE; x += 6) {
        rectfill(b, x, 0, x + 2, LAST, shade(r, 3));
        vline(b, x, 0, LAST, shade(r, 5));
        vline(b, x + 2, 0, LAST, shade(r, 1));
    }
    for (int y : {3, 27}) {
        rectfill(b, 0, y, LAST, y + 2, shade(r, 4));
        hline(b, 0, y, LAST, shade(r, 6));
        hline(b, 0, y + 2, LAST, colour::NEAR_BLACK);
    }
    return t;
}

Bitmap dark_passage(Ramp r) {
    Bitmap t = blank_tile();
    ramp_gradient(t.get(), 0, 0, LAST, LAST, r, 0.0, 1.5);
    hline(t.get(), 0, LAST, LAST, shade(r, 3));
    return t;
}

// A station name board on the tiled wall.
Bitmap station_sign(const BITMAP* wall, Ramp board) {
    Bitmap t = copy_of(wall);
    BITMAP* b = t.get();
    rectfill(b, 1, 9, 30, 22, shade(board, 2));
    rect(b, 1, 9, 30, 22, colour::NEAR_BLACK);
    hline(b, 2, 10, 29, shade(board, 4));
    small_text(b, 16 - small_text_width("METRO") / 2, 13, "METRO", colour::WHITE);
    return t;
}

// A lamp hanging in the tunnel: a caged box with a bright face.
Bitmap tunnel_lamp(Ramp r) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    rectfill(b, 13, 0, 18, 6, shade(r, 2));
    bevel_box(b, 3, 6, 28, LAST, r, 3);
    ramp_gradient(b, 6, 10, 25, 27, ramp::YELLOW, 15.0, 10.0);
    for (int x = 9; x < 25; x += 5) vline(b, x, 10, 27, shade(r, 1));
    rect(b, 3, 6, 28, LAST, colour::NEAR_BLACK);
    return t;
}

// A coloured band along the middle of a tiled wall.
Bitmap banded(const BITMAP* wall, int band) {
    Bitmap t = copy_of(wall);
    rectfill(t.get(), 0, 13, LAST, 18, band);
    hline(t.get(), 0, 13, LAST, shifted(band, 2));
    hline(t.get(), 0, 18, LAST, shifted(band, -2));
    return t;
}

struct CityLook {
    Ramp sky_top, sky_bottom;
    double top_level, bottom_level;
    bool stars;
    int far_body, far_edge, near_body, near_edge, window, window_2;
    double lit;
};

Bitmap skyline_scene(const CityLook& c, std::uint32_t seed) {
    Bitmap bg = backdrop(shade(c.sky_top, 2));
    BITMAP* b = bg.get();
    sky(b, c.sky_top, c.top_level, c.top_level + 2.5, 0, 80);
    sky(b, c.sky_bottom, c.bottom_level - 2.0, c.bottom_level, 81, 170);
    if (c.stars) starry(b, 0, 70, 60, seed);
    skyline(b, {70, 110, 14, 30, c.far_body, c.far_edge, c.window, -1, c.lit * 0.7, 170}, seed + 1);
    skyline(b, {100, 140, 18, 36, c.near_body, c.near_edge, c.window, c.window_2, c.lit, 199}, seed + 2);
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

// Rooftops close by: water towers, chimneys, antennas and a parapet.
Bitmap roof_tops(int body, int edge, std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    Rng rng(seed);
    int x = 0;
    while (x < BACK_PERIOD) {
        const int w = std::min(rng.range(40, 80), BACK_PERIOD - x), top = rng.range(150, 176);
        const int kind = rng.range(0, 2);
        around([&](int dx) {
            rectfill(b, x + dx, top, x + dx + w - 1, BACK_H - 1, body);
            hline(b, x + dx, top, x + dx + w - 1, edge);
            if (kind == 0) {  // a water tower on legs
                const int cx = x + dx + w / 2;
                for (int l : {-8, 8}) vline(b, cx + l, top - 16, top, body);
                rectfill(b, cx - 10, top - 36, cx + 10, top - 16, body);
                triangle(b, cx - 11, top - 36, cx + 11, top - 36, cx, top - 46, body);
                vline(b, cx - 10, top - 36, top - 16, edge);
            } else if (kind == 1) {  // chimneys
                rectfill(b, x + dx + 6, top - 14, x + dx + 12, top, body);
                rectfill(b, x + dx + w - 14, top - 9, x + dx + w - 9, top, body);
            } else {  // an antenna
                vline(b, x + dx + w / 3, top - 34, top, body);
                hline(b, x + dx + w / 3 - 6, top - 26, x + dx + w / 3 + 6, body);
                hline(b, x + dx + w / 3 - 4, top - 20, x + dx + w / 3 + 4, body);
                putpixel(b, x + dx + w / 3, top - 35, colour::FLASH_RED);
            }
        });
        x += w;
    }
    close_seam(b);
    return bg;
}

// Sweeping searchlights over a scene.
Bitmap searchlit(const BITMAP* scene) {
    Bitmap out = copy_of(scene);
    BITMAP* b = out.get();
    for (int i = 0; i < 3; ++i) {
        const int base = 40 + i * BACK_PERIOD / 3, tip = base + (i % 2 ? 60 : -50);
        around([&](int dx) {
            for (int y = 0; y < 170; ++y) {
                const double t = y / 170.0;
                const int cx = static_cast<int>(tip + (base - tip) * t) + dx, half = static_cast<int>(22 - 18 * t);
                for (int x2 = cx - half; x2 <= cx + half; ++x2)
                    if (x2 >= 0 && x2 < BACK_W && dither_on(x2, y, 0.5))
                        putpixel(b, x2, y, shifted(getpixel(b, x2, y), 3));
            }
        });
    }
    close_seam(b);
    return out;
}

// A viaduct of arches on piers, in front of the city: the elevated line.
Bitmap viaduct(int body, int edge, std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    constexpr int ARCHES = 4;
    rectfill(b, 0, 120, BACK_W - 1, 134, body);
    hline(b, 0, 120, BACK_W - 1, edge);
    for (int x = 0; x < BACK_W; x += 8) vline(b, x, 114, 119, body);  // railing
    hline(b, 0, 114, BACK_W - 1, body);
    for (int i = 0; i < ARCHES; ++i) {
        const int x = i * BACK_PERIOD / ARCHES;
        around([&](int dx) {
            rectfill(b, x + dx - 7, 134, x + dx + 7, BACK_H - 1, body);
            vline(b, x + dx - 7, 134, BACK_H - 1, edge);
        });
    }
    (void)seed;
    close_seam(b);
    return bg;
}

struct CityKit {
    Ramp brick;
    double brick_level;
    Ramp concrete;
    double concrete_level;
    std::uint32_t seed;
};

TileSetArt street_set(const CityKit& c) {
    TileSetArt a;
    Kit k;
    k.seed = c.seed;
    k.main = bricks_body(c.brick, c.brick_level, shade(ramp::CONCRETE, 2), 16, 8, c.seed);
    k.main_dress = {Top::CRUST, ramp::CONCRETE, Under::SHADOW, ramp::CONCRETE, colour::NEAR_BLACK};
    k.second = concrete_body(c.concrete, c.concrete_level, c.seed + 1);
    k.second_dress = {Top::TRIM, ramp::CONCRETE, Under::SHADOW, ramp::CONCRETE, colour::NEAR_BLACK};
    k.drip = Under::DRIPS;
    k.water = {ramp::WATER, 1.0, 3.5, shade(ramp::ICE, 4)};
    standard_tiles(a, k);
    a.tile(tile::DOOR_A) = door(DoorKind::WOODEN, ramp::CONCRETE, ramp::BROWN, shade(ramp::AMBER, 3), c.seed + 32);
    a.tile(tile::DOOR_B) = door(DoorKind::WOODEN, ramp::CONCRETE, ramp::MAROON, shade(ramp::RED, 8), c.seed + 33);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::CRACKED, c.concrete, c.seed + 39);
    a.tile(tile::FITTING) = windowed(k.main.get(), false, c.seed + 28);
    return a;
}

// The street stages' own codes (see the top of the file).
void street_codes(TileSetArt& a, const CityKit& c, Ramp paper) {
    const BITMAP* bricks = a.tile(tile::WALL_0).get();
    Bitmap ground = concrete_body(c.concrete, c.concrete_level - 1.0, c.seed + 2);
    a.code('1') = copy_of(ground.get());
    a.code('2') = block(ground.get(), {Top::TRIM, ramp::CONCRETE, Under::SHADOW, ramp::CONCRETE, colour::NEAR_BLACK}, EDGE_TOP,
                        c.seed + 3);
    a.code(')') = windowed(bricks, true, c.seed + 20);
    a.code('0') = corniced(bricks, ramp::CONCRETE);
    a.code('F') = dimmed(wallpaper(paper, 3.0, c.seed + 35).get(), 0.6);
    a.code('3') = block(planks_body(ramp::BROWN, 3.5, false, c.seed + 13).get(),
                        {Top::TRIM, ramp::BROWN, Under::TRIM, ramp::BROWN, colour::NEAR_BLACK}, EDGE_TOP | EDGE_BOTTOM, c.seed + 13);
    a.code('#') = block(concrete_body(ramp::CONCRETE, 2.5, c.seed + 23).get(),
                        {Top::TAR, ramp::GREY, Under::TRIM, ramp::CONCRETE, colour::NEAR_BLACK}, EDGE_TOP | EDGE_BOTTOM, c.seed + 23);
    a.code('-') = dark_passage(c.concrete);
}

}  // namespace

TileSetArt city_block_art() {
    const CityKit c{ramp::MAROON, 4.2, ramp::CONCRETE, 3.5, 601};
    TileSetArt a = street_set(c);
    street_codes(a, c, ramp::SAND);
    a.tile(tile::FILL_2) = shop_window(ramp::RED);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SIGN_DOOR, ramp::CONCRETE, 634);
    a.far = skyline_scene({ramp::PURPLE, ramp::ORANGE, 1.0, 11.0, false, shade(ramp::PURPLE, 3), shade(ramp::PURPLE, 4),
                           shade(ramp::PURPLE, 1), shade(ramp::PURPLE, 2), shade(ramp::AMBER, 1), shade(ramp::YELLOW, 8), 0.3},
                          650);
    a.near = roof_tops(shade(ramp::NIGHT, 1), shade(ramp::NIGHT, 3), 651);
    // Drawn plain-tiled for many frames: the street under flashing police lights.
    a.event = retinted(a.far.get(), ramp::BLUE, 1.0, 0.5);
    return a;
}

TileSetArt city_fever_art() {
    const CityKit c{ramp::BROWN, 3.5, ramp::STEEL, 3.5, 661};
    TileSetArt a = street_set(c);
    street_codes(a, c, ramp::PURPLE);
    a.tile(tile::FILL_2) = shop_window(ramp::BLUE);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SIGN_DOOR, ramp::STEEL, 694);
    a.far = skyline_scene({ramp::SKY, ramp::PURPLE, 0.0, 3.5, true, shade(ramp::NIGHT, 2), shade(ramp::NIGHT, 3),
                           shade(ramp::NIGHT, 0), shade(ramp::NIGHT, 1), shade(ramp::PINK, 5), shade(ramp::TEAL, 6), 0.4},
                          710);
    a.near = roof_tops(shade(ramp::NIGHT, 0), shade(ramp::PURPLE, 1), 711);
    a.event = retinted(a.far.get(), ramp::PINK, 1.0, 0.0);
    return a;
}

TileSetArt rooftops_art() {
    TileSetArt a;
    Kit k;
    k.seed = 721;
    k.main = bricks_body(ramp::CONCRETE, 3.3, colour::NEAR_BLACK, 16, 8, k.seed);
    k.main_dress = {Top::TRIM, ramp::CONCRETE, Under::SHADOW, ramp::CONCRETE, colour::NEAR_BLACK};
    k.second = concrete_body(ramp::STEEL, 2.5, k.seed + 1);
    k.second_dress = {Top::TRIM, ramp::STEEL, Under::SHADOW, ramp::STEEL, colour::NEAR_BLACK};
    k.drip = Under::DRIPS;
    k.water = {ramp::TEAL, 0.0, 1.2, shade(ramp::LIME, 3)};
    standard_tiles(a, k);
    story_ground(a, k, '1', ')');
    a.code('0') = grate(ramp::STEEL);
    a.code('4') = fire_escape(ramp::STEEL);
    // The sewer: its dark inside, slimy brick walls and pipes; and the same
    // inside darker still, with the sewage running along its floor, for
    // the cover that hides the player in it.
    a.code('F') = dimmed(recessed(wet_body(k.main.get(), ramp::OLIVE, 735).get(), 2).get(), 0.7);
    a.code('2') = sewer_dark(a.code('F').get());
    a.code('#') = wet_body(k.main.get(), ramp::OLIVE, 723);
    a.code('7') = sewer_pipe(ramp::CONCRETE, true);
    a.code('8') = sewer_pipe(ramp::CONCRETE, false);
    a.tile(tile::FITTING) = windowed(k.main.get(), true, 748);
    a.tile(tile::EXIT) = exit_tile(ExitKind::PIPE, ramp::CONCRETE, 744);
    a.tile(tile::DOOR_A) = door(DoorKind::BULKHEAD, ramp::CONCRETE, ramp::STEEL, shade(ramp::GREEN, 12), 742);
    a.tile(tile::DOOR_B) = door(DoorKind::BULKHEAD, ramp::CONCRETE, ramp::STEEL, shade(ramp::RED, 9), 743);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::CRACKED, ramp::CONCRETE, 749);
    mirror_pairs(a);
    a.far = skyline_scene({ramp::SKY, ramp::NIGHT, 0.0, 4.0, true, shade(ramp::NIGHT, 3), shade(ramp::NIGHT, 4),
                           shade(ramp::NIGHT, 1), shade(ramp::NIGHT, 2), shade(ramp::AMBER, 1), shade(ramp::YELLOW, 9), 0.3},
                          760);
    {
        BITMAP* b = a.far.get();
        moon(b, 250, 36, 14, ramp::FROST);
        close_seam(b);
    }
    a.near = roof_tops(colour::NEAR_BLACK, shade(ramp::NIGHT, 2), 761);
    a.event = searchlit(a.far.get());
    return a;
}

TileSetArt metro_art() {
    TileSetArt a;
    Kit k;
    k.seed = 781;
    k.main = concrete_body(ramp::CONCRETE, 3.6, k.seed);
    k.main_dress = {Top::TRIM, ramp::AMBER, Under::SHADOW, ramp::CONCRETE, colour::NEAR_BLACK};
    k.second = ceramic_body(shade(ramp::CHROME, 5), shade(ramp::CHROME, 4), shade(ramp::STEEL, 2), 8);
    k.second_dress = {Top::TRIM, ramp::AMBER, Under::SHADOW, ramp::STEEL, colour::NEAR_BLACK};
    k.drip = Under::DRIPS;
    k.water = {ramp::WATER, 1.0, 3.5, shade(ramp::ICE, 4)};
    standard_tiles(a, k);
    story_ground(a, k, '1', '2');
    a.code('0') = door(DoorKind::BULKHEAD, ramp::CONCRETE, ramp::STEEL, shade(ramp::RED, 9), 790);
    a.code('3') = breakable(BreakKind::RUBBLE, ramp::CONCRETE, 793);
    a.code('!') = tunnel_lamp(ramp::STEEL);
    a.tile(tile::SECOND) = banded(k.second.get(), shade(ramp::BLUE, 3));
    a.tile(tile::FITTING) = station_sign(k.second.get(), ramp::BLUE);
    a.tile(tile::FILL_1) = dimmed(recessed(k.second.get(), 1).get(), 0.6);
    a.tile(tile::FILL_3) = dark_passage(ramp::STEEL);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SIGN_DOOR, ramp::STEEL, 794);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::CRACKED, ramp::CONCRETE, 799);
    a.far = skyline_scene({ramp::PURPLE, ramp::PINK, 1.0, 5.0, false, shade(ramp::PURPLE, 2), shade(ramp::PURPLE, 3),
                           shade(ramp::PURPLE, 1), shade(ramp::PURPLE, 2), shade(ramp::AMBER, 1), -1, 0.25},
                          800);
    a.near = viaduct(shade(ramp::NIGHT, 1), shade(ramp::NIGHT, 3), 801);
    a.event = retinted(a.far.get(), ramp::MAROON, 1.0, 0.0);
    return a;
}

TileSetArt user_city_art() {
    TileSetArt a = street_set({ramp::RED, 4.5, ramp::CONCRETE, 4.5, 821});
    a.tile(tile::SECOND_WET) = mirrored(a.tile(tile::CEILING).get());
    a.tile(tile::SECOND_TOP) = windowed(a.tile(tile::WALL_0).get(), true, 840);
    a.tile(tile::FILL_1) = behind(shop_window(ramp::GREEN).get());
    a.tile(tile::FILL_2) = recessed(a.tile(tile::SECOND).get(), 2);
    const WaterLook canal{ramp::WATER, 1.5, 4.0, shade(ramp::ICE, 5)};
    a.tile(tile::FILL_3) = water_sheet(canal, false, 843);
    a.tile(tile::FILL_4) = water_sheet(canal, true, 843);
    a.tile(tile::DEEP_WATER) = deep_water(canal, 844);
    a.tile(tile::WADING_WATER) = wading_water(canal, 844);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SIGN_DOOR, ramp::CONCRETE, 854);
    a.far = skyline_scene({ramp::SKY, ramp::SKY, 9.0, 14.0, false, shade(ramp::STEEL, 5), shade(ramp::STEEL, 7),
                           shade(ramp::STEEL, 3), shade(ramp::STEEL, 5), shade(ramp::SKY, 12), -1, 0.2},
                          860);
    a.near = roof_tops(shade(ramp::STEEL, 1), shade(ramp::STEEL, 3), 861);
    a.event = copy_of(a.far.get());
    return a;
}

}  // namespace datagen
