#pragma once
// The input script of the headless platform: what a test "presses" and when,
// and what it wants saved. The script advances whenever the program looks at
// its input or waits (a poll, a rest, a retrace or a palette change), so a
// run follows the program's own pace.
//
//   # comment
//   wait 500          milliseconds of the run's own clock (run_clock.h)
//   frames 3          until three more changes of the screen were recorded
//   voices 1          until one more sample has started
//   quiet             until no voice but a looping one plays, seen at two
//                     looks of the program in a row: the program has noticed
//                     the silence before the script goes on
//   press B           hold a pad button (B X Y A R L SELECT START VOLDOWN VOLUP CLICK),
//   release B         a stick direction (UP DOWN LEFT RIGHT) or a key (KEY_ENTER, KEY_A ...)
//   tap B 150         press, wait (100 ms unless given), release
//   dump title.bmp    save the screen as it is now into the output folder
//   mark text         write a line into the log
//
// Steps for runs that must follow the program frame by frame:
//   presents 40       until 40 more copies of a whole picture to the screen
//                     (one per frame of play); the input the script sets
//                     right after is read by the frame that follows
//   sample 9408       until a voice of a sample 9408 frames long starts
//                     (counted from the last watch step before it, or else
//                     from its own start);
//   sample 9408 within 5   the same, but the run ends (exit code 3) when 5
//                     more pictures are shown first
//   watch 9408        from here on a voice of that length ends the run
//                     (exit code 4) until a sample step of that length is
//                     reached; "watch 0" stops watching
//   (a presents or sample step that sees no new picture for PLAY_STALL_MS of
//   the run's clock ends the run with SCRIPT_EXIT_PLAY_STALLED)
//   exit 0            end the program at once with that exit code

#include <string>
#include <vector>

#include "platform/common/pad.h"

enum class ScriptOp { Wait, Frames, Voices, Quiet, Press, Release, Dump, Mark, Presents, Sample, Watch, Exit };

enum class InputKind { Button, Direction, Key };

struct ScriptInput {
    InputKind kind;
    int code;  // button number, direction or Allegro key code
};

struct ScriptStep {
    ScriptOp op;
    long amount = 0;     // milliseconds, frames, voices, pictures, a sample length or an exit code
    ScriptInput input{InputKind::Button, 0};
    std::string text;  // file name or mark
    long limit = -1;   // sample: pictures to wait at most, -1 for no limit
};

// Parses a script; false with a message naming the line on a bad line.
bool parse_headless_script(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// Parses an input name; false when it names nothing.
bool parse_script_input(const std::string& name, ScriptInput& input);

// What the executor acts on: the program's world as the drivers see it.
struct ScriptWorld {
    long now_ms = 0;
    long frames_recorded = 0;
    long voices_started = 0;
    long presents = 0;                                // whole pictures copied to the screen
    long voices_sounding = 0;                         // voices playing now that do not loop
    const std::vector<long>* voice_lengths = nullptr;  // of every voice started, in order
};

// Exit codes of runs that a step ended.
inline constexpr int SCRIPT_EXIT_SAMPLE_MISSED = 3;
inline constexpr int SCRIPT_EXIT_WATCHED_SAMPLE = 4;
// A step of play saw no new picture for PLAY_STALL_MS of run time: the
// program waits for an answer the script never gives (a lost stage's
// "Restart Level?", a page after the script's last step).
inline constexpr int SCRIPT_EXIT_PLAY_STALLED = 5;
inline constexpr long PLAY_STALL_MS = 120000;

struct ScriptActions {
    void (*set_input)(const ScriptInput& input, bool down);
    void (*dump)(const std::string& file);
    void (*mark)(const std::string& text);
    // Ends the program with `code`; `why` goes into the log first. When it
    // is not given the script only stops.
    void (*finish)(int code, const std::string& why) = nullptr;
};

// Runs the script forward as far as the world allows.
class ScriptRunner {
public:
    void load(std::vector<ScriptStep> steps);
    void advance(const ScriptWorld& world, const ScriptActions& actions);
    bool finished() const { return next_ >= steps_.size(); }

private:
    bool wait_done(const ScriptStep& s, const ScriptWorld& world, const ScriptActions& actions);
    bool watched_sample_started(const ScriptWorld& world) const;
    void finish(const ScriptActions& actions, int code, const std::string& why);

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    bool waiting_ = false;
    long wait_start_ms_ = 0;
    long wait_start_frames_ = 0;
    long wait_start_voices_ = 0;
    long wait_start_presents_ = 0;
    long last_picture_ms_ = 0;  // when a step of play last saw a new picture
    long last_presents_ = 0;
    int quiet_looks_ = 0;  // looks in a row without a voice sounding
    size_t wait_start_voice_ = 0;
    long watched_length_ = 0;
    size_t watched_from_ = 0;
    size_t sample_from_ = 0;  // where the next sample step looks from, when set
    bool sample_from_set_ = false;
};
