// The generator as the build runs it: every file, the same bytes on every
// run, and a data folder that fits a handheld's card.
#include <fstream>

#include "data_test_support.h"
#include "datagen/game_data.h"

namespace {

std::string read_all(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return {};
    std::string bytes(size, '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

std::string datagen_binary() { return QX_DATAGEN_PATH; }

// One new run against the data the build generated with an earlier one.
TEST(Generator, WritesTheSameBytesOnEveryRun) {
    data_test::TempDir a;
    ASSERT_FALSE(a.path().empty());
    const auto ra = data_test::run("'" + datagen_binary() + "' '" + a.path() + "'");
    ASSERT_EQ(ra.status, 0) << ra.output;
    for (const std::string& file : datagen::game_data_files()) {
        const std::string x = read_all(a.path() + "/" + file), y = read_all(data_test::data_path(file.c_str()));
        EXPECT_FALSE(x.empty()) << file;
        EXPECT_TRUE(x == y) << file << " differs from the build's own run";
    }
    // Nothing else: no temporary files left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(a.path())) ++files;
    EXPECT_EQ(files, static_cast<int>(datagen::game_data_files().size()));
}

TEST(Generator, FailsCleanlyWhenItCannotWrite) {
    data_test::TempDir dir;
    const std::string blocked = dir.path() + "/file";
    std::ofstream(blocked) << "x";
    const auto r = data_test::run("'" + datagen_binary() + "' '" + blocked + "/sub'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("datagen:"), std::string::npos) << r.output;
}

TEST(DataFolder, StaysFarUnderTheCardBudget) {
    std::uintmax_t total = 0;
    for (const std::string& file : datagen::game_data_files())
        total += std::filesystem::file_size(data_test::data_path(file.c_str()));
    // The whole game, with levels, music and videos, fits a handheld's card.
    EXPECT_LT(total, 16u * 1024 * 1024);
}

}  // namespace
