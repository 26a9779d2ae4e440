// The run file format: what a run says, what a bad line is refused for,
// and the demo file a run makes.
#include <gtest/gtest.h>

#include <string>

#include "datagen/media/recorded_run.h"
#include "game/world/file_words.h"

namespace {

using datagen::RecordedRun;

TEST(RunFormat, ReadsTheStartTheMovesAndTheChecksInOrder) {
    RecordedRun run;
    std::string error;
    ASSERT_TRUE(datagen::parse_recorded_run("# a comment\n"
                                            "start bookmark 4 B insane\n"
                                            "carry gun 40 xgun 1 weapon 1\n"
                                            "cadets 3\nscore 1200\n"
                                            "30 -\n"
                                            "12 RIGHT+JUMP   # a leap\n"
                                            "90 busy\n"
                                            "expect message \"Good! # not a comment\"\n"
                                            "5 LEFT RUN\n"
                                            "end complete pages 1\n"
                                            "expect tally \"+ Cadets Saved: 3\"\n"
                                            "world 00ff3a9c5e6b7d12\n",
                                            run, error))
        << error;
    EXPECT_EQ(run.start, datagen::RunStart::Bookmark);
    EXPECT_EQ(run.stage, 4);
    EXPECT_EQ(run.plot_path, 2);
    EXPECT_EQ(run.difficulty, 2);
    EXPECT_EQ(run.carried[datagen::CARRY_GUN], 40);
    EXPECT_EQ(run.carried[datagen::CARRY_XGUN], 1);
    EXPECT_EQ(run.carried[datagen::CARRY_WEAPON], 1);
    EXPECT_EQ(run.cadets, 3);
    EXPECT_EQ(run.score, 1200);
    ASSERT_EQ(run.moves.size(), 4u);
    EXPECT_EQ(run.moves[1].inputs, datagen::RUN_RIGHT | datagen::RUN_JUMP);
    EXPECT_TRUE(run.moves[2].busy);
    EXPECT_EQ(run.moves[3].inputs, datagen::RUN_LEFT | datagen::RUN_RUN);
    EXPECT_EQ(run.frames(), 137);
    EXPECT_EQ(run.demo_frames(), 47);
    ASSERT_EQ(run.checks.size(), 2u);
    EXPECT_EQ(run.checks[0].text, "Good! # not a comment");
    EXPECT_EQ(run.checks[0].frame, 132) << "seen on the last frame of the moves before it";
    EXPECT_EQ(run.checks[1].kind, datagen::RunCheckKind::Tally);
    EXPECT_TRUE(run.ends_complete);
    EXPECT_EQ(run.pages, 1);
    EXPECT_EQ(run.world, "00ff3a9c5e6b7d12");
}

TEST(RunFormat, RefusesBadLinesNamingThem) {
    const char* bad[] = {
        "10 RIGHT\n",                                           // before the start
        "start new-game\nstart new-game\n",                     // twice
        "start new-game hard\n",                                // no such difficulty
        "start bookmark 11 A\n",                                // no such stage
        "start bookmark 5 D\n",                                 // no such path
        "start new-game\n0 RIGHT\n",                            // no frames
        "start new-game\n10 NORTH\n",                           // no such input
        "start new-game\n10\n",                                 // nothing held says "-"
        "start new-game\n10 busy RIGHT\n",                      // busy frames hold nothing
        "start new-game\ncarry gun\n",                          // an item without its count
        "start new-game\ncarry knives 3\n",                     // no such item
        "start new-game\nexpect message nothing\n",             // the text is quoted
        "start new-game\nexpect tally \"x\"\n",                 // a tally only after the end
        "start new-game\nexpect ending \"x\"\n",                // and the ending too
        "start new-game\nend complete\n10 RIGHT\n",             // no play after the end
        "start new-game\nend complete\nexpect message \"x\"\n",  // nor messages
        "start new-game\nend soon\n",
        "start demo 1\nend complete\n",                         // a demo ends no stage
        "world 00ff3a9c5e6b7d12\nstart new-game\n",              // the world before the start
        "start new-game\nworld 00ff3a9c5e6b7d1\n",              // 15 digits
        "start new-game\nworld 00FF3A9C5E6B7D12\n",             // written in small letters
        "start new-game\nworld 00ff3a9c5e6b7d1g\n",             // not a hex digit
        "start new-game\nworld 00ff3a9c5e6b7d12 x\n",
        "start new-game\nworld 00ff3a9c5e6b7d12\nworld 00ff3a9c5e6b7d12\n",  // twice
    };
    for (const char* text : bad) {
        RecordedRun run;
        std::string error;
        EXPECT_FALSE(datagen::parse_recorded_run(text, run, error)) << text;
        EXPECT_NE(error.find("run"), std::string::npos) << text;
    }
    RecordedRun run;
    std::string error;
    EXPECT_FALSE(datagen::parse_recorded_run("", run, error)) << "a run says where it starts";
}

// A demo holds the frames the player acts in, and its last one ends it.
TEST(RunFormat, ADemoFileHoldsTheStageAndOneFrameForEachFrameThePlayerActs) {
    RecordedRun run;
    std::string error;
    ASSERT_TRUE(datagen::parse_recorded_run("start demo 1\n2 LEFT\n90 busy\n1 RIGHT+FIRE\n", run, error)) << error;
    const std::vector<std::uint8_t> bytes = datagen::demo_bytes(run);
    constexpr size_t FRAME_BYTES = 9 * FILE_WORD_SIZE;
    ASSERT_EQ(bytes.size(), FILE_WORD_SIZE + 3 * FRAME_BYTES);
    const auto word = [&](size_t frame, int k) {
        return decode_file_word(&bytes[FILE_WORD_SIZE + frame * FRAME_BYTES + static_cast<size_t>(k) * FILE_WORD_SIZE]);
    };
    EXPECT_EQ(decode_file_word(bytes.data()), 1);
    for (size_t f = 0; f < 2; ++f) {
        EXPECT_EQ(word(f, 2), 1) << "left";
        EXPECT_EQ(word(f, 3), 0);
        EXPECT_EQ(word(f, 8), 0) << "not the end";
    }
    EXPECT_EQ(word(2, 3), 1) << "right";
    EXPECT_EQ(word(2, 4), 1) << "fire";
    EXPECT_EQ(word(2, 8), 1) << "the last frame ends the demo";
}

}  // namespace
