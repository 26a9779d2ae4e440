/*
 * Checks the options, bookmark and demo files both ways: the bytes a save writes, and what a load
 * does to the game's globals. The files are built from 4-byte words, which small helpers read,
 * patch or string together, so a damaged file is usually a good one with a single word changed.
 * Between a save and a load the tests overwrite the globals, since a loader that did nothing would
 * otherwise pass. Options are repaired word by word, a bookmark is taken whole or refused whole,
 * and a demo that ends early plays on with empty input.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/saved_files.h"
#include "game/flow/stage_start.h"
#include "game/world/file_words.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/stage_scripts.h"
#include "game/world/tile_triggers.h"
#include "game/world/world_data.h"
#include "support/headless_allegro.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

using Bytes = std::vector<unsigned char>;

// The index counts words, not bytes: word 12 is read from byte 48.
int32_t word_of(const Bytes& b, long index) { return decode_file_word(b.data() + index * 4); }
void set_word(Bytes& b, long index, int32_t v) { encode_file_word(v, b.data() + index * 4); }
Bytes words_file(const std::vector<int32_t>& words) {
    Bytes b(words.size() * 4);
    for (size_t i = 0; i < words.size(); ++i) set_word(b, static_cast<long>(i), words[i]);
    return b;
}

// ---- options -------------------------------------------------------------------

// All 18 option words, in file order.
std::vector<int> option_words() {
    // The order is four buttons, eight keys, then the six single settings. It has to agree with
    // set_option_words and with the tables of expected words.
    std::vector<int> v(button_bindings, button_bindings + BUTTON_BINDING_COUNT);
    v.insert(v.end(), key_bindings, key_bindings + KEY_BINDING_COUNT);
    for (int w : {effects_volume, ambience_volume, music_volume, screen_reset_armed, screen_mode,
                  game_speed_restriction})
        v.push_back(w);
    return v;
}

// The reverse of option_words, for a list of all 18 words: 0 to 3 are buttons, 4 to 11 keys, 12 to
// 14 volumes, and 15 to 17 the screen reset, screen mode and game speed.
void set_option_words(const std::vector<int>& v) {
    std::copy(v.begin(), v.begin() + 4, button_bindings);
    std::copy(v.begin() + 4, v.begin() + 12, key_bindings);
    effects_volume = v[12];
    ambience_volume = v[13];
    music_volume = v[14];
    screen_reset_armed = v[15];
    screen_mode = v[16];
    game_speed_restriction = v[17];
}

// These must equal the defaults built into the loader, as a refused word is expected to come back
// as the one listed here.
const std::vector<int> DEFAULT_OPTIONS = {3, 1, 2, 0, 84, 85, 82, 83, 1, 26, 19, 24, 160, 160, 160, 1, 2, 20};
// Valid, and different from every default.
const std::vector<int> OTHER_OPTIONS = {0, 3, 1, 2, 1, 2, 3, 4, 5, 6, 7, 120, 255, -1, 0, 0, 1, 255};

class Options : public ::testing::Test {
protected:
    // The options are globals that outlive a test, so the defaults are set before and put back
    // after.
    void SetUp() override { set_option_words(DEFAULT_OPTIONS); }
    void TearDown() override { set_option_words(DEFAULT_OPTIONS); }
    TempFolder folder;
};

TEST_F(Options, TheDefaultsAreSavedAsTheirEighteenWords) {
    ASSERT_EQ(save_options(), 1);
    const Bytes file = read_bytes(OPTIONS_FILE);
    // 18 words of 4 bytes.
    ASSERT_EQ(file.size(), 72u);
    for (int k = 0; k < 18; ++k) EXPECT_EQ(word_of(file, k), DEFAULT_OPTIONS[static_cast<size_t>(k)]) << "word " << k + 1;
}

TEST_F(Options, SavedOptionsReadBack) {
    set_option_words(OTHER_OPTIONS);
    ASSERT_EQ(save_options(), 1);
    // The defaults go back in first, so the other values can come from nothing but the file.
    set_option_words(DEFAULT_OPTIONS);
    ASSERT_EQ(load_options(), 1);
    EXPECT_EQ(option_words(), OTHER_OPTIONS);
}

// Before each read the options hold OTHER_OPTIONS, so a word the file does not
// reach shows as kept and a word refused shows as its built-in default.
TEST_F(Options, ShortAndDamagedFilesKeepOrDefaultWordByWord) {
    struct Case {
        const char* what;
        Bytes file;
        std::vector<int> expected;
    };
    // The list is taken by value, so the change is made to a copy.
    auto with = [](std::vector<int> v, size_t word, int value) {
        v[word] = value;
        return v;
    };
    // Builds a file of defaults with one word replaced, so the outcome hangs on that word.
    auto file_with = [&](size_t word, int32_t value) {
        std::vector<int32_t> w(DEFAULT_OPTIONS.begin(), DEFAULT_OPTIONS.end());
        w[word] = value;
        return words_file(w);
    };
    // The expected result of a file with four words: buttons from the file, all else as it stood
    // before the read.
    std::vector<int> first_four = OTHER_OPTIONS;
    std::copy(DEFAULT_OPTIONS.begin(), DEFAULT_OPTIONS.begin() + 4, first_four.begin());
    Bytes sixteen = words_file({3, 1, 2, 0});
    Bytes eighteen = sixteen;
    eighteen.insert(eighteen.end(), {0x41, 0x00});  // a word cut in two
    Bytes longer = words_file(std::vector<int32_t>(DEFAULT_OPTIONS.begin(), DEFAULT_OPTIONS.end()));
    longer.insert(longer.end(), 8, 0xEE);
    // The cases sit on the edges of what is accepted: buttons 0 to 3, keys 1 to 126, screen modes
    // 1 and 2, and a game speed up to 255. Below zero a volume may be -1 or -5, while -2 and -6 go
    // back to the default. A refused word does not fail the load, which still returns 1, and the
    // words around it are read as usual.
    const Case cases[] = {
        {"16 bytes set the four buttons", sixteen, first_four},
        {"a word cut in two is ignored", eighteen, first_four},
        {"an empty file", {}, OTHER_OPTIONS},
        {"bytes after the 18 words", longer, DEFAULT_OPTIONS},
        {"button 4", file_with(2, 4), DEFAULT_OPTIONS},
        {"button -1", file_with(0, -1), DEFAULT_OPTIONS},
        {"key 0", file_with(4, 0), DEFAULT_OPTIONS},
        {"key 127", file_with(11, 127), DEFAULT_OPTIONS},
        {"key 126", file_with(11, 126), with(DEFAULT_OPTIONS, 11, 126)},
        {"key -2147483648", file_with(7, INT32_MIN), DEFAULT_OPTIONS},
        {"volume 256", file_with(12, 256), DEFAULT_OPTIONS},
        {"volume -2", file_with(13, -2), DEFAULT_OPTIONS},
        {"volume -1", file_with(14, -1), with(DEFAULT_OPTIONS, 14, -1)},
        // The menu steps a volume from 0 down to -5, its OFF, and may save it so.
        {"volume -5", file_with(12, -5), with(DEFAULT_OPTIONS, 12, -5)},
        {"volume -6", file_with(13, -6), DEFAULT_OPTIONS},
        {"screen reset 2", file_with(15, 2), DEFAULT_OPTIONS},
        {"screen mode 0", file_with(16, 0), DEFAULT_OPTIONS},
        {"screen mode 3", file_with(16, 3), DEFAULT_OPTIONS},
        {"screen mode 1", file_with(16, 1), with(DEFAULT_OPTIONS, 16, 1)},
        {"game speed -1", file_with(17, -1), DEFAULT_OPTIONS},
        {"game speed 256", file_with(17, 256), DEFAULT_OPTIONS},
    };
    for (const Case& c : cases) {
        set_option_words(OTHER_OPTIONS);
        write_bytes(OPTIONS_FILE, c.file);
        EXPECT_EQ(load_options(), 1) << c.what;
        EXPECT_EQ(option_words(), c.expected) << c.what;
    }
    // A missing file returns 0, unlike an empty one, though both leave the options as they were.
    std::remove(OPTIONS_FILE);
    set_option_words(OTHER_OPTIONS);
    EXPECT_EQ(load_options(), 0);
    EXPECT_EQ(option_words(), OTHER_OPTIONS);
}

TEST_F(Options, AFailedSaveSaysSoAndKeepsTheOldFile) {
    ASSERT_EQ(save_options(), 1);
    const Bytes before = read_bytes(OPTIONS_FILE);
    // A folder with the temporary file's name stops the save before it can touch the old file.
    fs::create_directory(std::string(OPTIONS_FILE) + ".tmp");
    set_option_words(OTHER_OPTIONS);
    EXPECT_EQ(save_options(), 0);
    EXPECT_EQ(read_bytes(OPTIONS_FILE), before);
}

// ---- bookmarks -----------------------------------------------------------------

// The 30 saved words of a record, in file order.
std::vector<int32_t*> saved_words(NPC& n) {
    // The pointers lead into n itself, so the same list serves to read and to fill a record, and
    // is valid as long as n is. Word w of record i is word 16 + i * 30 + w of the file, so
    // rescued, at 20 here, is word 246 for record 7.
    return {&n.type, &n.active, &n.health, &n.x, &n.y, &n.vx, &n.vy, &n.height, &n.width, &n.facing,
            &n.ammo[0], &n.ammo[1], &n.ammo[2], &n.grenades, &n.anim_frame, &n.weapon, &n.has_xgun, &n.dying,
            &n.dead, &n.burned, &n.rescued, &n.heli, &n.heli_ammo, &n.car, &n.tank, &n.tank_shells, &n.roller,
            &n.has_scanner, &n.items_found, &n.kills};
}

std::vector<int*> header_globals() {
    // The 16 header words in file order. start_score stands at 12 and again at 14, so whoever
    // writes through the list leaves the value written last.
    return {&stage, &plot_path, &switch_state_l, &switch_state_lbrace, &switch_state_rbrace, &score, &difficulty,
            &cadets_saved, &civilians_lost, &mars_distance, &stage_event, &restart_reason, &start_score,
            &start_cadets, &start_score, &has_parachute};
}

// Everything a bookmark can change, to see that a refused one changes nothing.
struct GameSnapshot {
    NPC records[NPC_COUNT];
    unsigned char map[MAP_ROWS][MAP_COLS];
    std::vector<int> header;
    int doors[DOOR_PAIR_WORDS];

    static GameSnapshot take() {
        // The header keeps values rather than pointers, so the snapshot does not follow later
        // changes.
        GameSnapshot s;
        std::memcpy(s.records, npc, sizeof npc);
        std::memcpy(s.map, tile_map, sizeof tile_map);
        for (int* g : header_globals()) s.header.push_back(*g);
        std::memcpy(s.doors, door_pair, sizeof door_pair);
        return s;
    }
    bool same_as_now() const {
        const GameSnapshot now = take();
        // Whole records are compared, so a refused load that touched a field outside the file,
        // such as breath or cam_x, is noticed too.
        return std::memcmp(records, now.records, sizeof records) == 0 && std::memcmp(map, now.map, sizeof map) == 0 &&
               header == now.header && std::memcmp(doors, now.doors, sizeof doors) == 0;
    }
};

class Bookmarks : public ::testing::Test {
protected:
    void SetUp() override {
        // reset_npcs does not clear all fields: crouch, for one, outlives it, as a later test
        // relies on. The memset keeps such values from passing between tests.
        std::memset(npc, 0, sizeof npc);
        reset_npcs();
        clear_door_pair();
    }

    // A stage in the middle of play, every saved value different and valid.
    static void make_game_state() {
        stage = 8;
        plot_path = PLOT_PATH_C;
        switch_state_l = 1;
        switch_state_lbrace = 0;
        switch_state_rbrace = 1;
        score = 4321;
        difficulty = DIFFICULTY_INSANE;
        cadets_saved = 3;
        civilians_lost = 2;
        mars_distance = -40;
        stage_event = 1;
        restart_reason = 2;
        start_score = 1200;
        start_cadets = 5;
        has_parachute = 1;
        for (int i = 0; i < NPC_COUNT; ++i) {
            NPC& n = npc[i];
            // Record 0 has to be the hero on the map, or the loader refuses the file. The other
            // records run through the types 0 to 23.
            n.type = i == 0 ? NPC_HERO : i % 24;
            n.active = i == 0 ? ACTIVE_MAP : i % 3 == 0 ? 0 : i % 3 == 1 ? ACTIVE_MAP : ACTIVE_PARTICLE;
            n.health = 47 - i;
            n.x = 100 + i * 20;
            n.y = 200 + i * 10;
            n.vx = i % 7 - 3;
            n.vy = i % 5;
            // Many of these formulas reach the edge of what a load accepts: the height runs from
            // -32 to 64, the width to 64 and the animation frame to 16.
            n.height = i % 97 - 32;
            n.width = i % 65;
            n.facing = 2 + i % 2;
            n.ammo[0] = i;
            n.ammo[1] = i + 1;
            n.ammo[2] = i + 2;
            n.grenades = i + 3;
            n.anim_frame = i % 17;
            n.weapon = i % 3;
            n.has_xgun = i % 2;
            n.dying = i % 302;
            n.dead = (i / 2) % 2;
            n.burned = i % 7;
            n.rescued = (i / 3) % 2;
            n.heli = i % 4;
            n.heli_ammo = 30 + i;
            // A car is 0 to 3 or 99, with nothing between: record 4 gets 99, record 5 gets 1.
            n.car = i % 5 == 4 ? 99 : i % 4;
            n.tank = i % 11 == 0 ? 10 : 0;
            n.tank_shells = 40 + i;
            n.roller = i % 13 == 0 ? 3 : 0;
            n.has_scanner = (i / 5) % 2;
            n.items_found = i / 4;
            n.kills = i / 6;
            // Not saved: these must not come back.
            n.breath = 999;
            n.cooldown = 44;
            n.cam_x = 7;
            n.parked_tile = 'T';
        }
        for (int r = 0; r < MAP_ROWS; ++r)
            for (int c = 0; c < MAP_COLS; ++c) {
                const auto code = static_cast<unsigned char>((r * 31 + c * 7) % 251);
                // Door marks that the formula happens to produce are blanked, so the three placed
                // below are the only ones on the map.
                tile_map[r][c] = code == '[' || code == ']' ? '.' : code;
            }
        tile_map[40][60] = '[';
        tile_map[41][70] = ']';
        tile_map[42][80] = ']';
    }

    TempFolder folder;
};

TEST_F(Bookmarks, TheFileLayoutWordByWord) {
    make_game_state();
    // The saver writes the words as they stand: every checked word holds a
    // value of its own (start_score, saved twice, aside), so a writer that
    // swaps two words fails.
    const std::vector<int*> header = header_globals();
    // The header becomes 1001, 1002 and so on, which no load would accept but a save writes as it
    // is. The two start_score words share one variable, hence its own value of 777 afterwards.
    for (size_t w = 0; w < header.size(); ++w) *header[w] = 1001 + static_cast<int>(w);
    start_score = 777;
    for (int i : {0, 7, 199}) {
        const std::vector<int32_t*> fields = saved_words(npc[i]);
        // The thousands give the record and the rest the word: word 20 of record 7 holds 9020.
        for (size_t w = 0; w < fields.size(); ++w) *fields[w] = (i + 2) * 1000 + static_cast<int32_t>(w);
    }
    ASSERT_EQ(save_bookmark("qx_001.bmk"), 1);
    const Bytes file = read_bytes("qx_001.bmk");
    // 16 header words and 200 records of 30 words make 6016 words, or 24064 bytes. The map follows
    // with one byte for each cell, 11250 in all.
    ASSERT_EQ(file.size(), 35314u);

    for (long w = 0; w < 16; ++w) EXPECT_EQ(word_of(file, w), *header[static_cast<size_t>(w)]) << "header word " << w + 1;
    EXPECT_EQ(word_of(file, 12), 777);
    EXPECT_EQ(word_of(file, 14), 777) << "word 15 repeats start_score";

    for (int i : {0, 7, 199}) {
        const std::vector<int32_t*> fields = saved_words(npc[i]);
        for (long w = 0; w < 30; ++w)
            EXPECT_EQ(word_of(file, 16 + i * 30 + w), *fields[static_cast<size_t>(w)]) << "record " << i << " word " << w;
    }
    EXPECT_EQ(word_of(file, 16 + 7 * 30 + 20), npc[7].rescued) << "rescued sits between burned and heli";
    EXPECT_EQ(std::memcmp(file.data() + 24064, tile_map, MAP_CELLS), 0);
}

TEST_F(Bookmarks, ASavedStageComesBackWhole) {
    make_game_state();
    NPC saved[NPC_COUNT];
    std::memcpy(saved, npc, sizeof npc);
    unsigned char saved_map[MAP_ROWS][MAP_COLS];
    std::memcpy(saved_map, tile_map, sizeof tile_map);
    std::vector<int> saved_header;
    for (int* g : header_globals()) saved_header.push_back(*g);
    ASSERT_EQ(save_bookmark("qx_002.bmk"), 1);

    // What stage start does before it loads a bookmark, and a different game.
    for (int* g : header_globals()) *g = 0;
    std::memset(tile_map, '.', sizeof tile_map);
    // crouch is not in the file, and this 1 must still be there after the load, while cam_x,
    // cooldown and the other fields checked below are set anew.
    for (NPC& n : npc) n.crouch = 1;
    reset_npcs();
    door_pair[DOOR_FADE_PENDING] = 1;

    ASSERT_EQ(load_bookmark("qx_002.bmk"), 1);
    std::vector<int> header_now;
    for (int* g : header_globals()) header_now.push_back(*g);
    EXPECT_EQ(header_now, saved_header);
    EXPECT_EQ(std::memcmp(tile_map, saved_map, sizeof tile_map), 0);
    for (int i = 0; i < NPC_COUNT; ++i) {
        NPC expected = saved[i];
        // The load raises the player by 32 and stops his sideways speed: record 0 was saved at y
        // 200 with vx -3, and comes back at 168 with 0.
        if (i == 0) {
            expected.y -= 32;
            expected.vx = 0;
        }
        const std::vector<int32_t*> want = saved_words(expected);
        const std::vector<int32_t*> got = saved_words(npc[i]);
        for (size_t w = 0; w < want.size(); ++w) EXPECT_EQ(*got[w], *want[w]) << "record " << i << " word " << w;
        // The view is worked out from the saved position: record 0 at (100, 200) gives cam_x -10
        // and cam_y 150, where the raised y would have given 118.
        EXPECT_EQ(npc[i].cam_x, saved[i].x - 110) << i;
        EXPECT_EQ(npc[i].cam_y, saved[i].y - 50) << i << ": the view as saved, before the player is raised";
        // The saved game had 44 here, 999 for breath and 'T' for parked_tile, so these checks fail
        // if any of them is carried over.
        EXPECT_EQ(npc[i].cooldown, 6) << i;
        EXPECT_EQ(npc[i].breath, 0) << i;
        EXPECT_EQ(npc[i].crouch, 1) << i;
        EXPECT_EQ(npc[i].parked_tile, '.') << i;
    }
    EXPECT_EQ(door_pair[DOOR_PRESENT], 1);
    // The column gives x and the row gives y, both times 32, so the '[' at row 40, column 60 lies
    // at (1920, 1280). Of the two ']' the one in row 42 replaces the one in row 41.
    EXPECT_EQ(door_pair[DOOR_OPEN_X], 60 * 32);
    EXPECT_EQ(door_pair[DOOR_OPEN_Y], 40 * 32);
    EXPECT_EQ(door_pair[DOOR_CLOSE_X], 80 * 32) << "the last ']' read";
    EXPECT_EQ(door_pair[DOOR_CLOSE_Y], 42 * 32);
    EXPECT_EQ(door_pair[DOOR_FADE_PENDING], 0);
}

TEST_F(Bookmarks, TheSecondStartScoreWinsAndPositionsAreClamped) {
    make_game_state();
    ASSERT_EQ(save_bookmark("qx_003.bmk"), 1);
    Bytes file = read_bytes("qx_003.bmk");
    // The two copies of start_score are made to differ, which a save cannot do, to show that word
    // 14 is the one kept.
    set_word(file, 12, 5000);
    set_word(file, 14, 6000);
    set_word(file, 16 + 0 * 30 + 4, INT32_MIN);  // npc 0 y
    set_word(file, 16 + 9 * 30 + 3, INT32_MAX);  // npc 9 x
    write_bytes("qx_003.bmk", file);
    reset_npcs();
    ASSERT_EQ(load_bookmark("qx_003.bmk"), 1);
    EXPECT_EQ(start_score, 6000);
    // The clamp comes before the raise, so y ends 32 below the lower limit, at -100032. The view
    // of record 9 likewise starts from the clamped x and ends at 99890.
    EXPECT_EQ(npc[0].y, -100000 - 32);
    EXPECT_EQ(npc[9].x, 100000);
    EXPECT_EQ(npc[9].cam_x, 100000 - 110);
}

TEST_F(Bookmarks, AMapWithoutDoorsLeavesNoDoorOfAnEarlierStage) {
    make_game_state();
    std::memset(tile_map, '.', sizeof tile_map);
    ASSERT_EQ(save_bookmark("qx_001.bmk"), 1);
    // Door ends left over from another stage. The loaded map has no marks to overwrite them, so
    // the load has to clear them itself.
    door_pair[DOOR_PRESENT] = 1;
    door_pair[DOOR_OPEN_X] = 320;
    door_pair[DOOR_CLOSE_X] = 640;
    ASSERT_EQ(load_bookmark("qx_001.bmk"), 1);
    EXPECT_FALSE(is_door_end_recorded(DOOR_OPEN_X));
    EXPECT_FALSE(is_door_end_recorded(DOOR_CLOSE_X));
}

TEST_F(Bookmarks, ADamagedBookmarkIsRefusedWholeAndChangesNothing) {
    make_game_state();
    ASSERT_EQ(save_bookmark("good.bmk"), 1);
    const Bytes good = read_bytes("good.bmk");
    // Works on a fresh copy of the good file, so damage does not add up from case to case.
    auto header_word = [&](long w, int32_t v) {
        Bytes b = good;
        set_word(b, w, v);
        return b;
    };
    // Turns a record and a field into a word of the file, past the 16 header words: field 0 of
    // record 5 is word 166.
    auto npc_word = [&](long record, long w, int32_t v) { return header_word(16 + record * 30 + w, v); };
    Bytes short_file(good.begin(), good.end() - 1);
    Bytes long_file = good;
    long_file.push_back('.');
    struct Case {
        const char* what;
        Bytes file;
    };
    // Most cases change one word to a value outside its range, some just past the edge, such as
    // height 65, and some at the ends of 32 bits, where careless arithmetic would overflow. Stage
    // 7 on plot path C is refused for the pair, as both words are fine alone. Record 0 must be an
    // active hero. A length that is off by one byte either way is refused as well.
    const Case cases[] = {
        {"a byte short", short_file},
        {"a byte long", long_file},
        {"only the header", Bytes(good.begin(), good.begin() + 64)},
        {"empty", {}},
        {"stage 0", header_word(0, 0)},
        {"stage 11", header_word(0, 11)},
        {"stage 7 on plot path C, which has no level", header_word(0, 7)},
        {"plot path 4", header_word(1, 4)},
        {"plot path 0", header_word(1, 0)},
        {"switch 2", header_word(3, 2)},
        {"score 2^31 - 1", header_word(5, INT32_MAX)},
        {"difficulty 0", header_word(6, 0)},
        {"difficulty 3", header_word(6, 3)},
        {"cadets -1", header_word(7, -1)},
        {"cadets 200", header_word(7, 200)},
        {"cadets 2^31 - 1", header_word(7, INT32_MAX)},
        {"civilians lost -1", header_word(8, -1)},
        {"mars distance 9000", header_word(9, 9000)},
        {"stage event 5", header_word(10, 5)},
        {"restart reason 4", header_word(11, 4)},
        {"restart reason -1", header_word(11, -1)},
        {"start cadets 500", header_word(13, 500)},
        {"start score -2^31", header_word(14, INT32_MIN)},
        {"parachute 2", header_word(15, 2)},
        {"no player in record 0", npc_word(0, 1, 0)},
        {"a soldier in record 0", npc_word(0, 0, NPC_SOLDIER)},
        {"npc type 24", npc_word(5, 0, 24)},
        {"npc type -1", npc_word(199, 0, -1)},
        {"active 2", npc_word(3, 1, 2)},
        {"height 65", npc_word(3, 7, 65)},
        {"width -1", npc_word(3, 8, -1)},
        {"anim frame -1", npc_word(3, 14, -1)},
        {"anim frame 17", npc_word(3, 14, 17)},
        {"weapon 3", npc_word(0, 15, 3)},
        {"weapon -1", npc_word(0, 15, -1)},
        {"X-gun 2", npc_word(0, 16, 2)},
        {"dying 302", npc_word(4, 17, 302)},
        {"dead -1", npc_word(4, 18, -1)},
        {"burned 7", npc_word(4, 19, 7)},
        {"heli 4", npc_word(4, 21, 4)},
        {"car 98", npc_word(4, 23, 98)},
        {"tank 11", npc_word(4, 24, 11)},
        {"roller -1", npc_word(4, 26, -1)},
        {"scanner 3", npc_word(4, 27, 3)},
        {"grenades 2^31 - 1", npc_word(0, 13, INT32_MAX)},
        {"speed -2^31", npc_word(6, 5, INT32_MIN)},
    };
    // The running game is made unlike the one in the file, so that even a partly applied bookmark
    // would differ from the snapshot.
    std::memset(npc, 0, sizeof npc);
    reset_npcs();
    std::memset(tile_map, 'x', sizeof tile_map);
    stage = 3;
    plot_path = 1;
    difficulty = 1;
    const GameSnapshot before = GameSnapshot::take();
    for (const Case& c : cases) {
        write_bytes("bad.bmk", c.file);
        EXPECT_EQ(load_bookmark("bad.bmk"), 0) << c.what;
        EXPECT_TRUE(before.same_as_now()) << c.what;
        EXPECT_EQ(read_bytes("bad.bmk"), c.file) << c.what << ": the file itself is kept";
    }
    EXPECT_EQ(load_bookmark("missing.bmk"), 0);
    EXPECT_TRUE(before.same_as_now());
}

// Stages 1 to 4 have one level for every plot path, but a plot path is still
// only ever A, B or C: any other word is damage, whatever the stage.
TEST_F(Bookmarks, APlotPathNoStageHasIsRefusedInEveryStage) {
    const int32_t bad_paths[] = {0, 4, -1, 1000, INT32_MAX, INT32_MIN};
    for (int stage_number = 1; stage_number <= 10; ++stage_number)
        for (int32_t path : bad_paths) {
            // Each round rebuilds the game, because the one before left stage 3 and empty records
            // behind.
            SetUp();
            make_game_state();
            stage = stage_number;
            plot_path = PLOT_PATH_A;
            ASSERT_EQ(save_bookmark("good.bmk"), 1);
            Bytes bad = read_bytes("good.bmk");
            set_word(bad, 1, path);
            write_bytes("qx_002.bmk", bad);
            std::memset(npc, 0, sizeof npc);
            reset_npcs();
            stage = 3;
            plot_path = PLOT_PATH_A;
            const GameSnapshot before = GameSnapshot::take();
            EXPECT_EQ(load_bookmark("qx_002.bmk"), 0) << "stage " << stage_number << " path " << path;
            EXPECT_TRUE(before.same_as_now()) << "stage " << stage_number << " path " << path;
            // Reading the stage and copying apply the same check as loading: the stage comes back
            // as 0 and no target file appears.
            EXPECT_EQ(bookmark_stage("qx_002.bmk"), 0) << "stage " << stage_number << " path " << path;
            EXPECT_EQ(copy_bookmark("qx_002.bmk", "qx_003.bmk"), 0) << "stage " << stage_number << " path " << path;
            EXPECT_FALSE(fs::exists("qx_003.bmk"));
        }
    for (int path = PLOT_PATH_A; path <= PLOT_PATH_C; ++path) {
        EXPECT_TRUE(stage_path_valid(2, path));
        EXPECT_NE(stage_title(4, path), nullptr);
        EXPECT_NE(stage_opening_message(1, path), nullptr);
    }
    // Outside A to C there is no title and no opening message, and the caller gets a null pointer.
    EXPECT_EQ(stage_title(1, 0), nullptr);
    EXPECT_EQ(stage_title(3, 4), nullptr);
    EXPECT_EQ(stage_opening_message(2, -1), nullptr);
    EXPECT_FALSE(stage_path_valid(4, 4));
    EXPECT_FALSE(stage_path_valid(1, 0));
}

TEST_F(Bookmarks, AFailedSaveSaysSoAndKeepsTheOldBookmark) {
    make_game_state();
    ASSERT_EQ(save_bookmark("qx_001.bmk"), 1);
    const Bytes before = read_bytes("qx_001.bmk");
    fs::create_directory("qx_001.bmk.tmp");
    // The score in memory now differs from the file, so the 4321 read at the end proves that the
    // old bookmark is still whole.
    score = 1;
    EXPECT_EQ(save_bookmark("qx_001.bmk"), 0);
    EXPECT_EQ(read_bytes("qx_001.bmk"), before);
    EXPECT_EQ(load_bookmark("qx_001.bmk"), 1);
    EXPECT_EQ(score, 4321);
}

TEST_F(Bookmarks, CopyingChecksTheSourceAndLeavesTheGameAlone) {
    make_game_state();
    ASSERT_EQ(save_bookmark("qx_001.bmk"), 1);
    // Score and stage differ from the 4321 and 8 in the file, so a copy that loaded the bookmark
    // on its way would be seen in the snapshot.
    score = 99;
    stage = 2;
    const GameSnapshot before = GameSnapshot::take();
    ASSERT_EQ(copy_bookmark("qx_001.bmk", "qx_003.bmk"), 1);
    EXPECT_EQ(read_bytes("qx_003.bmk"), read_bytes("qx_001.bmk"));
    EXPECT_TRUE(before.same_as_now());
    EXPECT_EQ(bookmark_stage("qx_003.bmk"), 8);

    Bytes damaged = read_bytes("qx_001.bmk");
    // Word 6 is the difficulty, and 9 is out of its range.
    set_word(damaged, 6, 9);
    write_bytes("qx_001.bmk", damaged);
    EXPECT_EQ(copy_bookmark("qx_001.bmk", "qx_002.bmk"), 0);
    EXPECT_FALSE(fs::exists("qx_002.bmk"));
    EXPECT_EQ(bookmark_stage("qx_001.bmk"), 0);
    // A missing file gives 0, the same answer as a damaged one.
    EXPECT_EQ(bookmark_stage("qx_002.bmk"), 0);
}

TEST(BookmarkFiles, SlotNames) {
    EXPECT_STREQ(bookmark_file_name(1), "qx_001.bmk");
    EXPECT_STREQ(bookmark_file_name(2), "qx_002.bmk");
    EXPECT_STREQ(bookmark_file_name(3), "qx_003.bmk");
    // Slots run from 1 to 3, and any number tried outside them gives a null pointer instead of a
    // name.
    EXPECT_EQ(bookmark_file_name(0), nullptr);
    EXPECT_EQ(bookmark_file_name(4), nullptr);
}

// ---- demos ---------------------------------------------------------------------

class Demos : public ::testing::Test {
protected:
    // demo_file is a global, so an open demo is closed here, before the folder member is destroyed
    // and before the next test.
    void TearDown() override { close_demo_file(); }
    // Run before a frame is read, so that input left from the frame before cannot pass for newly
    // read input.
    static void clear_inputs() { std::memset(demo_input, 0, sizeof demo_input); }
    TempFolder folder;
};

TEST_F(Demos, TheHeaderMustNameAStage) {
    struct Case {
        Bytes file;
        bool opens;
        int stage_word;
    };
    // The first word is the stage, and 0 to 10 are accepted. A file with less than one whole word
    // does not open.
    const Case cases[] = {
        {words_file({3, 1, 0}), true, 3},  {words_file({0}), true, 0},   {words_file({10}), true, 10},
        {words_file({11}), false, 0},      {words_file({-1}), false, 0}, {words_file({INT32_MIN}), false, 0},
        {Bytes{3, 0}, false, 0},           {Bytes{}, false, 0},
    };
    for (const Case& c : cases) {
        write_bytes("qx.dem", c.file);
        // -7 is no stage word in the table, so it shows that a refused file leaves the caller's
        // variable alone.
        int demo_stage = -7;
        EXPECT_EQ(open_demo_file("qx.dem", &demo_stage), c.opens ? 1 : 0) << word_of(c.file, 0);
        EXPECT_EQ(demo_file != nullptr, c.opens);
        EXPECT_EQ(demo_stage, c.opens ? c.stage_word : -7);
        close_demo_file();
    }
    EXPECT_EQ(open_demo_file("qx_002.dem", nullptr), 0);
    EXPECT_EQ(demo_file, nullptr);
}

TEST_F(Demos, FramesOfNineWordsAndAnEndThatNeverComes) {
    std::vector<int32_t> words = {4};
    // The first eight words go to demo_input unchanged, even a 7 or a -3, and the ninth is the end
    // flag.
    words.insert(words.end(), {1, 0, 0, 1, 0, 7, 0, 0, 0});   // up, right, jump held
    words.insert(words.end(), {0, 1, 0, 0, 1, 0, 0, -3, 0});  // down, fire, run held
    words.insert(words.end(), {5, 6});                        // a frame cut short
    Bytes file = words_file(words);
    file.push_back(9);  // and a word cut in two
    write_bytes("qx.dem", file);
    int demo_stage = 0;
    ASSERT_EQ(open_demo_file("qx.dem", &demo_stage), 1);
    EXPECT_EQ(demo_stage, 4);

    stage_state = STAGE_RUNNING;
    // The third frame finds two words, 5 and 6, and the rest reads as zero, including its end
    // flag. The fourth lies wholly past the end and is all zeros, yet the read still returns 1.
    const int expected[4][8] = {
        {1, 0, 0, 1, 0, 7, 0, 0}, {0, 1, 0, 0, 1, 0, 0, -3}, {5, 6, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};
    for (const auto& frame : expected) {
        clear_inputs();
        EXPECT_EQ(read_demo_frame(), 1);
        EXPECT_EQ(std::memcmp(demo_input, frame, sizeof frame), 0);
        EXPECT_EQ(stage_state, STAGE_RUNNING) << "the file's end does not end the demo";
    }
}

TEST_F(Demos, TheEndFlagEndsTheStageAsAQuit) {
    // The stage word 2, a frame of zeros, and a frame of ones whose end flag is 2, so a flag other
    // than 1 ends the demo too.
    write_bytes("qx.dem", words_file({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
    ASSERT_EQ(open_demo_file("qx.dem", nullptr), 1);
    stage_state = STAGE_RUNNING;
    clear_inputs();
    read_demo_frame();
    EXPECT_EQ(stage_state, STAGE_RUNNING);
    clear_inputs();
    read_demo_frame();
    EXPECT_EQ(stage_state, STAGE_QUIT);
    // The input of the ending frame is still stored.
    EXPECT_EQ(demo_input[7], 1);
    close_demo_file();
    // The state is set back to running to show that a read without an open demo returns 0 and does
    // not quit the stage.
    stage_state = STAGE_RUNNING;
    EXPECT_EQ(read_demo_frame(), 0) << "no demo open";
    EXPECT_EQ(stage_state, STAGE_RUNNING);
}

}  // namespace
