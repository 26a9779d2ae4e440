/*
 * Turns pictures, sounds, palettes and raw bytes into datafile objects and writes a list of them
 * to disk. The builders check their input and lay out each body in memory, numbers high byte
 * first. write_datafile then streams a header and the objects through PackWriter, which collects
 * failures until the end, and only a complete file is moved to its final name.
 */
#include "datagen/core/datafile_writer.h"

#include <cstdio>
#include <stdexcept>

#include "game/world/shared_files.h"

namespace datagen {
namespace {

inline constexpr std::uint32_t DATAFILE_MAGIC = four_cc('A', 'L', 'L', '.');
inline constexpr std::uint32_t PROPERTY_MAGIC = four_cc('p', 'r', 'o', 'p');
inline constexpr std::uint32_t PROPERTY_NAME = four_cc('N', 'A', 'M', 'E');

void put_be16(std::vector<std::uint8_t>& out, int v) {
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<std::uint8_t>(u >> 8));
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
}

// Shifts run 24, 16, 8, 0, so 258 is stored as 0, 0, 1, 2.
void put_be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

// Appends to a packfile and remembers the first failure.
class PackWriter {
public:
    // Does not own the file: write_datafile closes it.
    explicit PackWriter(PACKFILE* f) : f_(f) {}
    void be32(std::uint32_t v) {
        if (pack_mputl(static_cast<long>(v), f_) == EOF) ok_ = false;
    }
    void bytes(const std::vector<std::uint8_t>& b) {
        // An empty body writes nothing and is no failure; a short write is one.
        if (!b.empty() && pack_fwrite(b.data(), static_cast<long>(b.size()), f_) != static_cast<long>(b.size()))
            ok_ = false;
    }
    void bytes(const std::string& s) {
        if (!s.empty() && pack_fwrite(s.data(), static_cast<long>(s.size()), f_) != static_cast<long>(s.size()))
            ok_ = false;
    }
    // Handed out by reference because opening or closing a chunk returns a different PACKFILE,
    // which has to replace the old pointer before the next write.
    PACKFILE*& file() { return f_; }
    // A null file counts as failure, which covers a failed open as well as a chunk that could not
    // be opened or closed.
    bool ok() const { return ok_ && f_ != nullptr; }
    void fail() { ok_ = false; }

private:
    PACKFILE* f_;
    bool ok_ = true;
};

}  // namespace

DatafileObject bitmap_object(std::string name, const BITMAP* bmp) {
    if (!bmp || bitmap_color_depth(const_cast<BITMAP*>(bmp)) != 8)
        throw std::invalid_argument("bitmap object " + name + " must be an 8-bit bitmap");
    DatafileObject o{TYPE_BITMAP, std::move(name), {}};
    // Depth, width and height take two bytes each, then one byte per pixel: a 10 x 4 picture needs
    // 46 bytes.
    o.bytes.reserve(6 + static_cast<std::size_t>(bmp->w * bmp->h));
    put_be16(o.bytes, 8);
    put_be16(o.bytes, bmp->w);
    put_be16(o.bytes, bmp->h);
    for (int y = 0; y < bmp->h; ++y)
        o.bytes.insert(o.bytes.end(), bmp->line[y], bmp->line[y] + bmp->w);
    return o;
}

DatafileObject sample_object(std::string name, const std::vector<std::uint8_t>& pcm, int freq) {
    if (pcm.empty()) throw std::invalid_argument("sample object " + name + " is empty");
    DatafileObject o{TYPE_SAMPLE, std::move(name), {}};
    put_be16(o.bytes, 8);
    // The rate is kept in 16 bits, so it must stay below 65536.
    put_be16(o.bytes, freq);
    put_be32(o.bytes, static_cast<std::uint32_t>(pcm.size()));
    o.bytes.insert(o.bytes.end(), pcm.begin(), pcm.end());
    return o;
}

DatafileObject palette_object(std::string name, const Palette& pal) {
    DatafileObject o{TYPE_PALETTE, std::move(name), {}};
    for (const Rgb& c : pal) {
        if (c.r > 63 || c.g > 63 || c.b > 63) throw std::invalid_argument("palette components are 0..63");
        // Each colour takes four bytes, the last one a zero filler as in Allegro's RGB struct.
        o.bytes.insert(o.bytes.end(), {c.r, c.g, c.b, 0});
    }
    return o;
}

DatafileObject data_object(std::string name, std::vector<std::uint8_t> bytes) {
    return {TYPE_DATA, std::move(name), std::move(bytes)};
}

void write_datafile(const std::string& path, const std::vector<DatafileObject>& objects, const char* password) {
    const std::string tmp = path + ".part";
    bool ok = false;
    {
        PackfilePasswordScope scope(password);
        PackWriter w(pack_fopen(tmp.c_str(), F_WRITE_PACKED));
        if (w.file()) {
            w.be32(DATAFILE_MAGIC);
            w.be32(static_cast<std::uint32_t>(objects.size()));
            for (const DatafileObject& o : objects) {
                // A nameless object spoils the whole file, though the loop runs on; the temporary
                // file is removed at the end.
                if (o.name.empty()) w.fail();
                w.be32(PROPERTY_MAGIC);
                w.be32(PROPERTY_NAME);
                w.be32(static_cast<std::uint32_t>(o.name.size()));
                w.bytes(o.name);
                w.be32(o.type);
                // The 0 leaves the chunk itself unpacked, since the whole file is already being
                // packed.
                w.file() = pack_fopen_chunk(w.file(), 0);
                if (!w.file()) break;
                w.bytes(o.bytes);
                w.file() = pack_fclose_chunk(w.file());
                if (!w.file()) break;
            }
            ok = w.ok();
            // Closing flushes buffered data, so it can fail even when each write before it
            // succeeded.
            if (w.file() && pack_fclose(w.file()) != 0) ok = false;
        }
    }
    // The rename is the only step that touches the final path, so an earlier datafile there
    // survives a failed write.
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw std::runtime_error("cannot write datafile " + path);
    }
}

}  // namespace datagen
