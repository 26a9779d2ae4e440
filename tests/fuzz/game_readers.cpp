/*
 * Feeds one input at a time to a chosen game reader and aborts when the reader accepts values
 * outside the ranges checked here. start_fuzzed_game must run first, since it sets up the platform
 * and moves the process into a temporary folder where the inputs are written under the names the
 * game opens. read_fuzzed_game_file then resets the global game state, runs the reader and cleans
 * up. In deep mode the readers also play a few frames on what was read. write_game_seeds uses the
 * same reset and play steps to produce starting inputs, one folder per reader.
 */
#include "game_readers.h"

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame_limits.h"
#include "fuzz_depth.h"
#include "game/draw/message_line.h"
#include "game/flow/main_menu.h"
#include "game/flow/restart_prompt.h"
#include "game/flow/saved_files.h"
#include "game/flow/startup.h"
#include "game/flow/story_loop.h"
#include "game/flow/user_map_session.h"
#include "game/world/file_words.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/tile_triggers.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "support/datafile_bytes.h"
#include "support/game_screen.h"
#include "support/program_run.h"

namespace {

constexpr int FRAMES_PER_INPUT = 6;
constexpr char BOOKMARK_FILE[] = "qx_001.bmk";
constexpr char DEMO_FILE[] = "qx.dem";
// A datafile's unpacked stream opens with "ALL." and the number of objects.
constexpr size_t DATAFILE_HEADER_BYTES = 8;
constexpr size_t DATAFILE_COUNT_AT = 4;

std::string work_dir;

// Aborting is what makes the fuzzer keep the input as a failure. Callers also rely on this not
// returning, as later checks assume that the earlier ones held.
[[noreturn]] void reader_fault(const char* reader, const char* what) {
    std::fprintf(stderr, "%s reader accepted a file the game cannot have written: %s\n", reader, what);
    std::abort();
}

void write_input(const char* name, const uint8_t* data, size_t size) {
    // Removing the name first makes fopen create a new file; if the name is a link, the link goes
    // and its target is not overwritten. An empty input still leaves an empty file.
    std::remove(name);
    std::FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    if (std::fclose(f) != 0) std::abort();
}

// Puts back what the next input must not inherit: the game as it stands at
// the title menu with the built-in options.
void reset_world() {
    release_every_input();
    std::memset(npc, 0, sizeof npc);
    reset_npcs();
    std::memset(tile_map, TILE_EMPTY, sizeof tile_map);
    clear_door_pair();
    std::memcpy(button_bindings, DEFAULT_BUTTON_BINDINGS, sizeof button_bindings);
    std::memcpy(key_bindings, DEFAULT_KEY_BINDINGS, sizeof key_bindings);
    effects_volume = ambience_volume = music_volume = DEFAULT_VOLUME;
    screen_reset_armed = 1;
    screen_mode = DEFAULT_SCREEN_MODE;
    game_speed_restriction = DEFAULT_GAME_SPEED;
    joystick_input = 1;
    flipped_controls = 0;
    gamma_on = 0;
    status_bar_mode = STATUS_BAR_RIGHT;
    stage = 1;
    plot_path = PLOT_PATH_A;
    difficulty = DIFFICULTY_NORMAL;
    game_mode = GAME_MODE_STORY;
    stage_state = STAGE_RUNNING;
    restart_reason = 0;
    restart_stage = 0;
    score = cadets_saved = civilians_lost = mars_distance = 0;
    demo_state = 0;
    demo_stage = 0;
    bookmark_pending = 0;
    bookmark_slot = 1;
    cheat_mode = debug_mode = ammo_tracking = map_view = pixel_locate = 0;
    strobe = cycles = fx_cycles = 0;
    camera_focus = scanner_view = zoom_state = prompt_flag = 0;
    for (int& r : zoom_rect) r = 0;
    message_line[0] = last_message[0] = '\0';
    message_timer = 0;
    level_file_name[0] = '\0';
    // Clears the frame and look counts too, so the six frames are a budget for one input.
    start_frame_limits(FRAMES_PER_INPUT);
}

// What every input leaves behind is taken away again.
void clean_up_after_input() {
    // Runs after every reader, so close_demo_file is also called when no demo was opened or when
    // read_demo has closed it already.
    stop_looping_sounds();
    release_datafile(level_data);
    close_demo_file();
    release_every_input();
}

// ---- the readers --------------------------------------------------------------

bool within(int v, int lowest, int highest) { return v >= lowest && v <= highest; }
// The two off marks are accepted beside the range 0 to 255.
bool is_volume(int v) { return within(v, 0, 255) || v == VOLUME_OFF || v == VOLUME_MENU_OFF; }

void check_options() {
    for (int b : button_bindings)
        if (!within(b, 0, BUTTON_BINDING_COUNT - 1)) reader_fault("options", "a button binding");
    // Allegro's key codes start at 1, so 0 names no key and is refused, as is KEY_MAX, which is
    // one past the last code.
    for (int k : key_bindings)
        if (!within(k, 1, KEY_MAX - 1)) reader_fault("options", "a key binding");
    if (!is_volume(effects_volume) || !is_volume(ambience_volume) || !is_volume(music_volume))
        reader_fault("options", "a volume");
    if (!within(screen_reset_armed, 0, 1) || !within(screen_mode, 1, 2)) reader_fault("options", "the screen words");
    if (!within(game_speed_restriction, 0, 255)) reader_fault("options", "the game speed");
}

// A story stage as a restart starts it: no prologue, no bookmark.
void play_story_stage(int stage_number) {
    // The plot path and difficulty are used as they stand, so a caller that wants others sets them
    // before the call, as read_level_maps does.
    stage = stage_number;
    restart_stage = stage_number;
    stage_state = STAGE_RUNNING;
    run_story_stage();
}

void read_options(FuzzDepth depth, const uint8_t* data, size_t size) {
    write_input(OPTIONS_FILE, data, size);
    // A refused file is a proper outcome and ends the input; only an accepted one is held to the
    // ranges.
    if (!load_options()) return;
    check_options();
    // Stage 2 plays with what was read: its bindings, volumes and pace.
    if (depth == FuzzDepth::Deep) play_story_stage(2);
}

void check_story_state(const char* reader) {
    if (!within(stage, 1, 10)) reader_fault(reader, "the stage");
    // The stage and the path are each known to be in range before stage_path_valid is asked about
    // the pair.
    if (!within(plot_path, PLOT_PATH_A, PLOT_PATH_C) || !stage_path_valid(stage, plot_path))
        reader_fault(reader, "the plot path");
    if (difficulty != DIFFICULTY_NORMAL && difficulty != DIFFICULTY_INSANE) reader_fault(reader, "the difficulty");
}

void read_bookmark_file(FuzzDepth depth, const uint8_t* data, size_t size) {
    write_input(BOOKMARK_FILE, data, size);
    // The reader alone calls the loader directly and plays nothing; a file it turns down is not
    // checked further.
    if (depth == FuzzDepth::Reader) {
        if (load_bookmark(BOOKMARK_FILE)) check_story_state("bookmark");
        return;
    }
    if (bookmark_stage(BOOKMARK_FILE) == 0) return;
    // As the bookmarks page starts it: the stage start loads the slot's file.
    bookmark_slot = 1;
    bookmark_pending = 1;
    stage = 1;
    stage_state = STAGE_RUNNING;
    run_story_stage();
    // The check has to follow the play, because the bookmark is loaded inside run_story_stage.
    check_story_state("bookmark");
}

void read_demo(FuzzDepth depth, const uint8_t* data, size_t size) {
    write_input(DEMO_FILE, data, size);
    if (!open_demo_file(DEMO_FILE, &demo_stage)) return;
    if (!within(demo_stage, 0, 10)) reader_fault("demo", "the stage");
    if (depth == FuzzDepth::Reader) {
        // Every frame to the end flag or one past the end of the file.
        const size_t frames = size / (DEMO_FRAME_WORDS * FILE_WORD_SIZE) + 1;
        // The stage word is shorter than a frame, so a file of n whole frames gives n + 1 reads,
        // the last of them past the end. The bound ends the loop even if no read changes
        // stage_state.
        for (size_t f = 0; f < frames && stage_state == STAGE_RUNNING; ++f) {
            // Cleared before each read, so that a frame the file does not fill cannot show the
            // inputs of the frame before.
            std::memset(demo_input, 0, sizeof demo_input);
            read_demo_frame();
        }
        close_demo_file();
        return;
    }
    // As the attract mode plays it.
    demo_state = 1;
    stage = demo_stage;
    stage_state = STAGE_RUNNING;
    run_story_stage();
    demo_state = 0;
    close_demo_file();
}

// The answers to a session's two questions, held before it starts: Y (one
// player), B (two, co-operative) or B and Y (two, deathmatch), chosen by
// the input, so that each kind of session is played on every kind of map.
void hold_session_answers(const uint8_t* data, size_t size) {
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) sum += data[i];
    // The byte sum picks the kind: 0 holds Y alone, 1 holds B alone and 2 holds both. The bytes 1,
    // 0, 0, 0 sum to 1 and give B, and an empty input gives Y. Raising one byte by one moves on to
    // the next kind unless the byte wraps.
    const unsigned kind = sum % 3;
    headless_set_input("Y", kind != 1);
    headless_set_input("B", kind != 0);
}

void read_user_map(FuzzDepth depth, const uint8_t* data, size_t size) {
    write_input(USER_MAP_FILE, data, size);
    reset_npcs();
    if (load_user_map() != USER_MAP_READ) return;
    bool known = false;
    // The loader reports its tile set through level_file_name, which must equal one of the known
    // names; these start at index 1.
    for (int set = 1; set <= USER_TILE_SET_COUNT; ++set) known = known || std::strcmp(level_file_name, USER_TILE_SET_FILES[set]) == 0;
    if (!known) reader_fault("user map", "the tile set");
    if (depth == FuzzDepth::Reader) return;
    stage = 0;
    game_mode = GAME_MODE_USER_MAP;
    stage_state = STAGE_RUNNING;
    // This has to come after reset_world, which lets every input go, and before the session, which
    // asks its questions at the start.
    hold_session_answers(data, size);
    run_user_map_session();
    // The pause wrapper turns a running stage into a quit at the sixth frame, so a count of 7
    // means that the session played on after it.
    if (frames_played() > FRAMES_PER_INPUT) reader_fault("user map", "a session that did not end with its frames");
}

// ---- level datafiles ------------------------------------------------------------

// A level datafile cut where its map objects begin.
struct LevelParts {
    bool read = false;
    std::string head;        // the header and the numbered entries
    std::string short_head;  // the header alone, counting the objects of the tail
    std::string tail;        // the map objects and whatever follows them
};

// Filled on first use and kept for the whole process, so a level is read and unpacked once and not
// for every input.
LevelParts level_parts[LEVEL_DATAFILE_COUNT];

const LevelParts& parts_of_level(int index) {
    LevelParts& p = level_parts[index];
    if (p.read) return p;
    p.read = true;
    const datafile_passwords::LevelEntry& level = datafile_passwords::LEVELS[index];
    const std::string stream = read_datafile_stream((data_dir() + "/" + level.file).c_str(), level.password);
    const std::vector<StreamObject> objects = stream_objects(stream);
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].name == "LEVEL_MAP") {
            // The cut is the end of the previous object's body, so the tail begins with
            // LEVEL_MAP's own header and not with its data. When LEVEL_MAP is the first object,
            // the cut falls right after the file header.
            const size_t cut = i == 0 ? DATAFILE_HEADER_BYTES : objects[i - 1].body_at + objects[i - 1].body_size;
            p.head = stream.substr(0, cut);
            p.tail = stream.substr(cut);
            p.short_head = stream.substr(0, DATAFILE_HEADER_BYTES);
            // The objects left out are taken off the count. With 12 objects and LEVEL_MAP at index
            // 9, the short header counts 3, which matches the tail.
            set_stream_word(p.short_head, DATAFILE_COUNT_AT, stream_word(stream, DATAFILE_COUNT_AT) - static_cast<uint32_t>(i));
        }
    // A found LEVEL_MAP puts at least the file header into head, so an empty head means that none
    // was found.
    if (p.head.empty()) {
        std::fprintf(stderr, "no map objects in the generated %s\n", level.file);
        std::abort();
    }
    return p;
}

// The (stage, plot path) of level datafile `index`, in the table's order.
void level_pair(int index, int& stage_number, int& path) {
    // Searches level_index backwards by trying each pair and takes the first that matches. The
    // arguments stay untouched when none does, so the caller gives them starting values.
    for (int s = 1; s <= 10; ++s)
        for (int p = PLOT_PATH_A; p <= PLOT_PATH_C; ++p)
            if (level_index(s, p) == index) {
                stage_number = s;
                path = p;
                return;
            }
}

void restore_level_file(const char* file) {
    // symlink fails when the name exists, so the input's file goes first. Afterwards the name
    // leads to the generated datafile again for whatever opens it next.
    std::remove(file);
    if (symlink((data_dir() + "/" + file).c_str(), file) != 0) std::abort();
}

// The reader alone takes the map objects without the pictures before them:
// the same walk and the same objects, a file a few kilobytes long.
void read_level_maps(FuzzDepth depth, const uint8_t* data, size_t size) {
    // An input of exactly the selector's length goes on, with no map objects at all.
    if (size < LEVEL_MAPS_SELECTOR_BYTES) return;
    const int index = data[0] % LEVEL_DATAFILE_COUNT;
    const datafile_passwords::LevelEntry& level = datafile_passwords::LEVELS[index];
    const LevelParts& parts = parts_of_level(index);
    // The object count in either header comes from the generated file, so an input can hold fewer
    // or more objects than its header promises. Deep mode needs the full head because a played
    // stage also uses the entries before the maps.
    const std::string file = (depth == FuzzDepth::Deep ? parts.head : parts.short_head) +
                             std::string(reinterpret_cast<const char*>(data) + LEVEL_MAPS_SELECTOR_BYTES,
                                         size - LEVEL_MAPS_SELECTOR_BYTES);
    // The name may be a link to the generated datafile, as restore_level_file leaves it; writing
    // through it would change the data that other inputs start from.
    std::remove(level.file);
    // The input is packed here with the level's password, so the fuzzer's changes land in the
    // unpacked stream and not in the packing.
    if (!write_datafile_stream(level.file, level.password, file)) std::abort();
    int stage_number = 1, path = PLOT_PATH_A;
    level_pair(index, stage_number, path);
    plot_path = path;
    // An even second byte means normal and an odd one insane, which fits the 0 and 1 that
    // write_level_map_seeds stores.
    difficulty = data[1] % 2 == 0 ? DIFFICULTY_NORMAL : DIFFICULTY_INSANE;
    if (depth == FuzzDepth::Deep) play_story_stage(stage_number);
    // The reader that opens the file again by the object's name.
    stage = stage_number;
    // The path is set again because a stage played just above may have changed it.
    plot_path = path;
    reset_npcs();
    load_level_map(level.file);
    restore_level_file(level.file);
}

// ---- seeds ---------------------------------------------------------------------

std::string read_whole(const std::string& name) {
    std::string bytes;
    // A file that cannot be opened gives the same empty string as an empty file.
    if (std::FILE* f = std::fopen(name.c_str(), "rb")) {
        char chunk[4096];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, got);
        std::fclose(f);
    }
    return bytes;
}

void write_seed(const std::string& dir, GameReader reader, const std::string& name, const std::string& bytes) {
    const std::string folder = dir + "/" + game_reader_name(reader);
    // The result is not looked at, since the folder exists from the second seed on. The parent
    // must exist already, which write_game_seeds sees to.
    mkdir(folder.c_str(), 0777);
    std::FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) std::abort();
}

std::string file_words(const std::vector<int32_t>& words) {
    std::string bytes(words.size() * FILE_WORD_SIZE, '\0');
    for (size_t i = 0; i < words.size(); ++i)
        encode_file_word(words[i], reinterpret_cast<unsigned char*>(&bytes[i * FILE_WORD_SIZE]));
    return bytes;
}

void write_option_seeds(const std::string& dir) {
    reset_world();
    if (!save_options()) std::abort();
    const std::string defaults = read_whole(OPTIONS_FILE);
    write_seed(dir, GameReader::Options, "defaults.opt", defaults);
    // A file that stops after 16 bytes gives the fuzzer a short form to start from.
    write_seed(dir, GameReader::Options, "bindings_only.opt", defaults.substr(0, 16));
    // Several of these values lie at the edges that check_options allows: 255 and the off mark for
    // volumes, 1 for the screen mode and 0 for the speed.
    key_bindings[4] = KEY_SPACE;
    effects_volume = VOLUME_OFF;
    music_volume = 255;
    screen_mode = 1;
    game_speed_restriction = 0;
    if (!save_options()) std::abort();
    write_seed(dir, GameReader::Options, "changed.opt", read_whole(OPTIONS_FILE));
}

// A bookmark as a bookmark point saves it, a few frames into the stage.
void write_bookmark_seeds(const std::string& dir) {
    const int pairs[][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {7, 1}, {8, 3}, {9, 2}, {10, 1}};
    for (const auto& pair : pairs) {
        reset_world();
        // Set after reset_world, which puts the path back to A.
        plot_path = pair[1];
        play_story_stage(pair[0]);
        clean_up_after_input();
        // Clean-up does not reset the world, so the bookmark is saved from the state that the
        // played frames left.
        if (!save_bookmark(BOOKMARK_FILE)) std::abort();
        write_seed(dir, GameReader::Bookmark, "stage_" + std::to_string(pair[0]) + "_" + std::to_string(pair[1]) + ".bmk",
                   read_whole(BOOKMARK_FILE));
    }
}

// The generated demo, and a short run to the right with jumps and shots
// for every stage, ending with the end flag.
void write_demo_seeds(const std::string& dir) {
    write_seed(dir, GameReader::Demo, "generated.dem", read_whole(data_dir() + "/" + DEMO_FILE));
    // Covers each stage number that read_demo accepts, 0 included.
    for (int demo = 0; demo <= 10; ++demo) {
        std::vector<int32_t> words = {demo};
        for (int frame = 0; frame < 40; ++frame) {
            // At frame 21, words 3, 4 and 7 are set, counting from 0: 21 divides by 7 but not by
            // 11, and is above 20. At frame 22, word 5 takes the place of word 4.
            const int32_t inputs[DEMO_FRAME_WORDS] = {0, 0, 0, 1, frame % 7 == 0, frame % 11 == 0, 0, frame > 20, 0};
            words.insert(words.end(), inputs, inputs + DEMO_FRAME_WORDS);
        }
        // The closing frame is all zeros but for its last word, the end flag.
        words.insert(words.end(), DEMO_FRAME_WORDS - 1, 0);
        words.push_back(1);
        write_seed(dir, GameReader::Demo, "stage_" + std::to_string(demo) + ".dem", file_words(words));
    }
}

// The cells of story maps as user maps, as the editor writes them: the
// tile-set word, then the grid.
void write_user_map_seeds(const std::string& dir) {
    const int stages[] = {1, 3, 6, 9};
    for (int k = 0; k < 4; ++k) {
        reset_world();
        stage = stages[k];
        const datafile_passwords::LevelEntry& level = datafile_passwords::LEVELS[level_index(stages[k], 1)];
        DATAFILE* d = load_datafile_with_password(level.file, level.password);
        const DATAFILE* map = d ? find_datafile_object(d, "LEVEL_MAP") : nullptr;
        if (!map) std::abort();
        // The cells are copied out because map points into the datafile, which is unloaded below.
        std::string cells(static_cast<const char*>(map->dat), static_cast<size_t>(map->size));
        // Line-end bytes are dropped, so that the rows follow one another without a break.
        cells.erase(std::remove(cells.begin(), cells.end(), '\n'), cells.end());
        unload_datafile(d);
        write_seed(dir, GameReader::UserMap, "set_" + std::to_string(k + 1) + ".map", file_words({k + 1}) + cells);
    }
}

void write_level_map_seeds(const std::string& dir) {
    for (int index = 0; index < LEVEL_DATAFILE_COUNT; ++index)
        for (int insane = 0; insane <= 1; ++insane) {
            std::string input(LEVEL_MAPS_SELECTOR_BYTES, '\0');
            // The index is below the number of level datafiles, so the modulo in read_level_maps
            // gives it back unchanged.
            input[0] = static_cast<char>(index);
            input[1] = static_cast<char>(insane);
            write_seed(dir, GameReader::LevelMaps,
                       std::string(datafile_passwords::LEVELS[index].file) + (insane ? ".insane" : ".normal"),
                       input + parts_of_level(index).tail);
        }
}

}  // namespace

void write_game_seeds(const char* dir) {
    // A relative folder would be looked up in the harness's temporary folder, so the caller passes
    // an absolute one.
    mkdir(dir, 0777);
    write_option_seeds(dir);
    write_bookmark_seeds(dir);
    write_demo_seeds(dir);
    write_user_map_seeds(dir);
    write_level_map_seeds(dir);
    reset_world();
}

// These names are also the seed folders' names. The empty string is reached only by a value
// outside the listed readers.
const char* game_reader_name(GameReader reader) {
    switch (reader) {
        case GameReader::Options: return "options";
        case GameReader::Bookmark: return "bookmark";
        case GameReader::Demo: return "demo";
        case GameReader::UserMap: return "user_map";
        case GameReader::LevelMaps: return "level_maps";
    }
    return "";
}

void start_fuzzed_game() {
    // A filled work_dir marks the set-up as done, so a second call does nothing.
    if (!work_dir.empty()) return;
    setenv("QX_HEADLESS", "1", 1);
    // Nothing looks at what the screen showed: no picture is hashed at every look.
    setenv("QX_HEADLESS_RECORD", "0", 1);
    // The drivers are chosen through the environment, so this must come before Allegro starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (allegro_init() != 0 || install_timer() != 0) std::abort();
    // install_sound reads its settings from the configuration, so they are given first. 24 is the
    // length of the text, with the line end counted as one byte.
    set_config_data("[sound]\nsound_freq=22050", 24);
    reserve_voices(32, 0);
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0) std::abort();
    if (set_gfx_mode(GFX_AUTODETECT, 320, 240, 0, 0) != 0 || install_keyboard() != 0 ||
        install_joystick(JOY_TYPE_AUTODETECT) != 0)
        std::abort();
    if (!load_game_datafiles()) {
        std::fprintf(stderr, "no generated game data in %s\n", data_dir().c_str());
        std::abort();
    }
    back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
    // SCREEN_W and SCREEN_H have their values only once set_gfx_mode has succeeded.
    zoom_buffer = create_bitmap(3 * SCREEN_W, 3 * SCREEN_H);
    work_dir = make_temp_dir("qx_fuzz_game_");
    link_game_data(work_dir);
    if (chdir(work_dir.c_str()) != 0) std::abort();
    // Registered after work_dir was constructed, so it runs before that string is destroyed. An
    // abort skips it and leaves the folder behind.
    std::atexit([] { remove_tree(work_dir); });
}

void read_fuzzed_game_file(GameReader reader, FuzzDepth depth, const uint8_t* data, size_t size) {
    reset_world();
    switch (reader) {
        case GameReader::Options: read_options(depth, data, size); break;
        case GameReader::Bookmark: read_bookmark_file(depth, data, size); break;
        case GameReader::Demo: read_demo(depth, data, size); break;
        case GameReader::UserMap: read_user_map(depth, data, size); break;
        case GameReader::LevelMaps: read_level_maps(depth, data, size); break;
    }
    // The readers return early at many points, so the clean-up stands here, where each of those
    // returns reaches it.
    clean_up_after_input();
}
