// The menu's questions (save the options, delete or copy a bookmark) and the
// games it starts that come back to it at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/flow/main_menu.h"
#include "game/flow/restart_prompt.h"
#include "game/flow/saved_files.h"
#include "game/world/file_words.h"
#include "game/world/game_state.h"
#include "game/world/level_setup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "menu_fixture.h"
#include "platform/headless/headless_system.h"

namespace {

using MenuQuestion = MenuTest;

// Opens a question with `opening` held and answers it with `answer` once its
// chime has played out (the sounds up to the chime counted in `sounds`). The
// answer is held until the question answers it with its sound, however slow
// the machine: a press let go by the clock alone could pass while the chime
// still plays, and the question would wait for ever.
void ask_and_answer(const char* opening, const char* answer, int sounds = 1) {
    ASSERT_TRUE(headless_run_script(("voices " + std::to_string(sounds) + "\nrelease " + opening +
                                     "\nquiet\npress " + answer + "\nvoices 1\nrelease " + answer + "\n")
                                        .c_str()));
    MenuTest::run_frames(1, {opening});
}

bool exists_file(const char* name) { return std::filesystem::exists(name); }

TEST_F(MenuQuestion, LeavingTheOptionsAsksToSaveThemAsTheDefaults) {
    effects_volume = 95;
    on_page(PAGE_OPTIONS, OPTION_DIFFICULTY);
    ask_and_answer("Y", "A", 2);
    ASSERT_TRUE(exists_file(OPTIONS_FILE));
    const auto bytes = read_bytes(OPTIONS_FILE);
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(decode_file_word(bytes.data() + 12 * 4), 95);
    EXPECT_TRUE(shows_centred_text(back_buffer, "Default Settings Saved.", 160, 120, 255));
    EXPECT_EQ(menu_page, PAGE_MAIN);
    EXPECT_EQ(menu_row, MAIN_OPTIONS);
}

TEST_F(MenuQuestion, TheSaveQuestionIsDeclinedWithNOrAnyOtherButton) {
    for (const char* no : {"KEY_N", "B", "X", "L"}) {
        on_page(PAGE_OPTIONS, 0);
        ask_and_answer("Y", no, 2);
        EXPECT_FALSE(exists_file(OPTIONS_FILE)) << no;
        EXPECT_EQ(menu_page, PAGE_MAIN) << no;
    }
}

TEST_F(MenuQuestion, ASaveThatFailsSaysSo) {
    std::filesystem::create_directory(OPTIONS_FILE);
    on_page(PAGE_OPTIONS, 0);
    ask_and_answer("KEY_ESC", "KEY_Y", 2);
    EXPECT_TRUE(shows_centred_text(back_buffer, "Default Settings NOT Saved.", 160, 120, 255));
}

TEST_F(MenuQuestion, XDeletesTheSelectedBookmarkOnceConfirmedWithA) {
    write_bookmark(2, 4);
    on_page(PAGE_BOOKMARKS, 1);
    ask_and_answer("X", "Y");
    EXPECT_TRUE(exists_file("qx_002.bmk")) << "Y cancels";
    on_page(PAGE_BOOKMARKS, 1);
    ask_and_answer("X", "A");
    EXPECT_FALSE(exists_file("qx_002.bmk"));
    EXPECT_TRUE(shows_centred_text(back_buffer, "Bookmark Deleted.", 165, 120, 255));
}

TEST_F(MenuQuestion, ACopyFillsEveryFreeSlotAndLeavesTheGameAsItWas) {
    write_bookmark(2, 6);
    difficulty = DIFFICULTY_INSANE;
    score = 1234;
    on_page(PAGE_BOOKMARKS, 1);
    ask_and_answer("A", "X");
    const auto original = read_bytes("qx_002.bmk");
    EXPECT_EQ(read_bytes("qx_001.bmk"), original);
    EXPECT_EQ(read_bytes("qx_003.bmk"), original);
    EXPECT_TRUE(shows_centred_text(back_buffer, "Bookmark Copied To Nearest Free Slot(s).", 165, 120, 255));
    EXPECT_EQ(difficulty, DIFFICULTY_INSANE);
    EXPECT_EQ(score, 1234);
    EXPECT_EQ(stage_state, STAGE_RUNNING);

    on_page(PAGE_BOOKMARKS, 0);
    ask_and_answer("A", "X");
    EXPECT_TRUE(shows_centred_text(back_buffer, "No free slot: nothing copied.", 165, 120, 255));
}

TEST_F(MenuQuestion, ADamagedBookmarkIsNotCopied) {
    write_bookmark(1, 2);
    auto bytes = read_bytes("qx_001.bmk");
    bytes.resize(bytes.size() / 2);
    write_bytes("qx_001.bmk", bytes);
    on_page(PAGE_BOOKMARKS, 0);
    ask_and_answer("A", "X");
    EXPECT_FALSE(exists_file("qx_002.bmk"));
    EXPECT_FALSE(exists_file("qx_003.bmk"));
    EXPECT_TRUE(shows_centred_text(back_buffer, "Copy failed.", 165, 120, 255));
}

TEST_F(MenuQuestion, AFreeSlotHasNothingToCopy) {
    on_page(PAGE_BOOKMARKS, 0);
    run_frames(1, {"A"});
    EXPECT_FALSE(exists_file("qx_002.bmk"));
    EXPECT_EQ(menu_page, PAGE_BOOKMARKS);
}

// Games whose stage cannot be played here (the folder holds no level
// datafile) come back to the menu after the stage's card.
TEST_F(MenuQuestion, ARestartTakesTheSnapshotOfTheLostStageAndTheLowestFreeSlot) {
    struct Case {
        int restart, snapshot_score, slots_used, slot_before;
        int score_after, slot_after;
    };
    const Case cases[] = {{3, 777, 2, 1, 777, 3}, {1, 500, 3, 2, 0, 2}};
    for (const Case& c : cases) {
        SetUp();
        for (int slot = 1; slot <= c.slots_used; ++slot) write_bookmark(slot, 2);
        restart_stage = c.restart;
        start_score = c.snapshot_score;
        start_cadets = 2;
        bookmark_slot = c.slot_before;
        plot_path = PLOT_PATH_B;
        // The restart prompt leaves the menu on its first row.
        on_page(PAGE_MAIN, MAIN_NEW_GAME);
        run_frames(1);
        EXPECT_EQ(stage, c.restart);
        EXPECT_EQ(score, c.score_after);
        EXPECT_EQ(cadets_saved, 2);
        EXPECT_EQ(bookmark_slot, c.slot_after);
        EXPECT_EQ(plot_path, PLOT_PATH_B) << "a restart keeps the plot path";
        EXPECT_EQ(restart_stage, 0);
        EXPECT_EQ(status_bar_mode, STATUS_BAR_RIGHT);
        TearDown();
    }
}

TEST_F(MenuQuestion, ABookmarkSlotStartsItsStage) {
    write_bookmark(2, 7);
    on_page(PAGE_BOOKMARKS, 1);
    score = 50;
    run_frames(1, {"B"});
    EXPECT_EQ(stage, 7) << "the bookmark's stage";
    EXPECT_EQ(bookmark_slot, 2);
    EXPECT_EQ(bookmark_pending, 0);
    EXPECT_EQ(menu_page, PAGE_BOOKMARKS) << "after a game the menu is where the game started";
    EXPECT_TRUE(shows_centred_text(back_buffer, "Stage data missing: qx_l07a.zor", 160, 122, 125));
}

}  // namespace
