#include "datagen/levels/level_sheets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "datagen/core/bitmap.h"
#include "datagen/core/draw.h"
#include "datagen/levels/backdrop_kit.h"
#include "datagen/levels/level_art.h"
#include "game/world/shared_files.h"

namespace datagen {

namespace {

struct DatafileDeleter {
    void operator()(DATAFILE* d) const {
        if (d) unload_datafile(d);
    }
};
using Datafile = std::unique_ptr<DATAFILE, DatafileDeleter>;

constexpr int SHEET_W = 1100;
constexpr int VIEW_W = 320, VIEW_H = 200;

// Which translucent sheet the water layers lay over a code, per set: the
// user-map water layer, and the wave overlays of 8B, 8C, 9B and 9C.
int water_overlay(int set, char code) {
    auto in = [code](const char* s) { return std::string_view(s).find(code) != std::string_view::npos; };
    if (set >= LEVEL_DATAFILE_COUNT) return in("W!)") ? tile::FILL_3 : code == 'w' ? tile::FILL_4 : 0;
    switch (set) {
        case 11: return in("!)3W#&(*56789Z") ? tile::FILL_3 : in("/|@w") ? tile::FILL_4 : 0;
        case 12: return in("!)3W#") ? tile::FILL_3 : in("/|@w") ? tile::FILL_4 : 0;
        case 14: return in("!)3W&(*56789Z") ? tile::FILL_3 : in("#@w") ? tile::FILL_4 : 0;
        case 15: return in("!)3W#(*56789Z") ? tile::FILL_3 : in("/|@w") ? tile::FILL_4 : 0;
        default: return 0;
    }
}

void checker(BITMAP* b, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putpixel(b, x0 + x, y0 + y, ((x / 4 + y / 4) & 1) ? shade(ramp::GREY, 5) : shade(ramp::GREY, 6));
}

BITMAP* entry(DATAFILE* d, int n) { return static_cast<BITMAP*>(d[n].dat); }

// One game view of the sample map at a camera position: backgrounds, the
// tile layer and the water layer, as the game draws them.
void draw_view(BITMAP* dst, int vx, int vy, DATAFILE* d, int set, int cam_x, int cam_y) {
    Bitmap view = new_bitmap(VIEW_W, VIEW_H, colour::NEAR_BLACK);
    BITMAP* v = view.get();
    tile_background(v, entry(d, FAR_LAYER), std::min(0, -cam_x / 4), true, 4);
    tile_background(v, entry(d, NEAR_LAYER), std::min(0, -cam_x / 2), true, 8);
    const std::vector<std::string>& map = sample_map();
    for (std::size_t r = 0; r < map.size(); ++r)
        for (std::size_t c = 0; c < map[r].size(); ++c) {
            const int e = tile_entry(map[r][c]);
            if (!e) continue;
            const int x = static_cast<int>(c) * TILE - cam_x, y = static_cast<int>(r) * TILE - cam_y;
            if (set == 15 && map[r][c] == 'F') draw_trans_sprite(v, entry(d, e), x, y);  // the 9C waterfall
            else draw_sprite(v, entry(d, e), x, y);
        }
    for (std::size_t r = 0; r < map.size(); ++r)
        for (std::size_t c = 0; c < map[r].size(); ++c)
            if (const int e = water_overlay(set, map[r][c]))
                draw_trans_sprite(v, entry(d, e), static_cast<int>(c) * TILE - cam_x + 2, static_cast<int>(r) * TILE - cam_y);
    blit(v, dst, 0, 0, vx, vy, VIEW_W, VIEW_H);
}

void save_png(BITMAP* sheet, const RGB* pal, const std::string& png) {
    const std::string bmp = png.substr(0, png.size() - 4) + ".bmp";
    if (save_bitmap(bmp.c_str(), sheet, const_cast<RGB*>(pal)) != 0) throw std::runtime_error("cannot write " + bmp);
    if (std::system(("convert '" + bmp + "' '" + png + "' 2>/dev/null").c_str()) == 0) {
        std::remove(bmp.c_str());
        std::printf("%s\n", png.c_str());
    } else {
        std::printf("%s (no convert for PNG)\n", bmp.c_str());
    }
}

void level_sheet(DATAFILE* d, int set, const std::string& name, const RGB* pal, const std::string& out) {
    constexpr int TILE_CELL = 68, TILE_ROWS_Y = 226, VIEWS_Y = TILE_ROWS_Y + 2 * 80 + 6;
    Bitmap sheet = new_bitmap(SHEET_W, VIEWS_Y + VIEW_H + 4, shade(ramp::GREY, 3));
    BITMAP* s = sheet.get();
    text(s, 4, 2, name + ": far and near layers as the game lays them at cameras 640 and 1280, event layer", colour::WHITE);
    // Camera 640 shows the far layer's mirrored seam at x 159 and the near
    // layer's at 318; camera 1280 the far layer's plain seam at 318.
    for (int v = 0; v < 2; ++v) {
        const int cam = 640 * (v + 1);
        Bitmap view = new_bitmap(VIEW_W, VIEW_H, colour::NEAR_BLACK);
        tile_background(view.get(), entry(d, FAR_LAYER), -cam / 4, true, 4);
        tile_background(view.get(), entry(d, NEAR_LAYER), -cam / 2, true, 8);
        blit(view.get(), s, 0, 0, 4 + v * (VIEW_W + 4), 14, VIEW_W, VIEW_H);
    }
    checker(s, 652, 14, VIEW_W, VIEW_H);
    draw_sprite(s, entry(d, EVENT_LAYER), 652, 14);
    text(s, 4, TILE_ROWS_Y - 10, "tiles 10-41, twice their size", colour::WHITE);
    constexpr char codes[] = "0123456789)!@#$%^&*(/|[]ZFf-_?Ww";
    for (int e = FIRST_TILE; e <= LAST_TILE; ++e) {
        const int i = e - FIRST_TILE;
        const int x = 4 + (i % 16) * TILE_CELL, y = TILE_ROWS_Y + (i / 16) * 80;
        char label[16];
        std::snprintf(label, sizeof label, "%d '%c'", e, codes[i]);
        text(s, x, y, label, colour::WHITE);
        checker(s, x, y + 10, 2 * TILE, 2 * TILE);
        stretch_sprite(s, entry(d, e), x, y + 10, 2 * TILE, 2 * TILE);
    }
    text(s, 4, VIEWS_Y - 10, "the sample map in three game views", colour::WHITE);
    draw_view(s, 4, VIEWS_Y, d, set, 0, 8);
    draw_view(s, 4 + VIEW_W + 8, VIEWS_Y, d, set, 300, 96);
    draw_view(s, 4 + 2 * (VIEW_W + 8), VIEWS_Y, d, set, 640, 120);
    save_png(s, pal, out + "/" + name.substr(0, name.size() - 4) + ".png");
}

}  // namespace

void tile_background(BITMAP* dst, BITMAP* layer, int o, bool mirrored, int copies, int y) {
    for (int j = 1; j <= copies; ++j) {
        if (!(o < -BACK_PERIOD * (j - 1))) continue;
        if (mirrored && j % 2) draw_sprite_h_flip(dst, layer, o + BACK_PERIOD * j, y);
        else draw_sprite(dst, layer, o + BACK_PERIOD * j, y);
    }
    draw_sprite(dst, layer, o, y);
}

const std::vector<std::string>& sample_map() {
    static const std::vector<std::string> rows = {
        "000000000000000000000000000000",  //
        "222222772222225..%22222&&22222",  //
        "FFFFFFFFFF!!!.....ffffffffffff",  //
        "...4111$.......))))...----....",  //
        "...%2225.......@@@@...____....",  //
        "....?.../111|.....8*(9..[.Z.].",  //
        "111111110000^wwww4111111111111",  //
        "000000000000^WWWW6000000000000",  //
        "000000000000^WWWW6000000000000",  //
        "000000000000333333000##0000000",  //
    };
    return rows;
}

void write_level_sheets(const std::string& data_dir, const std::string& out_dir, const RGB* palette) {
    const std::string out = out_dir + "/levels";
    std::filesystem::create_directories(out);
    COLOR_MAP trans;
    create_trans_table(&trans, const_cast<RGB*>(palette), 128, 128, 128, nullptr);
    COLOR_MAP* before = color_map;
    color_map = &trans;
    for (int set = 0; set < LEVEL_DATAFILE_COUNT + USER_TILE_SET_COUNT; ++set) {
        const bool story = set < LEVEL_DATAFILE_COUNT;
        const std::string file = story ? datafile_passwords::LEVELS[set].file : USER_TILE_SET_FILES[set - LEVEL_DATAFILE_COUNT + 1];
        const char* password = story ? datafile_passwords::LEVELS[set].password : datafile_passwords::COMMON;
        const Datafile d(load_datafile_with_password((data_dir + "/" + file).c_str(), password));
        if (!d) throw std::runtime_error("cannot load " + file);
        level_sheet(d.get(), set, file, palette, out);
    }
    color_map = before;
}

}  // namespace datagen
