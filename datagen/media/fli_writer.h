#pragma once
// Autodesk FLI animations (320 x 200, 8-bit), as Allegro's play_fli plays
// them. The first frame is stored whole (run-length coded); later frames
// store only the lines and runs that changed, or nothing when none did. A
// frame can carry a new palette, which is how a video fades.

#include <cstdint>
#include <optional>
#include <vector>

#include "datagen/core/palette.h"

namespace datagen {

inline constexpr int FLI_W = 320;
inline constexpr int FLI_H = 200;

class FliWriter {
public:
    // `jiffies`: frame time in 1/70 s.
    explicit FliWriter(int jiffies) : jiffies_(jiffies) {}
    // A frame of FLI_W x FLI_H indices; the first frame must bring a palette.
    void add_frame(const std::vector<std::uint8_t>& pixels, const std::optional<Palette>& palette);
    int frame_count() const { return frames_; }
    std::vector<std::uint8_t> bytes() const;

private:
    int jiffies_;
    int frames_ = 0;
    std::vector<std::uint8_t> body_;
    std::vector<std::uint8_t> previous_;
};

// Chunk encoders, exposed for tests.
std::vector<std::uint8_t> fli_brun(const std::vector<std::uint8_t>& pixels);
// Empty when nothing changed.
std::vector<std::uint8_t> fli_delta(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after);

}  // namespace datagen
