/*
 * Saves and loads user maps in a temporary folder and compares the file's bytes with tile_map. A
 * file is a four byte tile-set word followed by the cells row by row, so cell (col, row) sits at 4
 * + row * 150 + col. These tests need no Allegro and use their own small fixture; file_with() and
 * word() build input files by hand.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>

#include "editor/editor_map.h"
#include "support/fresh_world.h"
#include "support/temp_folder.h"

namespace {

std::string file_with(const std::string& bytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are on file before the
    // caller opens it. Opening also empties the file, so a shorter case keeps nothing of a longer
    // one.
    std::ofstream("map.bin", std::ios::binary) << bytes;
    return "map.bin";
}

std::string word(int v) {
    // Lowest byte first: word(3) is 3, 0, 0, 0. The list form keeps the zero bytes, which a C
    // string would end at.
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
                       static_cast<char>(v >> 24 & 0xFF)};
}

class EditorMap : public ::testing::Test {
protected:
    void SetUp() override {
        fill_map(0);
        tile_set = 1;
    }
    TempFolder folder;
};

TEST_F(EditorMap, ANeverLoadedGridSavesAsZeroBytesAfterTheTileSetWord) {
    tile_set = 3;
    ASSERT_EQ(save_editor_user_map("user.map"), 1);
    const std::vector<unsigned char> bytes = read_bytes("user.map");
    ASSERT_EQ(bytes.size(), 11254u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), word(3));
    for (size_t i = 4; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST_F(EditorMap, ClearAndFillSetEveryCell) {
    struct Case {
        void (*op)();
        unsigned char code;
    };
    for (const Case& c : {Case{clear_editor_map, '.'}, Case{fill_editor_map, '0'}}) {
        c.op();
        ASSERT_EQ(save_editor_user_map("user.map"), 1);
        const std::vector<unsigned char> bytes = read_bytes("user.map");
        for (size_t i = 4; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], c.code) << i;
    }
}

TEST_F(EditorMap, SavingAndLoadingRestoresTheGridButNotTheTileSet) {
    for (int r = 0; r < MAP_ROWS; ++r)
        for (int c = 0; c < MAP_COLS; ++c) tile_map[r][c] = static_cast<unsigned char>(".0P/|WZ"[(r * 7 + c) % 7]);
    unsigned char painted[MAP_ROWS][MAP_COLS];
    std::memcpy(painted, tile_map, sizeof painted);
    tile_set = 3;
    ASSERT_EQ(save_editor_user_map("user.map"), 1);
    clear_editor_map();
    // Set to something other than the saved 3, so that a load which took over the file's tile set
    // would show.
    tile_set = 1;
    ASSERT_EQ(load_editor_user_map("user.map"), 1);
    EXPECT_EQ(std::memcmp(painted, tile_map, sizeof painted), 0);
    EXPECT_EQ(tile_set, 1) << "the editor keeps its own tile set";
    ASSERT_EQ(save_editor_user_map("user.map"), 1);
    EXPECT_EQ(read_bytes("user.map")[0], 1) << "and writes it";
}

TEST_F(EditorMap, ShortFilesLeaveTheMissingCellsAt0xFF) {
    struct Case {
        std::string bytes;
        int cells_from_file;
    };
    // A short file still loads with result 1, even when it is empty or too short for the tile-set
    // word. The map is cleared to '.' before each case, so a 0xFF must come from the load.
    const Case cases[] = {{word(2) + std::string(100, 'A'), 100}, {"ab", 0}, {"", 0}, {word(1), 0}};
    for (const Case& c : cases) {
        clear_editor_map();
        ASSERT_EQ(load_editor_user_map(file_with(c.bytes).c_str()), 1);
        for (int i = 0; i < MAP_CELLS; ++i)
            ASSERT_EQ(tile_map[i / MAP_COLS][i % MAP_COLS], i < c.cells_from_file ? 'A' : 0xFF)
                << c.bytes.size() << " bytes, cell " << i;
    }
}

TEST_F(EditorMap, LineEndsAreSkippedAsTheGameSkipsThemAndNeverWritten) {
    std::string rows;
    // If line ends were stored, cell (0, 1) would hold one and each later row would slip further;
    // the last cell, 'W', shows that the rows stay aligned.
    for (int r = 0; r < MAP_ROWS; ++r) rows += std::string(MAP_COLS, static_cast<char>('A' + r % 26)) + "\n";
    ASSERT_EQ(load_editor_user_map(file_with(word(1) + rows).c_str()), 1);
    EXPECT_EQ(tile_map[0][149], 'A');
    EXPECT_EQ(tile_map[1][0], 'B') << "no cell takes the line end";
    EXPECT_EQ(tile_map[74][149], 'A' + 74 % 26);
    // Loading skips line ends, so one written as a cell would shift the cells after it. It is
    // saved as '.' instead, at byte 759.
    tile_map[5][5] = '\n';
    ASSERT_EQ(save_editor_user_map("user.map"), 1);
    EXPECT_EQ(read_bytes("user.map")[4 + 5 * 150 + 5], '.');
}

TEST_F(EditorMap, AMissingFileChangesNothingAndAFailedSaveKeepsTheOldFile) {
    fill_editor_map();
    EXPECT_EQ(load_editor_user_map("no_such.map"), 0);
    EXPECT_EQ(tile_map[40][40], '0');
    ASSERT_EQ(save_editor_user_map("user.map"), 1);
    const std::vector<unsigned char> old_file = read_bytes("user.map");
    // The grid now differs from the file, so a save that got through would be noticed.
    clear_editor_map();
    mkdir("user.map.tmp", 0755);  // the temporary file cannot be made
    EXPECT_EQ(save_editor_user_map("user.map"), 0);
    EXPECT_EQ(read_bytes("user.map"), old_file);
}

}  // namespace
