#pragma once
// Writes Allegro datafiles from a list of typed, named objects, in exactly
// the order given, through Allegro's own packfile functions (so the library
// reads them back and its `dat` tool lists them). Nothing time-dependent is
// written: the same objects give the same bytes.

#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/core/palette.h"

namespace datagen {

constexpr std::uint32_t four_cc(char a, char b, char c, char d) {
    return std::uint32_t(std::uint8_t(a)) << 24 | std::uint32_t(std::uint8_t(b)) << 16 |
           std::uint32_t(std::uint8_t(c)) << 8 | std::uint32_t(std::uint8_t(d));
}

inline constexpr std::uint32_t TYPE_BITMAP = four_cc('B', 'M', 'P', ' ');
inline constexpr std::uint32_t TYPE_SAMPLE = four_cc('S', 'A', 'M', 'P');
inline constexpr std::uint32_t TYPE_PALETTE = four_cc('P', 'A', 'L', ' ');
inline constexpr std::uint32_t TYPE_DATA = four_cc('D', 'A', 'T', 'A');

struct DatafileObject {
    std::uint32_t type = TYPE_DATA;
    std::string name;                 // the NAME property; every object has one
    std::vector<std::uint8_t> bytes;  // the object's body as the format stores it
};

// An 8-bit memory bitmap, stored as a "BMP " object.
DatafileObject bitmap_object(std::string name, const BITMAP* bmp);
// 8-bit unsigned mono sound, stored as a "SAMP" object.
DatafileObject sample_object(std::string name, const std::vector<std::uint8_t>& pcm, int freq);
DatafileObject palette_object(std::string name, const Palette& pal);
DatafileObject data_object(std::string name, std::vector<std::uint8_t> bytes);

// Writes the objects into `path` (through a temporary file, so a failed run
// never leaves half a datafile), LZSS-packed and encrypted with `password`.
// Throws std::runtime_error on failure; the password is cleared either way.
void write_datafile(const std::string& path, const std::vector<DatafileObject>& objects, const char* password);

}  // namespace datagen
