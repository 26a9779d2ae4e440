// Every sound of the data as the game loads it, measured K-weighted (EBU
// R128): each within the band of the part it plays, loops under the
// one-shots they play among, music a little under the effects, nothing
// over the peak ceiling. The measure is the generator's own, so it is also
// checked against ffmpeg's ebur128 meter on the samples long enough for it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "datagen/media/wav_writer.h"
#include "datagen/sound/loudness.h"
#include "datagen/sound/music_tracks.h"
#include "datagen/sound/sfx_table.h"
#include "datagen/sound/sound_tools.h"

namespace {

using datagen::LoudnessRole;
using datagen::Wave;

struct StoredSound {
    std::string what;
    LoudnessRole role;
    int rate;
    Wave wave;  // of full scale, as the generator renders it
};

Wave wave_of(const SAMPLE* s) {
    Wave w(s->len);
    for (unsigned long i = 0; i < s->len; ++i)
        w[i] = s->bits == 8 ? (static_cast<const unsigned char*>(s->data)[i] - 128) / 127.0
                            : (static_cast<const unsigned short*>(s->data)[i] - 32768) / 32767.0;
    return w;
}

void add(std::vector<StoredSound>& out, const std::string& what, LoudnessRole role, const SAMPLE* s) {
    ASSERT_NE(s, nullptr) << what;
    ASSERT_EQ(s->stereo, 0) << what;
    out.push_back({what, role, s->freq, wave_of(s)});
}

// The measure on sounds whose loudness is known: a full-scale 1 kHz sine
// is -3.01 LUFS at any rate (the K-weighting is flat there but for its
// 0.69 dB, which the -0.691 undoes).
Wave sine(double hz, double seconds, int rate, double amplitude = 1.0) {
    Wave w(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = amplitude * std::sin(6.283185307179586 * hz * static_cast<double>(i) / rate);
    return w;
}

TEST(LoudnessMeasure, AFullScaleSineAt1kHzIsMinus3LufsAtBothRates) {
    for (int rate : {datagen::SAMPLE_RATE, datagen::HALF_SAMPLE_RATE}) {
        const Wave w = sine(1000, 3.0, rate);
        EXPECT_NEAR(datagen::integrated_loudness(w, rate), -3.01, 0.05) << rate;
        EXPECT_NEAR(datagen::loudest_block_loudness(w, rate), -3.01, 0.05) << rate;
        // Half the amplitude, 6 dB less; the shelf lifts 4 kHz, the low cut drops 40 Hz.
        EXPECT_NEAR(datagen::integrated_loudness(sine(1000, 3.0, rate, 0.5), rate), -9.03, 0.05) << rate;
        EXPECT_GT(datagen::integrated_loudness(sine(4000, 3.0, rate), rate), -3.01 + 3.0) << rate;
        EXPECT_LT(datagen::integrated_loudness(sine(40, 3.0, rate), rate), -3.01 - 2.0) << rate;
    }
}

TEST(LoudnessMeasure, GatingLeavesTheSilenceOfASteadySoundOut) {
    Wave w = sine(1000, 2.0, datagen::SAMPLE_RATE, 0.5);
    const double tone = datagen::integrated_loudness(w, datagen::SAMPLE_RATE);
    w.resize(w.size() * 3, 0.0);  // 2 s of tone, 4 s of silence
    // 17 blocks of tone and the three that hold 3/4, 1/2 and 1/4 of it pass
    // the gates; the silent ones do not (ungated it would be 4.8 dB less).
    EXPECT_NEAR(datagen::integrated_loudness(w, datagen::SAMPLE_RATE), tone + 10.0 * std::log10(18.5 / 20.0), 0.01);
    EXPECT_EQ(datagen::integrated_loudness(Wave(44100, 0.0), datagen::SAMPLE_RATE), datagen::SILENT_LUFS);
}

TEST(LoudnessMeasure, AOneShotCountsItsLoudestBlockAndAShortOneItsWholeLength) {
    // A 100 ms burst at the start of 1 s: the block holding it averages it over 400 ms.
    Wave w = sine(1000, 0.1, datagen::SAMPLE_RATE);
    const Wave burst = w;
    w.resize(datagen::SAMPLE_RATE, 0.0);
    EXPECT_NEAR(datagen::loudest_block_loudness(w, datagen::SAMPLE_RATE), -3.01 - 6.02, 0.1);
    // On its own it is shorter than a block and is measured over its length.
    EXPECT_NEAR(datagen::loudest_block_loudness(burst, datagen::SAMPLE_RATE), -3.01, 0.2);
}

TEST(LoudnessMeasure, LevellingMeetsTheTargetUnlessTheCeilingStopsIt) {
    Wave steady = sine(1000, 3.0, datagen::SAMPLE_RATE, 0.05);
    datagen::level_to_role(steady, datagen::SAMPLE_RATE, LoudnessRole::Music);
    EXPECT_NEAR(datagen::loudness(steady, datagen::SAMPLE_RATE, LoudnessRole::Music), datagen::loudness_target(LoudnessRole::Music).lufs, 0.01);
    EXPECT_EQ(steady.size(), static_cast<std::size_t>(3 * datagen::SAMPLE_RATE));
    // One click in a second of near silence cannot reach it without clipping.
    Wave click(datagen::SAMPLE_RATE, 0.0);
    click[100] = 0.01;
    datagen::level_to_role(click, datagen::SAMPLE_RATE, LoudnessRole::Effect);
    EXPECT_NEAR(datagen::peak_of(click), datagen::PEAK_CEILING, 1e-9);
    Wave quiet(100, 0.0);
    datagen::level_to_role(quiet, datagen::SAMPLE_RATE, LoudnessRole::Effect);
    EXPECT_EQ(quiet, Wave(100, 0.0));
}

// The parts the game plays a level datafile's samples in; 55 is only ever
// stopped, and a user tile set's 7 and 8 as well.
struct LevelSample {
    int entry;
    LoudnessRole role;
    bool in_user_sets;
};
constexpr LevelSample LEVEL_SAMPLES[] = {
    {0, LoudnessRole::Accent, true},
    {4, LoudnessRole::Ambience, true},
    {7, LoudnessRole::Music, false},
    {8, LoudnessRole::Music, false},
};

void add_level_file(std::vector<StoredSound>& out, const std::string& file, const char* password, bool user_set) {
    const data_test::Datafile d = data_test::load(data_test::data_path(file.c_str()), password);
    ASSERT_TRUE(d) << file;
    for (const LevelSample& l : LEVEL_SAMPLES)
        if (l.in_user_sets || !user_set)
            add(out, file + " " + std::to_string(l.entry), l.role, static_cast<SAMPLE*>(d.get()[l.entry].dat));
    // The prologue's bed, under a picture between the video and the stage.
    if (const DATAFILE* amb = find_datafile_object(d.get(), "LEVEL_AMB"))
        add(out, file + " LEVEL_AMB", LoudnessRole::Music, static_cast<SAMPLE*>(amb->dat));
}

std::vector<StoredSound> load_every_sound() {
    std::vector<StoredSound> out;
    data_test::start_allegro();
    const data_test::Datafile sfx = data_test::load(data_test::data_path(SFX_DATAFILE), datafile_passwords::COMMON);
    if (!sfx) return {};
    for (int n = 0; n < datagen::SFX_COUNT; ++n)
        add(out, "sample " + std::to_string(n), datagen::sfx_loudness_role(n), static_cast<SAMPLE*>(sfx.get()[n].dat));
    packfile_password(datafile_passwords::COMMON);
    for (const char* name : datagen::MUSIC_TRACK_NAMES) {
        DATAFILE* d = load_datafile_object(data_test::data_path(MUSIC_DATAFILE).c_str(), name);
        if (d) add(out, name, LoudnessRole::Music, static_cast<SAMPLE*>(d->dat));
        if (d) unload_datafile_object(d);
    }
    packfile_password(nullptr);
    for (const datafile_passwords::LevelEntry& l : datafile_passwords::LEVELS) add_level_file(out, l.file, l.password, false);
    for (int t = 1; t <= USER_TILE_SET_COUNT; ++t) add_level_file(out, USER_TILE_SET_FILES[t], datafile_passwords::COMMON, true);
    // The logo's jingle and the videos' soundtracks, at the music volume.
    for (const char* file : {LOGO_JINGLE_FILE, INTRO_SOUND_FILE, PROLOGUE_SOUND_FILE, OUTRO_SOUND_FILE}) {
        SAMPLE* s = load_wav(data_test::data_path(file).c_str());
        add(out, file, LoudnessRole::Music, s);
        if (s) destroy_sample(s);
    }
    return out;
}

// Loaded once: decoding every file takes a while.
const std::vector<StoredSound>& every_sound() {
    static const std::vector<StoredSound> sounds = load_every_sound();
    return sounds;
}

double loudness_of(const StoredSound& s) { return datagen::loudness(s.wave, s.rate, s.role); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

std::map<LoudnessRole, std::vector<double>> loudness_by_role() {
    std::map<LoudnessRole, std::vector<double>> by_role;
    for (const StoredSound& s : every_sound())
        if (s.role != LoudnessRole::Silent) by_role[s.role].push_back(loudness_of(s));
    return by_role;
}

class StoredLoudness : public ::testing::Test {
protected:
    void SetUp() override {
        // 93 effects, 10 tracks, 19 stages of four, LEVEL_AMB, 4 tile sets of two, 4 WAVs.
        ASSERT_EQ(every_sound().size(), 93u + 10u + 19u * 4u + 1u + 4u * 2u + 4u);
    }
};

TEST_F(StoredLoudness, EverySoundIsWithinTheBandOfItsPart) {
    for (const StoredSound& s : every_sound()) {
        if (s.role == LoudnessRole::Silent) continue;
        const datagen::LoudnessTarget& t = datagen::loudness_target(s.role);
        EXPECT_NEAR(loudness_of(s), t.lufs, t.tolerance) << s.what << " (" << t.name << ")";
    }
    // The spread of each part, for the record.
    for (const auto& [role, values] : loudness_by_role()) {
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        std::printf("%-15s %3zu sounds  LUFS min %6.1f  median %6.1f  max %6.1f  (target %.1f)\n", datagen::loudness_target(role).name,
                    values.size(), *lo, median(values), *hi, datagen::loudness_target(role).lufs);
    }
}

TEST_F(StoredLoudness, LoopsSitUnderTheOneShotsAndTheMusicALittleUnderTheEffects) {
    auto by_role = loudness_by_role();
    const double effects = median(by_role[LoudnessRole::Effect]), accents = median(by_role[LoudnessRole::Accent]);
    for (double l : by_role[LoudnessRole::EffectLoop]) EXPECT_LT(l, effects - 2.0) << "an engine or water loop";
    for (double l : by_role[LoudnessRole::Ambience]) EXPECT_LT(l, accents - 2.0) << "an ambience loop";
    const double music = median(by_role[LoudnessRole::Music]);
    EXPECT_LT(music, effects - 1.0);
    EXPECT_GT(music, effects - 6.0);
    const auto [lo, hi] = std::minmax_element(by_role[LoudnessRole::Music].begin(), by_role[LoudnessRole::Music].end());
    EXPECT_LE(*hi - *lo, 2.0) << "music, jingles and soundtracks";
}

TEST_F(StoredLoudness, NothingPassesThePeakCeiling) {
    // The 8-bit dither may add one step of 127.
    for (const StoredSound& s : every_sound()) EXPECT_LE(datagen::peak_of(s.wave), datagen::PEAK_CEILING + 1.0 / 127) << s.what;
}

// ffmpeg's meter: the integrated loudness it ends with and its loudest
// momentary value (400 ms, every 100 ms).
struct FfmpegReading {
    double integrated = datagen::SILENT_LUFS, loudest_momentary = datagen::SILENT_LUFS;
};

FfmpegReading ffmpeg_reading(const data_test::TempDir& dir, const StoredSound& s) {
    const std::string path = dir.path() + "/sound.wav";
    datagen::write_file(path, datagen::wav_bytes(datagen::to_pcm16(s.wave), s.rate));
    const auto r = data_test::run("ffmpeg -v error -nostats -i '" + path + "' -af ebur128=metadata=1,ametadata=mode=print:file=- -f null -");
    FfmpegReading out;
    for (const std::string& line : data_test::lines_of(r.output)) {
        if (line.rfind("lavfi.r128.M=", 0) == 0) out.loudest_momentary = std::max(out.loudest_momentary, std::atof(line.c_str() + 13));
        if (line.rfind("lavfi.r128.I=", 0) == 0) out.integrated = std::atof(line.c_str() + 13);
    }
    return out;
}

// Both measures on every sound at 22050 Hz that is long enough for
// ffmpeg's momentary meter (400 ms), and the integrated loudness of the
// long loops at 11025 Hz. At that rate ffmpeg steps by 1102 samples but
// fills a window of 4410 before it counts one, so it leaves out the first
// block: the longer the loop, the less that weighs.
TEST_F(StoredLoudness, TheSharedMeasureAgreesWithFfmpegsMeter) {
    data_test::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    int checked = 0;
    for (const StoredSound& s : every_sound()) {
        const double seconds = double(s.wave.size()) / s.rate;
        const bool full_rate = s.rate == datagen::SAMPLE_RATE;
        if (s.role == LoudnessRole::Silent || seconds < 0.4 || (!full_rate && seconds < 8.0)) continue;
        const FfmpegReading f = ffmpeg_reading(dir, s);
        EXPECT_NEAR(datagen::integrated_loudness(s.wave, s.rate), f.integrated, 0.1) << s.what;
        if (full_rate) {
            EXPECT_NEAR(datagen::loudest_block_loudness(s.wave, s.rate), f.loudest_momentary, 0.1) << s.what;
        }
        ++checked;
    }
    EXPECT_GT(checked, 80);
}

}  // namespace
