#include "run_harness.h"

#include <allegro.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "game/draw/message_line.h"
#include "game/flow/main_menu.h"
#include "game/flow/saved_files.h"
#include "game/flow/startup.h"
#include "game/world/file_words.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/stage_scripts.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "support/game_screen.h"

using datagen::RecordedRun;
using datagen::RunCheck;
using datagen::RunCheckKind;
using datagen::RunMove;
using datagen::RunStart;

namespace {

constexpr int SFX_JINGLE = 55;
constexpr int SFX_CONFIRM_CHIME = 64;
constexpr int SFX_PROMPT_CHIME = 72;
constexpr int LEVEL_MUSIC = 7;
constexpr int LEVEL_CADET_MUSIC = 8;
constexpr const char* DEMO_FILE = "qx.dem";
constexpr int LAST_STAGE = 10;
constexpr const char* PASS_MESSAGE = "You search to find AUTHORIZATION PASS!";
constexpr int PASS_JINGLE_BEFORE = 30;  // frames before its check that the pass may be found in

// The pad's inputs for the eight of a frame, with the default bindings:
// fire A, jump X, weapon switch Y, run B.
constexpr const char* PAD_NAMES[datagen::RUN_INPUT_COUNT] = {"UP", "DOWN", "LEFT", "RIGHT", "A", "X", "Y", "B"};

std::string tap(const char* input, int sounds = 1) {
    return std::string("press ") + input + "\nvoices " + std::to_string(sounds) + "\nrelease " + input + "\n";
}

// From the logo past the title to the main menu.
const std::string TO_THE_MENU = "voices 1\n" + tap("B", 3);

long length_of(const SAMPLE* s) { return s ? static_cast<long>(s->len) : 0; }

// The sample a stage's start starts last: the cadet's music in stage 1
// before the change, the stage's music after it and in every other stage.
long stage_music_length(const RecordedRun& run, std::string& error) {
    const char* name = level_datafile_name(run.stage, run.plot_path);
    if (!name) {
        error = "no level for stage " + std::to_string(run.stage);
        return 0;
    }
    DATAFILE* const saved = level_data;
    level_data = load_datafile_with_password((data_dir() + "/" + name).c_str(),
                                             level_datafile_password(run.stage, run.plot_path));
    const bool cadet = run.stage == 1 && run.start != RunStart::Bookmark;
    const long len = length_of(level_sample(cadet ? LEVEL_CADET_MUSIC : LEVEL_MUSIC));
    if (level_data) unload_datafile(level_data);
    level_data = saved;
    if (len == 0) error = std::string("no music in ") + name;
    return len;
}

StartPlace trial_place;

// Stage `run.stage` as its start leaves it, with `run`'s stores, saved as
// bookmark `path` by the game's own saver.
bool write_start_bookmark(const RecordedRun& run, const std::string& path, std::string& error) {
    stage = run.stage;
    plot_path = run.plot_path;
    difficulty = run.difficulty;
    game_mode = GAME_MODE_STORY;
    score = run.score;
    cadets_saved = run.cadets;
    for (int k = 0; k < datagen::CARRIED_ITEM_COUNT; ++k) carried_items[k] = run.carried[static_cast<size_t>(k)];
    bookmark_pending = 0;
    const char* name = level_datafile_name(stage, plot_path);
    reset_npcs();
    if (!name || !load_level_map((data_dir() + "/" + name).c_str())) {
        error = "the map of stage " + std::to_string(run.stage) + " cannot be read";
        return false;
    }
    init_stage();
    if (trial_place.col >= 0) {
        npc[0].x = trial_place.col * TILE_SIZE + TILE_SIZE / 2 - npc[0].width / 2;
        npc[0].y = trial_place.row * TILE_SIZE + TILE_SIZE - npc[0].height;
    }
    // A loaded bookmark puts the player one cell higher than saved: saved
    // one lower, it starts where the stage starts.
    npc[0].y += TILE_SIZE;
    npc[0].vx = 0;
    if (save_bookmark(path.c_str()) != 1) {
        error = "the bookmark cannot be written";
        return false;
    }
    return true;
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The default options but for the game speed: no pause between frames.
bool write_fast_options(const std::string& path) {
    constexpr int32_t WORDS[OPTIONS_WORDS] = {3, 1, 2, 0, 84, 85, 82, 83, 1, 26, 19, 24, 160, 160, 160, 1, 2, 0};
    std::vector<std::uint8_t> bytes(sizeof WORDS);
    for (size_t k = 0; k < OPTIONS_WORDS; ++k) encode_file_word(WORDS[k], &bytes[k * FILE_WORD_SIZE]);
    write_bytes(path, bytes);
    return static_cast<long>(bytes.size()) == OPTIONS_FILE_SIZE;
}


// Holds the inputs of `bits` and lets go of the others.
class Pad {
public:
    std::string set(unsigned bits) {
        std::string s;
        for (int k = 0; k < datagen::RUN_INPUT_COUNT; ++k) {
            const unsigned bit = 1u << k;
            if ((bits & bit) == (held_ & bit)) continue;
            s += std::string((bits & bit) ? "press " : "release ") + PAD_NAMES[k] + "\n";
        }
        held_ = bits;
        return s;
    }

private:
    unsigned held_ = 0;
};

// From the menu to the first frame of play.
std::string to_the_stage(const RecordedRun& run, const RunSounds& sounds) {
    std::string s = TO_THE_MENU;
    if (run.start == RunStart::Demo) {
        // R held with down replays the demonstration.
        s += "press R\npress DOWN\nvoices 1\nrelease DOWN\nrelease R\n";
    } else if (run.start == RunStart::Bookmark) {
        // The bookmarks page, slot 1.
        s += tap("DOWN") + tap("B") + "press B\n";
    } else {
        if (run.difficulty == 2) {
            // The options page, its difficulty row to INSANE, back, and no
            // to keeping that as the default.
            s += tap("DOWN") + tap("DOWN") + tap("DOWN") + tap("B");
            for (int k = 0; k < 6; ++k) s += tap("DOWN");
            s += tap("RIGHT") + tap("Y", 2) + tap("KEY_N");
            for (int k = 0; k < 3; ++k) s += tap("UP");
        }
        // New game: no to the full intro, B on the last page.
        s += tap("B", 2) + tap("KEY_N") + "voices 2\n" + "press B\n";
    }
    s += "sample " + std::to_string(sounds.stage_music) + "\n";
    if (run.start != RunStart::Demo) s += "release B\n";
    return s + "mark " + PLAY_MARK + "\n";
}

// Frames of play: the inputs of each move, the pictures its checks read.
// A run that ends at the exit watches for the stage-complete jingle on
// every frame but its last.
std::string play(const RecordedRun& run, const RunSounds& sounds, int until_frame) {
    const bool to_the_exit = run.ends_complete && until_frame == 0;
    const int last = to_the_exit ? run.frames() : -1;
    std::string s;
    // The peace talks of stage 8 on path A sound the exit's jingle: there an
    // early exit shows as a run that does not end in time.
    const bool talks = run.stage == 8 && run.plot_path == 1;
    if (to_the_exit && !talks) s += "watch " + std::to_string(sounds.jingle) + "\n";
    Pad pad;
    int frame = 0;
    size_t check = 0;
    const auto checks_up_to = [&](int f) {
        std::string d;
        for (; check < run.checks.size() && run.checks[check].kind == RunCheckKind::Message &&
               run.checks[check].frame <= f;
             ++check)
            d += "dump " + check_picture_name(run.checks[check]) + "\n";
        return d;
    };
    const auto frames_of_play = [&](int n) {
        std::string w;
        if (frame < last && frame + n >= last) {
            if (last - frame > 1) w += "presents " + std::to_string(last - frame - 1) + "\n";
            w += "watch 0\npresents 1\n";
        } else {
            w += "presents " + std::to_string(n) + "\n";
        }
        frame += n;
        return w;
    };
    // The pass found on a body sounds the stage-complete jingle too: it is
    // not watched for in the moves just before that check.
    const auto pass_check_from = [&](int f) {
        for (size_t k = check; k < run.checks.size(); ++k)
            if (run.checks[k].text == PASS_MESSAGE && run.checks[k].frame > f &&
                run.checks[k].frame - PASS_JINGLE_BEFORE <= f)
                return true;
        return false;
    };
    bool unwatched = false;
    s += checks_up_to(0);
    for (const RunMove& m : run.moves) {
        int frames = m.frames;
        if (until_frame > 0) frames = std::min(frames, until_frame - frame);
        if (frames <= 0) break;
        if (to_the_exit && !unwatched && pass_check_from(frame)) {
            s += "watch 0\n";
            unwatched = true;
        }
        // A demo plays its own inputs.
        if (run.start != RunStart::Demo) s += pad.set(m.busy ? 0 : m.inputs);
        s += frames_of_play(frames);
        const size_t before = check;
        s += checks_up_to(frame);
        if (unwatched && check > before && run.checks[check - 1].text == PASS_MESSAGE) {
            s += "watch " + std::to_string(sounds.jingle) + "\n";
            unwatched = false;
        }
    }
    return s + pad.set(0);
}

// After the last stage's first picture: its second with the question about
// the ending, answered No, then the closing pages to the menu. Every chime
// there is the prompt's sample; the answer's double chime starts as one.
std::string to_the_ending(const std::string& prompt) {
    // The picture's chime, then the question's.
    std::string s = "press B\n" + prompt + "release B\n" + prompt;
    s += "press Y\n" + prompt + "release Y\n";
    // The farewell, then the final score (no chime of its own).
    s += prompt + "press B\n" + prompt + "release B\n";
    s += "press B\n" + prompt + "release B\n";
    // The plot path's page, then the goodbye.
    s += prompt + "dump " + std::string(ENDING_PICTURE) + "\npress B\n" + prompt + "release B\n";
    return s + prompt + "press B\nvoices 1\nrelease B\n";
}

// Past the stage complete, the tally and the cut-scene to the next stage's
// title card, or after the last stage to the end of the game.
std::string after_the_exit(const RecordedRun& run, const RunSounds& sounds) {
    // The jingle of the last frame, or of the next: the player may take one
    // more step into the exit.
    std::string s = "sample " + std::to_string(sounds.jingle) + " within 0\n";
    s += "sample " + std::to_string(sounds.chime) + "\ndump " + COMPLETE_PICTURE + "\n";
    const std::string prompt = "sample " + std::to_string(sounds.prompt) + "\n";
    s += "press B\n" + prompt + "release B\ndump " + TALLY_PICTURE + "\n";
    if (run.stage == LAST_STAGE) {
        for (int page = 0; page + 1 < run.pages; ++page) s += "press B\n" + prompt + "release B\n";
        return s + to_the_ending(prompt);
    }
    // After stage 7 on path B the scene's third page asks whether the player
    // takes the mission: B answers yes, and the answer's chime comes before the
    // next page's. The first press of the loop leaves the tally.
    const bool mission = run.stage == 7 && run.plot_path == 2;
    constexpr int MISSION_PAGE = 3;
    for (int page = 0; page < run.pages; ++page) {
        s += "press B\n" + prompt + "release B\n";
        if (mission && page == MISSION_PAGE) s += prompt;
    }
    // The confirmation, then the title card is shown until the next stage starts.
    s += "press B\nvoices 1\nrelease B\npresents 1\ndump " + std::string(TITLE_PICTURE) + "\n";
    return s;
}

BITMAP* load_picture(const std::string& out, const std::string& name) {
    PALETTE pal;
    return load_bmp((out + "/" + name).c_str(), pal);
}

// The tally's lines: where each is printed and in which colour.
struct TallyRow {
    int y, colour;
};
constexpr TallyRow TALLY_ROWS[] = {{50, 255}, {59, 188}, {74, 224}, {88, 224},  {100, 224}, {112, 224},
                                   {124, 224}, {136, 224}, {148, 224}, {162, 144}, {174, 255}, {190, 1}};
constexpr int TALLY_X = 14;
// The plot path's closing page: its centred lines and their colours.
constexpr TallyRow ENDING_ROWS[] = {{10, 166}, {85, 255}, {108, 145}, {120, 145}, {162, 224}, {174, 224}, {186, 224}};
constexpr int TITLE_X = 160;
constexpr int TITLE_Y = 98;
constexpr int TITLE_COLOUR = 255;

bool shows_check(BITMAP* back, const RunCheck& c) {
    switch (c.kind) {
        case RunCheckKind::Message:
            return shows_text(back, c.text.c_str(), MESSAGE_TEXT_X, MESSAGE_TEXT_Y, MESSAGE_COLOUR);
        case RunCheckKind::Title: return shows_centred_text(back, c.text.c_str(), TITLE_X, TITLE_Y, TITLE_COLOUR);
        case RunCheckKind::Ending:
            for (const TallyRow& r : ENDING_ROWS)
                if (shows_centred_text(back, c.text.c_str(), TITLE_X, r.y, r.colour)) return true;
            return false;
        case RunCheckKind::Tally:
            for (const TallyRow& r : TALLY_ROWS)
                if (shows_text(back, c.text.c_str(), TALLY_X, r.y, r.colour)) return true;
            return false;
    }
    return false;
}

std::string picture_of(const RunCheck& c) {
    switch (c.kind) {
        case RunCheckKind::Message: return check_picture_name(c);
        case RunCheckKind::Tally: return TALLY_PICTURE;
        case RunCheckKind::Title: return TITLE_PICTURE;
        case RunCheckKind::Ending: return ENDING_PICTURE;
    }
    return "";
}

// What the log says about how the run ended early.
std::string end_of_run(const std::string& out) {
    std::ifstream in(out + "/headless.log");
    std::string line, last;
    while (std::getline(in, line))
        if (line.find(" end ") != std::string::npos) last = line.substr(line.find(" end ") + 1);
    return last;
}

// FNV-1a over 32-bit words taken a byte at a time from the lowest, so that
// every machine hashes the same values alike.
class WordHash {
public:
    void add(int32_t word) {
        const auto w = static_cast<uint32_t>(word);
        for (int shift = 0; shift < 32; shift += 8) byte(static_cast<unsigned char>((w >> shift) & 0xFF));
    }
    void byte(unsigned char b) {
        h_ ^= b;
        h_ *= 1099511628211ull;
    }
    std::string hex() const {
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
        return buf;
    }

private:
    uint64_t h_ = 1469598103934665603ull;
};

constexpr size_t NPC_WORDS = offsetof(NPC, parked_tile) / sizeof(int32_t);

// The hash of the world line of a log, "" when it has none.
std::string logged_world(const std::string& out) {
    std::ifstream in(out + "/headless.log");
    const std::string marker = std::string(" ") + WORLD_LINE + " ";
    std::string line, hash;
    while (std::getline(in, line))
        if (line.find(marker) != std::string::npos) hash = line.substr(line.find(marker) + marker.size());
    return hash;
}

// A run played here: what its hooks follow.
struct HereRun {
    long play_from = -1;  // pictures shown before the first frame of play
    long last_frame = 0;
    bool world_logged = false;
    RunFollower follow;
};
HereRun here;

void on_here_present(long presents) {
    if (here.play_from < 0) return;
    const long frame = presents - here.play_from;
    if (frame == here.last_frame && !here.world_logged) {
        here.world_logged = true;
        log_scripted_run(std::string(WORLD_LINE) + " " + world_hash());
    }
    if (here.follow.frame) here.follow.frame(frame);
}

void on_here_mark(const char* text) {
    if (std::strcmp(text, PLAY_MARK) == 0) here.play_from = headless_presents();
    if (here.follow.mark) here.follow.mark(text);
}

}  // namespace

std::string world_hash() {
    WordHash h;
    for (const NPC& n : npc) {
        int32_t words[NPC_WORDS];
        std::memcpy(words, &n, sizeof words);
        for (int32_t w : words) h.add(w);
        h.byte(static_cast<unsigned char>(n.parked_tile));
    }
    for (int item : carried_items) h.add(item);
    for (int word : {score, cadets_saved, civilians_lost, stage, plot_path, difficulty, game_mode, stage_state,
                     restart_reason, mars_distance, camera_focus, cycles, fx_cycles, strobe, stage_event})
        h.add(word);
    for (const auto& row : tile_map)
        for (unsigned char cell : row) h.byte(cell);
    return h.hex();
}

std::vector<std::string> world_failures(const RecordedRun& run, const std::string& out_dir) {
    const std::string logged = logged_world(out_dir);
    if (logged.empty()) return {"the log has no world line: the run did not finish its last frame of play"};
    if (run.world.empty())
        return {"the run has no world line: the world after its last frame is " + logged +
                " (run_tool RUN --record writes it)"};
    if (logged != run.world)
        return {"the world after the last frame of play is " + logged + ", recorded as " + run.world +
                ": the game no longer plays this run as it was recorded"};
    return {};
}

std::string with_world_line(const std::string& run_text, const std::string& hash) {
    std::istringstream lines(run_text);
    std::string out, line;
    bool replaced = false;
    const std::string marker = std::string(WORLD_LINE) + " ";
    while (std::getline(lines, line)) {
        if (line.rfind(marker, 0) == 0) {
            line = marker + hash;
            replaced = true;
        }
        out += line + "\n";
    }
    if (!replaced) out += marker + hash + "\n";
    return out;
}

bool play_run_here(const RecordedRun& run, const std::string& dir, const std::string& out, const std::string& demo,
                   int until_frame, const std::vector<std::string>& environment, const RunFollower& follow,
                   std::string& error) {
    // The start bookmark and the sample lengths come from the game's own
    // code and data, with Allegro up once before the game starts it again.
    setenv("QX_HEADLESS", "1", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (allegro_init() != 0) {
        error = "Allegro does not start";
        return false;
    }
    RunSounds sounds;
    const bool ready = run_sounds(run, sounds, error) && prepare_run_folder(run, dir, demo, error);
    if (ready) {
        std::ofstream(dir + "/run.script") << run_script(run, sounds, until_frame);
        for (DATAFILE** d : {&gfx_data, &sfx_data, &pal_data}) {
            if (*d) unload_datafile(*d);
            *d = nullptr;
        }
    }
    allegro_exit();
    if (!ready) return false;
    for (const std::vector<std::string>& entries : {run_environment(dir + "/run.script", out), environment})
        for (const std::string& e : entries) putenv(strdup(e.c_str()));
    if (chdir(dir.c_str()) != 0) {
        error = "cannot enter " + dir;
        return false;
    }
    here = HereRun{};
    here.last_frame = until_frame > 0 ? until_frame : run.frames();
    here.follow = follow;
    headless_set_hooks(HeadlessHooks{on_here_present, on_here_mark});
    start_game();
    run_main_menu();
    shut_down_game();
    error = "the game ended before its script";
    return false;
}

void place_start_for_trials(const StartPlace& place) { trial_place = place; }

bool run_sounds(const RecordedRun& run, RunSounds& sounds, std::string& error) {
    if (!load_game_datafiles()) {
        error = "the game's datafiles cannot be read";
        return false;
    }
    sounds.jingle = length_of(sfx_sample(SFX_JINGLE));
    sounds.chime = length_of(sfx_sample(SFX_CONFIRM_CHIME));
    sounds.prompt = length_of(sfx_sample(SFX_PROMPT_CHIME));
    sounds.stage_music = stage_music_length(run, error);
    if (sounds.stage_music == 0) return false;
    if (sounds.jingle == 0 || sounds.chime == 0 || sounds.prompt == 0) {
        error = "the stage-complete sounds are missing";
        return false;
    }
    return true;
}

bool prepare_run_folder(const RecordedRun& run, const std::string& dir, const std::string& demo,
                        std::string& error) {
    const bool own_demo = run.start == RunStart::Demo && !demo.empty();
    link_game_data(dir, own_demo ? std::vector<std::string>{DEMO_FILE} : std::vector<std::string>{});
    if (own_demo) {
        std::ifstream in(demo, std::ios::binary);
        std::ofstream(dir + "/" + DEMO_FILE, std::ios::binary) << in.rdbuf();
    }
    if (!write_fast_options(dir + "/" + OPTIONS_FILE)) {
        error = "the options cannot be written";
        return false;
    }
    if (run.start == RunStart::Bookmark) return write_start_bookmark(run, dir + "/" + bookmark_file_name(1), error);
    return true;
}

std::string check_picture_name(const RunCheck& check) { return "check_" + std::to_string(check.line) + ".bmp"; }

std::string run_script(const RecordedRun& run, const RunSounds& sounds, int until_frame) {
    std::string s = to_the_stage(run, sounds) + play(run, sounds, until_frame);
    if (run.ends_complete && until_frame == 0) s += after_the_exit(run, sounds);
    return s + "exit 0\n";
}

std::vector<std::string> run_environment(const std::string& script_file, const std::string& out_dir) {
    return {"QX_HEADLESS=1",      "QX_HEADLESS_OUT=" + out_dir, "QX_HEADLESS_SCRIPT=" + script_file,
            "QX_HEADLESS_RECORD=0", "QX_HEADLESS_IMAGES=0",       "SDL_VIDEODRIVER=dummy",
            "SDL_AUDIODRIVER=dummy"};
}

std::vector<std::string> run_failures(const RecordedRun& run, const std::string& out_dir,
                                      const ProgramResult& result) {
    std::vector<std::string> failures;
    if (result.timed_out) failures.push_back("the run did not finish in time");
    if (result.exit_code != 0) {
        const std::string end = end_of_run(out_dir);
        if (end.rfind("end 4", 0) == 0)
            failures.push_back("the stage completed before the run's last frame (" + end + ")");
        else if (end.rfind("end 3", 0) == 0)
            failures.push_back("the stage did not complete on the run's last frame (" + end + ")");
        else
            failures.push_back("the game ended with " + std::to_string(result.exit_code) + ": " + end + "\n" +
                               result.output);
    }
    std::vector<RunCheck> checks = run.checks;
    if (run.ends_complete) {
        RunCheck complete;
        complete.text = "= Stage Complete! = (B) to continue...";
        checks.insert(checks.begin(), complete);
    }
    for (const RunCheck& c : checks) {
        const std::string name = c.line == 0 ? COMPLETE_PICTURE : picture_of(c);
        BITMAP* shown = load_picture(out_dir, name);
        const std::string where = c.line == 0 ? "at the exit" : "line " + std::to_string(c.line);
        if (!shown) {
            failures.push_back(where + ": no picture " + name + " was taken");
            continue;
        }
        BITMAP* back = back_buffer_of_screen(shown);
        if (!shows_check(back, c)) failures.push_back(where + ": \"" + c.text + "\" is not shown in " + name);
        destroy_bitmap(back);
        destroy_bitmap(shown);
    }
    return failures;
}

std::string recorded_runs_dir() { return QX_RECORDED_RUNS_DIR; }

std::vector<std::string> recorded_run_names() {
    std::vector<std::string> names;
    if (DIR* d = opendir(recorded_runs_dir().c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string f = e->d_name;
            if (f.size() > 4 && f.compare(f.size() - 4, 4, ".run") == 0) names.push_back(f.substr(0, f.size() - 4));
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool read_recorded_run(const std::string& path, RecordedRun& run, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return datagen::parse_recorded_run(text.str(), run, error);
}
