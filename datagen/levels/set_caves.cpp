// The caves: the sandstone cavern under the desert (stage 2) and the cold
// crystal cave of the user tile sets.
//
// Stage 2 roles: '?' is the rock pile the lever brings down; the exit 'Z' is
// the low opening to daylight that the player crawls into (drawn mirrored on
// INSANE, so it is symmetric).
#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/levels/backdrop_kit.h"
#include "datagen/levels/stage_sets.h"

namespace datagen {

namespace {

// Crystals growing out of the rock: the fitting of the crystal cave.
Bitmap crystals(const BITMAP* rock, Ramp glow, std::uint32_t seed) {
    Bitmap t = copy_of(rock);
    BITMAP* b = t.get();
    Rng rng(seed);
    for (int k = 0; k < 4; ++k) {
        const int x = 5 + k * 7 + rng.range(-1, 1), h = rng.range(10, 20), w = rng.range(2, 3);
        const int base = 30;
        triangle(b, x - w, base, x + w, base, x, base - h, shade(glow, glow.count - 3));
        line(b, x, base, x, base - h, shade(glow, glow.count - 1));
        line(b, x + w, base, x, base - h, shade(glow, 2));
    }
    return t;
}

// Mine timbering: two posts and a beam against the dark.
Bitmap timbering(Ramp wood, std::uint32_t seed) {
    Bitmap t = new_bitmap(TILE, TILE, shade(ramp::BROWN, 0) == 0 ? colour::NEAR_BLACK : shade(ramp::BROWN, 0));
    BITMAP* b = t.get();
    const Bitmap planks = planks_body(wood, 3.0, true, seed);
    blit(planks.get(), b, 0, 0, 2, 0, 6, TILE);
    blit(planks.get(), b, 8, 0, 24, 0, 6, TILE);
    vline(b, 8, 0, 31, colour::NEAR_BLACK);
    vline(b, 23, 0, 31, colour::NEAR_BLACK);
    rectfill(b, 0, 2, 31, 7, shade(wood, 4));
    hline(b, 0, 2, 31, shade(wood, 6));
    hline(b, 0, 8, 31, colour::NEAR_BLACK);
    return t;
}

// A cavern seen deep into the rock: a ragged ceiling and floor, rock
// columns in the distance, shafts of light or glowing crystals.
Bitmap cavern(Ramp rock, Ramp glow, bool daylight, std::uint32_t seed) {
    Bitmap bg = backdrop(shade(rock, 0));
    BITMAP* b = bg.get();
    Rng rng(seed);
    // The air of the cavern, lighter in the middle distance.
    for (int y = 0; y < BACK_H; ++y)
        for (int x = 0; x < BACK_W; ++x) {
            const double t = 1.0 - std::abs(y - 110) / 110.0;
            putpixel(b, x, y, dithered(rock, 0.6 + 1.6 * t, x, y));
        }
    // Distant columns of rock.
    for (int i = 0; i < 6; ++i) {
        const int cx = i * BACK_PERIOD / 6 + rng.range(0, 30), w = rng.range(9, 16);
        around([&](int dx) {
            for (int y = 0; y < BACK_H; ++y) {
                const int waist = static_cast<int>(w * (0.6 + 0.4 * std::abs(y - 100) / 100.0));
                for (int x = cx + dx - waist; x <= cx + dx + waist; ++x)
                    putpixel(b, x, y, dithered(rock, x < cx + dx - waist + 3 ? 3.2 : 1.8, x, y));
            }
        });
    }
    if (daylight) {
        // Shafts of light through cracks in the roof.
        for (int i = 0; i < 3; ++i) {
            const int x = i * BACK_PERIOD / 3 + 40;
            around([&](int dx) {
                for (int y = 0; y < 160; ++y)
                    for (int u = -4 - y / 10; u <= 4 + y / 10; ++u) {
                        const int px = x + dx + u + y / 4;
                        if (px >= 0 && px < BACK_W && dither_on(px, y, 0.45 - y / 400.0))
                            putpixel(b, px, y, shade(glow, glow.count - 2));
                    }
            });
        }
    } else {
        for (int i = 0; i < 14; ++i) {
            const int x = rng.range(0, BACK_PERIOD - 1), y = rng.range(60, 170), h = rng.range(4, 10);
            around([&](int dx) {
                triangle(b, x + dx - 2, y, x + dx + 2, y, x + dx, y - h, shade(glow, glow.count - 2));
                putpixel(b, x + dx, y - h, colour::WHITE);
            });
        }
    }
    // Ceiling and floor of the cavern.
    const Profile roof(seed + 1, 22, 14, 3, 5, 10), floor(seed + 2, 172, 10, 2, 5, 6);
    for (int x = 0; x < BACK_W; ++x) {
        for (int y = 0; y <= roof.y(x); ++y) putpixel(b, x, y, dithered(rock, 0.8, x, y));
        putpixel(b, x, roof.y(x), shade(rock, 2));
    }
    ridge(b, floor, BACK_H - 1, rock, 2.0, 0.5);
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

// Stalactites and stalagmites close to the eye, in silhouette.
Bitmap cave_teeth(Ramp rock, std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    Rng rng(seed);
    for (int i = 0; i < 11; ++i) {
        const int x = rng.range(0, BACK_PERIOD - 1), h = rng.range(20, 60), w = rng.range(5, 12);
        const bool up = i % 2 == 0;
        around([&](int dx) {
            if (up) {
                triangle(b, x + dx - w, 199, x + dx + w, 199, x + dx, 199 - h, shade(rock, 1));
                line(b, x + dx - w, 199, x + dx, 199 - h, shade(rock, 3));
            } else {
                triangle(b, x + dx - w, 0, x + dx + w, 0, x + dx, h, shade(rock, 1));
                line(b, x + dx - w, 0, x + dx, h, shade(rock, 3));
            }
        });
    }
    const Profile base(seed + 3, 190, 6, 3, 4, 3);
    ridge(b, base, BACK_H - 1, rock, 1.5, 0.3);
    close_seam(b);
    return bg;
}

}  // namespace

TileSetArt desert_cavern_art() {
    TileSetArt a;
    Kit k;
    k.seed = 201;
    k.main = rock_body(ramp::SAND, 1.2, 5.6, k.seed, true, 3);
    k.main_dress = {Top::CRUST, ramp::SAND, Under::SHADOW, ramp::SAND, colour::NEAR_BLACK};
    k.second = stones_body(ramp::BROWN, 2.0, 6.5, colour::NEAR_BLACK, 9, k.seed + 1);
    k.second_dress = {Top::SAND, ramp::SAND, Under::SHADOW, ramp::BROWN, colour::NEAR_BLACK};
    k.drip = Under::SPIKES;
    k.water = {ramp::WATER, 0.5, 2.5, shade(ramp::ICE, 4)};
    standard_tiles(a, k);
    a.tile(tile::FITTING) = timbering(ramp::BROWN, 228);
    // The map's codes: '1' sandstone, '2' its sandy floor, '7' rock hanging
    // from the roof into the open.
    story_ground(a, k, '1', '2');
    Dress hanging = k.main_dress;
    hanging.under = Under::SPIKES;
    a.code('7') = block(k.main.get(), hanging, EDGE_BOTTOM | EDGE_LEFT | EDGE_RIGHT, k.seed + 7);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::RUBBLE, ramp::SAND, 239);
    a.tile(tile::EXIT) = exit_tile(ExitKind::DAYLIGHT, ramp::SAND, 234);
    a.tile(tile::DOOR_A) = door(DoorKind::WOODEN, ramp::SAND, ramp::BROWN, shade(ramp::AMBER, 3), 232);
    a.tile(tile::DOOR_B) = door(DoorKind::WOODEN, ramp::SAND, ramp::BROWN, shade(ramp::RED, 8), 233);
    a.tile(tile::FILL_3) = timbering(ramp::BROWN, 237);
    a.far = dimmed(cavern(ramp::BROWN, ramp::YELLOW, true, 250).get(), 0.7);
    a.near = dimmed(cave_teeth(ramp::BROWN, 251).get(), 0.7);
    a.event = retinted(a.far.get(), ramp::MAROON, 1.0, 0.0);
    return a;
}

TileSetArt user_cave_art() {
    TileSetArt a;
    Kit k;
    k.seed = 401;
    k.main = rock_body(ramp::STEEL, 0.8, 5.0, k.seed, false, 4);
    k.main_dress = {Top::MOSS, ramp::TEAL, Under::SHADOW, ramp::STEEL, colour::NEAR_BLACK};
    k.second = stones_body(ramp::PURPLE, 1.0, 5.5, colour::NEAR_BLACK, 9, k.seed + 1);
    k.second_dress = {Top::CRUST, ramp::PURPLE, Under::SHADOW, ramp::PURPLE, colour::NEAR_BLACK};
    k.drip = Under::SPIKES;
    k.water = {ramp::WATER, 1.0, 3.5, shade(ramp::ICE, 5)};
    standard_tiles(a, k);
    a.tile(tile::FITTING) = crystals(k.main.get(), ramp::ICE, 428);
    a.tile(tile::FILL_1) = behind(k.main.get());
    a.tile(tile::BREAKABLE) = breakable(BreakKind::RUBBLE, ramp::STEEL, 439);
    a.tile(tile::EXIT) = exit_tile(ExitKind::DAYLIGHT, ramp::STEEL, 434);
    a.tile(tile::DOOR_A) = door(DoorKind::WOODEN, ramp::STEEL, ramp::BROWN, shade(ramp::AMBER, 3), 432);
    a.tile(tile::DOOR_B) = door(DoorKind::WOODEN, ramp::STEEL, ramp::BROWN, shade(ramp::RED, 8), 433);
    a.tile(tile::FILL_3) = water_sheet(k.water, false, 443);
    a.tile(tile::FILL_4) = water_sheet(k.water, true, 443);
    a.far = cavern(ramp::NIGHT, ramp::ICE, false, 450);
    a.near = cave_teeth(ramp::NIGHT, 451);
    a.event = copy_of(a.far.get());
    return a;
}

}  // namespace datagen
