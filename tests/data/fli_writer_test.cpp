// Our FLI writer against a decoder we did not write: frames that exercise
// whole-frame runs and literals, unchanged frames, deltas with long skips and
// busy lines, and a palette change, must come back from ffmpeg pixel for
// pixel.
#include <cstdio>
#include <fstream>

#include "data_test_support.h"
#include "datagen/core/draw.h"
#include "datagen/media/fli_writer.h"

namespace {

using datagen::FLI_H;
using datagen::FLI_W;
using datagen::Palette;
using Frame = std::vector<std::uint8_t>;

// Every index a colour of its own, so a decoded pixel names its index.
Palette distinct_palette(int shift) {
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        const int j = (i + shift) & 255;
        p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(j & 63), static_cast<std::uint8_t>((j >> 6) * 20),
                                          static_cast<std::uint8_t>(63 - (j & 63))};
    }
    return p;
}

std::uint8_t& at(Frame& f, int x, int y) { return f[static_cast<std::size_t>(y * FLI_W + x)]; }

struct Step {
    Frame pixels;
    Palette palette;
    bool new_palette;
};

std::vector<Step> frames() {
    std::vector<Step> steps;
    datagen::Rng rng(7);
    Frame f(FLI_W * FLI_H);
    // 1: noise with runs of every length up to past the 127 limit.
    for (int y = 0; y < FLI_H; ++y) {
        int x = 0;
        while (x < FLI_W) {
            const int run = rng.range(1, y % 3 == 0 ? 200 : 4);
            const auto c = static_cast<std::uint8_t>(rng.range(0, 255));
            for (int i = 0; i < run && x < FLI_W; ++i, ++x) at(f, x, y) = c;
        }
    }
    steps.push_back({f, distinct_palette(0), true});
    // 2: no change at all.
    steps.push_back({f, distinct_palette(0), false});
    // 3: single pixels far apart (skips longer than 255) and at the edges.
    at(f, 319, 10) ^= 0x55;
    at(f, 0, 11) ^= 0x55;
    at(f, 300, 11) ^= 0x55;
    at(f, 5, 199) ^= 0x55;
    steps.push_back({f, distinct_palette(0), false});
    // 4: busy lines: every other pixel changes.
    for (int y = 50; y < 60; ++y)
        for (int x = 0; x < FLI_W; x += 2) at(f, x, y) = static_cast<std::uint8_t>(at(f, x, y) + 1);
    // and long runs over a block.
    for (int y = 100; y < 140; ++y)
        for (int x = 20; x < 300; ++x) at(f, x, y) = 77;
    steps.push_back({f, distinct_palette(0), false});
    // 5: a new palette only.
    steps.push_back({f, distinct_palette(40), true});
    return steps;
}

TEST(FliWriter, FramesComeBackFromFfmpegPixelForPixel) {
    const std::vector<Step> steps = frames();
    datagen::FliWriter w(5);
    for (const Step& s : steps)
        w.add_frame(s.pixels, s.new_palette ? std::optional<Palette>(s.palette) : std::nullopt);
    const std::vector<std::uint8_t> bytes = w.bytes();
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
