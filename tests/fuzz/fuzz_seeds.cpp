// Writes the fuzzers' starting inputs: fuzz_seeds <folder> for the game's
// readers, made with the game's savers and the generated data.
#include <cstdio>
#include <filesystem>
#include <string>

#include "game_readers.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    // The harness works in a folder of its own.
    const std::string dir = std::filesystem::absolute(argv[1]).string();
    start_fuzzed_game();
    write_game_seeds(dir.c_str());
    return 0;
}
