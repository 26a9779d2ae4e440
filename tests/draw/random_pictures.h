#pragma once
// Random 8-bit pictures for the tests of the fast copies against the
// library's routines, the places and clips they are drawn at, and the first
// pixel where two pictures differ.

#include <allegro.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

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

// Sizes from a pixel to wider than the target, and places that clip on
// every side.
inline constexpr int SIZES[][2] = {{1, 1}, {7, 3}, {8, 8}, {9, 5}, {33, 31}, {100, 7}, {320, 200}, {401, 9}};

struct Place {
    int x, y;
    bool clip;
};

inline std::vector<Place> places(std::mt19937& rng, int w, int h) {
    std::uniform_int_distribution<int> coord(-450, 450);
    std::vector<Place> p = {{-w + 1, 0, false}, {319, 0, false}, {0, -h + 1, false}, {0, 199, false}, {0, 0, false}};
    for (int k = 0; k < 40; ++k) p.push_back({coord(rng) / (k % 3 + 1), coord(rng) / (k % 3 + 2), k % 4 == 3});
    return p;
}

inline void clip_both(BITMAP* a, BITMAP* b, std::mt19937& rng, bool clip) {
    std::uniform_int_distribution<int> clip_at(-20, 340);
    if (!clip) {
        set_clip_rect(a, 0, 0, 319, 199);
        set_clip_rect(b, 0, 0, 319, 199);
        return;
    }
    const int x1 = clip_at(rng), y1 = clip_at(rng) * 2 / 3;
    const int x2 = x1 + clip_at(rng) / 2, y2 = y1 + clip_at(rng) / 3;
    set_clip_rect(a, x1, y1, x2, y2);
    set_clip_rect(b, x1, y1, x2, y2);
}

// `fast` and `library` draw the same sprite at the same place over the same
// picture; every size, density of colour 0, place and clip.
template <typename Fast, typename Library>
void expect_same_everywhere(unsigned seed, Fast fast, Library library) {
    std::mt19937 rng(seed);
    Bitmap dest_fast(320, 200), dest_library(320, 200), under(320, 200);
    scribble(under, rng, 9);
    for (const auto& size : SIZES) {
        Bitmap sprite(size[0], size[1]);
        for (int clear_one_in : {2, 4, 1000}) {
            scribble(sprite, rng, clear_one_in);
            for (const Place& p : places(rng, size[0], size[1])) {
                copy_pixels(under, dest_fast);
                copy_pixels(under, dest_library);
                clip_both(dest_fast, dest_library, rng, p.clip);
                ASSERT_TRUE(fast(dest_fast, sprite, p.x, p.y));
                library(dest_library, sprite, p.x, p.y);
                ASSERT_EQ(first_difference(dest_fast, dest_library), "")
                    << size[0] << "x" << size[1] << " at " << p.x << "," << p.y;
            }
        }
    }
}
