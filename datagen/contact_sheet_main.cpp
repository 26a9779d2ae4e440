// contact_sheet DATA_DIR OUT_DIR [FIRST LAST SCALE]
//
// Reads the datafiles back as the game does and writes one picture per
// datafile into OUT_DIR (PNG through ImageMagick's convert, BMP if that is
// missing), every entry with its number, so the whole set can be looked over:
//   palettes.png  the three palettes, 16 x 16 swatches with their indices
//   qx_gfx.png    every picture, on grey so that transparent pixels show
//   qx_sfx.png    every sample as a waveform with its number and length
//   hero.png      hero and cadet poses placed on a floor as the game draws them
//   menu.png      the menu pages, logo, title, a prompt and the tally put
//                 together as the game shows them
//   sfx/SFX_NN.wav every sample as a WAV file, to listen to
//   levels/*.png  each level datafile and user tile set: backgrounds, tiles
//                 and a sample map drawn with them
// FIRST LAST SCALE draws only graphics entries FIRST..LAST at SCALE, for a
// close look (qx_gfx_FIRST-LAST.png).
//
// contact_sheet DATA_DIR uses INDEX...
//
// Lists every picture of every datafile that holds one of the palette
// indices, with its count of pixels in each: what a change of those palette
// entries changes.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "datagen/core/bitmap.h"
#include "datagen/core/draw.h"
#include "datagen/gfx/gfx_table.h"
#include "datagen/gfx/hero_placement_sheet.h"
#include "datagen/levels/level_sheets.h"
#include "datagen/media/wav_writer.h"
#include "datagen/sound/sfx_table.h"
#include "game/flow/control_remap.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"

namespace {

using namespace datagen;

struct DatafileDeleter {
    void operator()(DATAFILE* d) const {
        if (d) unload_datafile(d);
    }
};
using Datafile = std::unique_ptr<DATAFILE, DatafileDeleter>;

Datafile load(const std::string& dir, const char* file, const char* password) {
    Datafile d(load_datafile_with_password((dir + "/" + file).c_str(), password));
    if (!d) throw std::runtime_error(std::string("cannot load ") + file);
    return d;
}

int count(const DATAFILE* d) {
    int n = 0;
    while (d[n].type != DAT_END) ++n;
    return n;
}

constexpr int BACKDROP = shade(ramp::GREY, 5);
constexpr int BACKDROP_2 = shade(ramp::GREY, 6);

void checker(BITMAP* b, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) putpixel(b, x0 + x, y0 + y, ((x / 4 + y / 4) & 1) ? BACKDROP : BACKDROP_2);
}

void palette_sheet(const DATAFILE* pal, const std::string& out) {
    constexpr int CELL = 26, GAP = 12;
    const int w = 3 * 16 * CELL + 2 * GAP, h = 16 * CELL + 12;
    Bitmap sheet = new_bitmap(w, h, 0);
    // Each palette is shown in its own colours: the sheet is a true-colour
    // picture made from three 8-bit ones side by side.
    Bitmap rgb(create_bitmap_ex(24, w, h));
    clear_to_color(rgb.get(), makecol24(0, 0, 0));
    for (int p = 0; p < 3; ++p) {
        const RGB* colours = static_cast<const RGB*>(pal[p].dat);
        const int ox = p * (16 * CELL + GAP);
        for (int i = 0; i < 256; ++i) {
            const RGB c = colours[i];
            const int x = ox + (i % 16) * CELL, y = 12 + (i / 16) * CELL;
            rectfill(rgb.get(), x, y, x + CELL - 2, y + CELL - 2, makecol24(c.r * 4 + c.r / 16, c.g * 4 + c.g / 16, c.b * 4 + c.b / 16));
            const bool light = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b > 32;
            textprintf_ex(rgb.get(), font, x + 1, y + 8, light ? makecol24(0, 0, 0) : makecol24(255, 255, 255), -1, "%d", i);
        }
        static const char* names[] = {"0 gamma", "1 normal", "2 infra-red"};
        textout_ex(rgb.get(), font, names[p], ox, 1, makecol24(255, 255, 255), -1);
    }
    save_png(rgb.get(), nullptr, out + "/palettes.png");
}

// Shelf layout: entries left to right, a new shelf when the row is full.
void graphics_sheet(const DATAFILE* gfx, const RGB* pal, const std::string& out, int first, int last, int fixed_scale) {
    constexpr int WIDTH = 1280, PAD = 4, LABEL = 10;
    struct Placed {
        int n, x, y, w, h;
    };
    std::vector<Placed> placed;
    int x = PAD, y = PAD, shelf = 0;
    for (int n = first; n <= last; ++n) {
        const BITMAP* b = static_cast<BITMAP*>(gfx[n].dat);
        int w = b->w, h = b->h;
        if (fixed_scale > 0) {
            w *= fixed_scale;
            h *= fixed_scale;
        } else if (w > 160 || h > 100) {
            w /= 2;
            h /= 2;
        } else if (w <= 64 && h <= 50) {
            w *= 2;
            h *= 2;
        }
        const int cw = std::max(w, 28) + PAD, ch = h + LABEL + PAD;
        if (x + cw > WIDTH) {
            x = PAD;
            y += shelf;
            shelf = 0;
        }
        placed.push_back({n, x, y, w, h});
        x += cw;
        shelf = std::max(shelf, ch);
    }
    Bitmap sheet = new_bitmap(WIDTH, y + shelf + PAD, 0);
    for (const Placed& p : placed) {
        BITMAP* b = static_cast<BITMAP*>(gfx[p.n].dat);
        textprintf_ex(sheet.get(), font, p.x, p.y, colour::WHITE, -1, "%d", p.n);
        checker(sheet.get(), p.x, p.y + LABEL, p.w, p.h);
        stretch_sprite(sheet.get(), b, p.x, p.y + LABEL, p.w, p.h);
    }
    const bool all = first == 0 && last == count(gfx) - 1;
    const std::string name = all ? "qx_gfx.png" : "qx_gfx_" + std::to_string(first) + "-" + std::to_string(last) + ".png";
    save_png(sheet.get(), pal, out + "/" + name);
}

void sound_sheet(const DATAFILE* sfx, const RGB* pal, const std::string& out) {
    constexpr int COLS = 4, CW = 300, CH = 56;
    const int n_samples = count(sfx);
    const int rows = (n_samples + COLS - 1) / COLS;
    Bitmap sheet = new_bitmap(COLS * CW, rows * CH, 0);
    for (int n = 0; n < n_samples; ++n) {
        const SAMPLE* s = static_cast<SAMPLE*>(sfx[n].dat);
        const int x0 = (n % COLS) * CW, y0 = (n / COLS) * CH;
        rectfill(sheet.get(), x0 + 2, y0 + 12, x0 + CW - 4, y0 + CH - 4, shade(ramp::NIGHT, 1));
        const int mid = y0 + 12 + (CH - 16) / 2;
        const auto* data = static_cast<const unsigned char*>(s->data);
        const int plot_w = CW - 8;
        for (int px = 0; px < plot_w; ++px) {
            const auto a = static_cast<unsigned long>(px) * s->len / static_cast<unsigned long>(plot_w);
            const auto b = static_cast<unsigned long>(px + 1) * s->len / static_cast<unsigned long>(plot_w);
            int lo = 255, hi = 0;
            for (unsigned long i = a; i < std::max(b, a + 1) && i < s->len; ++i) {
                lo = std::min(lo, int(data[i]));
                hi = std::max(hi, int(data[i]));
            }
            vline(sheet.get(), x0 + 4 + px, mid - (hi - 128) * 20 / 128, mid - (lo - 128) * 20 / 128,
                  shade(ramp::ALIEN, 6));
        }
        textprintf_ex(sheet.get(), font, x0 + 2, y0 + 2, colour::WHITE, -1, "%d %s %.2fs", n, sfx_slot(n).role,
                      double(s->len) / s->freq);
    }
    save_png(sheet.get(), pal, out + "/qx_sfx.png");
    std::filesystem::create_directories(out + "/sfx");
    for (int n = 0; n < n_samples; ++n) {
        const SAMPLE* s = static_cast<SAMPLE*>(sfx[n].dat);
        const auto* data = static_cast<const unsigned char*>(s->data);
        std::vector<std::int16_t> pcm(s->len);
        for (unsigned long i = 0; i < s->len; ++i) pcm[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
        write_file(out + "/sfx/" + sfx_name(n) + ".wav", wav_bytes(pcm, s->freq));
    }
}

// The menu screen as the game composes a frame: title, strip, hint, version
// line, badge, page, the first row framed, and sample values.
void menu_sheet(const DATAFILE* gfx, const RGB* pal, const std::string& out) {
    struct Page {
        int entry;
        const char* hint;
        int x1, y1, x2, y2;  // the framed row
    };
    const Page pages[] = {
        {573, "Press UP, DOWN and B to select", 107, 47, 222, 65},
        {577, "LEFT, RIGHT to change / Y to go back", 132, 76, 168, 84},
        {570, "B to change / Y to go back", 125, 57, 153, 66},
        {571, "B to change / Y to go back", 169, 58, 210, 70},
        {572, "B to begin / Y to go back", 107, 67, 222, 82},
        {579, "B to quit / Y to cancel", 0, 0, 0, 0},
    };
    Bitmap sheet = new_bitmap(3 * 320, 4 * 200, 0);
    auto bmp = [&](int n) { return static_cast<BITMAP*>(gfx[n].dat); };
    for (int i = 0; i < 6; ++i) {
        const Page& p = pages[i];
        Bitmap frame = new_bitmap(320, 200, 0);
        BITMAP* f = frame.get();
        draw_sprite(f, bmp(578), 0, 0);
        draw_sprite(f, bmp(555), 0, 175);
        textout_centre_ex(f, font, p.hint, 164, 14, 255, -1);
        textout_centre_ex(f, font, "Full Release v1.21GP", 160, 176, 255, 0);
        draw_sprite(f, bmp(580), 251, 167);
        draw_sprite(f, bmp(p.entry), 90, 24);
        if (p.x2) rect(f, p.x1, p.y1, p.x2, p.y2, 255);
        if (p.entry == 577) {
            for (int r = 0; r < 3; ++r) textout_ex(f, font, r == 2 ? "MAX" : "160", 172, 77 + 10 * r, 50, -1);
            textout_ex(f, font, "GP2X GAMEPAD", 120, 121, 50, -1);
            textout_ex(f, font, "320x240", 165, 130, 100, -1);
            textout_ex(f, font, "FULLSCREEN MODE", 105, 140, 100, -1);
            textout_ex(f, font, "NORMAL", 176, 148, 50, -1);
            textout_centre_ex(f, font, "Press B to Re-map", 167, 161, 50, -1);
        } else if (p.entry == 570) {
            // The default bindings, named as the game names them.
            constexpr int ys[BUTTON_BINDING_COUNT] = {59, 71, 83, 96};
            for (int r = 0; r < BUTTON_BINDING_COUNT; ++r)
                textout_ex(f, font, button_names[DEFAULT_BUTTON_BINDINGS[r]], 171, ys[r], 50, -1);
            textout_centre_ex(f, font, "Y-FLIPPED", 167, 112, 255, -1);
            textout_centre_ex(f, font, "CONTROLS", 167, 120, 255, -1);
            textout_centre_ex(f, font, "(FOR TV-OUT)", 167, 130, 255, -1);
            textout_centre_ex(f, font, "OFF", 167, 140, 166, -1);
        } else if (p.entry == 571) {
            for (int r = 0; r < KEY_BINDING_COUNT; ++r)
                textout_ex(f, font, key_names[DEFAULT_KEY_BINDINGS[r]], 171, 58 + 12 * r, 50, 0);
        } else if (p.entry == 572) {
            textout_centre_ex(f, font, "Level 3 Saved", 165, 84, 145, 0);
            textout_centre_ex(f, font, "- Free -", 165, 113, 145, 0);
            textout_centre_ex(f, font, "- Free -", 165, 142, 145, 0);
            textout_centre_ex(f, font, "Continue Game?", 167, 161, 20, 0);
        }
        blit(f, sheet.get(), 0, 0, (i % 3) * 320, (i / 3) * 200, 320, 200);
    }
    stretch_blit(bmp(574), sheet.get(), 0, 0, 320, 200, 0, 400, 320, 200);
    draw_sprite(sheet.get(), bmp(578), 320, 400);
    // A cut-scene page with the B prompt, waiting and answered.
    Bitmap f = new_bitmap(320, 200, 0);
    draw_sprite(f.get(), bmp(0), 0, 188);
    textout_ex(f.get(), font, "You pick up a box of ammunition CLIPS!", 5, 191, 149, -1);
    draw_sprite(f.get(), bmp(575), 295, 177);
    draw_sprite(f.get(), bmp(576), 265, 177);
    blit(f.get(), sheet.get(), 0, 0, 640, 400, 320, 200);
    // The tally: picture, darkened panel, lines and the hint.
    static COLOR_MAP half;
    create_trans_table(&half, const_cast<RGB*>(pal), 128, 128, 128, nullptr);
    clear_bitmap(f.get());
    blit(bmp(583), f.get(), 0, 0, 0, 0, 320, 200);
    color_map = &half;
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(f.get(), 4, 70, 228, 186, 77);
    solid_mode();
    textout_ex(f.get(), font, "STAGE COMPLETE!", 14, 50, 255, -1);
    const char* lines[] = {"Items Found: 12", "Items Missed: 3", "+ Items Percentage: 80.0%", "Enemy Body Count: 31",
                           "+ Kills Percentage: 91.2%", "+ Cadets Saved: 4", "- Civilians Lost: 0"};
    const int ys[] = {74, 88, 100, 112, 124, 136, 148};
    for (int i = 0; i < 7; ++i) textout_ex(f.get(), font, lines[i], 14, ys[i], 224, -1);
    hline(f.get(), 14, 158, 210, 166);
    textout_ex(f.get(), font, "Bonus: 2500", 14, 166, 144, -1);
    textout_ex(f.get(), font, "Press (B) to continue...", 14, 190, 1, -1);
    draw_sprite(f.get(), bmp(575), 295, 177);
    blit(f.get(), sheet.get(), 0, 0, 0, 600, 320, 200);
    save_png(sheet.get(), pal, out + "/menu.png");
}

// The pictures of one datafile that hold any of `indices`, one line each.
void list_uses(const DATAFILE* d, const std::string& file, const std::vector<int>& indices) {
    for (int n = 0; d[n].type != DAT_END; ++n) {
        if (d[n].type != DAT_BITMAP) continue;
        const BITMAP* b = static_cast<const BITMAP*>(d[n].dat);
        if (bitmap_color_depth(const_cast<BITMAP*>(b)) != 8) continue;
        long count[256] = {};
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) ++count[b->line[y][x]];
        std::string line;
        for (int i : indices)
            if (count[i & 255]) line += " " + std::to_string(i) + ":" + std::to_string(count[i & 255]);
        if (!line.empty()) std::printf("%s %d (%dx%d)%s\n", file.c_str(), n, b->w, b->h, line.c_str());
    }
}

void list_every_use(const std::string& dir, const std::vector<int>& indices) {
    list_uses(load(dir, GRAPHICS_DATAFILE, datafile_passwords::COMMON).get(), GRAPHICS_DATAFILE, indices);
    for (const auto& level : datafile_passwords::LEVELS)
        list_uses(load(dir, level.file, level.password).get(), level.file, indices);
    for (int set = 1; set <= USER_TILE_SET_COUNT; ++set)
        list_uses(load(dir, USER_TILE_SET_FILES[set], datafile_passwords::COMMON).get(), USER_TILE_SET_FILES[set],
                  indices);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[2]) == "uses") {
        try {
            start_allegro();
            std::vector<int> indices;
            for (int a = 3; a < argc; ++a) indices.push_back(std::atoi(argv[a]));
            list_every_use(argv[1], indices);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "contact_sheet: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc != 3 && argc != 6) {
        std::fprintf(stderr, "usage: contact_sheet DATA_DIR OUT_DIR [FIRST LAST SCALE]\n"
                             "       contact_sheet DATA_DIR uses INDEX...\n");
        return 2;
    }
    try {
        const std::string dir = argv[1], out = argv[2];
        std::filesystem::create_directories(out);
        start_allegro();
        const Datafile pal = load(dir, PALETTE_DATAFILE, datafile_passwords::PALETTE);
        const Datafile gfx = load(dir, GRAPHICS_DATAFILE, datafile_passwords::COMMON);
        const RGB* normal = static_cast<const RGB*>(pal.get()[PAL_NORMAL].dat);
        if (argc == 6) {
            const int first = std::atoi(argv[3]), last = std::atoi(argv[4]), scale = std::atoi(argv[5]);
            if (first < 0 || last >= count(gfx.get()) || first > last || scale < 1)
                throw std::runtime_error("no such range of graphics entries");
            graphics_sheet(gfx.get(), normal, out, first, last, scale);
            return 0;
        }
        const Datafile sfx = load(dir, SFX_DATAFILE, datafile_passwords::COMMON);
        palette_sheet(pal.get(), out);
        graphics_sheet(gfx.get(), normal, out, 0, count(gfx.get()) - 1, 0);
        sound_sheet(sfx.get(), normal, out);
        menu_sheet(gfx.get(), normal, out);
        save_png(hero_placement_sheet(gfx.get()).get(), normal, out + "/hero.png");
        write_level_sheets(dir, out, normal);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contact_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
