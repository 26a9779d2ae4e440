// The game's datafile reader against the library's loader: every object of
// every datafile of the game the same, entry by entry, and the unpacked bytes
// the same as the library's packfile reading gives; packed and plain files
// under several passwords; damaged files refused.
#include <gtest/gtest.h>

#include <allegro.h>
#include <dirent.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/world/datafile_reader.h"
#include "game/world/shared_files.h"
#include "support/datafile_bytes.h"
#include "support/datafile_writer.h"
#include "support/program_run.h"
#include "support/headless_allegro.h"

namespace {

// Initialised at namespace scope, so headless_allegro_environment() has been called before main
// starts any test.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

class DatafileReader : public ::testing::Test {
protected:
    // The row comparison in difference() takes one byte for each pixel, which covers a whole row
    // only at a color depth of 8. At a greater depth the right part of each row would go
    // uncompared.
    void SetUp() override { set_color_depth(8); }
};

// The password each of the game's datafiles is opened under.
const char* password_of(const std::string& file) {
    // Both sides are compared as std::string, so it is the name's text that counts and not the
    // pointer. A file that is neither the palette nor in the level table falls through to the
    // common password.
    if (file == PALETTE_DATAFILE) return datafile_passwords::PALETTE;
    for (const auto& level : datafile_passwords::LEVELS)
        if (file == level.file) return level.password;
    return datafile_passwords::COMMON;
}

std::vector<std::string> game_datafiles() {
    std::vector<std::string> files;
    // A directory that cannot be opened gives an empty list rather than an error. The test that
    // walks the list therefore asserts a least number of files first.
    if (DIR* d = opendir(data_dir().c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string f = e->d_name;
            // The length test has to come first: for a name shorter than four characters, size() -
            // 4 would wrap round and compare() would throw. "a.zor" is compared from offset 1,
            // while a bare ".zor" is left out.
            if (f.size() > 4 && f.compare(f.size() - 4, 4, ".zor") == 0) files.push_back(f);
        }
        closedir(d);
    }
    return files;
}

// Joins the properties in list order as type=value; so the same properties in another order count
// as a difference. An object without a property list gives an empty string.
std::string properties(const DATAFILE& d) {
    std::string s;
    for (const DATAFILE_PROPERTY* p = d.prop; p && p->type != DAT_END; ++p)
        s += std::to_string(p->type) + "=" + (p->dat ? p->dat : "(null)") + ";";
    return s;
}

// The two entries hold the same object; a description of the first
// difference, or empty.
std::string difference(const DATAFILE& mine, const DATAFILE& theirs) {
    // The order of the checks matters. Equal types make the casts below valid for both entries,
    // and equal sizes let the last memcmp read mine.size bytes from either one.
    if (mine.type != theirs.type) return "type";
    if (mine.size != theirs.size) return "size " + std::to_string(mine.size) + " for " + std::to_string(theirs.size);
    if (properties(mine) != properties(theirs)) return "properties " + properties(mine) + " for " + properties(theirs);
    if (mine.type == DAT_BITMAP) {
        auto* a = static_cast<BITMAP*>(mine.dat);
        auto* b = static_cast<BITMAP*>(theirs.dat);
        // Width and height must agree before the loop, which walks a's rows and reads the same
        // rows and widths from b.
        if (a->w != b->w || a->h != b->h || bitmap_color_depth(a) != bitmap_color_depth(b)) return "bitmap size";
        if (is_memory_bitmap(a) != is_memory_bitmap(b)) return "bitmap kind";
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(a->line[y], b->line[y], static_cast<size_t>(a->w)) != 0) return "row " + std::to_string(y);
        return "";
    }
    // A SAMPLE holds a pointer to its data, as a BITMAP holds pointers to its rows, so comparing
    // the structs as raw bytes would compare addresses. The fields and the data are compared apart
    // instead.
    if (mine.type == DAT_SAMPLE) {
        auto* a = static_cast<SAMPLE*>(mine.dat);
        auto* b = static_cast<SAMPLE*>(theirs.dat);
        if (a->bits != b->bits || a->stereo != b->stereo || a->freq != b->freq || a->priority != b->priority ||
            a->len != b->len || a->loop_start != b->loop_start || a->loop_end != b->loop_end || a->param != b->param)
            return "sample fields";
        return std::memcmp(a->data, b->data, a->len) == 0 ? "" : "sample data";
    }
    if (mine.type == DAT_PALETTE) return std::memcmp(mine.dat, theirs.dat, sizeof(PALETTE)) == 0 ? "" : "palette";
    return std::memcmp(mine.dat, theirs.dat, static_cast<size_t>(mine.size)) == 0 ? "" : "bytes";
}

// The reader makes every object itself, leaving none to the library.
void expect_same_datafile(const char* file, const char* password) {
    {
        std::vector<uint8_t> bytes;
        // An ASSERT in a helper leaves the helper alone, not the test that called it, so a
        // caller's loop goes on with the next file after a failure here.
        ASSERT_TRUE(read_packfile_bytes(file, password, bytes)) << file;
        // Made from the unpacked bytes and unloaded again before read_datafile is tried, so a
        // failure of make_datafile is reported on its own.
        DATAFILE* made = make_datafile(bytes);
        EXPECT_NE(made, nullptr) << file << ": made by the reader itself";
        if (made) unload_datafile(made);
    }
    DATAFILE* mine = read_datafile(file, password);
    DATAFILE* theirs = load_datafile_with_password(file, password);
    ASSERT_NE(theirs, nullptr) << file;
    ASSERT_NE(mine, nullptr) << file;
    int n = 0;
    // Walks both arrays in step, with the library's terminator as the bound. If the library has
    // three entries and the reader two, mine[2] is DAT_END and the assertion stops the walk before
    // anything past it is read.
    for (; theirs[n].type != DAT_END; ++n) {
        ASSERT_NE(mine[n].type, DAT_END) << file << ": ends early at " << n;
        EXPECT_EQ(difference(mine[n], theirs[n]), "") << file << " entry " << n;
    }
    // n is now the index of the library's DAT_END, so the reader's array has to end at the same
    // place.
    EXPECT_EQ(mine[n].type, DAT_END) << file << ": more entries than the library's";
    EXPECT_EQ(mine[n].dat, nullptr);
    unload_datafile(mine);
    unload_datafile(theirs);
}

TEST_F(DatafileReader, EveryObjectOfEveryGameDatafileIsTheLibrarysOwn) {
    const std::vector<std::string> files = game_datafiles();
    // Without a lower bound an empty or wrong directory would let the loop below pass with nothing
    // compared.
    ASSERT_GE(files.size(), 26u) << "the game's datafiles in " << data_dir();
    for (const std::string& f : files) {
        const std::string path = data_dir() + "/" + f;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(read_packfile_bytes(path.c_str(), password_of(f), bytes)) << f;
        const std::string theirs = read_datafile_stream(path.c_str(), password_of(f));
        // Has to be an ASSERT: the memcmp below reads bytes.size() bytes from both buffers.
        ASSERT_EQ(bytes.size(), theirs.size()) << f;
        EXPECT_TRUE(std::memcmp(bytes.data(), theirs.data(), bytes.size()) == 0) << f << ": the unpacked bytes";
        EXPECT_TRUE(datafile_bytes_are_whole(bytes)) << f;
        expect_same_datafile(path.c_str(), password_of(f));
    }
}

// Files written by the library itself, packed and plain, under passwords of
// several lengths (the key runs over the password from the file's offset 4),
// and with objects this reader leaves to the library.
TEST_F(DatafileReader, PackedAndPlainFilesUnderAnyPasswordReadAsTheLibraryReadsThem) {
    ScopedTempDir dir("qx-datafile-reader-");
    const std::string file = dir.path() + "/t.dat";
    std::string long_text;
    // The nine characters of the literal repeat, with a zero byte at i % 9 == 5, and each block of
    // 700 is shifted by 0, 1 or 2. At i = 700 the index is 7, so 'y' becomes 'z'. The text thus
    // has many repeats to pack, but not one endless run.
    for (int i = 0; i < 20000; ++i) long_text += static_cast<char>("abcab\0xyz"[i % 9] + (i / 700) % 3);
    const std::vector<DataObject> objects = {{"FIRST", "one"}, {"REPEATS", long_text}, {"LAST", std::string(5000, '\0')}};
    for (const char* password : {"", "a", "abc", "hello12", "a rather longer password"}) {
        for (const char* mode : {F_WRITE_PACKED, F_WRITE_NOPACK}) {
            {
                // The inner braces end the password's scope once the file is closed; the readings
                // below are each given the password as an argument.
                PackfilePasswordScope scope(password);
                PACKFILE* f = pack_fopen(file.c_str(), mode);
                ASSERT_NE(f, nullptr);
                // The stream starts with the magic word and the object count, so the count lies at
                // offset 4, where the damage test below changes it.
                pack_mputl(DAT_MAGIC, f);
                pack_mputl(static_cast<long>(objects.size()), f);
                for (const DataObject& o : objects) {
                    pack_mputl(DAT_PROPERTY, f);
                    pack_mputl(DAT_NAME, f);
                    pack_mputl(static_cast<long>(o.name.size()), f);
                    pack_fwrite(o.name.data(), static_cast<long>(o.name.size()), f);
                    pack_mputl(DAT_DATA, f);
                    // The length is written twice, as packed and as unpacked size, and the two are
                    // equal because the object is not packed on its own. "one" gives 3 and 3.
                    pack_mputl(static_cast<long>(o.bytes.size()), f);
                    pack_mputl(static_cast<long>(o.bytes.size()), f);
                    pack_fwrite(o.bytes.data(), static_cast<long>(o.bytes.size()), f);
                }
                // Closing writes out what is still buffered, so a full disk could show up here and
                // not in the writes above.
                ASSERT_EQ(pack_fclose(f), 0);
            }
            const std::string what = std::string("password \"") + password + "\" " + mode;
            std::vector<uint8_t> bytes;
            ASSERT_TRUE(read_packfile_bytes(file.c_str(), password, bytes)) << what;
            const std::string theirs = read_datafile_stream(file.c_str(), password);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), theirs) << what;
            expect_same_datafile(file.c_str(), password);
            // The file written under the empty password has to be refused as well when it is
            // opened under some other one.
            EXPECT_EQ(read_datafile(file.c_str(), password[0] ? "wrong" : "any"), nullptr) << what << ", wrong password";
        }
    }
}

TEST_F(DatafileReader, ADamagedFileIsRefused) {
    ScopedTempDir dir("qx-datafile-reader-");
    const std::string file = dir.path() + "/t.dat";
    ASSERT_TRUE(write_test_datafile(file.c_str(), "pw", {{"A", "first body"}, {"B", "second"}}));
    const std::string good = read_datafile_stream(file.c_str(), "pw");
    const std::vector<StreamObject> objects = stream_objects(good);
    ASSERT_EQ(objects.size(), 2u);
    const auto refused = [&](const std::string& bytes) {
        // A failed write returns false, so it fails the expectation of a refusal instead of
        // passing for one.
        if (!write_datafile_stream(file.c_str(), "pw", bytes)) return false;
        DATAFILE* d = read_datafile(file.c_str(), "pw");
        if (d) unload_datafile(d);
        return d == nullptr;
    };
    for (const StreamObject& o : objects)
        for (long change : {-1L, 1L, 1000000L}) {
            std::string damaged = good;
            set_stream_word(damaged, o.sizes_at, static_cast<uint32_t>(static_cast<long>(o.body_size) + change));
            EXPECT_TRUE(refused(damaged)) << o.name << " size " << change;
        }
    for (const StreamObject& o : objects) {
        std::string packed_alone = good;
        // Unsigned negation: a size of 10 becomes 0xFFFFFFF6, which is -10 when read as a signed
        // word.
        set_stream_word(packed_alone, o.sizes_at, 0u - static_cast<uint32_t>(o.body_size));
        EXPECT_TRUE(refused(packed_alone)) << o.name << " packed on its own";
    }
    EXPECT_TRUE(refused(good + "x")) << "a byte after the last object";
    EXPECT_TRUE(refused(good.substr(0, good.size() - 1))) << "a byte short";
    std::string many = good;
    // The stream holds two objects, so a count of 3 sends the reader past its end.
    set_stream_word(many, 4, 3);
    EXPECT_TRUE(refused(many)) << "a count past the objects";
    // The undamaged stream goes through the same helper, which shows that the refusals above come
    // from the damage and not from the way the file is written.
    EXPECT_FALSE(refused(good)) << "the good file again";
    EXPECT_EQ(read_datafile((dir.path() + "/missing.dat").c_str(), "pw"), nullptr);
}

}  // namespace
