// The wilds after the city: the jungle of Eden at night (stage 8A), the
// storm-beaten coast with its control room and dock (8B), and the lake and
// forest where the player is left to sink (8C).
//
// Stage 8A: '1' earth, '4' the grass-topped jungle floor, '6' branches,
// '8' the mud huts, 'F' bushes. In front of the npcs 'F' is covered by '2',
// the undergrowth the player hides in (the maps keep '2' for that alone, so
// a floor never looks like a bush), a screen of leaves that the player
// still shows through; 'f' (inside a hut) and the block round the tunnel
// by '0'. 'O' is the village gate, drawn as '0': so '0' is the village's
// timber, a palisade of lashed logs, which makes the gate a gate and the
// huts' insides their wooden fronts. The tunnel the player starts beside
// is '-', a timbered passage that nothing covers. The whole view is
// darkened for the night.
// Stage 8B: '1' rock, '2' its ledges, '0' steel platforms, '3' the pool's
// walls, 'W' the pool. 8B and 8C lay the moving water sheets '-' (full)
// and '_' (with its surface at the wading line) over water and submerged
// walls.
// Stage 8C: '1' earth, '2' its grassy top, '3' the lake bed, 'W' the lake,
// and the dead trees that give the firewood: '7' the trunk a punch turns
// into the pile, '8' its broken top, which crumbles with it, so that nothing
// is left hanging in the air. The camp is drawn with 'f' (a ring of stones,
// no wood), '*' (one load), '9' (two) and '(' (the fire burning); the maps
// use none of those codes for anything else, so a trunk never looks like
// the camp. The exit, which the camp opens in the three cells over the
// player, is a sleeper's "Zzz", so that three side by side read as one
// sign. The event layer is the far layer's third copy: the same lake with
// the moon over it.
#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/levels/backdrop_kit.h"
#include "datagen/levels/stage_sets.h"

namespace datagen {

namespace {

constexpr int LAST = TILE - 1;

// The dense undergrowth of the jungle floor: leaves packed to the cell's
// edges, a ragged fringe on top.
Bitmap undergrowth(Ramp r, std::uint32_t seed) {
    Bitmap t = foliage_body(r, 1.0, 5.0, seed);
    BITMAP* b = t.get();
    Rng rng(seed + 1);
    for (int x = 0; x < TILE; ++x) {
        const int fringe = rng.range(0, 2);
        for (int y = 0; y < fringe; ++y) putpixel(b, x, y, 0);
        putpixel(b, x, fringe, shade(ramp::GREEN, 9 + rng.range(0, 2)));
    }
    return t;
}

// The camp: a ring of stones with 0 to 3 loads of wood, burning at 3.
Bitmap camp(int loads) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    for (int i = 0; i < 7; ++i) {
        const int x = 3 + i * 4;
        ellipsefill(b, x, 28, 2, 2, shade(ramp::CONCRETE, 3 + i % 2));
        putpixel(b, x - 1, 27, shade(ramp::CONCRETE, 6));
    }
    hline(b, 2, LAST, 29, shade(ramp::BROWN, 1));
    for (int l = 0; l < loads; ++l) {
        const int y = 25 - l * 3;
        line(b, 7 + l * 2, y, 24 - l * 2, y - 2, shade(ramp::BROWN, 4));
        line(b, 7 + l * 2, y + 1, 24 - l * 2, y - 1, shade(ramp::BROWN, 2));
        line(b, 8 + l, y - 2, 23 - l, y + 1, shade(ramp::BROWN, 3));
    }
    if (loads >= 3) {
        // Flames from the logs up.
        triangle(b, 8, 20, 24, 20, 16, 2, shade(ramp::FLAME, 4));
        triangle(b, 10, 20, 22, 20, 15, 6, shade(ramp::FLAME, 5));
        triangle(b, 12, 20, 19, 20, 16, 10, shade(ramp::FLAME, 6));
        triangle(b, 5, 22, 11, 22, 7, 10, shade(ramp::FLAME, 3));
        triangle(b, 21, 22, 27, 22, 25, 12, shade(ramp::FLAME, 3));
        putpixel(b, 14, 0, shade(ramp::FLAME, 5));
        putpixel(b, 19, 3, shade(ramp::FLAME, 4));
    } else if (loads > 0) {
        putpixel(b, 15, 22 - loads * 3, shade(ramp::FLAME, 2));  // a glowing ember
    }
    return t;
}

Bitmap jungle(std::uint32_t seed) {
    Bitmap bg = backdrop(shade(ramp::NIGHT, 1));
    BITMAP* b = bg.get();
    sky(b, ramp::TEAL, 0.5, 2.5, 0, 150);
    // Half way across, so the moon and its mirror image in the next copy
    // of the far layer are never on screen together.
    moon(b, 160, 40, 18, ramp::ICE);
    const Profile canopy_far(seed, 95, 20, 3, 6, 10), canopy(seed + 1, 130, 16, 4, 6, 12);
    round_trees(b, canopy_far, 34, 10, 18, ramp::FOREST, 1.5, seed + 2);
    fill_below(b, canopy_far, BACK_H - 1, [](int x, int y, int, double) { return dithered(ramp::FOREST, 1.2, x, y); });
    round_trees(b, canopy, 28, 12, 22, ramp::FOREST, 2.5, seed + 3);
    fill_below(b, canopy, BACK_H - 1, [](int x, int y, int d, double) { return dithered(ramp::FOREST, std::max(0.0, 2.0 - d / 30.0), x, y); });
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

// Fern fronds and palm leaves near the eye.
Bitmap jungle_fronds(std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    const Profile ground(seed, 188, 6, 3, 4, 3);
    palms(b, ground, 5, 60, 100, shade(ramp::BROWN, 1), shade(ramp::FOREST, 1), seed + 1);
    Rng rng(seed + 2);
    for (int i = 0; i < 14; ++i) {
        const int x = rng.range(0, BACK_PERIOD - 1);
        around([&](int dx) {
            for (int f = -4; f <= 4; ++f) {
                const int ex = x + dx + f * 6, ey = 172 + std::abs(f) * 4;
                line(b, x + dx, 199, ex, ey, shade(ramp::FOREST, 2));
                line(b, x + dx + 1, 199, ex + 1, ey, shade(ramp::FOREST, 1));
            }
        });
    }
    fill_below(b, ground, BACK_H - 1, [](int, int, int, double) { return shade(ramp::FOREST, 0); });
    close_seam(b);
    return bg;
}

Bitmap storm_coast(std::uint32_t seed) {
    Bitmap bg = backdrop(shade(ramp::NIGHT, 2));
    BITMAP* b = bg.get();
    sky(b, ramp::NIGHT, 3.0, 4.5, 0, 120);
    const Profile clouds(seed, 6, 10, 2, 5, 8), clouds_2(seed + 1, 46, 10, 3, 5, 8);
    cloud_band(b, clouds, 50, shade(ramp::CLOUD, 0), shade(ramp::NIGHT, 4), seed + 2);
    cloud_band(b, clouds_2, 90, shade(ramp::NIGHT, 3), shade(ramp::CLOUD, 0), seed + 3);
    // The sea: dark swell with white caps.
    for (int y = 120; y < BACK_H; ++y)
        for (int x = 0; x < BACK_W; ++x) {
            const double swell = std::sin(TAU * 6 * x / BACK_PERIOD + y * 0.7) * std::sin(TAU * 3 * x / BACK_PERIOD - y * 0.3);
            int c = dithered(ramp::WATER, 0.5 + (y - 120) / 50.0, x, y);
            if (swell > 0.85) c = shade(ramp::FROST, 3);
            putpixel(b, x, y, c);
        }
    const Profile cliffs(seed + 4, 118, 22, 1, 4, 6);
    for (int x = 0; x < BACK_W; ++x) {
        // Headlands: only the crests that rise above the sea line show.
        const int top = cliffs.y(x);
        for (int y = top; y < 132; ++y) putpixel(b, x, y, dithered(ramp::CONCRETE, y == top ? 2.5 : 1.2, x, y));
    }
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

Bitmap breakers(std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    const Profile rocks(seed, 178, 12, 2, 5, 8);
    ridge(b, rocks, BACK_H - 1, ramp::CONCRETE, 2.0, 0.6);
    for (int x = 0; x < BACK_W; ++x) {
        const int top = rocks.y(x);
        if (std::sin(TAU * 9 * x / BACK_PERIOD) > 0.6) {
            putpixel(b, x, top - 1, shade(ramp::FROST, 5));
            putpixel(b, x, top - 2, shade(ramp::FROST, 3));
        }
    }
    (void)seed;
    close_seam(b);
    return bg;
}

Bitmap evening_lake(bool moonlit, std::uint32_t seed) {
    Bitmap bg = backdrop(shade(ramp::PURPLE, 2));
    BITMAP* b = bg.get();
    sky(b, ramp::PURPLE, 1.0, 4.5, 0, 70);
    sky(b, ramp::PINK, 2.0, 5.0, 71, 110);
    starry(b, 0, 60, 40, seed);
    const Profile mountains(seed + 1, 92, 22, 1, 4, 6);
    ridge(b, mountains, 130, ramp::PURPLE, 2.5, 0.6);
    if (moonlit) moon(b, 160, 46, 16, ramp::FROST);
    const Profile shore(seed + 2, 118, 5, 2, 4, 3);
    fill_below(b, shore, BACK_H - 1, [](int, int, int, double) { return shade(ramp::FOREST, 0); });
    pines(b, shore, 40, 14, 28, shade(ramp::FOREST, 0), shade(ramp::FOREST, 1), seed + 3);
    // The lake, with the sky's glow and the moon mirrored in it.
    for (int y = 126; y < BACK_H; ++y)
        for (int x = 0; x < BACK_W; ++x) {
            int c = dithered(ramp::WATER, 2.5 - (y - 126) / 40.0, x, y);
            if ((y + x / 13) % 9 == 0) c = shade(ramp::PINK, 3);
            if (moonlit && std::abs(x - 160) < 10 - (y - 126) / 10 && y % 3 == 0) c = shade(ramp::FROST, 5);
            putpixel(b, x, y, c);
        }
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

Bitmap reeds(std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    const Profile ground(seed, 186, 8, 2, 4, 4);
    pines(b, ground, 6, 60, 90, shade(ramp::FOREST, 0), shade(ramp::FOREST, 1), seed + 1);
    Rng rng(seed + 2);
    for (int i = 0; i < 60; ++i) {
        const int x = rng.range(0, BACK_PERIOD - 1), h = rng.range(8, 20);
        around([&](int dx) {
            vline(b, x + dx, 199 - h, 199, shade(ramp::OLIVE, 2));
            if (i % 4 == 0) vline(b, x + dx, 199 - h, 199 - h + 3, shade(ramp::BROWN, 2));
        });
    }
    fill_below(b, ground, BACK_H - 1, [](int, int, int, double) { return shade(ramp::FOREST, 0); });
    close_seam(b);
    return bg;
}

Kit wild_kit(Ramp soil, Ramp grass, Ramp stone, std::uint32_t seed) {
    Kit k;
    k.seed = seed;
    k.main = soil_body(soil, 0.8, 4.5, seed);
    k.main_dress = {Top::GRASS, grass, Under::ROOTS, soil, colour::NEAR_BLACK};
    k.second = stones_body(stone, 1.0, 5.5, colour::NEAR_BLACK, 9, seed + 1);
    k.second_dress = {Top::MOSS, grass, Under::SHADOW, stone, colour::NEAR_BLACK};
    k.drip = Under::ROOTS;
    return k;
}

void water_sheets(TileSetArt& a, const WaterLook& w, std::uint32_t seed) {
    a.tile(tile::FILL_3) = water_sheet(w, false, seed);
    a.tile(tile::FILL_4) = water_sheet(w, true, seed);
}

// The village's timber: a palisade of logs lashed with rope, the gate that
// opens at the peace talks, and in front of the huts' doorways their plank
// fronts. Lighter and redder than the earth, so that it never reads as
// ground.
Bitmap palisade(Ramp wood, Ramp rope) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double u = (x % 8) / 7.0;  // across a log, lit from the left
            const double level = 1.5 + 3.5 * std::sin(3.14159 * (0.15 + 0.7 * u)) - 0.8 * u + ((x * 7 + y * 3) % 11 == 0 ? -1.0 : 0.0);
            putpixel(b, x, y, dithered(wood, level, x, y));
        }
    for (int x = 0; x < TILE; x += 8) vline(b, x, 0, LAST, colour::NEAR_BLACK);  // the gaps between logs
    for (int y0 : {6, 22}) {  // rope lashings with iron pins
        rectfill(b, 0, y0, LAST, y0 + 2, shade(rope, 4));
        for (int x = 0; x < TILE; x += 3) putpixel(b, x, y0 + 1, shade(rope, 2));
        hline(b, 0, y0 + 3, LAST, shade(wood, 0));
        for (int x = 4; x < TILE; x += 8) {
            putpixel(b, x, y0 + 1, shade(ramp::STEEL, 6));
            putpixel(b, x, y0 + 2, shade(ramp::STEEL, 3));
        }
    }
    return t;
}

// A passage dug through the earth and shored with timber: a dark inside,
// a lintel along the top, a prop at the cell's side and a trodden floor.
Bitmap timber_tunnel(const BITMAP* earth, Ramp wood) {
    Bitmap t = dimmed(recessed(earth, 2).get(), 0.5);
    BITMAP* b = t.get();
    rectfill(b, 0, 0, LAST, 3, shade(wood, 2));
    hline(b, 0, 4, LAST, colour::NEAR_BLACK);
    rectfill(b, 0, 5, 2, LAST, shade(wood, 2));
    vline(b, 3, 5, LAST, colour::NEAR_BLACK);
    hline(b, 0, LAST, LAST, shade(ramp::BROWN, 1));
    return t;
}

// The top of a dead tree: the trunk narrowing to a broken, jagged end,
// with two bare branch stubs.
Bitmap snag_top(Ramp bark, std::uint32_t seed) {
    Bitmap t = trunk(bark, 3.0, 28, seed);
    BITMAP* b = t.get();
    for (int x = 0; x < TILE; ++x) {
        // Narrower towards the break, which is ragged.
        const int inset = std::max(0, 6 - std::abs(x - 16) / 3);
        const int top = 10 + (x * 7 % 5) - (std::abs(x - 16) < 6 ? 6 : 0);
        for (int y = 0; y < top; ++y) putpixel(b, x, y, 0);
        if (std::abs(x - 16) > 13 - inset / 2) vline(b, x, 0, 16, 0);
        putpixel(b, x, top, shade(bark, 1));
    }
    for (int side : {-1, 1}) {
        const int x0 = 16 + side * 10, y0 = 18 - side * 3;
        line(b, x0, y0, x0 + side * 5, y0 - 7, shade(bark, 2));
        line(b, x0, y0 + 1, x0 + side * 5, y0 - 6, shade(bark, 1));
    }
    return t;
}

// A "Z" of side s at (x, y), two pixels thick, over a dark shadow.
void sleep_letter(BITMAP* b, int x, int y, int s) {
    for (int pass = 0; pass < 2; ++pass) {
        const int o = pass == 0 ? 1 : 0, c = pass == 0 ? colour::NEAR_BLACK : colour::WHITE;
        for (int k = 0; k < 2; ++k) {
            hline(b, x + o, y + o + k, x + s + o, c);
            hline(b, x + o, y + s + o - k, x + s + o, c);
            line(b, x + s + o - k, y + o, x + o - k, y + s + o, c);
        }
    }
}

// The sleeper's sign, rising from the lower left: a large "Z", a smaller
// and a small one.
Bitmap sleep_sign() {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    sleep_letter(b, 2, 19, 9);
    sleep_letter(b, 14, 10, 6);
    sleep_letter(b, 23, 3, 4);
    return t;
}

}  // namespace

TileSetArt eden_art() {
    TileSetArt a;
    Kit k = wild_kit(ramp::BROWN, ramp::GREEN, ramp::OLIVE, 1001);
    k.water = {ramp::TEAL, 1.0, 3.5, shade(ramp::ICE, 4)};
    standard_tiles(a, k);
    a.code('1') = copy_of(k.main.get());
    a.code('2') = screened(undergrowth(ramp::FOREST, 1012).get());
    a.code('0') = palisade(ramp::ORANGE, ramp::SAND);
    a.code('-') = timber_tunnel(k.main.get(), ramp::ORANGE);
    a.code('6') = bough(ramp::SAND, ramp::GREEN, 1016);
    a.code('8') = bricks_body(ramp::SAND, 2.5, shade(ramp::BROWN, 1), 10, 6, 1018);
    a.code('F') = leaves(ramp::FOREST, 1.0, 4.0, 1035);
    a.tile(tile::FILL_2) = dimmed(recessed(k.main.get(), 2).get(), 0.6);
    a.tile(tile::FITTING) = foliage_body(ramp::GREEN, 2.0, 9.0, 1028);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SIGNPOST, ramp::BROWN, 1034);
    a.tile(tile::DOOR_A) = door(DoorKind::WOODEN, ramp::OLIVE, ramp::BROWN, shade(ramp::AMBER, 3), 1032);
    a.tile(tile::DOOR_B) = door(DoorKind::WOODEN, ramp::OLIVE, ramp::BROWN, shade(ramp::RED, 8), 1033);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::RUBBLE, ramp::OLIVE, 1039);
    mirror_pairs(a);
    a.far = dimmed(jungle(1050).get(), 0.5);
    a.near = dimmed(jungle_fronds(1051).get(), 0.6);
    a.event = retinted(a.far.get(), ramp::ALIEN, 1.0, 0.0);
    return a;
}

TileSetArt poaching_art() {
    TileSetArt a;
    Kit k = wild_kit(ramp::CONCRETE, ramp::FOREST, ramp::STEEL, 1101);
    k.main = rock_body(ramp::CONCRETE, 2.0, 6.0, 1101, true, 3);
    k.water = {ramp::WATER, 0.5, 3.0, shade(ramp::FROST, 5)};
    standard_tiles(a, k);
    // The control room and the dock are steel.
    a.tile(tile::SECOND) = plate_body(ramp::STEEL, 3.5, true, 1118);
    a.tile(tile::PILLAR) = block(a.tile(tile::SECOND).get(), k.second_dress, EDGE_LEFT | EDGE_RIGHT, 1119);
    a.tile(tile::SECOND_TOP) = block(a.tile(tile::SECOND).get(), {Top::GRATE, ramp::STEEL, Under::TRIM, ramp::STEEL, colour::NEAR_BLACK},
                                     EDGE_TOP, 1120);
    a.tile(tile::FITTING) = block(a.tile(tile::SECOND).get(), k.second_dress, 0, 1128);
    a.tile(tile::DOOR_A) = door(DoorKind::BULKHEAD, ramp::STEEL, ramp::STEEL, shade(ramp::GREEN, 12), 1132);
    a.tile(tile::DOOR_B) = door(DoorKind::BULKHEAD, ramp::STEEL, ramp::STEEL, shade(ramp::RED, 9), 1133);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::CRACKED, ramp::CONCRETE, 1139);
    k.main_dress = {Top::CRUST, ramp::CONCRETE, Under::SHADOW, ramp::CONCRETE, colour::NEAR_BLACK};
    story_ground(a, k, '1', '2');
    // The platforms are painted red, apart from the grey rock and the storm.
    a.code('0') = block(plate_body(ramp::RED, 4.0, true, 1110).get(), {Top::NONE, ramp::RED, Under::SHADOW, ramp::RED, colour::NEAR_BLACK},
                        EDGE_TOP | EDGE_BOTTOM, 1110);
    // The pool's walls lie under the water sheets: dark wet rock, so that
    // under a sheet they read as the pool's side, not as a pale box in it.
    a.code('3') = dimmed(wet_body(k.main.get(), ramp::FOREST, 1113).get(), 0.5);
    water_sheets(a, k.water, 1137);
    // The G-SUB lies in its pen under water: its cell is the pool's water
    // with the boat in it.
    a.tile(tile::EXIT) = copy_of(a.tile(tile::DEEP_WATER).get());
    draw_sprite(a.tile(tile::EXIT).get(), exit_tile(ExitKind::SUB, ramp::STEEL, 1134).get(), 0, 0);
    a.far = dimmed(storm_coast(1150).get(), 0.6);
    a.near = dimmed(breakers(1151).get(), 0.75);
    a.event = retinted(a.far.get(), ramp::FROST, 1.0, 1.0);
    return a;
}

TileSetArt sinking_lake_art() {
    TileSetArt a;
    Kit k = wild_kit(ramp::BROWN, ramp::FOREST, ramp::CONCRETE, 1201);
    k.water = {ramp::WATER, 1.0, 3.5, shade(ramp::ICE, 4)};
    standard_tiles(a, k);
    a.tile(tile::FILL_2) = camp(0);
    a.tile(tile::FITTING) = camp(1);
    a.tile(tile::LOOSE) = camp(3);
    story_ground(a, k, '1', '2');
    a.code('3') = wet_body(soil_body(ramp::BROWN, 0.5, 3.0, 1203).get(), ramp::FOREST, 1213);
    a.code('9') = camp(2);
    a.code('7') = trunk(ramp::BROWN, 3.0, 28, 1219);
    a.code('8') = snag_top(ramp::BROWN, 1219);
    a.tile(tile::EXIT) = sleep_sign();
    a.tile(tile::DOOR_A) = door(DoorKind::WOODEN, ramp::BROWN, ramp::BROWN, shade(ramp::AMBER, 3), 1232);
    a.tile(tile::DOOR_B) = door(DoorKind::WOODEN, ramp::BROWN, ramp::BROWN, shade(ramp::RED, 8), 1233);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::RUBBLE, ramp::CONCRETE, 1239);
    water_sheets(a, k.water, 1237);
    // The dusk a little dimmer than the banks and trees in front of it.
    a.far = dimmed(evening_lake(false, 1250).get(), 0.8);
    a.near = reeds(1251);
    a.event = dimmed(evening_lake(true, 1250).get(), 0.8);
    return a;
}

}  // namespace datagen
