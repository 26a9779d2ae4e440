// The status column of one-view play (278), drawn at (0, 1) on the left or
// (269, 1) on the right, with the state icons (279-285) that replace the
// hero's portrait at (24, 3) and the weapon icons (287, 288, 290) at (5, 90).
// The game draws into it: the health bar at x 4-21 up to y 52, the score at
// (5, 67), the weapon's name at y 100 and its count at (9, 114), the stage,
// charges and grenades at x 31 on y 132, 155 and 166, all numbers in colour
// 169, and the scanner lamp at (39, 178). Every place it writes is a dark
// field, so its numbers and bars read, and every other pixel is opaque, so
// the scene does not show through the column.
#include "datagen/core/pixel_font.h"
#include "datagen/gfx/object_art.h"
#include "game/world/shared_files.h"

namespace datagen {
namespace {

using object_art::INK;

constexpr int COLUMN_W = 51, COLUMN_H = 187;
constexpr int COLUMN_Y = 1;  // the game's y of the picture's first row
constexpr int ICON_X = 24, ICON_Y = 3, ICON_W = 26, ICON_H = 26;

constexpr int PANEL = shade(ramp::NIGHT, 1);
constexpr int FIELD = colour::NEAR_BLACK;
constexpr int LABEL = shade(ramp::CHROME, 5);
constexpr int LABEL_SHADOW = shade(ramp::NIGHT, 0);

// Drawing in the game's coordinates of the left column.
struct Column {
    BITMAP* b;
    void rect_fill(int x1, int y1, int x2, int y2, int c) const { rectfill(b, x1, y1 - COLUMN_Y, x2, y2 - COLUMN_Y, c); }
    void h(int x1, int y, int x2, int c) const { hline(b, x1, y - COLUMN_Y, x2, c); }
    void v(int x, int y1, int y2, int c) const { vline(b, x, y1 - COLUMN_Y, y2 - COLUMN_Y, c); }
    void dot(int x, int y, int c) const { putpixel(b, x, y - COLUMN_Y, c); }
    void label(int x, int y, std::string_view s) const { small_text_shadowed(b, x, y - COLUMN_Y, s, LABEL, LABEL_SHADOW); }
    void sprite(const BITMAP* s, int x, int y) const { paste(b, s, x, y - COLUMN_Y); }
    // A field sunk into the panel: dark inside, shadowed top-left edge and
    // lit bottom-right edge around it.
    void field(int x1, int y1, int x2, int y2) const {
        rect_fill(x1, y1, x2, y2, FIELD);
        h(x1 - 1, y1 - 1, x2 + 1, shade(ramp::NIGHT, 0));
        v(x1 - 1, y1 - 1, y2 + 1, shade(ramp::NIGHT, 0));
        h(x1 - 1, y2 + 1, x2 + 1, shade(ramp::STEEL, 2));
        v(x2 + 1, y1, y2 + 1, shade(ramp::STEEL, 2));
    }
    void groove(int y) const {
        h(3, y, 47, shade(ramp::NIGHT, 0));
        h(3, y + 1, 47, shade(ramp::STEEL, 1));
    }
};

// The hero's face in the state a picture shows, 26 x 26 and opaque.
enum class Face { Normal, Hurt, BadlyHurt, Dying, InWater, HoldingBreath, Drowning };

void eye(BITMAP* g, int x, int y, bool open, bool wide) {
    if (!open) {
        hline(g, x, y + 1, x + 2, shade(ramp::SKIN, 1));
        return;
    }
    rectfill(g, x, y, x + 2, y + 1 + (wide ? 1 : 0), colour::WHITE);
    rectfill(g, x + 1, y, x + 1, y + 1 + (wide ? 1 : 0), INK);
}

Bitmap face(Face state) {
    Bitmap b = new_bitmap(ICON_W, ICON_H);
    BITMAP* g = b.get();
    const bool water = state == Face::InWater || state == Face::HoldingBreath || state == Face::Drowning;
    // Backdrop by mood: calm teal, amber when hurt, red when worse, blue in
    // water.
    Ramp back = ramp::TEAL;
    double top = 3, bottom = 1;
    if (state == Face::Hurt) back = ramp::ORANGE, top = 5, bottom = 2;
    if (state == Face::BadlyHurt || state == Face::Dying) back = ramp::RED, top = 4, bottom = 0;
    if (water) back = ramp::SKY, top = 7, bottom = 2;
    ramp_gradient(g, 0, 0, ICON_W - 1, ICON_H - 1, back, top, bottom);

    Ramp skin = ramp::SKIN;
    int sl = 4;  // skin level
    if (state == Face::Dying) skin = ramp::OLIVE, sl = 5;
    if (state == Face::Drowning) skin = ramp::PURPLE, sl = 5;
    const bool puffed = state == Face::HoldingBreath;
    // Shoulders in the blue vest, open at the neck; neck, head, ears.
    ellipsefill(g, 13, 28, 12, 6, shade(ramp::BLUE, 2));
    arc(g, 13, 28, itofix(64), itofix(128), 11, shade(ramp::BLUE, 4));
    rectfill(g, 10, 18, 16, 23, shade(skin, sl - 2));
    int open_vest[] = {10, 22, 16, 22, 14, 25, 12, 25};
    polygon(g, 4, open_vest, shade(skin, sl - 1));
    ellipsefill(g, 13, 12, puffed ? 8 : 7, 9, shade(skin, sl));
    ellipsefill(g, 15, 13, puffed ? 6 : 5, 8, shade(skin, sl - 1));
    ellipsefill(g, 12, 11, 5, 7, shade(skin, sl));
    rectfill(g, 5, 11, 5, 14, shade(skin, sl - 1));
    rectfill(g, 21, 11, 21, 14, shade(skin, sl - 2));
    // Short dark hair with a fringe.
    ellipsefill(g, 13, 6, 8, 4, shade(ramp::BROWN, 1));
    rectfill(g, 5, 6, 7, 10, shade(ramp::BROWN, 1));
    rectfill(g, 19, 6, 21, 10, shade(ramp::BROWN, 1));
    for (int x = 7; x <= 18; x += 3) putpixel(g, x, 9, shade(ramp::BROWN, 1));
    hline(g, 9, 3, 15, shade(ramp::BROWN, 3));
    // The red headband across the brow, its knot at the back.
    hline(g, 6, 7, 20, shade(ramp::RED, 7));
    hline(g, 6, 8, 20, shade(ramp::RED, 4));
    putpixel(g, 4, 8, shade(ramp::RED, 6));
    putpixel(g, 3, 9, shade(ramp::RED, 4));
    // Brows, eyes, nose, mouth by state.
    const int brow = shade(ramp::BROWN, 0);
    switch (state) {
        case Face::Normal:
        case Face::InWater:
            hline(g, 8, 10, 11, brow);
            hline(g, 15, 10, 18, brow);
            break;
        case Face::Hurt:
        case Face::HoldingBreath:
            line(g, 8, 11, 11, 10, brow);
            line(g, 15, 10, 18, 11, brow);
            break;
        default:
            line(g, 8, 10, 11, 11, brow);
            line(g, 15, 11, 18, 10, brow);
            break;
    }
    const bool wide = state == Face::Drowning;
    eye(g, 8, 12, state != Face::Dying, wide);
    eye(g, 15, 12, state != Face::Dying && state != Face::BadlyHurt, wide);
    putpixel(g, 13, 15, shade(skin, sl - 2));
    putpixel(g, 13, 16, shade(skin, sl - 2));
    const int lips = shade(ramp::MAROON, 2);
    switch (state) {
        case Face::Normal:
            hline(g, 11, 18, 15, lips);
            putpixel(g, 10, 17, lips);
            putpixel(g, 16, 17, lips);
            break;
        case Face::Hurt:
        case Face::InWater:
            hline(g, 11, 18, 15, lips);
            break;
        case Face::HoldingBreath:
            hline(g, 12, 18, 14, lips);
            putpixel(g, 7, 16, shade(ramp::RED, 8));
            putpixel(g, 19, 16, shade(ramp::RED, 8));
            break;
        default:
            // Open mouth.
            rectfill(g, 11, 17, 15, 19, INK);
            hline(g, 11, 17, 15, lips);
            break;
    }
    // Marks of the state.
    if (state == Face::Hurt) {
        // A plaster on one cheek and a bruise on the other.
        rectfill(g, 7, 15, 10, 16, shade(ramp::SAND, 6));
        putpixel(g, 8, 15, shade(ramp::SAND, 3));
        rectfill(g, 16, 15, 17, 16, shade(ramp::PURPLE, 3));
    }
    if (state == Face::BadlyHurt) {
        // Blood from the brow, the right eye swollen shut.
        line(g, 10, 8, 9, 13, shade(ramp::RED, 7));
        vline(g, 8, 13, 17, shade(ramp::RED, 6));
        ellipsefill(g, 16, 13, 2, 1, shade(ramp::PURPLE, 3));
        hline(g, 15, 13, 17, shade(ramp::PURPLE, 1));
    }
    if (water) {
        // The water line across the face, and bubbles rising.
        const int line_y = state == Face::InWater ? 20 : 17;
        for (int y = line_y; y < ICON_H; ++y)
            for (int x = 0; x < ICON_W; ++x)
                if ((x + y) % 2 == 0 || y > line_y + 1) putpixel(g, x, y, shade(ramp::WATER, y == line_y ? 5 : 2));
        hline(g, 0, line_y, ICON_W - 1, shade(ramp::ICE, 4));
        const int count = state == Face::InWater ? 1 : state == Face::HoldingBreath ? 2 : 4;
        for (int i = 0; i < count; ++i) {
            // Up the right-hand side, clear of the face.
            const int bx = 23 - (i % 2), by = line_y - 3 - i * 4;
            circle(g, bx, by, 1, shade(ramp::ICE, 5));
            putpixel(g, bx - 1, by - 1, colour::WHITE);
        }
    }
    rect(g, 0, 0, ICON_W - 1, ICON_H - 1, INK);
    return b;
}

// 279: a skull on grey, the hero is dead.
Bitmap dead_icon() {
    Bitmap b = new_bitmap(ICON_W, ICON_H);
    BITMAP* g = b.get();
    ramp_gradient(g, 0, 0, ICON_W - 1, ICON_H - 1, ramp::GREY, 4, 1);
    const Bitmap skull = object_art::exact_art(16, 18,
                                               {
                                                   "....kkkkkkkk....",
                                                   "..kkwwwwwwwwkk..",
                                                   ".kwwwwwwwwwwwwk.",
                                                   "kwwwwwwwwwwwwWWk",
                                                   "kwwwwwwwwwwwwWWk",
                                                   "kwwkkkkwwkkkkwWk",
                                                   "kwkkkkkwwkkkkkWk",
                                                   "kwkkkkkwwkkkkkWk",
                                                   "kwwkkkwwwwkkkWWk",
                                                   "kwwwwwwkkwwwwWWk",
                                                   ".kwwwwwkkwwwwWk.",
                                                   "..kkwwwwwwwWkk..",
                                                   "...kwkwkwkwWk...",
                                                   "...kwkwkwkwWk...",
                                                   "...kwwwwwwwWk...",
                                                   "....kkkkkkkk....",
                                                   "................",
                                                   "................",
                                               },
                                               {{'k', INK}, {'w', shade(ramp::SAND, 7)}, {'W', shade(ramp::SAND, 4)}});
    paste(g, skull.get(), 5, 5);
    rect(g, 0, 0, ICON_W - 1, ICON_H - 1, INK);
    return b;
}

// A heart, the sign of the health gauge.
Bitmap heart() {
    return object_art::exact_art(11, 10,
                                 {
                                     ".kkk...kkk.",
                                     "kRrRk.kRRrk",
                                     "kRRrRkRRRrk",
                                     "kRRRRRRRRrk",
                                     "krRRRRRRrrk",
                                     ".krRRRRrrk.",
                                     "..krRRrrk..",
                                     "...krrrk...",
                                     "....krk....",
                                     ".....k.....",
                                 },
                                 {{'k', INK}, {'R', shade(ramp::RED, 8)}, {'r', shade(ramp::RED, 5)}});
}

// Small signs of the plastic charges and grenades beside their counts.
Bitmap charge_sign() {
    return object_art::exact_art(20, 9,
                                 {
                                     ".......kkkkk........",
                                     ".......kdRdk........",
                                     "kkkkkkkkkkkkkkkkkkkk",
                                     "kPPPPPOOPPPPPPOOPPPk",
                                     "kPPpPPOOPPPpPPOOPpPk",
                                     "kpppppoopppppppooppk",
                                     "kppPppoopppPpppooppk",
                                     "kpppppoopppppppooppk",
                                     "kkkkkkkkkkkkkkkkkkkk",
                                 },
                                 {{'k', INK},
                                  {'d', shade(ramp::NIGHT, 2)},
                                  {'R', shade(ramp::RED, 10)},
                                  {'P', shade(ramp::CONCRETE, 6)},
                                  {'p', shade(ramp::CONCRETE, 4)},
                                  {'O', shade(ramp::OLIVE, 4)},
                                  {'o', shade(ramp::OLIVE, 2)}});
}

Bitmap grenade_sign() {
    return object_art::exact_art(8, 10,
                                 {
                                     "..kkkk..",
                                     "..kwSkk.",
                                     "..kSskSk",
                                     ".kkkkkkk",
                                     "kGGhGGk.",
                                     "kGghghk.",
                                     "khhhhhk.",
                                     "kGghghk.",
                                     "kgghhhk.",
                                     ".kkkkk..",
                                 },
                                 {{'k', INK},
                                  {'w', shade(ramp::CHROME, 7)},
                                  {'S', shade(ramp::STEEL, 5)},
                                  {'s', shade(ramp::STEEL, 2)},
                                  {'G', shade(ramp::GREEN, 7)},
                                  {'g', shade(ramp::GREEN, 4)},
                                  {'h', shade(ramp::GREEN, 1)}});
}

Bitmap status_column() {
    Bitmap b = new_bitmap(COLUMN_W, COLUMN_H, PANEL);
    const Column c{b.get()};
    const int top = COLUMN_Y, bottom = COLUMN_Y + COLUMN_H - 1;
    // Bevelled metal border.
    c.h(0, top, COLUMN_W - 1, shade(ramp::STEEL, 6));
    c.v(0, top, bottom, shade(ramp::STEEL, 5));
    c.h(1, top + 1, COLUMN_W - 2, shade(ramp::NIGHT, 3));
    c.v(1, top + 1, bottom - 1, shade(ramp::NIGHT, 3));
    c.h(0, bottom, COLUMN_W - 1, INK);
    c.v(COLUMN_W - 1, top, bottom, INK);
    c.h(1, bottom - 1, COLUMN_W - 2, shade(ramp::STEEL, 1));
    c.v(COLUMN_W - 2, top + 1, bottom - 1, shade(ramp::STEEL, 1));

    // Health gauge: the well that the bar (x 4-21, y 5-52) and the low-health
    // flash (x 3-22, y 4-53) fill, with a scale down both sides.
    c.rect_fill(2, 3, 23, 54, shade(ramp::NIGHT, 0));
    c.rect_fill(3, 4, 22, 53, FIELD);
    for (int y = 52; y >= 5; y -= 6) {
        c.dot(3, y, shade(ramp::NIGHT, 3));
        c.dot(22, y, shade(ramp::NIGHT, 3));
    }
    c.h(2, 54, 23, shade(ramp::STEEL, 2));
    // The hero's portrait, which the state icons replace.
    const Bitmap portrait = face(Face::Normal);
    c.sprite(portrait.get(), ICON_X, ICON_Y);
    c.v(ICON_X - 1, 2, ICON_Y + ICON_H, INK);
    c.h(ICON_X - 1, ICON_Y + ICON_H, COLUMN_W - 2, INK);
    // Beside the gauge under the portrait: a heart and its name.
    const Bitmap h = heart();
    c.sprite(h.get(), 31, 34);
    c.label(37 - small_text_width("LIFE") / 2, 47, "LIFE");

    c.groove(57);
    c.label(5, 59, "SCORE");
    c.field(3, 66, 47, 76);

    c.label(5, 80, "WEAPON");
    c.field(3, 88, 47, 124);
    c.h(6, 110, 44, shade(ramp::NIGHT, 2));

    c.groove(127);
    c.label(4, 133, "STAGE");
    c.field(29, 130, 47, 141);

    c.groove(145);
    c.field(29, 153, 47, 175);
    c.h(29, 164, 47, shade(ramp::NIGHT, 2));
    const Bitmap charge = charge_sign(), grenade = grenade_sign();
    c.sprite(charge.get(), 5, 155);
    c.sprite(grenade.get(), 11, 165);

    // Scanner lamp: dark until the game lights it with colour 149.
    c.label(5, 178, "SCAN");
    c.field(39, 178, 45, 182);
    c.rect_fill(39, 178, 45, 182, shade(ramp::YELLOW, 1));
    c.h(39, 178, 45, shade(ramp::YELLOW, 0));
    return b;
}

// Weapon icons, drawn at (5, 90) (the hand) or (5, 91) over the weapon
// field, its name printed just under them.
constexpr int WEAPON_W = 42;

Bitmap hand_icon() {
    // A fist seen from the front: four knuckles on top, the thumb across.
    const Bitmap fist = object_art::exact_art(14, 10,
                                              {
                                                  "..kkkkkkkkk...",
                                                  ".kSSkSSkSSkk..",
                                                  "kSSSkSSkSSkSk.",
                                                  "kSsSkSskSskSk.",
                                                  "kSSSSSSSSSSSkk",
                                                  "kSkkkkkkSSSSsk",
                                                  "kSSSSSSSkSSSsk",
                                                  "kSSSSSSSSkSssk",
                                                  ".kssssssssssk.",
                                                  "..kkkkkkkkkk..",
                                              },
                                              {{'k', INK}, {'S', shade(ramp::SKIN, 5)}, {'s', shade(ramp::SKIN, 3)}});
    Bitmap b = new_bitmap(WEAPON_W, 10);
    paste(b.get(), fist.get(), (WEAPON_W - fist->w) / 2, 0);
    return b;
}

Bitmap x_gun_icon() {
    Bitmap b = new_bitmap(WEAPON_W, 9);
    BITMAP* g = b.get();
    const int dark = shade(ramp::GREY, 3), body = shade(ramp::GREY, 6);
    int stock[] = {1, 3, 4, 2, 10, 2, 10, 6, 8, 7, 1, 7};
    polygon(g, 6, stock, dark);
    int grip[] = {12, 6, 15, 6, 14, 7, 11, 7};
    polygon(g, 4, grip, dark);
    rectfill(g, 20, 6, 23, 7, shade(ramp::TEAL, 3));
    rectfill(g, 9, 2, 28, 6, body);
    hline(g, 9, 2, 28, shade(ramp::GREY, 10));
    rectfill(g, 16, 1, 24, 1, dark);
    rectfill(g, 17, 3, 26, 4, shade(ramp::TEAL, 6));
    line(g, 11, 3, 13, 5, shade(ramp::ORANGE, 10));
    line(g, 13, 3, 11, 5, shade(ramp::ORANGE, 10));
    rectfill(g, 29, 3, 37, 5, body);
    hline(g, 29, 3, 37, shade(ramp::GREY, 10));
    rectfill(g, 38, 2, 40, 6, dark);
    putpixel(g, 40, 4, shade(ramp::TEAL, 7));
    outline(g, INK);
    return b;
}

Bitmap rocket_icon() {
    // The hero's launcher: an olive tube with a red warhead in its mouth.
    Bitmap b = new_bitmap(WEAPON_W, 9);
    BITMAP* g = b.get();
    rectfill(g, 3, 2, 31, 6, shade(ramp::OLIVE, 3));
    hline(g, 3, 2, 31, shade(ramp::OLIVE, 6));
    hline(g, 3, 3, 31, shade(ramp::OLIVE, 5));
    hline(g, 3, 6, 31, shade(ramp::OLIVE, 1));
    rectfill(g, 1, 1, 3, 7, shade(ramp::OLIVE, 2));
    rectfill(g, 29, 1, 31, 7, shade(ramp::OLIVE, 2));
    rectfill(g, 14, 6, 16, 7, shade(ramp::OLIVE, 1));
    int warhead[] = {32, 2, 36, 2, 40, 4, 36, 6, 32, 6};
    polygon(g, 5, warhead, shade(ramp::RED, 7));
    hline(g, 33, 3, 36, shade(ramp::RED, 10));
    outline(g, INK);
    return b;
}

}  // namespace

void add_status_column_art(GfxTable& t) {
    t.put(GFX_COLUMN, status_column());
    t.put(GFX_ICON_DEAD, dead_icon());
    t.put(GFX_ICON_HURT, face(Face::Hurt));
    t.put(GFX_ICON_BADLY_HURT, face(Face::BadlyHurt));
    t.put(GFX_ICON_DYING, face(Face::Dying));
    t.put(GFX_ICON_IN_WATER, face(Face::InWater));
    t.put(GFX_ICON_SHORT_OF_BREATH, face(Face::HoldingBreath));
    t.put(GFX_ICON_OUT_OF_BREATH, face(Face::Drowning));
    t.put(GFX_HAND, hand_icon());
    t.put(GFX_ROCKETS, rocket_icon());
    t.put(GFX_XGUN, x_gun_icon());
}

}  // namespace datagen
