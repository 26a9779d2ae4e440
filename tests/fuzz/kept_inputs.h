#pragma once
// The inputs kept in tests/fuzz/regressions/<reader>/: one per fault a fuzzer
// or a tester found, and the edge cases of each reader's rules (a file cut in
// the middle of a word, values no game writes, each kind of user-map session
// and its refusals), replayed by the tests on every run.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct KeptInput {
    std::string name;
    std::vector<unsigned char> bytes;
};

inline std::vector<KeptInput> kept_inputs(const std::string& reader) {
    std::vector<KeptInput> inputs;
    const std::filesystem::path dir = std::filesystem::path(QX_FUZZ_REGRESSIONS_DIR) / reader;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.push_back({entry.path().filename().string(),
                          {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    std::sort(inputs.begin(), inputs.end(), [](const KeptInput& a, const KeptInput& b) { return a.name < b.name; });
    return inputs;
}
