#pragma once
// Texts in the back buffer, compared pixel by pixel with what Allegro's
// 8 x 8 font prints over a plain scene.

#include <allegro.h>

#include <string>

#include "game/world/resources.h"

// Whether the back buffer shows `text` at (x, y) in `colour` on `bg` (-1
// clear) over a scene of colour `scene`.
inline bool back_buffer_shows(int x, int y, const std::string& text, int colour, int bg, int scene) {
    const int w = text_length(font, text.c_str());
    BITMAP* expected = create_bitmap(w, 8);
    clear_to_color(expected, scene);
    textout_ex(expected, font, text.c_str(), 0, 0, colour, bg);
    bool same = true;
    for (int yy = 0; yy < 8 && same; ++yy)
        for (int xx = 0; xx < w && same; ++xx) same = getpixel(expected, xx, yy) == getpixel(back_buffer, x + xx, y + yy);
    destroy_bitmap(expected);
    return same;
}
