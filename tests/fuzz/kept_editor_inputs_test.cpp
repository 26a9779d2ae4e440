// The kept inputs of the editor's "user.map" reader, read again on every run.
#include <gtest/gtest.h>

#include "editor_reader.h"
#include "kept_inputs.h"

TEST(KeptEditorInputs, AreReadSafely) {
    start_fuzzed_editor();
    for (const KeptInput& input : kept_inputs("editor_user_map")) {
        SCOPED_TRACE(input.name);
        read_fuzzed_editor_map(input.bytes.data(), input.bytes.size());
    }
}
