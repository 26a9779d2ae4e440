/*
 * Turns the text of an input script into steps and plays them against a running program.
 * parse_headless_script checks the whole text first; ScriptRunner::load takes the steps, and
 * advance is then called again and again with a fresh picture of the world, carrying out steps
 * through the caller's actions until it meets a wait that is not over. Waits compare the world's
 * counters with values noted when the wait began. A watched sample can end the run between steps
 * or in the middle of a wait.
 */
#include "platform/headless/headless_script.h"

#include <allegro.h>

#include <cstdlib>
#include <sstream>

namespace {

struct Named {
    const char* name;
    int code;
};

constexpr Named BUTTON_NAMES[] = {
    {"B", PAD_BUTTON_B},           {"X", PAD_BUTTON_X},           {"Y", PAD_BUTTON_Y},
    {"A", PAD_BUTTON_A},           {"R", PAD_BUTTON_R},           {"L", PAD_BUTTON_L},
    {"SELECT", PAD_BUTTON_SELECT}, {"START", PAD_BUTTON_START},   {"VOLDOWN", PAD_BUTTON_VOLUME_DOWN},
    {"VOLUP", PAD_BUTTON_VOLUME_UP}, {"CLICK", PAD_BUTTON_CLICK},
};

constexpr Named DIRECTION_NAMES[] = {
    {"UP", PAD_UP}, {"DOWN", PAD_DOWN}, {"LEFT", PAD_LEFT}, {"RIGHT", PAD_RIGHT}};

// Letters, digits and F1 to F12 are worked out in key_code_of and need no row here.
constexpr Named KEY_NAMES[] = {
    {"ESC", KEY_ESC},         {"ENTER", KEY_ENTER},         {"SPACE", KEY_SPACE},
    {"UP", KEY_UP},           {"DOWN", KEY_DOWN},           {"LEFT", KEY_LEFT},
    {"RIGHT", KEY_RIGHT},     {"TAB", KEY_TAB},             {"BACKSPACE", KEY_BACKSPACE},
    {"LSHIFT", KEY_LSHIFT},   {"RSHIFT", KEY_RSHIFT},       {"LCONTROL", KEY_LCONTROL},
    {"RCONTROL", KEY_RCONTROL}, {"ALT", KEY_ALT},           {"ALTGR", KEY_ALTGR},
    {"MINUS", KEY_MINUS},     {"EQUALS", KEY_EQUALS},       {"OPENBRACE", KEY_OPENBRACE},
    {"CLOSEBRACE", KEY_CLOSEBRACE}, {"BACKSLASH", KEY_BACKSLASH}, {"COMMA", KEY_COMMA},
    {"STOP", KEY_STOP},       {"SLASH", KEY_SLASH},         {"HOME", KEY_HOME},
    {"END", KEY_END},         {"PGUP", KEY_PGUP},           {"PGDN", KEY_PGDN},
    {"INSERT", KEY_INSERT},   {"DEL", KEY_DEL},             {"PRTSCR", KEY_PRTSCR},
    {"5_PAD", KEY_5_PAD},
};

// Key codes by their Allegro names without the KEY_ prefix.
int key_code_of(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return KEY_A + (name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return KEY_0 + (name[0] - '0');
    // A lone F has already been taken as a letter. F12 gives KEY_F1 + 11, while F13 or a word
    // beginning with F goes on to the table.
    if (name.size() >= 2 && name[0] == 'F') {
        long n = 0;
        char* end = nullptr;
        n = std::strtol(name.c_str() + 1, &end, 10);
        if (*end == '\0' && n >= 1 && n <= 12) return KEY_F1 + static_cast<int>(n) - 1;
    }
    for (const Named& k : KEY_NAMES)
        if (name == k.name) return k.code;
    // Allegro's key codes start at 1, so 0 can stand for an unknown name.
    return 0;
}

// The whole string has to be a number of 0 or more: "12x", "-1" and an empty string fail. out may
// be overwritten even then.
bool parse_number(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return *end == '\0' && out >= 0;
}

}  // namespace

// Names must match in upper case as written. UP is the pad's direction and KEY_UP the keyboard's
// key; input is left alone when nothing matches.
bool parse_script_input(const std::string& name, ScriptInput& input) {
    for (const Named& n : BUTTON_NAMES)
        if (name == n.name) {
            input = {InputKind::Button, n.code};
            return true;
        }
    for (const Named& n : DIRECTION_NAMES)
        if (name == n.name) {
            input = {InputKind::Direction, n.code};
            return true;
        }
    if (name.rfind("KEY_", 0) == 0) {
        const int code = key_code_of(name.substr(4));
        if (code > 0) {
            input = {InputKind::Key, code};
            return true;
        }
    }
    return false;
}

// Stops at the first bad line with its number and text in error; steps then still holds what came
// before it, so a caller must go by the result.
bool parse_headless_script(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
    steps.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t hash = line.find('#');
        // A '#' starts a comment, except on a line beginning with mark, whose text may contain
        // one.
        if (hash != std::string::npos && line.rfind("mark", 0) != 0) line.erase(hash);
        std::istringstream words(line);
        std::string op, arg, extra;
        // Blank lines and pure comments make no step, but they have been counted, so error numbers
        // match the text.
        if (!(words >> op)) continue;
        words >> arg;
        // Takes everything after the argument, so the operations without a second argument can
        // reject leftovers by testing extra for empty.
        std::getline(words >> std::ws, extra);
        ScriptStep step;
        bool ok = true;
        if (op == "wait" || op == "frames" || op == "voices" || op == "presents" || op == "watch" || op == "exit") {
            step.op = op == "wait"       ? ScriptOp::Wait
                      : op == "frames"   ? ScriptOp::Frames
                      : op == "voices"   ? ScriptOp::Voices
                      : op == "presents" ? ScriptOp::Presents
                      : op == "watch"    ? ScriptOp::Watch
                                         : ScriptOp::Exit;
            ok = parse_number(arg, step.amount) && extra.empty();
        } else if (op == "quiet") {
            step.op = ScriptOp::Quiet;
            ok = arg.empty();
        } else if (op == "sample") {
            step.op = ScriptOp::Sample;
            // "sample 4410 within 50" waits for a voice of length 4410 and allows 50 pictures for
            // it; without the second part the limit keeps its default.
            ok = parse_number(arg, step.amount) && step.amount > 0;
            if (ok && !extra.empty()) {
                std::istringstream rest(extra);
                std::string within, count, more;
                rest >> within >> count;
                ok = within == "within" && parse_number(count, step.limit) && !(rest >> more);
            }
        } else if (op == "press" || op == "release") {
            step.op = op == "press" ? ScriptOp::Press : ScriptOp::Release;
            ok = parse_script_input(arg, step.input) && extra.empty();
        } else if (op == "tap") {
            // One line becomes three steps: "tap A" presses A, waits 100 ms and releases A. The
            // release is added by the common push at the end of the loop.
            long ms = 100;
            ok = parse_script_input(arg, step.input) && (extra.empty() || parse_number(extra, ms));
            if (ok) {
                step.op = ScriptOp::Press;
                steps.push_back(step);
                ScriptStep hold{ScriptOp::Wait, ms, step.input, ""};
                steps.push_back(hold);
                step.op = ScriptOp::Release;
            }
        } else if (op == "dump") {
            step.op = ScriptOp::Dump;
            step.text = arg;
            // The name has to be a single word without a slash, so it cannot lead into another
            // directory.
            ok = !arg.empty() && extra.empty() && arg.find('/') == std::string::npos;
        } else if (op == "mark") {
            step.op = ScriptOp::Mark;
            step.text = extra.empty() ? arg : arg + " " + extra;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "headless script line " + std::to_string(number) + ": " + line;
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

void ScriptRunner::load(std::vector<ScriptStep> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    waiting_ = false;
}

namespace {

bool is_wait(ScriptOp op) {
    return op == ScriptOp::Wait || op == ScriptOp::Frames || op == ScriptOp::Voices || op == ScriptOp::Quiet ||
           op == ScriptOp::Presents || op == ScriptOp::Sample;
}

// A voice of `length` among those started from `from` on.
bool started_since(const std::vector<long>* lengths, size_t from, long length) {
    if (!lengths) return false;
    for (size_t k = from; k < lengths->size(); ++k)
        if ((*lengths)[k] == length) return true;
    return false;
}

size_t voice_count(const ScriptWorld& world) { return world.voice_lengths ? world.voice_lengths->size() : 0; }

}  // namespace

// Moving next_ to the end keeps the step loop from running anything more. steps_ is not emptied,
// because advance and wait_done still hold references into it.
void ScriptRunner::finish(const ScriptActions& actions, int code, const std::string& why) {
    next_ = steps_.size();
    waiting_ = false;
    if (actions.finish) actions.finish(code, why);
}

bool ScriptRunner::watched_sample_started(const ScriptWorld& world) const {
    return watched_length_ > 0 && started_since(world.voice_lengths, watched_from_, watched_length_);
}

// Returns true once the wait is over. False means either still waiting or the run just finished,
// and advance returns at once in both cases.
bool ScriptRunner::wait_done(const ScriptStep& s, const ScriptWorld& world, const ScriptActions& actions) {
    // The first look at a wait notes where every counter stands and then goes on to the tests, so
    // "wait 0" is over on that same look.
    if (!waiting_) {
        waiting_ = true;
        wait_start_ms_ = world.now_ms;
        wait_start_frames_ = world.frames_recorded;
        wait_start_voices_ = world.voices_started;
        wait_start_presents_ = world.presents;
        last_presents_ = world.presents;
        last_picture_ms_ = world.now_ms;
        quiet_looks_ = 0;
        if (s.op == ScriptOp::Sample) {
            // The sample awaited is no longer one that ends the run.
            if (watched_length_ == s.amount) watched_length_ = 0;
            // After a watch step the search starts from the voices counted there, so a sample that
            // began between the two steps is still found. That start is used once; later sample
            // waits count from their own beginning.
            wait_start_voice_ = sample_from_set_ ? sample_from_ : voice_count(world);
            sample_from_set_ = false;
        }
    }
    // These two waits depend on the program showing pictures, so a program that stops doing so
    // would hold them forever. The run is ended when the picture count has not changed for
    // PLAY_STALL_MS.
    if (s.op == ScriptOp::Presents || s.op == ScriptOp::Sample) {
        if (world.presents != last_presents_) {
            last_presents_ = world.presents;
            last_picture_ms_ = world.now_ms;
        } else if (world.now_ms - last_picture_ms_ >= PLAY_STALL_MS) {
            finish(actions, SCRIPT_EXIT_PLAY_STALLED,
                   "no picture for " + std::to_string(PLAY_STALL_MS / 1000) + " s after picture " +
                       std::to_string(world.presents));
            return false;
        }
    }
    switch (s.op) {
        case ScriptOp::Wait: return world.now_ms - wait_start_ms_ >= s.amount;
        case ScriptOp::Frames: return world.frames_recorded - wait_start_frames_ >= s.amount;
        case ScriptOp::Voices: return world.voices_started - wait_start_voices_ >= s.amount;
        case ScriptOp::Presents: return world.presents - wait_start_presents_ >= s.amount;
        case ScriptOp::Quiet:
            // Two silent looks in a row are needed, and a sounding voice sets the count back to 0,
            // so a short gap between sounds seen by one look is not taken for quiet.
            quiet_looks_ = world.voices_sounding > 0 ? 0 : quiet_looks_ + 1;
            return quiet_looks_ >= 2;
        default: break;
    }
    if (started_since(world.voice_lengths, wait_start_voice_, s.amount)) return true;
    // The sample is looked for first, so one that starts by the look that passes the limit still
    // counts. With a limit of 50 the run ends at 51 pictures; a negative limit never ends it.
    if (s.limit >= 0 && world.presents - wait_start_presents_ > s.limit)
        finish(actions, SCRIPT_EXIT_SAMPLE_MISSED, "missed sample " + std::to_string(s.amount));
    return false;
}

// Runs as many steps as it can in one call, all on the same view of the world. For press, wait
// 100, release, one call presses and begins the wait, and the first call at least 100 ms later
// releases and carries on.
void ScriptRunner::advance(const ScriptWorld& world, const ScriptActions& actions) {
    if (watched_sample_started(world)) {
        finish(actions, SCRIPT_EXIT_WATCHED_SAMPLE,
               "watched sample " + std::to_string(watched_length_) + " at picture " + std::to_string(world.presents));
        return;
    }
    while (next_ < steps_.size()) {
        const ScriptStep& s = steps_[next_];
        if (is_wait(s.op)) {
            if (!wait_done(s, world, actions)) return;
            // Without this the next wait would measure from the start of the one just ended.
            waiting_ = false;
        } else if (s.op == ScriptOp::Press || s.op == ScriptOp::Release) {
            // set_input, dump and mark are called without a test, unlike finish, so the caller has
            // to supply all three.
            actions.set_input(s.input, s.op == ScriptOp::Press);
        } else if (s.op == ScriptOp::Dump) {
            actions.dump(s.text);
        } else if (s.op == ScriptOp::Mark) {
            actions.mark(s.text);
        } else if (s.op == ScriptOp::Watch) {
            watched_length_ = s.amount;
            // Voices already started are left out; just those after this point can end the run. A
            // length of 0 turns watching off.
            watched_from_ = voice_count(world);
            sample_from_ = watched_from_;
            sample_from_set_ = true;
        } else {
            // The step's amount becomes the exit code, and steps after it are not run.
            finish(actions, static_cast<int>(s.amount), "exit");
            return;
        }
        ++next_;
    }
}
