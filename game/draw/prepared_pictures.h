#pragma once
// Pictures drawn on every frame (the backgrounds' layers, the mist, the
// tints, the waves), prepared once into the form their drawing needs and
// prepared again whenever their pixels change: each draws exactly the
// pixels of the library routine it stands for, and answers false, having
// drawn nothing, where it does not stand for the picture it is given.

#include <allegro.h>

#include <cstdint>
#include <vector>

#include "game/draw/pixel_copies.h"
#include "game/draw/view_copies.h"

// The pixels a picture was prepared from, to tell whether it is still the
// same picture.
class PreparedFrom {
public:
    // Whether `picture` is the one prepared for, of the same size and the
    // same pixels (a freed picture's place may hold another).
    bool same_as(BITMAP* picture) const;

    // For a picture of a loaded datafile: whether it is the one prepared
    // for and no datafile was released since (its pixels are then the same
    // without comparing them); and the note that it was prepared for.
    bool still_loaded(BITMAP* picture) const;
    void note_loaded(BITMAP* picture);

protected:
    // Keeps the pixels of `picture`; false, keeping none, for a picture
    // that is no 8-bit memory bitmap or is wider than 65535.
    bool keep(BITMAP* picture);
    void forget() { source_ = nullptr; }
    const unsigned char* kept_row(size_t y) const { return pixels_.data() + y * static_cast<size_t>(w_); }

    BITMAP* source_ = nullptr;
    int w_ = 0, h_ = 0;
    long loaded_ = -1;  // datafiles_released() when noted, -1 when not

private:
    std::vector<unsigned char> pixels_;  // row after row
};

// follow(picture) for a picture of a loaded datafile (a layer, the mist, a
// tint, a wave): its pixels are compared only after a datafile was released.
template <typename Prepared>
void follow_loaded(Prepared& prepared, BITMAP* picture) {
    if (prepared.still_loaded(picture)) return;
    prepared.follow(picture);
    prepared.note_loaded(picture);
}

// A picture drawn masked on every frame (the far and near layers of the
// backgrounds), as the runs of its pixels that are not colour 0, and those
// of its mirror image: each run is copied whole, and colour 0 costs
// nothing.
class MaskedPicture : public PreparedFrom {
public:
    // The runs of `picture`, found again only when it is not the same as
    // before; none for a picture that has no fast form.
    void follow(BITMAP* picture);

    // draw_sprite(dest, picture, x, y), or draw_sprite_h_flip when
    // `h_flip`, for the picture last followed; the clip rectangle of `dest`
    // holds. False, having drawn nothing, where the runs do not stand for
    // it (none, `dest` the picture itself, or as draw_sprite_fast).
    bool draw(BITMAP* dest, BITMAP* picture, int x, int y, bool h_flip) const;

private:
    // Runs of row y: first[y] .. first[y + 1] - 1 of `runs`, left to right,
    // each a first column and the one after the last.
    struct Runs {
        std::vector<uint16_t> bounds;
        std::vector<uint32_t> first;
    };
    Runs plain_, mirrored_;
    std::vector<unsigned char> mirror_;  // the picture's rows, each read backwards
};

// draw_sprite or draw_sprite_h_flip by the runs of `runs` where they stand
// for `sprite`, else as draw_masked.
inline void draw_masked(BITMAP* dest, BITMAP* sprite, int x, int y, bool h_flip, const MaskedPicture& runs) {
    if (!runs.draw(dest, sprite, x, y, h_flip)) draw_masked(dest, sprite, x, y, h_flip);
}

// A picture's pixels other than colour 0, row by row and colour by colour,
// for a picture drawn translucent on every frame (the mist, a tint, the
// water's waves): where the table leaves what lies under colour 0, only
// these pixels are blended, each colour's through its own row of the table,
// as runs where its pixels lie in long runs (a tint), else pixel by pixel
// (a dithered mist); a dense row of short runs (the waves) is blended
// whole, each pixel through its own row.
class TranslucentPicture : public PreparedFrom {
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

