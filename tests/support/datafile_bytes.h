#pragma once
// A datafile as the bytes its reader sees once the packfile layer has undone
// the password and the packing: the "ALL." header, then per object its
// properties, type, two size words and body. Tests damage these bytes
// (a size word that does not match its body, say) and write them back.

#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/shared_files.h"

// Every byte of `file`, unpacked and decrypted; empty when it cannot be read.
inline std::string read_datafile_stream(const char* file, const char* password) {
    PackfilePasswordScope scope(password);
    PACKFILE* f = pack_fopen(file, F_READ_PACKED);
    if (!f) return {};
    std::string bytes;
    char chunk[4096];
    for (long got; (got = pack_fread(chunk, sizeof chunk, f)) > 0;) bytes.append(chunk, static_cast<size_t>(got));
    pack_fclose(f);
    return bytes;
}

// Writes `bytes` as the whole of `file`, unpacked, under `password`.
inline bool write_datafile_stream(const char* file, const char* password, const std::string& bytes) {
    PackfilePasswordScope scope(password);
    PACKFILE* f = pack_fopen(file, F_WRITE_NOPACK);
    if (!f) return false;
    const long size = static_cast<long>(bytes.size());
    const bool written = size == 0 || pack_fwrite(bytes.data(), size, f) == size;
    return pack_fclose(f) == 0 && written;
}

inline uint32_t stream_word(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

inline void set_stream_word(std::string& s, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// Where one object of a flat datafile stream lies.
struct StreamObject {
    std::string name;
    uint32_t type = 0;
    size_t sizes_at = 0;  // the packed-size word; the unpacked-size word follows
    size_t body_at = 0;
    uint32_t body_size = 0;
};

// The objects of a well-formed flat stream, in file order; empty when the
// stream is not one.
inline std::vector<StreamObject> stream_objects(const std::string& s) {
    std::vector<StreamObject> objects;
    if (s.size() < 8 || stream_word(s, 0) != static_cast<uint32_t>(DAT_MAGIC)) return {};
    const uint32_t count = stream_word(s, 4);
    size_t at = 8;
    for (uint32_t i = 0; i < count; ++i) {
        StreamObject o;
        while (at + 12 <= s.size() && stream_word(s, at) == static_cast<uint32_t>(DAT_PROPERTY)) {
            const uint32_t kind = stream_word(s, at + 4);
            const uint32_t size = stream_word(s, at + 8);
            if (at + 12 + size > s.size()) return {};
            if (kind == static_cast<uint32_t>(DAT_NAME)) o.name = s.substr(at + 12, size);
            at += 12 + size;
        }
        if (at + 12 > s.size()) return {};
        o.type = stream_word(s, at);
        o.sizes_at = at + 4;
        o.body_size = stream_word(s, at + 4);
        o.body_at = at + 12;
        if (o.body_size != stream_word(s, at + 8) || o.body_at + o.body_size > s.size()) return {};
        at = o.body_at + o.body_size;
        objects.push_back(o);
    }
    return objects;
}

// The object named `name`, or nullptr.
inline const StreamObject* find_stream_object(const std::vector<StreamObject>& objects, const std::string& name) {
    for (const StreamObject& o : objects)
        if (o.name == name) return &o;
    return nullptr;
}
