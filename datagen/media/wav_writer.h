#pragma once
// Plain RIFF WAVE files (PCM, 16-bit mono), as Allegro's load_wav reads them.

#include <cstdint>
#include <string>
#include <vector>

#include "datagen/sound/synth.h"

namespace datagen {

std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& pcm, int rate);
// The logo's jingle and the videos' soundtracks play at the music volume:
// levelled to the music's loudness, 16-bit at the mixer's rate.
std::vector<std::uint8_t> soundtrack_wav(Wave w);
// Throws std::runtime_error when the file cannot be written.
void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace datagen
