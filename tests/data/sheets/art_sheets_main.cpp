// art_sheets DATA_DIR OUT_DIR
//
// Pictures of the generated graphics composed as the game composes them,
// written into OUT_DIR to look at (part of the contact sheets):
//   object_layer.png  map cells with every object at its offset on a floor,
//                     the explosion, the crumbling cell, clouds and a drifter
//   overlays.png      the full-view overlays blended over the title scene
//   status_column.png the game's status bar over both columns with sample
//                     states and weapons
//   npc_floor.png     each character group's frames on a tile floor, as
//                     stored and mirrored, with the record boxes
#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "datagen/core/bitmap.h"
#include "game/world/shared_files.h"
#include "npc_groups.h"
#include "object_placements.h"
#include "status_samples.h"

namespace {

using datagen::save_png;

constexpr int CELL = 32;

DATAFILE* gfx = nullptr;

BITMAP* entry(int n) { return static_cast<BITMAP*>(gfx[n].dat); }

// Map cells with every object at its offset on a floor, and the explosion
// and overlay over a scene.
void object_layer_sheet(const RGB* pal, const std::string& out) {
    using object_placements::Placement;
    using object_placements::PLACEMENTS;
    BITMAP* map = create_bitmap_ex(8, 640, 360);
    clear_to_color(map, 88);
    for (int row : {3, 7}) {
        rectfill(map, 0, row * CELL, 639, row * CELL + CELL - 1, 250);
        hline(map, 0, row * CELL, 639, 253);
    }
    int col = 1;
    for (const Placement& p : PLACEMENTS) {
        const int x = col * CELL, y = 2 * CELL;
        rect(map, x, y, x + CELL - 1, y + CELL - 1, 84);
        draw_sprite(map, entry(p.entry), x + p.dx, y + p.dy);
        col += p.in_cell ? 1 : 3;
        if (col > 18) break;
    }
    col = 1;
    for (int n : {519, 518, 584, 367}) {
        draw_sprite(map, entry(n), col * CELL - 18, 6 * CELL - 29);
        col += 3;
    }
    // A spreading fire: a block of 'e' cells, all on the same frame.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) draw_sprite(map, entry(GFX_EFFECT_BASE + 4), (13 + c) * CELL - 95, (5 + r) * CELL - 78);
    rect(map, 13 * CELL, 5 * CELL, 17 * CELL - 1, 7 * CELL - 1, 255);
    for (int f = 0; f < 4; ++f) draw_sprite(map, entry(GFX_CRUMBLE_BASE + f), (1 + f) * CELL, 9 * CELL);
    for (int f = 0; f < 4; ++f) draw_sprite(map, entry(GFX_CLOUD + f), 150 + 130 * f, 4);
    draw_sprite_h_flip(map, entry(GFX_DRIFTER), 20, 4);
    save_png(map, pal, out + "/object_layer.png");
    destroy_bitmap(map);
}

// The full-view overlays blended over the title scene as the game blends
// them: 330 once, 329 once (a stage) and twice (the pause).
void overlay_sheet(const RGB* pal, const std::string& out) {
    static COLOR_MAP half;
    create_trans_table(&half, const_cast<RGB*>(pal), 128, 128, 128, nullptr);
    BITMAP* over = create_bitmap_ex(8, 3 * 320, 200);
    color_map = &half;
    for (int i = 0; i < 3; ++i) {
        BITMAP* view = create_bitmap_ex(8, 320, 200);
        blit(entry(GFX_TITLE), view, 0, 0, 0, 0, 320, 200);
        draw_trans_sprite(view, entry(i == 0 ? GFX_STAGE_6B_TINT : GFX_DARKENING), 0, 0);
        if (i == 2) draw_trans_sprite(view, entry(GFX_DARKENING), 0, 0);
        blit(view, over, 0, 0, i * 320, 0, 320, 200);
        destroy_bitmap(view);
    }
    save_png(over, pal, out + "/overlays.png");
    destroy_bitmap(over);
}

void status_column_sheet(const RGB* pal, const std::string& out) {
    constexpr int N = static_cast<int>(std::size(status_samples::MIXED));
    BITMAP* sheet = create_bitmap_ex(8, N * 320, 200);
    BITMAP* view = create_bitmap_ex(8, 320, 200);
    for (int i = 0; i < N; ++i) {
        status_samples::paint_scene(view);
        status_samples::draw_sample(view, gfx, status_samples::MIXED[i]);
        blit(view, sheet, 0, 0, i * 320, 0, 320, 200);
    }
    destroy_bitmap(view);
    save_png(sheet, pal, out + "/status_column.png");
    destroy_bitmap(sheet);
}

// Each group's reached frames as a line of records on a tile floor, first
// as stored, then mirrored, each with its debug box.
void npc_floor_sheet(const RGB* pal, const std::string& out) {
    using npc_groups::FLOOR;
    using npc_groups::Group;
    using npc_groups::groups;
    constexpr int WIDTH = 960, MARGIN = 8, LINE = 24;
    struct Line {
        const Group* g;
        bool mirrored;
        std::vector<int> entries;
        int cell, above;  // spacing of the records; room above a record's top
    };
    std::vector<Line> lines;
    for (const Group& g : groups()) {
        int widest = 0, tallest = 0;
        for (int n : g.entries) {
            widest = std::max(widest, entry(n)->w);
            tallest = std::max(tallest, std::max(0, g.lift - g.at->y));
        }
        const int cell = widest + 14;
        const std::size_t per_line = static_cast<std::size_t>((WIDTH - 2 * MARGIN) / cell);
        for (bool mirrored : {false, true})
            for (std::size_t i = 0; i < g.entries.size(); i += per_line)
                lines.push_back({&g, mirrored,
                                 std::vector<int>(g.entries.begin() + static_cast<std::ptrdiff_t>(i),
                                                  g.entries.begin() + static_cast<std::ptrdiff_t>(
                                                                          std::min(g.entries.size(), i + per_line))),
                                 cell, tallest + 12});
    }
    int h = MARGIN;
    for (const Line& l : lines) h += l.above + FLOOR + LINE;
    BITMAP* sheet = create_bitmap_ex(8, WIDTH, h);
    clear_to_color(sheet, 80);  // a night-sky blue behind everything
    int top = MARGIN;
    for (const Line& l : lines) {
        const int ry = top + l.above;  // record top; the floor starts 22 below it
        rectfill(sheet, 0, ry + FLOOR, WIDTH - 1, ry + FLOOR + LINE - 2, 250);
        hline(sheet, 0, ry + FLOOR, WIDTH - 1, 254);
        for (int x = 0; x < WIDTH; x += 32) vline(sheet, x, ry + FLOOR, ry + FLOOR + LINE - 2, 248);
        textout_ex(sheet, font, (std::string(l.g->name) + (l.mirrored ? " mirrored" : " stored")).c_str(), MARGIN,
                   top + 2, 255, -1);
        int i = 0;
        for (int n : l.entries) {
            const int rx = MARGIN + 26 + i * l.cell;
            BITMAP* b = entry(n);
            // A searched body is raised (and moved 7 left) while it is held.
            const bool held = std::find(l.g->lifted.begin(), l.g->lifted.end(), n) != l.g->lifted.end();
            const int dx = held ? -7 : 0, dy = held ? -l.g->lift : 0;
            if (l.mirrored) draw_sprite_h_flip(sheet, b, rx + dx + l.g->at->mirrored_x, ry + dy + l.g->at->y);
            else draw_sprite(sheet, b, rx + dx + l.g->at->stored_x, ry + dy + l.g->at->y);
            rect(sheet, rx, ry, rx + 20, ry + 20, 165);
            textprintf_ex(sheet, font, rx - 2, ry + FLOOR + 10, 255, -1, "%d", n);
            ++i;
        }
        top = ry + FLOOR + LINE;
    }
    save_png(sheet, pal, out + "/npc_floor.png");
    destroy_bitmap(sheet);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: art_sheets DATA_DIR OUT_DIR\n");
        return 2;
    }
    try {
        const std::string dir = argv[1], out = argv[2];
        std::filesystem::create_directories(out);
        datagen::start_allegro();
        DATAFILE* pal = load_datafile_with_password((dir + "/" + PALETTE_DATAFILE).c_str(), datafile_passwords::PALETTE);
        gfx = load_datafile_with_password((dir + "/" + GRAPHICS_DATAFILE).c_str(), datafile_passwords::COMMON);
        if (!pal || !gfx) throw std::runtime_error("cannot load the palette and graphics datafiles");
        const RGB* normal = static_cast<const RGB*>(pal[PAL_NORMAL].dat);
        object_layer_sheet(normal, out);
        overlay_sheet(normal, out);
        status_column_sheet(normal, out);
        npc_floor_sheet(normal, out);
        unload_datafile(gfx);
        unload_datafile(pal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art_sheets: %s\n", e.what());
        return 1;
    }
    return 0;
}
