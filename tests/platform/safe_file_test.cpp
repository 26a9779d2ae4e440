/*
 * Checks that replacing a file is all or nothing: after a success the target holds exactly the new
 * bytes, and after a failure exactly the old ones. The new contents go through a temporary
 * neighbour named after the target, so the cases obstruct that name, the target, its folder or the
 * write itself. File names are relative, and the TempFolder made first in each test is the working
 * folder they land in.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/safe_file.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The zero byte in the middle would expose code that treats the contents as text and stops there.
const std::vector<unsigned char> OLD_CONTENTS = {'o', 'l', 'd', 0, 1, 2};

std::vector<unsigned char> new_contents(size_t size) {
    std::vector<unsigned char> v(size);
    // Neighbouring bytes differ, so a lost or shifted byte shows up. Values wrap at 256: byte 37
    // is 262 - 256 = 6.
    for (size_t i = 0; i < size; ++i) v[i] = static_cast<unsigned char>(i * 7 + 3);
    return v;
}

TEST(SafeFile, WritesANewFileAndReplacesAnOldOneWhole) {
    TempFolder folder;
    const auto first = new_contents(35314);
    ASSERT_EQ(replace_file_contents("save.bmk", first.data(), first.size()), 1);
    EXPECT_EQ(read_bytes("save.bmk"), first);

    const auto second = new_contents(72);
    ASSERT_EQ(replace_file_contents("save.bmk", second.data(), second.size()), 1);
    EXPECT_EQ(read_bytes("save.bmk"), second) << "a shorter file leaves nothing of the longer one";
    EXPECT_FALSE(fs::exists("save.bmk.tmp"));
    // Lists the whole folder, which also finds leftovers under a name the test does not expect.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"save.bmk"});
}

// Each case makes the save impossible in its own way; the old file must stay
// exactly as it was and no temporary file may be left.
TEST(SafeFile, AFailedSaveKeepsTheOldFile) {
    struct Case {
        const char* what;
        void (*arrange)();
        const char* target;
    };
    const Case cases[] = {
        {"a folder where the temporary file goes", [] { fs::create_directory("save.bmk.tmp"); }, "save.bmk"},
        {"the target is a folder", [] { fs::create_directory("folder.bmk"); }, "folder.bmk"},
        {"the folder does not exist", [] {}, "missing/save.bmk"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, since what one case arranges would also block the next.
        TempFolder folder;
        write_bytes("save.bmk", OLD_CONTENTS);
        c.arrange();
        const auto contents = new_contents(1000);
        EXPECT_EQ(replace_file_contents(c.target, contents.data(), contents.size()), 0) << c.what;
        EXPECT_EQ(read_bytes("save.bmk"), OLD_CONTENTS) << c.what;
        // Asks for a regular file and not for mere existence, because the first case puts a folder
        // at this name on purpose.
        EXPECT_FALSE(fs::is_regular_file(std::string(c.target) + SAFE_FILE_SUFFIX)) << c.what;
    }
}

// A card that fills up in the middle of the write: the write itself fails.
TEST(SafeFile, AWriteThatStopsHalfWayKeepsTheOldFile) {
    TempFolder folder;
    write_bytes("save.bmk", OLD_CONTENTS);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process. Once it is ignored, a write past the limit returns
    // an error, which is what the save has to cope with.
    void (*previous_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // The 35314 bytes get past the start of the file and then fail. Lowering just the soft limit
    // lets the test raise it again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const auto contents = new_contents(35314);
    const int result = replace_file_contents("save.bmk", contents.data(), contents.size());

    // The limit holds for the whole process, so it is lifted before any check can report or
    // return.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(read_bytes("save.bmk"), OLD_CONTENTS);
    EXPECT_FALSE(fs::exists("save.bmk.tmp"));
}

// A temporary file left by a save that was cut off is replaced; a link in its
// place is removed, never written through.
TEST(SafeFile, LeftoversAtTheTemporaryNameAreNeverWrittenThrough) {
    TempFolder folder;
    write_bytes("other.opt", OLD_CONTENTS);
    fs::create_symlink("other.opt", "save.bmk.tmp");
    const auto contents = new_contents(500);
    ASSERT_EQ(replace_file_contents("save.bmk", contents.data(), contents.size()), 1);
    EXPECT_EQ(read_bytes("save.bmk"), contents);
    EXPECT_EQ(read_bytes("other.opt"), OLD_CONTENTS);

    // The leftover is far longer than the 6 bytes saved next, so writing over it without emptying
    // it would leave a tail.
    write_bytes("save.bmk.tmp", new_contents(9000));
    ASSERT_EQ(replace_file_contents("save.bmk", OLD_CONTENTS.data(), OLD_CONTENTS.size()), 1);
    EXPECT_EQ(read_bytes("save.bmk"), OLD_CONTENTS);
    EXPECT_FALSE(fs::exists("save.bmk.tmp"));
}

}  // namespace
