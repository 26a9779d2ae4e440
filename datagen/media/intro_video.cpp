#include "datagen/media/intro_video.h"

#include "datagen/core/palette.h"
#include "datagen/media/fli_writer.h"

namespace datagen {

std::vector<std::uint8_t> intro_video_fli() {
    FliWriter fli(INTRO_JIFFIES);
    std::vector<std::uint8_t> frame(FLI_W * FLI_H, 0);
    for (int f = 0; f < INTRO_FRAMES; ++f) {
        for (int x = 0; x < 10; ++x) frame[static_cast<std::size_t>(100 * FLI_W + f * 2 + x)] = 255;
        fli.add_frame(frame, f == 0 ? std::optional<Palette>(normal_palette()) : std::nullopt);
    }
    return fli.bytes();
}

Wave intro_sound() { return tone(Shape::Sine, 220, 220, 7.5); }

}  // namespace datagen
