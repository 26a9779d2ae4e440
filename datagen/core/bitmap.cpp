/*
 * Makes, copies and saves the 8-bit bitmaps that the drawing code works on, and starts Allegro.
 * Call start_allegro before the first bitmap is made, because Allegro must be installed before its
 * other functions are used.
 */
#include "datagen/core/bitmap.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace datagen {

Bitmap new_bitmap(int w, int h, int colour) {
    Bitmap b(create_bitmap_ex(8, w, h));
    if (!b) throw std::runtime_error("out of memory for a bitmap");
    clear_to_color(b.get(), colour);
    return b;
}

Bitmap copy_bitmap(const BITMAP* src) {
    BITMAP* s = const_cast<BITMAP*>(src);  // Allegro's blit takes non-const bitmaps
    Bitmap b = new_bitmap(s->w, s->h);
    blit(s, b.get(), 0, 0, 0, 0, s->w, s->h);
    return b;
}

void start_allegro() {
    // Set only after a successful install, so a second call returns at once while a failed start
    // can be tried again.
    static bool started = false;
    if (started) return;
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) throw std::runtime_error("cannot start Allegro");
    set_color_depth(8);
    started = true;
}

void save_png(const BITMAP* sheet, const RGB* pal, const std::string& png) {
    // Cuts the last four characters, so the name passed in must end in ".png".
    const std::string bmp = png.substr(0, png.size() - 4) + ".bmp";
    if (save_bitmap(bmp.c_str(), const_cast<BITMAP*>(sheet), const_cast<RGB*>(pal)) != 0)
        throw std::runtime_error("cannot write " + bmp);
    if (std::system(("convert '" + bmp + "' '" + png + "' 2>/dev/null").c_str()) == 0) {
        std::remove(bmp.c_str());
        std::printf("%s\n", png.c_str());
    } else {
        std::printf("%s (no convert for PNG)\n", bmp.c_str());
    }
}

}  // namespace datagen
