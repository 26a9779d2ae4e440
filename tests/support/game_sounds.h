#pragma once
// The sounds of the game's sound datafile by entry, as a script awaits them:
// the headless "sample" step knows a voice by its length. Waiting for one
// named sound instead of counting voices keeps a script in step when the
// game sounds a voice of its own (a player's idle voice) at a pace of its own.

#include <allegro.h>

#include <string>

#include "game/world/resources.h"
#include "game/world/shared_files.h"
#include "support/program_run.h"

// Entries of the sound datafile the test scripts wait for.
inline constexpr int SOUND_EXIT_JINGLE = 55;
inline constexpr int SOUND_QUESTION = 64;
inline constexpr int SOUND_PROMPT_CHIME = 72;
inline constexpr int SOUND_MENU_MUSIC = 82;

// The entry's length in sample frames, 0 when the data has no such sample.
inline long game_sound_length(int entry) {
    DATAFILE* sfx = load_datafile_with_password((data_dir() + "/" + SFX_DATAFILE).c_str(), datafile_passwords::COMMON);
    long length = 0;
    if (sfx && entry >= 0 && entry < datafile_entry_count(sfx) && sfx[entry].type == DAT_SAMPLE)
        length = static_cast<long>(static_cast<const SAMPLE*>(sfx[entry].dat)->len);
    if (sfx) unload_datafile(sfx);
    return length;
}

// The script step that waits until the entry's sound starts.
inline std::string await_sound(int entry) { return "sample " + std::to_string(game_sound_length(entry)) + "\n"; }
