// Writes the editor fuzzer's starting inputs: fuzz_editor_seeds <folder>.
#include <cstdio>
#include <filesystem>
#include <string>

#include "editor_reader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_editor_seeds <folder>\n");
        return 2;
    }
    // The harness works in a folder of its own.
    const std::string dir = std::filesystem::absolute(argv[1]).string();
    start_fuzzed_editor();
    write_editor_seeds(dir.c_str());
    return 0;
}
