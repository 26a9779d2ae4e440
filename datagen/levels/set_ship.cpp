// The ships of the last stage: the garbage freighter bound for Mars (10A),
// the martian ship with its power generator (10B) and the royal lab aboard
// it (10C).
//
// Stage 10A: '1' the hull, '2' deck plates, '0' (and 'O') bulkhead plates
// for the plug, the ledges and the doors, '9' the stuck hatch, '_' the fire
// wall (a dim wire screen), '|' the ramp down. The event layer is the hold
// behind the force field that the lever engages.
// Stage 10B: '1' the hull, '2' deck plates, '8' ledges and the pedestal,
// '0' (and 'O') the doors of the lock-down that the generator's death
// opens, '9' the humming devices, '_' the fire wall, 'W' the bilge. In front of the npcs '!' is covered by '1', ')' and 'F' by
// '0', 'f' by '-', and '#', '2', '@' and 'W' get 'w' laid translucent over
// them: so '!' is drawn as '1', ')' and 'F' as '0' (secret passages that look
// like wall), 'f' as '-', and 'w' is a faint glowing sheen that also reads
// as shallow coolant.
// Stage 10C: '1' the hull, '2' deck plates, '0' (and 'O') doors and ledges,
// '8' the duct casing round the crawl ducts '=' (drawn with ')', the open
// duct; 'W' and 'w' are its casing, so no water), '9' the stuck hatch, '_'
// the fire wall, 'F' and 'f' the self-destruct console over the lever. The
// event layer is a toxic mist drawn translucent.
#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/levels/backdrop_kit.h"
#include "datagen/levels/stage_sets.h"

namespace datagen {

namespace {

constexpr int LAST = TILE - 1;

// Rust streaks running down a plate.
Bitmap rusted(const BITMAP* plate, std::uint32_t seed) {
    Bitmap t = copy_of(plate);
    BITMAP* b = t.get();
    Rng rng(seed);
    for (int k = 0; k < 5; ++k) {
        const int x = rng.range(2, 29), y0 = rng.range(0, 20), len = rng.range(5, 12);
        for (int y = y0; y < y0 + len && y < TILE; ++y) {
            putpixel(b, x, y, shade(ramp::BROWN, 3 - (y - y0) * 2 / len));
            if (rng.range(0, 2) == 0) putpixel(b, x + 1, y, shade(ramp::ORANGE, 3));
        }
    }
    return t;
}

// A glowing band of energy on clear ground, for translucent drawing.
// A martian device: a humming column of lights in a chrome case.
Bitmap device(Ramp body, Ramp glow) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    bevel_box(b, 2, 0, 29, LAST, body, 3);
    rectfill(b, 8, 4, 23, 27, shade(glow, 1));
    for (int y = 6; y < 26; y += 5) {
        rectfill(b, 10, y, 21, y + 2, shade(glow, 5));
        hline(b, 11, y, 20, shade(glow, 7));
    }
    rect(b, 2, 0, 29, LAST, colour::NEAR_BLACK);
    return t;
}

// A door of the ship's lock-down: a chrome leaf in a dark frame, barred
// with red and black warning chevrons and a red lock lamp, so that it reads
// as shut for now (the ledges are plain chrome with a green trim).
Bitmap lock_down_door(Ramp leaf, std::uint32_t seed) {
    Bitmap t = plate_body(leaf, 3.0, true, seed);
    BITMAP* b = t.get();
    for (int y = 9; y <= 22; ++y)
        for (int x = 0; x < TILE; ++x) putpixel(b, x, y, ((x + (y < 16 ? y : 31 - y)) / 5) % 2 ? shade(ramp::RED, 7) : colour::NEAR_BLACK);
    hline(b, 0, 8, LAST, colour::NEAR_BLACK);
    hline(b, 0, 23, LAST, colour::NEAR_BLACK);
    rectfill(b, 13, 12, 18, 19, colour::NEAR_BLACK);  // the lock
    rectfill(b, 14, 13, 17, 18, shade(ramp::RED, 10));
    putpixel(b, 14, 13, shade(ramp::RED, 11));
    rect(b, 0, 0, LAST, LAST, colour::NEAR_BLACK);
    return t;
}

// The self-destruct console above the lab's lever, two cells tall so that it
// shows over the head of a hero who stands at the lever: 'F' a wall screen
// flashing a warning sign, 'f' a control box with a big red button in a
// yellow and black frame, its cable running down to the lever on the floor.
Bitmap warning_screen() {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    bevel_box(b, 3, 5, 28, LAST, ramp::CHROME, 3);
    rectfill(b, 5, 7, 26, 28, colour::NEAR_BLACK);
    rectfill(b, 6, 8, 25, 27, shade(ramp::RED, 4));
    for (int y = 8; y <= 27; y += 2) hline(b, 6, y, 25, shade(ramp::RED, 3));  // scan lines
    for (int k = 0; k <= 15; ++k)  // the warning triangle
        hline(b, 15 - k * 8 / 15, 10 + k, 16 + k * 8 / 15, shade(ramp::YELLOW, 12));
    for (int k = 0; k <= 9; ++k) hline(b, 15 - k * 5 / 9, 14 + k, 16 + k * 5 / 9, shade(ramp::RED, 6));
    rectfill(b, 15, 15, 16, 20, colour::NEAR_BLACK);  // the '!'
    rectfill(b, 15, 22, 16, 23, colour::NEAR_BLACK);
    rect(b, 3, 5, 28, LAST, colour::NEAR_BLACK);
    return t;
}

Bitmap destruct_button() {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    rectfill(b, 14, 17, 17, LAST, shade(ramp::CHROME, 2));  // the cable down to the lever
    vline(b, 15, 17, LAST, shade(ramp::CHROME, 5));
    vline(b, 13, 17, LAST, colour::NEAR_BLACK);
    vline(b, 18, 17, LAST, colour::NEAR_BLACK);
    for (int y = 0; y <= 16; ++y)  // hazard frame
        for (int x = 2; x <= 29; ++x) putpixel(b, x, y, ((x + y) / 3) % 2 ? shade(ramp::YELLOW, 11) : colour::NEAR_BLACK);
    rectfill(b, 6, 3, 25, 13, shade(ramp::CHROME, 1));
    rect(b, 2, 0, 29, 16, colour::NEAR_BLACK);
    rect(b, 6, 3, 25, 13, colour::NEAR_BLACK);
    circlefill(b, 16, 8, 5, colour::NEAR_BLACK);  // the button
    circlefill(b, 16, 8, 4, shade(ramp::RED, 9));
    circlefill(b, 15, 7, 2, shade(ramp::RED, 11));
    putpixel(b, 14, 6, colour::WHITE);
    return t;
}

Bitmap sheen(Ramp glow) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double v = 0.5 + 0.5 * std::sin((x + y) * TAU / 16.0);
            putpixel(b, x, y, dithered(glow, 2.0 + 4.0 * v, x, y));
        }
    for (int y = 0; y < TILE; y += 4) hline(b, 0, y, LAST, shade(glow, glow.count - 1));
    return t;
}

// Organic ribs of the martian hull: a curved, shiny plate.
Bitmap hull_rib(Ramp r, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    const WrapNoise n(seed, 4, 4, TILE, TILE);
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const double rib = std::cos((x - 16) * TAU / 64.0);
            putpixel(b, x, y, dithered(r, 2.5 + 4.0 * rib * (0.7 + 0.3 * n.at(x, y)), x, y));
        }
    vline(b, 0, 0, LAST, shade(r, 0));
    vline(b, LAST, 0, LAST, shade(r, 0));
    for (int y = 6; y < TILE; y += 16) {
        hline(b, 2, y, LAST - 2, shade(r, 6));
        hline(b, 2, y + 1, LAST - 2, shade(r, 1));
    }
    return t;
}

Bitmap conduit(const BITMAP* wall, Ramp glow) {
    Bitmap t = copy_of(wall);
    BITMAP* b = t.get();
    rectfill(b, 0, 12, LAST, 19, shade(glow, 1));
    rectfill(b, 0, 14, LAST, 17, shade(glow, 5));
    hline(b, 0, 15, LAST, shade(glow, glow.count - 1));
    hline(b, 0, 11, LAST, colour::NEAR_BLACK);
    hline(b, 0, 20, LAST, colour::NEAR_BLACK);
    return t;
}

// A hold with a long window onto space: stars, the Earth left behind.
Bitmap space_hold(Ramp wall, bool earth, std::uint32_t seed) {
    Bitmap bg = backdrop(shade(wall, 1));
    BITMAP* b = bg.get();
    sky(b, wall, 2.0, 0.5, 0, 199);
    rectfill(b, 0, 20, BACK_W - 1, 100, shade(ramp::NIGHT, 0));
    starry(b, 20, 100, 90, seed);
    if (earth) {
        for (int y = -26; y <= 26; ++y)
            for (int x = -26; x <= 26; ++x) {
                if (x * x + y * y > 26 * 26) continue;
                const double lit = std::clamp(0.6 - (x + y) / 50.0, 0.0, 1.0);
                const bool land = std::sin(x * 0.3 + std::sin(y * 0.2) * 2) > 0.3;
                putpixel(b, 230 + x, 60 + y, dithered(land ? ramp::GREEN : ramp::BLUE, lit * (land ? 8.0 : 4.5), 230 + x, 60 + y));
            }
    } else {
        circlefill(b, 90, 50, 10, shade(ramp::MAROON, 4));
        circlefill(b, 87, 47, 5, shade(ramp::MAROON, 6));
    }
    // Window frames.
    for (int i = 0; i < 6; ++i) {
        const int x = i * BACK_PERIOD / 6;
        around([&](int dx) { rectfill(b, x + dx - 3, 20, x + dx + 3, 100, shade(wall, 3)); });
    }
    hline(b, 0, 20, BACK_W - 1, shade(wall, 4));
    rectfill(b, 0, 100, BACK_W - 1, 104, shade(wall, 4));
    pipe_across(b, 120, 126, wall, 0.5, 4.0);
    seams(b, 12, 105, 199, shade(wall, 0), shade(wall, 2));
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

// Heaps of refuse and the bins it came in.
Bitmap garbage(std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    const Profile heap(seed, 178, 12, 2, 6, 12);
    const WrapNoise n(seed + 1, 58, 10, BACK_PERIOD, 50);
    fill_below(b, heap, BACK_H - 1, [&](int x, int y, int d, double) {
        const double v = n.at(x, y);
        if (v > 0.75) return shade(ramp::OLIVE, 2);
        if (v < 0.22) return shade(ramp::TEAL, 1);
        if (v > 0.6 && v < 0.63) return shade(ramp::YELLOW, 9);
        return dithered(ramp::BROWN, d == 0 ? 2.5 : 1.0, x, y);
    });
    close_seam(b);
    return bg;
}

Bitmap alien_core(std::uint32_t seed) {
    Bitmap bg = backdrop(shade(ramp::PURPLE, 0));
    BITMAP* b = bg.get();
    sky(b, ramp::PURPLE, 0.5, 2.0, 0, 199);
    // Ribs arching over the hall.
    for (int i = 0; i < 5; ++i) {
        const int x = i * BACK_PERIOD / 5;
        around([&](int dx) {
            for (int t = 0; t < 14; ++t) arc(b, x + dx + 32, 200, itofix(64), itofix(128), 150 - t, shade(ramp::PURPLE, t < 3 ? 4 : 1));
        });
    }
    // Glowing conduits along the walls.
    for (int y : {150, 162}) {
        rectfill(b, 0, y, BACK_W - 1, y + 3, shade(ramp::ALIEN, 3));
        hline(b, 0, y + 1, BACK_W - 1, shade(ramp::ALIEN, 7));
    }
    for (int i = 0; i < 9; ++i) {
        const int x = i * BACK_PERIOD / 9;
        around([&](int dx) { circlefill(b, x + dx, 110, 3, shade(ramp::ALIEN, 6)); });
    }
    rectfill(b, 0, 172, BACK_W - 1, BACK_H - 1, shade(ramp::PURPLE, 1));
    (void)seed;
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

Bitmap alien_pods(std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    Rng rng(seed);
    for (int i = 0; i < 5; ++i) {
        const int x = i * BACK_PERIOD / 5 + rng.range(0, 30), r = rng.range(10, 16);
        around([&](int dx) {
            ellipsefill(b, x + dx, 186 - r, r, r + 6, shade(ramp::PURPLE, 2));
            ellipsefill(b, x + dx, 186 - r, r - 3, r + 2, shade(ramp::ALIEN, 1));
            ellipsefill(b, x + dx - 3, 182 - r, r / 3, r / 2, shade(ramp::ALIEN, 5));
        });
    }
    rectfill(b, 0, 188, BACK_W - 1, BACK_H - 1, shade(ramp::PURPLE, 2));
    hline(b, 0, 188, BACK_W - 1, shade(ramp::PURPLE, 5));
    close_seam(b);
    return bg;
}

}  // namespace

TileSetArt garbage_ship_art() {
    TileSetArt a;
    Kit k;
    k.seed = 1701;
    k.main = rusted(plate_body(ramp::STEEL, 2.8, true, k.seed).get(), k.seed);
    k.main_dress = {Top::GRATE, ramp::STEEL, Under::TRIM, ramp::STEEL, colour::NEAR_BLACK};
    k.second = plate_body(ramp::MAROON, 2.5, true, k.seed + 1);
    k.second_dress = {Top::TRIM, ramp::AMBER, Under::TRIM, ramp::MAROON, colour::NEAR_BLACK};
    k.water = {ramp::WATER, 0.5, 2.5, shade(ramp::LIME, 3)};
    standard_tiles(a, k);
    story_ground(a, k, '1', '2');
    a.code('0') = block(k.second.get(), k.second_dress, EDGE_TOP | EDGE_BOTTOM, 1710);
    a.code('9') = door(DoorKind::HATCH, ramp::STEEL, ramp::MAROON, shade(ramp::RED, 9), 1719);
    a.code('_') = screened(behind(k.second.get()).get());
    a.tile(tile::FITTING) = conduit(k.second.get(), ramp::AMBER);
    a.tile(tile::FILL_3) = dimmed(breakable(BreakKind::CRATE, ramp::OLIVE, 1737).get(), 0.6);
    a.tile(tile::EXIT) = exit_tile(ExitKind::POD, ramp::STEEL, 1734);
    a.tile(tile::DOOR_A) = door(DoorKind::BULKHEAD, ramp::STEEL, ramp::MAROON, shade(ramp::GREEN, 12), 1732);
    a.tile(tile::DOOR_B) = door(DoorKind::BULKHEAD, ramp::STEEL, ramp::MAROON, shade(ramp::RED, 9), 1733);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::SHUTTER, ramp::AMBER, 1739);
    mirror_pairs(a);
    a.far = dimmed(space_hold(ramp::NIGHT, true, 1750).get(), 0.6);
    a.near = dimmed(garbage(1751).get(), 0.7);
    a.event = retinted(a.far.get(), ramp::TEAL, 1.0, 1.0);
    return a;
}

TileSetArt generator_ship_art() {
    TileSetArt a;
    Kit k;
    k.seed = 1801;
    k.main = hull_rib(ramp::PURPLE, k.seed);
    k.main_dress = {Top::TRIM, ramp::PINK, Under::TRIM, ramp::PURPLE, colour::NEAR_BLACK};
    k.second = plate_body(ramp::CHROME, 2.5, true, k.seed + 1);
    k.second_dress = {Top::TRIM, ramp::ALIEN, Under::SHADOW, ramp::CHROME, colour::NEAR_BLACK};
    k.drip = Under::DRIPS;
    k.water = {ramp::ALIEN, 1.0, 4.0, shade(ramp::ALIEN, 7)};
    standard_tiles(a, k);
    a.tile(tile::FITTING) = conduit(k.main.get(), ramp::ALIEN);
    story_ground(a, k, '1', '2');
    a.code('8') = block(k.second.get(), k.second_dress, EDGE_TOP | EDGE_BOTTOM, 1810);
    a.code('0') = lock_down_door(ramp::CHROME, 1811);
    a.code('9') = device(ramp::CHROME, ramp::ALIEN);
    a.code('_') = screened(behind(k.second.get()).get());
    a.tile(tile::SLAB) = copy_of(a.code('1').get());
    a.tile(tile::SECOND_TOP) = copy_of(a.code('8').get());
    a.tile(tile::FILL_1) = copy_of(a.code('8').get());
    a.tile(tile::FILL_3) = recessed(k.second.get(), 1);
    a.tile(tile::FILL_2) = copy_of(a.tile(tile::FILL_3).get());
    a.tile(tile::WADING_WATER) = sheen(ramp::ALIEN);
    a.tile(tile::EXIT) = exit_tile(ExitKind::POD, ramp::PURPLE, 1834);
    a.tile(tile::DOOR_A) = door(DoorKind::HATCH, ramp::PURPLE, ramp::CHROME, shade(ramp::ALIEN, 7), 1832);
    a.tile(tile::DOOR_B) = door(DoorKind::HATCH, ramp::PURPLE, ramp::CHROME, shade(ramp::RED, 9), 1833);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::CRACKED, ramp::PURPLE, 1839);
    a.far = dimmed(alien_core(1850).get(), 0.4);
    a.near = dimmed(alien_pods(1851).get(), 0.55);
    a.event = retinted(a.far.get(), ramp::ALIEN, 1.0, 0.0);
    return a;
}

TileSetArt royal_lab_art() {
    TileSetArt a;
    Kit k;
    k.seed = 1901;
    k.main = plate_body(ramp::PURPLE, 3.5, true, k.seed);
    k.main_dress = {Top::GRATE, ramp::CHROME, Under::TRIM, ramp::PURPLE, colour::NEAR_BLACK};
    k.second = ceramic_body(shade(ramp::ALIEN, 4), shade(ramp::ALIEN, 3), shade(ramp::ALIEN, 0), 8);
    k.second_dress = {Top::TRIM, ramp::CHROME, Under::SHADOW, ramp::ALIEN, colour::NEAR_BLACK};
    k.drip = Under::DRIPS;
    standard_tiles(a, k);
    story_ground(a, k, '1', '2');
    a.code('0') = block(plate_body(ramp::CHROME, 3.0, true, 1910).get(), {Top::TRIM, ramp::ALIEN, Under::TRIM, ramp::CHROME, colour::NEAR_BLACK},
                        EDGE_TOP | EDGE_BOTTOM, 1910);
    a.code('8') = duct_casing(ramp::PURPLE, TILE);
    a.code('9') = door(DoorKind::HATCH, ramp::PURPLE, ramp::CHROME, shade(ramp::RED, 9), 1919);
    a.code('_') = screened(behind(k.main.get()).get());
    a.tile(tile::FILL_1) = warning_screen();
    a.tile(tile::FILL_2) = destruct_button();
    a.tile(tile::FITTING) = block(k.main.get(), k.main_dress, 0, 1928);
    a.tile(tile::SECOND_TOP) = duct_interior(ramp::PURPLE);
    a.tile(tile::DEEP_WATER) = duct_casing(ramp::PURPLE, TILE);
    a.tile(tile::WADING_WATER) = duct_casing(ramp::PURPLE, 14);
    a.tile(tile::EXIT) = exit_tile(ExitKind::POD, ramp::PURPLE, 1934);
    a.tile(tile::DOOR_A) = door(DoorKind::SLIDING, ramp::PURPLE, ramp::CHROME, shade(ramp::ALIEN, 7), 1932);
    a.tile(tile::DOOR_B) = door(DoorKind::SLIDING, ramp::PURPLE, ramp::CHROME, shade(ramp::RED, 9), 1933);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::SHUTTER, ramp::AMBER, 1939);
    // The hall and its machines in dim maroon, of little contrast: a hue apart
    // from the purple plates, the green ceramics and the hero's clothes.
    a.far = retinted(lab_hall(ramp::PURPLE, ramp::NIGHT, true, 1950).get(), ramp::MAROON, 0.25, 1.4);
    a.near = retinted(lab_machines(ramp::PURPLE, ramp::ALIEN, 1951).get(), ramp::MAROON, 0.25, 1.8);
    a.event = mist(shade(ramp::MAROON, 3), 1952);
    return a;
}

}  // namespace datagen
