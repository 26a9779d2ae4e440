/*
 * Holds the editor's tile grid and moves it between memory and a file, with a leading word ahead
 * of the cells. Both directions walk the grid in the same row order, and saving builds the
 * complete file in a local buffer before one call replaces the old contents.
 */
#include "editor/editor_map.h"

#include <cstdio>
#include <cstring>

#include "game/world/file_words.h"
#include "platform/common/safe_file.h"

unsigned char tile_map[MAP_ROWS][MAP_COLS];
int tile_set = 0;

namespace {

// The game's reader skips this byte wherever it stands, so no cell may hold it
// in a saved map.
constexpr unsigned char LINE_END = '\n';
constexpr unsigned char PAST_THE_END = 0xFF;

void fill_with(unsigned char code) { std::memset(tile_map, code, sizeof tile_map); }

}  // namespace

void clear_editor_map() { fill_with(TILE_EMPTY); }

void fill_editor_map() { fill_with('0'); }

int load_editor_user_map(const char* name) {
    std::FILE* f = std::fopen(name, "rb");
    if (!f) return 0;
    unsigned char word[FILE_WORD_SIZE];
    const bool has_word = std::fread(word, 1, sizeof word, f) == sizeof word;
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) {
            // A file too short for its leading word gives EOF here without a read, so the whole
            // grid becomes 0xFF.
            int ch = has_word ? std::getc(f) : EOF;
            while (ch == LINE_END) ch = std::getc(f);
            tile_map[r][c] = ch == EOF ? PAST_THE_END : static_cast<unsigned char>(ch);
        }
    std::fclose(f);
    return 1;
}

int save_editor_user_map(const char* name) {
    unsigned char file[USER_MAP_FILE_SIZE];
    encode_file_word(tile_set, file);
    unsigned char* cell = file + FILE_WORD_SIZE;
    // Each cell must stay one readable byte: a skipped byte would move all later cells one place
    // forward.
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) *cell++ = tile_map[r][c] == LINE_END ? TILE_EMPTY : tile_map[r][c];
    return replace_file_contents(name, file, sizeof file);
}
