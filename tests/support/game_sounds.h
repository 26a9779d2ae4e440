#pragma once
// The sounds of the game's sound datafile by entry, as a script awaits them:
// the headless "sample" step knows a voice by its length. Waiting for one
// named sound instead of counting voices keeps a script in step when the
// game sounds a voice of its own (a player's idle voice) at a pace of its own.

#include <allegro.h>

#include <string>

#include "game/world/resources.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "support/program_run.h"

// The entry's length in sample frames, 0 when the data has no such sample.
// The datafile is read once per test process.
inline long game_sound_length(int entry) {
    static DATAFILE* const sfx =
        load_datafile_with_password((data_dir() + "/" + SFX_DATAFILE).c_str(), datafile_passwords::COMMON);
    if (!sfx || entry < 0 || entry >= datafile_entry_count(sfx) || sfx[entry].type != DAT_SAMPLE) return 0;
    return static_cast<long>(static_cast<const SAMPLE*>(sfx[entry].dat)->len);
}

// The script step that waits until the entry's sound starts.
inline std::string await_sound(int entry) { return "sample " + std::to_string(game_sound_length(entry)) + "\n"; }
