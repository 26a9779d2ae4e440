#include "datagen/core/palette.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace datagen {
namespace {

// A colour stop of a ramp, at a level counted from its darkest entry.
struct Key {
    int level;
    Rgb colour;
};

std::uint8_t lerp_component(int a, int b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// Fills the ramp's levels by linear interpolation between its keys, which
// must start at level 0 and end at the last level.
void fill_ramp(Palette& pal, Ramp r, std::initializer_list<Key> keys) {
    const Key* prev = keys.begin();
    if (keys.size() == 1) pal[static_cast<std::size_t>(r.first)] = prev->colour;
    if (prev->level != 0 || (keys.end() - 1)->level != r.count - 1)
        throw std::logic_error("ramp keys must span the whole ramp");
    for (const Key* k = keys.begin() + 1; k != keys.end(); ++k) {
        for (int l = prev->level; l <= k->level; ++l) {
            const double t = k->level == prev->level ? 0.0 : double(l - prev->level) / (k->level - prev->level);
            pal[static_cast<std::size_t>(shade(r, l))] = {lerp_component(prev->colour.r, k->colour.r, t),
                                                          lerp_component(prev->colour.g, k->colour.g, t),
                                                          lerp_component(prev->colour.b, k->colour.b, t)};
        }
        prev = k;
    }
}

Palette build_normal() {
    Palette p{};
    using namespace ramp;
    fill_ramp(p, GREY, {{0, {0, 0, 0}}, {1, {3, 3, 4}}, {15, {60, 60, 62}}});
    fill_ramp(p, SAND, {{0, {14, 9, 5}}, {3, {36, 27, 15}}, {4, {44, 35, 21}}, {7, {62, 57, 43}}});
    fill_ramp(p, SKIN, {{0, {16, 7, 6}}, {2, {32, 17, 12}}, {4, {47, 30, 21}}, {6, {58, 43, 33}}, {7, {63, 53, 45}}});
    fill_ramp(p, BROWN, {{0, {7, 3, 2}}, {3, {22, 12, 6}}, {5, {34, 21, 10}}, {7, {48, 35, 20}}});
    fill_ramp(p, STEEL, {{0, {20, 24, 30}}, {2, {31, 35, 42}}, {7, {58, 61, 63}}});
    fill_ramp(p, TEAL, {{0, {5, 16, 18}}, {2, {22, 44, 45}}, {5, {34, 56, 54}}, {7, {48, 63, 60}}});
    fill_ramp(p, PURPLE, {{0, {7, 3, 12}}, {2, {19, 9, 28}}, {4, {32, 18, 42}}, {7, {56, 48, 62}}});
    fill_ramp(p, OLIVE, {{0, {7, 9, 4}}, {2, {16, 20, 8}}, {4, {27, 31, 14}}, {7, {50, 52, 34}}});
    fill_ramp(p, NIGHT, {{0, {3, 4, 8}}, {2, {13, 15, 23}}, {5, {33, 37, 45}}, {7, {46, 50, 57}}});
    fill_ramp(p, SKY, {{0, {2, 3, 12}}, {3, {6, 11, 28}}, {6, {13, 22, 42}}, {9, {24, 36, 53}}, {12, {38, 49, 60}},
                       {15, {55, 60, 63}}});
    // Level 4 (index 100, the screen mode texts) reads against the menu
    // pages' panel and against the white frame of the row under it, also
    // in the gamma-corrected palette.
    fill_ramp(p, BLUE, {{0, {4, 5, 24}}, {2, {11, 17, 50}}, {4, {14, 25, 63}}, {5, {44, 52, 63}}});
    fill_ramp(p, RED, {{0, {30, 3, 3}}, {6, {63, 15, 9}}, {9, {63, 20, 14}}, {11, {63, 27, 21}}});
    // Level 11 (index 125, the editor's hints) reads over the user tile sets'
    // text bands with the other inks printed there.
    fill_ramp(p, ORANGE, {{0, {18, 6, 2}}, {5, {42, 18, 3}}, {11, {63, 42, 9}}, {12, {63, 50, 26}}, {13, {63, 58, 42}}});
    fill_ramp(p, GREEN, {{0, {2, 6, 2}}, {4, {7, 20, 5}}, {8, {16, 38, 9}}, {13, {32, 55, 18}}, {15, {50, 63, 40}}});
    fill_ramp(p, YELLOW, {{0, {12, 8, 2}}, {4, {40, 28, 4}}, {7, {57, 45, 7}}, {10, {63, 55, 16}}, {15, {63, 63, 52}}});
    fill_ramp(p, LIME, {{0, {9, 13, 2}}, {3, {30, 40, 7}}, {5, {50, 60, 14}}});
    fill_ramp(p, AMBER, {{0, {63, 44, 8}}, {3, {63, 61, 46}}});
    fill_ramp(p, MIST, {{0, {9, 11, 17}}, {4, {30, 34, 41}}, {7, {48, 52, 58}}});
    fill_ramp(p, ICE, {{0, {40, 50, 60}}, {5, {61, 63, 63}}});
    fill_ramp(p, PINK, {{0, {12, 2, 8}}, {2, {32, 5, 20}}, {4, {56, 16, 38}}, {7, {63, 48, 58}}});
    fill_ramp(p, CHROME, {{0, {28, 30, 34}}, {2, {43, 45, 49}}, {7, {62, 63, 63}}});
    fill_ramp(p, FLAME, {{0, {22, 4, 2}}, {2, {50, 16, 2}}, {4, {63, 45, 9}}, {6, {63, 63, 44}}});
    fill_ramp(p, ALIEN, {{0, {4, 11, 4}}, {3, {12, 32, 8}}, {5, {26, 50, 16}}, {7, {46, 63, 38}}});
    fill_ramp(p, WATER, {{0, {2, 8, 16}}, {3, {9, 29, 43}}, {5, {26, 50, 58}}});
    fill_ramp(p, FROST, {{0, {42, 46, 54}}, {5, {60, 62, 63}}});
    fill_ramp(p, EMBER, {{0, {63, 34, 8}}});
    fill_ramp(p, CLOUD, {{0, {36, 38, 44}}, {3, {60, 61, 63}}});
    fill_ramp(p, MAROON, {{0, {6, 1, 2}}, {4, {34, 8, 9}}, {7, {55, 27, 21}}});
    fill_ramp(p, FOREST, {{0, {2, 6, 4}}, {4, {13, 27, 11}}, {7, {36, 51, 23}}});
    fill_ramp(p, CONCRETE, {{0, {10, 10, 9}}, {6, {57, 56, 52}}});
    fill_ramp(p, WHITE, {{0, {63, 63, 63}}});
    return p;
}

std::uint8_t clamp6(double v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 63 ? 63 : std::lround(v)); }

// Ramps that hold warm-blooded bodies or light and fire: they glow on the
// scanner whatever their brightness.
bool is_warm(int index) {
    using namespace ramp;
    for (Ramp r : {SKIN, RED, FLAME, MAROON, AMBER, EMBER, ORANGE, PINK})
        if (in_ramp(r, index)) return true;
    return false;
}

}  // namespace

const Palette& normal_palette() {
    static const Palette pal = build_normal();
    return pal;
}

double luminance(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

Palette gamma_palette(const Palette& normal) {
    Palette out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Rgb c = normal[i];
        auto lift = [](int v) { return clamp6(63.0 * std::pow(v / 63.0, 1.0 / 1.5)); };
        out[i] = {lift(c.r), lift(c.g), lift(c.b)};
    }
    return out;
}

Palette infrared_palette(const Palette& normal) {
    // Heat scale from cold to hot. Light colours run hot, so texts and the
    // message line stay readable while the scanner is on.
    constexpr Key heat[] = {{0, {0, 0, 0}},     {12, {4, 0, 20}},   {24, {30, 0, 40}}, {34, {56, 6, 16}},
                            {42, {63, 32, 0}}, {52, {63, 56, 8}}, {63, {63, 63, 56}}};
    Palette out{};
    for (std::size_t i = 1; i < out.size(); ++i) {
        const double lum = luminance(normal[i]);
        double h = std::fmin(63.0, 6.0 + lum);
        if (is_warm(static_cast<int>(i))) h = std::fmax(h, 36.0 + lum * 0.45);
        std::size_t k = 1;
        while (k + 1 < std::size(heat) && h > heat[k].level) ++k;
        const Key a = heat[k - 1], b = heat[k];
        const double t = std::fmin(1.0, std::fmax(0.0, (h - a.level) / (b.level - a.level)));
        out[i] = {lerp_component(a.colour.r, b.colour.r, t), lerp_component(a.colour.g, b.colour.g, t),
                  lerp_component(a.colour.b, b.colour.b, t)};
    }
    return out;
}

Palette scaled_palette(const Palette& p, double k, double to_white) {
    Palette out{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        auto c = [&](int v) {
            const double lit = v * k;
            return static_cast<std::uint8_t>(std::lround(lit + (63.0 - lit) * to_white));
        };
        out[i] = {c(p[i].r), c(p[i].g), c(p[i].b)};
    }
    return out;
}

}  // namespace datagen
