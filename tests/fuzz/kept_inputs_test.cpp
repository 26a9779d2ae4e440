// Every input kept from fuzzing (and the files of the faults found by hand)
// read again through the real readers, as the fuzzers read them, in both
// depths; the sanitized build sees any bad access they would make. A reader
// without kept inputs fails: its folder was lost or never filled.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game_readers.h"
#include "kept_inputs.h"

namespace {

using ReaderAndDepth = std::tuple<GameReader, FuzzDepth>;

class KeptGameInputs : public ::testing::TestWithParam<ReaderAndDepth> {
protected:
    static void SetUpTestSuite() { start_fuzzed_game(); }
};

TEST_P(KeptGameInputs, AreReadSafely) {
    const auto [reader, depth] = GetParam();
    const std::vector<KeptInput> inputs = kept_inputs(game_reader_name(reader));
    ASSERT_FALSE(inputs.empty()) << "no kept inputs for " << game_reader_name(reader);
    for (const KeptInput& input : inputs) {
        SCOPED_TRACE(input.name);
        read_fuzzed_game_file(reader, depth, input.bytes.data(), input.bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, KeptGameInputs,
                         ::testing::Combine(::testing::ValuesIn(GAME_READERS), ::testing::ValuesIn(FUZZ_DEPTHS)),
                         [](const ::testing::TestParamInfo<ReaderAndDepth>& i) {
                             return std::string(game_reader_name(std::get<0>(i.param))) + "_" +
                                    fuzz_depth_name(std::get<1>(i.param));
                         });

}  // namespace
