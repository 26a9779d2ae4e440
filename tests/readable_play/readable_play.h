#pragma once
// Play on the headless platform with the game's own data and drawing: the
// datafiles loaded as start-up loads them, the level datafiles in the
// working folder, the work bitmaps of every layout, and every text printed
// measured where it shows.

#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "support/readable_texts.h"
#include "support/temp_folder.h"

class ReadablePlay : public ::testing::Test {
public:
    // Holds inputs by their script names ("B", "SELECT", "KEY_Y" ...); the pad
    // shows them at its next poll.
    static void hold(std::initializer_list<const char*> inputs);
    static void release_all();
    // Answers the questions and pages ahead: each input held from when the
    // chime of its question has played out (or at once, for a question
    // without one) until the game takes it with a sound.
    static void answer(std::initializer_list<const char*> answers, bool after_chime = true);

    // Frames of story play with the inputs held (while the stage runs).
    static void play_frames(int n, std::initializer_list<const char*> inputs = {});

    // A "user.map" of the tile set: a floor along row 12 from column 2 to
    // 60, the players' starts on it at columns 8 and 14 (a second 'P' for a
    // two-player session when `two`), a scanner between them.
    static void write_user_map(int tile_set, bool two);

protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<ReadableTexts> texts;
};
