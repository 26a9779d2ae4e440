#pragma once
// Pieces of the parallax backgrounds. The game lays copies of a background
// 319 pixels apart, every other one mirrored (and in a few stages all plain),
// so everything here repeats with a period of 319: profiles are sums of
// whole harmonics of it, objects are drawn at x and x +- 319, and
// close_seam() makes the last column a copy of the first. Such a picture
// meets itself in both tilings.

#include <cstdint>
#include <functional>

#include "datagen/core/bitmap.h"
#include "datagen/core/palette_layout.h"
#include "datagen/levels/tile_kit.h"

namespace datagen {

inline constexpr int BACK_W = 320, BACK_H = 200, BACK_PERIOD = 319;

Bitmap backdrop(int colour);
// Column 319 := column 0.
void close_seam(BITMAP* b);
// Calls draw(dx) for dx = -319, 0 and 319.
void around(const std::function<void(int)>& draw);

// A horizon line that repeats every 319 pixels: base + amplitude times a
// mix of harmonics first..first+count-1, plus fine roughness.
class Profile {
public:
    Profile(std::uint32_t seed, double base, double amplitude, int first, int count, double roughness = 0.0);
    double at(double x) const;
    int y(int x) const;

private:
    double base_, amplitude_, roughness_;
    std::vector<double> k_, a_, phase_;
    WrapNoise rough_;
};

// Vertical ramp gradient over the whole width.
void sky(BITMAP* b, Ramp r, double top, double bottom, int y0, int y1);
// Fills from the profile down to y1 with colour_at(x, y, depth below the
// profile, slope of the profile there).
void fill_below(BITMAP* b, const Profile& p, int y1, const std::function<int(int, int, int, double)>& colour_at);
// Hills or mountains: lit on the slopes facing up-left, a rim on the crest.
void ridge(BITMAP* b, const Profile& p, int y1, Ramp r, double level, double contrast);
// The picture with every colour moved to the same share of another ramp's
// length, times gain plus bias levels (index 0 stays transparent): a
// recoloured copy, such as an alarm-lit version of a scene.
Bitmap retinted(const BITMAP* src, Ramp to, double gain, double bias);
// The picture with every colour moved down its own ramp to `share` of its
// level: the same scene in dimmer light, so that it stays behind the walls
// and floors drawn over it.
Bitmap dimmed(const BITMAP* src, double share);
// The picture as a wall far behind the play area: its shading kept, its
// colours moved to the dark end of the night ramp, whatever they were.
Bitmap behind(const BITMAP* src);
// The user tile sets' backgrounds lie behind texts printed with no
// background of their own: the two-player status bars (y 4 to 56, and in
// the table-top layout y 170 to 187), the editor's hints, speed line and
// cursor panel (the background stretched to 240 lines: up to y 76 of it).
// In those bands every colour becomes one that each ink printed there reads
// against, the nearest in hue: near-black, white and the highlight over the
// top and bottom bands (with the editor's orange at the top), white over
// the band between.
void keep_printed_texts_readable(BITMAP* b);
// Stars over part of the sky.
void starry(BITMAP* b, int y0, int y1, int count, std::uint32_t seed);
void moon(BITMAP* b, int cx, int cy, int r, Ramp body);
// A band of soft cloud from a profile: dithered between two colours.
void cloud_band(BITMAP* b, const Profile& top, int y1, int c0, int c1, std::uint32_t seed);

struct SkylineLook {
    int y_lo, y_hi;      // range of roof heights
    int w_lo, w_hi;      // range of widths
    int body, edge;      // fill and the lit left edge
    int window, window_2;  // lit window colours (-1: none)
    double lit = 0.3;    // share of lit windows
    int ground;          // the buildings stand on this row
};
void skyline(BITMAP* b, const SkylineLook& s, std::uint32_t seed);

// A horizontal pipe across the whole width, round-shaded, from y0 to y1.
void pipe_across(BITMAP* b, int y0, int y1, Ramp r, double lo, double hi);
// A round-shaded upright column or tank body.
void column(BITMAP* b, int x0, int x1, int y0, int y1, Ramp r, double lo, double hi);
// Panel seams at `count` even places across the period, from y0 to y1.
void seams(BITMAP* b, int count, int y0, int y1, int dark, int light);

// Conifers and leafy trees standing on a profile, in silhouette with a
// lighter side.
void pines(BITMAP* b, const Profile& ground, int count, int h_lo, int h_hi, int body, int lit, std::uint32_t seed);
void round_trees(BITMAP* b, const Profile& ground, int count, int r_lo, int r_hi, Ramp r, double level, std::uint32_t seed);
void palms(BITMAP* b, const Profile& ground, int count, int h_lo, int h_hi, int trunk, int leaf, std::uint32_t seed);

}  // namespace datagen
