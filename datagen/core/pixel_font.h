#pragma once
// A small capitals font of our own (6 pixels tall, 1 to 5 wide), for labels
// that must fit rows where Allegro's 8x8 font is too big: menu values sit
// right beside them.

#include <allegro.h>

#include <string_view>

namespace datagen {

inline constexpr int SMALL_FONT_HEIGHT = 6;

// Width in pixels, with one pixel between letters.
int small_text_width(std::string_view s);
// Lower case is drawn as capitals; characters the font lacks throw.
void small_text(BITMAP* bmp, int x, int y, std::string_view s, int colour);
// Like small_text, with a one-pixel shadow down and to the right.
void small_text_shadowed(BITMAP* bmp, int x, int y, std::string_view s, int colour, int shadow);

}  // namespace datagen
