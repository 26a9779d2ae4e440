// libFuzzer's entry points for the editor's reader of "user.map".
#include <cstddef>
#include <cstdint>

#include "editor_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    start_fuzzed_editor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    read_fuzzed_editor_map(data, size);
    return 0;
}
