#pragma once
// The title menu in the test's process: the game's datafiles, the headless
// screen and pad, a working folder of its own for the saved files, and the
// menu's state as the menu starts.

#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "support/game_screen.h"
#include "support/temp_folder.h"

class MenuTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    static void hold(std::initializer_list<const char*> inputs);
    static void release_all();
    // Menu frames with the inputs held throughout.
    static void run_frames(int n, std::initializer_list<const char*> inputs = {});
    // Opens a page as the menu would leave it, ready for the next choice.
    static void on_page(int page, int row);
    // A bookmark that the game would accept, of the given stage, in slot `slot`.
    static void write_bookmark(int slot, int stage_number);

protected:
    std::unique_ptr<TempFolder> folder;
};
