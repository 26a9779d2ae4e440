// The roads to the city: the freeway by day (stage 5A) and the highway at
// dusk (stage 5B).
//
// The maps' codes: '1' the concrete embankment, '2' the road on it (asphalt
// with lane marks), '0' steel walkways, '/' ramps; '8' and its kin are steel
// girders, '*' a road sign. The event layer is the scene in the glare of
// passing lights, flashed for single frames. Clouds drift over 5B at
// heights 66 to 76.
#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/levels/backdrop_kit.h"
#include "datagen/levels/stage_sets.h"

namespace datagen {

namespace {

constexpr int LAST = TILE - 1;

// Asphalt laid on the concrete: the top 9 rows, with a dashed lane mark.
Bitmap road_deck(const BITMAP* concrete, int asphalt, int mark) {
    Bitmap t = copy_of(concrete);
    BITMAP* b = t.get();
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < TILE; ++x) putpixel(b, x, y, dither_on(x, y, 0.2) ? shifted(asphalt, 1) : asphalt);
    hline(b, 0, 0, LAST, shifted(asphalt, 2));
    hline(b, 6, 4, 21, mark);
    hline(b, 0, 9, LAST, colour::NEAR_BLACK);
    hline(b, 0, 10, LAST, shifted(getpixel(b, 0, 12), -1));
    return t;
}

Bitmap road_sign(Ramp face) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    rectfill(b, 0, 0, LAST, LAST, shade(ramp::STEEL, 2));
    rectfill(b, 2, 2, LAST - 2, LAST - 2, shade(face, 3));
    rect(b, 3, 3, LAST - 3, LAST - 3, colour::WHITE);
    rectfill(b, 14, 8, 17, 26, colour::WHITE);  // an arrow up
    triangle(b, 9, 12, 22, 12, 15, 5, colour::WHITE);
    return t;
}

// A guard rail on its posts, to stand along the near layer's road.
void guard_rail(BITMAP* b, int y, Ramp r) {
    for (int x = 0; x < BACK_W; x += 29) rectfill(b, x, y, x + 2, y + 14, shade(r, 2));
    rectfill(b, 0, y + 2, BACK_W - 1, y + 6, shade(r, 5));
    hline(b, 0, y + 2, BACK_W - 1, shade(r, 7));
    hline(b, 0, y + 7, BACK_W - 1, colour::NEAR_BLACK);
}

Bitmap roadside(bool dusk, std::uint32_t seed) {
    Bitmap bg = backdrop(shade(ramp::SKY, 10));
    BITMAP* b = bg.get();
    if (dusk) {
        sky(b, ramp::PURPLE, 1.5, 5.0, 0, 60);
        sky(b, ramp::ORANGE, 6.0, 11.5, 61, 140);
    } else {
        sky(b, ramp::SKY, 9.0, 14.5, 0, 140);
    }
    const Profile hills(seed, 128, 14, 2, 4, 3);
    ridge(b, hills, BACK_H - 1, dusk ? ramp::PURPLE : ramp::GREEN, dusk ? 2.0 : 6.0, 0.5);
    SkylineLook city{96, 128, 10, 24, dusk ? shade(ramp::NIGHT, 2) : shade(ramp::STEEL, 5),
                     dusk ? shade(ramp::NIGHT, 3) : shade(ramp::STEEL, 6), dusk ? shade(ramp::AMBER, 1) : -1, -1, 0.35, 140};
    skyline(b, city, seed + 1);
    // The freeway embankment across the picture.
    rectfill(b, 0, 150, BACK_W - 1, BACK_H - 1, dusk ? shade(ramp::CONCRETE, 1) : shade(ramp::CONCRETE, 3));
    rectfill(b, 0, 146, BACK_W - 1, 150, shade(ramp::GREY, 4));
    hline(b, 0, 146, BACK_W - 1, shade(ramp::GREY, 8));
    for (int x = 0; x < BACK_W; x += 22) hline(b, x, 148, x + 10, shade(ramp::YELLOW, 8));
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

// Lamp posts, gantry signs and the guard rail nearer the eye.
Bitmap road_furniture(bool dusk, std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    Rng rng(seed);
    const int post = dusk ? shade(ramp::NIGHT, 1) : shade(ramp::STEEL, 2);
    for (int i = 0; i < 4; ++i) {
        const int x = i * BACK_PERIOD / 4 + 20;
        around([&](int dx) {
            rectfill(b, x + dx, 90, x + dx + 2, 182, post);
            hline(b, x + dx, 90, x + dx + 14, post);
            rectfill(b, x + dx + 12, 90, x + dx + 18, 93, post);
            hline(b, x + dx + 13, 94, x + dx + 17, dusk ? shade(ramp::YELLOW, 13) : shade(ramp::CHROME, 6));
        });
    }
    const int gx = rng.range(100, 200);
    around([&](int dx) {
        rectfill(b, gx + dx - 40, 60, gx + dx + 40, 64, post);
        rectfill(b, gx + dx - 40, 60, gx + dx - 37, 182, post);
        rectfill(b, gx + dx + 37, 60, gx + dx + 40, 182, post);
        rectfill(b, gx + dx - 30, 66, gx + dx + 30, 86, shade(ramp::GREEN, 4));
        rect(b, gx + dx - 29, 67, gx + dx + 29, 85, colour::WHITE);
        for (int k = 0; k < 3; ++k) hline(b, gx + dx - 24, 72 + k * 5, gx + dx + 4 + k * 6, shade(ramp::GREEN, 12));
    });
    guard_rail(b, 176, dusk ? ramp::CONCRETE : ramp::CHROME);
    rectfill(b, 0, 190, BACK_W - 1, BACK_H - 1, dusk ? shade(ramp::GREY, 2) : shade(ramp::GREY, 4));
    close_seam(b);
    return bg;
}

TileSetArt road_set(bool dusk, std::uint32_t seed) {
    TileSetArt a;
    Kit k;
    k.seed = seed;
    k.main = concrete_body(ramp::CONCRETE, dusk ? 2.5 : 4.2, seed);
    k.main_dress = {Top::CRUST, ramp::CONCRETE, Under::SHADOW, ramp::CONCRETE, colour::NEAR_BLACK};
    k.second = plate_body(dusk ? ramp::MAROON : ramp::STEEL, dusk ? 3.0 : 4.0, true, seed + 1);
    k.second_dress = {Top::TRIM, dusk ? ramp::MAROON : ramp::STEEL, Under::TRIM, ramp::STEEL, colour::NEAR_BLACK};
    k.drip = Under::DRIPS;
    k.water = {ramp::WATER, 1.0, 3.5, shade(ramp::ICE, 4)};
    standard_tiles(a, k);
    a.code('1') = copy_of(k.main.get());
    a.code('2') = road_deck(k.main.get(), shade(ramp::GREY, dusk ? 2 : 3), colour::WHITE);
    // The walkways are painted steel, to stand out against the sky.
    const Ramp paint = dusk ? ramp::MAROON : ramp::ORANGE;
    a.code('0') = block(plate_body(paint, dusk ? 3.0 : 6.0, true, seed + 10).get(),
                        {Top::NONE, paint, Under::SHADOW, paint, colour::NEAR_BLACK}, EDGE_TOP | EDGE_BOTTOM, seed + 10);
    a.tile(tile::FLOOR_LEFT) = block(a.code('2').get(), k.main_dress, EDGE_LEFT, seed + 4);
    a.tile(tile::SECOND_TOP) = road_deck(k.second.get(), shade(ramp::GREY, dusk ? 2 : 3), shade(ramp::YELLOW, 6));
    a.tile(tile::FITTING) = road_sign(ramp::GREEN);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::CRACKED, ramp::CONCRETE, seed + 39);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SIGNPOST, ramp::GREEN, seed + 34);
    a.tile(tile::DOOR_A) = door(DoorKind::BULKHEAD, ramp::CONCRETE, ramp::STEEL, shade(ramp::GREEN, 12), seed + 32);
    a.tile(tile::DOOR_B) = door(DoorKind::BULKHEAD, ramp::CONCRETE, ramp::STEEL, shade(ramp::RED, 9), seed + 33);
    mirror_pairs(a);
    a.far = roadside(dusk, seed + 50);
    a.near = road_furniture(dusk, seed + 51);
    a.event = retinted(a.far.get(), ramp::YELLOW, 0.8, 4.0);
    return a;
}

}  // namespace

TileSetArt freeway_art() { return road_set(false, 501); }
TileSetArt highway_art() { return road_set(true, 521); }

}  // namespace datagen
