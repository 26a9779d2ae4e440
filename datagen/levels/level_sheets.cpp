#include "datagen/levels/level_sheets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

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
using Map = std::vector<std::string>;

constexpr int SHEET_W = 1100;
constexpr int VIEW_W = 320, VIEW_H = 200;
constexpr int MAP_ROWS = 75, MAP_COLS = 150;

bool in(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }
bool is_solid(char c) { return in("!#$%&()*0123456789?@O^", c); }

// Which translucent sheet the water layers lay over a code, per set: the
// user-map water layer, and the wave overlays of 8B, 8C, 9B and 9C.
int water_overlay(int set, char code) {
    if (set >= LEVEL_DATAFILE_COUNT) return in("W!)", code) ? tile::FILL_3 : code == 'w' ? tile::FILL_4 : 0;
    switch (set) {
        case 11: return in("!)3W#&(*56789Z", code) ? tile::FILL_3 : in("/|@w", code) ? tile::FILL_4 : 0;
        case 12: return in("!)3W#", code) ? tile::FILL_3 : in("/|@w", code) ? tile::FILL_4 : 0;
        case 14: return in("!)3W&(*56789Z", code) ? tile::FILL_3 : in("#@w", code) ? tile::FILL_4 : 0;
        case 15: return in("!)3W#(*56789Z", code) ? tile::FILL_3 : in("/|@w", code) ? tile::FILL_4 : 0;
        default: return 0;
    }
}

// The object layer's pictures of the graphics datafile, and where they sit
// in their cell.
struct ObjectPicture {
    char code;
    int entry, dx, dy;
};
constexpr ObjectPicture OBJECTS[] = {
    {'U', GFX_ITEM_XGUN_CLIPS, 4, 20},
    {'g', GFX_ITEM_GRENADES, 4, 20},
    {'y', GFX_ITEM_HELI_AMMO, 4, 20},
    {'p', GFX_ITEM_PARACHUTES, 4, 20},
    {'I', GFX_ITEM_ROCKETS, 4, 20},
    {'Y', GFX_ITEM_TANK_SHELLS, 4, 20},
    {'X', GFX_EXPLOSIVE, 4, 22},
    {'b', GFX_BOOKMARK_POINT, 4, 4},
    {'G', GFX_XGUN_ON_MAP, -10, 20},
    {'L', GFX_SCANNER, 4, 20},
    {'o', GFX_FIREWOOD, -10, 20},
    {'T', GFX_PARKED_TANK, -18, -29},
    {'s', GFX_PARKED_ROLLER, -18, -29},
    {'v', GFX_PARKED_CAR, -18, -30},
    {'h', GFX_PARKED_HELI, -18, -28},
    {'l', GFX_SWITCH_OFF, 4, 4},
    {'{', GFX_SWITCH_OFF, 4, 4},
    {'}', GFX_SWITCH_OFF, 4, 4},
};

// Each character as it stands at its start: the idle picture and where the
// game draws it from a record standing on the floor (x at the cell's left,
// y 20 above the floor, the sprite 2 pixels higher than the tiles).
struct Figure {
    char code;
    int entry, dx, dy;
    const char* name;
};
constexpr Figure FIGURES[] = {
    {'P', GFX_HERO_WALK_XGUN_OWNED, -10, -39, "hero"},
    {'V', GFX_CADET_WALK, -8, 7, "cadet"},
    {'A', GFX_SOLDIER_WALK, -8, 3, "soldier"},
    {'Q', GFX_POLICE_WALK, -8, 3, "police"},
    {'c', GFX_CUSTODIAN_WALK, -8, 3, "custodian"},
    {'S', GFX_SCIENTIST_WALK, -8, 3, "scientist"},
    {'C', GFX_CIVILIAN_WALK, -8, 7, "civilian"},
    {'R', GFX_CIVILIAN_2_WALK, -8, 7, "civilian"},
    {'M', GFX_MARTIAN_WALK, -12, -33, "martian"},
    {'k', GFX_KING_WALK, -12, -33, "king"},
    {'J', GFX_CREATURE_SWIM, 0, 0, "creature"},
    {'m', GFX_TRAFFIC, -12, -33, "traffic"},
    {'r', GFX_ROBOT_WALK, -22, -58, "robot"},
    {'H', GFX_HELI_FLIGHT, -22, -39, "helicopter"},
    {'d', GFX_SKIPPY_WALK, -22, -58, "skippy"},
    {'B', GFX_GENERATOR_HUM, -22, -58, "generator"},
};
constexpr int NPC_RAISE = 2;
constexpr int STANDING_Y = 20;

const Figure* figure(char c) {
    for (const Figure& f : FIGURES)
        if (f.code == c) return &f;
    return nullptr;
}

// The kinds a player must tell apart, each with the cells that show it.
struct Kind {
    const char* name;
    bool (*has)(const Map& m, int r, int c);
};

int rows_of(const Map& m) { return static_cast<int>(m.size()); }
int cols_of(const Map& m, int r) { return static_cast<int>(m[static_cast<std::size_t>(r)].size()); }
// Outside the map every cell is solid, as the border is.
char at(const Map& m, int r, int c) {
    if (r < 0 || r >= rows_of(m) || c < 0 || c >= cols_of(m, r)) return '1';
    return m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}
bool open_cell(const Map& m, int r, int c) { return !is_solid(at(m, r, c)); }

const Kind KINDS[] = {
    {"walls", [](const Map& m, int r, int c) {
         return is_solid(at(m, r, c)) && (open_cell(m, r, c - 1) || open_cell(m, r, c + 1));
     }},
    {"floors", [](const Map& m, int r, int c) { return is_solid(at(m, r, c)) && open_cell(m, r - 1, c); }},
    {"stairs", [](const Map& m, int r, int c) { return in("/|", at(m, r, c)); }},
    {"water", [](const Map& m, int r, int c) { return in("Ww", at(m, r, c)); }},
    {"hazards", [](const Map& m, int r, int c) { return in("eErHdBAQcJ", at(m, r, c)); }},
    {"decoration", [](const Map& m, int r, int c) { return in("Ff-_=", at(m, r, c)); }},
    {"pick-ups", [](const Map& m, int r, int c) { return in("UgypIYXGLob", at(m, r, c)); }},
    {"doors", [](const Map& m, int r, int c) { return in("[]?Ol{}", at(m, r, c)); }},
    {"exits", [](const Map& m, int r, int c) { return at(m, r, c) == 'Z'; }},
};

// The view (cell of its centre) that shows most of a kind, in reading order
// on a tie; false when the map has none.
bool best_view(const Map& m, const Kind& k, int& row, int& col) {
    int best = 0;
    for (int r = 0; r < rows_of(m); ++r)
        for (int c = 0; c < cols_of(m, r); ++c) {
            if (!k.has(m, r, c)) continue;
            int n = 0;
            for (int dr = -3; dr <= 3; ++dr)
                for (int dc = -5; dc <= 5; ++dc) n += k.has(m, r + dr, c + dc);
            if (n > best) {
                best = n;
                row = r;
                col = c;
            }
        }
    return best > 0;
}

void checker(BITMAP* b, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putpixel(b, x0 + x, y0 + y, ((x / 4 + y / 4) & 1) ? shade(ramp::GREY, 5) : shade(ramp::GREY, 6));
}

BITMAP* entry(DATAFILE* d, int n) { return static_cast<BITMAP*>(d[n].dat); }

struct Sources {
    DATAFILE* level;
    DATAFILE* gfx;
    int set;
    bool stage_1;
};

// The row the record standing on the floor below (r, c) has its box in.
int standing_row(const Map& m, int r, int c) {
    while (r < rows_of(m) - 1 && !is_solid(at(m, r + 1, c))) ++r;
    return r;
}

void draw_backgrounds(BITMAP* v, DATAFILE* d, int cam_x) {
    tile_background(v, entry(d, FAR_LAYER), std::min(0, -cam_x / 4), true, 4);
    tile_background(v, entry(d, NEAR_LAYER), std::min(0, -cam_x / 2), true, 8);
}

// One game view of a map round a camera, drawn as the game layers it:
// backgrounds, tiles, objects, characters, then the water and covers.
void draw_view(BITMAP* dst, int vx, int vy, const Sources& s, const Map& m, int cam_x, int cam_y) {
    Bitmap view = new_bitmap(VIEW_W, VIEW_H, colour::NEAR_BLACK);
    BITMAP* v = view.get();
    draw_backgrounds(v, s.level, cam_x);
    const int r0 = std::max(0, cam_y / TILE - 1), c0 = std::max(0, cam_x / TILE - 1);
    const int r1 = std::min(rows_of(m) - 1, r0 + VIEW_H / TILE + 2);
    auto each_cell = [&](auto&& fn) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= std::min(cols_of(m, r) - 1, c0 + VIEW_W / TILE + 2); ++c)
                fn(r, c, at(m, r, c), c * TILE - cam_x, r * TILE - cam_y);
    };
    each_cell([&](int, int, char code, int x, int y) {
        const int e = tile_entry(code);
        if (!e) return;
        if (s.set == 15 && code == 'F') draw_trans_sprite(v, entry(s.level, e), x, y);  // the 9C waterfall
        else draw_sprite(v, entry(s.level, e), x, y);
    });
    each_cell([&](int, int, char code, int x, int y) {
        for (const ObjectPicture& o : OBJECTS)
            if (o.code == code) {
                if (in("{}", code)) draw_sprite_h_flip(v, entry(s.gfx, o.entry), x + o.dx, y + o.dy);
                else draw_sprite(v, entry(s.gfx, o.entry), x + o.dx, y + o.dy);
            }
    });
    each_cell([&](int r, int c, char code, int x, int) {
        const Figure* f = figure(code);
        if (!f) return;
        int e = f->entry, dx = f->dx, dy = f->dy;
        if (code == 'P' && s.stage_1) {  // the player starts stage 1 as a cadet
            e = 35;
            dx = -8;
            dy = 7;
        }
        const int y = (standing_row(m, r, c) + 1) * TILE - STANDING_Y - cam_y - NPC_RAISE;
        draw_sprite(v, entry(s.gfx, e), x + dx, y + dy);
    });
    each_cell([&](int r, int c, char code, int x, int y) {
        if (const int e = water_overlay(s.set, code)) draw_trans_sprite(v, entry(s.level, e), x + 2, y);
        if (const int e = cover_entry(s.set, code, r, c)) draw_sprite(v, entry(s.level, e), x, y);
    });
    blit(v, dst, 0, 0, vx, vy, VIEW_W, VIEW_H);
}

// The map of a story level datafile as the game reads it: '\n' skipped.
Map read_map(DATAFILE* d) {
    const DATAFILE* obj = find_datafile_object(d, LEVEL_MAP_OBJECT);
    if (!obj) throw std::runtime_error(std::string("no ") + LEVEL_MAP_OBJECT);
    const auto* bytes = static_cast<const char*>(obj->dat);
    Map m(1);
    for (long i = 0; i < obj->size && static_cast<int>(m.size()) <= MAP_ROWS; ++i) {
        if (bytes[i] == '\n') continue;
        if (static_cast<int>(m.back().size()) == MAP_COLS) m.emplace_back();
        m.back().push_back(bytes[i]);
    }
    return m;
}

constexpr int TILE_CELL = 68, TILES_Y = 226, KINDS_Y = TILES_Y + 2 * 80 + 10;
constexpr int KIND_ROW_H = VIEW_H + 14, CAST_H = 96;
constexpr int CAST_Y = KINDS_Y + 3 * KIND_ROW_H;

// Every character standing on a line across the stage's backgrounds, so
// each can be judged against the scenery it will be met in.
void cast_strip(BITMAP* s, int y0, const Sources& src) {
    text(s, 4, y0 - 10, "every character against the backgrounds (cameras 320 to 2880)", colour::WHITE);
    constexpr int FEET = 86;
    int x = 12;
    for (int k = 0; k < 3; ++k) {
        Bitmap view = new_bitmap(VIEW_W, VIEW_H, colour::NEAR_BLACK);
        draw_backgrounds(view.get(), src.level, 320 + 1280 * k);
        blit(view.get(), s, 0, 90, 4 + k * (VIEW_W + 8), y0, VIEW_W, CAST_H);
    }
    for (const Figure& f : FIGURES) {
        BITMAP* b = entry(src.gfx, f.entry);
        const int left = f.dx, top = STANDING_Y + NPC_RAISE - f.dy;  // feet of the box on FEET
        draw_sprite(s, b, x - std::min(0, left), y0 + FEET - top);
        x += std::max(28, b->w + 6);
        if (x > 3 * (VIEW_W + 8) - 20) break;
    }
}

void level_sheet(const Sources& src, const Map& m, const std::string& name, const RGB* pal, const std::string& out) {
    Bitmap sheet = new_bitmap(SHEET_W, CAST_Y + CAST_H + 4, shade(ramp::GREY, 3));
    BITMAP* s = sheet.get();
    DATAFILE* d = src.level;
    text(s, 4, 2, name + ": far and near layers as the game lays them at cameras 640 and 1280, event layer", colour::WHITE);
    // Camera 640 shows the far layer's mirrored seam at x 159 and the near
    // layer's at 318; camera 1280 the far layer's plain seam at 318.
    for (int v = 0; v < 2; ++v) {
        Bitmap view = new_bitmap(VIEW_W, VIEW_H, colour::NEAR_BLACK);
        draw_backgrounds(view.get(), d, 640 * (v + 1));
        blit(view.get(), s, 0, 0, 4 + v * (VIEW_W + 4), 14, VIEW_W, VIEW_H);
    }
    checker(s, 652, 14, VIEW_W, VIEW_H);
    draw_sprite(s, entry(d, EVENT_LAYER), 652, 14);
    text(s, 4, TILES_Y - 10, "tiles 10-41 twice their size: white labels are codes the map uses, s solid", colour::WHITE);
    constexpr char codes[] = "0123456789)!@#$%^&*(/|[]ZFf-_?Ww";
    for (int e = FIRST_TILE; e <= LAST_TILE; ++e) {
        const int i = e - FIRST_TILE;
        const char code = codes[i];
        bool used = false;
        for (const std::string& row : m) used = used || in(row, code) || (code == ')' && in(row, '=')) || (code == '0' && in(row, 'O'));
        const int x = 4 + (i % 16) * TILE_CELL, y = TILES_Y + (i / 16) * 80;
        char label[32];
        std::snprintf(label, sizeof label, "%d '%c'%s", e, code, is_solid(code) ? " s" : "");
        text(s, x, y, label, used ? colour::WHITE : shade(ramp::GREY, 8));
        checker(s, x, y + 10, 2 * TILE, 2 * TILE);
        stretch_sprite(s, entry(d, e), x, y + 10, 2 * TILE, 2 * TILE);
    }
    int i = 0;
    for (const Kind& k : KINDS) {
        const int x = 4 + (i % 3) * (VIEW_W + 8), y = KINDS_Y + (i / 3) * KIND_ROW_H;
        ++i;
        int row = 0, col = 0;
        if (!best_view(m, k, row, col)) {
            text(s, x, y - 10, std::string(k.name) + ": none in this map", shade(ramp::GREY, 9));
            continue;
        }
        char label[64];
        std::snprintf(label, sizeof label, "%s, round row %d column %d", k.name, row, col);
        text(s, x, y - 10, label, colour::WHITE);
        draw_view(s, x, y, src, m, col * TILE + TILE / 2 - VIEW_W / 2, row * TILE + TILE / 2 - VIEW_H / 2);
    }
    cast_strip(s, CAST_Y + 10, src);
    save_png(s, pal, out + "/" + name.substr(0, name.size() - 4) + ".png");
}

}  // namespace

int cover_entry(int set, char code, int row, int col) {
    switch (set) {
        case 6:
        case 7:  // 6A and 6B: the facades over the insides of the buildings
            return in("3#", code) ? 10 : code == 'F' ? 20 : 0;
        case 10:  // 8A: bushes, hut fronts and the hidden tunnel
            if (code == '1' && row == 70 && (col == 133 || col == 135)) return 11;
            if ((code == '.' && row == 72 && col >= 129 && col <= 140) ||
                (code == '0' && row >= 70 && row <= 74 && col >= 128 && col <= 141))
                return 10;
            return code == 'F' ? 12 : code == 'f' ? 10 : 0;
        case 13:  // 9A: crates and railings
            return code == '6' ? 26 : code == '7' ? 27 : code == '8' ? 28 : 0;
        case 17:  // 10B
            return code == '!' ? 11 : in(")F", code) ? 10 : code == 'f' ? 37 : 0;
        default: return 0;
    }
}

void tile_background(BITMAP* dst, BITMAP* layer, int o, bool mirrored, int copies, int y) {
    for (int j = 1; j <= copies; ++j) {
        if (!(o < -BACK_PERIOD * (j - 1))) continue;
        if (mirrored && j % 2) draw_sprite_h_flip(dst, layer, o + BACK_PERIOD * j, y);
        else draw_sprite(dst, layer, o + BACK_PERIOD * j, y);
    }
    draw_sprite(dst, layer, o, y);
}

const std::vector<std::string>& sample_map() {
    // A user map in small: every code next to its usual neighbours, with
    // items, doors, water and a few of the characters a map can hold.
    static const std::vector<std::string> rows = {
        "000000000000000000000000000000000000000000000000",  //
        "222222277222222222&&2222222222222222222222222222",  //
        "FFFFFFFFFF!!!.....ffffffffffff..----....____....",  //
        "...4111$.......))))..........b..................",  //
        "...%2225.......@@@@.............................",  //
        "..V........A......M.........C.....S......U.g.p..",  //
        "....?.../111|.....8*(9..[..Z..]........4111$....",  //
        "111111110000^wwww4111111111111111111116000000^11",  //
        "000000000000^WWWW60000000000000000000^000000006(",  //
        "000000000000333333000000##000000000000000000000.",  //
        "000000000000000000000000000000000000000000000000",  //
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
    const Datafile gfx(load_datafile_with_password((data_dir + "/" + GRAPHICS_DATAFILE).c_str(), datafile_passwords::COMMON));
    if (!gfx) throw std::runtime_error(std::string("cannot load ") + GRAPHICS_DATAFILE);
    for (int set = 0; set < LEVEL_DATAFILE_COUNT + USER_TILE_SET_COUNT; ++set) {
        const bool story = set < LEVEL_DATAFILE_COUNT;
        const std::string file = story ? datafile_passwords::LEVELS[set].file : USER_TILE_SET_FILES[set - LEVEL_DATAFILE_COUNT + 1];
        const char* password = story ? datafile_passwords::LEVELS[set].password : datafile_passwords::COMMON;
        const Datafile d(load_datafile_with_password((data_dir + "/" + file).c_str(), password));
        if (!d) throw std::runtime_error("cannot load " + file);
        const Map m = story ? read_map(d.get()) : sample_map();
        level_sheet({d.get(), gfx.get(), set, set == 0}, m, file, palette, out);
    }
    color_map = before;
}

}  // namespace datagen
