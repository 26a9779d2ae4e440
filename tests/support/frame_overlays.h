#pragma once
// For tests that read the frames a headless game run recorded: what a screen
// should hold, drawn as an overlay, and the first recorded frame that shows it.

#include <allegro.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/world/shared_files.h"
#include "support/program_run.h"

namespace frame_overlays {

// The generated graphics datafile, loaded once.
inline DATAFILE* graphics() {
    static DATAFILE* gfx = load_datafile_with_password((data_dir() + "/" + GRAPHICS_DATAFILE).c_str(),
                                                       datafile_passwords::COMMON);
    return gfx;
}

inline BITMAP* gfx_entry(int n) { return static_cast<BITMAP*>(graphics()[n].dat); }

// What a screen should hold, drawn into a transparent 320 x 200 back buffer:
// every drawn pixel, stretched as the game stretches, must be in the frame.
using Overlay = std::function<void(BITMAP*)>;

inline bool frame_shows(BITMAP* frame, const Overlay& draw) {
    BITMAP* back = create_bitmap_ex(8, 320, 200);
    BITMAP* shown = create_bitmap_ex(8, 320, 240);
    clear_bitmap(back);
    draw(back);
    stretch_blit(back, shown, 0, 0, 320, 200, 0, 0, 320, 240);
    bool same = frame && frame->w == 320 && frame->h == 240;
    for (int y = 0; y < 240 && same; ++y)
        for (int x = 0; x < 320 && same; ++x) {
            const int c = getpixel(shown, x, y);
            same = c == 0 || getpixel(frame, x, y) == c;
        }
    destroy_bitmap(back);
    destroy_bitmap(shown);
    return same;
}

// The first segment of the log from `from` on whose picture (in `out`) shows
// the overlay, or -1.
inline int find_shown_in(const HeadlessLog& log, const std::string& out, const Overlay& draw, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < log.segments.size(); ++i) {
        const HeadlessSegment& s = log.segments[i];
        if (s.file == "-") continue;
        PALETTE pal;
        BITMAP* frame = load_bmp((out + "/" + s.file).c_str(), pal);
        const bool found = frame_shows(frame, draw);
        if (frame) destroy_bitmap(frame);
        if (found) return static_cast<int>(i);
    }
    return -1;
}

inline Overlay picture(int n, int x, int y) {
    return [n, x, y](BITMAP* b) { draw_sprite(b, gfx_entry(n), x, y); };
}

// Colour 0 is the overlay's "nothing": texts are drawn in their own colours
// on no background.
inline Overlay text(const char* t, int x, int y, int colour) {
    return [t, x, y, colour](BITMAP* b) { textout_ex(b, font, t, x, y, colour, -1); };
}

inline Overlay centred(const char* t, int x, int y, int colour) {
    return [t, x, y, colour](BITMAP* b) { textprintf_centre_ex(b, font, x, y, colour, -1, "%s", t); };
}

inline Overlay both(std::initializer_list<Overlay> parts) {
    std::vector<Overlay> all(parts);
    return [all](BITMAP* b) {
        for (const Overlay& o : all) o(b);
    };
}

}  // namespace frame_overlays
