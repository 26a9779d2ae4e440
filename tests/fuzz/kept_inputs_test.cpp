// Every input kept from fuzzing (and the files of the faults found by hand)
// read again through the real readers, as the fuzzers read them; the
// sanitized build sees any bad access they would make.
#include <gtest/gtest.h>

#include "game_readers.h"
#include "kept_inputs.h"

namespace {

class KeptGameInputs : public ::testing::TestWithParam<GameReader> {
protected:
    static void SetUpTestSuite() { start_fuzzed_game(); }
};

TEST_P(KeptGameInputs, AreReadSafely) {
    for (const KeptInput& input : kept_inputs(game_reader_name(GetParam()))) {
        SCOPED_TRACE(input.name);
        read_fuzzed_game_file(GetParam(), input.bytes.data(), input.bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, KeptGameInputs, ::testing::ValuesIn(GAME_READERS),
                         [](const ::testing::TestParamInfo<GameReader>& i) { return game_reader_name(i.param); });

}  // namespace
