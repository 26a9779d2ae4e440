// Things the hero picks up from the map. The object layer draws the small
// ones at (x + 4, y + 20) of their cell and the long ones (X-gun, firewood)
// at (x - 10, y + 20), so each picture's bottom row is the cell's floor and
// every picture stands on it; the editor draws them at the cell's corner.
#include "datagen/gfx/object_art.h"

namespace datagen {
namespace {

using object_art::exact_art;
using object_art::INK;

constexpr int ITEM_W = 24, ITEM_H = 12;

// One legend for all the small items, so their metals, olive and brass match.
const std::initializer_list<ArtColour> ITEM_COLOURS = {
    {'k', INK},
    {'w', shade(ramp::CHROME, 7)},
    {'S', shade(ramp::STEEL, 5)},
    {'s', shade(ramp::STEEL, 2)},
    {'d', shade(ramp::NIGHT, 2)},
    {'Q', shade(ramp::OLIVE, 6)},
    {'O', shade(ramp::OLIVE, 4)},
    {'o', shade(ramp::OLIVE, 2)},
    {'q', shade(ramp::OLIVE, 1)},
    {'y', shade(ramp::YELLOW, 12)},
    {'B', shade(ramp::YELLOW, 9)},
    {'b', shade(ramp::YELLOW, 6)},
    {'N', shade(ramp::YELLOW, 3)},
    {'c', shade(ramp::ORANGE, 6)},
    {'G', shade(ramp::GREEN, 7)},
    {'g', shade(ramp::GREEN, 4)},
    {'h', shade(ramp::GREEN, 1)},
    {'T', shade(ramp::SAND, 6)},
    {'t', shade(ramp::SAND, 4)},
    {'u', shade(ramp::SAND, 2)},
    {'m', shade(ramp::BROWN, 2)},
    {'R', shade(ramp::RED, 9)},
    {'r', shade(ramp::RED, 5)},
    {'l', shade(ramp::BLUE, 4)},
    {'P', shade(ramp::CONCRETE, 6)},
    {'p', shade(ramp::CONCRETE, 4)},
    {'a', shade(ramp::ALIEN, 1)},
    {'e', shade(ramp::ALIEN, 3)},
    {'A', shade(ramp::ALIEN, 7)},
};

Bitmap item(std::initializer_list<std::string_view> rows) { return exact_art(ITEM_W, ITEM_H, rows, ITEM_COLOURS); }

// Three copies of a narrow sprite side by side on an item canvas.
Bitmap three_of(const BITMAP* one, int x0, int step) {
    Bitmap b = new_bitmap(ITEM_W, ITEM_H);
    for (int i = 0; i < 3; ++i) paste(b.get(), one, x0 + i * step, ITEM_H - one->h);
    return b;
}

// 'U': an olive ammunition box with three clips standing in it.
Bitmap clips() {
    return item({
        ".....kkkk.kkkk.kkkk.....",
        ".....kBbk.kBbk.kBbk.....",
        ".....kSdk.kSdk.kSdk.....",
        ".....kSdk.kSdk.kSdk.....",
        "...kkkSdkkkSdkkkSdkkk...",
        "...kQQQQQQQQQQQQQQQQk...",
        "...kOOOOOOOOOOOOOOOOk...",
        "...kOyyyOyyyOyyyOOOOk...",
        "...kOOOOOOOOOOOOOOssk...",
        "...koooooooooooooosSk...",
        "...kqqqqqqqqqqqqqqqqk...",
        "....kkkkkkkkkkkkkkkk....",
    });
}

// 'g': three ribbed hand grenades.
Bitmap grenades() {
    const Bitmap one = exact_art(6, 12,
                                 {
                                     ".kkkk.",
                                     ".kwSk.",
                                     ".kSsk.",
                                     "kkkkkk",
                                     "kGGhGk",
                                     "kGghgk",
                                     "khhhhk",
                                     "kGghgk",
                                     "kgghgk",
                                     "khhhhk",
                                     "kgghhk",
                                     ".kkkk.",
                                 },
                                 ITEM_COLOURS);
    return three_of(one.get(), 2, 7);
}

// 'y': a steel box marked H with a belt of heavy rounds on top.
Bitmap heli_ammo() {
    return item({
        ".....kk.kk.kk.kk.kk.....",
        "....kcckcckcckcckcck....",
        "....kBbkBbkBbkBbkBbk....",
        "....kBbkBbkBbkBbkBbk....",
        "..kkkkkkkkkkkkkkkkkkkk..",
        "..kSSSSSSSSSSSSSSSSSSk..",
        "..kssssssssssssssssssk..",
        "..kssssssysyssssssssdk..",
        "..kssssssyyyssssssssdk..",
        "..kssssssysyssssssssdk..",
        "..kddddddddddddddddddk..",
        "...kkkkkkkkkkkkkkkkkk...",
    });
}

// 'p': two packed parachutes with straps, buckles and the red rip-cord.
Bitmap parachutes() {
    const Bitmap one = exact_art(10, 12,
                                 {
                                     "..kkkkkk..",
                                     ".kTTTTTTk.",
                                     "kTTmTTmTTk",
                                     "kTtmttmttk",
                                     "kttmttmttk",
                                     "kkkykkykkk",
                                     "kttmttmtRk",
                                     "kttmttmtRk",
                                     "kutmttmttk",
                                     "kuumuumuuk",
                                     "kuuuuuuuuk",
                                     ".kkkkkkkk.",
                                 },
                                 ITEM_COLOURS);
    Bitmap b = new_bitmap(ITEM_W, ITEM_H);
    paste(b.get(), one.get(), 1, 0);
    paste(b.get(), one.get(), 13, 0);
    return b;
}

// 'I': two olive rockets with red warheads, one lying on the other.
Bitmap rockets() {
    const Bitmap one = exact_art(22, 6,
                                 {
                                     "kkk...................",
                                     "kqqkkkkkkkkkkkkkkkk...",
                                     ".kkQQQQQQyQQQQQOORRkk.",
                                     ".kkoooooobooooooorrrrk",
                                     "kqqkkkkkkkkkkkkkkkk...",
                                     "kkk...................",
                                 },
                                 ITEM_COLOURS);
    Bitmap b = new_bitmap(ITEM_W, ITEM_H);
    paste(b.get(), one.get(), 2, 0);
    paste(b.get(), one.get(), 0, 6);
    return b;
}

// 'Y': three brass tank shells standing on their rims.
Bitmap tank_shells() {
    const Bitmap one = exact_art(6, 12,
                                 {
                                     "..kk..",
                                     ".kwSk.",
                                     ".kSsk.",
                                     "kwSssk",
                                     "kSSssk",
                                     "kkkkkk",
                                     "kBBbNk",
                                     "kBBbNk",
                                     "kBBbNk",
                                     "kBBbNk",
                                     "kbbNNk",
                                     "kkkkkk",
                                 },
                                 ITEM_COLOURS);
    return three_of(one.get(), 2, 7);
}

// 'X': a taped block of plastic explosive with its detonator and wires. A
// charge found and a charge set look the same.
Bitmap plastic_charge() {
    return exact_art(24, 10,
                     {
                         "........kkkkkkk.........",
                         "....rr..kdddRdk..ll.....",
                         "...r..rrkdddddkll..l....",
                         "..kkkkkkkkkkkkkkkkkkkk..",
                         "..kPPPPPPOOPPPPPPOOPPk..",
                         "..kPPpPPPOOPPpPPPOOpPk..",
                         "..kppppppooppppppoopPk..",
                         "..kpppPppoopppPppoopPk..",
                         "..kppppppooppppppooppk..",
                         "...kkkkkkkkkkkkkkkkkk...",
                     },
                     ITEM_COLOURS);
}

// 'L': the image scanner, a hand-held screen with a radar picture.
Bitmap scanner() {
    return item({
        "....R...................",
        "....k...................",
        "..kkkkkkkkkkkkkkkkkkkk..",
        ".kSSSSSSSSSSSSSSSSSSSSk.",
        ".kSkkkkkkkkkkkkkSSSSSSk.",
        ".kSkaaaaaeaaaaakSRRSSSk.",
        ".kSkaaAaaeaaaaakSRRSSSk.",
        ".kSkeeeeeeeeeeekSSSyySk.",
        ".kSkaaaaaeaaaAakSSSyySk.",
        ".kSkkkkkkkkkkkkkSSSSSSk.",
        ".kssssssssssssssssssssk.",
        "..kkkkkkkkkkkkkkkkkkkk..",
    });
}

// 'G': the X-gun lying on the floor, muzzle to the right: the hero's grey
// gun with its glowing teal energy window, and an orange X on the receiver.
Bitmap x_gun() {
    constexpr int W = 52, H = 12;
    Bitmap b = new_bitmap(W, H);
    BITMAP* g = b.get();
    const int dark = shade(ramp::GREY, 3), body = shade(ramp::GREY, 6), light = shade(ramp::GREY, 10);
    // Stock, grip and magazine first; the receiver overlaps them.
    int stock[] = {1, 4, 5, 3, 12, 3, 12, 8, 9, 9, 1, 9};
    polygon(g, 6, stock, dark);
    hline(g, 5, 4, 11, shade(ramp::GREY, 5));
    vline(g, 1, 4, 9, shade(ramp::GREY, 5));
    int grip[] = {14, 8, 18, 8, 17, 10, 13, 10};
    polygon(g, 4, grip, dark);
    rectfill(g, 25, 8, 29, 10, shade(ramp::TEAL, 3));
    vline(g, 25, 8, 10, shade(ramp::TEAL, 5));
    hline(g, 19, 10, 22, dark);
    vline(g, 22, 8, 10, dark);
    // Receiver with its highlight, scope and energy window.
    rectfill(g, 11, 3, 33, 8, body);
    hline(g, 11, 3, 33, light);
    hline(g, 11, 8, 33, shade(ramp::GREY, 4));
    rectfill(g, 16, 1, 28, 2, dark);
    hline(g, 17, 1, 27, shade(ramp::GREY, 5));
    putpixel(g, 28, 1, shade(ramp::SKY, 13));
    rectfill(g, 20, 5, 31, 6, shade(ramp::TEAL, 6));
    hline(g, 20, 5, 31, shade(ramp::TEAL, 7));
    for (int x = 22; x <= 30; x += 3) putpixel(g, x, 6, shade(ramp::TEAL, 4));
    // The X.
    const int x_colour = shade(ramp::ORANGE, 10);
    line(g, 13, 4, 16, 7, x_colour);
    line(g, 16, 4, 13, 7, x_colour);
    // Barrel with a vented shroud, and the muzzle.
    rectfill(g, 34, 4, 46, 6, body);
    hline(g, 34, 4, 46, light);
    rectfill(g, 34, 3, 43, 3, shade(ramp::GREY, 8));
    for (int x = 35; x <= 43; x += 2) putpixel(g, x, 5, dark);
    rectfill(g, 47, 3, 50, 7, dark);
    vline(g, 47, 3, 7, shade(ramp::GREY, 5));
    putpixel(g, 50, 5, shade(ramp::TEAL, 7));
    outline(g, INK);
    return b;
}

// 'o': a bundle of firewood, three logs tied with two ropes. Also what the
// hero carries, drawn facing left as stored.
Bitmap firewood() {
    constexpr int W = 52, H = 12;
    Bitmap b = new_bitmap(W, H);
    BITMAP* g = b.get();
    Rng rng(585);
    struct Log {
        int x0, x1, y0, y1;
    };
    // Back to front: right bottom log, top log, left bottom log.
    const Log logs[] = {{22, 48, 6, 10}, {9, 42, 2, 6}, {2, 30, 6, 10}};
    for (const Log& l : logs) {
        // Round in section: lit on top, dark underneath.
        constexpr int LEVELS[] = {4, 5, 3, 2, 1};
        for (int y = l.y0; y <= l.y1; ++y) hline(g, l.x0, y, l.x1, shade(ramp::BROWN, LEVELS[y - l.y0]));
        // Bark: short dark dashes along the log.
        for (int i = 0; i < (l.x1 - l.x0) / 4; ++i) {
            const int x = rng.range(l.x0 + 1, l.x1 - 4), y = rng.range(l.y0 + 1, l.y1 - 1);
            hline(g, x, y, x + rng.range(1, 3), shade(ramp::BROWN, y - l.y0 >= 3 ? 0 : 2));
        }
        // Cut ends: the left one dark in shadow, the right one light end grain.
        vline(g, l.x0, l.y0 + 1, l.y1 - 1, shade(ramp::BROWN, 0));
        const int cx = l.x1, cy = (l.y0 + l.y1) / 2;
        ellipsefill(g, cx, cy, 1, 2, shade(ramp::SAND, 5));
        vline(g, cx + 1, cy - 1, cy + 1, shade(ramp::SAND, 3));
        putpixel(g, cx, cy, shade(ramp::SAND, 2));
        putpixel(g, cx, cy - 2, shade(ramp::SAND, 7));
    }
    // A twig sticking out of the top log.
    line(g, 20, 2, 23, 0, shade(ramp::BROWN, 4));
    // Two ropes round the bundle.
    for (int x : {16, 34}) {
        vline(g, x, 2, 10, shade(ramp::BROWN, 6));
        vline(g, x + 1, 2, 10, shade(ramp::BROWN, 4));
    }
    outline(g, INK);
    return b;
}

}  // namespace

void add_item_art(GfxTable& t) {
    t.put(GFX_ITEM_XGUN_CLIPS, clips());
    t.put(GFX_ITEM_GRENADES, grenades());
    t.put(GFX_ITEM_HELI_AMMO, heli_ammo());
    t.put(GFX_ITEM_PARACHUTES, parachutes());
    t.put(GFX_ITEM_ROCKETS, rockets());
    t.put(GFX_ITEM_TANK_SHELLS, tank_shells());
    t.put(GFX_EXPLOSIVE, plastic_charge());
    t.put(GFX_XGUN_ON_MAP, x_gun());
    t.put(GFX_SCANNER, scanner());
    t.put(GFX_FIREWOOD, firewood());
}

}  // namespace datagen
