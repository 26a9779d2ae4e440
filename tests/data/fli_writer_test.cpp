// Our FLI writer against a decoder we did not write: the frames of
// fli_test_frames.h must come back from ffmpeg pixel for pixel.
#include <cstdio>
#include <fstream>

#include "data_test_support.h"
#include "fli_test_frames.h"

namespace {

using namespace fli_test;

TEST(FliWriter, FramesComeBackFromFfmpegPixelForPixel) {
    const std::vector<Step> steps = frames();
    const std::vector<std::uint8_t> bytes = encode(steps);
    data_test::TempDir dir;
    const std::string path = dir.path() + "/t.fli", raw = dir.path() + "/t.rgb";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    const auto r = data_test::run("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 '" + raw + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(raw, std::ios::binary);
    std::vector<unsigned char> rgb((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t frame_bytes = static_cast<std::size_t>(FLI_W * FLI_H * 3);
    ASSERT_EQ(rgb.size(), frame_bytes * steps.size());
    for (std::size_t n = 0; n < steps.size(); ++n) {
        int wrong = 0;
        for (int i = 0; i < FLI_W * FLI_H; ++i) {
            const auto& c = steps[n].palette[steps[n].pixels[static_cast<std::size_t>(i)]];
            const unsigned char* got = &rgb[n * frame_bytes + static_cast<std::size_t>(i) * 3];
            // 6-bit components widened to 8 bits, by shifting with or without
            // filling the low bits.
            auto near = [](int six, int eight) { return std::abs((six << 2) - eight) <= 3; };
            if (!near(c.r, got[0]) || !near(c.g, got[1]) || !near(c.b, got[2])) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "frame " << n;
    }
}

TEST(FliWriter, StoresUnchangedFramesAsEmptyFrames) {
    Frame f(FLI_W * FLI_H, 9);
    datagen::FliWriter w(5);
    w.add_frame(f, distinct_palette(0));
    const std::size_t one = w.bytes().size();
    w.add_frame(f, std::nullopt);
    EXPECT_EQ(w.bytes().size(), one + 16);  // a frame header and no chunk
    EXPECT_TRUE(datagen::fli_delta(f, f).empty());
}

}  // namespace
