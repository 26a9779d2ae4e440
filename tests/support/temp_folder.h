#pragma once
// The tests' temporary folders. Each is made fresh under the system's
// temporary folder and removed with everything in it by its owner, also when
// an assertion returns early; links inside (the game data linked into a
// run's folder) are removed, never followed.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// A fresh empty folder named `prefix` and six more characters; "" when none
// can be made.
inline std::string make_temp_dir(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : "";
}

// Removes `path` and everything below it; nothing happens for "" or a path
// that is not there.
inline void remove_tree(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

// A fresh folder removed when its owner goes; an owner can be moved into a
// record that outlives the function that made it.
class ScopedTempDir {
public:
    explicit ScopedTempDir(const std::string& prefix) : path_(make_temp_dir(prefix)) {}
    ~ScopedTempDir() { remove_tree(path_); }
    ScopedTempDir(ScopedTempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    ScopedTempDir& operator=(ScopedTempDir&& other) noexcept {
        if (this != &other) {
            remove_tree(path_);
            path_ = std::exchange(other.path_, {});
        }
        return *this;
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::string& path() const { return path_; }
    // Leaves the folder where it is (a failed run's, for a look) and answers
    // its path; the owner no longer removes it.
    std::string keep() { return std::exchange(path_, {}); }

private:
    std::string path_;
};

// A fresh folder removed when the test process ends, whatever the tests
// found: for a run that several tests of the process read.
inline std::string make_process_temp_dir(const std::string& prefix) {
    static std::vector<ScopedTempDir> made;
    return made.emplace_back(prefix).path();
}

// A fresh folder made the working directory while the owner lives (the game
// keeps its saved files in the working directory); the directory it was made
// in is the working directory again before the folder goes.
class TempFolder {
public:
    TempFolder() : folder_("qx_test_"), previous_(std::filesystem::current_path()) {
        if (folder_.path().empty()) std::abort();
        std::filesystem::current_path(folder_.path());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path() const { return folder_.path(); }

private:
    ScopedTempDir folder_;
    std::filesystem::path previous_;
};

inline std::vector<unsigned char> read_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
