#pragma once
// The input script of the headless platform: what a test "presses" and when,
// and what it wants saved. The script advances whenever the program looks at
// its input or waits (a poll, a rest, a retrace or a palette change), so a
// run follows the program's own pace.
//
//   # comment
//   wait 500          real milliseconds
//   frames 3          until three more changes of the screen were recorded
//   voices 1          until one more sample has started
//   press B           hold a pad button (B X Y A R L SELECT START VOLDOWN VOLUP CLICK),
//   release B         a stick direction (UP DOWN LEFT RIGHT) or a key (KEY_ENTER, KEY_A ...)
//   tap B 150         press, wait (100 ms unless given), release
//   dump title.bmp    save the screen as it is now into the output folder
//   mark text         write a line into the log

#include <string>
#include <vector>

#include "platform/common/pad.h"

enum class ScriptOp { Wait, Frames, Voices, Press, Release, Dump, Mark };

enum class InputKind { Button, Direction, Key };

struct ScriptInput {
    InputKind kind;
    int code;  // button number, direction or Allegro key code
};

struct ScriptStep {
    ScriptOp op;
    long amount = 0;     // milliseconds, frames or voices
    ScriptInput input{InputKind::Button, 0};
    std::string text;  // file name or mark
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
};

struct ScriptActions {
    void (*set_input)(const ScriptInput& input, bool down);
    void (*dump)(const std::string& file);
    void (*mark)(const std::string& text);
};

// Runs the script forward as far as the world allows.
class ScriptRunner {
public:
    void load(std::vector<ScriptStep> steps);
    void advance(const ScriptWorld& world, const ScriptActions& actions);
    bool finished() const { return next_ >= steps_.size(); }

private:
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    bool waiting_ = false;
    long wait_start_ms_ = 0;
    long wait_start_frames_ = 0;
    long wait_start_voices_ = 0;
};
