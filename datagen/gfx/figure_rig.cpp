/*
 * Rasterises simple shapes by testing pixel centres, turns limb angles into joint positions, and
 * finishes small pictures by filling, turning, mirroring and pasting them. Coordinates are doubles
 * with y growing downwards, and lo maps a coordinate to its pixel. stand calls solve twice, first
 * to measure the legs and then to place the hip. Colour index 0 counts as transparent in the
 * pinhole, box and paste steps.
 */
#include "datagen/gfx/figure_rig.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen::rig {
namespace {

constexpr double PI = 3.14159265358979323846;

// Projects p onto the line and clamps t to the segment, which gives capsules their round ends. For
// a = (0, 0), c = (4, 0) and p = (5, 3), t is 20 / 16, clamped to 1, so the distance is taken from
// c. A segment of length zero keeps t = 0 and acts as a point.
double distance_to_segment(Vec p, Vec a, Vec c) {
    const Vec ac = c - a, ap = p - a;
    const double len2 = ac.x * ac.x + ac.y * ac.y;
    double t = len2 > 0 ? (ap.x * ac.x + ap.y * ac.y) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const Vec q = a + ac * t;
    return std::hypot(p.x - q.x, p.y - q.y);
}

// Floor, not a plain cast: a cast would turn -0.5 into 0 and pull points left of or above the
// picture onto its first column or row.
int lo(double v) { return static_cast<int>(std::floor(v)); }

}  // namespace

Vec along(double length, double degrees) {
    const double r = degrees * PI / 180.0;
    return {length * std::sin(r), length * std::cos(r)};
}

Vec lerp(Vec a, Vec b, double t) { return a + (b - a) * t; }

void capsule(BITMAP* b, Vec a, Vec c, double width, int colour) {
    const double r = width / 2.0;
    const int x0 = lo(std::min(a.x, c.x) - r) - 1, x1 = lo(std::max(a.x, c.x) + r) + 1;
    const int y0 = lo(std::min(a.y, c.y) - r) - 1, y1 = lo(std::max(a.y, c.y) + r) + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (distance_to_segment({x + 0.5, y + 0.5}, a, c) < r + 1e-6) putpixel(b, x, y, colour);
}

void disc(BITMAP* b, Vec c, double r, int colour) { blob(b, c, r, r, colour); }

void blob(BITMAP* b, Vec c, double rx, double ry, int colour) {
    for (int y = lo(c.y - ry) - 1; y <= lo(c.y + ry) + 1; ++y)
        for (int x = lo(c.x - rx) - 1; x <= lo(c.x + rx) + 1; ++x) {
            // Offsets are measured in radii, so the ellipse becomes a unit circle. A disc of
            // radius 1 round (2, 2) takes the centres 1.5 and 2.5 on each axis, a block of two by
            // two.
            const double dx = (x + 0.5 - c.x) / rx, dy = (y + 0.5 - c.y) / ry;
            if (dx * dx + dy * dy <= 1.0 + 1e-6) putpixel(b, x, y, colour);
        }
}

void fill_poly(BITMAP* b, std::initializer_list<Vec> points, int colour) {
    const std::vector<Vec> p(points);
    if (p.size() < 3) return;
    double ymin = p[0].y, ymax = p[0].y;
    for (const Vec& v : p) {
        ymin = std::min(ymin, v.y);
        ymax = std::max(ymax, v.y);
    }
    // Even-odd scanlines through the pixel centres.
    for (int y = lo(ymin); y <= lo(ymax); ++y) {
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Vec a = p[i], c = p[(i + 1) % p.size()];
            // Each edge includes its upper end and excludes its lower one, so a corner lying on
            // the scanline is not counted twice. Level edges fail both tests, which also keeps the
            // division away from zero.
            if ((a.y <= sy && c.y > sy) || (c.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) * (c.x - a.x) / (c.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Crossings pair up as entry and exit. Both ends round the same way and the right one is
        // excluded, so a span from 2.0 to 5.0 fills columns 2, 3 and 4, and polygons sharing an
        // edge neither overlap nor leave a gap.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = lo(xs[i] + 0.5); x < lo(xs[i + 1] + 0.5); ++x) putpixel(b, x, y, colour);
    }
}

void dot(BITMAP* b, Vec p, int colour) { putpixel(b, lo(p.x), lo(p.y), colour); }

Joints solve(const Build& k, const Pose& p, Vec hip) {
    Joints j{};
    j.hip = hip;
    // 180 is straight up, so subtracting the lean tips the torso to the right: a lean of 10 gives
    // a step at 170 degrees.
    j.shoulder = hip + along(k.torso, 180.0 - p.lean);
    j.neck = j.shoulder + along(k.neck, 180.0 - p.lean);
    j.knee_front = hip + along(k.thigh, p.thigh_front);
    j.ankle_front = j.knee_front + along(k.shin, p.shin_front);
    j.knee_back = hip + along(k.thigh, p.thigh_back);
    j.ankle_back = j.knee_back + along(k.shin, p.shin_back);
    j.elbow_front = j.shoulder + along(k.upper_arm, p.arm_front);
    j.hand_front = j.elbow_front + along(k.forearm, p.fore_front);
    j.elbow_back = j.shoulder + along(k.upper_arm, p.arm_back);
    j.hand_back = j.elbow_back + along(k.forearm, p.fore_back);
    return j;
}

Joints stand(const Build& k, const Pose& p, double hip_x, double floor_y) {
    // Joints move one for one with the hip, so a trial at height 0 yields the sole's offset. With
    // ankles at 20 and 18, an ankle height of 2 and floor 50, the hip goes to 50.5 - 22 = 28.5.
    const Joints at_zero = solve(k, p, {hip_x, 0.0});
    const double lowest = std::max(at_zero.ankle_front.y, at_zero.ankle_back.y) + k.ankle;
    // The sole's row is floor_y: its pixel centre sits at floor_y + 0.5.
    return solve(k, p, {hip_x, floor_y + 0.5 - lowest});
}

void close_pinholes(BITMAP* b, int max_size, int colour) {
    std::vector<char> seen(static_cast<std::size_t>(b->w * b->h), 0);
    auto at = [&](int x, int y) -> char& { return seen[static_cast<std::size_t>(y * b->w + x)]; };
    std::vector<std::pair<int, int>> run;
    for (int sy = 0; sy < b->h; ++sy)
        for (int sx = 0; sx < b->w; ++sx) {
            if (b->line[sy][sx] || at(sx, sy)) continue;
            run.clear();
            run.push_back({sx, sy});
            at(sx, sy) = 1;
            bool edge = false;
            // The run is both the flood's queue and its result. It grows inside the loop, hence
            // the index instead of iterators and the copied pair, which a reallocation cannot
            // invalidate.
            for (std::size_t i = 0; i < run.size(); ++i) {
                const auto [x, y] = run[i];
                // A run touching the border is open background, whatever its size. The flood still
                // goes on to the end so that its pixels are marked seen and not started again as a
                // smaller run.
                edge = edge || x == 0 || y == 0 || x == b->w - 1 || y == b->h - 1;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= b->w || ny >= b->h || b->line[ny][nx] || at(nx, ny)) continue;
                    at(nx, ny) = 1;
                    run.push_back({nx, ny});
                }
            }
            if (!edge && static_cast<int>(run.size()) <= max_size)
                for (const auto& [x, y] : run) b->line[y][x] = static_cast<unsigned char>(colour);
        }
}

int darker(int index, int steps) {
    for (const Ramp& r : ramp::ALL)
        if (in_ramp(r, index)) {
            // Levels count from the dark end, so a descending ramp is read backwards: with first
            // 16 and count 8, index 18 is level 5. A one-colour ramp has nothing darker and falls
            // back to grey; an index in no ramp comes back unchanged.
            const int level = r.descending ? r.first + r.count - 1 - index : index - r.first;
            return r.count > 1 ? shade(r, level - steps) : shade(ramp::GREY, 2);
        }
    return index;
}

Bitmap rotated(const BITMAP* src, double degrees) {
    const double r = degrees * PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    const double w = src->w, h = src->h;
    // The small subtraction absorbs rounding: the cosine of 90 degrees comes out slightly above
    // zero, and a 10 by 4 picture would otherwise get a canvas 5 wide instead of 4.
    const int nw = static_cast<int>(std::ceil(std::fabs(w * cs) + std::fabs(h * sn) - 1e-9));
    const int nh = static_cast<int>(std::ceil(std::fabs(w * sn) + std::fabs(h * cs) - 1e-9));
    Bitmap out = new_bitmap(std::max(1, nw), std::max(1, nh));
    for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w; ++x) {
            const double dx = x + 0.5 - out->w / 2.0, dy = y + 0.5 - out->h / 2.0;
            // Inverse turn back into the source.
            const double sx = dx * cs + dy * sn + w / 2.0, sy = -dx * sn + dy * cs + h / 2.0;
            const int ix = lo(sx), iy = lo(sy);
            if (ix >= 0 && iy >= 0 && ix < src->w && iy < src->h) out->line[y][x] = src->line[iy][ix];
        }
    return out;
}

Bitmap mirrored(const BITMAP* src) {
    Bitmap out = new_bitmap(src->w, src->h);
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < src->w; ++x) out->line[y][src->w - 1 - x] = src->line[y][x];
    return out;
}

Bitmap upside_down(const BITMAP* src) {
    Bitmap out = new_bitmap(src->w, src->h);
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < src->w; ++x) out->line[src->h - 1 - y][x] = src->line[y][x];
    return out;
}

Box opaque_box(const BITMAP* b) {
    // The limits start inside out, so the first opaque pixel sets all four, and x1 still at -1
    // means that none was found.
    int x0 = b->w, y0 = b->h, x1 = -1, y1 = -1;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (b->line[y][x]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void paste_on_floor(BITMAP* dst, const BITMAP* src, int cx, int floor_y) {
    const Box box = opaque_box(src);
    if (box.w == 0) return;
    // Kept inside the destination where it fits.
    const int left = std::clamp(cx - box.w / 2, 0, std::max(0, dst->w - box.w));
    // The sprite is placed by its corner, so the box offset is taken off again. A box starting at
    // row 5 with 20 rows ends at row 24; for floor 50 the corner goes to row 26.
    draw_sprite(dst, const_cast<BITMAP*>(src), left - box.x, floor_y - (box.y + box.h - 1));
}

}  // namespace datagen::rig
