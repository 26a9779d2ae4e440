// What follows a completed stage: the tally's figures and bonus, the end
// scenes with the mission question that picks the plot path, the next stage
// the menu's dispatch then starts, and the ending after stage 10.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "game/flow/main_menu.h"
#include "game/flow/menu_launch.h"
#include "game/flow/saved_files.h"
#include "game/flow/stage_complete.h"
#include "game/flow/stage_start.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "platform/headless/headless_system.h"
#include "shown_frames.h"
#include "story_fixture.h"
#include "support/headless_allegro.h"
#include "support/hero_bookmark.h"

namespace {

// Drives the end-of-stage sequence and the dispatch to the next stage on headless Allegro, then
// checks what was drawn, heard and left in the globals. A test sets the globals first, since the
// code under test reads its input from them. While it runs, the recorder's hooks press B or Y at a
// poll and note the music at a pause, and ShownFrames keeps the pictures. The pictures are then
// searched in story order. Table tests call SetUp and TearDown themselves around a case, with
// ShownFrames in an inner block so that it has let go of the recorder and its bitmaps before
// TearDown.
constexpr int FIGURE = 224;

class StageComplete : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        recorder.instant_fades = true;
        // Clears the whole map to '.', so that the items the tally finds still lying are those a
        // test puts down itself.
        for (int row = 0; row < MAP_ROWS; ++row)
            for (int col = 0; col < MAP_COLS; ++col) tile_put(col, row, '.');
        civilians_lost = 0;
        // The tests expect counts of 1 and up here, so an entry the tally fails to write still
        // holds -1 and shows up as a mismatch.
        for (int& c : carried_items) c = -1;
        menu_page = PAGE_MAIN;
        npc[0].type = NPC_HERO;
        npc[0].active = 1;
        // The member initialisers run once per fixture object, but table tests call SetUp again
        // for a further case, so the answers and counters must be reset here as well.
        answer_no = false;
        answer_both = false;
        b_after_polls = 0;
        polls = 0;
        music_heard.clear();
        // B answers every wait; a question waits for the answer the test chose.
        recorder.before_poll = [this] {
            ++polls;
            // Both questions, the mission and the long ending, contain this text while they wait.
            // The answered line ends in Yes or No instead, so the match stops by itself and B goes
            // back to answering plain waits.
            const bool asking = std::strstr(message_line, "(Y)No?") != nullptr;
            const bool no = asking && answer_no;
            set_named_input("Y", no || (asking && answer_both));
            // With b_after_polls at 0, B is down from the first poll; with 120 it goes down at
            // poll 121. At a question answered no, B is up and Y down; with answer_both the two
            // are down in the same poll, whatever the poll count.
            set_named_input("B", (!no && polls > b_after_polls) || (asking && answer_both));
        };
        // The scene's music is unloaded again before the run returns, so it has to be noticed
        // during the pauses in between.
        recorder.on_rest = [this](unsigned int) { track_music(); };
    }
    // Both hooks hold a pointer to this fixture, so they are taken out of the recorder before the
    // base class cleans up and the object goes away.
    void TearDown() override {
        recorder.before_poll = nullptr;
        recorder.on_rest = nullptr;
        StoryTest::TearDown();
    }

    // Notes the loaded object if it is a sample and is sounding now. The type is checked before
    // the cast because dat is an untyped pointer. A run of pauses under one piece adds a single
    // entry, while a piece that returns after another one is entered again.
    void track_music() {
        SAMPLE* s = object_data && object_data->type == DAT_SAMPLE ? static_cast<SAMPLE*>(object_data->dat) : nullptr;
        if (s && is_sample_playing(s) && (music_heard.empty() || music_heard.back() != object_name()))
            music_heard.push_back(object_name());
    }

    // Reads the NAME property stored with the datafile object, which can be compared with the
    // MUSIC_ constants. With no object loaded the name is empty.
    static std::string object_name() {
        const char* name = object_data ? get_datafile_property(object_data, DAT_ID('N', 'A', 'M', 'E')) : "";
        return name ? name : "";
    }

    bool answer_no = false;
    bool answer_both = false;  // B and Y together at a question
    int b_after_polls = 0;  // B stays up for this many polls of each run
    int polls = 0;
    std::vector<std::string> music_heard;  // the music objects heard playing, in order
};

// The test keeps its own copy of the text, so it stays valid when the caller's buffer is gone or
// reused, as with the formatted score line further down.
ShownFrames::Test text_at(const char* text, int x, int y, int colour) {
    const std::string t = text;
    return [t, x, y, colour](BITMAP* b) { return shows_text(b, t.c_str(), x, y, colour); };
}

ShownFrames::Test centred(const char* text, int x, int y, int colour) {
    const std::string t = text;
    return [t, x, y, colour](BITMAP* b) { return shows_centred_text(b, t.c_str(), x, y, colour); };
}

// Looks for the picture at the top left corner. The nine-in-ten rule of shows_picture lets it
// match with a question line or button prompt drawn over it.
ShownFrames::Test picture(int n) {
    return [n](BITMAP* b) { return shows_picture(b, n); };
}

// Record 0 and a few others as a stage may leave them.
void fill_stage_records() {
    // Three items found here and two left on the map below make 3 of 5, the 60.0% the tally must
    // print.
    npc[0].items_found = 3;
    npc[0].kills = 4;
    // Of the four cadets, the first two count as saved: the third is dead and the fourth was not
    // rescued. The 57.1% expected for kills is 4 of 7, the four kills plus three enemies still
    // active and alive: the police, the water creature and the record of type 5.
    const struct {
        int type, rescued, dead, active;
    } others[] = {
        {NPC_CADET, 1, 0, 1},  {NPC_CADET, 1, 0, 0},  {NPC_CADET, 1, 1, 1},       {NPC_CADET, 0, 0, 1},
        {NPC_SOLDIER, 0, 1, 1}, {NPC_POLICE, 0, 0, 1}, {NPC_MARTIAN, 0, 0, 0}, {NPC_WATER_CREATURE, 0, 0, 1},
        {5, 0, 0, 1},
    };
    // Record 0 is the player, filled in above, so the others start at 1.
    int i = 1;
    for (const auto& o : others) {
        npc[i].type = o.type;
        npc[i].rescued = o.rescued;
        npc[i].dead = o.dead;
        npc[i].active = o.active;
        ++i;
    }
    // Two items left lying; 'G' and 'p' are not items of the tally.
    tile_put(10, 10, 'U');
    tile_put(149, 74, 'g');
    tile_put(11, 10, 'G');
    tile_put(12, 10, 'p');
}

TEST_F(StageComplete, TheTallyCountsTheStageAndAddsItsBonus) {
    fill_stage_records();
    civilians_lost = 1;
    score = 1000;
    stage = 3;
    NPC& p = npc[0];
    // The six counts differ from one another, so a value copied to the wrong entry of
    // carried_items is caught.
    p.grenades = 5, p.ammo[0] = 1, p.ammo[1] = 2, p.ammo[2] = 3, p.heli_ammo = 6, p.tank_shells = 7;
    p.weapon = WEAPON_ROCKETS, p.has_xgun = 1;
    ShownFrames shown;
    run_stage_complete();

    EXPECT_EQ(cadets_saved, 2) << "rescued and alive, active or not";
    // Items, kills and saved cadets add and lost civilians subtract, at 50 points apiece: 3 + 4 +
    // 2 - 1 = 8, so 400 points and a final score of 1400.
    EXPECT_EQ(score, 1000 + (3 + 4 + 2 - 1) * 50);
    // The ammo counts appear in reverse order: grenades 5, then ammo[2], ammo[1] and ammo[0] as 3,
    // 2, 1, followed by heli_ammo 6 and tank_shells 7.
    const int carried[8] = {5, 3, 2, 1, 6, 7, 2, 1};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(carried_items[k], carried[k]) << k;
    // The whole tally is tested within one frame, so its lines must stand on the screen together.
    // The same frame must lack the cheater line and still have the button unpressed; the pressed
    // button and the scene have to follow.
    const std::vector<ShownFrames::Test> story = {
        [](BITMAP* b) {
            return shows_text(b, "STAGE COMPLETE!", 14, 50, 255) && shows_text(b, "Items Found: 3", 14, 74, FIGURE) &&
                   shows_text(b, "Items Missed: 2", 14, 88, FIGURE) &&
                   shows_text(b, "+ Items Percentage: 60.0%", 14, 100, FIGURE) &&
                   shows_text(b, "Enemy Body Count: 4", 14, 112, FIGURE) &&
                   shows_text(b, "+ Kills Percentage: 57.1%", 14, 124, FIGURE) &&
                   shows_text(b, "+ Cadets Saved: 2", 14, 136, FIGURE) &&
                   shows_text(b, "- Civilians Lost: 1", 14, 148, FIGURE) && shows_text(b, "Bonus: 400", 14, 162, 144) &&
                   shows_text(b, "Final Score: 1400", 14, 174, 255) &&
                   shows_text(b, "Press (B) to continue...", 14, 190, 1) && getpixel(b, 100, 158) == 166 &&
                   !shows_text(b, "CHEATER ALERT!", 14, 59, 188) && shows_picture(b, GFX_BUTTON_PROMPT, 295, 177);
        },
        [](BITMAP* b) { return shows_picture(b, GFX_BUTTON_PRESSED, 295, 177); },
        [](BITMAP* b) { return shows_picture(b, GFX_SCENE_3) && shows_picture(b, GFX_BUTTON_PROMPT, 295, 177); },
    };
    EXPECT_EQ(shown.first_missing(story), -1) << "the tally, its answer, then the stage's one picture";
    EXPECT_EQ(music_heard, std::vector<std::string>{MUSIC_END_L3});
    EXPECT_EQ(object_data, nullptr) << "the music is unloaded after the scene";
}

TEST_F(StageComplete, CheatsWithholdTheBonusAndTheScoreIsCapped) {
    struct Case {
        const char* what;
        int stage_number, cheat, score_before, score_after;
        bool cheater_line;
        const char* award;  // the blinking line, or nullptr
    };
    // The cadet award comes on top of the normal bonus: 1000 + 400 + 2 * 2000 = 5400. In the cap
    // rows 99800 + 400 would be 100200, which is cut to 99999; stage 10 announces that as a
    // perfect score, while for stage 2 no such line is listed.
    const Case cases[] = {
        {"stage 6 pays 2000 per cadet home", 6, CHEAT_NONE, 1000, 1000 + 400 + 2 * 2000, false,
         "Cadets back home! (Bonus 2,000 each)"},
        {"a cheat keeps the score", 6, CHEAT_GOD_MODE, 1000, 1000, true, nullptr},
        {"the cap", 2, CHEAT_NONE, 99800, 99999, false, nullptr},
        {"a perfect score in stage 10", 10, CHEAT_NONE, 99800, 99999, false, "Perfect Score Reached! (Bonus)"},
    };
    for (const Case& c : cases) {
        // The framework has already called SetUp once and calls TearDown once more after the body,
        // so both must tolerate being repeated around these cases.
        SetUp();
        fill_stage_records();
        civilians_lost = 1;
        stage = c.stage_number;
        cheat_mode = c.cheat;
        score = c.score_before;
        answer_no = true;  // no long ending in stage 10
        // Holding B back for 120 polls keeps the tally on the screen long enough for the award
        // line to be seen in both of its blink colours.
        b_after_polls = 120;
        {
            ShownFrames shown;
            run_stage_complete();
            EXPECT_EQ(score, c.score_after) << c.what;
            // The line is built from the expected score, so the number on the screen and the
            // global are checked against the same value.
            char final_line[32];
            std::snprintf(final_line, sizeof final_line, "Final Score: %d", c.score_after);
            EXPECT_GE(shown.find(text_at(final_line, 14, 174, 255)), 0) << c.what;
            EXPECT_GE(shown.find(text_at("Bonus: 400", 14, 162, 144)), 0) << c.what << ": shown even when withheld";
            // Compares in both directions: the line must appear for the cheat and must be absent
            // from the frames of the other cases.
            EXPECT_EQ(shown.find(text_at("CHEATER ALERT!", 14, 59, 188)) >= 0, c.cheater_line) << c.what;
            if (c.award) {
                EXPECT_GE(shown.find(text_at(c.award, 14, 59, 166)), 0) << c.what;
                EXPECT_GE(shown.find(text_at(c.award, 14, 59, 149)), 0) << c.what << ": it blinks";
            }
        }
        TearDown();
    }
}

TEST_F(StageComplete, WithNothingToCountThePercentagesAreZero) {
    // Nothing was found and nothing lies on the cleared map, so the percentage is 0 of 0. It must
    // print as 0.0% and not as the result of a division by zero.
    stage = 2;
    ShownFrames shown;
    run_stage_complete();
    EXPECT_GE(shown.find([](BITMAP* b) {
        return shows_text(b, "+ Items Percentage: 0.0%", 14, 100, FIGURE) &&
               shows_text(b, "+ Kills Percentage: 0.0%", 14, 124, FIGURE);
    }),
              0);
    EXPECT_TRUE(music_heard.empty()) << "stage 2 ends with the tally alone";
}

TEST_F(StageComplete, EachStageShowsItsSceneAndTheMissionQuestionPicksThePath) {
    // A null music name means the stage must end in silence, and path_after is the plot path once
    // the scene is over. Rows that leave out the last two fields run with the joystick on and a
    // single button at the question.
    struct Case {
        int stage_number, path;
        bool decline;
        std::vector<int> pictures;
        int not_shown;  // a picture of the scene that must not show, or 0
        const char* music;
        int path_after;
        int joystick = 1;
        bool both = false;
    };
    // Stage 7 on path B is the one scene here that can change the path: yes keeps B, no moves to
    // C, and both buttons at once count as yes. The keyboard-mode row shows that Y still declines
    // there. Rows without pictures are stages that go on with no scene on that path.
    const Case cases[] = {
        {1, PLOT_PATH_A, false, {GFX_SCENE_1, GFX_SCENE_1 + 1}, 0, MUSIC_END_L1, PLOT_PATH_A},
        {4, PLOT_PATH_B, false, {GFX_SCENE_4}, 0, MUSIC_END_L4, PLOT_PATH_B},
        {6, PLOT_PATH_B, false, {GFX_SCENE_6, GFX_SCENE_6 + 1}, 0, MUSIC_END_L6, PLOT_PATH_B},
        {7, PLOT_PATH_A, false, {GFX_SCENE_7A}, 0, MUSIC_END_L7A, PLOT_PATH_A},
        {7, PLOT_PATH_B, false, {GFX_SCENE_7B, GFX_SCENE_7B + 1, GFX_SCENE_7B + 2, GFX_MISSION_ACCEPTED},
         GFX_MISSION_DECLINED, MUSIC_END_L7B, PLOT_PATH_B},
        {7, PLOT_PATH_B, true, {GFX_SCENE_7B, GFX_SCENE_7B + 1, GFX_SCENE_7B + 2, GFX_MISSION_DECLINED},
         GFX_MISSION_ACCEPTED, MUSIC_END_L7B, PLOT_PATH_C},
        {7, PLOT_PATH_B, true, {GFX_SCENE_7B, GFX_SCENE_7B + 1, GFX_SCENE_7B + 2, GFX_MISSION_DECLINED},
         GFX_MISSION_ACCEPTED, MUSIC_END_L7B, PLOT_PATH_C, 0},
        {7, PLOT_PATH_B, false, {GFX_SCENE_7B, GFX_SCENE_7B + 1, GFX_SCENE_7B + 2, GFX_MISSION_ACCEPTED},
         GFX_MISSION_DECLINED, MUSIC_END_L7B, PLOT_PATH_B, 1, true},
        {7, PLOT_PATH_C, false, {}, GFX_SCENE_7A, nullptr, PLOT_PATH_C},
        {8, PLOT_PATH_A, false, {GFX_SCENE_8A, GFX_SCENE_8A + 1, GFX_SCENE_8A + 2}, 0, MUSIC_END_L8A, PLOT_PATH_A},
        {8, PLOT_PATH_B, false, {}, GFX_SCENE_8A, nullptr, PLOT_PATH_B},
        {8, PLOT_PATH_C, false, {GFX_SCENE_8C, GFX_SCENE_8C + 1, GFX_SCENE_8C + 2}, 0, MUSIC_END_L8C, PLOT_PATH_C},
        {9, PLOT_PATH_A, false, {GFX_SCENE_9A}, 0, MUSIC_END_L3, PLOT_PATH_A},
        {9, PLOT_PATH_B, false, {GFX_SCENE_9B, GFX_SCENE_9B + 1}, 0, MUSIC_END_L3, PLOT_PATH_B},
        {5, PLOT_PATH_A, false, {}, 0, nullptr, PLOT_PATH_A},
    };
    for (const Case& c : cases) {
        SetUp();
        stage = c.stage_number;
        plot_path = c.path;
        answer_no = c.decline;
        joystick_input = c.joystick;
        answer_both = c.both;
        const std::string what = std::to_string(c.stage_number) + "/" + std::to_string(c.path) +
                                 (c.joystick ? "" : " in keyboard mode") + (c.both ? " with both answers" : "");
        {
            ShownFrames shown;
            run_stage_complete();
            std::vector<ShownFrames::Test> story;
            // For a row without pictures the story stays empty and first_missing passes at once;
            // such a row is then judged by not_shown, the music and the path.
            for (int n : c.pictures) story.push_back(picture(n));
            EXPECT_EQ(shown.first_missing(story), -1) << what;
            if (c.not_shown) {
                EXPECT_EQ(shown.find(picture(c.not_shown)), -1) << what;
            }
            EXPECT_EQ(plot_path, c.path_after) << what;
            if (c.music) {
                EXPECT_EQ(music_heard, std::vector<std::string>{c.music}) << what;
            } else {
                EXPECT_TRUE(music_heard.empty()) << what;
            }
            if (c.stage_number == 7 && c.path == PLOT_PATH_B) {
                // The question stands over the third picture, and the answer then replaces it at
                // the same position. The wording proves which button was taken, apart from the
                // effect on plot_path.
                const std::vector<ShownFrames::Test> question = {
                    [](BITMAP* b) {
                        return shows_picture(b, GFX_SCENE_7B + 2) &&
                               shows_text(b, "Do you accept mission? (B)Yes or (Y)No?", 5, 191, 149);
                    },
                    text_at(c.decline ? "Do you accept mission?  No" : "Do you accept mission?  Yes", 5, 191, 149),
                };
                EXPECT_EQ(shown.first_missing(question), -1) << what;
            }
        }
        TearDown();
    }
}

TEST_F(StageComplete, TheSecondPictureOfStageNineOnPathCLiesOverTheFirst) {
    stage = 9;
    plot_path = PLOT_PATH_C;
    ShownFrames shown;
    run_stage_complete();
    const int first = shown.find(picture(GFX_SCENE_9C));
    ASSERT_GE(first, 0);
    // The first picture's pressed button must still be visible in the frame that holds the second
    // one. Had the page been cleared in between, the button would be gone.
    const auto over_the_first = [](BITMAP* b) {
        return shows_picture(b, GFX_SCENE_9C + 1) && shows_picture(b, GFX_BUTTON_PRESSED, 295, 177);
    };
    // The search starts at the frame of the first picture, so an earlier pressed button, such as
    // the one of the tally, cannot satisfy it.
    EXPECT_GE(shown.find(over_the_first, first), 0)
        << "drawn over the last page, its answered prompt still there";
}

TEST_F(StageComplete, WithoutTheMusicDatafileTheSceneRunsSilently) {
    // Removed before the run, so there is no music to load; both pictures of the scene must still
    // come in their order.
    std::remove("qx_mus.zor");
    stage = 1;
    ShownFrames shown;
    run_stage_complete();
    EXPECT_EQ(shown.first_missing({picture(GFX_SCENE_1), picture(GFX_SCENE_1 + 1)}), -1);
    EXPECT_TRUE(music_heard.empty());
    EXPECT_EQ(object_data, nullptr);
}

TEST_F(StageComplete, TheMissionAnswerDecidesTheStagesThatFollow) {
    struct Case {
        bool decline;
        const char* next_title;
        int next_path;
    };
    // Both answers lead to stage 8, but its title depends on the plot path, so the title card also
    // shows that the new path was in place before the stage was started.
    const Case cases[] = {{false, "Stage 8: Martian Poaching", PLOT_PATH_B},
                          {true, "Stage 8: Forsaken To Sink", PLOT_PATH_C}};
    for (const Case& c : cases) {
        SetUp();
        // A bookmark of stage 7 on path B; the stage ends at its exit at once,
        // and the next one is quit in its first frame.
        ASSERT_TRUE(write_hero_bookmark("qx_001.bmk", 7, PLOT_PATH_B));
        answer_no = c.decline;
        int next_stage = 0, next_path = 0;
        // Completing stage 7 leads to the mission question, which the polling hook answers.
        // Whatever stage comes next is written down and quit at once, so the dispatch comes to an
        // end. The locals are captured by reference and outlive the run.
        on_world_update([&](int) {
            if (stage == 7) {
                stage_state = STAGE_COMPLETE;
                return;
            }
            next_stage = stage;
            next_path = plot_path;
            stage_state = STAGE_QUIT;
        });
        // Row 0 of the bookmark page goes with qx_001.bmk, the file written above.
        menu_page = PAGE_BOOKMARKS;
        menu_row = 0;
        {
            ShownFrames shown;
            start_bookmark_game();
            EXPECT_EQ(next_stage, 8) << c.next_title;
            EXPECT_EQ(next_path, c.next_path) << c.next_title;
            EXPECT_GE(shown.find(centred(c.next_title, 160, 98, 255)), 0) << c.next_title;
        }
        TearDown();
    }
}

TEST_F(StageComplete, TheEndingAfterStageTen) {
    // A set video flag means the outro file is left in place, full_ending is the answer to give,
    // and pages are the screens that must follow the answered question, in order.
    struct Case {
        const char* what;
        int path, cheat, score_before;
        bool full_ending, video;
        int pictures[2];
        std::vector<ShownFrames::Test> pages;
    };
    // The first row starts at 500 and earns the usual 400, hence the 900 on its page. The second
    // keeps 99999 despite the bonus because of the cheat, and is greeted as a cheater instead of
    // being congratulated. Between them they cover the ending with and without the video part.
    const Case cases[] = {
        {"path C, no long ending",
         PLOT_PATH_C,
         CHEAT_NONE,
         500,
         false,
         true,
         {526, 527},
         {centred("Perhaps you will never find a way", 160, 90, 255),
          [](BITMAP* b) {
              return shows_centred_text(b, "CONGRATULATIONS!", 160, 10, 166) &&
                     shows_centred_text(b, "Final Score:", 160, 85, 255) &&
                     shows_centred_text(b, "900", 160, 108, 144) &&
                     shows_centred_text(b, "Reach the maximum score to", 160, 162, 224);
          },
          [](BITMAP* b) {
              return shows_centred_text(b, "(C)", 160, 108, 145) &&
                     shows_centred_text(b, "Redemptive, Artful Strategy", 160, 120, 145) &&
                     shows_centred_text(b, "game endings!", 160, 186, 224);
          },
          centred("Thanks for playing!", 160, 117, 126)}},
        {"path A, a cheater with the whole ending",
         PLOT_PATH_A,
         CHEAT_CLIPPING,
         99999,
         true,
         false,
         {522, 523},
         {centred("Loading Conclusion...", 160, 98, 255),
          [](BITMAP* b) {
              return shows_centred_text(b, "CHEATER ALERT!", 160, 10, 108) &&
                     shows_centred_text(b, "99999", 160, 108, 144) &&
                     shows_centred_text(b, "MAXIMUM SCORE AWARDED!", 160, 162, 151);
          },
          [](BITMAP* b) {
              return shows_centred_text(b, "(A)", 160, 108, 145) &&
                     shows_centred_text(b, "Cautious, Purist Strategy", 160, 120, 145);
          },
          centred("See you next installment.", 160, 105, 126)}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Must come after SetUp and before the run, so that the file is gone by the time the
        // ending looks for it.
        if (!c.video) std::remove("outro_vid.fli");
        fill_stage_records();
        civilians_lost = 1;
        stage = 10;
        plot_path = c.path;
        cheat_mode = c.cheat;
        score = c.score_before;
        answer_no = !c.full_ending;
        answer_both = c.full_ending;  // both in one poll are a yes
        bool not_found_shown = false;
        // Replaces the hook installed by SetUp, so it has to call track_music itself or
        // music_heard would stay empty. TearDown removes it before the captured flag goes out of
        // scope.
        recorder.on_rest = [this, &not_found_shown](unsigned int ms) {
            track_music();
            // The notice is looked for on the screen itself, since ShownFrames copies the back
            // buffer. The pause of 1200 ms is the moment at which it must be standing there.
            if (ms == 1200) not_found_shown = shows_text(screen, "outro_vid.fli - FILE NOT FOUND", 10, 220, 255);
        };
        {
            ShownFrames shown;
            run_stage_complete();
            std::vector<ShownFrames::Test> story = {
                picture(c.pictures[0]),
                [&c](BITMAP* b) {
                    return shows_picture(b, c.pictures[1]) &&
                           shows_text(b, "Full End-Game Sequence: (B)Yes, (Y)No?", 5, 191, 149);
                },
                text_at(c.full_ending ? "Full End-Game Sequence:  Yes" : "Full End-Game Sequence:  No", 5, 191, 149),
            };
            // The pages of the case are appended to the common opening, so one search checks the
            // order from the first picture to the last page.
            story.insert(story.end(), c.pages.begin(), c.pages.end());
            EXPECT_EQ(shown.first_missing(story), -1) << c.what;
            if (!c.full_ending) {
                EXPECT_EQ(shown.find(centred("Loading Conclusion...", 160, 98, 255)), -1) << c.what;
            }
        }
        // A missing file matters only if the video was asked for. With the video present and the
        // answer no, the notice must not appear; with the file removed and the answer yes, it
        // must.
        EXPECT_EQ(not_found_shown, !c.video && c.full_ending) << c.what;
        // The paths differ in pictures and texts but share the music: the scene's piece first,
        // then the one for the closing pages, with no third in between.
        EXPECT_EQ(music_heard, (std::vector<std::string>{MUSIC_END_L10A, MUSIC_END_MUSIC})) << c.what;
        EXPECT_EQ(menu_page, PAGE_ATTRACT_PICTURE) << c.what;
        EXPECT_EQ(object_data, nullptr) << c.what;
        EXPECT_FALSE(is_sfx_playing(SFX_EXPLOSION)) << c.what << ": the rumble is over";
        TearDown();
    }
}

}  // namespace
