#include "datagen/media/demo_file.h"

#include "datagen/media/wav_writer.h"
#include "game/world/file_words.h"

namespace datagen {
namespace {

// The inputs of a frame as bits, in the order of the record.
enum Input : unsigned {
    UP = 1u << 0,
    DOWN = 1u << 1,
    LEFT = 1u << 2,
    RIGHT = 1u << 3,
    FIRE = 1u << 4,
    JUMP = 1u << 5,
    SWITCH = 1u << 6,
    RUN = 1u << 7,
};
constexpr int INPUT_WORDS = 8;

struct Move {
    int frames;
    unsigned inputs;
};

// The player gets going, runs east with a few jumps, throws a punch and
// stops; held jumps last long enough for a full leap.
constexpr Move MOVES[] = {
    {50, 0},
    {150, RIGHT},
    {14, RIGHT | JUMP},
    {120, RIGHT | RUN},
    {14, RIGHT | RUN | JUMP},
    {100, RIGHT | RUN},
    {30, 0},
    {8, FIRE},
    {20, 0},
    {160, RIGHT | RUN},
    {14, RIGHT | RUN | JUMP},
    {200, RIGHT | RUN},
    {14, RIGHT | JUMP},
    {40, RIGHT},
    {200, RIGHT | RUN},
    {14, RIGHT | RUN | JUMP},
    {200, RIGHT | RUN},
    {60, 0},
};

void put_word(std::vector<std::uint8_t>& out, int32_t value) {
    unsigned char bytes[FILE_WORD_SIZE];
    encode_file_word(value, bytes);
    out.insert(out.end(), bytes, bytes + FILE_WORD_SIZE);
}

void put_frame(std::vector<std::uint8_t>& out, unsigned inputs, bool last) {
    for (int k = 0; k < INPUT_WORDS; ++k) put_word(out, (inputs >> k) & 1u ? 1 : 0);
    put_word(out, last ? 1 : 0);
}

}  // namespace

std::vector<std::uint8_t> demo_file_bytes() {
    std::vector<std::uint8_t> out;
    put_word(out, DEMO_STAGE);
    for (const Move& m : MOVES)
        for (int f = 0; f < m.frames; ++f) put_frame(out, m.inputs, false);
    // The demo ends by itself, back to the title.
    put_frame(out, 0, true);
    return out;
}

void write_demo_file(const std::string& dir) { write_file(dir + "/" + DEMO_FILE_NAME, demo_file_bytes()); }

}  // namespace datagen
