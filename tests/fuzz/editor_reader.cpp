#include "editor_reader.h"

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/editor_controls.h"
#include "editor/editor_data.h"
#include "editor/editor_export.h"
#include "editor/editor_map.h"
#include "editor/editor_view.h"
#include "game/world/file_words.h"
#include "game/world/shared_files.h"
#include "platform/headless/headless_system.h"
#include "support/program_run.h"

namespace {

constexpr int FRAMES_PER_INPUT = 4;
constexpr char SAVED_AGAIN[] = "saved_again.map";

std::string work_dir;
DATAFILE* tile_sets[USER_TILE_SET_COUNT + 1] = {};

DATAFILE* load_from_data(const char* file, const char* password) {
    DATAFILE* d = load_datafile_with_password((data_dir() + "/" + file).c_str(), password);
    if (!d) {
        std::fprintf(stderr, "no generated %s in %s\n", file, data_dir().c_str());
        std::abort();
    }
    return d;
}

// A fresh file each time: the file system flushes a file truncated and
// written again to the disk at once, which would make every input wait.
void write_input(const uint8_t* data, size_t size) {
    std::remove(USER_MAP_FILE);
    std::FILE* f = std::fopen(USER_MAP_FILE, "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    if (std::fclose(f) != 0) std::abort();
}

// The tile set the editor would have been asked for: the file's own when it
// names one (the editor's question is answered the same way), else City.
int tile_set_of(const uint8_t* data, size_t size) {
    if (size < FILE_WORD_SIZE) return 1;
    const int32_t word = decode_file_word(data);
    return is_user_tile_set(word) ? word : 1;
}

void reset_editor(int set) {
    tile_set = set;
    tile_set_data = tile_sets[set];
    count_editor_datafiles();
    clear_editor_map();
    cursor_col = cursor_row = 1;
    cursor_speed = 1;
    camera_x = camera_y = 0;
    tile_setting = TILE_SETTING_FIRST;
    npc_setting = 0;
    message_line[0] = last_message[0] = '\0';
    message_timer = 0;
    std::memset(&joy[0], 0, sizeof joy[0]);
}

// A frame as the editor's loop draws it, the cursor walking across the map.
void draw_frame(int frame) {
    clear_bitmap(back_buffer);
    handle_editor_controls();
    cursor_col = (frame * 37) % MAP_COLS;
    cursor_row = (frame * 19) % MAP_ROWS;
    camera_x = cursor_col * TILE_SIZE - 160;
    camera_y = cursor_row * TILE_SIZE - 100;
    draw_editor_map_view(0, 0, camera_x + 160, camera_y + 100);
    draw_editor_cursor_panel();
    draw_editor_map_overview(0, 0);
    draw_editor_message_line();
}

// What the editor writes for a cell: a line-end byte becomes '.'.
unsigned char as_saved(unsigned char code) { return code == '\n' ? static_cast<unsigned char>('.') : code; }

void check_saved_again() {
    unsigned char shown[MAP_ROWS][MAP_COLS];
    std::memcpy(shown, tile_map, sizeof shown);
    if (!save_editor_user_map(SAVED_AGAIN)) return;  // a full card says so; nothing to compare
    clear_editor_map();
    if (!load_editor_user_map(SAVED_AGAIN)) {
        std::fprintf(stderr, "the editor cannot read the map it saved\n");
        std::abort();
    }
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c)
            if (tile_map[r][c] != as_saved(shown[r][c])) {
                std::fprintf(stderr, "cell (%d, %d) saved as %d reads back as %d\n", c, r, shown[r][c], tile_map[r][c]);
                std::abort();
            }
}

void save_seed(const std::string& dir, const std::string& name) {
    if (!save_editor_user_map((dir + "/" + name).c_str())) std::abort();
}

}  // namespace

void write_editor_seeds(const char* dir) {
    mkdir(dir, 0777);
    for (int set = 1; set <= USER_TILE_SET_COUNT; ++set) {
        reset_editor(set);
        // Rows of every tile setting, then every npc setting on a floor.
        for (int s = TILE_SETTING_FIRST; s <= TILE_SETTING_LAST; ++s)
            for (int c = 0; c < MAP_COLS; c += 3) tile_map[(s - TILE_SETTING_FIRST) % 40 + 2][c] = static_cast<unsigned char>(tile_setting_entry(s).code);
        for (int s = 0; s <= NPC_SETTING_LAST; ++s)
            if (const char code = npc_setting_entry(s).code) {
                tile_map[60][5 + s * 8] = static_cast<unsigned char>(code);
                tile_map[61][5 + s * 8] = '1';
            }
        tile_map[58][2] = 'P';
        tile_map[58][140] = 'P';
        save_seed(dir, "painted_" + std::to_string(set) + ".map");
    }
    reset_editor(2);
    save_seed(dir, "empty.map");
    fill_editor_map();
    save_seed(dir, "filled.map");
}

void start_fuzzed_editor() {
    if (!work_dir.empty()) return;
    setenv("QX_HEADLESS", "1", 1);
    // Nothing looks at what the screen showed: no picture is hashed at every look.
    setenv("QX_HEADLESS_RECORD", "0", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (allegro_init() != 0 || install_timer() != 0 || install_keyboard() != 0 ||
        install_joystick(JOY_TYPE_AUTODETECT) != 0)
        std::abort();
    pal_data = load_from_data(PALETTE_DATAFILE, datafile_passwords::PALETTE);
    gfx_data = load_from_data(GRAPHICS_DATAFILE, datafile_passwords::COMMON);
    for (int set = 1; set <= USER_TILE_SET_COUNT; ++set)
        tile_sets[set] = load_from_data(USER_TILE_SET_FILES[set], datafile_passwords::COMMON);
    count_editor_datafiles();
    if (set_gfx_mode(GFX_AUTODETECT, 320, 240, 0, 0) != 0 || !palette_entry(1)) std::abort();
    set_palette(palette_entry(1));
    get_palette(editor_palette);
    back_buffer = create_bitmap(SCREEN_W, SCREEN_H);
    whole_map_bitmap = create_bitmap(WHOLE_MAP_W, WHOLE_MAP_H);
    create_trans_table(&trans_map_normal, editor_palette, 128, 128, 128, nullptr);
    create_trans_table(&trans_map_gamma, palette_entry(0), 128, 128, 128, nullptr);
    work_dir = make_temp_dir("qx_fuzz_editor_");
    if (chdir(work_dir.c_str()) != 0) std::abort();
    std::atexit([] { remove_tree(work_dir); });
}

void read_fuzzed_editor_map(FuzzDepth depth, const uint8_t* data, size_t size) {
    reset_editor(tile_set_of(data, size));
    write_input(data, size);
    if (!load_editor_user_map(USER_MAP_FILE) || depth == FuzzDepth::Reader) return;
    for (int frame = 0; frame < FRAMES_PER_INPUT; ++frame) draw_frame(frame);
    draw_editor_whole_map(0, 0, 0, 0);
    check_saved_again();
}
