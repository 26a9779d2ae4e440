/*
 * Turns the text file of a story level into its two grids of tile codes, and rejects whatever
 * breaks the format with path, line and reason. Parsing goes line by line in one of two states:
 * while a MapBlock is short of rows, each line is handed to it as a row; otherwise the line must
 * be blank, a comment, the datafile line or an object line. The blocks write straight into the
 * StoryMap that is returned. read_story_map adds the file access and the check against the level
 * table, and level_map_rows picks one difficulty from the result.
 */
#include "datagen/maps/level_maps.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/world/shared_files.h"
#include "game/world/tile_codes.h"

namespace datagen {

namespace {

// The map file of each level, in the order of the level table.
constexpr std::array<const char*, LEVEL_DATAFILE_COUNT> STORY_MAP_FILES = {
    "01_lab.map",      "02_cavern.map",   "03_canyon.map",     "04_forest.map",     "05a_freeway.map",
    "05b_highway.map", "06a_streets.map", "06b_downtown.map",  "07a_rooftops.map",  "07b_metro.map",
    "08a_eden.map",    "08b_poaching.map", "08c_swamp.map",    "09a_dump.map",      "09b_armory.map",
    "09c_falls.map",   "10a_garbage.map", "10b_mothership.map", "10c_royal_lab.map",
};

constexpr char DATAFILE_WORD[] = "datafile";
constexpr char OBJECT_WORD[] = "object";

// Does not return, so the code after a call may rely on the tested condition being false.
[[noreturn]] void fail(const std::string& path, int line, const std::string& what) {
    throw std::runtime_error(path + ":" + std::to_string(line) + ": " + what);
}

// A byte as a designer sees it in an error.
std::string shown(unsigned char c) {
    if (c == ' ') return "a space";
    if (c == '\t') return "a tab";
    // Only printable ASCII is echoed; other control bytes, 0x7F and all above it come out in hex,
    // so 0xE9 reads as byte 0xE9.
    if (c > ' ' && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
    return buf;
}

std::string trimmed_right(const std::string& s) {
    // Cuts after the last character that is neither space nor tab; an empty or all-blank string
    // has none and gives an empty result.
    const size_t end = s.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// The start of a line, short enough for an error.
std::string quoted(const std::string& s) {
    // Text of exactly 40 characters is shown whole; of 41, the first 40 appear, followed by three
    // dots.
    constexpr size_t SHOWN = 40;
    return "'" + (s.size() > SHOWN ? s.substr(0, SHOWN) + "..." : s) + "'";
}

// The rows of one map object: every line a row, no comments or blank lines
// between them, so a row is never mistaken for anything else.
class MapBlock {
public:
    // Keeps a reference to the caller's rows and the bare name pointer, so both must outlive the
    // block.
    MapBlock(const char* object, MapRows& rows) : object_(object), rows_(rows) {}

    const char* object() const { return object_; }
    // The row count is the only progress marker. The parser calls add only while this is false,
    // which stops the rows from growing past MAP_ROWS.
    bool full() const { return static_cast<int>(rows_.size()) == MAP_ROWS; }

    void add(const std::string& line, const std::string& path, int line_number) {
        // The count before the push is this row's index, so messages number rows from 0, and
        // columns likewise.
        const int row = static_cast<int>(rows_.size());
        const std::string where = "row " + std::to_string(row) + " of " + object_;
        // Tested before the tile codes, so that a map cut short is reported as, say, 74 of its 75
        // rows and not as a bad character in row 74.
        if (line.rfind(std::string(OBJECT_WORD) + " ", 0) == 0 || line.rfind(std::string(DATAFILE_WORD) + " ", 0) == 0)
            fail(path, line_number, unfinished());
        if (trimmed_right(line).empty())
            fail(path, line_number, where + " is blank: the rows follow their object line without gaps or comments");
        // Codes are checked before the width, so a row that is too long because of a stray
        // character names that character and its column.
        for (size_t col = 0; col < line.size(); ++col) {
            const auto c = static_cast<unsigned char>(line[col]);
            if (!is_tile_code(c))
                fail(path, line_number,
                     where + ": " + shown(c) + " at column " + std::to_string(col) + " is not a tile code");
        }
        if (static_cast<int>(line.size()) != MAP_COLS)
            fail(path, line_number,
                 where + " has " + std::to_string(line.size()) + " cells, not " + std::to_string(MAP_COLS));
        // Reached only when no check has thrown, so rows_ holds nothing but full-width rows of
        // valid codes.
        rows_.push_back(line);
    }

    std::string unfinished() const {
        return std::string(object_) + " ends after " + std::to_string(rows_.size()) + " of its " +
               std::to_string(MAP_ROWS) + " rows";
    }

private:
    const char* object_;
    MapRows& rows_;
};

}  // namespace

const char* story_map_dir() { return QX_STORY_MAP_DIR; }

std::string story_map_path(const std::string& dir, int level_index) {
    // The array access below is unchecked, so the range is tested first; read_story_map also
    // relies on this throw before it indexes the level table.
    if (level_index < 0 || level_index >= LEVEL_DATAFILE_COUNT)
        throw std::out_of_range("no story level " + std::to_string(level_index));
    return dir + "/" + STORY_MAP_FILES[static_cast<size_t>(level_index)];
}

StoryMap parse_story_map(const std::string& text, const std::string& path) {
    StoryMap map;
    map.path = path;
    MapBlock normal(LEVEL_MAP_OBJECT, map.normal), insane(LEVEL_MAP_INSANE_OBJECT, map.insane);
    MapBlock* block = nullptr;  // the map whose rows are being read
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a file saved with CR LF
        // A map still short of rows takes the line as it is, so a blank line or one starting with
        // # is judged as a row here, not skipped.
        if (block && !block->full()) {
            block->add(line, path, number);
            continue;
        }
        const std::string words = trimmed_right(line);
        if (words.empty() || words[0] == '#') continue;
        // For "object LEVEL_MAP" the gap is at 6, the key is object and the value LEVEL_MAP.
        // Several spaces count as one. Trailing blanks are already gone, so something always
        // follows the gap; without a gap the value is empty.
        const size_t gap = words.find(' ');
        const std::string key = words.substr(0, gap);
        const std::string value =
            gap == std::string::npos ? std::string() : words.substr(words.find_first_not_of(' ', gap));
        if (key == DATAFILE_WORD) {
            if (!map.datafile.empty()) fail(path, number, "a second datafile line");
            if (value.empty() || value.find(' ') != std::string::npos)
                fail(path, number, "the datafile line names one level datafile: datafile qx_l01.zor");
            map.datafile = value;
            map.datafile_line = number;
        } else if (key == OBJECT_WORD) {
            if (map.datafile.empty()) fail(path, number, "no datafile line before the first map");
            MapBlock* next = value == LEVEL_MAP_OBJECT ? &normal : value == LEVEL_MAP_INSANE_OBJECT ? &insane : nullptr;
            if (!next)
                fail(path, number,
                     "a map is object " + std::string(LEVEL_MAP_OBJECT) + " or " + LEVEL_MAP_INSANE_OBJECT + ", not '" +
                         value + "'");
            // Object lines are read only when no map is partly filled, so a map that is not full
            // here has no rows yet and full() alone catches duplicates. The two maps may come in
            // either order.
            if (next->full()) fail(path, number, "a second map " + value);
            block = next;
        } else if (block) {
            fail(path, number,
                 quoted(words) + " after the " + std::to_string(MAP_ROWS) + " rows of " + block->object() +
                     ": only comments (#) and the next object line may follow a map");
        } else {
            fail(path, number, quoted(words) + " is neither a comment (#), the datafile line nor an object line");
        }
    }
    const int last = number > 0 ? number : 1;  // end-of-file errors point at the last line
    // A map cut off by the end of the text is reported first; in the checks below, a map that is
    // not full was never begun.
    if (block && !block->full()) fail(path, last, block->unfinished());
    if (map.datafile.empty()) fail(path, last, "no datafile line and no maps");
    if (!normal.full()) fail(path, last, "no map " + std::string(LEVEL_MAP_OBJECT));
    if (!insane.full()) fail(path, last, "no map " + std::string(LEVEL_MAP_INSANE_OBJECT));
    return map;
}

StoryMap read_story_map(const std::string& dir, int level_index) {
    const std::string path = story_map_path(dir, level_index);
    // Binary mode leaves line ends as stored; the parser drops a carriage return itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    StoryMap map = parse_story_map(text.str(), path);
    const char* datafile = datafile_passwords::LEVELS[level_index].file;
    if (map.datafile != datafile)
        fail(path, map.datafile_line, "names " + map.datafile + ", but the file holds the maps of " + datafile);
    return map;
}

std::vector<StoryMap> read_story_maps(const std::string& dir) {
    std::vector<StoryMap> maps;
    // The first file that fails ends the whole read with its exception, so a returned list is
    // complete and entry i is level i.
    for (int i = 0; i < LEVEL_DATAFILE_COUNT; ++i) maps.push_back(read_story_map(dir, i));
    return maps;
}

MapRows level_map_rows(int level_index, int difficulty) {
    // rows() takes anything but 2 as NORMAL, so other numbers have to be stopped here.
    if (difficulty != 1 && difficulty != 2) throw std::out_of_range("no difficulty " + std::to_string(difficulty));
    // Reads and parses the whole file on each call. rows() refers into a temporary, so the result
    // must be returned by value: the copy is made before the temporary goes.
    return read_story_map(story_map_dir(), level_index).rows(difficulty);
}

}  // namespace datagen
