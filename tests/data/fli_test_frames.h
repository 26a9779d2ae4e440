#pragma once
// Frames that exercise every path of the FLI writer: whole-frame runs and
// literals, an unchanged frame, deltas with long skips and busy lines, and a
// palette change. Shared by the checks against ffmpeg and against Allegro.

#include <optional>
#include <vector>

#include "datagen/core/draw.h"
#include "datagen/media/fli_writer.h"

namespace fli_test {

using datagen::FLI_H;
using datagen::FLI_W;
using datagen::Palette;
using Frame = std::vector<std::uint8_t>;

// Every index a colour of its own, so a decoded pixel names its index.
inline Palette distinct_palette(int shift) {
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        const int j = (i + shift) & 255;
        p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(j & 63), static_cast<std::uint8_t>((j >> 6) * 20),
                                          static_cast<std::uint8_t>(63 - (j & 63))};
    }
    return p;
}

inline std::uint8_t& at(Frame& f, int x, int y) { return f[static_cast<std::size_t>(y * FLI_W + x)]; }

struct Step {
    Frame pixels;
    Palette palette;
    bool new_palette;
};

inline std::vector<Step> frames() {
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

inline std::vector<std::uint8_t> encode(const std::vector<Step>& steps) {
    datagen::FliWriter w(5);
    for (const Step& s : steps)
        w.add_frame(s.pixels, s.new_palette ? std::optional<Palette>(s.palette) : std::nullopt);
    return w.bytes();
}

}  // namespace fli_test
