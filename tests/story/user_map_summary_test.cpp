// The summary after a user-map session: its counts, its three forms and the
// score it leaves, on a small session of the test's making.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/flow/user_map_summary.h"
#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/shared_files.h"
#include "game/world/tile_codes.h"
#include "game/world/world_data.h"
#include "shown_frames.h"
#include "support/fresh_world.h"
#include "support/game_screen.h"
#include "user_map_fixture.h"

namespace {

// One line of the summary reduced to what the tests compare: its height, colour and words.
struct Line {
    int y;
    int colour;
    std::string text;
    bool operator==(const Line& o) const { return y == o.y && colour == o.colour && text == o.text; }
};

// Lets gtest print the lines when two lists differ. It must stay in the namespace of Line to be
// found.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "{" << l.y << ", " << l.colour << ", \"" << l.text << "\"}";
}

// Takes just the first `count` entries and copies each text into a string, so that lists are
// compared by content and not by pointer.
std::vector<Line> lines_of(const SummaryText& t) {
    std::vector<Line> out;
    for (int i = 0; i < t.count; ++i) out.push_back({t.lines[i].y, t.lines[i].colour, t.lines[i].text});
    return out;
}

// Fixture that puts the results of a session straight into the records and the tile map, so no
// session has to be played and no user.map is read.
class UserMapSummary : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        recorder.instant_fades = true;
        fill_map();
    }
    void TearDown() override {
        // Most tests here leave the mode alone, but those that show the summary set it first, and
        // a failed one could leave it set.
        game_mode = GAME_MODE_STORY;
        StoryTest::TearDown();
    }
    // 3 items found, 2 left on the map, 4 kills and 1 soldier alive; a dead
    // soldier, a live civilian and a free, not dead police record beside them.
    static void worked_example() {
        // The shares follow from these numbers: 3 items of 3 + 2 give 60.0%, and 4 kills of 4 + 1
        // give 80.0%. The hero, the dead soldier and the civilian must not count as enemies left.
        npc[0].type = NPC_HERO;
        npc[0].active = 1;
        npc[0].items_found = 3;
        npc[0].kills = 4;
        tile_map[10][10] = TILE_XGUN_CLIPS;
        tile_map[11][30] = TILE_SCANNER;
        npc[3].type = NPC_SOLDIER;
        npc[3].active = 1;
        npc[4].type = NPC_SOLDIER;
        npc[4].dead = 1;
        npc[5].type = NPC_CIVILIAN;
        npc[5].active = 1;
    }
    // Holds B at every poll, so the summary is left as soon as it asks. B is released afterwards
    // so that it does not reach whatever polls next.
    static void show_with_b() {
        recorder.before_poll = [] { headless_set_input("B", true); };
        show_user_map_summary();
        headless_set_input("B", false);
    }
};

// Adds to the worked example one tile of each listed code and five more records, then checks the
// totals.
TEST_F(UserMapSummary, CountsTheItemsLeftAndTheEnemiesAlive) {
    worked_example();
    static constexpr unsigned char ITEMS[] = {'I', 'L', 'U', 'X', 'Y', 'g', 'y'};
    static constexpr unsigned char NOT_COUNTED[] = {'G', 'p', 'T', 'v', 'h', '0'};
    // The code serves as the column too, so each tile gets a cell of its own: I, code 73, goes to
    // column 73. Row 40 holds the codes that count and row 41 those that must not.
    for (unsigned char c : ITEMS) tile_map[40][c] = c;
    for (unsigned char c : NOT_COUNTED) tile_map[41][c] = c;
    npc[6].type = NPC_POLICE;  // a free record not dead counts
    npc[7].type = NPC_MARTIAN;
    npc[7].active = 1;
    npc[8].type = NPC_WATER_CREATURE;
    npc[9].type = NPC_CUSTODIAN;
    npc[10].type = NPC_SECURITY_ROBOT;
    const UserMapTally t = count_user_map_tally();
    // Two items from the worked example and the seven of row 40; nothing from row 41 may be added.
    EXPECT_EQ(t.stage.missed, 2 + 7);
    // One soldier from the worked example and three of the five records added above, so being not
    // dead is not enough: the type decides as well.
    EXPECT_EQ(t.stage.alive, 1 + 3);
    EXPECT_EQ(t.stage.found, 3);
    EXPECT_EQ(t.stage.kills, 4);
}

// The tally is the same in all four cases, so its bonus stays at 350. Only a completed stage
// without cheats turns it into a score; quitting, losing or cheating gives 0.
TEST_F(UserMapSummary, TheOnePlayerFormOfTheWorkedExample) {
    struct Case {
        int result;
        bool cheat;
        int final_score;
        const char* result_line;
    };
    const Case cases[] = {{STAGE_COMPLETE, false, 350, "Stage Completed!"},
                          {STAGE_QUIT, false, 0, "Stage Aborted."},
                          {STAGE_LOST, false, 0, "Stage Lost."},
                          {STAGE_COMPLETE, true, 0, "Stage Completed!"}};
    for (const Case& c : cases) {
        SetUp();
        worked_example();
        const UserMapTally t = count_user_map_tally();
        EXPECT_EQ(t.bonus, 350);
        // The score before the session is passed as 0, so the result is the bonus alone or
        // nothing.
        EXPECT_EQ(final_user_map_score(0, t, c.result, c.cheat), c.final_score) << c.result_line << c.cheat;
        std::vector<Line> expected = {{50, 255, "CUSTOM MAP SUMMARY:"}};
        // The warning takes a height of its own, 59, between the heading at 50 and the first count
        // at 74, so the other lines keep their places.
        if (c.cheat) expected.push_back({59, 188, "CHEATER ALERT!"});
        const std::vector<Line> rest = {{74, 224, "Items Found: 3"},
                                        {88, 224, "Items Missed: 2"},
                                        {100, 224, "+ Items Percentage: 60.0%"},
                                        {112, 224, "Enemy Body Count: 4"},
                                        {124, 224, "+ Kills Percentage: 80.0%"},
                                        {142, 224, c.result_line},
                                        {162, 144, "Bonus: 350"},
                                        {174, 255, "Final Score: " + std::to_string(c.final_score)},
                                        {190, 1, "Press (B) to continue..."}};
        expected.insert(expected.end(), rest.begin(), rest.end());
        // The final score is handed in and only printed by the text, which is why the bonus line
        // can read 350 above a score of 0.
        EXPECT_EQ(lines_of(user_map_summary_text(GAME_MODE_USER_MAP, t, c.result, c.cheat, c.final_score)), expected)
            << c.result_line << " cheat " << c.cheat;
        TearDown();
    }
}

// A map with no items and no enemies makes both shares 0 of 0. They must read 0.0% rather than
// divide by zero.
TEST_F(UserMapSummary, NothingToShareIsNoughtPerCent) {
    npc[0].type = NPC_HERO;
    npc[0].active = 1;
    const UserMapTally t = count_user_map_tally();
    const std::vector<Line> lines = lines_of(user_map_summary_text(GAME_MODE_USER_MAP, t, STAGE_COMPLETE, false, 0));
    // Stops the test before the indexing below if the list is too short.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[3].text, "+ Items Percentage: 0.0%");
    EXPECT_EQ(lines[5].text, "+ Kills Percentage: 0.0%");
}

// Both players' items are listed, but there are no percentages, bonus or score. The two frags
// given to player 1 must not appear, as only the deathmatch form prints them.
TEST_F(UserMapSummary, TheCoOperativeForm) {
    worked_example();
    npc[1].items_found = 6;
    npc[0].frags = 2;
    const UserMapTally t = count_user_map_tally();
    const std::vector<Line> expected = {{50, 255, "'CO-OP' SUMMARY:"},      {74, 224, "Player 1 found 3 items"},
                                        {86, 224, "Player 2 found 6 items"}, {104, 224, "Enemies Killed: 4"},
                                        {168, 224, "Stage Lost."},           {190, 1, "Press (B) to continue..."}};
    EXPECT_EQ(lines_of(user_map_summary_text(GAME_MODE_COOPERATIVE, t, STAGE_LOST, false, 0)), expected);
    const std::vector<Line> cheated = lines_of(user_map_summary_text(GAME_MODE_COOPERATIVE, t, STAGE_QUIT, true, 0));
    ASSERT_GE(cheated.size(), 2u);
    EXPECT_EQ(cheated[1], (Line{59, 188, "CHEATERS ALERT!"}));
    // The warning at index 1 pushes the later entries on by one, so the result moves from index 4
    // to 5 while its height stays 168.
    EXPECT_EQ(cheated[5], (Line{168, 224, "Stage Aborted."}));
}

// Frags decide first, items found break a tie, and a tie in both gives no winner. With 3 frags to
// 1, player 1 wins despite 0 items to 9; at 2 frags each, 5 items beat 3. A cheated session has no
// winner, even at 5 frags to 0.
TEST_F(UserMapSummary, TheDeathmatchFormNamesItsWinner) {
    struct Case {
        int frags_1, frags_2, found_1, found_2;
        bool cheat;
        const char* winner_line;
    };
    const Case cases[] = {
        {3, 1, 0, 9, false, "Player 1 Wins !!!"},  {1, 3, 9, 0, false, "Player 2 Wins !!!"},
        {2, 2, 3, 5, false, "Player 2 Wins !!!"},  {2, 2, 5, 3, false, "Player 1 Wins !!!"},
        {2, 2, 4, 4, false, "No Winner Awarded."}, {5, 0, 9, 0, true, "No Winner Awarded."},
    };
    for (const Case& c : cases) {
        SetUp();
        npc[0].frags = c.frags_1;
        npc[1].frags = c.frags_2;
        npc[0].items_found = c.found_1;
        npc[1].items_found = c.found_2;
        npc[0].kills = 7;
        const UserMapTally t = count_user_map_tally();
        std::vector<Line> expected = {{50, 255, "DEATHMATCH SUMMARY:"}};
        if (c.cheat) expected.push_back({59, 188, "CHEATERS ALERT!"});
        const std::vector<Line> rest = {{74, 224, "Player 1 found " + std::to_string(c.found_1) + " items"},
                                        {86, 224, "Player 2 found " + std::to_string(c.found_2) + " items"},
                                        {104, 224, "Enemies Killed: 7"},
                                        {122, 224, "Player 1 Frags: " + std::to_string(c.frags_1)},
                                        {134, 224, "Player 2 Frags: " + std::to_string(c.frags_2)},
                                        {168, 224, c.winner_line},
                                        {190, 1, "Press (B) to continue..."}};
        expected.insert(expected.end(), rest.begin(), rest.end());
        // The stage is passed as completed, yet no result line is expected: in this form the
        // winner's line stands at its height, 168.
        EXPECT_EQ(lines_of(user_map_summary_text(GAME_MODE_DEATHMATCH, t, STAGE_COMPLETE, c.cheat, 0)), expected)
            << c.winner_line;
        TearDown();
    }
}

// Plays the whole summary and searches the frames it showed, since the text is gone from the
// screen's final state once B has been taken.
TEST_F(UserMapSummary, TheSummaryIsShownOverTheTallyPictureAndWaitsForB) {
    worked_example();
    game_mode = GAME_MODE_USER_MAP;
    stage_state = STAGE_COMPLETE;
    // Starting from 0 makes the 350 below the bonus of this session alone.
    score = 0;
    // Has to exist before the summary runs in order to catch its frames.
    ShownFrames shown;
    show_with_b();
    EXPECT_EQ(score, 350);
    EXPECT_EQ(game_mode, GAME_MODE_STORY);
    const int with_text = shown.find([](BITMAP* f) {
        return shows_text(f, "Stage Completed!", 14, 142, 224) && shows_text(f, "Final Score: 350", 14, 174, 255) &&
               shows_text(f, "+ Items Percentage: 60.0%", 14, 100, 224) && getpixel(f, 100, 158) == 166 &&
               shows_picture(f, GFX_BUTTON_PROMPT, 295, 177);
    });
    EXPECT_GE(with_text, 0) << "the summary with its prompt";
    // The search begins at the frame found above, so the pressed prompt must come after the
    // waiting one. Both are drawn at the same place.
    EXPECT_GE(shown.find([](BITMAP* f) { return shows_picture(f, GFX_BUTTON_PRESSED, 295, 177); }, with_text), with_text)
        << "the pressed prompt after B";
    // Outside the panel the tally picture stands as it is.
    ASSERT_GE(with_text, 0);
    BITMAP* tally = gfx_bitmap(GFX_TALLY);
    ASSERT_NE(tally, nullptr);
    // One point to the right and one at the left edge are compared with the bare picture, to show
    // that the panel does not spread over them.
    EXPECT_EQ(getpixel(shown.frames[static_cast<size_t>(with_text)], 300, 20), getpixel(tally, 300, 20));
    EXPECT_EQ(getpixel(shown.frames[static_cast<size_t>(with_text)], 2, 100), getpixel(tally, 2, 100));
}

// The bonus is still worked out and shown as 350 after a quit or a loss, but it must not reach the
// score.
TEST_F(UserMapSummary, AQuitOrLostSessionLeavesNoScore) {
    for (int result : {STAGE_QUIT, STAGE_LOST}) {
        SetUp();
        worked_example();
        game_mode = GAME_MODE_USER_MAP;
        stage_state = result;
        score = 0;
        ShownFrames shown;
        show_with_b();
        EXPECT_EQ(score, 0) << result;
        EXPECT_GE(shown.find([](BITMAP* f) { return shows_text(f, "Bonus: 350", 14, 162, 144); }), 0) << result;
        TearDown();
    }
}

}  // namespace
