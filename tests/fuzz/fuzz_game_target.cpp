// libFuzzer's entry points for one of the game's readers, chosen by the build
// (QX_FUZZ_READER is its place in GAME_READERS), to the depth that
// QX_FUZZ_DEPTH asks for (fuzz_depth.h).
#include <cstddef>
#include <cstdint>

#include "game_readers.h"

namespace {
constexpr GameReader READER = GAME_READERS[QX_FUZZ_READER];
FuzzDepth depth = FuzzDepth::Deep;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    depth = fuzz_depth_from_environment();
    start_fuzzed_game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    read_fuzzed_game_file(READER, depth, data, size);
    return 0;
}
