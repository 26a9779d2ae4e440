/*
 * Draws the whole map into one large bitmap and exports it as a BMP, checking pixels, caption,
 * file format and behaviour when a write fails. The test datafiles hold flat coloured pictures, so
 * a single pixel tells which picture was drawn. The failure test arms the replaced write() just
 * before the export and disarms it right after, so that no other file work uses up the budget.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_export.h"
#include "game/world/shared_files.h"
#include "editor_fixture.h"
#include "failing_writes.h"
#include "support/temp_folder.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// The base SetUp goes first because it loads the test pictures. The big bitmap is made once and
// shared by the tests that follow; its depth of 8 makes getpixel() return palette indices.
class EditorExport : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        if (!whole_map_bitmap) whole_map_bitmap = create_bitmap_ex(8, WHOLE_MAP_W, WHOLE_MAP_H);
        clear_editor_map();
    }
};

TEST_F(EditorExport, CellsSitAtTheirPlaceOverTheBackgrounds) {
    tile_map[2][3] = '1';
    tile_map[10][100] = '-';
    tile_map[20][50] = 'C';  // the game spawns no civilian from a user map
    tile_map[40][140] = 'T';
    draw_editor_whole_map(0, 0, 0, 0);
    EXPECT_EQ(getpixel(whole_map_bitmap, 3 * 32 + 5, 2 * 32 + 5), tile_colour(11));
    EXPECT_EQ(getpixel(whole_map_bitmap, 100 * 32 + 5, 10 * 32 + 5), tile_colour(37));
    EXPECT_EQ(getpixel(whole_map_bitmap, 50 * 32 + 2, 20 * 32 + 2), tile_colour(3)) << "only the background";
    EXPECT_EQ(getpixel(whole_map_bitmap, 140 * 32 - 20 + 2, 40 * 32 - 30 + 2), graphics_colour(GFX_PARKED_TANK));
    // Graphics colours repeat every 250 pictures: 5 and 255 both give 6. The corner pixel, 251 or
    // 252, tells them apart, and the plain top right pixel shows that the picture is not mirrored.
    EXPECT_TRUE(shows_graphics(whole_map_bitmap, 140 * 32 - 20, 40 * 32 - 30, GFX_PARKED_TANK));
    EXPECT_EQ(getpixel(whole_map_bitmap, 4000, 2000), tile_colour(3)) << "the near layer is stretched over all";
}

TEST_F(EditorExport, TheCaptionNamesTheTileSet) {
    for (int set : {1, 4}) {
        tile_set = set;
        draw_editor_whole_map(0, 0, 0, 0);
        // The same text is printed on a strip of background colour and compared pixel by pixel.
        // Set 4 also proves that the caption of set 1 was painted over.
        BITMAP* expected = create_bitmap_ex(8, 200, 8);
        clear_to_color(expected, tile_colour(3));
        textprintf_ex(expected, font, 0, 0, 125, -1, "Tileset #%d (%s)", set, TILE_SET_NAMES[set]);
        bool same = true;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 200; ++x) same = same && getpixel(whole_map_bitmap, 16 + x, 16 + y) == getpixel(expected, x, y);
        EXPECT_TRUE(same) << set;
        destroy_bitmap(expected);
    }
}

TEST_F(EditorExport, TheSavedPictureIsAn8BitBmpOfTheWholeMapWithTheScreensPalette) {
    TempFolder folder;
    for (int i = 0; i < PAL_SIZE; ++i) editor_palette[i] = RGB{static_cast<unsigned char>(i / 4), 0,
                                                               static_cast<unsigned char>(63 - i / 4), 0};
    ASSERT_EQ(export_editor_whole_map(), 1);
    FILE* p = popen("identify lvl_out.bmp 2>&1", "r");
    ASSERT_NE(p, nullptr);
    char buf[256] = {};
    ASSERT_NE(std::fgets(buf, sizeof buf, p), nullptr);
    pclose(p);
    const std::string line = buf;  // "lvl_out.bmp BMP3 4800x2400 4800x2400+0+0 8-bit sRGB 256c ..."
    EXPECT_NE(line.find(" 4800x2400 "), std::string::npos) << line;
    EXPECT_NE(line.find(" 8-bit "), std::string::npos) << line;
    EXPECT_NE(line.find(" 256c "), std::string::npos) << line;
    EXPECT_TRUE(read_bytes("lvl_out.tmp").empty()) << "no temporary file is left";
}

// One write that fails in the middle of the picture, as on a card that fills
// up: the old picture stays as it was, no temporary file is left, and the
// export says it failed.
TEST_F(EditorExport, AWriteThatFailsHalfWayKeepsTheOldPictureAndSaysSo) {
    TempFolder folder;
    const std::vector<unsigned char> old_picture = {'B', 'M', 'o', 'l', 'd'};
    write_bytes("lvl_out.bmp", old_picture);
    // The file has 11521078 bytes, so these budgets fail the first write, one soon after the 1078
    // bytes of headers and palette, and one about half way through the pixels.
    for (size_t budget : {size_t{0}, size_t{4096}, size_t{6000000}}) {
        testing::internal::CaptureStderr();
        fail_one_write_after(budget);
        const int result = export_editor_whole_map();
        // Asking also disarms the failure, so it comes before anything else is written.
        const bool failed = write_failure_happened();
        std::fflush(stderr);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(failed) << budget << ": the export wrote through write()";
        EXPECT_EQ(result, 0) << budget;
        EXPECT_NE(said.find("Map export FAILED."), std::string::npos) << budget << ": " << said;
        EXPECT_EQ(said.find("Saved Entire Map"), std::string::npos) << budget << ": " << said;
        EXPECT_EQ(read_bytes("lvl_out.bmp"), old_picture) << budget;
        EXPECT_FALSE(std::filesystem::exists("lvl_out.tmp")) << budget;
        EXPECT_FALSE(std::filesystem::exists("lvl_out.bmp.tmp")) << budget;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(export_editor_whole_map(), 1) << "the card has room again";
    std::fflush(stderr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Saved Entire Map To 'LVL_OUT.BMP'"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size("lvl_out.bmp"), 14u + 40u + 1024u + 4800u * 2400u);
}

TEST_F(EditorExport, WithoutThePictureTheExportFailsAndWritesNothing) {
    TempFolder folder;
    BITMAP* kept = whole_map_bitmap;
    whole_map_bitmap = nullptr;
    EXPECT_EQ(export_editor_whole_map(), 0);
    // Put back before the next check: later tests draw into this bitmap, and SetUp would make a
    // second one if it found null.
    whole_map_bitmap = kept;
    EXPECT_TRUE(read_bytes("lvl_out.bmp").empty());
}

}  // namespace
