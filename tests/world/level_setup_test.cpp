/*
 * Checks that loading a level map fills the global map, npc, door and player start tables
 * correctly, and that a map which is refused leaves the cells and records alone. A typical test
 * builds a map as text, writes it as a datafile or a user map file, calls a loader and then
 * compares the globals. The loaders take their choices from globals too: stage and plot_path pick
 * the datafile and its password, difficulty picks the map object inside it. These must therefore
 * be set before the load, and the fixture puts them back to known values for each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/world/datafile_check.h"
#include "game/world/file_words.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/shared_files.h"
#include "game/world/world_data.h"
#include "support/datafile_bytes.h"
#include "support/datafile_writer.h"
#include "support/headless_allegro.h"
#include "support/temp_folder.h"

namespace {

// Initialised at namespace scope, so the call is made at start-up rather than from inside a test.
const ::testing::Environment* const allegro_env = headless_allegro_environment();

// A map as text: 75 rows of 150 codes, all '.' unless put.
struct MapText {
    // Row by row without line ends, the same layout as tile_map, so a loaded map can be compared
    // with it in one step.
    std::string cells = std::string(MAP_CELLS, '.');
    // The index is row * 150 + col, so (10, 5) is cell 760. Nothing checks the range: a column of
    // 150 would land in the next row.
    void put(int col, int row, char code) { cells[static_cast<size_t>(row * MAP_COLS + col)] = code; }
    // With line ends a row takes 151 characters instead of 150, which matters to tests that cut
    // the text at a chosen cell.
    std::string text(bool line_ends) const {
        if (!line_ends) return cells;
        std::string s;
        for (int row = 0; row < MAP_ROWS; ++row)
            s += cells.substr(static_cast<size_t>(row * MAP_COLS), MAP_COLS) + "\n";
        return s;
    }
};

// A user map is a four-byte tile set word followed by the cell codes.
std::string user_map_bytes(int32_t tile_set, const std::string& map) {
    unsigned char word[4];
    encode_file_word(tile_set, word);
    // The length is given because a small number has zero bytes in its word, and a string built
    // from the pointer alone would stop at the first of them.
    return std::string(reinterpret_cast<const char*>(word), 4) + map;
}

void write_file(const char* name, const std::string& bytes) {
    write_bytes(name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

class LevelSetup : public ::testing::Test {
protected:
    // The loaders work on globals that outlive a test, so what an earlier test left there is
    // overwritten here.
    void SetUp() override {
        stage = 1;
        plot_path = PLOT_PATH_A;
        difficulty = DIFFICULTY_NORMAL;
        std::strcpy(level_file_name, "");
        std::memset(npc, 0, sizeof npc);
        reset_npcs();
        // No map in these tests uses '#', so cells that still hold it show that a refused load
        // wrote nothing.
        std::memset(tile_map, '#', sizeof tile_map);
        clear_door_pair();
    }

    // "qx_l01.zor" under its own password, with the given map objects.
    static void write_level_one(const std::vector<DataObject>& objects, const char* password = nullptr) {
        // A failed ASSERT returns from this helper alone; the calling test goes on and then fails
        // at its own load.
        ASSERT_TRUE(write_test_datafile("qx_l01.zor", password ? password : level_datafile_password(1, 1), objects));
    }

    // The length is explicit because cells are raw bytes, not a terminated string.
    static std::string cells_now() { return std::string(reinterpret_cast<const char*>(tile_map), MAP_CELLS); }
    // Counts any non-zero active value, so records of whatever kind show up, including ones a
    // refused map should not have made.
    static int active_records() {
        int n = 0;
        for (const NPC& r : npc) n += r.active != 0;
        return n;
    }

    // As a member it is built anew for each test before SetUp runs, and destroyed after TearDown.
    TempFolder folder;
};

TEST_F(LevelSetup, LevelDatafileByStageAndPlotPath) {
    struct Case {
        int stage, path;
        const char* expected;  // nullptr: the name stays as it was
        // Differs from stage in the rows with stage 0, which selection turns into stage 1. Other
        // stages without a datafile, such as -3 and 11, stay as they are.
        int stage_after;
    };
    const Case cases[] = {
        {0, 1, "qx_l01.zor", 1},  {4, 3, "qx_l04.zor", 4},   {5, 2, "qx_l05b.zor", 5}, {7, 1, "qx_l07a.zor", 7},
        {8, 3, "qx_l08c.zor", 8}, {10, 2, "qx_l10b.zor", 10}, {7, 3, nullptr, 7},       {6, 0, nullptr, 6},
        {9, 4, nullptr, 9},       {11, 1, nullptr, 11},       {-3, 1, nullptr, -3},     {5, 3, nullptr, 5},
        // Stages 1 to 4 have one datafile whatever the path.
        {1, 0, "qx_l01.zor", 1},  {0, 0, "qx_l01.zor", 1},    {2, 4, "qx_l02.zor", 2},  {3, -1, "qx_l03.zor", 3},
        {4, 0, "qx_l04.zor", 4},
    };
    for (const Case& c : cases) {
        // A name no level has, so a pair without a datafile can be seen to leave it untouched.
        std::strcpy(level_file_name, "before.zor");
        stage = c.stage;
        plot_path = c.path;
        select_level_datafile();
        EXPECT_STREQ(level_file_name, c.expected ? c.expected : "before.zor") << c.stage << "/" << c.path;
        EXPECT_EQ(stage, c.stage_after);
        // The map is opened under the password of the same datafile.
        EXPECT_EQ(level_datafile_password(stage, c.path) != nullptr, c.expected != nullptr) << c.stage << "/" << c.path;
    }
}

TEST_F(LevelSetup, StoryMapReadsTheObjectOfTheDifficultyWithOrWithoutLineEnds) {
    // The two maps differ in their marked cells, so a load that took the wrong object would fail
    // the comparison.
    MapText normal, insane;
    normal.put(10, 5, '3');
    normal.put(149, 74, 'Z');
    insane.put(20, 6, '?');
    // The extra line ends make the first row longer than 151 characters, so a reader that skipped
    // one character per 150 cells would shift the rest of the map.
    std::string with_stray_line_ends = normal.text(true);
    with_stray_line_ends.insert(7, "\n\n");  // inside the first row
    write_level_one({{"LEVEL_MAP", with_stray_line_ends}, {"LEVEL_MAPI", insane.text(false)}});

    select_level_datafile();
    ASSERT_EQ(load_level_map(level_file_name), 1);
    EXPECT_EQ(cells_now(), normal.cells);
    EXPECT_STREQ(level_file_name, "qx_l01.zor") << "the object name is never appended to the file name";

    difficulty = DIFFICULTY_INSANE;
    // Loaded over the normal map without a refill: cell (10, 5) must go from '3' back to '.',
    // which shows that a load replaces the whole map.
    ASSERT_EQ(load_level_map(level_file_name), 1);
    EXPECT_EQ(cells_now(), insane.cells);

    // Stage 1 reads the same map on any plot path.
    plot_path = 0;
    difficulty = DIFFICULTY_NORMAL;
    std::memset(tile_map, '#', sizeof tile_map);
    ASSERT_EQ(load_level_map(level_file_name), 1);
    EXPECT_EQ(cells_now(), normal.cells);
}

TEST_F(LevelSetup, StartCellsBecomeRecordsPlayersFirst) {
    struct Spawn {
        char code;
        int type, health, height, width, ammo0;
    };
    const Spawn spawns[] = {
        {'M', NPC_MARTIAN, 52, 20, 20, 0},         {'k', NPC_MARTIAN_KING, 52, 20, 20, 0},
        {'m', NPC_TRAFFIC, 52, 20, 20, 0},         {'J', NPC_WATER_CREATURE, 26, 20, 20, 0},
        {'S', NPC_SCIENTIST, 28, 24, 20, 0},       {'C', NPC_CIVILIAN, 28, 20, 20, 0},
        {'R', NPC_CIVILIAN_2, 26, 20, 20, 0},      {'c', NPC_CUSTODIAN, 30, 24, 20, 50},
        {'V', NPC_CADET, 35, 24, 20, 100},         {'Q', NPC_POLICE, 36, 24, 20, 50},
        {'A', NPC_SOLDIER, 36, 24, 20, 50},        {'r', NPC_SECURITY_ROBOT, 300, 24, 20, 0},
        {'H', NPC_ENEMY_HELI, 400, 24, 20, 0},     {'B', NPC_POWER_GENERATOR, 600, 64, 32, 0},
        {'d', NPC_SKIPPY, 600, 24, 20, 0},
    };
    MapText map;
    int col = 10;
    // The codes fill columns 10 to 24 of row 8 and are read before the players in rows 20 and 30,
    // yet records 0 and 1 must still go to the players.
    for (const Spawn& s : spawns) map.put(col++, 8, s.code);  // all ahead of both players
    map.put(30, 20, 'P');
    map.put(40, 30, 'P');
    write_level_one({{"LEVEL_MAP", map.text(true)}});
    select_level_datafile();
    ASSERT_EQ(load_level_map(level_file_name), 1);

    for (int i : {0, 1}) {
        EXPECT_EQ(npc[i].type, NPC_HERO);
        EXPECT_EQ(npc[i].health, 47);
        EXPECT_EQ(npc[i].height, 20);
    }
    // Players take their records in reading order: the 'P' of row 20 is record 0, at x 30 * 32 =
    // 960, and the 'P' of row 30 is record 1.
    EXPECT_EQ(npc[0].x, 30 * 32);
    EXPECT_EQ(npc[1].y, 30 * 32);
    // Each 'P' overwrites player_start, so the second one, at column 40 and row 30, leaves 1280
    // and 960.
    EXPECT_EQ(player_start[0], 40 * 32) << "the last 'P' read";
    EXPECT_EQ(player_start[1], 30 * 32);
    EXPECT_EQ(tile_map[20][30], '.');
    for (size_t k = 0; k < sizeof spawns / sizeof spawns[0]; ++k) {
        const Spawn& s = spawns[k];
        // Past the two players the records follow reading order, so spawns[k] is record 2 + k and
        // came from column 10 + k.
        const NPC& n = npc[2 + k];
        const int c = 10 + static_cast<int>(k);
        EXPECT_EQ(n.type, s.type) << s.code;
        EXPECT_EQ(n.active, ACTIVE_MAP) << s.code;
        EXPECT_EQ(n.health, s.health) << s.code;
        EXPECT_EQ(n.height, s.height) << s.code;
        EXPECT_EQ(n.width, s.width) << s.code;
        EXPECT_EQ(n.ammo[0], s.ammo0) << s.code;
        EXPECT_EQ(n.x, c * 32) << s.code;
        EXPECT_EQ(n.y, 8 * 32) << s.code;
        EXPECT_EQ(n.vx, 0) << s.code;
        // A start cell is emptied once its record exists, except that 'J' leaves a 'W' cell
        // behind.
        EXPECT_EQ(tile_map[8][c], s.code == 'J' ? 'W' : '.') << s.code;
    }
    // Two players and fifteen spawns; a cell that made two records would show here.
    EXPECT_EQ(active_records(), 17);
}

TEST_F(LevelSetup, AShortMapEndsInEmptyCellsAndDoorsAreRebuiltAtEveryLoad) {
    // Door state as an earlier map might leave it. Both close ends are set although the new map
    // has no ']', so they can vanish only if the load clears them.
    door_pair[DOOR_PRESENT] = 1;
    door_pair[DOOR_FADE_PENDING] = 1;
    door_pair[DOOR_COOLDOWN] = 9;
    door_pair[DOOR_CLOSE_X] = 640;
    door_pair[DOOR_CLOSE_Y] = 320;
    MapText map;
    map.put(7, 1, '[');
    map.put(9, 2, '[');  // the last one read counts
    // Three full rows of 151 characters and ten cells of row 3, 463 characters in all. Cell (9, 3)
    // is thus the last one read and (10, 3) the first to be filled with 0xFF.
    const std::string short_map = map.text(true).substr(0, 3 * (MAP_COLS + 1) + 10);
    write_level_one({{"LEVEL_MAP", short_map}});
    select_level_datafile();
    ASSERT_EQ(load_level_map(level_file_name), 1);

    EXPECT_EQ(tile_map[3][9], '.');
    EXPECT_EQ(tile_map[3][10], 0xFF);
    EXPECT_EQ(tile_map[74][149], 0xFF);
    EXPECT_EQ(tile_map[1][7], '[') << "door cells keep their codes";
    EXPECT_EQ(door_pair[DOOR_PRESENT], 1);
    // The '[' at column 9 of row 2 is read after the one in row 1, so the open end is at 288, 64.
    EXPECT_EQ(door_pair[DOOR_OPEN_X], 9 * 32);
    EXPECT_EQ(door_pair[DOOR_OPEN_Y], 2 * 32);
    EXPECT_FALSE(is_door_end_recorded(DOOR_CLOSE_X)) << "no end of an earlier map survives";
    EXPECT_EQ(door_pair[DOOR_FADE_PENDING], 0);
    EXPECT_EQ(door_pair[DOOR_COOLDOWN], 0);
}

// A size word that does not match its object's bytes: the map is refused
// before the library follows the word, whichever object carries it.
TEST_F(LevelSetup, AMapObjectWhoseSizeWordsDoNotMatchItsBytesIsRefused) {
    // Each map has a 'P', so a damaged file that was accepted by mistake would leave an active
    // record as well as changed cells.
    MapText normal, insane;
    normal.put(10, 10, 'P');
    insane.put(20, 20, 'P');
    write_level_one({{"LEVEL_MAP", normal.text(true)}, {"LEVEL_MAPI", insane.text(false)}, {"LAST", "end"}});
    const char* password = level_datafile_password(1, 1);
    // The undamaged file has to pass first, or the refusals below would prove nothing about the
    // size words.
    ASSERT_TRUE(datafile_is_whole("qx_l01.zor", password));
    const std::string good = read_datafile_stream("qx_l01.zor", password);
    const std::vector<StreamObject> objects = stream_objects(good);
    ASSERT_EQ(objects.size(), 3u);
    stage = 1;
    plot_path = 1;
    // Three objects, five changes and three choices of words make 45 damaged files. The object
    // damaged is often not the map being asked for, and the file must be refused all the same.
    for (const StreamObject& o : objects)
        for (long change : {-1L, 1L, -3L, 100000L, -static_cast<long>(o.body_size)})
            for (int words : {1, 2, 3}) {  // the stored size, the unpacked size, both
                // Starts from the good stream each time, so one change never adds to another.
                std::string damaged = good;
                // The sum is made in signed arithmetic, so a change of -body_size gives exactly 0.
                const auto size = static_cast<uint32_t>(static_cast<long>(o.body_size) + change);
                // words is a bit mask: bit 1 changes the stored size and bit 2 the unpacked size
                // four bytes further on, so 3 makes the two agree with each other but not with the
                // bytes.
                if (words & 1) set_stream_word(damaged, o.sizes_at, size);
                if (words & 2) set_stream_word(damaged, o.sizes_at + 4, size);
                ASSERT_TRUE(write_datafile_stream("qx_l01.zor", password, damaged));
                const std::string what = o.name + " " + std::to_string(change) + " words " + std::to_string(words);
                EXPECT_FALSE(datafile_is_whole("qx_l01.zor", password)) << what;
                // Difficulty 1 asks for LEVEL_MAP and 2 for LEVEL_MAPI, so both lookups meet the
                // same damage.
                for (int level : {1, 2}) {
                    difficulty = level;
                    EXPECT_EQ(load_level_map("qx_l01.zor"), 0) << what;
                    EXPECT_EQ(cells_now(), std::string(MAP_CELLS, '#')) << what;
                    EXPECT_EQ(active_records(), 0) << what;
                }
            }
    // Here the size words are right and the end of the stream is wrong, one byte too many and then
    // one too few.
    ASSERT_TRUE(write_datafile_stream("qx_l01.zor", password, good + "x"));
    EXPECT_FALSE(datafile_is_whole("qx_l01.zor", password)) << "a byte after the last object";
    ASSERT_TRUE(write_datafile_stream("qx_l01.zor", password, good.substr(0, good.size() - 1)));
    EXPECT_FALSE(datafile_is_whole("qx_l01.zor", password)) << "a byte short";
}

// An object before the map packed on its own (its first size word the
// negated packed size, its bytes what the file holds): the library would
// trust its packed bytes and, looking for the map by name, step backwards
// over it, so the file is not whole.
TEST_F(LevelSetup, AMapBehindAnObjectPackedOnItsOwnIsRefused) {
    MapText normal;
    normal.put(10, 10, 'P');
    write_level_one({{"FIRST", "twelve bytes"}, {"LEVEL_MAP", normal.text(true)}});
    const char* password = level_datafile_password(1, 1);
    std::string stream = read_datafile_stream("qx_l01.zor", password);
    const std::vector<StreamObject> objects = stream_objects(stream);
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_TRUE(datafile_is_whole("qx_l01.zor", password));
    // Unsigned subtraction wraps to the negative value: a size of 12 becomes 0xFFFFFFF4. The
    // second size word and the bytes stay as they were.
    set_stream_word(stream, objects[0].sizes_at, 0u - objects[0].body_size);
    ASSERT_TRUE(write_datafile_stream("qx_l01.zor", password, stream));
    EXPECT_FALSE(datafile_is_whole("qx_l01.zor", password));
    stage = 1;
    plot_path = 1;
    difficulty = 1;
    EXPECT_EQ(load_level_map("qx_l01.zor"), 0);
    EXPECT_EQ(cells_now(), std::string(MAP_CELLS, '#'));
    EXPECT_EQ(active_records(), 0);
}

// The stage start reads the map from the datafile it has loaded.
TEST_F(LevelSetup, TheMapIsReadFromTheLoadedDatafileByName) {
    MapText normal, insane;
    normal.put(10, 10, 'P');
    insane.put(20, 30, 'P');
    write_level_one({{"LEVEL_MAP", normal.text(true)}, {"LEVEL_MAPI", insane.text(false)}});
    stage = 1;
    plot_path = 1;
    // The test owns this datafile: load_level_map_from reads from it twice without releasing it,
    // and the test unloads it afterwards.
    DATAFILE* level = load_datafile_with_password("qx_l01.zor", level_datafile_password(1, 1));
    ASSERT_NE(level, nullptr);
    for (int level_of_play : {1, 2}) {
        // Clears the record of the previous pass, so the hero found in npc[0] belongs to this
        // load.
        reset_npcs();
        difficulty = level_of_play;
        ASSERT_EQ(load_level_map_from(level), 1);
        // The normal 'P' at (10, 10) gives 320, 320 and the INSANE one at (20, 30) gives 640, 960,
        // so the start position tells which object was read.
        EXPECT_EQ(player_start[0], level_of_play == 1 ? 320 : 640);
        EXPECT_EQ(player_start[1], level_of_play == 1 ? 320 : 960);
        EXPECT_EQ(npc[0].type, NPC_HERO);
    }
    unload_datafile(level);
    write_level_one({{"LEVEL_MAP", normal.text(true)}});
    level = load_datafile_with_password("qx_l01.zor", level_datafile_password(1, 1));
    ASSERT_NE(level, nullptr);
    // The loads above changed the cells, so they are refilled to make an untouched map visible
    // again.
    std::memset(tile_map, '#', sizeof tile_map);
    reset_npcs();
    difficulty = 2;
    EXPECT_EQ(load_level_map_from(level), 0) << "no INSANE object";
    EXPECT_EQ(cells_now(), std::string(MAP_CELLS, '#'));
    EXPECT_EQ(load_level_map_from(nullptr), 0);
    unload_datafile(level);
}

TEST_F(LevelSetup, AMapThatCannotBeReadChangesNothingAndClearsThePassword) {
    MapText map;
    map.put(50, 50, 'P');
    struct Case {
        const char* what;
        int stage, path, difficulty;
        const char* password;  // nullptr: the level's own
        bool write;
    };
    // In the last case the file is present and written under its proper password, but stage 7 with
    // path 3 names no level, so there is no password to open it with.
    const Case cases[] = {
        {"no datafile", 1, 1, 1, nullptr, false},
        {"another password", 1, 1, 1, "NotTheLevelsPassword", true},
        {"no INSANE object", 1, 1, 2, nullptr, true},
        {"a pair without a level", 7, 3, 1, nullptr, true},
    };
    write_file("plain.txt", "plain bytes");
    for (const Case& c : cases) {
        // Removed for each case, so the one that writes no file cannot find one left by another,
        // whatever the order of the table.
        std::remove("qx_l01.zor");
        if (c.write) write_level_one({{"LEVEL_MAP", map.text(false)}}, c.password);
        stage = c.stage;
        plot_path = c.path;
        difficulty = c.difficulty;
        EXPECT_EQ(load_level_map("qx_l01.zor"), 0) << c.what;
        EXPECT_EQ(cells_now(), std::string(MAP_CELLS, '#')) << c.what;
        EXPECT_EQ(active_records(), 0) << c.what;

        // A plain file reads as it is only when no password is left set.
        PACKFILE* f = pack_fopen("plain.txt", F_READ);
        ASSERT_NE(f, nullptr);
        // One more than the eleven bytes read, so the text stays terminated.
        char text[12] = {};
        pack_fread(text, 11, f);
        pack_fclose(f);
        EXPECT_STREQ(text, "plain bytes") << c.what;
    }
}

TEST_F(LevelSetup, MoreStartCellsThanRecordsFillTheTableAndClearEveryCell) {
    MapText map;
    // 100 cells a row from column 5, so rows 10 and 11 are full and row 12 holds the last 60.
    for (int i = 0; i < 260; ++i) map.put(5 + i % 100, 10 + i / 100, 'A');
    write_level_one({{"LEVEL_MAP", map.text(false)}});
    select_level_datafile();
    ASSERT_EQ(load_level_map(level_file_name), 1);
    EXPECT_EQ(active_records(), NPC_COUNT);
    // Start cells that found no free record are emptied too, so no 'A' is left on the map.
    EXPECT_EQ(cells_now(), std::string(MAP_CELLS, '.'));
}

TEST_F(LevelSetup, UserMapMarksThePlayerStartsAndSpawnsItsSubset) {
    MapText map;
    map.put(12, 10, 'P');
    map.put(20, 11, 'P');
    // The codes a user map turns into records. Those in kept include codes such as 'k', 'B' and
    // 'S' that a story map would spawn, but here they must stay as plain cells.
    const char* spawned = "McVQAr";
    const char* kept = "HkBmJSCRd[]";
    for (int i = 0; spawned[i]; ++i) map.put(30 + i, 12, spawned[i]);
    for (int i = 0; kept[i]; ++i) map.put(50 + i, 12, kept[i]);
    write_file(USER_MAP_FILE, user_map_bytes(3, map.text(false)));
    // A non-zero door end from before, which the load has to clear although the map's own door
    // codes are ignored.
    door_pair[DOOR_OPEN_X] = 96;

    ASSERT_EQ(load_user_map(), USER_MAP_READ);
    EXPECT_STREQ(level_file_name, "qx_user3.zor");
    // Unlike a story map, which empties both cells, a user map marks the first start with 'i' and
    // the second with 't'.
    EXPECT_EQ(tile_map[10][12], 'i');
    EXPECT_EQ(tile_map[11][20], 't');
    EXPECT_EQ(npc[0].type, NPC_HERO);
    EXPECT_EQ(npc[1].type, NPC_HERO);
    EXPECT_EQ(npc[1].x, 20 * 32);
    EXPECT_EQ(player_start[0], 20 * 32);
    EXPECT_EQ(player_start[1], 11 * 32);
    // In the order of the codes in spawned, since records from 2 on follow the order in which the
    // cells are read.
    const int types[] = {NPC_MARTIAN, NPC_CUSTODIAN, NPC_CADET, NPC_POLICE, NPC_SOLDIER, NPC_SECURITY_ROBOT};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(npc[2 + i].type, types[i]) << spawned[i];
        EXPECT_EQ(tile_map[12][30 + i], '.') << spawned[i];
    }
    EXPECT_EQ(active_records(), 8);
    for (int i = 0; kept[i]; ++i) EXPECT_EQ(tile_map[12][50 + i], kept[i]) << kept[i];
    EXPECT_FALSE(is_door_end_recorded(DOOR_OPEN_X)) << "a user map records no doors";
    EXPECT_FALSE(is_door_end_recorded(DOOR_CLOSE_X));
}

TEST_F(LevelSetup, UserMapWithLineEndsAndAsTheEditorWritesIt) {
    MapText map;
    map.put(5, 4, '1');
    map.put(144, 72, 'W');
    const std::string editor_file = user_map_bytes(1, map.text(false));
    // Four bytes of tile set and one byte per cell: the fixed size applies to a file without line
    // ends.
    ASSERT_EQ(editor_file.size(), static_cast<size_t>(USER_MAP_FILE_SIZE));
    // A line end after every cell, two after every seventh: line ends at
    // both edges of whatever pieces the file is read in.
    std::string every_cell_ended;
    // Seven cells take 15 bytes, an odd number, so boundaries between pieces of an even size keep
    // falling at different points of the pattern.
    for (size_t i = 0; i < map.cells.size(); ++i) every_cell_ended += map.cells.substr(i, 1) + (i % 7 ? "\n" : "\n\n");
    for (const std::string& bytes :
         {editor_file, user_map_bytes(1, map.text(true)), user_map_bytes(1, every_cell_ended)}) {
        std::memset(tile_map, '#', sizeof tile_map);
        write_file(USER_MAP_FILE, bytes);
        ASSERT_EQ(load_user_map(), USER_MAP_READ);
        EXPECT_EQ(cells_now(), map.cells);
        EXPECT_STREQ(level_file_name, "qx_user1.zor");
    }
    // The first 100 cells of row 0, with the tile set word still whole, so the file is accepted.
    write_file(USER_MAP_FILE, user_map_bytes(4, map.text(false).substr(0, 100)));
    ASSERT_EQ(load_user_map(), USER_MAP_READ);
    EXPECT_EQ(tile_map[0][99], '.');
    EXPECT_EQ(tile_map[0][100], 0xFF) << "a short user map ends in empty cells";
}

TEST_F(LevelSetup, AUserMapWithoutAKnownTileSetIsRefusedWhole) {
    MapText map;
    map.put(12, 10, 'P');
    map.put(13, 10, 'A');
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The word 0x10000001 ends in a 1, so a check of its low bits alone would take it for tile set
    // 1. The last two files are too short to hold a word at all.
    const Case cases[] = {
        {"tile set 0", user_map_bytes(0, map.cells)},
        {"tile set 5", user_map_bytes(5, map.cells)},
        {"tile set -1", user_map_bytes(-1, map.cells)},
        {"tile set 0x10000001", user_map_bytes(0x10000001, map.cells)},
        {"a file of 3 bytes", std::string("\x01\x00\x00", 3)},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        // A refused user map must keep the level name chosen before it.
        std::strcpy(level_file_name, "qx_l05a.zor");
        write_file(USER_MAP_FILE, c.bytes);
        EXPECT_EQ(load_user_map(), USER_MAP_UNKNOWN_TILE_SET) << c.what;
        EXPECT_STREQ(level_file_name, "qx_l05a.zor") << c.what;
        EXPECT_EQ(cells_now(), std::string(MAP_CELLS, '#')) << c.what;
        EXPECT_EQ(active_records(), 0) << c.what;
    }
    std::remove(USER_MAP_FILE);
    // A file that cannot be opened has its own result, while an empty one does open and counts as
    // an unknown tile set.
    EXPECT_EQ(load_user_map(), USER_MAP_NOT_OPENED);
    EXPECT_EQ(active_records(), 0);
}

}  // namespace
