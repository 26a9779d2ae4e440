#pragma once
// Fast forms of the library's copies that the mist, the shaken present and
// the two-player layouts make over whole views, between 8-bit memory bitmaps
// (the present onto the screen too): each gives exactly the pixels of the
// library routine it stands for, eight pixels at a time in plain C++. Each
// answers false, having changed nothing, where it has no fast form; the
// caller then calls the library itself.

#include <allegro.h>

#include <cstdint>
#include <vector>

// draw_trans_sprite(dest, sprite, x, y) with `color_map`: each pixel under
// the sprite becomes color_map->data[sprite pixel][pixel under it], colour 0
// as any other; the clip rectangle of `dest` holds.
bool draw_trans_sprite_fast(BITMAP* dest, BITMAP* sprite, int x, int y);

// draw_trans_sprite, by the fast form where it has one.
inline void draw_translucent(BITMAP* dest, BITMAP* sprite, int x, int y) {
    if (!draw_trans_sprite_fast(dest, sprite, x, y)) draw_trans_sprite(dest, sprite, x, y);
}

// A picture's pixels other than colour 0, row by row and colour by colour,
// for a picture drawn translucent on every frame (the mist, a tint, the
// water's waves): where the table leaves what lies under colour 0, only
// these pixels are blended, each colour's through its own row of the table,
// as runs where its pixels lie in long runs (a tint), else pixel by pixel
// (a dithered mist); a dense row of short runs (the waves) is blended
// whole, each pixel through its own row.
class TranslucentPicture {
public:
    // The pixels of `picture` (an 8-bit memory bitmap at most 65535 wide),
    // sorted again only when its size or its pixels differ from those they
    // were sorted from; none for any other picture.
    void follow(BITMAP* picture);

    // draw_trans_sprite(dest, picture, x, y) with `color_map`, for the
    // picture last followed; false, having drawn nothing, where the sorted
    // pixels do not stand for it (none, colour 0 over some colour of the
    // table changes it, `dest` is the picture itself, or as
    // draw_trans_sprite_fast).
    bool draw_trans(BITMAP* dest, BITMAP* picture, int x, int y) const;

private:
    // The pixels of one colour in one row: columns_[first .. end - 1], each
    // a column (Pixels) or pairs of a first column and the one after the
    // last (Runs); or a row blended whole from the picture's own pixels.
    enum class Kind : uint8_t { Pixels, Runs, Whole };
    struct Group {
        uint32_t first, end;
        uint8_t colour;
        Kind kind;
    };
    BITMAP* source_ = nullptr;
    int w_ = 0, h_ = 0;
    std::vector<unsigned char> pixels_;  // what they were sorted from, row after row
    std::vector<uint16_t> columns_;
    std::vector<Group> groups_;
    std::vector<uint32_t> row_first_;  // groups of row y: row_first_[y] .. row_first_[y + 1] - 1
    bool all_whole_ = false;           // the picture is blended whole (the waves)
};

// draw_trans_sprite by the sorted pixels of `sorted` where they stand for
// `sprite`, else as draw_translucent.
inline void draw_translucent(BITMAP* dest, BITMAP* sprite, int x, int y, const TranslucentPicture& sorted) {
    if (!sorted.draw_trans(dest, sprite, x, y)) draw_translucent(dest, sprite, x, y);
}

// draw_sprite_vh_flip(dest, sprite, x, y): the sprite turned by 180
// degrees, colour 0 transparent; the clip rectangle of `dest` holds.
bool draw_sprite_vh_flip_fast(BITMAP* dest, BITMAP* sprite, int x, int y);

// stretch_sprite(dest, sprite, 0, 0, sprite->w, dest_h): the rows of the
// sprite stretched to `dest_h` rows of the same width, colour 0 transparent.
bool stretch_sprite_rows_fast(BITMAP* dest, BITMAP* sprite, int dest_h);

// stretch_blit(src, dest, 0, 0, src_w, src_h, dx, dy, dest_w, dest_h) where
// only the height changes (dest_w is src_w) and the target is moved right
// and down by (dx, dy) and clipped to `dest` (at least 0 each): what the
// shaken present makes. The rows are written through the target's own line
// access, a screen's among them; the strips the move uncovers are left.
bool stretch_rows_moved_fast(BITMAP* src, int src_w, int src_h, BITMAP* dest, int dest_w, int dest_h, int dx, int dy);

// The two-player table-top's turn: view pixel (x, y) onto pixel
// (turned_x - y, x) of `dest` unless it is colour 0, for the view's columns
// that fit the height of `dest`; target columns outside `dest` are left out.
bool turn_quarter_clockwise_fast(BITMAP* dest, BITMAP* view, int turned_x);
