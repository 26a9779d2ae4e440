#include "datagen/gfx/hero_placement_sheet.h"

#include "datagen/core/draw.h"

namespace datagen {
namespace {

struct Shown {
    int entry;
    int stored_x, mirrored_x, y;
    bool stored_faces_right;
};

// Standing, walking, gun, rockets, crouch, dead, the vehicles, the cadet and
// the last step of the change.
constexpr Shown SHOWN[] = {
    {127, -10, -18, -39, true}, {130, -10, -18, -39, true}, {81, -10, -25, -39, true}, {203, -10, -25, -39, true},
    {188, -10, -25, -39, true}, {66, -10, -18, -39, true},  {71, -10, -18, -39, true}, {35, -8, 8, 7, false},
    {233, -10, -18, -39, true}, {251, -10, -18, -39, true}, {250, -20, -20, -30, false},
};

constexpr int STEP = 64, ROW_H = 100, NPC_Y = 60;  // record top of each row, npc origin
constexpr int TILE_Y = NPC_Y + 22;                // the floor's top: tiles sit 2 px lower than npcs

}  // namespace

Bitmap hero_placement_sheet(const DATAFILE* gfx) {
    constexpr int n = sizeof SHOWN / sizeof SHOWN[0];
    const int w = n * STEP + 32;
    Bitmap sheet = new_bitmap(w, 2 * ROW_H, shade(ramp::NIGHT, 1));
    BITMAP* s = sheet.get();
    for (int row = 0; row < 2; ++row) {
        const int top = row * ROW_H;
        // A floor of 32 x 32 stone tiles.
        for (int x = 0; x < w; x += 32) {
            rectfill(s, x, top + TILE_Y, x + 31, top + ROW_H - 1, shade(ramp::CONCRETE, 2));
            hline(s, x, top + TILE_Y, x + 31, shade(ramp::CONCRETE, 5));
            vline(s, x, top + TILE_Y, top + ROW_H - 1, shade(ramp::CONCRETE, 0));
        }
        text(s, 2, top + 2, row == 0 ? "facing right" : "facing left", colour::WHITE);
        for (int i = 0; i < n; ++i) {
            const Shown& e = SHOWN[i];
            const int rx = 24 + i * STEP, ry = top + NPC_Y;
            rect(s, rx, ry, rx + 19, ry + 19, shade(ramp::TEAL, 3));
            const bool right = row == 0;
            const bool as_stored = right == e.stored_faces_right;
            BITMAP* b = static_cast<BITMAP*>(gfx[e.entry].dat);
            if (as_stored)
                draw_sprite(s, b, rx + e.stored_x, ry + e.y);
            else
                draw_sprite_h_flip(s, b, rx + e.mirrored_x, ry + e.y);
            tiny_number(s, rx + 2, top + ROW_H - 8, e.entry, colour::WHITE);
        }
    }
    return sheet;
}

}  // namespace datagen
