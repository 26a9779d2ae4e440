#pragma once
// Shared helpers of the game data tests: where the data lives, datafiles
// loaded under their passwords, temporary folders and running tools.

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/world/shared_files.h"

namespace data_test {

inline std::string data_dir() {
    const char* d = std::getenv("QX_DATA_DIR");
    return d ? d : "data";
}

inline std::string data_path(const char* file) { return data_dir() + "/" + file; }

// The least peak, of 127, of an 8-bit sound that is more than its dither.
// How loud a sound is, the loudness test measures.
inline constexpr int AUDIBLE_PEAK = 16;

inline void start_allegro() {
    static const bool started = install_allegro(SYSTEM_NONE, &errno, std::atexit) == 0;
    ASSERT_TRUE(started);
    set_color_depth(8);
}

struct DatafileDeleter {
    void operator()(DATAFILE* d) const {
        if (d) unload_datafile(d);
    }
};
using Datafile = std::unique_ptr<DATAFILE, DatafileDeleter>;

inline Datafile load(const std::string& path, const char* password) {
    return Datafile(load_datafile_with_password(path.c_str(), password));
}

// "GFX_007" for ("GFX_", 3, 7).
inline std::string numbered_name(const char* prefix, int digits, int n) {
    std::string num = std::to_string(n);
    while (static_cast<int>(num.size()) < digits) num = "0" + num;
    return prefix + num;
}

inline int entry_count(const DATAFILE* d) {
    int n = 0;
    while (d[n].type != DAT_END) ++n;
    return n;
}

inline std::string entry_name(DATAFILE* entry) {
    return get_datafile_property(entry, DAT_ID('N', 'A', 'M', 'E'));
}

// A fresh folder that is removed again with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qx_data_test_XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct CommandResult {
    int status;
    std::string output;  // standard output and error together
};

// Runs a shell command. Commands may hold a password, so callers report the
// output, never the command line.
inline CommandResult run(const std::string& command) {
    CommandResult r{-1, {}};
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    r.status = pclose(p);
    return r;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The graphics and palette datafiles, loaded once for all the cases of a
// suite. Base is ::testing::Test or a ::testing::TestWithParam.
template <class Base>
class WithGraphics : public Base {
protected:
    static void SetUpTestSuite() {
        start_allegro();
        gfx_ = load(data_path(GRAPHICS_DATAFILE), datafile_passwords::COMMON).release();
        pal_ = load(data_path(PALETTE_DATAFILE), datafile_passwords::PALETTE).release();
    }
    static void TearDownTestSuite() {
        if (gfx_) unload_datafile(gfx_);
        if (pal_) unload_datafile(pal_);
        gfx_ = pal_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(gfx_, nullptr);
        ASSERT_NE(pal_, nullptr);
    }
    static BITMAP* entry(int n) { return static_cast<BITMAP*>(gfx_[n].dat); }
    static const RGB* palette() { return static_cast<const RGB*>(pal_[PAL_NORMAL].dat); }
    static inline DATAFILE* gfx_ = nullptr;
    static inline DATAFILE* pal_ = nullptr;
};

}  // namespace data_test
