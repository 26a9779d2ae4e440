/*
 * Plays effects and level samples from datafiles built in memory and asks Allegro's voices what
 * came of it: which sample sounds, from where, how fast and how loud. SetUp points sfx_data and
 * level_data at the fixture's vectors, and TearDown releases the voices before it destroys the
 * samples. The attenuation tests go through shared state instead: set_sfx_attenuation turns the
 * distance of a record from the view origin in record 0 into sfx_attenuation, which play_sfx then
 * takes off effects_volume.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/world/game_state.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "game/world/world_data.h"
#include "support/fresh_world.h"
#include "support/headless_allegro.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// A sound-effect datafile of 93 samples (and a level datafile of 56 entries)
// built in memory, each sample long enough to be still playing in a test.
class SoundFx : public ::testing::Test {
protected:
    void SetUp() override {
        sfx_entries.assign(94, DATAFILE{});
        for (size_t n = 0; n < 93; ++n) sfx_entries[n] = sample_entry(make_test_sample(22050 * 5));
        sfx_entries[93].type = DAT_END;
        level_entries.assign(57, DATAFILE{});
        for (size_t n = 0; n < 56; ++n) level_entries[n] = sample_entry(make_test_sample(22050 * 5));
        level_entries[56].type = DAT_END;
        sfx_data = sfx_entries.data();
        level_data = level_entries.data();
        reset_world();
        effects_volume = 160;
    }
    void TearDown() override {
        for (int v = 0; v < VOICE_COUNT; ++v) deallocate_voice(v);
        // Goes by the vectors, not by sfx_data, and stops only at DAT_END, so each entry before
        // the terminator must own a sample.
        for (DATAFILE* set : {sfx_entries.data(), level_entries.data()})
            for (DATAFILE* e = set; e->type != DAT_END; ++e) destroy_sample(static_cast<SAMPLE*>(e->dat));
        sfx_data = level_data = nullptr;
    }
    static DATAFILE sample_entry(SAMPLE* s) {
        DATAFILE d{};
        d.dat = s;
        d.type = DAT_SAMPLE;
        d.size = 1;
        return d;
    }
    static int voices_playing(const SAMPLE* s) {
        int n = 0;
        for (int v = 0; v < VOICE_COUNT; ++v)
            if (voice_check(v) == s) ++n;
        return n;
    }
    static void move_to(int i, int x, int y) {
        npc[i].x = x;
        npc[i].y = y;
    }
    std::vector<DATAFILE> sfx_entries, level_entries;
};

TEST_F(SoundFx, AnEffectRestartsInsteadOfSoundingTwice) {
    play_sfx(SFX_EXPLOSION, 800);
    // At speed 800 the sample runs at 17640 Hz, so 100 ms take it some 1764 samples in. A position
    // below 22050 / 20 = 1102 after the second call therefore means a restart.
    rest(100);
    play_sfx(SFX_EXPLOSION, 800);
    const SAMPLE* s = sfx_sample(SFX_EXPLOSION);
    EXPECT_EQ(voices_playing(s), 1);
    int voice = -1;
    for (int v = 0; v < VOICE_COUNT; ++v)
        if (voice_check(v) == s) voice = v;
    ASSERT_GE(voice, 0);
    EXPECT_LT(voice_get_position(voice), 22050 / 20) << "the new sound starts from its beginning";
    EXPECT_EQ(voice_get_frequency(voice), 22050 * 800 / 1000);
    EXPECT_EQ(is_sfx_playing(SFX_EXPLOSION), 1);
    EXPECT_EQ(is_sfx_playing(SFX_CIVILIAN_2_VOICE), 0);
}

TEST_F(SoundFx, AttenuationBandsByDistanceFromTheViewOrigin) {
    struct Case {
        int volume, dx, dy, attenuation;
    };
    // Rows stand on both sides of the limits 160, 320, 600, 1000 and 1600, and the limit itself
    // belongs to the nearer band. The farthest band takes off the whole volume. The rows with 255
    // fix the rounding too: 255 / 4 * 3 gives the expected 189, while 255 * 3 / 4 would give 191.
    const Case cases[] = {
        {160, 161, 0, 40},    {160, 2000, 0, 160},  {160, 0, 0, 0},      {160, 160, -160, 0},
        {160, 0, 321, 106},   {160, -600, 0, 106},   {160, 601, 0, 120},  {160, 0, -1001, 140},
        {255, 1601, 0, 255},  {255, 1600, 0, 217},  {255, 1000, 0, 189}, {255, 600, 0, 170},
        {255, 320, 0, 64},    {255, 160, 0, 0},
    };
    npc[0].cam_x = 1000;
    npc[0].cam_y = 700;
    for (const Case& c : cases) {
        effects_volume = c.volume;
        move_to(7, 1000 + c.dx, 700 + c.dy);
        set_sfx_attenuation(7);
        EXPECT_EQ(sfx_attenuation, c.attenuation) << c.volume << " at " << c.dx << "," << c.dy;
    }
}

TEST_F(SoundFx, TwoPlayerSessionsKeepTheAttenuation) {
    npc[0].cam_x = 0;
    move_to(3, 5000, 0);
    // 33 is no band's result for volume 160, so a recalculation would show. In the user map the
    // same distance of 5000 gives the full 160.
    sfx_attenuation = 33;
    for (int mode : {GAME_MODE_DEATHMATCH, GAME_MODE_COOPERATIVE, 4, -1}) {
        game_mode = mode;
        set_sfx_attenuation(3);
        EXPECT_EQ(sfx_attenuation, 33) << mode;
    }
    game_mode = GAME_MODE_USER_MAP;
    set_sfx_attenuation(3);
    EXPECT_EQ(sfx_attenuation, 160);
}

TEST_F(SoundFx, FarPositionsDoNotOverflowTheBandTest) {
    // The true distance is -4294967200, which does not fit in 32 bits. Wrapped round it would be
    // 96 and fall in the nearest band, with no attenuation at all.
    npc[0].cam_x = 2147483600;
    move_to(3, -2147483600, 0);
    set_sfx_attenuation(3);
    EXPECT_EQ(sfx_attenuation, 160);
}

TEST_F(SoundFx, VolumesReachTheLibraryWithinRange) {
    struct Case {
        int effects, attenuation, expected;
    };
    // The volume is effects less attenuation, held to 0 to 255: 160 - 200 = -40 becomes 0, and 300
    // becomes 255.
    const Case cases[] = {{-1, 0, 0}, {160, 200, 0}, {300, 0, 255}, {160, 40, 120}};
    for (const Case& c : cases) {
        effects_volume = c.effects;
        sfx_attenuation = c.attenuation;
        play_sfx(SFX_IDLE_XGUN_LATE, 1000);
        int voice = -1;
        for (int v = 0; v < VOICE_COUNT; ++v)
            if (voice_check(v) == sfx_sample(SFX_IDLE_XGUN_LATE)) voice = v;
        ASSERT_GE(voice, 0);
        EXPECT_EQ(voice_get_volume(voice), c.expected) << c.effects << " less " << c.attenuation;
    }
}

TEST_F(SoundFx, MissingSamplesAreNeitherPlayedNorFound) {
    sfx_entries[30].type = DAT_BITMAP;  // an entry of the wrong type
    play_sfx(SFX_PUNCH_SWING, 1000);
    play_sfx(SFX_COUNT, 1000);
    play_sfx(-1, 1000);
    EXPECT_EQ(is_sfx_playing(SFX_PUNCH_SWING), 0);
    EXPECT_EQ(start_sample(nullptr, 100, 128, 1000, 0), -1);
    halt_sample(nullptr);
    sfx_entries[30].type = DAT_SAMPLE;
    DATAFILE* saved = sfx_data;
    // With no datafile at all, the calls up to the restore have to return without touching it.
    sfx_data = nullptr;
    play_sfx(SFX_CADET_VOICE_DEAD, 1000);
    EXPECT_EQ(is_sfx_playing(SFX_CADET_VOICE_DEAD), 0);
    stop_looping_sounds();
    sfx_data = saved;
}

TEST_F(SoundFx, StopListsSilenceOnlyTheirSamples) {
    const int looping[] = {82, 1, 40, 92, 80, 52, 85, 90, 48};
    for (int n : looping) start_sample(sfx_sample(n), 100, 128, 1000, 1);
    start_sample(sfx_sample(SFX_TITLE_JINGLE), 100, 128, 1000, 0);
    for (int n : {4, 7, 8, 55, 0}) start_sample(level_sample(n), 100, 128, 1000, 1);
    stop_looping_sounds();
    for (int n : looping) EXPECT_EQ(is_sfx_playing(n), 0) << n;
    EXPECT_EQ(is_sfx_playing(SFX_TITLE_JINGLE), 1);
    for (int n : {4, 7, 8}) EXPECT_EQ(is_level_sample_playing(n), 0) << n;
    EXPECT_EQ(is_level_sample_playing(LVL_FURTHER_MUSIC), 1);
    EXPECT_EQ(is_level_sample_playing(LVL_SOUND), 1);

    // Level sample 55 still sounds from the first half, so it is not started again. The two lists
    // differ: stop_stage_music ends 55 but spares 48 and 4, which stop_looping_sounds silences.
    for (int n : {82, 1, 40, 48}) start_sample(sfx_sample(n), 100, 128, 1000, 1);
    for (int n : {7, 8, 4}) start_sample(level_sample(n), 100, 128, 1000, 1);
    stop_stage_music();
    for (int n : {82, 1, 40}) EXPECT_EQ(is_sfx_playing(n), 0) << n;
    EXPECT_EQ(is_sfx_playing(SFX_AMBIENCE_LOOP), 1);
    for (int n : {7, 8, 55}) EXPECT_EQ(is_level_sample_playing(n), 0) << n;
    EXPECT_EQ(is_level_sample_playing(LVL_AMBIENCE), 1);
}

TEST_F(SoundFx, AShortEffectEndsOnItsOwn) {
    // The old sample is destroyed here because TearDown sees only what the entry holds by then.
    destroy_sample(static_cast<SAMPLE*>(sfx_entries[24].dat));
    sfx_entries[24].dat = make_test_sample(2205);  // a tenth of a second
    play_sfx(SFX_CONFIRMATION, 1000);
    EXPECT_EQ(is_sfx_playing(SFX_CONFIRMATION), 1);
    rest(400);
    EXPECT_EQ(is_sfx_playing(SFX_CONFIRMATION), 0);
}

}  // namespace
