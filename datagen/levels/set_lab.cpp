// The labs: the military research lab the cadet wakes up in (stage 1), and
// the clean white lab of the user tile sets.
//
// Stage 1 roles: '=' ducts are drawn with ')' (the open duct), covered by
// 'W' (the closed casing) while the player crouches, and by 'w' (the casing's
// upper half, drawn 9 px higher) at the player's cells; '*' and '0' make up
// the six-cell blast wall at row 10 together; '?' is the security shutter.
// So stage 1 has no water: 'W' and 'w' are duct pieces there.
#include <cmath>

#include "datagen/core/draw.h"
#include "datagen/levels/backdrop_kit.h"
#include "datagen/levels/stage_sets.h"

namespace datagen {

namespace {

constexpr int LAST = TILE - 1;

// A vent grille on a plate: the fitting that sits beside plain plates in the
// blast wall.
Bitmap vented(const BITMAP* plate, Ramp r) {
    Bitmap t = copy_of(plate);
    BITMAP* b = t.get();
    rectfill(b, 6, 7, 25, 24, shade(r, 1));
    for (int y = 9; y <= 22; y += 3) {
        hline(b, 7, y, 24, colour::NEAR_BLACK);
        hline(b, 7, y + 1, 24, shade(r, 5));
    }
    rect(b, 5, 6, 26, 25, shade(r, 6));
    return t;
}

// Dark glass into the next room, with a cold reflection.
Bitmap lab_window(Ramp frame) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    rectfill(b, 0, 0, LAST, LAST, shade(frame, 3));
    ramp_gradient(b, 2, 2, LAST - 2, LAST - 2, ramp::NIGHT, 1.0, 3.0);
    line(b, 6, 28, 20, 4, shade(ramp::NIGHT, 5));
    line(b, 10, 28, 24, 4, shade(ramp::NIGHT, 4));
    hline(b, 0, 0, LAST, shade(frame, 5));
    hline(b, 0, LAST, LAST, shade(frame, 1));
    return t;
}

// A bank of computers: lamps, a screen and tape reels.
Bitmap console(Ramp case_ramp, int screen, std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    rectfill(b, 0, 0, LAST, LAST, shade(case_ramp, 3));
    hline(b, 0, 0, LAST, shade(case_ramp, 5));
    rectfill(b, 3, 3, 16, 12, colour::NEAR_BLACK);
    for (int y = 5; y < 12; y += 2) hline(b, 4, y, 4 + rng.range(4, 11), screen);
    circle(b, 22, 8, 4, shade(case_ramp, 1));
    circle(b, 22, 8, 1, shade(case_ramp, 6));
    for (int i = 0; i < 6; ++i)
        putpixel(b, 4 + i * 4, 18, i % 3 == 0 ? colour::FLASH_RED : i % 3 == 1 ? shade(ramp::GREEN, 12) : shade(ramp::AMBER, 3));
    for (int x = 3; x < 29; x += 4) rectfill(b, x, 22, x + 2, 28, shade(case_ramp, 1));
    vline(b, LAST, 0, LAST, shade(case_ramp, 1));
    return t;
}

// Iron bars from floor to ceiling, set in a rail top and middle; the cell
// behind shows between them.
Bitmap iron_bars() {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    for (int x = 1; x < TILE; x += 8) {
        rectfill(b, x, 0, x + 3, LAST, shade(ramp::STEEL, 1));
        vline(b, x, 0, LAST, shade(ramp::CHROME, 4));
        vline(b, x + 1, 0, LAST, shade(ramp::STEEL, 3));
        vline(b, x + 3, 0, LAST, colour::NEAR_BLACK);
    }
    for (int y : {0, 14}) {
        rectfill(b, 0, y, LAST, y + 3, shade(ramp::STEEL, 2));
        hline(b, 0, y, LAST, shade(ramp::CHROME, 5));
        hline(b, 0, y + 3, LAST, colour::NEAR_BLACK);
    }
    return t;
}

// A lab desk: a steel top, drawers and a lamp on it, standing on the floor.
Bitmap lab_desk(std::uint32_t seed) {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    Rng rng(seed);
    rectfill(b, 0, 0, LAST, LAST, shade(ramp::BROWN, 3));
    rectfill(b, 0, 0, LAST, 4, shade(ramp::CHROME, 5));
    hline(b, 0, 0, LAST, colour::WHITE);
    hline(b, 0, 4, LAST, colour::NEAR_BLACK);
    for (int y : {7, 15, 23}) {
        bevel_box(b, 3, y, 14, y + 6, ramp::BROWN, 4);
        hline(b, 7, y + 3, 10, shade(ramp::CHROME, 6));
    }
    bevel_box(b, 17, 7, 28, 29, ramp::BROWN, 4);
    putpixel(b, 19, 18, shade(ramp::CHROME, 6));
    // Light side rims so the desk stands out from the dark lab wall behind it.
    for (int x : {0, 1, LAST - 1, LAST}) vline(b, x, 5, LAST, shade(ramp::BROWN, 6));
    vline(b, 2, 5, LAST, colour::NEAR_BLACK);
    vline(b, LAST - 2, 5, LAST, colour::NEAR_BLACK);
    hline(b, 0, LAST, LAST, colour::NEAR_BLACK);
    (void)rng;
    return t;
}

// A pane of lab glass in a steel frame: a wall you can see through.
Bitmap glass_panel() {
    Bitmap t = blank_tile();
    BITMAP* b = t.get();
    rectfill(b, 0, 0, LAST, LAST, shade(ramp::STEEL, 3));
    ramp_gradient(b, 3, 3, LAST - 3, LAST - 3, ramp::ICE, 3.0, 1.0);
    line(b, 6, 26, 22, 6, colour::WHITE);
    line(b, 10, 27, 25, 9, shade(ramp::ICE, 5));
    hline(b, 0, 0, LAST, shade(ramp::CHROME, 6));
    vline(b, 0, 0, LAST, shade(ramp::CHROME, 5));
    rect(b, 2, 2, LAST - 2, LAST - 2, shade(ramp::STEEL, 1));
    hline(b, 0, LAST, LAST, colour::NEAR_BLACK);
    vline(b, LAST, 0, LAST, colour::NEAR_BLACK);
    return t;
}

// The floor over the blast: plating with a hazard band and, on some cells,
// a vent, so the section reads apart from the floor round it.
Bitmap blast_floor(const BITMAP* body, bool vent) {
    Bitmap t = copy_of(body);
    BITMAP* b = t.get();
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < TILE; ++x)
            putpixel(b, x, y, ((x + y) / 4) % 2 ? shade(ramp::AMBER, 2) : colour::NEAR_BLACK);
    hline(b, 0, 7, LAST, shade(ramp::CHROME, 5));
    hline(b, 0, 8, LAST, colour::NEAR_BLACK);
    if (vent) {
        rectfill(b, 7, 13, 24, 26, shade(ramp::STEEL, 1));
        for (int y = 15; y <= 24; y += 3) hline(b, 8, y, 23, colour::NEAR_BLACK);
        rect(b, 6, 12, 25, 27, shade(ramp::CHROME, 4));
    }
    return t;
}

}  // namespace

// The lab hall behind the play area: tall wall panels, night windows,
// pipes, ceiling lamps and a hazard band along the floor.
Bitmap lab_hall(Ramp wall, Ramp window_sky, bool night, std::uint32_t seed) {
    Bitmap bg = backdrop(shade(wall, 2));
    BITMAP* b = bg.get();
    sky(b, wall, 1.8, 0.6, 0, 199);
    // Windows, one per panel.
    constexpr int PANELS = 5;
    for (int i = 0; i < PANELS; ++i) {
        const int x0 = i * BACK_PERIOD / PANELS + 12, x1 = (i + 1) * BACK_PERIOD / PANELS - 12;
        around([&](int dx) {
            rectfill(b, x0 + dx - 2, 26, x1 + dx + 2, 84, shade(wall, 3));
            ramp_gradient(b, x0 + dx, 28, x1 + dx, 82, window_sky, night ? 1.0 : 9.0, night ? 4.0 : 13.0);
            vline(b, (x0 + x1) / 2 + dx, 28, 82, shade(wall, 4));
            hline(b, x0 + dx, 55, x1 + dx, shade(wall, 4));
            hline(b, x0 + dx - 2, 85, x1 + dx + 2, shade(wall, 0));
        });
    }
    if (night) star_field(b, 0, 28, BACK_PERIOD - 1, 82, 40, seed);
    // Blank the stars that fell on the wall between the windows.
    for (int i = 0; i < PANELS; ++i) {
        const int x0 = i * BACK_PERIOD / PANELS + 12, x1 = (i + 1) * BACK_PERIOD / PANELS - 12;
        around([&](int dx) {
            for (int y = 28; y <= 82; ++y)
                for (int x : {x0 + dx - 3, x1 + dx + 3})
                    if (x >= 0 && x < BACK_W) putpixel(b, x, y, dithered(wall, 1.8 - 1.2 * y / 199.0, x, y));
        });
    }
    seams(b, PANELS, 0, 199, shade(wall, 0), shade(wall, 4));
    // Lamps along the ceiling with a soft pool of light under each.
    for (int i = 0; i < PANELS; ++i) {
        const int cx = i * BACK_PERIOD / PANELS + BACK_PERIOD / (2 * PANELS);
        around([&](int dx) {
            rectfill(b, cx + dx - 10, 0, cx + dx + 10, 4, shade(ramp::CHROME, 3));
            hline(b, cx + dx - 9, 5, cx + dx + 9, colour::WHITE);
            for (int y = 6; y < 24; ++y)
                for (int x = cx + dx - 12 - y / 2; x <= cx + dx + 12 + y / 2; ++x)
                    if (x >= 0 && x < BACK_W && dither_on(x, y, 0.5 - y / 50.0)) putpixel(b, x, y, shade(wall, 3));
        });
    }
    pipe_across(b, 94, 102, wall, 0.5, 3.5);
    pipe_across(b, 107, 110, wall, 0.5, 3.0);
    for (int i = 0; i < 10; ++i) {  // pipe brackets
        const int x = i * BACK_PERIOD / 10 + 4;
        around([&](int dx) { rectfill(b, x + dx, 92, x + dx + 2, 112, shade(wall, 1)); });
    }
    // The lower wall: plates, a hazard band and the floor line.
    ramp_gradient(b, 0, 114, BACK_W - 1, 168, wall, 1.2, 0.4);
    for (int x = 0; x < BACK_W; ++x)
        for (int y = 150; y <= 156; ++y)
            putpixel(b, x, y, ((x + y) / 5) % 2 ? shade(ramp::AMBER, 1) : colour::NEAR_BLACK);
    rectfill(b, 0, 169, BACK_W - 1, 199, shade(ramp::GREY, 2));
    hline(b, 0, 169, BACK_W - 1, shade(ramp::GREY, 5));
    for (int x = 0; x < BACK_W; x += 11) vline(b, x, 170, 199, shade(ramp::GREY, 1));
    close_seam(b);
    replace_colour(b, 0, colour::NEAR_BLACK);
    return bg;
}

// Specimen tanks, consoles and pipes down from the ceiling, in front of the
// hall; transparent above and between.
Bitmap lab_machines(Ramp body, Ramp fluid, std::uint32_t seed) {
    Bitmap bg = backdrop(0);
    BITMAP* b = bg.get();
    Rng rng(seed);
    constexpr int FLOOR = 178;
    for (int i = 0; i < 4; ++i) {
        const int cx = i * BACK_PERIOD / 4 + rng.range(10, 40), h = rng.range(62, 84), r = rng.range(13, 17);
        const int top = FLOOR - h;
        around([&](int dx) {
            const int x = cx + dx;
            column(b, x - r, x + r, top + 8, FLOOR - 10, fluid, 1.0, 5.0);
            // Bubbles and the dark shape of what is kept inside.
            ellipsefill(b, x, top + h / 2, r / 2, h / 4, shade(fluid, 0));
            circlefill(b, x, top + h / 2 - h / 4, r / 3, shade(fluid, 0));
            for (int k = 0; k < 5; ++k) putpixel(b, x - r / 2 + k * r / 4, top + 14 + k * 7, shade(fluid, 7));
            column(b, x - r - 2, x + r + 2, top, top + 8, body, 1.0, 5.0);
            column(b, x - r - 3, x + r + 3, FLOOR - 10, FLOOR, body, 1.0, 5.0);
            vline(b, x - r + 2, top + 9, FLOOR - 11, shade(ramp::ICE, 4));
            column(b, x - 3, x + 3, 0, top, body, 0.5, 3.5);  // feed pipe from the ceiling
        });
    }
    for (int i = 0; i < 4; ++i) {  // consoles between the tanks
        const int cx = i * BACK_PERIOD / 4 + BACK_PERIOD / 8 + rng.range(14, 24);
        around([&](int dx) {
            const int x = cx + dx;
            rectfill(b, x - 14, FLOOR - 26, x + 14, FLOOR, shade(body, 2));
            triangle(b, x - 14, FLOOR - 26, x + 14, FLOOR - 26, x + 10, FLOOR - 34, shade(body, 3));
            rectfill(b, x - 10, FLOOR - 22, x + 10, FLOOR - 12, colour::NEAR_BLACK);
            for (int y = FLOOR - 20; y < FLOOR - 12; y += 2) hline(b, x - 8, y, x + rng.range(-4, 8), shade(fluid, 6));
            hline(b, x - 14, FLOOR - 26, x + 14, shade(body, 5));
        });
    }
    rectfill(b, 0, FLOOR + 1, BACK_W - 1, BACK_H - 1, shade(body, 1));
    hline(b, 0, FLOOR + 1, BACK_W - 1, shade(body, 4));
    close_seam(b);
    return bg;
}

TileSetArt escape_lab_art() {
    TileSetArt a;
    Kit k;
    k.seed = 101;
    // The building is warm concrete; the hall behind it is cold and dim, so
    // every wall and floor stands out against it.
    k.main = concrete_body(ramp::CONCRETE, 4.2, k.seed);
    k.main_dress = {Top::GRATE, ramp::CHROME, Under::TRIM, ramp::CONCRETE, colour::NEAR_BLACK};
    k.second = plate_body(ramp::STEEL, 4.0, true, k.seed + 1);
    k.second_dress = {Top::TRIM, ramp::CHROME, Under::SHADOW, ramp::STEEL, colour::NEAR_BLACK};
    standard_tiles(a, k);
    // The map's own codes: '1' the concrete, '2' the floor plating on it,
    // '3' desks, '8' the duct casing, '9' the cell's bars, '!' glass.
    story_ground(a, k, '1', '2');
    a.code('3') = lab_desk(k.seed + 3);
    a.code('8') = duct_casing(ramp::STEEL, TILE);
    a.code('9') = iron_bars();
    a.code('!') = glass_panel();
    // The blast floor of row 10: plating with a hazard band, with and
    // without the vent.
    a.code('0') = blast_floor(k.main.get(), false);
    a.code('*') = blast_floor(k.main.get(), true);
    a.code('=') = duct_interior(ramp::STEEL);
    a.tile(tile::DEEP_WATER) = duct_casing(ramp::STEEL, TILE);
    a.tile(tile::WADING_WATER) = duct_casing(ramp::STEEL, 14);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::SHUTTER, ramp::AMBER, 139);
    // Fills: the dim back wall, the observation window under the watching
    // scientist, a dark window and a console, all as dim as the hall.
    a.far = dimmed(lab_hall(ramp::NIGHT, ramp::SKY, true, 150).get(), 0.6);
    a.near = dimmed(lab_machines(ramp::NIGHT, ramp::ALIEN, 151).get(), 0.6);
    a.tile(tile::FILL_1) = behind(k.second.get());
    a.tile(tile::FILL_2) = dimmed(lab_window(ramp::STEEL).get(), 0.6);
    a.tile(tile::FILL_3) = dimmed(lab_window(ramp::STEEL).get(), 0.6);
    a.tile(tile::FILL_4) = dimmed(console(ramp::STEEL, shade(ramp::GREEN, 11), 141).get(), 0.6);
    mirror_pairs(a);
    // Not shown in stage 1: the hall under its alarm lights.
    a.event = retinted(a.far.get(), ramp::MAROON, 1.0, 0.0);
    return a;
}

TileSetArt user_lab_art() {
    TileSetArt a;
    Kit k;
    k.seed = 301;
    k.main = ceramic_body(shade(ramp::CHROME, 6), shade(ramp::CHROME, 7), shade(ramp::CHROME, 3), 16);
    k.main_dress = {Top::TRIM, ramp::TEAL, Under::TRIM, ramp::TEAL, shade(ramp::STEEL, 1)};
    k.second = plate_body(ramp::TEAL, 3.5, true, k.seed + 1);
    k.second_dress = {Top::GRATE, ramp::CHROME, Under::SHADOW, ramp::TEAL, colour::NEAR_BLACK};
    k.water = {ramp::TEAL, 2.0, 5.0, shade(ramp::ICE, 5)};
    standard_tiles(a, k);
    a.tile(tile::FITTING) = vented(k.second.get(), ramp::TEAL);
    a.tile(tile::BREAKABLE) = breakable(BreakKind::SHUTTER, ramp::AMBER, 339);
    a.tile(tile::FILL_1) = lab_window(ramp::CHROME);
    a.tile(tile::FILL_2) = console(ramp::CHROME, shade(ramp::TEAL, 7), 342);
    a.tile(tile::FILL_3) = water_sheet(k.water, false, 343);
    a.tile(tile::FILL_4) = water_sheet(k.water, true, 343);
    a.tile(tile::DOOR_A) = door(DoorKind::SLIDING, ramp::CHROME, ramp::TEAL, shade(ramp::GREEN, 12), 344);
    a.tile(tile::DOOR_B) = door(DoorKind::SLIDING, ramp::CHROME, ramp::TEAL, shade(ramp::RED, 9), 345);
    a.tile(tile::EXIT) = exit_tile(ExitKind::SIGN_DOOR, ramp::CHROME, 346);
    a.far = lab_hall(ramp::CHROME, ramp::SKY, false, 350);
    a.near = lab_machines(ramp::TEAL, ramp::TEAL, 351);
    a.event = copy_of(a.far.get());
    return a;
}

}  // namespace datagen
