// The open country after the escape: the red-rock canyon of the chase
// (stage 3) and the rainy forest at night where the martians are met
// (stage 4).
//
// Stage 3 roles: the event layer is the canyon at sunset, shown once the
// path is clear; clouds drift at heights 66 to 76, so the sky stays open
// there. 'F' and 'Z' are drawn mirrored on INSANE.
// Stage 4 roles: the event layer is the forest lit by lightning, flashed for
// single frames; '7', '&' and '8' are the ceilings that drip and '1' the
// floors that splash in the rain.
#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/levels/backdrop_kit.h"
#include "datagen/levels/stage_sets.h"

namespace datagen {

namespace {

// Flat-topped mesas: a profile clipped at its top.
void mesas(BITMAP* b, const Profile& p, int cap, Ramp r, double level) {
    for (int x = 0; x < BACK_W; ++x) {
        const int top = std::max(cap, p.y(x));
        const bool flat = p.y(x) <= cap;
        for (int y = top; y < BACK_H; ++y) {
            double l = level - std::min(y - top, 40) / 40.0;
            if (y == top) l += 1.5;
            // Faces that rise to the right catch the light from the left.
            if (!flat) l += std::clamp((p.at(x - 2) - p.at(x + 2)) * 0.25, -0.8, 0.8);
            putpixel(b, x, y, dithered(r, std::clamp(l, 0.0, r.count - 1.0), x, y));
        }
    }
}

Bitmap canyon(bool sunset, std::uint32_t seed) {
    Bitmap bg = backdrop(shade(ramp::SKY, 10));
    BITMAP* b = bg.get();
    if (sunset) {
        sky(b, ramp::PURPLE, 2.0, 6.5, 0, 70);
        sky(b, ramp::ORANGE, 7.0, 12.5, 71, 135);
        circlefill(b, 200, 118, 16, shade(ramp::YELLOW, 13));
        circlefill(b, 200, 118, 12, shade(ramp::YELLOW, 15));
    } else {
        sky(b, ramp::SKY, 8.0, 14.5, 0, 135);
    }
    const Profile far_mesas(seed, 116, 26, 2, 4, 4), near_mesas(seed + 1, 140, 22, 3, 4, 5);
    // Distance pales the far mesas towards the sky; the near ones keep the
    // red of the rock, darker than the tiles in front of them.
    mesas(b, far_mesas, 96, ramp::PURPLE, sunset ? 3.0 : 5.5);
    mesas(b, near_mesas, 126, ramp::MAROON, sunset ? 2.5 : 4.0);
    // The canyon's bottom far below lies in shadow: a dark floor with no lit
    // edge, so that through a gap between the rocks it never reads as ground
    // to land on.
    const Profile bottom(seed + 2, 170, 4, 2, 3, 2);
    ridge(b, bottom, BACK_H - 1, ramp::MAROON, sunset ? 1.2 : 1.5, 0.2);
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

// Boulders and cacti on the shadowed canyon floor far below, dark
// silhouettes with no lit tops: the sunlit sand of the tiles stays the only
// ground that looks like ground.
Bitmap canyon_floor(std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    Rng rng(seed);
    const int cactus = shade(ramp::OLIVE, 1), boulder = shade(ramp::MAROON, 1);
    for (int i = 0; i < 7; ++i) {
        const int x = rng.range(0, BACK_PERIOD - 1), h = rng.range(16, 30);
        around([&](int dx) {
            const int cx = x + dx, base = 192;
            rectfill(b, cx - 2, base - h, cx + 2, base, cactus);
            rectfill(b, cx - 8, base - h / 2 - 6, cx - 6, base - h / 2, cactus);
            hline(b, cx - 8, base - h / 2, cx - 3, cactus);
            rectfill(b, cx + 6, base - h / 2 - 10, cx + 8, base - h / 2 - 3, cactus);
            hline(b, cx + 3, base - h / 2 - 3, cx + 8, cactus);
        });
    }
    for (int i = 0; i < 9; ++i) {
        const int x = rng.range(0, BACK_PERIOD - 1), r = rng.range(5, 12);
        around([&](int dx) { ellipsefill(b, x + dx, 196, r + 3, r, boulder); });
    }
    const Profile ground(seed + 5, 194, 3, 2, 3, 2);
    ridge(b, ground, BACK_H - 1, ramp::MAROON, 0.8, 0.2);
    close_seam(b);
    return bg;
}

Bitmap night_forest(bool lightning, std::uint32_t seed) {
    Bitmap bg = backdrop(shade(ramp::NIGHT, 1));
    BITMAP* b = bg.get();
    if (lightning) {
        sky(b, ramp::FROST, 5.0, 2.0, 0, 130);
    } else {
        sky(b, ramp::NIGHT, 2.5, 1.0, 0, 130);
    }
    // Heavy rain clouds.
    const Profile cloud_top(seed + 7, 10, 8, 3, 4, 6);
    cloud_band(b, cloud_top, 60, lightning ? shade(ramp::CLOUD, 3) : shade(ramp::NIGHT, 3),
               lightning ? shade(ramp::FROST, 5) : shade(ramp::NIGHT, 2), seed + 8);
    if (lightning) {
        // The bolt: a jagged line down to the hills, with a glow.
        int x = 180, y = 20;
        Rng rng(seed + 9);
        while (y < 120) {
            const int nx = x + rng.range(-9, 9), ny = y + rng.range(6, 14);
            line(b, x - 1, y, nx - 1, ny, shade(ramp::ICE, 3));
            line(b, x, y, nx, ny, colour::WHITE);
            line(b, x + 1, y, nx + 1, ny, shade(ramp::ICE, 4));
            x = nx;
            y = ny;
        }
    }
    const int hill = lightning ? colour::NEAR_BLACK : shade(ramp::FOREST, 1);
    const int hill_2 = lightning ? shade(ramp::NIGHT, 0) : shade(ramp::FOREST, 0);
    const Profile hills(seed, 120, 16, 2, 4, 4), ground(seed + 1, 150, 8, 3, 4, 3);
    fill_below(b, hills, BACK_H - 1, [&](int, int, int, double) { return hill; });
    pines(b, hills, 40, 18, 34, hill, lightning ? shade(ramp::NIGHT, 2) : shade(ramp::FOREST, 2), seed + 2);
    fill_below(b, ground, BACK_H - 1, [&](int, int, int, double) { return hill_2; });
    pines(b, ground, 22, 34, 56, hill_2, lightning ? shade(ramp::NIGHT, 1) : shade(ramp::FOREST, 1), seed + 3);
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

// Big trunks and hanging leaves framing the view, ferns below.
Bitmap forest_frame(std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    Rng rng(seed);
    for (int i = 0; i < 3; ++i) {
        const int x = i * BACK_PERIOD / 3 + rng.range(10, 60), w = rng.range(7, 11);
        around([&](int dx) {
            column(b, x + dx - w, x + dx + w, 0, 199, ramp::BROWN, 0.2, 2.5);
            for (int y = 8; y < 200; y += 13) hline(b, x + dx - w + 2, y, x + dx + w - 3, shade(ramp::BROWN, 0));
        });
    }
    const Profile leaves(seed + 1, 8, 10, 3, 5, 8);
    for (int x = 0; x < BACK_W; ++x)
        for (int y = 0; y <= leaves.y(x); ++y) putpixel(b, x, y, dithered(ramp::FOREST, 1.0 + (y == leaves.y(x)), x, y));
    for (int i = 0; i < 16; ++i) {
        const int x = rng.range(0, BACK_PERIOD - 1);
        around([&](int dx) {
            for (int f = -3; f <= 3; ++f) line(b, x + dx, 199, x + dx + f * 4, 186 + std::abs(f) * 2, shade(ramp::FOREST, 2));
        });
    }
    close_seam(b);
    return bg;
}

}  // namespace

TileSetArt canyon_chase_art() {
    TileSetArt a;
    Kit k;
    k.seed = 301;
    k.main = rock_body(ramp::ORANGE, 3.5, 9.5, k.seed, true, 3);
    k.main_dress = {Top::SAND, ramp::SAND, Under::SHADOW, ramp::MAROON, shade(ramp::MAROON, 0)};
    k.second = stones_body(ramp::MAROON, 1.5, 7.0, shade(ramp::MAROON, 0), 9, k.seed + 1);
    k.second_dress = {Top::CRUST, ramp::MAROON, Under::SHADOW, ramp::MAROON, shade(ramp::MAROON, 0)};
    k.drip = Under::SPIKES;
    k.water = {ramp::WATER, 1.5, 4.0, shade(ramp::ICE, 4)};
    standard_tiles(a, k);
    // The map's codes: '1' canyon rock, '2' its sunlit top, '3' the boulder
    // that plugs the pass, 'O' the rock gate (drawn as '0'), 'F' bushes.
    story_ground(a, k, '1', '2');
    a.code('3') = breakable(BreakKind::RUBBLE, ramp::MAROON, 313);
    a.code('0') = breakable(BreakKind::CRACKED, ramp::ORANGE, 310);
    a.code('F') = bush(ramp::OLIVE, 3.0, 335);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::RUBBLE, ramp::ORANGE, 339);
    a.tile(tile::FILL_4) = recessed(k.main.get(), 5);
    a.tile(tile::EXIT) = exit_tile(ExitKind::DAYLIGHT, ramp::MAROON, 334);
    a.tile(tile::DOOR_A) = door(DoorKind::WOODEN, ramp::MAROON, ramp::BROWN, shade(ramp::AMBER, 3), 332);
    a.tile(tile::DOOR_B) = door(DoorKind::WOODEN, ramp::MAROON, ramp::BROWN, shade(ramp::RED, 8), 333);
    a.far = canyon(false, 350);
    a.near = canyon_floor(351);
    a.event = canyon(true, 350);
    return a;
}

TileSetArt rain_forest_art() {
    TileSetArt a;
    Kit k;
    k.seed = 401;
    k.main = soil_body(ramp::BROWN, 1.2, 5.0, k.seed);
    k.main_dress = {Top::GRASS, ramp::GREEN, Under::ROOTS, ramp::BROWN, colour::NEAR_BLACK};
    k.second = stones_body(ramp::CONCRETE, 0.8, 4.5, colour::NEAR_BLACK, 9, k.seed + 1);
    k.second_dress = {Top::MOSS, ramp::FOREST, Under::SHADOW, ramp::CONCRETE, colour::NEAR_BLACK};
    k.drip = Under::DRIPS;
    k.water = {ramp::WATER, 0.5, 2.5, shade(ramp::ICE, 3)};
    standard_tiles(a, k);
    a.tile(tile::FITTING) = foliage_body(ramp::FOREST, 1.0, 5.0, 428);
    // The map's codes: '2' earth, '3' its grass, '1' grass with a puddle,
    // '5' branches to stand on, '7' a ledge that drips, and the trees a
    // player walks past: 'f' trunks and 'F' leaves, darker than the ground.
    story_ground(a, k, '2', '3');
    a.code('1') = puddled(a.code('3').get(), k.water);
    a.code('5') = bough(ramp::SAND, ramp::FOREST, 405);
    a.code('7') = block(k.main.get(), {Top::NONE, ramp::FOREST, Under::DRIPS, ramp::ICE, colour::NEAR_BLACK}, EDGE_BOTTOM, 407);
    a.code('f') = trunk(ramp::BROWN, 1.5, 14, 436);
    a.code('F') = leaves(ramp::FOREST, 1.0, 3.5, 435);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::CRACKED, ramp::CONCRETE, 439);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SIGNPOST, ramp::BROWN, 434);
    a.tile(tile::DOOR_A) = door(DoorKind::WOODEN, ramp::BROWN, ramp::BROWN, shade(ramp::AMBER, 3), 432);
    a.tile(tile::DOOR_B) = door(DoorKind::WOODEN, ramp::BROWN, ramp::BROWN, shade(ramp::RED, 8), 433);
    a.tile(tile::FILL_3) = foliage_body(ramp::FOREST, 0.0, 2.5, 437);
    mirror_pairs(a);
    a.far = night_forest(false, 450);
    a.near = forest_frame(451);
    a.event = night_forest(true, 450);
    return a;
}

}  // namespace datagen
