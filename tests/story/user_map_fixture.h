#pragma once
// A user-map session in the story tests' harness: a "user.map" of the
// test's own making in the working folder, and the answers to the session's
// questions given on the pad as each question is asked.

#include <cstdio>
#include <cstring>
#include <string>

#include "game/world/file_words.h"
#include "game/world/game_state.h"
#include "game/world/tile_codes.h"
#include "platform/headless/headless_system.h"
#include "story_fixture.h"

// Cells of a small map: each string is a row from (col, row) on; the rest is empty.
struct MapPatch {
    int col, row;
    const char* cells;
};

inline void write_user_map(int tile_set, std::initializer_list<MapPatch> patches) {
    static unsigned char cells[MAP_ROWS][MAP_COLS];
    std::memset(cells, TILE_EMPTY, sizeof cells);
    for (const MapPatch& p : patches)
        for (int k = 0; p.cells[k]; ++k) cells[p.row][p.col + k] = static_cast<unsigned char>(p.cells[k]);
    unsigned char word[FILE_WORD_SIZE];
    encode_file_word(tile_set, word);
    std::FILE* f = std::fopen(USER_MAP_FILE, "wb");
    std::fwrite(word, 1, sizeof word, f);
    std::fwrite(cells, 1, sizeof cells, f);
    std::fclose(f);
}

// A floor with the player's start on it.
inline void write_playable_map(int tile_set = 1) {
    write_user_map(tile_set, {{10, 20, "P"}, {8, 21, "0000000000"}});
}

// The inputs held at each question: the first while "Multi-Player Session"
// is asked, the second while the game mode is; released once answered.
// `also` is held throughout (from the first question on).
struct SessionAnswers {
    std::vector<const char*> first;
    std::vector<const char*> second;
    std::vector<const char*> also;
};

inline void answer_questions(const SessionAnswers& a) {
    recorder.before_poll = [a] {
        const bool first = std::strncmp(message_line, "Multi-Player Session: (B)", 25) == 0;
        const bool second = std::strncmp(message_line, "Game Mode: (B)", 14) == 0;
        for (const char* in : {"B", "Y", "KEY_C", "KEY_D", "KEY_Y", "KEY_N"}) headless_set_input(in, false);
        for (const char* in : a.also) headless_set_input(in, true);
        if (first)
            for (const char* in : a.first) headless_set_input(in, true);
        if (second)
            for (const char* in : a.second) headless_set_input(in, true);
    };
}
