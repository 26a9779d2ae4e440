#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <vector>

#include "game/flow/startup.h"
#include "game/world/resources.h"
#include "game/world/settings.h"
#include "game/world/shared_files.h"
#include "game/world/sound_fx.h"
#include "platform/headless/headless_system.h"
#include "support/headless_allegro.h"
#include "support/temp_folder.h"

namespace {

const ::testing::Environment* const allegro_env = headless_allegro_environment();

// Longer than the two fades round the wait.
constexpr int JINGLE_FRAMES = 22050 * 20;

// A RIFF WAVE file of 8-bit mono PCM at 22050 Hz, as load_wav reads it.
std::vector<unsigned char> wav_file(int frames) {
    std::vector<unsigned char> b;
    auto text = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    auto word = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i) & 0xFFu));
    };
    const auto n = static_cast<uint32_t>(frames);
    text("RIFF");
    word(36 + n, 4);
    text("WAVE");
    text("fmt ");
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // mono
    word(22050, 4);
    word(22050, 4);
    word(1, 2);
    word(8, 2);
    text("data");
    word(n, 4);
    for (int i = 0; i < frames; ++i) b.push_back(static_cast<unsigned char>(i / 20 % 2 ? 168 : 88));
    return b;
}

// The voice that plays a sample of the jingle's length, or -1.
int jingle_voice() {
    for (int v = 0; v < VOICE_COUNT; ++v)
        if (const SAMPLE* s = voice_check(v); s && static_cast<int>(s->len) == JINGLE_FRAMES) return v;
    return -1;
}

// The logo on the headless screen, with a jingle in the working folder.
class Logo : public ::testing::Test {
protected:
    void SetUp() override {
        if (!screen) {
            ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT, 320, 240, 0, 0), 0);
        }
        ASSERT_EQ(install_keyboard(), 0);
        ASSERT_EQ(install_joystick(JOY_TYPE_AUTODETECT), 0);
        back_buffer = create_bitmap(BACK_BUFFER_W, BACK_BUFFER_H);
        write_bytes(LOGO_JINGLE_FILE, wav_file(JINGLE_FRAMES));
        music_volume = DEFAULT_VOLUME;
    }
    void TearDown() override {
        set_named_input("B", false);
        poll_joystick();
        if (const int v = jingle_voice(); v >= 0) stop_sample(voice_check(v));
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
    }
    TempFolder folder;
};

TEST_F(Logo, BEndsTheWaitButTheJingleSoundsOn) {
    ASSERT_TRUE(set_named_input("B", true));
    show_logo();
    EXPECT_GE(jingle_voice(), 0) << "only the wait is cut short, not the jingle";
}

}  // namespace
