// The real game and the real editor on the headless platform, each sent
// SIGINT, SIGTERM and SIGHUP at a place of its run: the game in its menu, in
// a stage and in the middle of saving its options; the editor at its
// tile-set question (which polls without a pause), in its loop and in the
// middle of saving "user.map". Each ends within a second with status 128 +
// the signal, shut down as at its normal end, and leaves its file as it was
// or as the save made it, never anything between.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "game/flow/saved_files.h"
#include "game/world/file_words.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "platform/common/safe_file.h"
#include "support/program_run.h"
#include "support/script_steps.h"
#include "support/temp_folder.h"

namespace {

using script_steps::tap;
using Clock = std::chrono::steady_clock;

constexpr int REACH_TIMEOUT_S = 150;  // start-up and the way to the place, on a loaded machine
constexpr auto PROMPTLY = std::chrono::seconds(1);
constexpr int EXIT_TIMEOUT_S = 10;

constexpr int EFFECTS_VOLUME_WORD = 12;
constexpr int VOLUME_BEFORE = 150;
constexpr int VOLUME_STEP = 5;  // one press of RIGHT on the options page

// The options as the game reads them at start-up, the effects volume set.
std::vector<unsigned char> options_file(int effects_volume) {
    const int32_t words[OPTIONS_WORDS] = {DEFAULT_BUTTON_BINDINGS[0], DEFAULT_BUTTON_BINDINGS[1],
                                          DEFAULT_BUTTON_BINDINGS[2], DEFAULT_BUTTON_BINDINGS[3],
                                          DEFAULT_KEY_BINDINGS[0],    DEFAULT_KEY_BINDINGS[1],
                                          DEFAULT_KEY_BINDINGS[2],    DEFAULT_KEY_BINDINGS[3],
                                          DEFAULT_KEY_BINDINGS[4],    DEFAULT_KEY_BINDINGS[5],
                                          DEFAULT_KEY_BINDINGS[6],    DEFAULT_KEY_BINDINGS[7],
                                          effects_volume,             DEFAULT_VOLUME,
                                          DEFAULT_VOLUME,             1,
                                          DEFAULT_SCREEN_MODE,        DEFAULT_GAME_SPEED};
    std::vector<unsigned char> bytes(sizeof words);
    for (int i = 0; i < OPTIONS_WORDS; ++i) encode_file_word(words[i], bytes.data() + i * FILE_WORD_SIZE);
    return bytes;
}

// A user map of tile set 1 whose every cell holds `cell`.
std::vector<unsigned char> user_map_file(unsigned char cell) {
    std::vector<unsigned char> bytes(USER_MAP_FILE_SIZE, cell);
    encode_file_word(1, bytes.data());
    return bytes;
}

// The logo and the intro skipped with B held until the menu music starts.
const std::string TO_THE_MENU = "voices 1\n" + tap("B", 3);

struct Place {
    const char* name = nullptr;
    const char* program = nullptr;  // "game" or "editor"
    std::string script;   // ends where the signal is sent
    std::string ready;    // the log line's text once the program is there
    const char* file = nullptr;  // the saved file looked at
    std::vector<unsigned char> before, after;  // its bytes; after is before where nothing saves
};

std::vector<Place> places() {
    const std::vector<unsigned char> options = options_file(VOLUME_BEFORE);
    const std::vector<unsigned char> map = user_map_file('0');
    return {
        {"game_in_the_menu", "game", TO_THE_MENU + "mark ready\n", "mark ready", OPTIONS_FILE, options, options},
        // New game, no full intro, past the last page of the prologue, a while of play.
        {"game_in_a_stage", "game",
         TO_THE_MENU + tap("B", 2) + tap("Y") + "voices 2\n" + tap("B") + "voices 2\npresents 20\nmark ready\n",
         "mark ready", OPTIONS_FILE, options, options},
        // The options page, the effects volume one step up, back: the save
        // question, answered yes.
        {"game_saving_its_options", "game",
         TO_THE_MENU + tap("DOWN") + tap("DOWN") + tap("DOWN") + tap("B") + tap("RIGHT") + tap("Y", 2) +
             "quiet\npress A\n",
         std::string("save ") + OPTIONS_FILE + " held", OPTIONS_FILE, options, options_file(VOLUME_BEFORE + VOLUME_STEP)},
        {"editor_at_its_question", "editor", "frames 1\nmark ready\n", "mark ready", USER_MAP_FILE, map, map},
        {"editor_in_its_loop", "editor", script_steps::editor_city_cleared() + "mark ready\n", "mark ready",
         USER_MAP_FILE, map, map},
        // The whole map cleared, then SELECT + RIGHT.
        {"editor_saving_the_map", "editor", script_steps::editor_city_cleared() + "press SELECT\npress RIGHT\n",
         std::string("save ") + USER_MAP_FILE + " held", USER_MAP_FILE, map, user_map_file('.')},
    };
}

std::string read_text(const std::string& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The log has a line ending in `text`.
bool logged(const std::string& log, const std::string& text) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) return true;
    return false;
}

const char* signal_name(int s) { return s == SIGINT ? "SIGINT" : s == SIGTERM ? "SIGTERM" : "SIGHUP"; }

// A program run to its place and sent the signal there.
struct StoppedRun {
    std::string failure;  // why it never got there, empty when it did
    int code = -1;
    Clock::duration took{};
    std::string log, output;
};

StoppedRun run_and_stop(const Place& place, int signal, const std::string& dir, std::vector<std::string> env) {
    link_game_data(dir);
    write_bytes(dir + "/" + place.file, place.before);
    const std::string out = dir + "/out";
    std::filesystem::create_directory(out);
    std::ofstream(dir + "/script") << place.script;
    env.insert(env.end(), {"QX_HEADLESS_SCRIPT=" + dir + "/script", "QX_HEADLESS_OUT=" + out, "QX_HEADLESS_IMAGES=0",
                           "QX_HEADLESS_HOLD_SAVES=1",
                           // The leak check at exit is not what is timed here.
                           "ASAN_OPTIONS=detect_leaks=0"});
    StartedProgram program(program_path(place.program), dir, env, dir + "/output");
    StoppedRun r;
    const auto give_up = Clock::now() + std::chrono::seconds(REACH_TIMEOUT_S);
    while (!logged(r.log = read_text(out + "/headless.log"), place.ready)) {
        if (kill(program.pid(), 0) != 0 || Clock::now() > give_up) {
            r.failure = "never got to \"" + place.ready + "\":\n" + read_text(dir + "/output");
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto sent = Clock::now();
    kill(program.pid(), signal);
    r.code = program.wait(EXIT_TIMEOUT_S);
    r.took = Clock::now() - sent;
    r.log = read_text(out + "/headless.log");
    r.output = read_text(dir + "/output");
    return r;
}

long long milliseconds(Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); }

// The last lines of a log, for a failure's message.
std::string last_lines(const std::string& log, size_t n) {
    size_t at = log.size();
    for (size_t k = 0; k <= n && at > 0; ++k) at = log.rfind('\n', at - 1);
    return at == std::string::npos ? log : log.substr(at + 1);
}

using PlaceAndSignal = std::tuple<size_t, int>;

class StopSignalRun : public ::testing::TestWithParam<PlaceAndSignal> {};

TEST_P(StopSignalRun, EndsPromptlyWithItsStatusAndTheFileWholeBeforeOrAfter) {
    const Place place = places()[std::get<0>(GetParam())];
    const int signal = std::get<1>(GetParam());
    const ScopedTempDir folder(std::string("qx-stop-") + place.name + "-");
    const std::string& dir = folder.path();
    const StoppedRun r = run_and_stop(place, signal, dir, {"QX_HEADLESS=1"});
    ASSERT_EQ(r.failure, "");
    EXPECT_EQ(r.code, 128 + signal) << r.output;
    EXPECT_LT(r.took, PROMPTLY) << milliseconds(r.took) << " ms; the log ends:\n" << last_lines(r.log, 12);
    EXPECT_TRUE(logged(r.log, "exit")) << "the library was not shut down";
    if (place.before != place.after) {
        EXPECT_TRUE(logged(r.log, "goes on")) << "the save did not wait for the signal";
    }
    EXPECT_EQ(read_bytes(dir + "/" + place.file), place.after) << place.file;
    EXPECT_FALSE(std::filesystem::exists(dir + "/" + place.file + SAFE_FILE_SUFFIX)) << "a temporary file is left";
}

// On the handheld's own system (over the simulated chip), as its shut-down
// sends SIGTERM: the display is put back in the console's mode and the
// console given back before the program ends.
class StopSignalHandheld : public ::testing::TestWithParam<const char*> {};

TEST_P(StopSignalHandheld, GivesTheDisplayAndTheConsoleBack) {
    Place place;
    for (const Place& p : places())
        if (std::string(p.name) == GetParam()) place = p;
    ASSERT_NE(place.name, nullptr) << GetParam();
    const ScopedTempDir folder(std::string("qx-stop-handheld-") + place.name + "-");
    const StoppedRun r =
        run_and_stop(place, SIGTERM, folder.path(), {"QX_HEADLESS", "QX_SIMULATED_HANDHELD=1"});
    ASSERT_EQ(r.failure, "");
    EXPECT_EQ(r.code, 128 + SIGTERM) << r.output;
    EXPECT_LT(r.took, PROMPTLY) << milliseconds(r.took) << " ms";
    EXPECT_TRUE(logged(r.log, "left with display format 04ab row 640 start 03101000, console given back"))
        << "the display in the console's mode and the console given back:\n" << last_lines(r.log, 4);
    EXPECT_EQ(read_bytes(folder.path() + "/" + place.file), place.after) << place.file;
}

INSTANTIATE_TEST_SUITE_P(Places, StopSignalHandheld, ::testing::Values("game_in_a_stage", "editor_in_its_loop"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

INSTANTIATE_TEST_SUITE_P(Places, StopSignalRun,
                         ::testing::Combine(::testing::Range<size_t>(0, places().size()),
                                            ::testing::Values(SIGINT, SIGTERM, SIGHUP)),
                         [](const ::testing::TestParamInfo<PlaceAndSignal>& i) {
                             return std::string(places()[std::get<0>(i.param)].name) + "_" +
                                    signal_name(std::get<1>(i.param));
                         });

}  // namespace
