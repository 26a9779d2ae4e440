// The sounds that shape what the player hears through deaths and the
// capture: loops that take over the stage's music, and the capture's wait
// for its jingle. Samples play on the headless platform's silent mixer.

#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "projectile_fixture.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

constexpr int RATE = 22050;

// Fixture that gives the world of ProjectileWorld two in-memory datafiles, 93 effects and 9 level
// samples, so that the tests can ask Allegro's voices what is sounding. It owns the samples:
// sfx_data and level_data only point into its vectors, and TearDown puts both back to null.
class ShotSounds : public ProjectileWorld {
protected:
    void SetUp() override {
        ProjectileWorld::SetUp();
        // BossDeathsTakeOverTheStagesMusic calls SetUp again on a fixture that is already set up.
        // Without this test the second call would overwrite the vectors and lose the samples of
        // the first; after a TearDown they are empty, so a new set is built.
        if (sfx_entries.empty()) {
            sfx_entries = make_datafile(93);
            level_entries = make_datafile(9);
        }
        sfx_data = sfx_entries.data();
        level_data = level_entries.data();
        effects_volume = 160;
        music_volume = 150;
        ambience_volume = 100;
        sfx_attenuation = 0;
    }
    void TearDown() override {
        // Voices are released before the samples go, so that none still refers to a destroyed one.
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        // The type test passes over the DAT_END entry, which holds no sample. With empty vectors
        // both loops do nothing, so TearDown may run twice in a row.
        for (std::vector<DATAFILE>* set : {&sfx_entries, &level_entries})
            for (DATAFILE& e : *set)
                if (e.type == DAT_SAMPLE) destroy_sample(static_cast<SAMPLE*>(e.dat));
        sfx_entries.clear();
        level_entries.clear();
        sfx_data = level_data = nullptr;
        ProjectileWorld::TearDown();
    }

    // Five seconds each, but the jingle: three seconds, longer than the
    // capture's fade, so that only a real wait sees its end.
    static std::vector<DATAFILE> make_datafile(int count) {
        std::vector<DATAFILE> set(static_cast<size_t>(count) + 1, DATAFILE{});
        for (int n = 0; n < count; ++n) {
            DATAFILE& d = set[static_cast<size_t>(n)];
            // Both sets come from here, so the count is tested too: the 9 level samples all keep
            // their five seconds.
            d.dat = make_test_sample(n == SFX_JINGLE && count == 93 ? RATE * 3 : RATE * 5);
            d.type = DAT_SAMPLE;
            d.size = 1;
        }
        set.back().type = DAT_END;
        return set;
    }

    static int volume_of(const SAMPLE* s) {
        for (int v = 0; v < VOICE_COUNT; ++v)
            if (voice_check(v) == s) return voice_get_volume(v);
        return -1;
    }

    std::vector<DATAFILE> sfx_entries, level_entries;
};

TEST_F(ShotSounds, CaptureWaitsForItsJingleThenEndsTheStage) {
    stage = 7;
    plot_path = PLOT_PATH_B;
    stage_event = 1;
    // Looped, so it cannot run out during the wait: silence afterwards means that the capture
    // halted it.
    start_sample(level_sample(LVL_STAGE_MUSIC), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
    place(0, NPC_HERO, 3000, AT_Y);
    place_shot(1, NPC_ENEMY_BULLET, 2995, AT_Y, 21, 0);
    // This one step blocks for the jingle's three seconds. The other samples last five, so an
    // effect started before the wait is still sounding when the step returns.
    shots_step(1);
    EXPECT_EQ(stage_state, STAGE_COMPLETE);
    EXPECT_EQ(is_level_sample_playing(LVL_STAGE_MUSIC), 0) << "the alarm stops";
    EXPECT_EQ(is_sfx_playing(SFX_JINGLE), 0) << "the wait lasts until the jingle is over";
    EXPECT_EQ(is_sfx_playing(SFX_CONFIRMATION), 1) << "played after the wait";
    EXPECT_EQ(is_sfx_playing(SFX_PLAYER_HURT), 1);
}

TEST_F(ShotSounds, BossDeathsTakeOverTheStagesMusic) {
    struct Takeover {
        int type, stage, path;
        int frames;                      // of dying, to the frame that changes the music
        std::vector<int> level_playing;  // level samples looping afterwards
        std::vector<int> sfx_playing;    // effect samples looping afterwards, with their volume
        std::vector<int> sfx_volume;
    };
    // The generator is the only row that leaves effects rather than a level sample looping. Their
    // volumes, 100 and 150, are the ambience_volume and music_volume of SetUp.
    const Takeover table[] = {
        {NPC_SECURITY_ROBOT, 1, PLOT_PATH_A, 5, {8}, {}, {}},
        {NPC_ENEMY_HELI, 3, PLOT_PATH_A, 6, {7}, {}, {}},
        {NPC_SKIPPY, 10, PLOT_PATH_A, 5 * 4 + 2, {7}, {}, {}},
        {NPC_POWER_GENERATOR, 5, PLOT_PATH_A, 6 * 3 + 2, {}, {SFX_AMBIENCE_LOOP, SFX_MUSIC_LOOP_2}, {100, 150}},
        {NPC_MARTIAN, 4, PLOT_PATH_A, 1, {8}, {}, {}},
    };
    for (const Takeover& t : table) {
        SetUp();
        stage = t.stage;
        plot_path = t.path;
        start_sample(sfx_sample(SFX_MUSIC_LOOP), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
        start_sample(level_sample(LVL_AMBIENCE), music_volume, PAN_CENTRE, SPEED_AS_RECORDED, 1);
        NPC& n = place(2, t.type, AT_X, AT_Y);
        n.health = 0;
        for (int f = 0; f < t.frames; ++f) health_step(2);
        SCOPED_TRACE("type " + std::to_string(t.type));
        EXPECT_EQ(is_sfx_playing(SFX_MUSIC_LOOP), 0);
        for (int s : t.level_playing) {
            EXPECT_EQ(is_level_sample_playing(s), 1) << "level sample " << s;
            EXPECT_EQ(volume_of(level_sample(s)), 150);
        }
        for (size_t k = 0; k < t.sfx_playing.size(); ++k) {
            EXPECT_EQ(is_sfx_playing(t.sfx_playing[k]), 1) << "sample " << t.sfx_playing[k];
            EXPECT_EQ(volume_of(sfx_sample(t.sfx_playing[k])), t.sfx_volume[k]);
        }
        if (t.type == NPC_POWER_GENERATOR) {
            EXPECT_EQ(is_level_sample_playing(LVL_AMBIENCE), 0);
        }
        // Ends every voice, so that a loop of this row cannot pass for one of the next.
        TearDown();
    }
}

}  // namespace
