#include "game/world/datafile_check.h"

#include <allegro.h>

#include <cstdint>

#include "game/world/shared_files.h"

namespace {

// Far above what any of the game's datafiles holds, far below what would
// make the library allocate without end.
constexpr uint32_t MOST_OBJECTS = 4096;
constexpr uint32_t LONGEST_PROPERTY = 4096;
constexpr uint32_t LONGEST_BODY = 64u << 20;

bool read_word(PACKFILE* f, uint32_t& word) {
    unsigned char b[4];
    if (pack_fread(b, sizeof b, f) != static_cast<long>(sizeof b)) return false;
    word = uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
    return true;
}

// Reads past `size` bytes; false when the file ends first.
bool skip_bytes(PACKFILE* f, uint32_t size) {
    unsigned char chunk[4096];
    while (size > 0) {
        const uint32_t step = size < sizeof chunk ? size : static_cast<uint32_t>(sizeof chunk);
        if (pack_fread(chunk, static_cast<long>(step), f) != static_cast<long>(step)) return false;
        size -= step;
    }
    return true;
}

// One object: its properties, its type, its two size words and its body,
// stored as it is, both words equal. (A body packed on its own has the
// negated packed size first; the game's datafiles hold none, and the library
// trusts such a body's packed bytes, and steps backwards over it when it
// looks for an object by name.)
bool object_is_whole(PACKFILE* f) {
    uint32_t type = 0;
    if (!read_word(f, type)) return false;
    while (type == static_cast<uint32_t>(DAT_PROPERTY)) {
        uint32_t kind = 0, size = 0;
        if (!read_word(f, kind) || !read_word(f, size) || size > LONGEST_PROPERTY || !skip_bytes(f, size)) return false;
        if (!read_word(f, type)) return false;
    }
    if (type == 0 || type == static_cast<uint32_t>(DAT_END)) return false;
    uint32_t stored = 0, unpacked = 0;
    if (!read_word(f, stored) || !read_word(f, unpacked) || stored != unpacked) return false;
    return stored <= LONGEST_BODY && skip_bytes(f, stored);
}

}  // namespace

bool datafile_is_whole(const char* file, const char* password) {
    if (!file) return false;
    PackfilePasswordScope scope(password);
    PACKFILE* f = pack_fopen(file, F_READ_PACKED);
    if (!f) return false;
    uint32_t magic = 0, count = 0;
    bool whole = read_word(f, magic) && magic == static_cast<uint32_t>(DAT_MAGIC) && read_word(f, count) &&
                 count <= MOST_OBJECTS;
    for (uint32_t i = 0; whole && i < count; ++i) whole = object_is_whole(f);
    whole = whole && pack_getc(f) == EOF;
    pack_fclose(f);
    return whole;
}
