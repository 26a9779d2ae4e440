#include "datagen/core/bitmap.h"

#include <cerrno>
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
    static bool started = false;
    if (started) return;
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) throw std::runtime_error("cannot start Allegro");
    set_color_depth(8);
    started = true;
}

}  // namespace datagen
