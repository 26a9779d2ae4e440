#pragma once
// Helpers for the tests of the enemy, gravity and water passes: a sound
// datafile in memory whose samples last long enough to ask afterwards which
// effects a pass played, and the fixture helpers that count the records a
// pass spawned.

#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

// Samples 0 to 92 of one second each; a test asks `is_sfx_playing` after
// the pass. play_sfx restarts a playing effect, so a sound is known to have
// been played, not how often.
class SoundBoard {
public:
    SoundBoard() {
        headless_allegro_environment();
        entries_.assign(94, DATAFILE{});
        for (size_t n = 0; n < 93; ++n) {
            entries_[n].dat = make_test_sample(22050);
            entries_[n].type = DAT_SAMPLE;
            entries_[n].size = 1;
        }
        entries_[93].type = DAT_END;
        saved_volume_ = effects_volume;
        effects_volume = 160;
        sfx_data = entries_.data();
    }
    ~SoundBoard() {
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        for (size_t n = 0; n < 93; ++n) destroy_sample(static_cast<SAMPLE*>(entries_[n].dat));
        sfx_data = nullptr;
        effects_volume = saved_volume_;
    }
    SoundBoard(const SoundBoard&) = delete;
    SoundBoard& operator=(const SoundBoard&) = delete;

    // Silences every effect, so that the next pass starts from quiet.
    void hush() {
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
    }

private:
    std::vector<DATAFILE> entries_;
    int saved_volume_ = 0;
};

