/*
 * Builds a level's starting world: map bytes become the tile grid and the npc records, and a stage
 * then gets its opening state. The loaders differ in where the bytes come from; each fills a
 * private grid through read_map_cells and calls apply_map only when nothing can be refused any
 * more, so a failed load leaves the world alone. apply_map puts the heroes down before the other
 * npcs, since the stage code takes record 0 for the player. init_stage comes after a load, because
 * it reads and changes npc[0] and the other records placed there.
 */
#include "game/world/level_setup.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/world/datafile_check.h"
#include "game/world/file_words.h"
#include "game/world/game_state.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/stage_scripts.h"
#include "game/world/tile_triggers.h"
#include "game/world/world_data.h"

char level_file_name[LEVEL_FILE_NAME_SIZE] = "";
int player_start[2] = {};
int door_pair[DOOR_PAIR_WORDS] = {0, 0, 0, DOOR_END_NONE, DOOR_END_NONE, DOOR_END_NONE, DOOR_END_NONE};
int start_score = 0;
int start_cadets = 0;
int start_inventory[START_INVENTORY_WORDS] = {};

namespace {

using MapGrid = unsigned char[MAP_ROWS][MAP_COLS];

constexpr char BOOKMARK_RESUMED_TEXT[] = "Bookmark Loaded.  Game Resumed...";
constexpr int MARS_DISTANCE_NORMAL = 8000;
constexpr int MARS_DISTANCE_INSANE = 4000;
constexpr int CADET_FOLLOWER_HEALTH = 32;

struct SpawnRule {
    unsigned char code;
    int type, health, height, width, ammo0;
    bool in_user_maps;
};

// What each npc start cell becomes; the 'P' cells are placed before these.
constexpr SpawnRule SPAWN_RULES[] = {
    {TILE_START_MARTIAN, NPC_MARTIAN, 52, 20, 20, 0, true},
    {TILE_START_MARTIAN_KING, NPC_MARTIAN_KING, 52, 20, 20, 0, false},
    {TILE_START_TRAFFIC, NPC_TRAFFIC, 52, 20, 20, 0, false},
    {TILE_START_WATER_CREATURE, NPC_WATER_CREATURE, 26, 20, 20, 0, false},
    {TILE_START_SCIENTIST, NPC_SCIENTIST, 28, 24, 20, 0, false},
    {TILE_START_CIVILIAN, NPC_CIVILIAN, 28, 20, 20, 0, false},
    {TILE_START_CIVILIAN_2, NPC_CIVILIAN_2, 26, 20, 20, 0, false},
    {TILE_START_CUSTODIAN, NPC_CUSTODIAN, 30, 24, 20, 50, true},
    {TILE_START_CADET, NPC_CADET, 35, 24, 20, 100, true},
    {TILE_START_POLICE, NPC_POLICE, 36, 24, 20, 50, true},
    {TILE_START_SOLDIER, NPC_SOLDIER, 36, 24, 20, 50, true},
    {TILE_START_SECURITY_ROBOT, NPC_SECURITY_ROBOT, 300, 24, 20, 0, true},
    {TILE_START_ENEMY_HELI, NPC_ENEMY_HELI, 400, 24, 20, 0, false},
    {TILE_START_POWER_GENERATOR, NPC_POWER_GENERATOR, 600, 64, 32, 0, false},
    {TILE_START_SKIPPY, NPC_SKIPPY, 600, 24, 20, 0, false},
};

// The first rule of each cell code, in story maps and in user maps: one
// look per cell while a map is placed.
constexpr signed char NO_SPAWN_RULE = -1;
// One entry for each value an unsigned char can hold, so a cell read from any file is a valid
// subscript without a range test. The entries are row numbers of SPAWN_RULES or NO_SPAWN_RULE.
struct SpawnRuleIndex {
    signed char story[256];
    signed char user[256];
};
constexpr SpawnRuleIndex make_spawn_rule_index() {
    SpawnRuleIndex index{};
    for (int code = 0; code < 256; ++code) index.story[code] = index.user[code] = NO_SPAWN_RULE;
    constexpr int rules = static_cast<int>(sizeof SPAWN_RULES / sizeof SPAWN_RULES[0]);
    // Runs from the last rule to the first, so that where two rules share a code the earlier one
    // is written last and wins.
    for (int i = rules - 1; i >= 0; --i) {
        index.story[SPAWN_RULES[i].code] = static_cast<signed char>(i);
        if (SPAWN_RULES[i].in_user_maps) index.user[SPAWN_RULES[i].code] = static_cast<signed char>(i);
    }
    return index;
}
constexpr SpawnRuleIndex SPAWN_RULE_INDEX = make_spawn_rule_index();

constexpr int HERO_HEALTH = 47;
constexpr int HERO_SIZE = 20;

// Opening messages by stage and plot path; nullptr where the pair has no level.
constexpr const char* OPENING_MESSAGES[10][3] = {
    {"You wake up in a LAB CELL! Good luck.", "You wake up in a LAB CELL! Good luck.",
     "You wake up in a LAB CELL! Good luck."},
    {"It's not over yet, find the CAVE EXIT!", "It's not over yet, find the CAVE EXIT!",
     "It's not over yet, find the CAVE EXIT!"},
    {"You're all clear... Run for the hills!", "You're all clear... Run for the hills!",
     "You're all clear... Run for the hills!"},
    {"They stopped chasing, but where to now?", "They stopped chasing, but where to now?",
     "They stopped chasing, but where to now?"},
    {"Who WERE they? Well, a city's ahead!", "Ah, civilization! Smell that city smog!", nullptr},
    {"Now bring your cadet brothers home!", "Those aliens you met are on the loose!", nullptr},
    {"Seems you aren't welcome here. Run!", "Now the suits AND cops are after you!", nullptr},
    {"This's nuts! How long can you keep running?", "Find G-SUB for further mission briefing!",
     "It looks like you're being disposed of..."},
    {"Find a way to board that FREIGHTER!", "Load and prepare for the mission ahead!",
     "It's up to you to locate the G-SUB!"},
    {"Stop this garbage from reaching Mars!!", "Time to flush out these alien invaders!",
     "Rescue the KING and destroy this lab!"},
};

// The 11,250 cells in reading order from a source that fills a chunk and
// answers how many bytes it gave (0 at its end): every '\n' is skipped
// wherever it stands, and the end of the data leaves 0xFF (the low byte of
// EOF) in every remaining cell. The runs between line ends are copied whole:
// a byte at a time was most of the cost of reading a map.
template <typename ReadChunk>
void read_map_cells(MapGrid& grid, ReadChunk read_chunk) {
    unsigned char* const cells = &grid[0][0];
    constexpr auto cell_count = static_cast<size_t>(MAP_CELLS);
    size_t filled = 0;
    unsigned char chunk[4096];
    while (filled < cell_count) {
        const size_t got = read_chunk(chunk, sizeof chunk);
        if (got == 0) break;
        const unsigned char* at = chunk;
        const unsigned char* const end = chunk + got;
        while (at < end && filled < cell_count) {
            const auto* line_end = static_cast<const unsigned char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
            // The run stops at the line end, the chunk end or the last free cell, whichever comes
            // first. A chunk of "ab\ncd" gives a run of 2, steps over the line end, then gives
            // another 2, so filled grows by 4. The last limit keeps memcpy inside the grid when
            // the data is longer than the map.
            const size_t run = std::min(static_cast<size_t>((line_end ? line_end : end) - at), cell_count - filled);
            std::memcpy(cells + filled, at, run);
            filled += run;
            at += run;
            if (at < end && *at == '\n') ++at;
        }
    }
    std::memset(cells + filled, 0xFF, cell_count - filled);
}

bool has_free_record() {
    for (const NPC& n : npc)
        if (n.active == 0) return true;
    return false;
}

// First pass: every 'P' becomes a hero, in reading order, so the first lands
// in record 0. The user map leaves its start marks in their place.
void place_players(bool user_map) {
    bool first = true;
    bool table_full = false;  // nothing frees a record while a map is placed
    // The 'P' cells found by memchr, in reading order: one look per cell.
    auto* const cells = static_cast<unsigned char*>(static_cast<void*>(tile_map));
    constexpr auto cell_count = static_cast<size_t>(MAP_CELLS);
    // The increment steps past the start just handled. When that was the last cell, i becomes
    // cell_count and memchr searches 0 bytes, finds nothing and ends the loop.
    for (size_t i = 0;; ++i) {
        auto* const start = static_cast<unsigned char*>(std::memchr(cells + i, TILE_START_HERO, cell_count - i));
        if (!start) return;
        i = static_cast<size_t>(start - cells);
        const int x = static_cast<int>(i % MAP_COLS) * TILE_SIZE;
        const int y = static_cast<int>(i / MAP_COLS) * TILE_SIZE;
        player_start[0] = x;
        player_start[1] = y;
        // Once a spawn has failed, the || skips the call for the remaining starts, but their cells
        // are still replaced below, so no 'P' stays in the map.
        table_full = table_full || !spawn_npc(NPC_HERO, ACTIVE_MAP, HERO_HEALTH, x, y, 0, 0, HERO_SIZE, HERO_SIZE, 0, 0, 0);
        *start = user_map ? (first ? TILE_FIRST_START : TILE_LATER_START) : TILE_EMPTY;
        first = false;
    }
}

// Second pass: the other npc start cells and, in story maps, the doors.
void place_npcs_and_doors(bool user_map) {
    bool table_full = false;  // nothing frees a record while a map is placed
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < MAP_COLS; ++col) {
            unsigned char& cell = tile_map[row][col];
            const signed char rule = (user_map ? SPAWN_RULE_INDEX.user : SPAWN_RULE_INDEX.story)[cell];
            if (rule != NO_SPAWN_RULE) {
                const SpawnRule& r = SPAWN_RULES[rule];
                table_full = table_full || !spawn_npc(r.type, ACTIVE_MAP, r.health, col * TILE_SIZE, row * TILE_SIZE, 0,
                                                      0, r.height, r.width, r.ammo0, 0, 0);
                // The cell is replaced even when the spawn failed. A water creature's cell turns
                // into water, since an empty tile would leave a dry hole where it starts.
                cell = r.code == TILE_START_WATER_CREATURE ? TILE_WATER_SWIM : TILE_EMPTY;
            }
            if (!user_map) record_door_cell(cell, col, row);
        }
}

// Needs an npc table that the caller has reset, as both passes take free records. The door pair
// must be cleared before the second pass, which writes into it; a user map records no doors and so
// keeps the cleared pair.
void apply_map(const MapGrid& grid, bool user_map) {
    std::memcpy(tile_map, grid, sizeof tile_map);
    clear_door_pair();
    place_players(user_map);
    place_npcs_and_doors(user_map);
}

void restore_carried_items(NPC& p) {
    p.grenades = carried_items[0];
    // The carried words run against the ammo array: word 1 goes to ammo[2], word 2 to ammo[1] and
    // word 3 to ammo[0]. Whoever fills carried_items has to keep this order.
    p.ammo[2] = carried_items[1];
    p.ammo[1] = carried_items[2];
    p.ammo[0] = carried_items[3];
    p.heli_ammo = carried_items[4];
    p.tank_shells = carried_items[5];
    // Only the stage-complete sequence writes these; a weapon outside the
    // three still never reaches the game as an index into `ammo`.
    p.weapon = carried_items[6] >= 0 && carried_items[6] <= 2 ? carried_items[6] : 0;
    p.has_xgun = carried_items[7];
}

void take_restart_snapshot() {
    const NPC& p = npc[0];
    // Must run before bring_back_cadets, which sets cadets_saved to 0; afterwards start_cadets
    // would lose the number carried in.
    start_score = score;
    start_cadets = cadets_saved;
    const int counts[START_INVENTORY_WORDS] = {p.ammo[0], p.ammo[1], p.ammo[2], p.grenades, p.tank_shells, p.heli_ammo};
    std::memcpy(start_inventory, counts, sizeof start_inventory);
    stage_event = 0;
    restart_reason = 0;
    switch_state_l = 0;
    switch_state_lbrace = 0;
    switch_state_rbrace = 0;
    has_parachute = 0;
}

void bring_back_cadets() {
    if (cadets_saved > 0) {
        // The count sets how many cadets are placed and is also handed to each spawn in the place
        // where a shot passes its horizontal speed: with 3 saved cadets and enough free records,
        // three start on the hero's spot with a speed of 3.
        const int count = cadets_saved;
        const int x = npc[0].x;
        const int y = npc[0].y;
        // A full table ends the placing: no further spawn could succeed.
        for (int i = 0; i < count && has_free_record(); ++i)
            spawn_npc(NPC_CADET, ACTIVE_MAP, CADET_FOLLOWER_HEALTH, x, y, count, 0, 24, 20, 100, 0, 0);
    }
    cadets_saved = 0;
    for (int i = 1; i < NPC_COUNT; ++i)
        if (npc[i].type == NPC_CADET && npc[i].dead == 0) npc[i].rescued = 1;
}

void apply_stage_conditions() {
    NPC& p = npc[0];
    // The first stage is played as a cadet and on plot path A. It returns before
    // restore_carried_items, so whatever carried_items still holds does not reach it.
    if (stage == 1) {
        civilians_lost = 0;
        p.type = NPC_CADET;
        zoom_state = 1;
        cadets_saved = 0;
        plot_path = PLOT_PATH_A;
        return;
    }
    if (stage < 2 || stage > 10) return;
    // Comes before the special cases, which replace the weapon and X-gun just restored; the other
    // way round the carried values would undo them.
    restore_carried_items(p);
    civilians_lost = 0;
    if (stage == 6) {
        p.car = 1;
        return;
    }
    if (stage >= 8 && plot_path == PLOT_PATH_B) has_parachute = 1;
    if (stage == 8 && plot_path == PLOT_PATH_B) {
        p.weapon = 0;
        p.has_xgun = 1;
        p.parachute = 1;
    } else if (stage == 8 && plot_path == PLOT_PATH_C) {
        p.weapon = 0;
        p.has_xgun = 0;
        p.struggle = 1;
        firewood_count = 0;
    } else if (stage == 10 && plot_path == PLOT_PATH_A) {
        mars_distance = difficulty == DIFFICULTY_INSANE ? MARS_DISTANCE_INSANE : MARS_DISTANCE_NORMAL;
    } else if (stage == 10 && plot_path == PLOT_PATH_B) {
        p.weapon = 0;
        p.has_xgun = 1;
    }
}

}  // namespace

void clear_door_pair() {
    door_pair[DOOR_PRESENT] = 0;
    door_pair[DOOR_FADE_PENDING] = 0;
    door_pair[DOOR_COOLDOWN] = 0;
    for (int i = DOOR_OPEN_X; i <= DOOR_CLOSE_Y; ++i) door_pair[i] = DOOR_END_NONE;
}

void record_door_cell(unsigned char code, int col, int row) {
    int x_index;
    if (code == TILE_DOOR_OPEN)
        x_index = DOOR_OPEN_X;
    else if (code == TILE_DOOR_CLOSE)
        x_index = DOOR_CLOSE_X;
    else
        return;
    door_pair[DOOR_PRESENT] = 1;
    door_pair[DOOR_COOLDOWN] = 0;
    // The y word must directly follow its x word. An open end at column 2, row 5 writes 2 *
    // TILE_SIZE to word 3 and 5 * TILE_SIZE to word 4. Of several equal ends in a map, the last in
    // reading order stays.
    door_pair[x_index] = col * TILE_SIZE;
    door_pair[x_index + 1] = row * TILE_SIZE;
}

const char* stage_opening_message(int stage_number, int path) {
    if (!stage_path_valid(stage_number, path)) return nullptr;
    return OPENING_MESSAGES[stage_number - 1][path - 1];
}

void select_level_datafile() {
    if (stage == 0) stage = 1;
    const char* name = level_datafile_name(stage, plot_path);
    if (!name) return;
    std::snprintf(level_file_name, sizeof level_file_name, "%s", name);
}

namespace {

const char* map_object_name() { return difficulty == DIFFICULTY_INSANE ? LEVEL_MAP_INSANE_OBJECT : LEVEL_MAP_OBJECT; }

}  // namespace

int load_level_map(const char* name) {
    const char* password = level_datafile_password(stage, plot_path);
    if (!name || !password) return 0;
    // The object's name is built apart: the datafile name stays as it is.
    char object[256];
    const int len = std::snprintf(object, sizeof object, "%s#%s", name, map_object_name());
    // snprintf answers the length it wanted to write, so 256 or more means the name was cut; a cut
    // name could open another object or none.
    if (len < 0 || len >= static_cast<int>(sizeof object)) return 0;
    // Finding the object by name follows the size words of every object
    // before it: they must be sound first.
    if (!datafile_is_whole(name, password)) return 0;

    // Static to keep the 11,250 bytes off the stack. Nothing of an earlier load can show through,
    // because read_map_cells writes each cell.
    static MapGrid grid;
    {
        // Allegro keeps one packfile password for the whole program, and both opening and reading
        // depend on it, so the scope has to enclose both.
        PackfilePasswordScope scope(password);
        PACKFILE* f = pack_fopen(object, F_READ);
        if (!f) return 0;
        read_map_cells(grid, [f](unsigned char* chunk, size_t n) {
            const long got = pack_fread(chunk, static_cast<long>(n), f);
            // A negative answer must become 0 here: cast to size_t it would be taken for a huge
            // count.
            return got > 0 ? static_cast<size_t>(got) : size_t{0};
        });
        pack_fclose(f);
    }
    apply_map(grid, false);
    return 1;
}

int load_level_map_from(const DATAFILE* level) {
    const DATAFILE* object = level ? find_datafile_object(level, map_object_name()) : nullptr;
    // A null pointer is accepted only with size 0, which gives a map of 0xFF cells. A negative
    // size has to be refused, since size - at would turn into a huge count below.
    if (!object || object->type != DAT_DATA || (!object->dat && object->size > 0) || object->size < 0) return 0;
    const auto* bytes = static_cast<const unsigned char*>(object->dat);
    const long size = object->size;
    long at = 0;
    static MapGrid grid;
    read_map_cells(grid, [bytes, size, &at](unsigned char* chunk, size_t n) {
        // at never passes size, so the difference is never negative. An object of 11,400 bytes is
        // handed out as 4096, 4096 and 3208 bytes.
        const size_t got = std::min(n, static_cast<size_t>(size - at));
        if (got > 0) std::memcpy(chunk, bytes + at, got);
        at += static_cast<long>(got);
        return got;
    });
    apply_map(grid, false);
    return 1;
}

UserMapLoad load_user_map() {
    std::FILE* f = std::fopen(USER_MAP_FILE, "rb");
    if (!f) return USER_MAP_NOT_OPENED;
    unsigned char word[FILE_WORD_SIZE] = {};
    const bool whole_word = std::fread(word, 1, sizeof word, f) == sizeof word;
    const int tile_set = whole_word ? decode_file_word(word) : 0;
    if (!is_user_tile_set(tile_set)) {
        std::fclose(f);
        return USER_MAP_UNKNOWN_TILE_SET;
    }
    static MapGrid grid;
    read_map_cells(grid, [f](unsigned char* chunk, size_t n) { return std::fread(chunk, 1, n, f); });
    std::fclose(f);

    std::snprintf(level_file_name, sizeof level_file_name, "%s", USER_TILE_SET_FILES[tile_set]);
    apply_map(grid, true);
    return USER_MAP_READ;
}

void init_stage() {
    fx_cycles = 0;
    cycles = 0;
    strobe = 0;
    sfx_attenuation = 0;
    wave_phase = 2;
    // Skipped with a bookmark pending, as it would overwrite the start values and reset the switch
    // states and the parachute.
    if (bookmark_pending == 0) take_restart_snapshot();

    const int origins[4] = {80, 92, 82, 92};
    std::memcpy(view_origins, origins, sizeof view_origins);
    for (int& z : zoom_rect) z = 0;
    zoom_state = 2;
    prompt_flag = 0;
    debug_mode = 0;
    ammo_tracking = 0;
    cheat_mode = 0;
    pixel_locate = 0;
    camera_focus = 0;
    map_view = 0;
    scanner_view = 0;

    if (const char* text = stage_opening_message(stage, plot_path)) post_message(text);
    if (bookmark_pending == 1) post_message(BOOKMARK_RESUMED_TEXT);

    if (stage >= 2 && stage <= 6) bring_back_cadets();
    for (int i = 1; i < NPC_COUNT; ++i)
        if (npc[i].type == NPC_WATER_CREATURE) npc[i].in_water = 1;

    // A resumed game keeps the weapons, vehicle and plot path it has; the stage conditions would
    // set them back to those of a fresh start.
    if (bookmark_pending == 1) return;
    apply_stage_conditions();
}
