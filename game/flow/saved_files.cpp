#include "game/flow/saved_files.h"

#include <allegro.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "game/world/file_words.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/stage_scripts.h"
#include "game/world/tile_triggers.h"
#include "game/world/world_data.h"
#include "platform/common/safe_file.h"

std::FILE* demo_file = nullptr;

// Files written by any build must read back in any other.
static_assert(OPTIONS_FILE_SIZE == 72);
static_assert(NPC_COUNT == 200 && BOOKMARK_MAP_OFFSET == 24064 && BOOKMARK_FILE_SIZE == 35314);
static_assert(sizeof tile_map == MAP_CELLS);

namespace {

constexpr int DEFAULT_SCREEN_RESET_ARMED = 1;

// ---- whole files in memory ---------------------------------------------------

// Reads the first `capacity` bytes of a file (fewer when it is shorter);
// answers their count, or -1 when the file cannot be opened.
long read_file_start(const char* name, unsigned char* buffer, size_t capacity) {
    std::FILE* f = std::fopen(name, "rb");
    if (!f) return -1;
    const size_t got = std::fread(buffer, 1, capacity, f);
    std::fclose(f);
    return static_cast<long>(got);
}

int32_t word_at(const unsigned char* bytes, long index) { return decode_file_word(bytes + index * FILE_WORD_SIZE); }

void put_word(unsigned char* bytes, long index, int32_t value) {
    encode_file_word(value, bytes + index * FILE_WORD_SIZE);
}

// ---- options -------------------------------------------------------------------

struct OptionWord {
    int* target;
    int fallback;
    bool (*accepts)(int32_t value);
};

// The 18 words in file order, each with what the menus can set it to.
struct OptionTable {
    OptionWord words[OPTIONS_WORDS];
};

constexpr bool within(int32_t v, int32_t lowest, int32_t highest) { return v >= lowest && v <= highest; }

bool is_button_binding(int32_t v) { return within(v, 0, BUTTON_BINDING_COUNT - 1); }
bool is_key_binding(int32_t v) { return within(v, 1, KEY_MAX - 1); }
bool is_option_volume(int32_t v) { return within(v, 0, VOLUME_MAX) || v == VOLUME_OFF || v == VOLUME_MENU_OFF; }
bool is_screen_reset_armed(int32_t v) { return v == 0 || v == 1; }
bool is_screen_mode(int32_t v) { return v == 1 || v == 2; }
bool is_game_speed(int32_t v) { return within(v, 0, GAME_SPEED_MAX); }

OptionTable option_table() {
    OptionTable t{};
    int k = 0;
    for (int i = 0; i < BUTTON_BINDING_COUNT; ++i)
        t.words[k++] = {&button_bindings[i], DEFAULT_BUTTON_BINDINGS[i], is_button_binding};
    for (int i = 0; i < KEY_BINDING_COUNT; ++i) t.words[k++] = {&key_bindings[i], DEFAULT_KEY_BINDINGS[i], is_key_binding};
    for (int* volume : {&effects_volume, &ambience_volume, &music_volume})
        t.words[k++] = {volume, DEFAULT_VOLUME, is_option_volume};
    t.words[k++] = {&screen_reset_armed, DEFAULT_SCREEN_RESET_ARMED, is_screen_reset_armed};
    t.words[k++] = {&screen_mode, DEFAULT_SCREEN_MODE, is_screen_mode};
    t.words[k++] = {&game_speed_restriction, DEFAULT_GAME_SPEED, is_game_speed};
    return t;
}

// ---- bookmarks -----------------------------------------------------------------

// Header words, in file order.
enum HeaderWord {
    H_STAGE,
    H_PLOT_PATH,
    H_SWITCH_L,
    H_SWITCH_LBRACE,
    H_SWITCH_RBRACE,
    H_SCORE,
    H_DIFFICULTY,
    H_CADETS_SAVED,
    H_CIVILIANS_LOST,
    H_MARS_DISTANCE,
    H_STAGE_EVENT,
    H_RESTART_REASON,
    H_START_SCORE,
    H_START_CADETS,
    H_START_SCORE_AGAIN,  // read back into start_score: this copy is the one that counts
    H_HAS_PARACHUTE,
};

// The 30 saved words of a record, in file order.
enum NpcWord {
    N_TYPE, N_ACTIVE, N_HEALTH, N_X, N_Y, N_VX, N_VY, N_HEIGHT, N_WIDTH, N_FACING,
    N_AMMO0, N_AMMO1, N_AMMO2, N_GRENADES, N_ANIM_FRAME, N_WEAPON, N_HAS_XGUN, N_DYING, N_DEAD, N_BURNED,
    N_RESCUED, N_HELI, N_HELI_AMMO, N_CAR, N_TANK, N_TANK_SHELLS, N_ROLLER, N_HAS_SCANNER, N_ITEMS_FOUND, N_KILLS,
};

struct SavedFields {
    int32_t* words[BOOKMARK_NPC_WORDS];
};

SavedFields saved_fields(NPC& n) {
    return {{&n.type, &n.active, &n.health, &n.x, &n.y, &n.vx, &n.vy, &n.height, &n.width, &n.facing,
             &n.ammo[0], &n.ammo[1], &n.ammo[2], &n.grenades, &n.anim_frame, &n.weapon, &n.has_xgun, &n.dying,
             &n.dead, &n.burned, &n.rescued, &n.heli, &n.heli_ammo, &n.car, &n.tank, &n.tank_shells, &n.roller,
             &n.has_scanner, &n.items_found, &n.kills}};
}

int* header_global(int word) {
    int* const globals[BOOKMARK_HEADER_WORDS] = {
        &stage,          &plot_path,          &switch_state_l, &switch_state_lbrace, &switch_state_rbrace,
        &score,          &difficulty,         &cadets_saved,   &civilians_lost,      &mars_distance,
        &stage_event,    &restart_reason,     &start_score,    &start_cadets,        &start_score,
        &has_parachute,
    };
    return globals[word];
}

// A frame can take the score past its cap, or below 0, before the rules set
// it back, so a bookmark may hold a little more than the cap either way.
constexpr int32_t LOWEST_SCORE = -SCORE_CAP;
constexpr int32_t HIGHEST_SCORE = 2 * SCORE_CAP;
// No count, speed or hit point of the game comes near this; it keeps every
// sum the rules make with a saved word far from overflow.
constexpr int32_t WORD_LIMIT = 1000000;
// Positions are clamped rather than refused; cell access is checked anyway.
constexpr int32_t SAVED_POSITION_LIMIT = 100000;
constexpr int32_t LOWEST_MARS_DISTANCE = -100;
constexpr int32_t HIGHEST_MARS_DISTANCE = 8000;

constexpr bool is_flag(int32_t v) { return v == 0 || v == 1; }
constexpr bool is_vehicle_state(int32_t v) { return within(v, 0, 3) || v == 10; }

bool header_ok(const int32_t* h) {
    return within(h[H_STAGE], 1, 10) && stage_path_valid(h[H_STAGE], h[H_PLOT_PATH]) && is_flag(h[H_SWITCH_L]) &&
           is_flag(h[H_SWITCH_LBRACE]) && is_flag(h[H_SWITCH_RBRACE]) &&
           within(h[H_SCORE], LOWEST_SCORE, HIGHEST_SCORE) &&
           (h[H_DIFFICULTY] == DIFFICULTY_NORMAL || h[H_DIFFICULTY] == DIFFICULTY_INSANE) &&
           within(h[H_CADETS_SAVED], 0, NPC_COUNT - 1) && within(h[H_CIVILIANS_LOST], 0, WORD_LIMIT) &&
           within(h[H_MARS_DISTANCE], LOWEST_MARS_DISTANCE, HIGHEST_MARS_DISTANCE) && is_flag(h[H_STAGE_EVENT]) &&
           within(h[H_RESTART_REASON], 0, 3) && within(h[H_START_SCORE_AGAIN], LOWEST_SCORE, HIGHEST_SCORE) &&
           within(h[H_START_CADETS], 0, NPC_COUNT - 1) && is_flag(h[H_HAS_PARACHUTE]);
}

// What a running game can leave in each saved word. x and y are clamped
// instead, after this test.
bool npc_word_ok(int word, int32_t v) {
    switch (word) {
        case N_TYPE: return within(v, 0, NPC_TYPE_LAST);
        case N_ACTIVE: return v == 0 || v == ACTIVE_MAP || v == ACTIVE_PARTICLE;
        case N_X:
        case N_Y: return true;
        case N_HEIGHT: return within(v, -32, 64);  // debris spawns with negative heights
        case N_WIDTH: return within(v, 0, 64);
        case N_ANIM_FRAME: return within(v, 0, 16);
        case N_WEAPON: return within(v, 0, 2);
        case N_DYING: return within(v, 0, 301);
        case N_BURNED: return within(v, 0, 6);
        case N_HAS_XGUN:
        case N_DEAD:
        case N_HAS_SCANNER: return is_flag(v);
        case N_HELI:
        case N_TANK:
        case N_ROLLER: return is_vehicle_state(v);
        case N_CAR: return is_vehicle_state(v) || v == 99;
        default: return within(v, -WORD_LIMIT, WORD_LIMIT);
    }
}

int32_t clamp_saved_position(int32_t v) {
    return v < -SAVED_POSITION_LIMIT ? -SAVED_POSITION_LIMIT : v > SAVED_POSITION_LIMIT ? SAVED_POSITION_LIMIT : v;
}

// A bookmark read whole and checked, ready to apply.
struct Bookmark {
    int32_t header[BOOKMARK_HEADER_WORDS];
    int32_t records[NPC_COUNT][BOOKMARK_NPC_WORDS];
    unsigned char map[MAP_ROWS][MAP_COLS];
};

// The file's bytes; one more than a bookmark holds, to see a longer file.
unsigned char bookmark_bytes[BOOKMARK_FILE_SIZE + 1];
Bookmark bookmark_read;

// Reads and checks bookmark `name` into `bookmark_read`; false when it is
// missing, not exactly a bookmark's size, or holds a value the game cannot have.
bool read_bookmark(const char* name) {
    const long size = read_file_start(name, bookmark_bytes, sizeof bookmark_bytes);
    if (size != BOOKMARK_FILE_SIZE) return false;
    Bookmark& b = bookmark_read;
    for (int w = 0; w < BOOKMARK_HEADER_WORDS; ++w) b.header[w] = word_at(bookmark_bytes, w);
    if (!header_ok(b.header)) return false;
    for (int i = 0; i < NPC_COUNT; ++i)
        for (int w = 0; w < BOOKMARK_NPC_WORDS; ++w) {
            const int32_t v = word_at(bookmark_bytes, BOOKMARK_HEADER_WORDS + i * BOOKMARK_NPC_WORDS + w);
            if (!npc_word_ok(w, v)) return false;
            b.records[i][w] = w == N_X || w == N_Y ? clamp_saved_position(v) : v;
        }
    // Bookmark points are touched by player 1, so record 0 is always the player.
    const int32_t* player = b.records[0];
    if (player[N_ACTIVE] == 0 || (player[N_TYPE] != NPC_HERO && player[N_TYPE] != NPC_CADET)) return false;
    std::memcpy(b.map, bookmark_bytes + BOOKMARK_MAP_OFFSET, sizeof b.map);
    return true;
}

void apply_bookmark(const Bookmark& b) {
    for (int w = 0; w < BOOKMARK_HEADER_WORDS; ++w) *header_global(w) = b.header[w];
    for (int i = 0; i < NPC_COUNT; ++i) {
        NPC& n = npc[i];
        const SavedFields f = saved_fields(n);
        for (int w = 0; w < BOOKMARK_NPC_WORDS; ++w) *f.words[w] = b.records[i][w];
        n.cam_x = n.x - 110;
        n.cam_y = n.y - 50;
    }
    std::memcpy(tile_map, b.map, sizeof tile_map);
    clear_door_pair();
    for (int row = 0; row < MAP_ROWS; ++row)
        for (int col = 0; col < MAP_COLS; ++col) record_door_cell(tile_map[row][col], col, row);
    // The player is set one cell higher than saved, standing still.
    npc[0].y -= TILE_SIZE;
    npc[0].vx = 0;
}

}  // namespace

int load_options() {
    unsigned char bytes[OPTIONS_FILE_SIZE];
    const long size = read_file_start(OPTIONS_FILE, bytes, sizeof bytes);
    if (size < 0) return 0;
    const OptionTable table = option_table();
    // A word cut in two by the end of the file counts as missing.
    const long words = size / FILE_WORD_SIZE;
    for (long k = 0; k < words; ++k) {
        const OptionWord& o = table.words[k];
        const int32_t v = word_at(bytes, k);
        *o.target = o.accepts(v) ? v : o.fallback;
    }
    return 1;
}

int save_options() {
    unsigned char bytes[OPTIONS_FILE_SIZE];
    const OptionTable table = option_table();
    for (int k = 0; k < OPTIONS_WORDS; ++k) put_word(bytes, k, *table.words[k].target);
    return replace_file_contents(OPTIONS_FILE, bytes, sizeof bytes);
}

const char* bookmark_file_name(int slot) {
    static constexpr const char* NAMES[BOOKMARK_SLOT_COUNT] = {"qx_001.bmk", "qx_002.bmk", "qx_003.bmk"};
    return slot >= 1 && slot <= BOOKMARK_SLOT_COUNT ? NAMES[slot - 1] : nullptr;
}

int load_bookmark(const char* name) {
    if (!name || !read_bookmark(name)) return 0;
    apply_bookmark(bookmark_read);
    return 1;
}

int save_bookmark(const char* name) {
    if (!name) return 0;
    unsigned char* bytes = bookmark_bytes;
    for (int w = 0; w < BOOKMARK_HEADER_WORDS; ++w) put_word(bytes, w, *header_global(w));
    for (int i = 0; i < NPC_COUNT; ++i) {
        const SavedFields f = saved_fields(npc[i]);
        for (int w = 0; w < BOOKMARK_NPC_WORDS; ++w)
            put_word(bytes, BOOKMARK_HEADER_WORDS + i * BOOKMARK_NPC_WORDS + w, *f.words[w]);
    }
    std::memcpy(bytes + BOOKMARK_MAP_OFFSET, tile_map, sizeof tile_map);
    return replace_file_contents(name, bytes, BOOKMARK_FILE_SIZE);
}

int bookmark_stage(const char* name) {
    if (!name || !read_bookmark(name)) return 0;
    return bookmark_read.header[H_STAGE];
}

int copy_bookmark(const char* from, const char* to) {
    if (!from || !to || !read_bookmark(from)) return 0;
    // read_bookmark left the file's bytes in the buffer.
    return replace_file_contents(to, bookmark_bytes, BOOKMARK_FILE_SIZE);
}

int open_demo_file(const char* name, int* demo_stage) {
    close_demo_file();
    if (!name) return 0;
    std::FILE* f = std::fopen(name, "rb");
    if (!f) return 0;
    unsigned char word[FILE_WORD_SIZE];
    const bool whole = std::fread(word, 1, sizeof word, f) == sizeof word;
    const int32_t header = whole ? decode_file_word(word) : -1;
    // Stage 0 is played as stage 1; any other stage has no level to play.
    if (!within(header, 0, 10)) {
        std::fclose(f);
        return 0;
    }
    demo_file = f;
    if (demo_stage) *demo_stage = header;
    return 1;
}

void close_demo_file() {
    if (demo_file) std::fclose(demo_file);
    demo_file = nullptr;
}

int read_demo_frame() {
    if (!demo_file) return 0;
    int32_t end_flag = 0;
    unsigned char word[FILE_WORD_SIZE];
    for (int i = 0; i < DEMO_FRAME_WORDS; ++i) {
        // Past the end a word keeps what it had: released inputs, no end flag.
        if (std::fread(word, 1, sizeof word, demo_file) != sizeof word) continue;
        if (i < DEMO_INPUT_WORDS)
            demo_input[i] = decode_file_word(word);
        else
            end_flag = decode_file_word(word);
    }
    if (end_flag != 0) stage_state = STAGE_QUIT;
    return 1;
}
