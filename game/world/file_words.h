#pragma once
// The saved files' one number type: a signed 32-bit word, little-endian,
// whatever the machine's own byte order. Shared with the editor.

#include <cstdint>

inline constexpr int FILE_WORD_SIZE = 4;

constexpr int32_t decode_file_word(const unsigned char* p) {
    const uint32_t u = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    // Two's complement by arithmetic, so no conversion is left to the compiler.
    return u <= 0x7FFFFFFFu ? static_cast<int32_t>(u) : -static_cast<int32_t>(~u) - 1;
}

constexpr void encode_file_word(int32_t value, unsigned char* p) {
    const uint32_t u = value >= 0 ? static_cast<uint32_t>(value) : ~static_cast<uint32_t>(-(value + 1));
    p[0] = static_cast<unsigned char>(u & 0xFFu);
    p[1] = static_cast<unsigned char>(u >> 8 & 0xFFu);
    p[2] = static_cast<unsigned char>(u >> 16 & 0xFFu);
    p[3] = static_cast<unsigned char>(u >> 24 & 0xFFu);
}
