// libFuzzer's entry points for the editor's reader of "user.map", to the
// depth that QX_FUZZ_DEPTH asks for (fuzz_depth.h).
#include <cstddef>
#include <cstdint>

#include "editor_reader.h"

namespace {
FuzzDepth depth = FuzzDepth::Deep;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    depth = fuzz_depth_from_environment();
    start_fuzzed_editor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    read_fuzzed_editor_map(depth, data, size);
    return 0;
}
