// Every sound of the game as it is stored: the 93 effects, the music file
// and the stage samples. Real sounds (no stand-in left), loops that go round
// without a click, one-shots that start and end in silence, sensible levels
// and lengths, and sizes that keep the data folder within its budget.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "datagen/sound/level_sounds.h"
#include "datagen/sound/music_tracks.h"
#include "datagen/sound/sfx_table.h"

namespace {

using data_test::Datafile;
using Pcm = std::vector<int>;  // signed, -128..127

Pcm pcm_of(const SAMPLE* s) {
    Pcm out(s->len);
    for (unsigned long i = 0; i < s->len; ++i) out[i] = static_cast<const unsigned char*>(s->data)[i] - 128;
    return out;
}
Pcm pcm_of(const std::vector<std::uint8_t>& bytes) {
    Pcm out(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = bytes[i] - 128;
    return out;
}

int peak(const Pcm& p, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int m = 0;
    for (std::size_t i = from; i < std::min(to, p.size()); ++i) m = std::max(m, std::abs(p[i]));
    return m;
}

// A loop is clean when the step from its last sample back to its first is
// no bigger than the steps the sound makes anyway (its 99.9th percentile),
// and it does not get there by fading out and in around the loop point (a
// fade leaves the last and first tenth of a second all but silent; quiet
// music may still be soft there, so the level asked for is low).
void expect_seamless(const Pcm& p, int freq, int min_level, const std::string& what) {
    ASSERT_GT(p.size(), 1000u) << what;
    std::vector<int> steps;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) steps.push_back(std::abs(p[i + 1] - p[i]));
    std::sort(steps.begin(), steps.end());
    const int usual = std::max(2, steps[steps.size() * 999 / 1000]);
    EXPECT_LE(std::abs(p.front() - p.back()), usual) << what << ": a click at the loop point";
    const auto window = static_cast<std::size_t>(freq / 10);
    EXPECT_GE(peak(p, 0, window), min_level) << what << ": fades in at the loop point";
    EXPECT_GE(peak(p, p.size() - window), min_level) << what << ": fades out at the loop point";
}

// A one-shot starts from silence (no click when it starts) and rings out.
void expect_clean_ends(const Pcm& p, const std::string& what) {
    ASSERT_FALSE(p.empty()) << what;
    EXPECT_LE(std::abs(p.front()), 6) << what << ": starts with a click";
    EXPECT_LE(peak(p, p.size() - std::min<std::size_t>(p.size(), 20)), 6) << what << ": stops short";
}

double seconds(const Pcm& p, int freq) { return double(p.size()) / freq; }

class SoundEffects : public ::testing::Test {
protected:
    void SetUp() override {
        data_test::start_allegro();
        sfx = data_test::load(data_test::data_path(SFX_DATAFILE), datafile_passwords::COMMON);
        ASSERT_TRUE(sfx);
    }
    Pcm sample(int n) const { return pcm_of(static_cast<SAMPLE*>(sfx.get()[n].dat)); }
    Datafile sfx;
};

// Started with loop 1 somewhere in the game.
const std::set<int> LOOPED = {SFX_MUSIC_LOOP,  SFX_MUSIC_LOOP_2, SFX_AMBIENCE_LOOP, SFX_HELI_ENGINE,
                              SFX_TANK_ENGINE, SFX_MENU_MUSIC,   SFX_CAR_ENGINE,    SFX_WATER_LOOP};

TEST_F(SoundEffects, NoneIsAStandIn) {
    for (int n = 0; n < SFX_COUNT; ++n) {
        const std::vector<std::uint8_t> stand_in =
            datagen::to_pcm8(datagen::stand_in_sound(n, datagen::sfx_slot(n).kind), static_cast<std::uint32_t>(n) + 1000u);
        EXPECT_NE(sample(n), pcm_of(stand_in)) << "sample " << n << " is still its stand-in";
    }
}

TEST_F(SoundEffects, LoopsGoRoundWithoutAClick) {
    for (int n : LOOPED) expect_seamless(sample(n), 22050, 20, "sample " + std::to_string(n));
}

TEST_F(SoundEffects, OneShotsStartAndEndInSilence) {
    // SFX_EXPLOSION is a one-shot that one cut-scene also loops: clean ends serve both.
    for (int n = 0; n < SFX_COUNT; ++n)
        if (!LOOPED.count(n)) expect_clean_ends(sample(n), "sample " + std::to_string(n));
}

// Lengths by role. Shots and knocks are played over each other and must be
// short; voices are short outbursts; the code waits for the jingles. How
// loud each is, is the loudness test's (a steady sound peaks lower than a
// shot of the same loudness); here a sound is only more than dither.
struct Role {
    const char* what;
    std::vector<int> samples;
    double min_seconds, max_seconds;
};

TEST_F(SoundEffects, EachRoleHasItsLengthAndIsHeard) {
    const Role roles[] = {
        {"shots",
         {SFX_CADET_GUNSHOT, SFX_XGUN_SHOT, SFX_POLICE_GUNSHOT, SFX_BULLET_IMPACT, SFX_ENEMY_GUNSHOT},
         0.08,
         0.6},
        {"knocks and blows",
         {SFX_SKIPPY_ATTACK_ENDS, SFX_JUMP, SFX_PUNCH_SWING, SFX_CLANK, SFX_BITE, SFX_HEAD_STOMP, SFX_THUMP,
          SFX_DEATH_SPLAT},
         0.08,
         0.6},
        {"blasts",
         {SFX_ROCKET_LAUNCH, SFX_EXPLOSION, SFX_BOSS_DESTROYED, SFX_ELECTRIC_CHARGE, SFX_BARS_BROKEN, SFX_CRUNCH,
          SFX_RUMBLE},
         0.4,
         3.5},
        {"voices",
         {SFX_CADET_VOICE,       SFX_CADET_VOICE_2,
          SFX_CADET_VOICE_DEAD,  SFX_CADET_THROWN,
          SFX_SKIPPY_ANNOUNCES,  SFX_SKIPPY_HIT,
          SFX_SKIPPY_SCHEDULE,   SFX_IDLE_XGUN_LATE,
          SFX_IDLE_XGUN,         SFX_IDLE_HAND_LATE,
          SFX_IDLE_HAND,         SFX_IDLE_UNARMED,
          SFX_IDLE_UNARMED_LATE, SFX_PLAYER_HURT,
          SFX_CADET_GREETING,    SFX_YELP,
          SFX_CIVILIAN_PANICS,   SFX_CIVILIAN_VOICE,
          SFX_POLICE_HALT,       SFX_POLICE_XGUN,
          SFX_POLICE_VEHICLE,    SFX_POLICE_FLEEING,
          SFX_POLICE_GLOAT,      SFX_CUSTODIAN_VOICE,
          SFX_CIVILIAN_2_VOICE,  SFX_HURT,
          SFX_MARTIAN_GREETING,  SFX_MARTIAN_PANICS,
          SFX_SECURITY_ROBOT,    SFX_SCIENTIST_VOICE,
          SFX_DEATH_CRY,         SFX_GRUNT,
          SFX_SOLDIER_VOICE,     SFX_GASP},
         0.15,
         1.5},
        {"long cries", {SFX_SKIPPY_DIES, SFX_SCREAM, SFX_BURNING}, 0.6, 2.5},
        {"searches",
         {SFX_SEARCH_CADET, SFX_SEARCH_CIVILIAN, SFX_SEARCH_POLICE, SFX_SEARCH_CUSTODIAN, SFX_SEARCH_MARTIAN,
          SFX_SEARCH_SCIENTIST, SFX_SEARCH_SOLDIER},
         0.3,
         1.2},
        {"engine one-shots", {SFX_VEHICLE_IDLE, SFX_VEHICLE_IDLE_2, SFX_HORN, SFX_CAR_IGNITION, SFX_SKID}, 0.3, 1.6},
        {"water", {SFX_SPLASH, SFX_SMALL_SPLASH}, 0.15, 1.0},
        {"jingles", {SFX_BONUS_FANFARE, SFX_TRANSFORMATION, SFX_JINGLE, SFX_PICK_UP, SFX_ALARM}, 0.2, 3.0},
        {"music loops", {SFX_MUSIC_LOOP, SFX_MUSIC_LOOP_2, SFX_MENU_MUSIC}, 8.0, 16.0},
        {"engine loops", {SFX_HELI_ENGINE, SFX_TANK_ENGINE, SFX_CAR_ENGINE}, 0.2, 2.0},
        {"ambience loops", {SFX_AMBIENCE_LOOP, SFX_WATER_LOOP}, 2.0, 8.0},
    };
    std::set<int> covered = {SFX_BURST_END,    SFX_CONFIRMATION, SFX_CLICK, SFX_RICOCHET, SFX_UNUSED,
                             SFX_PROMPT_CHIME, SFX_TITLE_JINGLE, SFX_DOOR,  SFX_GORE};  // checked elsewhere or unused
    for (const Role& r : roles)
        for (int n : r.samples) {
            covered.insert(n);
            const Pcm p = sample(n);
            EXPECT_GE(seconds(p, 22050), r.min_seconds) << r.what << ": sample " << n;
            EXPECT_LE(seconds(p, 22050), r.max_seconds) << r.what << ": sample " << n;
            EXPECT_GE(peak(p), data_test::AUDIBLE_PEAK) << r.what << ": sample " << n << " is too quiet";
            EXPECT_LE(peak(p), 126) << r.what << ": sample " << n << " clips";
        }
    EXPECT_EQ(covered.size(), static_cast<std::size_t>(SFX_COUNT)) << "a sample has no role here";
}

// The music of the scenes, loaded one at a time by name as the game does.
TEST(MusicFile, HoldsTheTenTracksAsLoopingSamples) {
    data_test::start_allegro();
    const std::string path = data_test::data_path(MUSIC_DATAFILE);
    packfile_password(datafile_passwords::COMMON);
    for (const char* name : MUSIC_TRACKS) {
        DATAFILE* d = load_datafile_object(path.c_str(), name);
        ASSERT_NE(d, nullptr) << name;
        ASSERT_EQ(d->type, DAT_SAMPLE) << name;
        const SAMPLE* s = static_cast<SAMPLE*>(d->dat);
        EXPECT_EQ(s->bits, 8) << name;
        const Pcm p = pcm_of(s);
        EXPECT_GE(seconds(p, s->freq), 8.0) << name;
        EXPECT_LE(seconds(p, s->freq), 20.0) << name;
        expect_seamless(p, s->freq, 8, name);
        unload_datafile_object(d);
    }
    packfile_password(nullptr);
}

// The stage samples as the level files get them. Rendering them all takes
// a while, so one test walks them once.
void expect_silent_entry(const datagen::StoredSample& s, const std::string& what) {
    const Pcm p = pcm_of(s.pcm8);
    EXPECT_FALSE(p.empty()) << what;
    EXPECT_LE(seconds(p, s.freq), 0.5) << what;
    EXPECT_EQ(peak(p), 0) << what;
}

std::uintmax_t bytes_of(const datagen::LevelSoundSet& s) {
    std::uintmax_t n = 0;
    for (const datagen::StoredSample* e : {&s.one_shot, &s.ambience, &s.music, &s.music_2, &s.track_55}) n += e->pcm8.size();
    return n;
}

constexpr std::uintmax_t MB = 1024 * 1024;

TEST(StageSounds, EveryStageHasItsOwnMusicAmbienceAccentAndASilentTrack55) {
    std::map<Pcm, std::string> tracks;
    std::uintmax_t total = 0;
    for (int i = 0; i < LEVEL_DATAFILE_COUNT; ++i) {
        const datagen::LevelSoundSet s = datagen::level_sound_set(i);
        const std::string l = datafile_passwords::LEVELS[i].file;
        const Pcm music = pcm_of(s.music.pcm8), second = pcm_of(s.music_2.pcm8), air = pcm_of(s.ambience.pcm8),
                  accent = pcm_of(s.one_shot.pcm8);
        EXPECT_GE(seconds(music, s.music.freq), 8.0) << l << " music";
        EXPECT_LE(seconds(music, s.music.freq), 20.0) << l << " music";
        EXPECT_GE(seconds(second, s.music_2.freq), 3.0) << l << " second track";
        EXPECT_GE(seconds(air, s.ambience.freq), 3.0) << l << " ambience";
        expect_seamless(music, s.music.freq, 8, l + " music");
        expect_seamless(second, s.music_2.freq, 8, l + " second track");
        expect_seamless(air, s.ambience.freq, 6, l + " ambience");
        expect_clean_ends(accent, l + " level sound");
        EXPECT_GE(peak(accent), data_test::AUDIBLE_PEAK) << l << " level sound";
        EXPECT_LE(seconds(accent, s.one_shot.freq), 3.0) << l << " level sound";
        expect_silent_entry(s.track_55, l + " entry 55");
        // No stage borrows another's tune, and the ambience is no tune.
        for (const Pcm* m : {&music, &second}) {
            const auto [at, fresh] = tracks.emplace(*m, l);
            EXPECT_TRUE(fresh) << l << " repeats a track of " << at->second;
        }
        EXPECT_NE(music, air) << l;
        total += bytes_of(s);
    }
    for (int t = 1; t <= USER_TILE_SET_COUNT; ++t) total += bytes_of(datagen::user_tile_set_sound_set(t));
    // The stage samples' share of the card: about 6 MB.
    EXPECT_LT(total, 6 * MB);
}

TEST(StageSounds, UserTileSetsHaveAnAccentAndAmbienceAndSilentTracks) {
    for (int t = 1; t <= USER_TILE_SET_COUNT; ++t) {
        const datagen::LevelSoundSet s = datagen::user_tile_set_sound_set(t);
        const std::string name = USER_TILE_SET_FILES[t];
        expect_seamless(pcm_of(s.ambience.pcm8), s.ambience.freq, 6, name + " ambience");
        expect_clean_ends(pcm_of(s.one_shot.pcm8), name + " level sound");
        EXPECT_GE(peak(pcm_of(s.one_shot.pcm8)), data_test::AUDIBLE_PEAK) << name;
        // Only ever stopped in user maps.
        expect_silent_entry(s.music, name + " entry 7");
        expect_silent_entry(s.music_2, name + " entry 8");
        expect_silent_entry(s.track_55, name + " entry 55");
    }
}

TEST(PrologueAmbience, LoopsWithoutAClick) {
    const datagen::StoredSample s = datagen::prologue_ambience();
    const Pcm p = pcm_of(s.pcm8);
    EXPECT_GE(seconds(p, s.freq), 4.0);
    expect_seamless(p, s.freq, 8, "LEVEL_AMB");
}

// The effects' and the music's shares of the card: about 2 MB each, next
// to the pictures, videos and stage files.
TEST(SoundFiles, StayWithinTheirShareOfTheCard) {
    EXPECT_LT(std::filesystem::file_size(data_test::data_path(SFX_DATAFILE)), 2 * MB + MB / 4);
    EXPECT_LT(std::filesystem::file_size(data_test::data_path(MUSIC_DATAFILE)), 2 * MB);
}

}  // namespace
