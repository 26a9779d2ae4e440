/*
 * Builds 16-bit mono WAVE data in memory and writes byte buffers to disk. A soundtrack is levelled
 * to the music role while still a Wave, then converted to 16-bit samples and wrapped in a header.
 * Writing is a separate step that accepts bytes of whatever kind.
 */
#include "datagen/media/wav_writer.h"

#include <cstdio>
#include <stdexcept>

#include "datagen/sound/loudness.h"

namespace datagen {
namespace {

void put_le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void put_tag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& pcm, int rate) {
    const auto data_size = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    // The header takes 44 bytes, and the RIFF size leaves out its own first 8, hence 36 below: 3
    // samples give 6 data bytes, a RIFF size of 42 and a 50-byte result.
    out.reserve(44 + data_size);
    put_tag(out, "RIFF");
    put_le(out, 36 + data_size, 4);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_le(out, 16, 4);  // size of the format chunk
    put_le(out, 1, 2);   // PCM
    put_le(out, 1, 2);   // mono
    put_le(out, static_cast<std::uint32_t>(rate), 4);
    put_le(out, static_cast<std::uint32_t>(rate) * 2, 4);  // bytes per second
    put_le(out, 2, 2);                                     // bytes per frame
    put_le(out, 16, 2);                                    // bits
    put_tag(out, "data");
    put_le(out, data_size, 4);
    for (std::int16_t s : pcm) put_le(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

std::vector<std::uint8_t> soundtrack_wav(Wave w) {
    level_to_role(w, SAMPLE_RATE, LoudnessRole::Music);
    return wav_bytes(to_pcm16(w), SAMPLE_RATE);
}

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string tmp = path + ".part";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f != nullptr;
    if (f) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // Closing flushes buffered data and can fail by itself, so it counts towards success. It
        // stands before ok so that the file is closed even after a short write.
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace datagen
