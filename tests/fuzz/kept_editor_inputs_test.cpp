// The kept inputs of the editor's "user.map" reader, read again on every run
// in both depths. None kept fails: the folder was lost or never filled.
#include <gtest/gtest.h>

#include "editor_reader.h"
#include "kept_inputs.h"

namespace {

class KeptEditorInputs : public ::testing::TestWithParam<FuzzDepth> {};

TEST_P(KeptEditorInputs, AreReadSafely) {
    start_fuzzed_editor();
    const std::vector<KeptInput> inputs = kept_inputs("editor_user_map");
    ASSERT_FALSE(inputs.empty()) << "no kept inputs for editor_user_map";
    for (const KeptInput& input : inputs) {
        SCOPED_TRACE(input.name);
        read_fuzzed_editor_map(GetParam(), input.bytes.data(), input.bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, KeptEditorInputs, ::testing::ValuesIn(FUZZ_DEPTHS),
                         [](const ::testing::TestParamInfo<FuzzDepth>& i) { return fuzz_depth_name(i.param); });

}  // namespace
