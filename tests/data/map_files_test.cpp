// The story map files as a designer writes them: what the reader takes, what
// it refuses (naming the file and line), and the generator stopping on a bad
// file before it writes anything.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "datagen/maps/level_maps.h"
#include "game/world/tile_codes.h"

namespace {

// The one width every row is built from: the messages in BAD_FILES spell it out as 150 cells, so a
// new MAP_COLS means changing those strings too.
const std::string ROW_OF_WALL(MAP_COLS, '1');

// A map of walls with a marker row, so the two maps of a file differ.
std::vector<std::string> map_rows(char marker) {
    // Rows not touched below stay solid wall. Row 10 becomes 5 walls, 140 markers and 5 walls,
    // still 150 cells, so the marker alone tells LEVEL_MAP from LEVEL_MAPI when a test compares
    // them.
    std::vector<std::string> rows(MAP_ROWS, ROW_OF_WALL);
    rows[10] = "11111" + std::string(MAP_COLS - 10, marker) + "11111";
    return rows;
}

// The text of a well-formed file, line by line (no line ends), so a case can
// change one line.
std::vector<std::string> good_lines() {
    std::vector<std::string> lines = {"# Stage 1, a test lab.", "datafile qx_l01.zor", "", "object LEVEL_MAP"};
    for (const std::string& r : map_rows('.')) lines.push_back(r);
    lines.push_back("");
    lines.push_back("object LEVEL_MAPI");
    for (const std::string& r : map_rows('U')) lines.push_back(r);
    return lines;
}
// Line numbers (from 1) in good_lines().
constexpr int DATAFILE_LINE = 2;
constexpr int NORMAL_LINE = 4;  // "object LEVEL_MAP"; its row r is line NORMAL_LINE + 1 + r
// Past the 75 rows and the blank line between the maps: 4 + 75 + 2 = 81.
constexpr int INSANE_LINE = NORMAL_LINE + MAP_ROWS + 2;

// The end is put after the last line too, and no lines at all give an empty text, which is what
// the empty file case feeds the reader.
std::string text_of(const std::vector<std::string>& lines, const char* end = "\n") {
    std::string text;
    for (const std::string& l : lines) text += l + end;
    return text;
}

// Turns a refusal into text that can be compared. A file wrongly taken gives "no error", which
// matches no expected prefix, so the case fails and prints it. An exception that is not a
// std::runtime_error passes through and fails the test by itself.
std::string error_of(const std::string& text) {
    try {
        datagen::parse_story_map(text, "maps/01_lab.map");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

// Binary mode keeps the line ends exactly as given. The temporary stream closes at the end of the
// statement, so the text is on disk before the next call reads it, and an older file at the path
// is replaced.
void write_file(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(MapFiles, AGoodFileGivesBothMapsRowForRow) {
    const datagen::StoryMap m = datagen::parse_story_map(text_of(good_lines()), "x.map");
    EXPECT_EQ(m.datafile, "qx_l01.zor");
    EXPECT_EQ(m.normal, map_rows('.'));
    EXPECT_EQ(m.insane, map_rows('U'));
    // The argument of rows() picks the map: 1 gives the normal one, 2 the INSANE one.
    EXPECT_EQ(m.rows(1), m.normal);
    EXPECT_EQ(m.rows(2), m.insane);
}

TEST(MapFiles, LineEndsCommentsAndTheMapsOrderDoNotChangeTheMaps) {
    const datagen::StoryMap plain = datagen::parse_story_map(text_of(good_lines()), "x.map");
    EXPECT_EQ(datagen::parse_story_map(text_of(good_lines(), "\r\n"), "x.map").normal, plain.normal)
        << "a file saved with CR LF";
    std::vector<std::string> lines = good_lines();
    std::string no_last_end = text_of(lines);
    // Drops the final "\n", so the last row of LEVEL_MAPI is ended by the end of the file. That is
    // why the insane map is the one compared here.
    no_last_end.pop_back();
    EXPECT_EQ(datagen::parse_story_map(no_last_end, "x.map").insane, plain.insane);
    // Comments, blank lines and trailing blanks around the header and maps.
    lines = good_lines();
    lines[DATAFILE_LINE - 1] += "  \t";
    // This goes in before the blank line is put at the front: that one moves every line down by
    // one, and INSANE_LINE would then no longer point at its object line.
    lines.insert(lines.begin() + INSANE_LINE - 1, {"# the INSANE map: more soldiers", "   "});
    lines.insert(lines.begin(), "");
    lines.push_back("# the end");
    const datagen::StoryMap commented = datagen::parse_story_map(text_of(lines), "x.map");
    EXPECT_EQ(commented.normal, plain.normal);
    EXPECT_EQ(commented.insane, plain.insane);
    // The INSANE map first.
    lines = good_lines();
    std::vector<std::string> swapped(lines.begin(), lines.begin() + NORMAL_LINE - 1);
    swapped.insert(swapped.end(), lines.begin() + INSANE_LINE - 1, lines.end());
    swapped.insert(swapped.end(), lines.begin() + NORMAL_LINE - 1, lines.begin() + INSANE_LINE - 1);
    const datagen::StoryMap reordered = datagen::parse_story_map(text_of(swapped), "x.map");
    EXPECT_EQ(reordered.normal, plain.normal);
    EXPECT_EQ(reordered.insane, plain.insane);
}

TEST(MapFiles, EveryTileCodeIsTakenAndNoOtherByte) {
    std::string codes;
    // An int counter, since an unsigned char would wrap from 255 to 0 and the loop would not end.
    // Counting upwards also puts the codes in byte order, the order of the string they are
    // compared with.
    for (int c = 0; c < 256; ++c)
        if (is_tile_code(static_cast<unsigned char>(c))) codes.push_back(static_cast<char>(c));
    // The codes of the tile table: walls, the named classes, the npc starts.
    EXPECT_EQ(codes, "!#$%&()*-./0123456789:<=>?@ABCDEFGHIJKLMOPQRSTUVWXYZ[]^_`bcdefghijklmoprstvwy{|}~");
    std::vector<std::string> lines = good_lines();
    // Pads the 81 codes with 69 '.' cells to a full row, so that width cannot be the reason for a
    // refusal.
    const std::string all = codes + std::string(MAP_COLS - codes.size(), '.');
    // Row r is on line NORMAL_LINE + 1 + r, counted from 1, so its index in the vector is
    // NORMAL_LINE + r; this is row 20.
    lines[NORMAL_LINE + 20] = all;
    EXPECT_EQ(datagen::parse_story_map(text_of(lines), "x.map").normal[20], all);
}

// One broken file and its expected refusal. The text is built by make only when the test runs, and
// line counts from 1 in that changed text, not in good_lines(). The message need only be part of
// the error.
struct BadFile {
    const char* what;
    std::vector<std::string> (*make)();
    int line;
    const char* message;
};

// Swaps one line, counted from 1, for another, so the lines after it keep their numbers.
std::vector<std::string> with(int line, const std::string& text) {
    std::vector<std::string> l = good_lines();
    l[static_cast<size_t>(line - 1)] = text;
    return l;
}
std::vector<std::string> without(int first_line, int count) {
    std::vector<std::string> l = good_lines();
    l.erase(l.begin() + first_line - 1, l.begin() + first_line - 1 + count);
    return l;
}
// Overwrites as many cells as it is given, so the row keeps its 150 cells as long as they fit, and
// the reader has only the odd byte to complain about.
std::string row_with(size_t col, const std::string& cells) {
    std::string r = ROW_OF_WALL;
    return r.replace(col, cells.size(), cells);
}

const BadFile BAD_FILES[] = {
    {"a short row", [] { return with(NORMAL_LINE + 13, ROW_OF_WALL.substr(1)); }, NORMAL_LINE + 13,
     "row 12 of LEVEL_MAP has 149 cells, not 150"},
    {"a long row", [] { return with(INSANE_LINE + 1, ROW_OF_WALL + "1"); }, INSANE_LINE + 1,
     "row 0 of LEVEL_MAPI has 151 cells, not 150"},
    {"a trailing space", [] { return with(NORMAL_LINE + 75, ROW_OF_WALL + " "); }, NORMAL_LINE + 75,
     "row 74 of LEVEL_MAP: a space at column 150 is not a tile code"},
    {"an unknown letter", [] { return with(NORMAL_LINE + 41, row_with(7, "x")); }, NORMAL_LINE + 41,
     "row 40 of LEVEL_MAP: 'x' at column 7 is not a tile code"},
    {"a tab", [] { return with(INSANE_LINE + 3, row_with(0, "\t")); }, INSANE_LINE + 3,
     "row 2 of LEVEL_MAPI: a tab at column 0 is not a tile code"},
    {"a byte outside ASCII", [] { return with(INSANE_LINE + 4, row_with(149, "\xFF")); }, INSANE_LINE + 4,
     "row 3 of LEVEL_MAPI: byte 0xFF at column 149 is not a tile code"},
    {"a blank line inside a map", [] { return with(NORMAL_LINE + 31, ""); }, NORMAL_LINE + 31,
     "row 30 of LEVEL_MAP is blank"},
    {"a map one row short", [] { return without(NORMAL_LINE + 75, 2); }, INSANE_LINE - 2,
     "LEVEL_MAP ends after 74 of its 75 rows"},
    {"a row too many", [] { return with(INSANE_LINE - 1, ROW_OF_WALL); }, INSANE_LINE - 1,
     "'1111111111111111111111111111111111111111...' after the 75 rows of LEVEL_MAP"},
    {"the file ends inside a map", [] { return without(INSANE_LINE + 41, 35); }, INSANE_LINE + 40,
     "LEVEL_MAPI ends after 40 of its 75 rows"},
    {"no datafile line", [] { return with(DATAFILE_LINE, "# datafile qx_l01.zor"); }, NORMAL_LINE,
     "no datafile line before the first map"},
    {"a datafile line without its name", [] { return with(DATAFILE_LINE, "datafile"); }, DATAFILE_LINE,
     "the datafile line names one level datafile"},
    {"a second datafile line", [] { return with(NORMAL_LINE - 1, "datafile qx_l02.zor"); }, NORMAL_LINE - 1,
     "a second datafile line"},
    {"an unknown object", [] { return with(INSANE_LINE, "object LEVEL_MAP2"); }, INSANE_LINE,
     "a map is object LEVEL_MAP or LEVEL_MAPI, not 'LEVEL_MAP2'"},
    {"one map twice", [] { return with(INSANE_LINE, "object LEVEL_MAP"); }, INSANE_LINE, "a second map LEVEL_MAP"},
    {"no INSANE map", [] { return without(INSANE_LINE - 1, MAP_ROWS + 2); }, NORMAL_LINE + MAP_ROWS,
     "no map LEVEL_MAPI"},
    {"a stray word in the header", [] { return with(1, "stage 1"); }, 1,
     "'stage 1' is neither a comment (#), the datafile line nor an object line"},
    {"an empty file", [] { return std::vector<std::string>{}; }, 1, "no datafile line and no maps"},
};

TEST(MapFiles, ABadFileIsRefusedWithItsNameLineAndWhatIsWrong) {
    for (const BadFile& b : BAD_FILES) {
        SCOPED_TRACE(b.what);
        const std::string error = error_of(text_of(b.make()));
        // rfind with position 0 can match only at the start, so this checks that the error begins
        // with the file name and line.
        EXPECT_EQ(error.rfind("maps/01_lab.map:" + std::to_string(b.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}

TEST(MapFiles, AFileMustBuildItsOwnLevelAndBeThere) {
    data_test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string lab = datagen::story_map_path(dir.path(), 0);
    try {
        datagen::read_story_map(dir.path(), 0);
        ADD_FAILURE() << "a missing file is read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), lab + ": cannot be read");
    }
    // The text is well formed and differs only in the datafile it names, so this refusal comes
    // from comparing that name with the level asked for: level 0 wants qx_l01.zor.
    write_file(lab, text_of(with(DATAFILE_LINE, "datafile qx_l02.zor")));
    try {
        datagen::read_story_map(dir.path(), 0);
        ADD_FAILURE() << "the cavern's maps are taken for the lab's";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), lab + ":" + std::to_string(DATAFILE_LINE) +
                                             ": names qx_l02.zor, but the file holds the maps of qx_l01.zor");
    }
    write_file(lab, text_of(good_lines()));
    EXPECT_EQ(datagen::read_story_map(dir.path(), 0).insane, map_rows('U'));
}

// The generator reads every map before it writes a file, so a bad one leaves
// the data folder as it was.
TEST(MapFiles, TheGeneratorStopsOnABadMapAndWritesNothing) {
    data_test::TempDir maps, out;
    ASSERT_FALSE(maps.path().empty());
    ASSERT_FALSE(out.path().empty());
    // Copies the real maps of every level, so the single row damaged below is the only difference
    // from a set the generator is given by default.
    for (int level = 0; level < LEVEL_DATAFILE_COUNT; ++level) {
        const std::string from = datagen::story_map_path(datagen::story_map_dir(), level);
        std::filesystem::copy_file(from, datagen::story_map_path(maps.path(), level));
    }
    // Fourteen levels come before this one, so a generator that wrote each level as soon as it had
    // read it would leave files behind and fail the last check.
    const std::string armory = datagen::story_map_path(maps.path(), 14);
    std::vector<std::string> lines;
    {
        std::istringstream in(read_file(armory));
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    int insane = 0;
    while (lines[static_cast<size_t>(insane)] != "object LEVEL_MAPI") ++insane;
    lines[static_cast<size_t>(insane + 3)].pop_back();  // row 2 of LEVEL_MAPI, line insane + 4
    write_file(armory, text_of(lines));

    // The output folder comes first, the map folder second. The single quotes keep a path with
    // spaces as one argument.
    const auto r = data_test::run("'" + std::string(QX_DATAGEN_PATH) + "' '" + out.path() + "' '" + maps.path() + "'");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("datagen: " + armory + ":" + std::to_string(insane + 4) +
                            ": row 2 of LEVEL_MAPI has 149 cells, not 150"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

}  // namespace
