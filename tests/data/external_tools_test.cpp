// The data files as tools that no one here wrote see them: Allegro's `dat`
// lists the datafiles under their passwords, ffprobe decodes the video and
// sox reads every WAV.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "data_test_support.h"

namespace {

using data_test::run;

// Returns the path of the copy. The copy_file overload used here throws on failure, so a missing
// data file ends the test with an exception and not with an empty listing.
std::string copy_into(const data_test::TempDir& dir, const char* file) {
    // dat rewrites files it is asked to change; listing a copy keeps the
    // data folder safe whatever the tool does.
    const std::string to = dir.path() + "/" + file;
    // dat_objects can copy one file twice into the same directory, first for the right password
    // and then for another's; without overwrite_existing the second copy would throw.
    std::filesystem::copy_file(data_test::data_path(file), to, std::filesystem::copy_options::overwrite_existing);
    return to;
}

// A datafile whose entries all share one type and carry consecutive numbers, so a count, a prefix
// and a width describe its whole listing.
struct ListingCase {
    const char* file;
    const char* password;
    int count;
    // Exactly four characters, trailing blank included, because it is compared with a
    // four-character slice of the line.
    const char* type;         // as dat prints it
    const char* name_prefix;  // entry n is named prefix + n, zero-padded
    int digits;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the file name for a
// parameter, where it would otherwise dump the struct's bytes.
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.file; }

const ListingCase LISTINGS[] = {
    {GRAPHICS_DATAFILE, datafile_passwords::COMMON, 586, "BMP ", "GFX_", 3},
    {SFX_DATAFILE, datafile_passwords::COMMON, 93, "SAMP", "SFX_", 2},
    {PALETTE_DATAFILE, datafile_passwords::PALETTE, 3, "PAL ", "PAL_", 1},
};

class DatListing : public ::testing::TestWithParam<ListingCase> {};

// In an object line the marker "- " fills columns 0 and 1, the type columns 2 to 5, and the name
// starts at column 9. Entry 7 of the first case must therefore read "BMP " and GFX_007 at those
// places.
TEST_P(DatListing, ListsEveryObjectInOrderWithItsType) {
    const ListingCase& c = GetParam();
    data_test::TempDir dir;
    // With an empty directory path the copy would go to the root of the file system.
    ASSERT_FALSE(dir.path().empty());
    const std::string path = copy_into(dir, c.file);
    const auto r = run("/usr/bin/dat -007 '" + std::string(c.password) + "' -l '" + path + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> objects;
    for (const std::string& line : data_test::lines_of(r.output))
        if (line.rfind("- ", 0) == 0) objects.push_back(line);
    // This has to stop the test, since the loop below indexes objects up to c.count and a shorter
    // list would be read past its end.
    ASSERT_EQ(static_cast<int>(objects.size()), c.count) << r.output;
    for (int n = 0; n < c.count; ++n) {
        const std::string name = data_test::numbered_name(c.name_prefix, c.digits, n);
        const std::string& line = objects[static_cast<std::size_t>(n)];
        EXPECT_EQ(line.substr(2, 4), c.type) << line;
        // Only as many characters as the expected name has are compared, because the line goes on
        // after it.
        EXPECT_EQ(line.substr(9, name.size()), name) << line;
    }
}

TEST_P(DatListing, RefusesTheWrongPassword) {
    const ListingCase& c = GetParam();
    data_test::TempDir dir;
    const std::string path = copy_into(dir, c.file);
    const auto r = run("/usr/bin/dat -007 wrong -l '" + path + "'");
    EXPECT_EQ(r.output.find("- " + std::string(c.type)), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(StartUp, DatListing, ::testing::ValuesIn(LISTINGS),
                         [](const ::testing::TestParamInfo<ListingCase>& i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the extension is cut off with its dot.
                             std::string s = i.param.file;
                             return s.substr(0, s.find('.'));
                         });

// The objects dat lists, as "TYPE NAME" lines in file order.
// A password that does not open the file lists nothing.
std::vector<std::string> dat_objects(const data_test::TempDir& dir, const std::string& file, const char* password) {
    const std::string path = copy_into(dir, file.c_str());
    const auto r = run("/usr/bin/dat -007 '" + std::string(password) + "' -l '" + path + "'");
    std::vector<std::string> objects;
    for (const std::string& line : data_test::lines_of(r.output))
        if (line.rfind("- ", 0) == 0) {
            const std::string type = line.substr(2, 4);
            // If no blank follows the name, find gives npos and the substr below simply runs to
            // the end of the line.
            const std::size_t name_end = line.find(' ', 9);
            objects.push_back(type + " " + line.substr(9, name_end - 9));
        }
    return objects;
}

// Entries 0 to 55 of a level datafile or tile set: samples where the game
// plays or stops them, pictures elsewhere.
std::vector<std::string> numbered_level_objects() {
    std::vector<std::string> objects;
    for (int n = 0; n <= 55; ++n) {
        const bool sample = n == 0 || n == 4 || n == 7 || n == 8 || n == 55;
        // The type keeps its padding, as in dat_objects, so entry 1 has two blanks: "BMP  LVL_01",
        // against "SAMP LVL_00".
        objects.push_back(std::string(sample ? "SAMP" : "BMP ") + " " + data_test::numbered_name("LVL_", 2, n));
    }
    return objects;
}

TEST(DatListing, ListsEveryLevelDatafileUnderItsOwnPassword) {
    data_test::TempDir dir;
    for (int i = 0; i < LEVEL_DATAFILE_COUNT; ++i) {
        const datafile_passwords::LevelEntry& level = datafile_passwords::LEVELS[i];
        SCOPED_TRACE(level.file);
        std::vector<std::string> expected = numbered_level_objects();
        expected.push_back("DATA LEVEL_MAP");
        expected.push_back("DATA LEVEL_MAPI");
        if (i == 0) expected.push_back("SAMP LEVEL_AMB");
        // Comparing whole vectors checks count, order, types and names at once, so an extra entry
        // fails too.
        EXPECT_EQ(dat_objects(dir, level.file, level.password), expected);
        // The next level's password, wrapping round so that the last level tries the first one's.
        const int other = (i + 1) % LEVEL_DATAFILE_COUNT;
        EXPECT_TRUE(dat_objects(dir, level.file, datafile_passwords::LEVELS[other].password).empty())
            << "another level's password opens it";
    }
}

TEST(DatListing, ListsTheTileSetsAndTheMusicUnderTheCommonPassword) {
    data_test::TempDir dir;
    for (int t = 1; t <= USER_TILE_SET_COUNT; ++t)
        EXPECT_EQ(dat_objects(dir, USER_TILE_SET_FILES[t], datafile_passwords::COMMON), numbered_level_objects())
            << USER_TILE_SET_FILES[t];
    // The order matters: the list must match the file's own sequence.
    const std::vector<std::string> tracks = {"SAMP END_L1",  "SAMP END_L3",  "SAMP END_L4",   "SAMP END_L6",
                                             "SAMP END_L7A", "SAMP END_L7B", "SAMP END_L8A",  "SAMP END_L8C",
                                             "SAMP END_L10A", "SAMP END_MUSIC"};
    EXPECT_EQ(dat_objects(dir, MUSIC_DATAFILE, datafile_passwords::COMMON), tracks);
}

// Gives -1 when the key is absent, which lies below every minimum the callers ask for. atof skips
// the blanks after the key and stops at the first character that is not part of the number.
double number_after(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + key.size());
}

// Length in seconds of the intro video, from ffprobe's decoded frames.
double video_seconds(const data_test::CommandResult& probe) {
    const double frames = number_after(probe.output, "nb_read_frames=");
    // 13 is the length of "r_frame_rate=". The value is a fraction, numerator and denominator
    // parted by a slash.
    const std::string rate = probe.output.substr(probe.output.find("r_frame_rate=") + 13);
    const double num = std::atof(rate.c_str());
    const double den = std::atof(rate.c_str() + rate.find('/') + 1);
    // Frames divided by the rate num/den: 70 frames at 10/1 give 70 * 1 / 10 = 7 seconds. A
    // missing frame count makes the result negative, which fails the callers' checks.
    return frames * den / num;
}

TEST(IntroVideo, DecodesAsAFewSecondsOf320x200) {
    // nb_read_frames is only filled in with -count_frames, which makes ffprobe decode the stream;
    // nw=1 leaves out the section wrappers, so plain key=value lines remain.
    const auto r = run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                       "stream=codec_name,width,height,nb_read_frames,r_frame_rate -of default=nw=1 '" +
                       data_test::data_path("intro_vid.fli") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("codec_name=flic"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("width=320"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("height=200"), std::string::npos) << r.output;
    const double seconds = video_seconds(r);
    EXPECT_GE(seconds, 5.0) << r.output;
    EXPECT_LE(seconds, 10.0) << r.output;
}

TEST(IntroVideo, DecodesEveryFrameWithoutErrors) {
    const auto r = run("ffmpeg -v error -i '" + data_test::data_path("intro_vid.fli") + "' -f null -");
    EXPECT_EQ(r.status, 0) << r.output;
    // ffmpeg can report a damaged frame and still exit with 0, so the status alone would not show
    // it.
    EXPECT_EQ(r.output, "") << r.output;
}

struct WavCase {
    const char* file;
    double min_seconds, max_seconds;
};

void PrintTo(const WavCase& c, std::ostream* os) { *os << c.file; }

class Wavs : public ::testing::TestWithParam<WavCase> {};

TEST_P(Wavs, SoxReadsThemAsMonoAt22050) {
    const WavCase& c = GetParam();
    const std::string path = data_test::data_path(c.file);
    // sox --i prints one bare value per option, which atoi and atof can read directly: -r the
    // rate, -c the channels, -D the seconds.
    const auto rate = run("sox --i -r '" + path + "'");
    const auto channels = run("sox --i -c '" + path + "'");
    const auto length = run("sox --i -D '" + path + "'");
    ASSERT_EQ(rate.status, 0) << rate.output;
    EXPECT_EQ(std::atoi(rate.output.c_str()), 22050);
    EXPECT_EQ(std::atoi(channels.output.c_str()), 1);
    const double seconds = std::atof(length.output.c_str());
    EXPECT_GE(seconds, c.min_seconds);
    EXPECT_LE(seconds, c.max_seconds);
    // sox decodes the whole file, not only its header.
    const auto stat = run("sox '" + path + "' -n stat");
    ASSERT_EQ(stat.status, 0) << stat.output;
    // sox scales amplitudes to full scale 1.0, so a file that is silent or nearly so fails here,
    // as does a report without this line.
    EXPECT_GT(number_after(stat.output, "Maximum amplitude:"), 0.1) << stat.output;
}

INSTANTIATE_TEST_SUITE_P(StartUp, Wavs,
                         ::testing::Values(WavCase{"zor_logo.wav", 2.0, 4.0}, WavCase{"intro_snd.wav", 1.0, 10.0}),
                         [](const ::testing::TestParamInfo<WavCase>& i) {
                             std::string s = i.param.file;
                             return s.substr(0, s.find('.'));
                         });

TEST(IntroSound, EndsNoLaterThanTheVideo) {
    // Only the two keys that video_seconds reads are asked for.
    const auto probe = run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                           "stream=nb_read_frames,r_frame_rate -of default=nw=1 '" +
                           data_test::data_path("intro_vid.fli") + "'");
    const auto length = run("sox --i -D '" + data_test::data_path("intro_snd.wav") + "'");
    // Equal lengths pass; the sound must not outlast the pictures.
    EXPECT_LE(std::atof(length.output.c_str()), video_seconds(probe));
}

}  // namespace
