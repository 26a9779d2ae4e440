// The coast: the freighter's dump site in the harbour (stage 9A), the armory
// over the flooded sub bay (9B), the cliffs and waterfalls of the rendezvous
// (9C) and the beach of the user tile sets.
//
// Stage 9A: '1' the yard and the hull, '2' decks, '0' steel gates and the
// gangway, '3' the hull under water, '6' crates, '7' bollards, 'W' the
// harbour. '6', '7' and '8' are drawn again in front of the npcs with '^',
// '&' and '*', so each of those pairs is one picture. Clouds drift at
// heights 66 to 76.
// Stage 9B: '1' the walls, '2' floors, '^' the weapon racks, '%' catwalks
// (the ledges of the shaft and the steps up to the racks) with their ends
// '4' and '$', 'O' (drawn as '0') the hatch over the bay, '3' the bay's
// walls, 'W' the bay. The event layer is mist, drawn translucent in two drifting copies;
// index 0 is clear air. The water codes get the moving sheets.
// Stage 9C: '1' rock, '2' its ledges, 'O' the steel floor of the bay, 'F' a
// waterfall, drawn translucent with spray; the event layer is the far
// layer's third copy (the same cliffs with the great fall), so it shares the
// far layer's edges.
#include <algorithm>
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/core/pixel_font.h"
#include "datagen/levels/backdrop_kit.h"
#include "datagen/levels/stage_sets.h"

namespace datagen {

namespace {

constexpr int LAST = TILE - 1;

// A ribbed shipping container side.
Bitmap container(Ramp r, double level) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) putpixel(b, x, y, dithered(r, level + (x % 4 == 1 || x % 4 == 2 ? 0.6 : -0.4), x, y));
    rectfill(b, 0, 0, LAST, 2, shade(r, static_cast<int>(level) + 1));
    rectfill(b, 0, 29, LAST, LAST, shade(r, static_cast<int>(level) - 1));
    hline(b, 0, 0, LAST, colour::NEAR_BLACK);
    hline(b, 0, LAST, LAST, colour::NEAR_BLACK);
    for (int x = 0; x < TILE; ++x)
        if (x % 8 == 3 || x % 8 == 4) putpixel(b, x, 1, shade(ramp::STEEL, 6));
    return t;
}

Bitmap ammo_crate(Ramp r) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    rectfill(b, 0, 0, LAST, LAST, shade(r, 3));
    rect(b, 0, 0, LAST, LAST, colour::NEAR_BLACK);
    rect(b, 2, 2, LAST - 2, LAST - 2, shade(r, 5));
    rectfill(b, 2, 13, LAST - 2, 18, shade(r, 1));
    small_text(b, 16 - small_text_width("AMMO") / 2, 6, "AMMO", shade(ramp::AMBER, 3));
    for (int x : {4, 27}) rectfill(b, x, 20, x + 1, 28, shade(ramp::STEEL, 5));
    return t;
}

// A squat iron mooring bollard on the quay, filling its cell.
Bitmap bollard(Ramp r) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    rectfill(b, 5, 8, 26, LAST, shade(r, 2));
    ramp_gradient_h(b, 6, 8, 25, LAST, r, 4.5, 1.0);
    rectfill(b, 1, 0, 30, 8, shade(r, 3));
    hline(b, 1, 0, 30, shade(r, 6));
    rect(b, 1, 0, 30, 8, colour::NEAR_BLACK);
    vline(b, 5, 9, LAST, colour::NEAR_BLACK);
    vline(b, 26, 9, LAST, colour::NEAR_BLACK);
    hline(b, 5, LAST, 26, colour::NEAR_BLACK);
    return t;
}

// A steel shelf of the armory with rifles racked on it, walked on along
// its top.
Bitmap weapon_shelf(Ramp r) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    rectfill(b, 0, 0, LAST, LAST, shade(r, 1));
    for (int x = 3; x < TILE; x += 7) {  // rifles standing in the rack
        vline(b, x, 6, 24, shade(ramp::GREY, 3));
        vline(b, x + 1, 6, 24, shade(ramp::BROWN, 3));
        rectfill(b, x, 18, x + 2, 24, shade(ramp::BROWN, 2));
    }
    rectfill(b, 0, 0, LAST, 4, shade(r, 4));
    hline(b, 0, 0, LAST, shade(r, 6));
    hline(b, 0, 4, LAST, colour::NEAR_BLACK);
    rectfill(b, 0, 25, LAST, LAST, shade(r, 3));
    for (int x = 0; x < TILE; ++x)
        if ((x / 4) % 2) putpixel(b, x, 27, shade(ramp::AMBER, 2));
    hline(b, 0, 25, LAST, shade(r, 5));
    hline(b, 0, LAST, LAST, colour::NEAR_BLACK);
    return t;
}

// A catwalk of the armory: a grating on a girder, the floor showing
// through its web. It stands free of the floor, so a player walks under
// it and climbs onto it. `end` closes its left end.
Bitmap catwalk(Ramp deck, Ramp girder, bool end) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    rectfill(b, 0, 0, LAST, 5, shade(deck, 3));
    hline(b, 0, 0, LAST, shade(girder, 7));
    hline(b, 0, 1, LAST, shade(girder, 5));
    for (int x = 1; x < TILE; x += 3) vline(b, x, 2, 4, shade(deck, 1));  // the grating's slots
    hline(b, 0, 6, LAST, colour::NEAR_BLACK);
    rectfill(b, 0, 7, LAST, 17, shade(girder, 1));  // the girder's web, struts across it
    for (int x = 0; x < TILE; x += 8) {
        line(b, x, 7, x + 4, 17, shade(girder, 4));
        line(b, x + 4, 17, x + 8, 7, shade(girder, 4));
    }
    rectfill(b, 0, 18, LAST, 19, shade(girder, 3));  // its bottom flange
    hline(b, 0, 20, LAST, colour::NEAR_BLACK);
    if (end) {
        vline(b, 0, 0, 20, colour::NEAR_BLACK);
        vline(b, 1, 1, 19, shade(girder, 6));
    }
    return t;
}

// The sub bay's hatch, a floor that will open: two leaves on heavy hinges
// meeting at a seam, a tread on top, red lamps and red and white warning
// stripes along its edge (the armory's own plates are olive, its shutters
// yellow and black).
Bitmap bay_hatch(Ramp r) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    rectfill(b, 0, 0, LAST, LAST, shade(r, 2));
    rectfill(b, 0, 0, LAST, 3, shade(r, 5));  // the tread, walked on
    hline(b, 0, 0, LAST, shade(r, 7));
    for (int x = 1; x < TILE; x += 4) putpixel(b, x, 2, shade(r, 3));
    hline(b, 0, 4, LAST, colour::NEAR_BLACK);
    for (int x : {2, 17}) {  // the two leaves, lit from above
        ramp_gradient(b, x, 6, x + 12, 20, r, 4.0, 2.0);
        rect(b, x, 6, x + 12, 20, colour::NEAR_BLACK);
    }
    vline(b, 15, 5, 21, colour::NEAR_BLACK);  // the seam they part at
    vline(b, 16, 5, 21, colour::NEAR_BLACK);
    for (int x : {0, 30}) {  // hinge knuckles at the cell's ends
        rectfill(b, x, 8, x + 1, 18, shade(r, 6));
        hline(b, x, 13, x + 1, colour::NEAR_BLACK);
    }
    for (int x : {6, 22}) {  // the lamps that the opening lights
        rectfill(b, x, 10, x + 3, 13, shade(ramp::RED, 9));
        putpixel(b, x, 10, shade(ramp::RED, 11));
        rect(b, x - 1, 9, x + 4, 14, colour::NEAR_BLACK);
    }
    for (int y = 22; y < LAST; ++y)
        for (int x = 0; x < TILE; ++x) putpixel(b, x, y, ((x + y) / 4) % 2 ? shade(ramp::RED, 7) : colour::WHITE);
    hline(b, 0, 21, LAST, colour::NEAR_BLACK);
    hline(b, 0, LAST, LAST, colour::NEAR_BLACK);
    return t;
}

// Falling water: streaks of white and pale blue running down.
Bitmap waterfall(std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    for (int x = 0; x < TILE; ++x) {
        const int phase = rng.range(0, LAST), kind = rng.range(0, 3);
        for (int y = 0; y < TILE; ++y) {
            const int v = (y + phase) % TILE;
            int c = shade(ramp::ICE, kind == 0 ? 5 : 2 + kind);
            if (v < 4) c = colour::WHITE;
            else if (v > 24) c = shade(ramp::WATER, 4);
            putpixel(b, x, y, c);
        }
    }
    return t;
}

Bitmap harbour(std::uint32_t seed) {
    Bitmap bg = backdrop(shade(ramp::SKY, 9));
    BITMAP* b = bg.get();
    sky(b, ramp::SKY, 7.5, 12.5, 0, 130);
    // The freighter at anchor and cranes over the quay.
    const int ship = shade(ramp::MAROON, 2), ship_2 = shade(ramp::MAROON, 4);
    around([&](int dx) {
        rectfill(b, 60 + dx, 112, 230 + dx, 136, ship);
        triangle(b, 230 + dx, 112, 250 + dx, 112, 230 + dx, 136, ship);
        hline(b, 60 + dx, 112, 250 + dx, ship_2);
        rectfill(b, 70 + dx, 92, 100 + dx, 112, shade(ramp::CHROME, 3));
        rectfill(b, 72 + dx, 96, 98 + dx, 99, shade(ramp::NIGHT, 2));
        rectfill(b, 84 + dx, 80, 90 + dx, 92, shade(ramp::MAROON, 1));
        for (int c = 0; c < 5; ++c)
            rectfill(b, 110 + c * 22 + dx, 100, 128 + c * 22 + dx, 111, shade(c % 2 ? ramp::BLUE : ramp::ORANGE, c % 2 ? 2 : 5));
    });
    for (int i = 0; i < 3; ++i) {
        const int x = i * BACK_PERIOD / 3 + 30;
        around([&](int dx) {
            const int c = shade(ramp::STEEL, 3);
            rectfill(b, x + dx, 60, x + dx + 3, 140, c);
            line(b, x + dx, 60, x + dx + 40, 56, c);
            line(b, x + dx, 62, x + dx + 40, 58, c);
            line(b, x + dx + 2, 60, x + dx - 12, 66, c);
            vline(b, x + dx + 36, 58, 80, shade(ramp::STEEL, 1));
        });
    }
    for (int y = 136; y < BACK_H; ++y)
        for (int x = 0; x < BACK_W; ++x) {
            int c = dithered(ramp::WATER, 3.5 - (y - 136) / 30.0, x, y);
            if ((x * 3 + y * 7) % 23 == 0) c = shade(ramp::FROST, 4);
            putpixel(b, x, y, c);
        }
    (void)seed;
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

// Heaps of garbage and stacked containers near the eye.
Bitmap dump_heaps(std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    const Profile heap(seed, 176, 14, 2, 5, 10);
    const WrapNoise n(seed + 1, 58, 8, BACK_PERIOD, 40);
    fill_below(b, heap, BACK_H - 1, [&](int x, int y, int d, double) {
        const double v = n.at(x, y);
        if (v > 0.72) return shade(ramp::OLIVE, 3);
        if (v < 0.25) return shade(ramp::MAROON, 2);
        return dithered(ramp::BROWN, d == 0 ? 3.0 : 1.5, x, y);
    });
    Rng rng(seed + 2);
    for (int i = 0; i < 3; ++i) {
        const int x = i * BACK_PERIOD / 3 + rng.range(0, 40);
        around([&](int dx) {
            rectfill(b, x + dx, 150, x + dx + 48, 199, shade(ramp::TEAL, 2));
            for (int u = x + dx; u <= x + dx + 48; u += 4) vline(b, u, 150, 199, shade(ramp::TEAL, 1));
            hline(b, x + dx, 150, x + dx + 48, shade(ramp::TEAL, 4));
        });
    }
    close_seam(b);
    return bg;
}

Bitmap hangar(std::uint32_t seed) {
    Bitmap bg = backdrop(shade(ramp::OLIVE, 1));
    BITMAP* b = bg.get();
    sky(b, ramp::OLIVE, 1.5, 0.5, 0, 199);
    // Roof trusses.
    for (int i = 0; i < 8; ++i) {
        const int x = i * BACK_PERIOD / 8;
        around([&](int dx) {
            line(b, x + dx, 0, x + dx + 20, 30, shade(ramp::OLIVE, 3));
            line(b, x + dx + 40, 0, x + dx + 20, 30, shade(ramp::OLIVE, 3));
        });
    }
    hline(b, 0, 30, BACK_W - 1, shade(ramp::OLIVE, 3));
    hline(b, 0, 0, BACK_W - 1, shade(ramp::OLIVE, 3));
    // Weapon racks along the wall.
    for (int i = 0; i < 5; ++i) {
        const int x = i * BACK_PERIOD / 5 + 10;
        around([&](int dx) {
            rectfill(b, x + dx, 70, x + dx + 44, 130, shade(ramp::OLIVE, 0));
            rect(b, x + dx, 70, x + dx + 44, 130, shade(ramp::OLIVE, 3));
            for (int g = 0; g < 6; ++g) {
                vline(b, x + dx + 5 + g * 7, 76, 118, shade(ramp::STEEL, 2));
                rectfill(b, x + dx + 4 + g * 7, 104, x + dx + 6 + g * 7, 112, shade(ramp::BROWN, 2));
            }
        });
    }
    for (int x = 0; x < BACK_W; ++x)
        for (int y = 150; y <= 155; ++y) putpixel(b, x, y, ((x + y) / 5) % 2 ? shade(ramp::AMBER, 1) : colour::NEAR_BLACK);
    rectfill(b, 0, 160, BACK_W - 1, BACK_H - 1, shade(ramp::GREY, 2));
    hline(b, 0, 160, BACK_W - 1, shade(ramp::GREY, 5));
    (void)seed;
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

Bitmap crate_stacks(std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        const int x = i * BACK_PERIOD / 6 + rng.range(0, 16), h = rng.range(1, 3);
        around([&](int dx) {
            for (int k = 0; k < h; ++k) {
                const int y = 199 - (k + 1) * 20;
                rectfill(b, x + dx, y, x + dx + 28, y + 19, shade(ramp::OLIVE, 2));
                rect(b, x + dx, y, x + dx + 28, y + 19, colour::NEAR_BLACK);
                line(b, x + dx, y, x + dx + 28, y + 19, shade(ramp::OLIVE, 3));
            }
        });
    }
    close_seam(b);
    return bg;
}

Bitmap falls_cliffs(bool great_fall, std::uint32_t seed) {
    Bitmap bg = backdrop(shade(ramp::SKY, 10));
    BITMAP* b = bg.get();
    sky(b, ramp::SKY, 8.0, 13.5, 0, 120);
    const Profile far_cliffs(seed, 100, 22, 2, 4, 6), near_cliffs(seed + 1, 134, 16, 3, 4, 8);
    ridge(b, far_cliffs, BACK_H - 1, ramp::TEAL, 5.0, 0.4);
    if (great_fall) {
        // A great fall down the middle of the far cliffs, with its spray.
        for (int y = far_cliffs.y(160) - 2; y < 150; ++y)
            for (int x = 148; x <= 172; ++x)
                putpixel(b, x, y, ((y + x * 7) % 11) < 3 ? colour::WHITE : shade(ramp::ICE, 3 + (x % 3 == 0)));
        ellipsefill(b, 160, 150, 24, 6, shade(ramp::FROST, 5));
    }
    round_trees(b, near_cliffs, 22, 8, 14, ramp::GREEN, 3.0, seed + 2);
    ridge(b, near_cliffs, BACK_H - 1, ramp::GREEN, 4.0, 0.5);
    for (int y = 176; y < BACK_H; ++y)
        for (int x = 0; x < BACK_W; ++x) putpixel(b, x, y, dithered(ramp::WATER, 3.0 - (y - 176) / 12.0, x, y));
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

Bitmap hanging_vines(std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    Rng rng(seed);
    for (int i = 0; i < 18; ++i) {
        const int x = rng.range(0, BACK_PERIOD - 1), len = rng.range(20, 70);
        around([&](int dx) {
            for (int y = 0; y < len; ++y) {
                const int vx = x + dx + static_cast<int>(std::lround(2 * std::sin(y * 0.2 + i)));
                putpixel(b, vx, y, shade(ramp::FOREST, 2));
                if (y % 6 == 0) putpixel(b, vx + 1, y, shade(ramp::GREEN, 5));
            }
        });
    }
    const Profile rocks(seed + 1, 190, 6, 3, 4, 4);
    ridge(b, rocks, BACK_H - 1, ramp::TEAL, 2.0, 0.4);
    close_seam(b);
    return bg;
}

Bitmap seaside(std::uint32_t seed) {
    Bitmap bg = backdrop(shade(ramp::SKY, 12));
    BITMAP* b = bg.get();
    sky(b, ramp::SKY, 9.0, 15.0, 0, 120);
    const Profile clouds(seed, 40, 10, 2, 4, 6);
    cloud_band(b, clouds, 60, shade(ramp::SKY, 13), colour::WHITE, seed + 1);
    sky(b, ramp::SKY, 9.5, 12.0, 61, 120);
    circlefill(b, 250, 34, 12, shade(ramp::YELLOW, 15));
    for (int y = 121; y < BACK_H; ++y)
        for (int x = 0; x < BACK_W; ++x) {
            int c = dithered(ramp::TEAL, 6.5 - (y - 121) / 25.0, x, y);
            if ((x + y * 5) % 17 == 0) c = colour::WHITE;
            putpixel(b, x, y, c);
        }
    hline(b, 0, 120, BACK_W - 1, shade(ramp::SKY, 14));
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

Bitmap beach_front(std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    const Profile dunes(seed, 178, 8, 2, 4, 3);
    palms(b, dunes, 5, 50, 80, shade(ramp::BROWN, 3), shade(ramp::GREEN, 5), seed + 1);
    ridge(b, dunes, BACK_H - 1, ramp::SAND, 5.5, 0.4);
    close_seam(b);
    return bg;
}

}  // namespace

// Soft banks of mist on clear air (index 0), for translucent drawing.
Bitmap mist(int colour, std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    // Long flat wisps, of one colour close to the scene behind: drawn half
    // translucent, they soften the far layer without laying blotches of
    // their own over it.
    const WrapNoise n(seed, 5, 22, BACK_PERIOD, BACK_H);
    for (int y = 0; y < BACK_H; ++y)
        for (int x = 0; x < BACK_W; ++x)
            if (n.at(x, y) > 0.68) putpixel(b, x, y, colour);
    close_seam(b);
    return bg;
}

TileSetArt dump_site_art() {
    TileSetArt a;
    Kit k;
    k.seed = 1301;
    k.main = concrete_body(ramp::CONCRETE, 3.5, k.seed);
    k.main_dress = {Top::CRUST, ramp::CONCRETE, Under::SHADOW, ramp::CONCRETE, colour::NEAR_BLACK};
    k.second = plate_body(ramp::MAROON, 3.0, true, k.seed + 1);
    k.second_dress = {Top::TRIM, ramp::MAROON, Under::TRIM, ramp::MAROON, colour::NEAR_BLACK};
    k.water = {ramp::WATER, 1.0, 3.5, shade(ramp::FROST, 4)};
    standard_tiles(a, k);
    story_ground(a, k, '1', '2');
    a.code('0') = block(k.second.get(), k.second_dress, EDGE_LEFT | EDGE_RIGHT, 1310);
    a.code('3') = wet_body(k.main.get(), ramp::FOREST, 1313);
    a.code('6') = breakable(BreakKind::CRATE, ramp::BROWN, 1316);
    a.code('7') = bollard(ramp::STEEL);
    a.code('&') = copy_of(a.code('7').get());
    a.code('8') = container(ramp::ORANGE, 5.0);
    a.code('*') = copy_of(a.code('8').get());
    mirror_pairs(a);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SIGN_DOOR, ramp::MAROON, 1334);
    a.tile(tile::DOOR_A) = door(DoorKind::BULKHEAD, ramp::MAROON, ramp::STEEL, shade(ramp::GREEN, 12), 1332);
    a.tile(tile::DOOR_B) = door(DoorKind::BULKHEAD, ramp::MAROON, ramp::STEEL, shade(ramp::RED, 9), 1333);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::CRACKED, ramp::CONCRETE, 1339);
    a.far = harbour(1350);
    a.near = dump_heaps(1351);
    a.event = retinted(a.far.get(), ramp::ORANGE, 1.0, 0.0);
    return a;
}

TileSetArt armory_art() {
    TileSetArt a;
    Kit k;
    k.seed = 1401;
    k.main = plate_body(ramp::OLIVE, 3.0, true, k.seed);
    k.main_dress = {Top::GRATE, ramp::STEEL, Under::TRIM, ramp::OLIVE, colour::NEAR_BLACK};
    k.second = concrete_body(ramp::CONCRETE, 2.8, k.seed + 1);
    k.second_dress = {Top::CRUST, ramp::CONCRETE, Under::SHADOW, ramp::CONCRETE, colour::NEAR_BLACK};
    k.water = {ramp::WATER, 0.8, 3.0, shade(ramp::ICE, 4)};
    standard_tiles(a, k);
    story_ground(a, k, '1', '2');
    a.code('0') = bay_hatch(ramp::STEEL);
    a.code('6') = mirrored(weapon_shelf(ramp::STEEL).get());  // '^' is the rack itself
    // The catwalks: the ledges of the shaft and the steps up to the racks,
    // '%' their middle, '4' and '$' their ends.
    a.code('5') = catwalk(ramp::OLIVE, ramp::STEEL, false);
    a.code('4') = catwalk(ramp::OLIVE, ramp::STEEL, true);
    mirror_pairs(a);
    a.code('3') = wet_body(k.second.get(), ramp::FOREST, 1413);
    a.tile(tile::FITTING) = ammo_crate(ramp::OLIVE);
    a.tile(tile::LOOSE) = ammo_crate(ramp::OLIVE);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SUB, ramp::OLIVE, 1434);
    a.tile(tile::DOOR_A) = door(DoorKind::BULKHEAD, ramp::OLIVE, ramp::STEEL, shade(ramp::GREEN, 12), 1432);
    a.tile(tile::DOOR_B) = door(DoorKind::BULKHEAD, ramp::OLIVE, ramp::STEEL, shade(ramp::RED, 9), 1433);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::SHUTTER, ramp::AMBER, 1439);
    a.tile(tile::FILL_3) = water_sheet(k.water, false, 1437);
    a.tile(tile::FILL_4) = water_sheet(k.water, true, 1437);
    // The hall behind is dim brown, a hue none of the olive blocks, the steel
    // catwalks or the hero's clothes share, and of little contrast, so that
    // no crate or rack of it reads as a block to stand on.
    a.far = retinted(hangar(1450).get(), ramp::BROWN, 0.4, 1.6);
    a.near = retinted(crate_stacks(1451).get(), ramp::BROWN, 0.4, 2.1);
    a.event = mist(shade(ramp::BROWN, 3), 1452);
    return a;
}

TileSetArt rendezvous_art() {
    TileSetArt a;
    Kit k;
    k.seed = 1501;
    // Dark warm rock, apart from the teal peaks and the green forest behind.
    k.main = rock_body(ramp::BROWN, 1.5, 5.5, k.seed, false, 4);
    k.main_dress = {Top::GRASS, ramp::GREEN, Under::ROOTS, ramp::FOREST, colour::NEAR_BLACK};
    k.second = plate_body(ramp::STEEL, 3.0, true, k.seed + 1);
    k.second_dress = {Top::GRATE, ramp::STEEL, Under::TRIM, ramp::STEEL, colour::NEAR_BLACK};
    k.drip = Under::DRIPS;
    k.water = {ramp::WATER, 1.0, 3.5, shade(ramp::ICE, 5)};
    standard_tiles(a, k);
    story_ground(a, k, '1', '2');
    a.code('0') = block(k.second.get(), k.second_dress, EDGE_TOP, 1510);
    a.tile(tile::FILL_1) = waterfall(1535);
    a.tile(tile::FILL_2) = dimmed(recessed(k.main.get(), 2).get(), 0.6);
    a.tile(tile::FITTING) = block(k.second.get(), k.second_dress, 0, 1528);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SUB, ramp::STEEL, 1534);
    a.tile(tile::DOOR_A) = door(DoorKind::BULKHEAD, ramp::STEEL, ramp::STEEL, shade(ramp::GREEN, 12), 1532);
    a.tile(tile::DOOR_B) = door(DoorKind::BULKHEAD, ramp::STEEL, ramp::STEEL, shade(ramp::RED, 9), 1533);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::RUBBLE, ramp::TEAL, 1539);
    a.tile(tile::FILL_3) = water_sheet(k.water, false, 1537);
    a.tile(tile::FILL_4) = water_sheet(k.water, true, 1537);
    a.far = falls_cliffs(false, 1550);
    a.near = hanging_vines(1551);
    a.event = falls_cliffs(true, 1550);
    return a;
}

TileSetArt user_beach_art() {
    TileSetArt a;
    Kit k;
    k.seed = 1601;
    k.main = rock_body(ramp::SAND, 2.5, 6.5, k.seed, false, 1);
    k.main_dress = {Top::SAND, ramp::SAND, Under::SHADOW, ramp::SAND, shade(ramp::BROWN, 1)};
    k.second = planks_body(ramp::BROWN, 4.0, false, k.seed + 1);
    k.second_dress = {Top::TRIM, ramp::BROWN, Under::SHADOW, ramp::BROWN, colour::NEAR_BLACK};
    k.water = {ramp::TEAL, 2.5, 5.5, colour::WHITE};
    standard_tiles(a, k);
    a.tile(tile::WET) = wet_body(stones_body(ramp::CONCRETE, 1.5, 5.5, colour::NEAR_BLACK, 9, 1613).get(), ramp::GREEN, 1613);
    a.tile(tile::FITTING) = breakable(BreakKind::CRATE, ramp::BROWN, 1628);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SIGNPOST, ramp::BROWN, 1634);
    a.tile(tile::DOOR_A) = door(DoorKind::WOODEN, ramp::SAND, ramp::BROWN, shade(ramp::AMBER, 3), 1632);
    a.tile(tile::DOOR_B) = door(DoorKind::WOODEN, ramp::SAND, ramp::BROWN, shade(ramp::RED, 8), 1633);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::CRATE, ramp::ORANGE, 1639);
    a.tile(tile::FILL_3) = water_sheet(k.water, false, 1637);
    a.tile(tile::FILL_4) = water_sheet(k.water, true, 1637);
    a.far = seaside(1650);
    a.near = beach_front(1651);
    a.event = copy_of(a.far.get());
    return a;
}

}  // namespace datagen
