#pragma once
// Random 8-bit pictures for the tests of the fast copies against the
// library's routines, and the first pixel where two pictures differ.

#include <allegro.h>

#include <cstring>
#include <random>
#include <string>

struct Bitmap {
    BITMAP* b;
    Bitmap(int w, int h) : b(create_bitmap_ex(8, w, h)) {}
    ~Bitmap() { destroy_bitmap(b); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    operator BITMAP*() const { return b; }
};

// Random pixels; about one in `clear_one_in` of them colour 0.
inline void scribble(BITMAP* b, std::mt19937& rng, int clear_one_in) {
    std::uniform_int_distribution<int> colour(1, 255);
    std::uniform_int_distribution<int> clear(0, clear_one_in - 1);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            b->line[y][x] = static_cast<unsigned char>(clear_one_in > 0 && clear(rng) == 0 ? 0 : colour(rng));
}

inline void copy_pixels(BITMAP* from, BITMAP* to) {
    for (int y = 0; y < from->h; ++y) std::memcpy(to->line[y], from->line[y], static_cast<size_t>(from->w));
}

// The first differing pixel, as "x,y", or "" when the two are the same.
inline std::string first_difference(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (a->line[y][x] != b->line[y][x]) return std::to_string(x) + "," + std::to_string(y);
    return "";
}
