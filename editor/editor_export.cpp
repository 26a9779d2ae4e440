#include "editor/editor_export.h"

#include <allegro.h>

#include <cstddef>
#include <cstdio>
#include <new>
#include <vector>

#include "editor/editor_data.h"
#include "editor/editor_map.h"
#include "editor/editor_view.h"
#include "platform/common/safe_file.h"

namespace {

constexpr int CAPTION_COLOUR = 125;
// The 8-bit BMP file of the picture: headers, palette, one byte per pixel.
constexpr size_t WHOLE_MAP_BMP_SIZE = 14 + 40 + 4 * 256 + size_t{WHOLE_MAP_W} * WHOLE_MAP_H;

// The library writes the BMP file into memory; the card then gets it whole
// through the same replacement as every other save, so a write that fails on
// the card is seen and the old picture stays.
struct MemoryFile {
    std::vector<unsigned char>* bytes;
    bool failed;
};

MemoryFile& memory_file(void* userdata) { return *static_cast<MemoryFile*>(userdata); }

long memory_write(const void* data, long size, void* userdata) {
    MemoryFile& m = memory_file(userdata);
    if (size <= 0) return 0;
    const auto* p = static_cast<const unsigned char*>(data);
    try {
        m.bytes->insert(m.bytes->end(), p, p + size);
    } catch (const std::bad_alloc&) {
        m.failed = true;
        return 0;
    }
    return size;
}

int memory_putc(int c, void* userdata) {
    const auto byte = static_cast<unsigned char>(c);
    return memory_write(&byte, 1, userdata) == 1 ? byte : EOF;
}

int memory_close(void*) { return 0; }
int memory_getc(void*) { return EOF; }
int memory_ungetc(int, void*) { return EOF; }
long memory_read(void*, long, void*) { return 0; }
int memory_seek(void*, int) { return -1; }
int memory_eof(void*) { return 1; }
int memory_error(void* userdata) { return memory_file(userdata).failed ? 1 : 0; }

constexpr PACKFILE_VTABLE MEMORY_FILE_VTABLE = {memory_close, memory_getc, memory_ungetc, memory_read, memory_putc,
                                                memory_write,  memory_seek, memory_eof,    memory_error};

bool bmp_in_memory(std::vector<unsigned char>& out) {
    out.clear();
    try {
        out.reserve(WHOLE_MAP_BMP_SIZE);
    } catch (const std::bad_alloc&) {
        return false;
    }
    MemoryFile m{&out, false};
    PACKFILE* f = pack_fopen_vtable(&MEMORY_FILE_VTABLE, &m);
    if (!f) return false;
    const bool written = save_bmp_pf(f, whole_map_bitmap, editor_palette) == 0;
    pack_fclose(f);
    return written && !m.failed && out.size() == WHOLE_MAP_BMP_SIZE;
}

// The export shows the fills that the view leaves out, and leaves out the
// npcs that the game does not spawn from a user map.
CellPicture export_picture_of(unsigned char code) {
    switch (code) {
        case '-': return {PictureSource::Tile, 37, 0, 0};
        case '_': return {PictureSource::Tile, 38, 0, 0};
        case 'C':
        case 'R':
        case 'S':
        case 'r': return {PictureSource::None, 0, 0, 0};
        default: return view_picture_of(code);
    }
}

void stretch_layer(int entry) {
    if (BITMAP* layer = tile_picture(entry)) stretch_sprite(whole_map_bitmap, layer, 0, 0, WHOLE_MAP_W, WHOLE_MAP_H);
}

}  // namespace

void draw_editor_whole_map(int x0, int y0, int cx, int cy) {
    if (!whole_map_bitmap) return;
    stretch_layer(2);
    stretch_layer(3);
    for (int r = -3; r < 300 - 3; ++r)
        for (int c = -3; c < 300 - 3; ++c) {
            if (r < 0 || r >= MAP_ROWS || c < 0 || c >= MAP_COLS) continue;
            const CellPicture p = export_picture_of(tile_map[r][c]);
            if (BITMAP* b = picture_bitmap(p))
                draw_sprite(whole_map_bitmap, b, TILE_SIZE * c - cx + x0 + p.dx, TILE_SIZE * r - cy + y0 + p.dy);
        }
    const int set = tile_set >= 1 && tile_set <= 4 ? tile_set : 0;
    textprintf_ex(whole_map_bitmap, font, 16, 16, CAPTION_COLOUR, -1, "Tileset #%d (%s)", tile_set, TILE_SET_NAMES[set]);
}

int export_editor_whole_map() {
    bool saved = false;
    if (whole_map_bitmap) {
        draw_editor_whole_map(0, 0, 0, 0);
        std::vector<unsigned char> bmp_file;
        saved = bmp_in_memory(bmp_file) && replace_file_contents(WHOLE_MAP_FILE, bmp_file.data(), bmp_file.size()) == 1;
    }
    allegro_message(saved ? "Saved Entire Map To 'LVL_OUT.BMP'" : "Map export FAILED.");
    return saved ? 1 : 0;
}
