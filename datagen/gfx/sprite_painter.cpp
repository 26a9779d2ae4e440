/*
 * Paints small shaded solids into a bitmap. Each shape method hands fill() a bounding box and a
 * test that says whether a point is inside and which way the surface faces there; fill() turns the
 * answers into colours of the material's ramp. Paint order matters: fill() reads what the bitmap
 * already holds and draws a contour where the new shape overlaps it, so farther parts go first.
 * dot() and line() write plain colours and skip all of this.
 */
#include "datagen/gfx/sprite_painter.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {

constexpr double PI = 3.14159265358979323846;

// As built it means a miss; setting only `inside` gives a flat face turned to the viewer.
struct Normal {
    bool inside = false;
    double nx = 0, ny = 0, nz = 1;
};

// Light from the upper left and towards the viewer.
constexpr double LX = -0.5, LY = -0.62, LZ = 0.6;

int lit_colour(const Material& m, const Normal& n, double dim) {
    const double len = std::sqrt(LX * LX + LY * LY + LZ * LZ);
    const double b = (n.nx * LX + n.ny * LY + n.nz * LZ) / len - dim;
    const int level = b > 0.80 ? m.light : b > 0.35 ? m.body : m.shadow;
    return shade(m.ramp, level);
}

}  // namespace

Vec heading(double degrees) {
    const double r = degrees * PI / 180.0;
    return {std::sin(r), std::cos(r)};
}

// Turning by the negative angle undoes a turn, which is how ellipse() and box() enter their own
// axes and return.
Vec turn(Vec v, double degrees) {
    const double r = degrees * PI / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    // heading(0) = (0, 1) must turn into heading(degrees) = (s, c).
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

template <typename Inside>
void SpritePainter::fill(double x0, double y0, double x1, double y1, const Material& m, double dim, Inside inside) {
    // Floor comes before the cast because a cast alone rounds negatives towards zero. The box gets
    // a pixel of margin, then is cut to the bitmap.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(b_->w - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(b_->h - 1, static_cast<int>(std::ceil(y1)) + 1);
    if (ix0 > ix1 || iy0 > iy1) return;
    const int w = ix1 - ix0 + 1, h = iy1 - iy0 + 1;
    // -1 marks pixels outside the shape, so colours are worked out in full before any is painted.
    std::vector<int> colours(static_cast<std::size_t>(w * h), -1);
    auto at = [&](int x, int y) -> int& { return colours[static_cast<std::size_t>((y - iy0) * w + (x - ix0))]; };
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const Normal n = inside(x + 0.5, y + 0.5);
            if (n.inside) at(x, y) = lit_colour(m, n, dim);
        }
    // Edges that lie over something drawn before get the contour colour, so
    // overlapping parts stay apart.
    const int contour = shade(m.ramp, m.contour);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            if (at(x, y) < 0) continue;
            bool edge = false;
            static constexpr int DX[4] = {1, -1, 0, 0}, DY[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4 && !edge; ++k) {
                const int nx = x + DX[k], ny = y + DY[k];
                const bool in_shape = nx >= ix0 && nx <= ix1 && ny >= iy0 && ny <= iy1 && at(nx, ny) >= 0;
                // Only neighbours outside the shape are looked up, so pixels painted earlier in
                // this pass cannot cause an edge. Colour 0 counts as empty, and getpixel gives -1
                // off the bitmap, so neither draws a contour.
                edge = !in_shape && getpixel(b_, nx, ny) > 0;
            }
            putpixel(b_, x, y, edge ? contour : at(x, y));
        }
}

void SpritePainter::capsule(Vec a, Vec b, double ra, double rb, const Material& m, double dim) {
    const Vec ab = b - a;
    const double len2 = ab.x * ab.x + ab.y * ab.y;
    const double r = std::max(ra, rb);
    fill(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, m, dim,
         [&](double px, double py) {
             Normal n;
             // Nearest point on the axis, as a fraction from a to b. Two equal ends give 0, which
             // leaves a circle of radius `ra`.
             double t = len2 > 0 ? ((px - a.x) * ab.x + (py - a.y) * ab.y) / len2 : 0.0;
             t = std::clamp(t, 0.0, 1.0);
             const double qx = a.x + ab.x * t, qy = a.y + ab.y * t;
             // The radius tapers along the axis: from 4 to 2 it is 3 halfway.
             const double rr = ra + (rb - ra) * t;
             const double dx = px - qx, dy = py - qy;
             const double d = std::sqrt(dx * dx + dy * dy);
             if (d > rr) return n;
             n.inside = true;
             n.nx = dx / rr;
             n.ny = dy / rr;
             n.nz = std::sqrt(std::max(0.0, 1.0 - n.nx * n.nx - n.ny * n.ny));
             return n;
         });
}

void SpritePainter::ellipse(Vec c, double rx, double ry, double angle, const Material& m, double dim) {
    const double r = std::max(rx, ry);
    fill(c.x - r, c.y - r, c.x + r, c.y + r, m, dim, [&](double px, double py) {
        Normal n;
        // Into the ellipse's own axes, then the normal back out.
        const Vec local = turn(Vec{px - c.x, py - c.y}, -angle);
        const double u = local.x / rx, v = local.y / ry;
        const double k = u * u + v * v;
        if (k > 1.0) return n;
        // In scaled axes the shape is a unit circle, so (u, v) serves as a sphere's normal and
        // needs only turning back.
        const Vec out = turn(Vec{u, v}, angle);
        n.inside = true;
        n.nx = out.x;
        n.ny = out.y;
        n.nz = std::sqrt(std::max(0.0, 1.0 - k));
        return n;
    });
}

void SpritePainter::box(Vec c, double hx, double hy, double angle, const Material& m, double dim) {
    const double r = std::sqrt(hx * hx + hy * hy);
    fill(c.x - r, c.y - r, c.x + r, c.y + r, m, dim, [&](double px, double py) {
        Normal n;
        const Vec local = turn(Vec{px - c.x, py - c.y}, -angle);
        const double eu = std::fabs(local.x) / hx, ev = std::fabs(local.y) / hy;
        if (eu > 1.0 || ev > 1.0) return n;
        // The inner half of the face stays flat, then the tilt grows to 0.85 at the rim; at 0.75
        // of the way out it is 0.425.
        auto tilt = [](double e) { return std::clamp((e - 0.5) / 0.5, 0.0, 1.0) * 0.85; };
        const Vec out = turn(Vec{std::copysign(tilt(eu), local.x), std::copysign(tilt(ev), local.y)}, angle);
        n.inside = true;
        n.nx = out.x;
        n.ny = out.y;
        // At a corner both tilts near 0.85 and their squares sum to about 1.45, so the floor of
        // 0.05 keeps the root real.
        n.nz = std::sqrt(std::max(0.05, 1.0 - n.nx * n.nx - n.ny * n.ny));
        return n;
    });
}

void SpritePainter::polygon(const std::vector<Vec>& pts, double bevel, const Material& m, double dim) {
    if (pts.size() < 3) return;
    double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const Vec& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    fill(x0, y0, x1, y1, m, dim, [&](double px, double py) {
        Normal n;
        bool in = false;
        double best = 1e9, ox = 0, oy = 0;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec a = pts[j], b = pts[i];
            // Even-odd test: each edge crossed to the right of the point flips `in`. Level edges
            // fail the first condition, so the division never meets a zero height.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
            const Vec ab = b - a;
            const double len2 = ab.x * ab.x + ab.y * ab.y;
            const double t = len2 > 0 ? std::clamp(((px - a.x) * ab.x + (py - a.y) * ab.y) / len2, 0.0, 1.0) : 0.0;
            const double dx = px - (a.x + ab.x * t), dy = py - (a.y + ab.y * t);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < best) {
                best = d;
                // Points from the pixel to the nearest edge, which is outward for a pixel inside.
                ox = -dx;
                oy = -dy;
            }
        }
        if (!in) return n;
        n.inside = true;
        // Only the rim within `bevel` tilts: 1 pixel from the edge with a bevel of 4 gives k =
        // 0.75 * 0.85, about 0.64. A bevel of 0 leaves the whole face flat.
        if (best < bevel && best > 1e-9) {
            const double k = (1.0 - best / bevel) * 0.85;
            n.nx = ox / best * k;
            n.ny = oy / best * k;
            n.nz = std::sqrt(std::max(0.05, 1.0 - k * k));
        }
        return n;
    });
}

void SpritePainter::dot(int x, int y, int colour) { putpixel(b_, x, y, colour); }

void SpritePainter::line(Vec a, Vec b, int colour) {
    ::line(b_, static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), static_cast<int>(std::floor(b.x)),
           static_cast<int>(std::floor(b.y)), colour);
}

}  // namespace datagen
