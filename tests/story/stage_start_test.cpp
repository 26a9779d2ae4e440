// The start of a story stage: its title card, a bookmark, the stage's
// sounds, and a stage whose data cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/flow/restart_prompt.h"
#include "game/flow/saved_files.h"
#include "game/flow/stage_start.h"
#include "game/flow/story_loop.h"
#include "game/world/datafile_check.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "game/flow/startup.h"
#include "shown_frames.h"
#include "story_fixture.h"
#include "support/datafile_bytes.h"
#include "support/datafile_writer.h"
#include "support/hero_bookmark.h"

namespace {

// Starts a story stage, stops it again at its first frame of play and checks what the player would
// have seen and heard by then. run_first_frame hangs a hook on the world update that fills a
// FirstFrame and quits, so the title card is still in the back buffer. Tests that spoil a bookmark
// or level file do so after SetUp and before the run. When no level can be loaded the hook is not
// reached, so those tests read the back buffer directly and count the recorded calls. TITLE_Y and
// LINE_Y are the heights of the card's two lines.
constexpr int TITLE_Y = 98;
constexpr int LINE_Y = 110;

class StageStart : public StoryTest {
protected:
    // The back buffer as the first frame finds it (the title card, since
    // nothing has been drawn over it yet), with the sounds playing then.
    struct FirstFrame {
        BITMAP* card = nullptr;
        bool ambience = false, music = false, cadet_music = false;
        // Stays -1 if the hook did not run, which cannot be mistaken for a real record type.
        int player_type = -1;
        std::string message;
        // The struct owns the card, so it is passed by reference; a copy would destroy the same
        // bitmap twice.
        ~FirstFrame() {
            if (card) destroy_bitmap(card);
        }
    };
    // Fills seen on frame 1 and returns when the stage has ended. If the stage does not get as far
    // as a frame, seen.card remains null, which is why tests check it before looking for text on
    // it.
    void run_first_frame(FirstFrame& seen) {
        on_world_update([&seen](int frame) {
            if (frame == 1) {
                seen.card = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
                blit(back_buffer, seen.card, 0, 0, 0, 0, BACK_BUFFER_W, BACK_BUFFER_H);
                seen.ambience = is_level_sample_playing(LVL_AMBIENCE);
                seen.music = is_level_sample_playing(LVL_STAGE_MUSIC);
                seen.cadet_music = is_level_sample_playing(LVL_TRACK_8);
                seen.player_type = npc[0].type;
                seen.message = message_line;
            }
            // Stands outside the test for frame 1, so the stage ends at whatever frame the hook is
            // called with and the run cannot go on.
            stage_state = STAGE_QUIT;
        });
        run_story_stage();
    }

    // A bookmark of stage 1 with the hero in record 0, as a bookmark point saves it.
    static void write_stage_one_bookmark(const char* name) { ASSERT_TRUE(write_hero_bookmark(name, 1)); }
};

TEST_F(StageStart, TheTitleCardNamesTheStageAndWhatIsLoaded) {
    struct Case {
        const char* what;
        int stage_number, path, demo, restart, slot;
        const char* title;
        const char* line;
        int line_colour;
    };
    // A null line means the row checks the title alone. The restart row uses slot 2 so that the
    // number on the card has to come from bookmark_slot.
    const Case cases[] = {
        {"a demo", 3, PLOT_PATH_A, 1, 0, 1, "Stage 3: The Big Chase", "Loading Demonstration...", 221},
        {"a restart of stage 1", 1, PLOT_PATH_A, 0, 1, 2, "Stage 1: Escape From The Lab", "Using Bookmark Slot 2...", 221},
        {"stage 8 on path C", 8, PLOT_PATH_C, 0, 8, 1, "Stage 8: Forsaken To Sink", nullptr, 0},
        {"stage 7 on path B", 7, PLOT_PATH_B, 0, 7, 1, "Stage 7: Metro Mamba", nullptr, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        stage = c.stage_number;
        plot_path = c.path;
        demo_state = c.demo;
        restart_stage = c.restart;
        bookmark_slot = c.slot;
        FirstFrame seen;
        run_first_frame(seen);
        ASSERT_NE(seen.card, nullptr) << c.what;
        EXPECT_TRUE(shows_centred_text(seen.card, c.title, 160, TITLE_Y, 255)) << c.what;
        if (c.line) {
            EXPECT_TRUE(shows_centred_text(seen.card, c.line, 160, LINE_Y, c.line_colour)) << c.what;
        }
        // The request must be used up by the start, or the same restart would still be pending
        // afterwards.
        EXPECT_EQ(restart_stage, 0) << c.what;
        TearDown();
    }
    // A stage without a level on that path, and a number past the last stage, give a null title,
    // so callers must check it before drawing.
    EXPECT_EQ(stage_title(5, PLOT_PATH_C), nullptr);
    EXPECT_EQ(stage_title(11, PLOT_PATH_A), nullptr);
    EXPECT_STREQ(stage_title(10, PLOT_PATH_B), "Stage 10: The Kiss Goodbye");
}

TEST_F(StageStart, TheTitleCardStaysSixHundredPausesOfFiveMilliseconds) {
    FirstFrame seen;
    run_first_frame(seen);
    // The first handle_system_controls call marks the first frame of play, so the pauses counted
    // before it belong to the start: 600 of 5 ms, three seconds in all.
    const auto first_frame = std::find(recorder.calls.begin(), recorder.calls.end(), "handle_system_controls");
    EXPECT_EQ(std::count(recorder.calls.begin(), first_frame, "rest(5)"), 600);
    EXPECT_EQ(prompt_flag, 0);
}

TEST_F(StageStart, ABookmarkOfStageOneWithTheHeroStartsNoStageMusic) {
    write_stage_one_bookmark("qx_002.bmk");
    stage = 1;
    bookmark_pending = 1;
    bookmark_slot = 2;
    FirstFrame seen;
    run_first_frame(seen);
    EXPECT_TRUE(shows_centred_text(seen.card, "Loading Bookmark...", 160, LINE_Y, 166));
    // The hero comes from the bookmark; from its own map stage 1 starts with a cadet in record 0.
    // That difference tells which source was loaded, and it goes with the cadet's music staying
    // silent.
    EXPECT_EQ(seen.player_type, NPC_HERO);
    EXPECT_TRUE(seen.ambience);
    EXPECT_FALSE(seen.cadet_music);
    EXPECT_EQ(seen.message, "Bookmark Loaded.  Game Resumed...");
    EXPECT_EQ(bookmark_pending, 0);
}

TEST_F(StageStart, ADamagedBookmarkSaysSoAndTheStageStartsFresh) {
    write_stage_one_bookmark("qx_001.bmk");
    // Opened for update, which keeps the rest of the file. The first four bytes hold the stage
    // number, low byte first, so this makes it 99 while the hero's data behind it stays intact.
    std::FILE* f = std::fopen("qx_001.bmk", "r+b");
    ASSERT_NE(f, nullptr);
    const unsigned char bad_stage[4] = {99, 0, 0, 0};
    std::fwrite(bad_stage, 1, sizeof bad_stage, f);
    std::fclose(f);
    stage = 1;
    bookmark_pending = 1;
    bookmark_slot = 1;
    FirstFrame seen;
    run_first_frame(seen);
    EXPECT_EQ(seen.message, "Bookmark damaged.");
    EXPECT_EQ(seen.player_type, NPC_CADET) << "stage 1 from its own map";
    // The card falls back to the line of a normal start, so the bookmark was already rejected when
    // the card was drawn.
    EXPECT_TRUE(shows_centred_text(seen.card, "Using Bookmark Slot 1...", 160, LINE_Y, 221));
    EXPECT_TRUE(seen.cadet_music);
}

// A plot path no stage has, in a stage whose level serves every path: the
// title card and the opening message must not look it up.
TEST_F(StageStart, ABookmarkWithAPlotPathNoStageHasIsDamaged) {
    struct Case {
        int stage_number;
        int32_t path;
        const char* title;
    };
    // The stage numbers are valid and the paths are not: just below and just above the range, a
    // negative value, and the largest 32-bit one. The titles are those the card must show in spite
    // of that.
    const Case cases[] = {
        {1, 0, "Stage 1: Escape From The Lab"}, {2, 4, "Stage 2: Desert Cavern"},
        {3, -1, "Stage 3: The Big Chase"},      {4, 0x7FFFFFFF, "Stage 4: First Contact"},
    };
    for (const Case& c : cases) {
        SetUp();
        write_stage_one_bookmark("qx_003.bmk");
        std::FILE* f = std::fopen("qx_003.bmk", "r+b");
        ASSERT_NE(f, nullptr);
        // Packs a value as four bytes, low byte first. It goes through an unsigned type so that
        // the shifts are well defined for negative values: 4 becomes 04 00 00 00 and -1 becomes
        // four FF bytes.
        const auto word = [](int32_t v) {
            const auto u = static_cast<uint32_t>(v);
            return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                               static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
        };
        // Stage and path are the first two words of the file. The stage written is the one about
        // to start, so the path is the only thing wrong with the header.
        const std::string header = word(c.stage_number) + word(c.path);
        std::fwrite(header.data(), 1, header.size(), f);
        std::fclose(f);
        stage = c.stage_number;
        plot_path = PLOT_PATH_A;
        bookmark_pending = 1;
        bookmark_slot = 3;
        FirstFrame seen;
        run_first_frame(seen);
        ASSERT_NE(seen.card, nullptr) << c.stage_number;
        EXPECT_EQ(seen.message, "Bookmark damaged.") << c.stage_number;
        // The path set before the run must survive; the bad one from the file must not reach the
        // global.
        EXPECT_EQ(plot_path, PLOT_PATH_A) << c.stage_number;
        EXPECT_TRUE(shows_centred_text(seen.card, c.title, 160, TITLE_Y, 255)) << c.stage_number;
        EXPECT_EQ(bookmark_pending, 0) << c.stage_number;
        TearDown();
    }
}

TEST_F(StageStart, AVanishedBookmarkStartsTheStageFromItsMap) {
    stage = 1;
    bookmark_pending = 1;
    // No bookmark has been written for slot 3 here, although one is marked as pending. The stage
    // must then open like a new one, with its own greeting and no word of damage.
    bookmark_slot = 3;
    FirstFrame seen;
    run_first_frame(seen);
    EXPECT_EQ(seen.player_type, NPC_CADET);
    EXPECT_EQ(seen.message, "You wake up in a LAB CELL! Good luck.");
}

TEST_F(StageStart, MusicAndAmbienceFollowTheirVolumes) {
    struct Case {
        int stage_number, ambience_level, music_level;
        bool ambience, music;
    };
    // The two sounds are switched apart from each other, so turning one off must leave the other
    // playing. The last row tries a plain 0 for both, next to the VOLUME_OFF rows.
    const Case cases[] = {{3, 160, 160, true, true}, {3, VOLUME_OFF, 160, false, true},
                          {3, 160, VOLUME_OFF, true, false}, {3, 0, 0, false, false}};
    for (const Case& c : cases) {
        SetUp();
        stage = c.stage_number;
        ambience_volume = c.ambience_level;
        music_volume = c.music_level;
        FirstFrame seen;
        run_first_frame(seen);
        EXPECT_EQ(seen.ambience, c.ambience) << c.ambience_level;
        EXPECT_EQ(seen.music, c.music) << c.music_level;
        TearDown();
    }
}

TEST_F(StageStart, AStageWithoutItsLevelDatafileSaysSoAndGoesBackToTheMenu) {
    std::remove("qx_l03.zor");
    // Set so that the 0 expected below shows the request being dropped; left standing, it would
    // ask for the same unreadable stage again.
    restart_stage = 3;
    bookmark_pending = 0;
    run_story_stage();
    EXPECT_EQ(stage_state, STAGE_QUIT);
    EXPECT_EQ(count_calls("handle_system_controls"), 0) << "no frame of play";
    EXPECT_EQ(restart_stage, 0) << "nothing tries the stage again by itself";
    EXPECT_TRUE(shows_centred_text(back_buffer, "Stage data missing: qx_l03.zor", 160, 122, 125));
    EXPECT_TRUE(shows_centred_text(back_buffer, "Stage 3: The Big Chase", 160, TITLE_Y, 255));
}

TEST_F(StageStart, AStageThatHasNoLevelOnItsPlotPathOpensNothing) {
    // Stage 5 has no level on path C; the name another stage left must not be opened.
    select_level_datafile();
    // Leaves the name of a valid level datafile behind, which a start that forgot to check its own
    // path would then open.
    restart_stage = 5;
    stage = 5;
    plot_path = PLOT_PATH_C;
    run_story_stage();
    EXPECT_EQ(stage_state, STAGE_QUIT);
    EXPECT_EQ(level_data, nullptr);
    EXPECT_EQ(count_calls("handle_system_controls"), 0);
    // There is no file name to report in this case, so the message gives the stage and the path
    // number, 3 for path C.
    EXPECT_TRUE(shows_centred_text(back_buffer, "Stage data missing: stage 5 path 3", 160, 122, 125));
}

TEST_F(StageStart, ALevelDatafileWithoutItsMapIsMissingDataToo) {
    std::remove("qx_l03.zor");
    // The file opens with the right password and is well formed, but holds no map object. Opening
    // it is therefore not enough for the stage to start.
    ASSERT_TRUE(write_test_datafile("qx_l03.zor", level_datafile_password(3, PLOT_PATH_A),
                                    {{"SOMETHING_ELSE", "1234"}}));
    run_story_stage();
    EXPECT_EQ(stage_state, STAGE_QUIT);
    EXPECT_EQ(count_calls("handle_system_controls"), 0);
}

// A card pulled out mid-copy or a flipped bit leaves a map object whose size
// words do not match its bytes: the stage must say its data is missing, on
// either difficulty, whichever of the two map objects is damaged.
TEST_F(StageStart, ALevelDatafileWithDamagedMapSizeWordsIsMissingData) {
    // Read once, before the loops. The cases work on copies of this stream, so the damage of one
    // does not carry over to the next, and the offsets in objects stay right.
    const std::string stream = read_datafile_stream("qx_l03.zor", level_datafile_password(3, PLOT_PATH_A));
    const std::vector<StreamObject> objects = stream_objects(stream);
    ASSERT_FALSE(objects.empty()) << "the generated qx_l03.zor";
    struct Case {
        const char* object;
        long change;  // added to both size words
    };
    // Sizes too small by one byte or by thousands, too large by a little, and too large by 2 to
    // the power of 30, which no file of this kind could fill.
    const Case damages[] = {{"LEVEL_MAP", -1},  {"LEVEL_MAP", -5000}, {"LEVEL_MAP", 1},  {"LEVEL_MAP", 3000},
                            {"LEVEL_MAP", 1L << 30}, {"LEVEL_MAPI", -1}, {"LEVEL_MAPI", -11000},
                            {"LEVEL_MAPI", 1},  {"LEVEL_MAPI", 40},   {"LEVEL_MAPI", 1L << 30}};
    for (int level = DIFFICULTY_NORMAL; level <= DIFFICULTY_INSANE; ++level)
        for (const Case& c : damages) {
            SetUp();
            const StreamObject* map = find_stream_object(objects, c.object);
            ASSERT_NE(map, nullptr) << c.object;
            std::string damaged = stream;
            const auto size = static_cast<uint32_t>(static_cast<long>(map->body_size) + c.change);
            // Both size words get the same wrong value, so they agree with each other and the
            // damage shows only against the bytes that are really there.
            set_stream_word(damaged, map->sizes_at, size);
            set_stream_word(damaged, map->sizes_at + 4, size);
            std::remove("qx_l03.zor");
            ASSERT_TRUE(write_datafile_stream("qx_l03.zor", level_datafile_password(3, PLOT_PATH_A), damaged));
            // Either map object is damaged under either difficulty, so the check must cover both
            // objects and not just the one the current difficulty would use.
            difficulty = level;
            restart_stage = 3;
            run_story_stage();
            const std::string what = std::string(c.object) + " " + std::to_string(c.change) + " on difficulty " +
                                     std::to_string(level);
            EXPECT_EQ(stage_state, STAGE_QUIT) << what;
            EXPECT_EQ(count_calls("handle_system_controls"), 0) << what;
            EXPECT_TRUE(shows_centred_text(back_buffer, "Stage data missing: qx_l03.zor", 160, 122, 125)) << what;
            TearDown();
        }
}

TEST_F(StageStart, EveryGeneratedLevelDatafileIsWhole) {
    // Tries the ten stages on the three paths; a pair without a level has a null file name and is
    // passed over.
    for (int stage_number = 1; stage_number <= 10; ++stage_number)
        for (int path = PLOT_PATH_A; path <= PLOT_PATH_C; ++path)
            if (const char* file = level_datafile_name(stage_number, path)) {
                EXPECT_TRUE(datafile_is_whole(file, level_datafile_password(stage_number, path))) << file;
            }
    // The sets are numbered from 1, so the last index is USER_TILE_SET_COUNT itself.
    for (int set = 1; set <= USER_TILE_SET_COUNT; ++set)
        EXPECT_TRUE(datafile_is_whole(USER_TILE_SET_FILES[set], datafile_passwords::COMMON)) << set;
}

// A new game: yes to the full intro plays the prologue video, or says it is
// missing, and shows the page that follows it before the last one.
TEST_F(StageStart, TheFullIntroPlaysThePrologueVideoOrSaysItIsMissing) {
    struct Case {
        bool video;
        bool both_answers;  // Y held with B: both in one poll are a yes
    };
    // Two runs: the video present with both buttons down, and the video missing with B alone. Both
    // must count as yes, so the same story is expected of them.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SetUp();
        recorder.instant_fades = true;
        if (!c.video) std::remove("prologue_vid.fli");
        stage = 1;
        bool not_found_shown = false, ambience_on_last_page = false;
        recorder.on_rest = [&](unsigned int ms) {
            // Looks at the screen itself during the 1200 ms pause, the time at which the notice
            // about the missing file stands there.
            if (ms == 1200) not_found_shown = shows_text(screen, "prologue_vid.fli - FILE NOT FOUND", 10, 220, 255);
            // The ambience is an object of the stage's datafile, loaded first.
            const DATAFILE* ambience = level_data ? find_datafile_object(level_data, LEVEL_AMBIENCE_OBJECT) : nullptr;
            // Once set, the flag stays set, so a single pause with the ambience sounding is
            // enough. The lookup depends on level_data being loaded while the prologue is still
            // running.
            if (ambience && ambience->type == DAT_SAMPLE && is_sample_playing(static_cast<SAMPLE*>(ambience->dat)))
                ambience_on_last_page = true;
        };
        // The buttons are held from before the start, so the same press answers the question and
        // takes the run past the pages that wait for B.
        hold({"B"});
        if (c.both_answers) hold({"Y"});
        {
            ShownFrames shown;
            run_story_stage();
            // The frames must come in this order: opening, question, answer, loading line, the
            // page after the video, the last page, and then the title card. That middle page must
            // show with or without the video file.
            const std::vector<ShownFrames::Test> story = {
                [](BITMAP* b) { return shows_picture(b, GFX_PROLOGUE_OPENING); },
                [](BITMAP* b) {
                    return shows_picture(b, GFX_PROLOGUE_QUESTION) &&
                           shows_text(b, "View Full Intro Sequence: (B)Yes,(Y)No?", 5, 191, 149);
                },
                [](BITMAP* b) { return shows_text(b, "View Full Intro Sequence:  Yes", 5, 191, 149); },
                [](BITMAP* b) { return shows_centred_text(b, "Loading Prologue...", 160, 98, 255); },
                [](BITMAP* b) { return shows_picture(b, GFX_PROLOGUE_AFTER_VIDEO) && shows_picture(b, GFX_BUTTON_PROMPT, 295, 177); },
                [](BITMAP* b) { return shows_picture(b, GFX_PROLOGUE_LAST) && shows_picture(b, GFX_BUTTON_PROMPT, 295, 177); },
                [](BITMAP* b) { return shows_centred_text(b, "Stage 1: Escape From The Lab", 160, TITLE_Y, 255); },
            };
            EXPECT_EQ(shown.first_missing(story), -1) << c.video;
        }
        EXPECT_EQ(not_found_shown, !c.video);
        EXPECT_TRUE(ambience_on_last_page) << "the prologue's ambience";
        // Checked after the run, as the prologue must have let go of its datafile object by the
        // time the stage is over.
        EXPECT_EQ(object_data, nullptr);
        EXPECT_EQ(cur_sample, nullptr) << "the video's sound is released";
        TearDown();
    }
}

}  // namespace
