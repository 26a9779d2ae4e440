#pragma once
// Owned 8-bit memory bitmaps. Every picture the generator makes is one of
// these until the datafile writer serialises it.

#include <allegro.h>

#include <memory>
#include <string>

namespace datagen {

struct BitmapDeleter {
    void operator()(BITMAP* b) const {
        if (b) destroy_bitmap(b);
    }
};
using Bitmap = std::unique_ptr<BITMAP, BitmapDeleter>;

// A w x h 8-bit memory bitmap filled with `colour` (0: transparent).
Bitmap new_bitmap(int w, int h, int colour = 0);
Bitmap copy_bitmap(const BITMAP* src);

// Starts the parts of Allegro the generator uses (memory bitmaps, the
// built-in font, packfiles) without any display, sound or input.
void start_allegro();

// Writes a sheet to look at as `png` (through ImageMagick's convert), or as
// the BMP beside it where convert is missing, and prints the name written.
void save_png(const BITMAP* sheet, const RGB* pal, const std::string& png);

}  // namespace datagen
