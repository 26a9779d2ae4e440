#pragma once
// Shaded shapes for character and vehicle sprites. Limbs, bodies, guns and
// hulls are described as capsules, ellipses, boxes and polygons in picture
// coordinates (pixel centres at +0.5) and lit from the upper left as if they
// were round, so a figure keeps one look in every pose: parts may turn to any
// angle without the jaggies of rotated pixel art. Where a part covers one
// drawn before, its edge takes the material's dark contour colour; the
// silhouette gets the common near-black outline at the end.

#include <vector>

#include "datagen/core/bitmap.h"
#include "datagen/core/palette_layout.h"

namespace datagen {

struct Vec {
    double x = 0, y = 0;
};
constexpr Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
// Unit vector of an angle in degrees: 0 points down, 90 forward (right),
// 180 up and -90 back; the convention of every pose angle.
Vec heading(double degrees);
// `v` turned by `degrees` in the same sense as heading() (positive turns a
// downward vector forward).
Vec turn(Vec v, double degrees);

// A material: the ramp levels of its contour, shadow, body and light.
struct Material {
    Ramp ramp;
    int contour, shadow, body, light;
};

class SpritePainter {
public:
    explicit SpritePainter(BITMAP* target) : b_(target) {}

    // `dim` darkens the lighting (0..1), for parts on the far side.
    void capsule(Vec a, Vec b, double ra, double rb, const Material& m, double dim = 0);
    void ellipse(Vec c, double rx, double ry, double angle, const Material& m, double dim = 0);
    // A box of half sizes (hx, hy) turned by `angle` (degrees, the heading()
    // sense), with rounded shading towards its edges.
    void box(Vec c, double hx, double hy, double angle, const Material& m, double dim = 0);
    // Any simple polygon, flat in the middle and bevelled `bevel` pixels in
    // from its edges.
    void polygon(const std::vector<Vec>& points, double bevel, const Material& m, double dim = 0);

    // Single pixels in a fixed colour, for details (eyes, rivets, seams).
    void dot(int x, int y, int colour);
    void line(Vec a, Vec b, int colour);

private:
    // One shape's pixels: inside test and surface normal per pixel centre.
    template <typename Inside>
    void fill(double x0, double y0, double x1, double y1, const Material& m, double dim, Inside inside);

    BITMAP* b_;
};

}  // namespace datagen
