/*
 * Checks the script language that drives a headless run, from text to parsed steps to the runner
 * that carries them out. Each call of advance gets a snapshot of the world and a set of callbacks,
 * and performs steps until one has to wait. The tests change the snapshot by hand between calls,
 * so they need neither a clock nor a running game. The callbacks append to lists shared by the
 * whole file, which is why a test clears them before it looks at them.
 */
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "platform/headless/headless_script.h"

namespace {

TEST(HeadlessScript, ParsesEveryKindOfLine) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parse_headless_script("# a comment\n"
                                      "wait 500\n"
                                      "frames 3   # three screens\n"
                                      "voices 1\n"
                                      "press B\n"
                                      "release KEY_ENTER\n"
                                      "tap UP 40\n"
                                      "dump title.bmp\n"
                                      "mark menu # reached\n",
                                      steps, error))
        << error;
    // Nine lines give ten steps: the comment line gives none, the tap gives three and the other
    // seven give one each.
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0].op, ScriptOp::Wait);
    EXPECT_EQ(steps[0].amount, 500);
    EXPECT_EQ(steps[1].op, ScriptOp::Frames);
    // The comment after the number is cut off before the amount is read.
    EXPECT_EQ(steps[1].amount, 3);
    EXPECT_EQ(steps[2].op, ScriptOp::Voices);
    EXPECT_EQ(steps[3].op, ScriptOp::Press);
    EXPECT_EQ(steps[3].input.kind, InputKind::Button);
    EXPECT_EQ(steps[3].input.code, PAD_BUTTON_B);
    EXPECT_EQ(steps[4].input.kind, InputKind::Key);
    EXPECT_EQ(steps[4].input.code, KEY_ENTER);
    // tap: press, hold, release
    EXPECT_EQ(steps[5].op, ScriptOp::Press);
    EXPECT_EQ(steps[5].input.kind, InputKind::Direction);
    EXPECT_EQ(steps[6].op, ScriptOp::Wait);
    EXPECT_EQ(steps[6].amount, 40);
    EXPECT_EQ(steps[7].op, ScriptOp::Release);
    EXPECT_EQ(steps[8].text, "title.bmp");
    // A mark takes the rest of its line as text, so here the # does not begin a comment as it does
    // after "frames 3".
    EXPECT_EQ(steps[9].text, "menu # reached");
}

TEST(HeadlessScript, RefusesBadLinesNamingThem) {
    const char* bad[] = {"wait", "wait -5", "wait 5x", "frames two", "press", "press Q", "press KEY_NOPE",
                         "tap B soon", "dump", "dump ../out.bmp", "jump 3", "wait 5 6"};
    for (const char* line : bad) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(parse_headless_script(std::string("wait 1\n") + line + "\n", steps, error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(HeadlessScript, KeyNamesCoverLettersDigitsAndFunctionKeys) {
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {{"KEY_A", KEY_A}, {"KEY_Z", KEY_Z}, {"KEY_0", KEY_0},   {"KEY_9", KEY_9},
                          {"KEY_F1", KEY_F1}, {"KEY_F12", KEY_F12}, {"KEY_ESC", KEY_ESC}, {"KEY_5_PAD", KEY_5_PAD}};
    for (const Case& c : cases) {
        // A fresh, zeroed input for each name, so that a code left by the name before cannot pass
        // for this one's.
        ScriptInput in{};
        ASSERT_TRUE(parse_script_input(c.name, in)) << c.name;
        EXPECT_EQ(in.code, c.code) << c.name;
    }
    ScriptInput in{};
    EXPECT_FALSE(parse_script_input("KEY_F13", in));
    EXPECT_FALSE(parse_script_input("KEY_", in));
}

// What the runner did, in order.
std::vector<std::string> done;
// Inputs are recorded by code, not by name: pressing B shows up as "down 0" because its button
// number is 0.
void record_input(const ScriptInput& in, bool down) { done.push_back((down ? "down " : "up ") + std::to_string(in.code)); }
void record_dump(const std::string& f) { done.push_back("dump " + f); }
void record_mark(const std::string& t) { done.push_back("mark " + t); }

TEST(HeadlessScript, TheRunnerWaitsForTimeFramesAndVoices) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parse_headless_script("press B\nwait 100\nrelease B\nframes 2\nmark two\nvoices 1\ndump x.bmp\n",
                                      steps, error));
    ScriptRunner runner;
    runner.load(steps);
    const ScriptActions actions{record_input, record_dump, record_mark};
    done.clear();
    // The run starts at 1000 ms with 5 frames recorded and no voice started. Waits are relative to
    // the moment their step begins, so "wait 100" ends at 1100 and "frames 2" at 7 frames.
    ScriptWorld w{1000, 5, 0};
    runner.advance(w, actions);
    EXPECT_EQ(done, (std::vector<std::string>{"down 0"}));
    w.now_ms = 1099;
    runner.advance(w, actions);
    EXPECT_EQ(done.size(), 1u) << "a wait counts from when it began";
    w.now_ms = 1100;
    // One call does all it can: it ends the wait, releases B and begins "frames 2", which counts
    // from the 5 frames recorded so far.
    runner.advance(w, actions);
    EXPECT_EQ(done.back(), "up 0");
    w.frames_recorded = 6;
    runner.advance(w, actions);
    EXPECT_EQ(done.back(), "up 0");
    w.frames_recorded = 7;
    runner.advance(w, actions);
    EXPECT_EQ(done.back(), "mark two");
    w.voices_started = 1;
    runner.advance(w, actions);
    EXPECT_EQ(done.back(), "dump x.bmp");
    EXPECT_TRUE(runner.finished());
}

// A question that clears its keys once its chime has played takes only a
// key sent after it has looked again in the silence.
TEST(HeadlessScript, QuietWaitsForTwoLooksInARowWithoutASound) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parse_headless_script("voices 1\nquiet\nmark quiet\n", steps, error)) << error;
    EXPECT_EQ(steps[1].op, ScriptOp::Quiet);
    ScriptRunner runner;
    runner.load(steps);
    const ScriptActions actions{record_input, record_dump, record_mark};
    done.clear();
    ScriptWorld w;
    // Both calls see silence, but the runner still stands at "voices 1", so neither look counts
    // towards the quiet step.
    runner.advance(w, actions);
    runner.advance(w, actions);
    EXPECT_TRUE(done.empty()) << "silence before the chime has started is not the silence after it";
    struct Look {
        long sounding;
        bool marked;
    };
    // The chime plays, ends, a click sounds at once, then silence.
    const Look looks[] = {{1, false}, {1, false}, {0, false}, {2, false}, {0, false}, {0, true}};
    // From the first look on, the voice step is met and the quiet step is the one that waits. The
    // silent third look is followed by a sound, which starts the count again; the fifth and sixth
    // are the first two silent looks in a row, and the mark comes with the sixth.
    w.voices_started = 1;
    for (const Look& l : looks) {
        w.voices_sounding = l.sounding;
        runner.advance(w, actions);
        EXPECT_EQ(!done.empty(), l.marked) << "sounding " << l.sounding;
    }
    EXPECT_TRUE(runner.finished());
    for (const char* line : {"quiet 1", "quiet now"})
        EXPECT_FALSE(parse_headless_script(std::string(line) + "\n", steps, error)) << line;
}

std::vector<std::string> finished_with;
// Puts the code first and a space after it. The tests compare the text up to that space, so the
// wording of the reason can change freely.
void record_finish(int code, const std::string& why) { finished_with.push_back(std::to_string(code) + " " + why); }

// Runs of play follow the pictures the program shows and the samples it
// starts; a step can end a run that went wrong.
TEST(HeadlessScript, RunsOfPlayFollowPicturesAndSamples) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parse_headless_script("watch 300\npress RIGHT\npresents 2\nrelease RIGHT\n"
                                      "sample 300 within 3\nmark done\n",
                                      steps, error))
        << error;
    ScriptRunner runner;
    runner.load(steps);
    const ScriptActions actions{record_input, record_dump, record_mark, record_finish};
    done.clear();
    finished_with.clear();
    std::vector<long> lengths;
    ScriptWorld w;
    // The world holds a pointer to this list, so lengths pushed later reach the runner without
    // setting the field again.
    w.voice_lengths = &lengths;
    runner.advance(w, actions);
    EXPECT_EQ(done, (std::vector<std::string>{"down " + std::to_string(PAD_RIGHT)}));
    w.presents = 1;
    // A sample of another length than the watched 300 does not end the run.
    lengths.push_back(120);
    runner.advance(w, actions);
    EXPECT_EQ(done.size(), 1u);
    w.presents = 2;
    runner.advance(w, actions);
    EXPECT_EQ(done.back(), "up " + std::to_string(PAD_RIGHT)) << "two pictures after the press";
    // The sample step began when 2 pictures had been shown. The awaited length arrives at picture
    // 3, one picture later and so within the limit of 3.
    lengths.push_back(300);
    w.presents = 3;
    runner.advance(w, actions);
    EXPECT_TRUE(finished_with.empty()) << "the sample awaited is no longer watched";
    EXPECT_EQ(done.back(), "mark done");
    EXPECT_TRUE(runner.finished());

    struct Case {
        const char* script;
        long presents_before_sample;
        int code;
    };
    const Case ends[] = {
        {"watch 300\npresents 5\n", 1, SCRIPT_EXIT_WATCHED_SAMPLE},  // the stage ended early
        {"sample 300 within 3\n", 4, SCRIPT_EXIT_SAMPLE_MISSED},      // and here not in time
        {"exit 7\n", 0, 7},
    };
    // Each case makes three calls: one to begin, one after some pictures and one after the sample
    // of length 300. With "within 3", 4 pictures pass first, so the run has already ended as
    // missed when the sample arrives. "exit 7" ends in the first call, and the later calls must
    // not report a second end.
    for (const Case& c : ends) {
        ASSERT_TRUE(parse_headless_script(c.script, steps, error)) << error;
        // The same runner serves all the cases, so load has to make it forget its place and that
        // the last run had finished.
        runner.load(steps);
        finished_with.clear();
        lengths.clear();
        w.presents = 0;
        runner.advance(w, actions);
        w.presents = c.presents_before_sample;
        runner.advance(w, actions);
        lengths.push_back(300);
        runner.advance(w, actions);
        ASSERT_EQ(finished_with.size(), 1u) << c.script;
        EXPECT_EQ(finished_with[0].substr(0, finished_with[0].find(' ')), std::to_string(c.code)) << c.script;
        EXPECT_TRUE(runner.finished());
    }
    // Counts and lengths are required, a length of 0 is refused, and "within" is the one word
    // accepted before a limit.
    const char* bad[] = {"presents", "sample 0", "sample 300 within", "sample 300 during 3", "watch x", "exit"};
    for (const char* line : bad) EXPECT_FALSE(parse_headless_script(std::string(line) + "\n", steps, error)) << line;
}

// A run whose program stops showing pictures (a lost stage asking "Restart
// Level?") ends instead of waiting for ever; slow pictures are no stall.
TEST(HeadlessScript, AStepOfPlayWithoutPicturesEndsTheRun) {
    struct Case {
        const char* script;
        long picture_every_ms;  // 0: no picture after the first
        bool ends;
    };
    // In the third case the pictures come 1 ms before the stall limit. Over four rounds far more
    // than the limit goes by, yet the run must go on, since each new picture starts the stall time
    // again.
    const Case cases[] = {
        {"presents 5\n", 0, true},
        {"sample 300\n", 0, true},
        {"presents 5\n", PLAY_STALL_MS - 1, false},
        {"wait 500000\n", 0, false},  // a plain wait is no step of play
    };
    for (const Case& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        ASSERT_TRUE(parse_headless_script(c.script, steps, error)) << error;
        ScriptRunner runner;
        runner.load(steps);
        const ScriptActions actions{record_input, record_dump, record_mark, record_finish};
        finished_with.clear();
        std::vector<long> lengths;
        ScriptWorld w;
        w.voice_lengths = &lengths;
        w.presents = 1;
        // This call begins the step at 1 picture, so "presents 5" needs 6. The four rounds below
        // reach 5 at most, which keeps the step waiting for the whole test.
        runner.advance(w, actions);
        // Stops as soon as an end is reported, so a stalled run is not advanced any further.
        for (int step = 0; step < 4 && finished_with.empty(); ++step) {
            w.now_ms += c.picture_every_ms ? c.picture_every_ms : PLAY_STALL_MS;
            if (c.picture_every_ms) ++w.presents;
            runner.advance(w, actions);
        }
        if (c.ends) {
            ASSERT_EQ(finished_with.size(), 1u) << c.script;
            EXPECT_EQ(finished_with[0].substr(0, finished_with[0].find(' ')),
                      std::to_string(SCRIPT_EXIT_PLAY_STALLED))
                << c.script;
        } else {
            EXPECT_TRUE(finished_with.empty()) << c.script;
        }
    }
}

}  // namespace
