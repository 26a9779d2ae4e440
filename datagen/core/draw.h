#pragma once
// The drawing toolkit that all art modules share. Allegro's own primitives
// (rectfill, line, circlefill, ellipsefill, triangle, polygon, floodfill,
// putpixel) work on these bitmaps directly; this adds what pixel art needs
// on top: ramp gradients with ordered dithering, outlines and shadows,
// sprites from text art, text in Allegro's 8x8 font (plain, stretched and
// shaded) and a small seeded random generator.

#include <allegro.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "datagen/core/bitmap.h"
#include "datagen/core/palette_layout.h"

namespace datagen {

// Deterministic random numbers: every picture seeds its own, so the output
// never changes between runs and one picture's changes never shift another's.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t next();
    int range(int lo, int hi);  // lo..hi inclusive
    double unit();              // 0 <= x < 1

private:
    std::uint32_t state_;
};

// 4x4 Bayer threshold, 0..15.
int bayer4(int x, int y);
// True where a dither of `fraction` (0..1) of the second colour sets it.
bool dither_on(int x, int y, double fraction);

// Fills the rectangle with colour a, mixed with b by an ordered dither.
void dither_rect(BITMAP* bmp, int x0, int y0, int x1, int y1, int a, int b, double fraction_b);
// Vertical gradient through a ramp, from level `top` at y0 to `bottom` at y1,
// dithered between neighbouring levels.
void ramp_gradient(BITMAP* bmp, int x0, int y0, int x1, int y1, Ramp r, double top, double bottom);
// The same in a horizontal direction.
void ramp_gradient_h(BITMAP* bmp, int x0, int y0, int x1, int y1, Ramp r, double left, double right);

// Draws `colour` on every transparent pixel that touches an opaque one (4 or
// 8 neighbours): a one-pixel outline around everything drawn so far.
void outline(BITMAP* bmp, int colour, bool diagonals = false);
// Lights the inside edge of an outlined figure: every pixel just inside the
// `outline` colour on its top, left or right moves `steps` levels lighter
// in its ramp. With the dark outline it keeps a small figure readable on
// dark scenery as well as on light.
void rim_light(BITMAP* bmp, int outline, int steps);
// A figure cropped at its picture's edge loses its outline there: paints
// every opaque pixel of the top row and the side columns in `outline`.
void outline_at_border(BITMAP* bmp, int outline);
// Copies the opaque pixels of `bmp` in `colour`, offset by (dx, dy), under it.
void drop_shadow(BITMAP* bmp, int dx, int dy, int colour);
// Recolours pixels of one colour to another.
void replace_colour(BITMAP* bmp, int from, int to);

// Shapes made as masks (anything non-zero), then shaded: the mask's pixels
// take a ramp by row, edges facing up-left a lighter and edges facing
// down-right a darker colour.
void shade_mask(BITMAP* mask, Ramp r, double top, double bottom);
void emboss(BITMAP* b, int light, int dark);
// Draws the opaque pixels of `shape` in one colour (a silhouette).
void silhouette(BITMAP* dst, const BITMAP* shape, int x, int y, int colour);
// A solid extrusion: `depth` silhouettes stepping by (dx, dy), then the shape.
void extrude(BITMAP* dst, const BITMAP* shape, int x, int y, int depth, int dx, int dy, int colour);
// Clears every other pixel in a checkerboard: a see-through "screen door".
void screen_door(BITMAP* b, int x0, int y0, int x1, int y1);
// Scattered single-pixel stars from a seed, brighter ones rarer.
void star_field(BITMAP* b, int x0, int y0, int x1, int y1, int count, std::uint32_t seed);

// A panel with a light top-left and a dark bottom-right edge.
void bevel_box(BITMAP* bmp, int x0, int y0, int x1, int y1, Ramp r, int face_level);

// A sprite drawn as text: each row a string, each character looked up in the
// legend ('.' and ' ' are transparent). Unknown characters are an error, so a
// typo in art fails the build instead of leaving a hole.
struct ArtColour {
    char key;
    int colour;
};
Bitmap sprite_from_art(std::initializer_list<std::string_view> rows, std::initializer_list<ArtColour> legend);

// Text in Allegro's built-in 8x8 font with a transparent background.
void text(BITMAP* bmp, int x, int y, std::string_view s, int colour);
void text_centre(BITMAP* bmp, int cx, int y, std::string_view s, int colour);
int text_width(std::string_view s);
// The text stretched by whole factors, each glyph pixel a sx x sy block.
void text_scaled(BITMAP* bmp, int x, int y, std::string_view s, int colour, int sx, int sy);
// Stretched text filled with a ramp from `top` to `bottom` level (dithered)
// with an outline in `edge` (skipped when edge < 0).
void text_shaded(BITMAP* bmp, int x, int y, std::string_view s, int sx, int sy, Ramp r, double top, double bottom,
                 int edge);
// Size of text_scaled output.
std::pair<int, int> text_scaled_size(std::string_view s, int sx, int sy);

// Numbers in a 3 x 5 pixel font, for labels too small for the 8x8 font.
void tiny_number(BITMAP* bmp, int x, int y, int value, int colour);
int tiny_number_width(int value);

// Draws `src` over `dst` at (x, y), skipping colour 0.
void paste(BITMAP* dst, const BITMAP* src, int x, int y);
void paste_flipped(BITMAP* dst, const BITMAP* src, int x, int y);

}  // namespace datagen
