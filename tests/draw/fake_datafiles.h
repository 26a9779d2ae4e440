#pragma once
// Datafiles made in the test: a fixed number of entries, each empty until a
// test gives it a plain picture or a sample. They live for the whole test
// binary, because the datafile getters remember the entry count of each
// address.

#include <allegro.h>

#include <vector>

class FakeDatafile {
public:
    explicit FakeDatafile(int count) : entries_(static_cast<size_t>(count) + 1) { entries_.back().type = DAT_END; }
    FakeDatafile(const FakeDatafile&) = delete;
    FakeDatafile& operator=(const FakeDatafile&) = delete;

    DATAFILE* get() { return entries_.data(); }

    // A w x h picture in `colour`; with `right_colour` its right half (from
    // column w / 2) has that colour instead, so that a mirrored copy shows.
    // Only the rows from `top` to `bottom` are filled (transparent elsewhere).
    void picture(int n, int w, int h, int colour, int right_colour = -1, int top = 0, int bottom = -1) {
        BITMAP* b = create_bitmap(w, h);
        clear_bitmap(b);
        const int last_row = bottom < 0 ? h - 1 : bottom;
        rectfill(b, 0, top, w - 1, last_row, colour);
        if (right_colour >= 0) rectfill(b, w / 2, top, w - 1, last_row, right_colour);
        put(n, b, DAT_BITMAP);
    }
    void sample(int n, SAMPLE* s) { put(n, s, DAT_SAMPLE); }

    // Every entry empty again.
    void clear() {
        for (size_t n = 0; n + 1 < entries_.size(); ++n) drop(entries_[n]);
    }

private:
    void put(int n, void* dat, int type) {
        DATAFILE& e = entries_[static_cast<size_t>(n)];
        drop(e);
        e.dat = dat;
        e.type = type;
        e.size = 1;
    }
    static void drop(DATAFILE& e) {
        if (e.dat && e.type == DAT_BITMAP) destroy_bitmap(static_cast<BITMAP*>(e.dat));
        if (e.dat && e.type == DAT_SAMPLE) {
            stop_sample(static_cast<SAMPLE*>(e.dat));
            destroy_sample(static_cast<SAMPLE*>(e.dat));
        }
        e = DATAFILE{};
    }
    std::vector<DATAFILE> entries_;
};

// Translucency tables that tell the two apart: the plain one keeps the
// drawn colour (and, for colour 0, which an 8-bit translucent sprite blends
// too, what was there), the gamma one turns every pixel into GAMMA_BLEND.
inline constexpr int GAMMA_BLEND = 202;

inline void set_test_trans_maps(COLOR_MAP& normal, COLOR_MAP& gamma) {
    for (int s = 0; s < PAL_SIZE; ++s)
        for (int d = 0; d < PAL_SIZE; ++d) {
            normal.data[s][d] = static_cast<unsigned char>(s == 0 ? d : s);
            gamma.data[s][d] = static_cast<unsigned char>(GAMMA_BLEND);
        }
}
