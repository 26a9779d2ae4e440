// Our datafile writer against Allegro's reader: every object type comes back
// with its bytes, names reach the ways the game opens single objects
// (pack_fopen of "file#NAME" for raw maps, load_datafile_object for samples),
// and the password guards them all.
#include <numeric>

#include "data_test_support.h"
#include "datagen/core/bitmap.h"
#include "datagen/core/datafile_writer.h"

namespace {

using data_test::Datafile;

// Each test starts from a fresh datafile of six objects, written to a temporary folder by SetUp
// and read back through Allegro. The source bytes stay in the fixture, so the tests can compare
// what they read with what was written. The order of the push_back calls is the order the tests
// index by: 0 is the picture, 1 the first sample, 2 the palette, 5 the map.
class DatafileWriter : public ::testing::Test {
protected:
    void SetUp() override {
        data_test::start_allegro();
        // A fatal failure here also keeps the test body from running, so no test works on a path
        // without a folder.
        ASSERT_FALSE(dir.path().empty());
        path = dir.path() + "/t.zor";
        map.resize(11254);
        for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<std::uint8_t>("#.\nWP"[i % 5]);
        sound.resize(3000);
        // The bytes wrap from 255 to 0, so the 3000 samples take every 8-bit value.
        std::iota(sound.begin(), sound.end(), std::uint8_t{0});
        picture = datagen::new_bitmap(7, 5, 0);
        // Every pixel gets its own value, since y stays below 10: (6, 4) holds 64 and (4, 3) holds
        // 43. A swapped axis or a wrong row length would show.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) putpixel(picture.get(), x, y, x * 10 + y);
        std::vector<datagen::DatafileObject> objects;
        objects.push_back(datagen::bitmap_object("E000", picture.get()));
        objects.push_back(datagen::sample_object("E001", sound, 22050));
        objects.push_back(datagen::palette_object("E002", datagen::normal_palette()));
        // A name that starts like another: look-ups must take the whole name.
        objects.push_back(datagen::data_object("LEVEL_AMB_NOT", {1, 2, 3}));
        // The same bytes as E001 at another rate, so the rate tells which of the two samples a
        // look-up found.
        objects.push_back(datagen::sample_object("LEVEL_AMB", sound, 11025));
        objects.push_back(datagen::data_object("LEVEL_MAP", map));
        datagen::write_datafile(path, objects, PASSWORD);
    }
    static constexpr char PASSWORD[] = "s3cret";
    data_test::TempDir dir;
    std::string path;
    std::vector<std::uint8_t> map, sound;
    datagen::Bitmap picture;
};

TEST_F(DatafileWriter, EveryObjectComesBackInOrderWithItsContents) {
    Datafile d = data_test::load(path, PASSWORD);
    ASSERT_TRUE(d);
    ASSERT_EQ(data_test::entry_count(d.get()), 6);
    // The pointers taken from the entries belong to d and are valid only while it lives.
    const BITMAP* b = static_cast<BITMAP*>(d.get()[0].dat);
    ASSERT_EQ(d.get()[0].type, DAT_BITMAP);
    ASSERT_EQ(b->w, 7);
    ASSERT_EQ(b->h, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(b->line[y][x], x * 10 + y);
    ASSERT_EQ(d.get()[1].type, DAT_SAMPLE);
    const SAMPLE* s = static_cast<SAMPLE*>(d.get()[1].dat);
    EXPECT_EQ(s->freq, 22050);
    // At 8 bits mono one sample is one byte. The length must match before the comparison below
    // reads sound.size() bytes.
    ASSERT_EQ(s->len, sound.size());
    EXPECT_TRUE(std::equal(sound.begin(), sound.end(), static_cast<const std::uint8_t*>(s->data)));
    ASSERT_EQ(d.get()[2].type, DAT_PALETTE);
    const RGB* p = static_cast<const RGB*>(d.get()[2].dat);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(p[i].r, datagen::normal_palette()[static_cast<std::size_t>(i)].r) << i;
        EXPECT_EQ(p[i].b, datagen::normal_palette()[static_cast<std::size_t>(i)].b) << i;
    }
    ASSERT_EQ(d.get()[5].type, DAT_DATA);
    ASSERT_EQ(d.get()[5].size, static_cast<long>(map.size()));
    EXPECT_TRUE(std::equal(map.begin(), map.end(), static_cast<const std::uint8_t*>(d.get()[5].dat)));
    EXPECT_EQ(data_test::entry_name(&d.get()[5]), "LEVEL_MAP");
}

TEST_F(DatafileWriter, ARawObjectReadsBackExactlyThroughItsName) {
    std::vector<std::uint8_t> read;
    {
        PackfilePasswordScope scope(PASSWORD);
        PACKFILE* f = pack_fopen((path + "#LEVEL_MAP").c_str(), F_READ);
        ASSERT_NE(f, nullptr);
        // An int, so that the byte 255 stays distinct from EOF.
        int c;
        while ((c = pack_getc(f)) != EOF) read.push_back(static_cast<std::uint8_t>(c));
        pack_fclose(f);
    }
    EXPECT_EQ(read, map);  // exactly: no trailing bytes
}

TEST_F(DatafileWriter, ASampleLoadsAloneByName) {
    DATAFILE* o;
    {
        PackfilePasswordScope scope(PASSWORD);
        o = load_datafile_object(path.c_str(), "LEVEL_AMB");
    }
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->type, DAT_SAMPLE);
    // 11025 is the rate of LEVEL_AMB; E001 would give 22050.
    EXPECT_EQ(static_cast<SAMPLE*>(o->dat)->freq, 11025);
    unload_datafile_object(o);
}

TEST_F(DatafileWriter, NothingReadsWithoutThePassword) {
    EXPECT_FALSE(data_test::load(path, "wrong"));
    EXPECT_FALSE(data_test::load(path, nullptr));
    PackfilePasswordScope scope("wrong");
    DATAFILE* o = load_datafile_object(path.c_str(), "LEVEL_AMB");
    EXPECT_EQ(o, nullptr);
    // EXPECT_EQ does not end the test, so an object that did load is still released.
    if (o) unload_datafile_object(o);
}

TEST(DatafileWriterInput, RefusesWhatTheGameCouldNotUse) {
    data_test::start_allegro();
    // A 16-bit picture, where the fixture's are 8-bit.
    datagen::Bitmap deep(create_bitmap_ex(16, 4, 4));
    EXPECT_THROW(datagen::bitmap_object("X", deep.get()), std::invalid_argument);
    EXPECT_THROW(datagen::sample_object("X", {}, 22050), std::invalid_argument);
    data_test::TempDir dir;
    EXPECT_THROW(datagen::write_datafile(dir.path() + "/t", {datagen::data_object("", {1})}, "pw"),
                 std::runtime_error);
    // A refused write leaves nothing behind, neither the datafile nor its .part file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/t"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/t.part"));
}

}  // namespace
