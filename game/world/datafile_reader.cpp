#include "game/world/datafile_reader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "game/world/shared_files.h"

namespace {

// The packfile's first word: packed, or stored as it is.
constexpr uint32_t PACKED_MAGIC = 0x736C6821;  // "slh!"
constexpr uint32_t PLAIN_MAGIC = 0x736C682E;   // "slh."
constexpr size_t MAGIC_SIZE = 4;

// The packing: a 4096-byte window that starts out zero, written from 18
// bytes before its end; each flag byte (lowest bit first) tells whether the
// next item is a byte as it is or two bytes pointing back into the window,
// 12 bits of position and 4 of length (3 to 18 bytes).
constexpr unsigned WINDOW = 4096;
constexpr unsigned WINDOW_START = WINDOW - 18;
constexpr unsigned SHORTEST_MATCH = 3;

// Far above what any of the game's datafiles holds, far below what would
// make the library allocate without end.
constexpr uint32_t MOST_OBJECTS = 4096;
constexpr uint32_t LONGEST_PROPERTY = 4096;
constexpr uint32_t LONGEST_BODY = 64u << 20;
constexpr size_t LONGEST_FILE = 256u << 20;

bool has_password(const char* password) { return password && password[0]; }

// The key of the first word: the password's bytes folded into four, and 42.
uint32_t magic_key(const char* password) {
    if (!has_password(password)) return 0;
    uint32_t key = 0;
    for (size_t i = 0; password[i]; ++i) key ^= static_cast<uint32_t>(static_cast<unsigned char>(password[i])) << ((i & 3) * 8);
    return key ^ 42u;
}

// Every byte after the first word is the file's byte at offset k xor the
// password's byte k (the password repeated).
void take_off_password(std::vector<uint8_t>& raw, const char* password) {
    if (!has_password(password)) return;
    const size_t len = std::strlen(password);
    size_t k = MAGIC_SIZE % len;
    for (size_t i = MAGIC_SIZE; i < raw.size(); ++i) {
        raw[i] ^= static_cast<uint8_t>(password[k]);
        if (++k == len) k = 0;
    }
}

uint32_t big_endian_word(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// Undoes the packing of `in` (from `from` on). The window is the output
// itself: position i of the window, n bytes back, holds what was written n
// bytes ago, or zero before the start.
void unpack(const std::vector<uint8_t>& in, size_t from, std::vector<uint8_t>& out) {
    out.resize(in.size() * 4 + 64);
    size_t o = 0;
    const uint8_t* p = in.data() + from;
    const uint8_t* const end = in.data() + in.size();
    while (p < end) {
        unsigned flags = *p++;
        for (int bit = 0; bit < 8 && p < end; ++bit, flags >>= 1) {
            if (out.size() - o < 18) out.resize(out.size() * 2);
            uint8_t* const d = out.data();
            if (flags & 1) {
                d[o++] = *p++;
                continue;
            }
            if (end - p < 2) {
                p = end;
                break;
            }
            const unsigned position = p[0] | (p[1] & 0xF0u) << 4;
            const unsigned length = (p[1] & 0x0Fu) + SHORTEST_MATCH;
            p += 2;
            // The window position being written now is (o + WINDOW_START) mod
            // WINDOW; the match starts `back` bytes before it (1 to 4096).
            const unsigned now = static_cast<unsigned>((o + WINDOW_START) % WINDOW);
            const size_t back = ((now - position - 1) & (WINDOW - 1)) + 1;
            if (back > o) {
                // Partly or wholly before the start: zeros there.
                for (unsigned k = 0; k < length; ++k, ++o) d[o] = o >= back ? d[o - back] : 0;
            } else {
                const uint8_t* s = d + o - back;
                for (unsigned k = 0; k < length; ++k) d[o + k] = s[k];
                o += length;
            }
        }
    }
    out.resize(o);
}

// Reads through the unpacked bytes, never past their end.
class Cursor {
public:
    explicit Cursor(const std::vector<uint8_t>& b) : b_(b) {}
    bool word(uint32_t& w) {
        if (b_.size() - at_ < 4) return false;
        w = big_endian_word(b_.data() + at_);
        at_ += 4;
        return true;
    }
    bool skip(uint32_t n) {
        if (b_.size() - at_ < n) return false;
        at_ += n;
        return true;
    }
    size_t at() const { return at_; }
    bool at_end() const { return at_ == b_.size(); }

private:
    const std::vector<uint8_t>& b_;
    size_t at_ = 0;
};

struct Span {
    size_t at;
    uint32_t size;
};

struct Property {
    uint32_t kind;
    Span text;
};

struct Object {
    uint32_t type = 0;
    std::vector<Property> properties;
    Span body{0, 0};
};

// The objects of the bytes, every size word checked; false unless whole.
bool lay_out(const std::vector<uint8_t>& bytes, std::vector<Object>* objects) {
    Cursor c(bytes);
    uint32_t magic = 0, count = 0;
    if (!c.word(magic) || magic != static_cast<uint32_t>(DAT_MAGIC) || !c.word(count) || count > MOST_OBJECTS)
        return false;
    if (objects) objects->reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Object o;
        if (!c.word(o.type)) return false;
        while (o.type == static_cast<uint32_t>(DAT_PROPERTY)) {
            Property p{};
            if (!c.word(p.kind) || !c.word(p.text.size) || p.text.size > LONGEST_PROPERTY) return false;
            p.text.at = c.at();
            if (!c.skip(p.text.size) || !c.word(o.type)) return false;
            o.properties.push_back(p);
        }
        if (o.type == 0 || o.type == static_cast<uint32_t>(DAT_END)) return false;
        // A body stored as it is has both size words equal. (A body packed
        // on its own has the negated packed size first; the game's datafiles
        // hold none, and the library trusts such a body's packed bytes, and
        // steps backwards over it when it looks for an object by name.)
        uint32_t stored = 0, unpacked = 0;
        if (!c.word(stored) || !c.word(unpacked) || stored != unpacked || unpacked > LONGEST_BODY) return false;
        o.body.size = stored;
        o.body.at = c.at();
        if (o.body.size > LONGEST_BODY || !c.skip(o.body.size)) return false;
        if (objects) objects->push_back(std::move(o));
    }
    return c.at_end();
}

int big_endian_short(const uint8_t* p) { return static_cast<int16_t>(uint16_t{p[0]} << 8 | p[1]); }
unsigned big_endian_ushort(const uint8_t* p) { return uint16_t{p[0]} << 8 | p[1]; }

// What the library's loader makes of a body, where this reader makes the
// same; nullptr where the library must make it.
void* make_body(const Object& o, const uint8_t* b) {
    const uint32_t n = o.body.size;
    if (n == 0) return nullptr;
    if (o.type == static_cast<uint32_t>(DAT_BITMAP)) {
        if (n < 6 || big_endian_short(b) != 8 || get_color_depth() != 8) return nullptr;
        const int w = static_cast<int>(big_endian_ushort(b + 2));
        const int h = static_cast<int>(big_endian_ushort(b + 4));
        if (w < 1 || h < 1 || n - 6 < static_cast<uint32_t>(w) * static_cast<uint32_t>(h)) return nullptr;
        BITMAP* bmp = create_bitmap_ex(8, w, h);
        if (!bmp) return nullptr;
        for (int y = 0; y < h; ++y) std::memcpy(bmp->line[y], b + 6 + static_cast<size_t>(y) * static_cast<size_t>(w), static_cast<size_t>(w));
        return bmp;
    }
    if (o.type == static_cast<uint32_t>(DAT_SAMPLE)) {
        if (n < 8 || big_endian_short(b) != 8) return nullptr;
        const int freq = static_cast<int>(big_endian_ushort(b + 2));
        const uint32_t len = big_endian_word(b + 4);
        if (len == 0 || n - 8 < len) return nullptr;
        SAMPLE* s = create_sample(8, FALSE, freq, static_cast<int>(len));
        if (!s) return nullptr;
        std::memcpy(s->data, b + 8, len);
        return s;
    }
    if (o.type == static_cast<uint32_t>(DAT_PALETTE)) {
        if (n != PAL_SIZE * 4) return nullptr;
        auto* pal = static_cast<RGB*>(std::malloc(sizeof(PALETTE)));
        if (!pal) return nullptr;
        for (int i = 0; i < PAL_SIZE; ++i) {
            pal[i].r = b[4 * i];
            pal[i].g = b[4 * i + 1];
            pal[i].b = b[4 * i + 2];
            pal[i].filler = b[4 * i + 3];
        }
        return pal;
    }
    if (o.type == static_cast<uint32_t>(DAT_DATA)) {
        void* d = std::malloc(n);
        if (d) std::memcpy(d, b, n);
        return d;
    }
    return nullptr;
}

DATAFILE_PROPERTY* make_properties(const Object& o, const std::vector<uint8_t>& bytes) {
    if (o.properties.empty()) return nullptr;
    auto* list = static_cast<DATAFILE_PROPERTY*>(std::calloc(o.properties.size() + 1, sizeof(DATAFILE_PROPERTY)));
    if (!list) return nullptr;
    for (size_t k = 0; k < o.properties.size(); ++k) {
        const Property& p = o.properties[k];
        auto* text = static_cast<char*>(std::malloc(p.text.size + 1));
        if (text) {
            std::memcpy(text, bytes.data() + p.text.at, p.text.size);
            text[p.text.size] = '\0';
        }
        list[k].dat = text;
        list[k].type = static_cast<int>(p.kind);
    }
    list[o.properties.size()].dat = nullptr;
    list[o.properties.size()].type = DAT_END;
    return list;
}

// The entries, made here; nullptr where an object must be the library's.
DATAFILE* make_entries(const std::vector<Object>& objects, const std::vector<uint8_t>& bytes) {
    auto* dat = static_cast<DATAFILE*>(std::calloc(objects.size() + 1, sizeof(DATAFILE)));
    if (!dat) return nullptr;
    dat[objects.size()].type = DAT_END;
    for (size_t i = 0; i < objects.size(); ++i) {
        const Object& o = objects[i];
        void* body = make_body(o, bytes.data() + o.body.at);
        if (!body) {
            // Entries up to here are whole: the list ends before this one.
            dat[i].type = DAT_END;
            unload_datafile(dat);
            return nullptr;
        }
        dat[i].dat = body;
        dat[i].type = static_cast<int>(o.type);
        dat[i].size = static_cast<long>(o.body.size);
        dat[i].prop = make_properties(o, bytes);
    }
    return dat;
}

bool read_file(const char* file, std::vector<uint8_t>& raw) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file, "rb"), std::fclose);
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(f.get());
    if (size < 0 || static_cast<unsigned long>(size) > LONGEST_FILE || std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
    raw.resize(static_cast<size_t>(size));
    return raw.empty() || std::fread(raw.data(), 1, raw.size(), f.get()) == raw.size();
}

}  // namespace

bool read_packfile_bytes(const char* file, const char* password, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::vector<uint8_t> raw;
    if (!file || !read_file(file, raw) || raw.size() < MAGIC_SIZE) return false;
    const uint32_t magic = big_endian_word(raw.data()) ^ magic_key(password);
    if (magic != PACKED_MAGIC && magic != PLAIN_MAGIC) return false;
    take_off_password(raw, password);
    if (magic == PACKED_MAGIC) {
        unpack(raw, MAGIC_SIZE, bytes);
    } else {
        bytes.assign(raw.begin() + MAGIC_SIZE, raw.end());
    }
    return true;
}

bool datafile_bytes_are_whole(const std::vector<uint8_t>& bytes) { return lay_out(bytes, nullptr); }

DATAFILE* make_datafile(const std::vector<uint8_t>& bytes) {
    std::vector<Object> objects;
    return lay_out(bytes, &objects) ? make_entries(objects, bytes) : nullptr;
}

DATAFILE* read_datafile(const char* file, const char* password) {
    std::vector<uint8_t> bytes;
    if (!read_packfile_bytes(file, password, bytes) || !datafile_bytes_are_whole(bytes)) return nullptr;
    if (DATAFILE* dat = make_datafile(bytes)) return dat;
    return load_datafile_with_password(file, password);
}
