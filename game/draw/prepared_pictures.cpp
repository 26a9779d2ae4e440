#include "game/draw/prepared_pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/draw/copy_checks.h"
#include "game/world/resources.h"

using namespace copy_checks;

namespace {

// A colour's pixels in a row are kept as runs where their runs are this long
// on the average, or longer.
constexpr int RUN_LENGTH_KEPT = 4;

// A row, or the whole picture, is blended whole, pixel by pixel through
// each pixel's own row of the table, where at least three in four of its
// pixels are not colour 0 and its runs are short (a dense, busy picture).
bool blended_whole(int64_t pixels, int64_t runs, int64_t area) {
    return pixels > 0 && 4 * pixels >= 3 * area && pixels < RUN_LENGTH_KEPT * runs;
}

}  // namespace

bool PreparedFrom::same_as(BITMAP* picture) const {
    if (!source_ || picture != source_ || picture->w != w_ || picture->h != h_) return false;
    const auto row_bytes = static_cast<size_t>(w_);
    for (int y = 0; y < h_; ++y)
        if (std::memcmp(kept_row(static_cast<size_t>(y)), picture->line[y], row_bytes) != 0) return false;
    return true;
}

bool PreparedFrom::still_loaded(BITMAP* picture) const {
    return source_ && picture == source_ && loaded_ == datafiles_released();
}

void PreparedFrom::note_loaded(BITMAP* picture) { loaded_ = source_ && picture == source_ ? datafiles_released() : -1; }

bool PreparedFrom::keep(BITMAP* picture) {
    source_ = nullptr;
    loaded_ = -1;
    if (!is_plain_8bit(picture) || picture->w > UINT16_MAX) return false;
    w_ = picture->w;
    h_ = picture->h;
    const auto row_bytes = static_cast<size_t>(w_);
    pixels_.resize(row_bytes * static_cast<size_t>(h_));
    for (int y = 0; y < h_; ++y) std::memcpy(pixels_.data() + static_cast<size_t>(y) * row_bytes, picture->line[y], row_bytes);
    source_ = picture;
    return true;
}

void MaskedPicture::follow(BITMAP* picture) {
    if (same_as(picture) || !keep(picture)) return;
    const int w = w_;
    mirror_.resize(static_cast<size_t>(w) * static_cast<size_t>(h_));
    for (Runs* r : {&plain_, &mirrored_}) {
        r->bounds.clear();
        r->first.assign(1, 0);
    }
    for (int y = 0; y < h_; ++y) {
        const unsigned char* s = kept_row(static_cast<size_t>(y));
        unsigned char* m = mirror_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) m[x] = s[w - 1 - x];
        for (const auto& [row, runs] : {std::pair{s, &plain_}, std::pair{static_cast<const unsigned char*>(m), &mirrored_}}) {
            for (int x = 0; x < w;) {
                if (row[x] == 0) {
                    ++x;
                    continue;
                }
                int end = x + 1;
                while (end < w && row[end] != 0) ++end;
                runs->bounds.insert(runs->bounds.end(), {static_cast<uint16_t>(x), static_cast<uint16_t>(end)});
                x = end;
            }
            runs->first.push_back(static_cast<uint32_t>(runs->bounds.size() / 2));
        }
    }
}

bool MaskedPicture::draw(BITMAP* dest, BITMAP* picture, int x, int y, bool h_flip) const {
    if (!source_ || picture != source_ || !is_plain_8bit(dest) || is_same_bitmap(dest, picture) || !dest->clip)
        return false;
    const Visible v = clipped(dest, x, y, w_, h_);
    if (v.empty()) return true;
    // The picture's columns that show; picture column c lies over target
    // column x + c.
    const int from = v.x0 - x;
    const int to = v.x1 - x;
    const Runs& runs = h_flip ? mirrored_ : plain_;
    const uint16_t* const bounds = runs.bounds.data();
    for (int row = v.y0; row < v.y1; ++row) {
        const auto py = static_cast<size_t>(row - y);
        const unsigned char* const s = h_flip ? mirror_.data() + py * static_cast<size_t>(w_) : kept_row(py);
        unsigned char* const d = dest->line[row] + v.x0;  // under picture column `from`
        const uint16_t* p = bounds + 2 * size_t{runs.first[py]};
        const uint16_t* const e = bounds + 2 * size_t{runs.first[py + 1]};
        for (; p != e && p[1] <= from; p += 2) {
        }
        for (; p != e && p[0] < to; p += 2) {
            const int a = std::max<int>(p[0], from);
            const int b = std::min<int>(p[1], to);
            std::memcpy(d + (a - from), s + a, static_cast<size_t>(b - a));
        }
    }
    return true;
}

void TranslucentPicture::follow(BITMAP* picture) {
    if (same_as(picture)) return;
    if (!keep(picture)) return;
    const int w = w_;
    const int h = h_;
    columns_.clear();
    groups_.clear();
    row_first_.assign(1, 0);
    int64_t all_pixels = 0, all_runs = 0;
    // The runs of each colour of the row: first column and the one after
    // the last, run by run.
    std::vector<std::vector<uint16_t>> bounds(PAL_SIZE);
    std::vector<int> pixels(PAL_SIZE, 0);
    std::vector<unsigned char> colours;  // in the row, in order of first sight
    for (int y = 0; y < h; ++y) {
        const unsigned char* s = kept_row(static_cast<size_t>(y));
        for (const unsigned char c : colours) {
            bounds[c].clear();
            pixels[c] = 0;
        }
        colours.clear();
        int row_pixels = 0, row_runs = 0;
        for (int x = 0; x < w;) {
            const unsigned char c = s[x];
            int end = x + 1;
            while (end < w && s[end] == c) ++end;
            if (c != 0) {
                if (bounds[c].empty()) colours.push_back(c);
                bounds[c].insert(bounds[c].end(), {static_cast<uint16_t>(x), static_cast<uint16_t>(end)});
                pixels[c] += end - x;
                row_pixels += end - x;
                ++row_runs;
            }
            x = end;
        }
        all_pixels += row_pixels;
        all_runs += row_runs;
        if (blended_whole(row_pixels, row_runs, w)) {
            groups_.push_back({0, 0, 0, Kind::Whole});
        } else {
            std::sort(colours.begin(), colours.end());
            for (const unsigned char c : colours) {
                const std::vector<uint16_t>& b = bounds[c];
                const auto runs = static_cast<int>(b.size() / 2);
                Group g{static_cast<uint32_t>(columns_.size()), 0, c,
                        pixels[c] >= RUN_LENGTH_KEPT * runs ? Kind::Runs : Kind::Pixels};
                if (g.kind == Kind::Runs) {
                    columns_.insert(columns_.end(), b.begin(), b.end());
                } else {
                    for (size_t k = 0; k < b.size(); k += 2)
                        for (int x = b[k]; x < b[k + 1]; ++x) columns_.push_back(static_cast<uint16_t>(x));
                }
                g.end = static_cast<uint32_t>(columns_.size());
                groups_.push_back(g);
            }
        }
        row_first_.push_back(static_cast<uint32_t>(groups_.size()));
    }
    // A dense picture is blended whole, row after row, without looking at
    // its groups.
    all_whole_ = blended_whole(all_pixels, all_runs, int64_t{w} * h);
}

namespace {

// Pixels i .. e - 1 of a row through one colour's row of the table: four
// at a time along a long run, then one by one.
void blend_span(unsigned char* const row, ptrdiff_t i, const ptrdiff_t e, const unsigned char* const blend) {
    for (; i + 4 <= e; i += 4) {
        row[i] = blend[row[i]];
        row[i + 1] = blend[row[i + 1]];
        row[i + 2] = blend[row[i + 2]];
        row[i + 3] = blend[row[i + 3]];
    }
    for (; i < e; ++i) row[i] = blend[row[i]];
}

// The runs (pairs of columns from p to e) that show between columns `from`
// and `to`, clipped to them, of a row whose column c is row[shift + c].
void blend_runs(unsigned char* const row, ptrdiff_t shift, const uint16_t* p, const uint16_t* e, int from, int to,
                bool whole_width, const unsigned char* const blend) {
    if (whole_width) {
        for (; p != e; p += 2) blend_span(row, shift + p[0], shift + p[1], blend);
        return;
    }
    for (; p != e && p[1] <= from; p += 2) {
    }
    for (; p != e && p[0] < to; p += 2)
        blend_span(row, shift + std::max<int>(p[0], from), shift + std::min<int>(p[1], to), blend);
}

// The first of the sorted columns from p to e that is not below `column`.
const uint16_t* first_from(const uint16_t* p, const uint16_t* const e, int column) {
    for (ptrdiff_t n = e - p; n > 0;) {
        const ptrdiff_t half = n / 2;
        if (p[half] < column) {
            p += half + 1;
            n -= half + 1;
        } else {
            n = half;
        }
    }
    return p;
}

// The pixels at the columns from p to e that lie between `from` and `to`,
// two at a time.
void blend_pixels(unsigned char* const row, ptrdiff_t shift, const uint16_t* p, const uint16_t* e, int from, int to,
                  const unsigned char* const blend) {
    if (from > 0) p = first_from(p, e, from);
    if (e != p && e[-1] >= to) e = first_from(p, e, to);
    for (; e - p >= 2; p += 2) {
        const ptrdiff_t i = shift + p[0];
        const ptrdiff_t k = shift + p[1];
        row[i] = blend[row[i]];
        row[k] = blend[row[k]];
    }
    if (p != e) row[shift + *p] = blend[row[shift + *p]];
}

// Rows y0 .. y1 - 1 of `dest` from column x0 on, n pixels each, under the
// picture rows from `s` on (`stride` apart): every pixel through its own row
// of the table (colour 0 leaving what lies under it).
void blend_whole(BITMAP* dest, int y0, int y1, int x0, int n, const unsigned char* s, size_t stride,
                 const BlendTable table) {
    for (int row = y0; row < y1; ++row, s += stride) {
        unsigned char* const d = dest->line[row] + x0;
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            d[i] = table[s[i]][d[i]];
            d[i + 1] = table[s[i + 1]][d[i + 1]];
            d[i + 2] = table[s[i + 2]][d[i + 2]];
            d[i + 3] = table[s[i + 3]][d[i + 3]];
            d[i + 4] = table[s[i + 4]][d[i + 4]];
            d[i + 5] = table[s[i + 5]][d[i + 5]];
            d[i + 6] = table[s[i + 6]][d[i + 6]];
            d[i + 7] = table[s[i + 7]][d[i + 7]];
        }
        for (; i < n; ++i) d[i] = table[s[i]][d[i]];
    }
}

}  // namespace

bool TranslucentPicture::draw_trans(BITMAP* dest, BITMAP* picture, int x, int y) const {
    if (!source_ || picture != source_ || !is_plain_8bit(dest) || is_same_bitmap(dest, picture) || !dest->clip ||
        !color_map || !clear_row_keeps(color_map))
        return false;
    const Visible v = clipped(dest, x, y, w_, h_);
    if (v.empty()) return true;
    // The picture's columns that show; picture column c lies over target
    // column x + c.
    const int from = v.x0 - x;
    const int to = v.x1 - x;
    const ptrdiff_t shift = x;
    const BlendTable table = color_map->data;
    const auto stride = static_cast<size_t>(w_);
    const auto picture_row = [&](int row) { return kept_row(static_cast<size_t>(row - y)) + from; };
    if (all_whole_) {
        blend_whole(dest, v.y0, v.y1, v.x0, to - from, picture_row(v.y0), stride, table);
        return true;
    }
    const uint16_t* const columns = columns_.data();
    const bool whole_width = from == 0 && to == w_;
    for (int row = v.y0; row < v.y1; ++row) {
        const auto py = static_cast<size_t>(row - y);
        unsigned char* const d = dest->line[row];
        for (uint32_t k = row_first_[py]; k < row_first_[py + 1]; ++k) {
            const Group& g = groups_[k];
            switch (g.kind) {
                case Kind::Pixels:
                    blend_pixels(d, shift, columns + g.first, columns + g.end, from, to, table[g.colour]);
                    break;
                case Kind::Runs:
                    blend_runs(d, shift, columns + g.first, columns + g.end, from, to, whole_width, table[g.colour]);
                    break;
                case Kind::Whole: blend_whole(dest, row, row + 1, v.x0, to - from, picture_row(row), stride, table); break;
            }
        }
    }
    return true;
}

