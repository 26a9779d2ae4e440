#pragma once
// What the code under test showed: a copy of the back buffer each time it
// went to the screen with something new on it, to be searched in order.

#include <allegro.h>

#include <cstring>
#include <functional>
#include <vector>

#include "game/world/resources.h"
#include "pass_recorder.h"

class ShownFrames {
public:
    ShownFrames() {
        recorder.on_show = [this] { take(); };
    }
    ~ShownFrames() {
        recorder.on_show = nullptr;
        for (BITMAP* b : frames) destroy_bitmap(b);
    }
    ShownFrames(const ShownFrames&) = delete;
    ShownFrames& operator=(const ShownFrames&) = delete;

    using Test = std::function<bool(BITMAP*)>;

    // The first frame from `from` on that passes the test, or -1.
    int find(const Test& test, int from = 0) const {
        for (size_t i = static_cast<size_t>(from < 0 ? 0 : from); i < frames.size(); ++i)
            if (test(frames[i])) return static_cast<int>(i);
        return -1;
    }

    // Each test passed by a later frame than the one before; the index of
    // the first that is not, or -1.
    int first_missing(const std::vector<Test>& story) const {
        int at = 0;
        for (size_t k = 0; k < story.size(); ++k) {
            at = find(story[k], at);
            if (at < 0) return static_cast<int>(k);
        }
        return -1;
    }

    std::vector<BITMAP*> frames;

private:
    void take() {
        if (!frames.empty() && same(frames.back(), back_buffer)) return;
        BITMAP* copy = create_bitmap(back_buffer->w, back_buffer->h);
        blit(back_buffer, copy, 0, 0, 0, 0, back_buffer->w, back_buffer->h);
        frames.push_back(copy);
    }
    static size_t row_bytes(BITMAP* a) {
        return static_cast<size_t>(a->w) * static_cast<size_t>((bitmap_color_depth(a) + 7) / 8);
    }
    static bool same(BITMAP* a, BITMAP* b) {
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(a->line[y], b->line[y], row_bytes(a)) != 0) return false;
        return true;
    }
};

// Picture n of the graphics datafile at (x, y): nine in ten of its drawn
// pixels are in the frame (texts and icons may lie over the rest).
inline bool shows_picture(BITMAP* frame, int n, int x = 0, int y = 0) {
    BITMAP* p = gfx_bitmap(n);
    if (!p || !frame) return false;
    long drawn = 0, matching = 0;
    for (int py = 0; py < p->h; ++py)
        for (int px = 0; px < p->w; ++px) {
            const int c = getpixel(p, px, py);
            if (c == 0) continue;
            ++drawn;
            if (getpixel(frame, x + px, y + py) == c) ++matching;
        }
    return drawn > 0 && matching * 10 >= drawn * 9;
}
