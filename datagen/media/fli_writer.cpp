/*
 * Encodes 320 x 200 frames of palette indices as an FLI animation in memory. FliWriter::add_frame
 * puts a frame's chunks, an optional palette and the pixels, behind a frame header and appends
 * them to body_; bytes() then sets the file header in front. Pixels are packed whole by fli_brun
 * or as changes against the previous frame by fli_delta, both through put_packets with opposite
 * count signs. Frames must be added in playing order, because a delta builds on previous_.
 */
#include "datagen/media/fli_writer.h"

#include <stdexcept>

namespace datagen {
namespace {

constexpr int CHUNK_COLOR_64 = 11;
constexpr int CHUNK_LC = 12;
constexpr int CHUNK_BRUN = 15;
constexpr int FRAME_MAGIC = 0xF1FA;
constexpr int FLI_MAGIC = 0xAF11;
constexpr int HEADER_SIZE = 128;
// The largest count a signed byte can hold with either sign, since the sign tells runs from
// copies.
constexpr int MAX_PACKET = 127;

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as the format wants: 0xF1FA is stored as FA F1. Values beyond 16 bits lose their
// upper part.
void put16(Bytes& out, int v) {
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
}

void put32(Bytes& out, std::size_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// Overwrites four bytes already in the buffer, for a size known only once the rest is written.
void set32(Bytes& out, std::size_t at, std::size_t v) {
    for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// Two's complement in one byte: -3 becomes 0xFD.
std::uint8_t signed_byte(int v) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(v)); }

// The stored size includes the 6-byte chunk header and the padding that keeps chunks even: 5 data
// bytes are padded to 6 and give a size of 12.
void put_chunk(Bytes& out, int type, const Bytes& data) {
    const std::size_t padded = data.size() + (data.size() & 1);
    put32(out, padded + 6);
    put16(out, type);
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1) out.push_back(0);
}

// Length of the run of equal bytes starting at p (at most `limit`).
int run_length(const std::uint8_t* p, int limit) {
    // The first byte counts itself, so the result is at least 1 and `limit` must be too.
    int n = 1;
    while (n < limit && p[n] == p[0]) ++n;
    return n;
}

// Packets of one stretch of pixels: runs of 3 or more repeat one byte, the
// rest is copied. `run_sign` is +1 when a positive count means a run (BRUN)
// and -1 when it means a copy (LC). Returns the number of packets; every
// packet after the first of a stretch gets a zero skip byte when `skips`.
int put_packets(Bytes& out, const std::uint8_t* p, int n, int run_sign, bool skips, int first_skip) {
    int packets = 0;
    int i = 0;
    while (i < n) {
        if (skips) out.push_back(static_cast<std::uint8_t>(packets == 0 ? first_skip : 0));
        // The limit keeps a run inside both the packet and the stretch: 200 equal pixels become
        // runs of 127 and 73.
        const int run = run_length(p + i, std::min(MAX_PACKET, n - i));
        if (run >= 3) {
            out.push_back(signed_byte(run_sign * run));
            out.push_back(p[i]);
            i += run;
        } else {
            // Copies up to the next run of 3 or more. For 7 7 9 9 9 this gives a copy of 2, then a
            // run of 3. The first pixel has just failed the run test, so at least one is taken and
            // the outer loop advances.
            int lit = 0;
            while (i + lit < n && lit < MAX_PACKET && run_length(p + i + lit, std::min(MAX_PACKET, n - i - lit)) < 3)
                ++lit;
            out.push_back(signed_byte(-run_sign * lit));
            out.insert(out.end(), p + i, p + i + lit);
            i += lit;
        }
        ++packets;
    }
    return packets;
}

}  // namespace

Bytes fli_brun(const Bytes& pixels) {
    if (pixels.size() != static_cast<std::size_t>(FLI_W * FLI_H)) throw std::invalid_argument("FLI frames are 320 x 200");
    Bytes out;
    for (int y = 0; y < FLI_H; ++y) {
        // The packet count precedes the packets but is known only after them, so a placeholder is
        // pushed and filled in by index; a pointer could dangle when the vector grows.
        const std::size_t count_at = out.size();
        out.push_back(0);
        const int packets = put_packets(out, pixels.data() + y * FLI_W, FLI_W, 1, false, 0);
        out[count_at] = static_cast<std::uint8_t>(packets > 255 ? 0 : packets);
    }
    return out;
}

Bytes fli_delta(const Bytes& before, const Bytes& after) {
    if (before.size() != after.size() || after.size() != static_cast<std::size_t>(FLI_W * FLI_H))
        throw std::invalid_argument("FLI frames are 320 x 200");
    auto line_changed = [&](int y) {
        for (int x = 0; x < FLI_W; ++x)
            if (before[static_cast<std::size_t>(y * FLI_W + x)] != after[static_cast<std::size_t>(y * FLI_W + x)])
                return true;
        return false;
    };
    int first = 0, last = FLI_H - 1;
    while (first < FLI_H && !line_changed(first)) ++first;
    // Identical frames give an empty result. Past this point a changed line exists, so the
    // backward search needs no bound.
    if (first == FLI_H) return {};
    while (!line_changed(last)) --last;

    Bytes out;
    // The delta starts with the first changed line and the number of lines up to the last. An
    // unchanged line in between is stored as a packet count of 0.
    put16(out, first);
    put16(out, last - first + 1);
    for (int y = first; y <= last; ++y) {
        const std::uint8_t* was = before.data() + y * FLI_W;
        const std::uint8_t* now = after.data() + y * FLI_W;
        const std::size_t count_at = out.size();
        out.push_back(0);
        int packets = 0;
        int x = 0;
        while (x < FLI_W) {
            int skip = 0;
            while (x + skip < FLI_W && was[x + skip] == now[x + skip]) ++skip;
            if (x + skip == FLI_W) break;
            // A skip byte holds at most 255: copy one unchanged pixel to go on.
            while (skip > 255) {
                // A skip of 300 becomes a skip of 255 plus one copied pixel, 256 in all, and
                // leaves 44 for the next packet.
                out.push_back(255);
                out.push_back(signed_byte(1));
                out.push_back(now[x + 255]);
                x += 256;
                skip -= 256;
                ++packets;
            }
            x += skip;
            // The changed stretch ends where three pixels in a row are unchanged.
            int end = x;
            // One or two unchanged pixels stay inside the stretch. With changes at 10 and 11 and
            // 12 to 14 unchanged, the loop stops at 15 and stepping back 3 ends the stretch at 12.
            int same = 0;
            while (end < FLI_W && same < 3) {
                same = was[end] == now[end] ? same + 1 : 0;
                ++end;
            }
            if (same == 3) end -= 3;
            // Only the first packet carries the skip; the rest of the stretch follows on directly
            // with skip 0.
            packets += put_packets(out, now + x, end - x, -1, true, skip);
            x = end;
        }
        // The exception type matters: add_frame catches runtime_error and stores the whole frame
        // instead, while the invalid_argument for a wrong size passes through.
        if (packets > 255) throw std::runtime_error("FLI line too busy for a delta");
        out[count_at] = static_cast<std::uint8_t>(packets);
    }
    return out;
}

void FliWriter::add_frame(const Bytes& pixels, const std::optional<Palette>& palette) {
    if (pixels.size() != static_cast<std::size_t>(FLI_W * FLI_H)) throw std::invalid_argument("FLI frames are 320 x 200");
    if (frames_ == 0 && !palette) throw std::invalid_argument("the first FLI frame needs a palette");
    Bytes chunks;
    int count = 0;
    if (palette) {
        Bytes colours;
        put16(colours, 1);      // one packet
        colours.push_back(0);   // skipping no colours
        colours.push_back(0);   // 0 means all 256
        // Components are written unscaled, and this chunk type takes 0 to 63, so the palette must
        // already be in that range.
        for (const Rgb& c : *palette) colours.insert(colours.end(), {c.r, c.g, c.b});
        put_chunk(chunks, CHUNK_COLOR_64, colours);
        ++count;
    }
    // The first frame has no predecessor and is stored whole. A later frame equal to the one
    // before gets no pixel chunk, but its header is still written so that it keeps its place in
    // time.
    if (frames_ == 0) {
        put_chunk(chunks, CHUNK_BRUN, fli_brun(pixels));
        ++count;
    } else if (previous_ != pixels) {
        const Bytes whole = fli_brun(pixels);
        std::optional<Bytes> delta;
        try {
            delta = fli_delta(previous_, pixels);
        } catch (const std::runtime_error&) {
            // Too busy for a delta: the whole frame it is.
        }
        // The smaller encoding wins; on a tie the whole frame is stored.
        if (delta && delta->size() < whole.size())
            put_chunk(chunks, CHUNK_LC, *delta);
        else
            put_chunk(chunks, CHUNK_BRUN, whole);
        ++count;
    }
    // The size counts this 16-byte header as well: 4 for the size, 2 each for magic and chunk
    // count, and 8 zero bytes.
    put32(body_, chunks.size() + 16);
    put16(body_, FRAME_MAGIC);
    put16(body_, count);
    body_.insert(body_.end(), 8, 0);
    body_.insert(body_.end(), chunks.begin(), chunks.end());
    // Updated only after encoding, since the delta above needs the old frame.
    previous_ = pixels;
    ++frames_;
}

// Builds the file afresh from body_ and leaves the writer unchanged, so more frames can be added
// afterwards.
std::vector<std::uint8_t> FliWriter::bytes() const {
    Bytes out;
    put32(out, 0);  // size, set below
    put16(out, FLI_MAGIC);
    put16(out, frames_);
    put16(out, FLI_W);
    put16(out, FLI_H);
    put16(out, 8);  // bits per pixel
    put16(out, 3);  // flags
    put16(out, jiffies_);
    // The fields so far take 18 bytes; zeros fill the header up to 128, where the first frame
    // begins.
    out.resize(HEADER_SIZE, 0);
    out.insert(out.end(), body_.begin(), body_.end());
    set32(out, 0, out.size());
    return out;
}

}  // namespace datagen
